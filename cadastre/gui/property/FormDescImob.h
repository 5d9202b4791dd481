// FormDescImob: the property description windows of one editor table row
// around the property frame (FrameImob): TFormDescImobSC for a sector row
// ("Descrierea imobilului cu identificator teren ..., sector cadastral
// numărul ...", with the file of the signed and scanned data sheet) and
// TFormDescImobCM for a multiple-cadastre row ("Descrierea imobilului pentru
// lucrarea cu numărul ...", with the cadastral operation type). The property
// is built from the row's cells when the window opens (cadastre/property
// DescImobRows); saving writes the row's texts (columns 3 to 9, column 3 only
// without an outline object) and the property's record (column 10) as one
// undo step through the per-row window base, after the row was found still
// bound — an outline of a row that moved or went is never touched. Answers of
// the CAD ("POLY_SAVED", "POLY_AREA") reach the window on the window bus and
// go to the selected parcel. Texts on lines 6580-6599.
#pragma once

#include <memory>

#include "DescImobRows.h"
#include "RowWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace plovit {
class BusWindow;
}
namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre {
class TImobil;
class TParcela;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFrameImob;

inline constexpr char16_t kFormDescImobSCKind[] = u"FormDescImobSC";
inline constexpr char16_t kFormDescImobCMKind[] = u"FormDescImobCM";
inline constexpr char16_t kFormDescImobSCSection[] = u"FormDescImobSC setting";
inline constexpr char16_t kFormDescImobCMSection[] = u"FormDescImobCM setting";
inline constexpr int kDescImobCol = 10;  // the property's record of a table row

// What the editor hands a description window besides its table row.
struct TDescImobOpen {
  bool UseZoomSel = false;
  const frame::TPlovCfgFile* Cfg = nullptr;
  QString SectorNo;        // sector works
  int IndexImprej = -1, IndexZonaCoop = -1;
  QString DefCategFol, DefMentiuni;
  int32_t Siruta = 0, Sirsup = 0;
  uint8_t DestTeren = 0;   // 0 extravilan, 1 intravilan, 2 mixed
  // multiple cadastre
  int NrLucr = 0;
  uint8_t ImobType = 0;
  // The operation type chosen in the editor (255: none) and the row's
  // supplementary information (the CSV of its cell).
  uint8_t OperType = 255;
  QString InfoSupl;
};

// The row's cells as a description window reads them (column 1's object is
// the row's outline, a TParcela the editor owns).
TRowSCInput DescImobRowInput(const TXStringGrid* grid, int row, const TDescImobOpen& open);
// The same row of a work's rows (the document's; the outline is the row's).
TRowSCInput DescImobRowInput(const TWorkRowStore& rows, int row, const TDescImobOpen& open);

class TFormDescImob : public TRowWindow {
 public:
  TFormDescImob(const QString& kind, const QString& section, TXStringGrid* grid, int row, TRowCellWriter writer,
                TRowDocument doc = {});
  ~TFormDescImob() override;

  TFrameImob* FrameImob1 = nullptr;
  QPushButton *ButtonLoad = nullptr, *ButtonCheck = nullptr, *ButtonSave = nullptr, *ButtonCancel = nullptr;

  // The frame's property record ("," separated).
  virtual QString GetStringFromImob();
  void SelectTag(int32_t tag) override;
  bool Save() override;
  void WriteSettings() override;
  void SetModified(bool on) override;
  virtual void Check() = 0;
  virtual void LoadFromFile() = 0;
  // The answer of the CAD for the window (the bus message's text and code).
  qint64 OnCopyData(const QString& text, qint64 code);
  // The window's handle on the bus (0: not on it).
  quint64 BusHandle() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The frame set up over the row's outline, the settings read.
  void InitFrameFor(bool systematic, const TDescImobOpen& open);
  // After Imobile() was filled.
  void ShowWork(bool modified);
  // The row as the window reads it: from the work's document when it has
  // one, else from the grid's cells.
  TRowSCInput RowInput(const TDescImobOpen& open) const;
  // The row's outline (the document's or the grid's column 1 object).
  const TParcela* RowOutlineOf(int row) const;
  // The texts the property gives the row (columns 3 to 9).
  virtual TRowSCTexts RowTexts() = 0;
  // False (why shown) when the window's property cannot be saved.
  virtual bool CanSave() { return true; }
  QString FSection;
  TDescImobOpen FOpen;
  QString FRowTexts[10];  // columns 3 to 9 as read at opening

 private:
  std::unique_ptr<BusWindow> FBus;
  bool FPlaced = false;
};

class TFormDescImobSC : public TFormDescImob {
 public:
  TFormDescImobSC(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc = {});
  // Filled from the table row; the window starts modified only when building
  // the property changed the row's record.
  void SetAllValues(const TDescImobOpen& open);
  // The row's record loaded (the street replacement pushes a changed
  // property): a property read (taken; null leaves the window as it is), or
  // the CSV text of a grid without a work.
  void SetImob(std::unique_ptr<TImobil> imob, bool modified);
  void SetImobToGrid(const QString& csv, bool modified);
  // The property of the row in the document (its store's reader); without
  // a document the grid's cell.
  bool ReloadFromGrid() override;
  QString GetStringFromImob() override;
  void Check() override;
  void LoadFromFile() override;

  QLineEdit* EditScanFile = nullptr;
  QToolButton *ButtonOpenScan = nullptr, *ButtonSelScan = nullptr;

 protected:
  TRowSCTexts RowTexts() override;
  bool CanSave() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectScanFile();
};

class TFormDescImobCM : public TFormDescImob {
 public:
  TFormDescImobCM(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc = {});
  void SetAllValues(const TDescImobOpen& open);
  void Check() override;
  void LoadFromFile() override;

  QComboBox* ComboBoxTipOperCad = nullptr;

 protected:
  TRowSCTexts RowTexts() override;
};

// The ten operation types of multiple-cadastre works in the combo box.
void FillComboTipOperCad(QComboBox& combo);
uint8_t GetTipOperCadFromCombo(const QComboBox& combo);  // 255: none
void SetComboTipOperCad(QComboBox& combo, uint8_t operType);

// The window of the row, or the open one brought forward. With doc the row
// is the work's (read from its document, the grid only showing it); without
// it the grid's.
TFormDescImobSC* ShowFormDescImobSC(TXStringGrid* grid, const TDescImobOpen& open, int row, TRowCellWriter writer,
                                    TRowDocument doc = {});
TFormDescImobSC* FindFormDescImobSC(const TXStringGrid* grid, int row);
TFormDescImobCM* ShowFormDescImobCM(TXStringGrid* grid, const TDescImobOpen& open, int row, TRowCellWriter writer,
                                    TRowDocument doc = {});
TFormDescImobCM* FindFormDescImobCM(const TXStringGrid* grid, int row);

}  // namespace plovit::cadastre::gui
