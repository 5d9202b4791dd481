// FormLstPers: the persons window of one table row of the multiple-cadastre
// and sector editors ("Titulari / persoane deţinătoare ale imobilului ...")
// over the persons frame (FramePers): the row's persons (column 11) edited
// beside the table, loaded from an exchange file, checked, and saved back
// through the per-row window base (RowWindow), which writes only while the
// row still holds its identifier (3024 in a sector work, 3025 otherwise).
// The placement and the frame's column widths in "FormLstPers setting".
// Texts on lines 6560-6579.
#pragma once

#include <QList>
#include <QPair>

#include "RowWindow.h"

class QAction;
class QKeySequence;
class QPushButton;

namespace plovit::cadastre {
class TPersonList;
class TRegistrationList;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFramePers;

inline constexpr char16_t kFormLstPersKind[] = u"FormLstPers";
inline constexpr char16_t kFormLstPersSection[] = u"FormLstPers setting";
inline constexpr int kLstPersCol = 11;  // the persons of a table row

class TFormLstPers : public TRowWindow {
 public:
  TFormLstPers(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc = {});

  void SetCaption(const QString& sectorNo, const QString& idTeren);
  // The row's persons shown, the modified state as given: a list, or the
  // CSV text of a grid without a work.
  void SetPersons(const TPersonList& persons, bool modified);
  void SetPersonsToGrid(const QString& strPers, bool modified);
  // The persons (and the registrations) of the row's record in the
  // document; without a document the persons of the grid's cell.
  bool ReloadFromGrid() override;
  // The row's registrations, for the quota sort (the frame's reference
  // lists kept).
  void SetRegistrations(const TRegistrationList& regs);
  void SetRegFromStr(const QString& strReg);
  void SelectTag(int32_t tag) override;
  bool Save() override;
  void WriteSettings() override;
  void SetModified(bool on) override;
  void Check();
  void LoadFromFile();

  TFramePers* FramePers1 = nullptr;
  QPushButton *ButtonLoad = nullptr, *ButtonCheck = nullptr, *ButtonSave = nullptr, *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool FPlaced = false;
};

// Opens the window of the row, or brings the open one forward (the texts
// passed are then not applied); the person named by the grid's Tag is selected.
// The window of a work's row reads its persons and registrations from the
// row's record in the document; the one of a grid without a work is handed
// its cells' texts.
TFormLstPers* ShowFormLstPers(TXStringGrid* grid, TRowDocument doc, bool useScanFile, const QString& sectorNo,
                              const QString& idTeren, int idxJud, int32_t siruta, int row, TRowCellWriter writer);
TFormLstPers* ShowFormLstPers(TXStringGrid* grid, bool useScanFile, const QString& sectorNo, const QString& idTeren,
                              const QString& strPers, const QString& strReg, int idxJud, int32_t siruta, int row,
                              TRowCellWriter writer);
TFormLstPers* FindFormLstPers(const TXStringGrid* grid, int row);

// The frame's commands a window's bar buttons take while they have the focus
// (Ctrl+F find, F3 find next, Ctrl+Q view the file, Ctrl+H replace).
void BindFrameKeysToButtons(const QList<QWidget*>& buttons, const QList<QPair<QKeySequence, QAction*>>& keys);

// The caption of a row window: the first "..." replaced by the row's
// identifier, the last by the sector number, each only when given.
QString FillRowCaption(QString text, const QString& first, const QString& last);

// The placement of a per-row window opened without a saved one: its designed
// size at the window's resolution, centred on the editor that holds the grid.
void PlaceRowWindowOnEditor(TRowWindow* window, int width96, int height96);

}  // namespace plovit::cadastre::gui
