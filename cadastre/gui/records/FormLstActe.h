// FormLstActe: the deeds window of one table row of the multiple-cadastre and
// sector editors ("Acte privind înscrierea imobilului ...") over the deeds
// frame (FrameActe) with the two files of the whole property (the land-book
// extract and all deeds in one file): the row's deeds (column 12) edited,
// loaded from an exchange file, checked and saved back through the per-row
// window base (RowWindow). In a sector work the row's registrations
// (column 13) follow the deeds edited in the window, in the same undo step.
// The placement and column widths in SectionFormLstActe(). Texts on lines
// 6560-6579.
#pragma once

#include "RowWindow.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace plovit::cadastre {
class TDeedList;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFrameActe;

inline constexpr char16_t kFormLstActeKind[] = u"FormLstActe";
inline constexpr int kLstActeCol = 12;  // the deeds of a table row
inline constexpr int kLstActeRegCol = 13;  // the registrations of a sector table row

// The settings section the opening editor names ("FormLstActeSC setting" by
// default, "FormLstActeCM setting" for the multiple-cadastre editor).
QString& SectionFormLstActe();

class TFormLstActe : public TRowWindow {
 public:
  TFormLstActe(TXStringGrid* grid, int row, TRowCellWriter writer, int colIdxScanFile, TRowDocument doc = {});

  void SetCaption(const QString& sectorNo, const QString& idTeren);
  // The row's deeds shown, the two file names kept; the modified state as
  // given: a list, or the CSV text of a grid without a work.
  void SetDeeds(const TDeedList& deeds, bool modified);
  void SetDeedsToGrid(const QString& strDeed, bool modified);
  // The deeds of the row's record in the document; without a document the
  // deeds of the grid's cell.
  bool ReloadFromGrid() override;
  void SelectTag(int32_t tag) override;
  bool Save() override;
  void WriteSettings() override;
  void SetModified(bool on) override;
  void Check();
  void LoadFromFile();
  // The identities the saved deeds had when the window opened (0: added).
  const QVector<int32_t>& OldChkSums() const;

  TFrameActe* FrameActe1 = nullptr;
  QLineEdit *EditExtrCF = nullptr, *EditActeTot = nullptr;
  QToolButton *ButtonOpenExtrCF = nullptr, *ButtonSelExtrCF = nullptr, *ButtonOpenActeTot = nullptr,
              *ButtonSelActeTot = nullptr;
  QPushButton *ButtonLoad = nullptr, *ButtonCheck = nullptr, *ButtonSave = nullptr, *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FilesToList();
  void SelectScanFile(QLineEdit* edit);
  bool CheckFile(QLineEdit* edit, QToolButton* select);
  QString FSection;
  bool FPlaced = false;
};

// Opens the window of the row, or brings the open one forward. The window
// of a work's row reads its deeds from the row's record in the document;
// the one of a grid without a work is handed its cell's text.
TFormLstActe* ShowFormLstActe(TXStringGrid* grid, TRowDocument doc, int colIdxScanFile, const QString& numeJud,
                              const QString& sectorNo, const QString& idTeren, int row, TRowCellWriter writer);
TFormLstActe* ShowFormLstActe(TXStringGrid* grid, int colIdxScanFile, const QString& numeJud,
                              const QString& sectorNo, const QString& idTeren, const QString& strDeed, int row,
                              TRowCellWriter writer);
TFormLstActe* FindFormLstActe(const TXStringGrid* grid, int row);

}  // namespace plovit::cadastre::gui
