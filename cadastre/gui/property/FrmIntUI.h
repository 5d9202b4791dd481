// The individual units of a building (FrmIntUI): the units grid, the totals
// row aligned under it, the common parts and the actions of the dialog. A thin
// layer over cadastre/property's UnitRows: the grid's cells are read into
// unit rows, and the records, sorts, totals, notation changes and the check
// are computed there. ShowFormIntUI edits copies of a building's lists and
// hands them back on "Salvaţi".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "FisAncpiAll.h"
#include "FormPlace.h"
#include "IUinfo.h"
#include "UnitRows.h"

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QScreen;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TComboCellEditor;
class TEditCellEditor;
}

namespace plovit::gridmenu {
class TVirtualImageList;
class TProcAssocVIL;
}

namespace plovit::cadastre::gui {

class TDlgImages;

// Program-wide: the toolbar sort asks question 315 while this is on.
extern bool ShowMsgSortUI;
// Program-wide: the header sort asks its question while this is on.
extern bool ShowMsgSort;
// The program's settings file the dialog keeps its placement in (the
// program folder's "Plovit.ini" unless set).
QString& FormIntUISettingsFile();

class TFormIntUI : public QDialog {
 public:
  explicit TFormIntUI(QWidget* owner);
  ~TFormIntUI() override;

  void SetValues(uint8_t operType, const QString& nrImob, const QString& numeConstr, int firstRow,
                 const TLstIUinfo& units, const TLstPartiComInfo& parts);
  TLstIUinfo GetLstIUinfo() const;
  TLstPartiComInfo GetLstPartiComInfo() const;
  bool Modificat() const;
  void SetModificat(bool v);
  bool SaveModificat() const { return FSaveModificat; }

  // ---- actions (the buttons, toolbar and menus call these)
  void AddRow();
  void DeleteRows();
  void MoveRow(bool up);
  void SortBySections();
  void SortByIdentifier();
  // The identifier header's sort button: asks (while ShowMsgSort is on) or
  // says afterwards in a hint, then sorts ascending and descending in turn.
  void HeaderSortClick();
  QRect SortButtonRect(const QRect& cell) const;
  void RenumberSelection(const QString& start);
  void FillSelection(const QString& text);
  void MoveCommonParts(bool toChosen, bool all);
  bool CheckUnits();
  void LoadFromFile(const QString& fileName);
  void ChangeRowQuotaType(int row, int8_t type);
  void ChangeAllQuotaType(int8_t type);
  void RecalcTotals();
  void SaveClick();

  // The whole text of a cell wider than its column less 4 pixels (either
  // grid's data cells), empty otherwise.
  QString CellHint(const TXStringGrid* grid, int col, int row) const;
  // The resolution and style settings: row heights, the totals row's height,
  // the grids' style colours, the panel titles, the check box width. Applied
  // at every activation and when the screen's resolution changes.
  void ApplyResolutionAndStyle();
  // The parts that follow the resolution itself: the buttons' images from the
  // program's collections (light or dark by the style) at the lists' size for
  // dpi, the image margins of the captioned buttons (3 pixels left, scaled),
  // and the screen's menu, message and hint font sizes for dpi from the
  // program's window and options font sizes.
  void ApplyImagesAndFonts(int dpi);

  TUnitRows ReadRows() const;
  void WriteRows(const TUnitRows& rows);

  // Tests and the widget layer replace these: the file to load and the pick
  // of one building (default: the open dialog and the pick-one-item dialog).
  std::function<QString()> ChooseFile;
  TPickOneItem Pick;

  TXStringGrid *XStringGridUI, *XStringGridTotal, *XStringGridAltePC;
  QListWidget *ListAvailable, *ListChosen;
  QPushButton *ButtonAddAll, *ButtonAddOne, *ButtonDelOne, *ButtonDelAll;
  QPushButton *ButtonLoad, *ButtonCheck, *ButtonSave, *ButtonCancel;
  QToolButton *ToolAdd, *ToolDel, *ToolUp, *ToolDown, *ToolSort, *ToolRenum, *ToolFill;
  QCheckBox* CheckCalcSumFrac;
  QLabel *LabelTitleUI, *LabelTitlePC, *LabelNote;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  void BuildUnitsGrid(QVBoxLayout* v);
  void BuildTotalsGrid(QVBoxLayout* v);
  void BuildCommonParts(QVBoxLayout* v);
  void ConnectWindow();
  void ReadSettings();
  void RestorePlacement();
  bool WriteSettings();
  void AlignTotals();
  void UpdateButtons();
  void ApplyFault(const TUnitFault& f);
  TQuotaTotal FTotalPC, FTotalTI;
  uint8_t FOperType = 255;
  QString FNrImob, FNumeConstr;
  bool FModificat = false, FSaveModificat = false, FSettingsWritten = false;
  bool FAscendingId = true;
  // The placement read from the settings, applied when first shown.
  ui::TWindowState FWindowState = ui::TWindowState::wsNormal;
  ui::TRect FBoundsRect;
  bool FPlaced = false;
  TComboCellEditor *FEdTipCota = nullptr, *FEdTotalTip = nullptr;
  TEditCellEditor* FEdText = nullptr;
  TEditCellEditor* FEdIdent = nullptr;
  int8_t FSaveQuotaType = -1;
  std::unique_ptr<TDlgImages> FImages;
};

// The pick of one item of a file (SelectImobilFromFile, SelectConstrUIFromFile)
// in the select-one-item dialog over owner, in owner's font.
TPickOneItem PickWithDialog(QWidget* owner);

// The dialog over copies of the lists; on "Salvaţi" the lists are replaced
// and changed tells whether anything was changed.
bool ShowFormIntUI(QWidget* owner, uint8_t operType, const QString& nrImob, const QString& numeConstr,
                   TLstIUinfo& units, TLstPartiComInfo& parts, bool& changed);

}  // namespace plovit::cadastre::gui
