// TFormCfgTab: the table layout dialog of the documentation options. One
// TCfgTab is shown as the table will be laid out: five grids stacked and
// aligned column by column (column numbers, title, group descriptions, the
// header lines with widths and alignments, the closing rows), the page's
// total width and the scale factor the widths imply.
//
// Texts are shown as typed and kept in the options' stored form
// (CfgTabText.h). The structure of a table (which optional rows exist and
// the column groups) is the program's: it comes from the default layout
// when the grids are read back; the group C fields of the caller's layout
// are never changed.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "CfgTabVUD.h"
#include "DocDialogTexts.h"

class QCheckBox;
class QVBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScreen;
class QScrollArea;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
class TComboCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

// The settings file the dialogs of this library keep their placement in
// (empty: the program file's name with ".ini").
QString& Pages2SettingsFile();
QString Pages2SettingsFileName();
// The caption for an annex text and the default layout's title.
QString CfgTabCaption(const QString& pattern, const QString& textAnexa, const QString& defaultTitle);
// A width cell's text: a real from 0 to 200 with one decimal, else "0.0"
// (ok false).
QString NormWidthCellText(const QString& text, bool& ok);
// 0 for "Stânga", 1 for "Dreapta", 2 for any other text.
int AlignFromName(const QString& name);

class TFormCfgTab : public QDialog {
 public:
  explicit TFormCfgTab(QWidget* owner);
  ~TFormCfgTab() override;

  enum { kRowHead1 = 0, kRowHead2 = 1, kRowHead3 = 2, kRowWidth = 3, kRowAlignHead = 4, kRowAlign = 5 };

  void SetPage(double pagWidthMM, double mgStgMM, double mgDreMM);
  void SetDefault(const TCfgTab& def);
  void SetCaptionFor(const QString& textAnexa);
  void LoadCfgTab(const TCfgTab& cfg);
  // The grids read back into a layout (flags and groups of the default).
  TCfgTab ReadCfgTab() const;
  // "Încărcaţi valorile implicite" (asks question 313).
  void LoadDefaultsClick();

  // Whether a cell of the configuration grid gets an editor.
  bool CellEditable(int col, int row) const;
  // A width cell's text set as its editor leaves it (checked, beep when refused).
  void SetWidthCell(int col, const QString& text);
  void SetAlignHeadCell(int col, const QString& name);
  void ComputePageFigures();
  bool OccupiedHighlighted() const { return FOccupiedHigh; }
  bool StopEditHeadCells() const { return FStopEditHeadCells; }
  // Reads the placement saved in "FormCfgTab setting" and writes it there.
  void RestorePlacement();
  bool SavePlacement();

  TXStringGrid *XStringGridHead = nullptr, *XStringGridTitlu = nullptr, *XStringGridDescIni = nullptr,
               *XStringGridCfgTab = nullptr, *XStringGridDescFin = nullptr;
  QCheckBox* CheckBoxScaleCol = nullptr;
  QLabel *LabelTotalWidth = nullptr, *LabelMgStg = nullptr, *LabelMgDre = nullptr, *LabelOccupied = nullptr,
         *LabelFactor = nullptr, *LabelPagWidth = nullptr;
  QLabel *LabelFactorCaption = nullptr, *LabelNote = nullptr;
  QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr, *ButtonDefaults = nullptr;
  QMenu* PopupMenu = nullptr;
  // The five grids scroll sideways together when the table is wider than the
  // window (the screen bounds the window): every column stays reachable.
  QScrollArea* ScrollBoxGrids = nullptr;
  // Scrolls the grids so that the table's column col is in view.
  void ShowTableCol(int col);

  // The grid the context menu acts on.
  TXStringGrid* MenuTarget() const { return FXStringGrid; }
  void FitColumns(bool toWindow);
  void LayoutGrids();
  // The table's columns fitted to their contents, the columns under the
  // closing-row text widened for it, the grids laid out again (on showing,
  // on a change of screen resolution, from the menu).
  void FitToContents();
  // A closing-row text wider than the columns under it (group A, else the
  // first column) widens those columns in proportion.
  void WidenForClosingText();
  // The program's fonts: the options font on the dialog, the table font on
  // the grids (their heights follow).
  void ApplyFonts();
  // The screen's resolution or size changed (or the dialog moved to another
  // screen): fonts, grids and width again.
  void ScreenResolutionChanged();

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  void BuildGrids(QVBoxLayout* v, const TFormCfgTabTexts& t);
  void BuildGridEditors(const TFormCfgTabTexts& t);
  void BuildPageFigures(QVBoxLayout* v, const TFormCfgTabTexts& t);
  void BuildButtons(QVBoxLayout* v, const TFormCfgTabTexts& t);
  void BuildGrid(TXStringGrid* g, int rows);
  void SizeGridHeight(TXStringGrid* g);
  void WidenToTable();
  void HookScreen(QScreen* screen);
  void CellSelected(int col, int row);
  void PreparePopup();
  int TableColWidths(int fromCol, int toCol) const;

  TCfgTab FDefaultCfgTab, FLoaded;
  bool FStopEditHeadCells = false;
  double FPagWidthMM = 210, FMgPagStgMM = 0, FMgPagDreMM = 0;
  bool FOccupiedHigh = false;
  TXStringGrid* FXStringGrid = nullptr;
  TEditCellEditor* FTextEditor = nullptr;
  TComboCellEditor* FAlignEditor = nullptr;
  QString FCaptionPattern;
  bool FScreenHooked = false;
  QMetaObject::Connection FScreenDpi, FScreenGeometry;
};

// Opens the dialog on a layout; true (and cfgTab changed, group C kept) on OK.
bool ShowFormCfgTab(QWidget* owner, double pagWidthMM, double mgStgMM, double mgDreMM,
                    const QString& textAnexa, const TCfgTab& def, TCfgTab& cfgTab);
// Tests replace the modal run: it gets the prepared dialog and returns its result.
std::function<int(TFormCfgTab&)>& FormCfgTabExec();

}  // namespace plovit::cadastre::gui
