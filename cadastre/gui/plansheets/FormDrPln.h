// TFormDrPln: the plan sheets dialog the CAD opens (code DRP). Page 0 draws
// one sheet of the configured printer through the CAD-side command, page 1
// one sheet of a page format of "FormPlns.csv", page 2 numbered frames of one
// size over a zone picked in the drawing, without the cut zones, with a named
// view per sheet. The preview on the right shows the sheet or the frames; the
// layout of page 2 runs on its worker and Cancel stops it at its next poll.
#pragma once

#include "CalcPlnsThread.h"
#include "DrPlnPicks.h"
#include "DrPlnValues.h"
#include "FormPlnsFile.h"
#include "WindowBus.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QAction;
class QMenu;
class QTabWidget;
class QToolButton;

namespace plovit {
class TDraw2D;
class TEditCellEditor;
class TEditReal;
class TSGUndoRedoManager;
class TXStringGrid;
}
namespace plovit::frame {
class TPlovCfgFile;
struct RunValues;
}

namespace plovit::cadastre::gui {

// The dialog's lines in the language table (English and Romanian).
inline constexpr int kDrPlnFirstLine = 8200;

struct TDrPlnFiles {
  QString CaleProg;  // with "/"
  QString CfgFile, IniFile, ExchFile, LspFile;
  int CadKind = 0;
};

class TFormDrPln : public QDialog {
 public:
  explicit TFormDrPln(const TDrPlnFiles& files, QWidget* parent = nullptr);
  ~TFormDrPln() override;

  // The preview update: pages 0 and 1 draw their sheet; page 2 starts a
  // layout when the change key differs from the last one's.
  void UpdateView();
  // The CAD's answer ("POLY_SAVED" takes the picked outline).
  qint64 OnCopyData(const QString& text, qint64 code);
  // Asks the CAD for the zone (forZone) or a cut zone.
  void RequestPoly(bool forZone);
  void ClearCutZones();
  // Draws the current page into the CAD.
  void DrawCurrentPage();
  // Cancels a running layout and waits for its end.
  void StopCalcPlns();
  bool LayoutRunning() const { return FThread && FThread->isRunning(); }
  const TRectRealList& Frames() const { return FFrames; }
  int LayoutsStarted() const { return FLayoutsStarted; }
  int CompletionsRun() const { return FCompletions; }
  const TDrPlnOutlines& Outlines() const { return FOutlines; }
  QString ChangeKey() const;
  QString PreviewTitle() const;
  double ScaleFactor() const;
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // On activation: a configuration file changed since it was read is read
  // again and applied (unit, page-0 fields, origin, plan scale).
  void CheckCfgChanged();

  // The configuration dialog over the dialog's configuration (true on OK);
  // replaceable for tests.
  std::function<bool(frame::TPlovCfgFile& cfg, bool& styleChanged)> RunCfgDialog;

  // Where the CAD commands go; replaceable for tests (command text, code).
  std::function<void(const QString& cmd)> SendCmd;
  std::function<void(const QString& text, quint64 code)> SendCode;
  std::function<bool()> HaveCad;

  QTabWidget* PageControlSel;
  // page 0
  QLabel *LabelPlnInfo1, *LabelPlnInfo2, *LabelPlnInfo3, *LabelPlnInfo4;
  QLabel *LabelPlnGrChen, *LabelPlnBlocCartus, *ImagePlnPozCartus;
  QCheckBox* CheckBoxPlnDrawChen;
  TEditReal *EditRealPlnGrChen, *EditRealPlnMgChenStg, *EditRealPlnMgChenDre, *EditRealPlnMgChenSus,
      *EditRealPlnMgChenJos;
  // page 1: the page formats, one a data row of the grid (row 1 on),
  // columns 1 to 8 the fields of "FormPlns.csv"
  TXStringGrid* XStringGridFP;
  QToolButton *ToolButtonAddRow, *ToolButtonDelRow, *ToolButtonMoveUpRow, *ToolButtonMoveDownRow;
  QMenu* PopupMenuGrid;
  QAction *Find, *FindNext, *CutGrid, *CopyGrid, *PasteGrid, *DeleteGrid, *SelectallGrid;
  // The name (column 1), the page sizes (2, 3) and the frame and margins
  // (4 to 8).
  std::unique_ptr<TEditCellEditor> EditCellEditorNF, EditCellEditorPD, EditCellEditorMG;
  // The page formats as "FormPlns.csv" holds them: the grid's data rows,
  // none while the grid shows only its empty design row.
  TFormPlnsRows GridRows() const;
  // The hint over a cell of the grid (viewport position): the format's name
  // when the column is too narrow for it, else empty.
  QString NameHintAt(const QPoint& viewportPos) const;
  // The grid menu's items enabled as the selection allows.
  void SetGridMenuState();
  // page 2
  QComboBox *ComboBoxFormPag, *ComboBoxFontTxt;
  TEditReal *EditRealChenW, *EditRealChenH, *EditRealChenGr, *EditRealOrgChenX, *EditRealOrgChenY, *EditRealHtxt;
  QCheckBox *CheckBoxSetOrgMidCJ, *CheckBoxMakeNrPlns, *CheckBoxKeepNr, *CheckBoxSaveView;
  QPushButton *ButtonSelPolyZona, *ButtonAddPolyCut, *ButtonClearCutZona;
  QButtonGroup *RadioGroupModAranjChen, *RadioGroupPosNrPlns;
  QLabel* LabelOrgChenX;
  QLineEdit *EditNrStart, *EditViewName;
  QSpinBox* SpinEditKeepNr;
  // right and bottom
  QLabel* LabelVizParc;
  TDraw2D* Preview;
  QLineEdit* EditScaraTmp;
  TEditReal* EditRealScara;
  QPushButton *ButtonDraw, *ButtonExit, *ToolButtonCfgOpt;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QString Text(int i, const QString& def) const;
  QWidget* MakePage0();
  QWidget* MakePage1();
  QWidget* MakePage2();
  // The window's parts, built in this order by the constructor.
  void BuildPages();
  QWidget* BuildPreview();
  QHBoxLayout* BuildBottomBar();
  void ConnectWindow();
  void ConnectCad();
  void ReadSettings();
  void WriteSettings();
  void ShowPrnPaperInfo();
  void FillFormatsGrid();
  void MakeFormatsGrid(QWidget* parent);
  void CreateGridMenu();
  // The rows' cells replaced (a unit change), the design row left alone.
  void SetGridRows(const TFormPlnsRows& rows);
  // The grid's current data row as an index of GridRows(), -1 for none.
  int CurrentFormat() const;
  // The real cell editors show the unit's decimals.
  void SetCellEditorsUnit(int unit);
  // After a cell was edited or pasted: the chosen format checked against the
  // frame fields, the preview of the current row.
  void FormatCellsChanged();
  void CheckChosenFormat();
  void FillFormatCombo();
  void TakeFormat(int index);
  void SetOrgChen();
  void StartLayout();
  void CalcPlnsComplete(TCalcPlnsThread* t);
  void EnableCutButtons();
  void UpdateBtnDraw();
  // The row tool buttons of the page-format table for its current row.
  void SetRowButtons();
  // Swaps the current row of the page-format table with the next one
  // (down) or the one before, the selection following it.
  void MoveFormatRow(bool down);
  // The title-block picture: the block's outline and a marker at its
  // insertion point (0 top-left, clockwise to 7 middle-left).
  void DrawPozCartus();
  void ApplyRules();
  void ApplyCfgChanges(int oldUnit);
  void ToolButtonCfgOptClick();
  void DrawCorners(double w, double h, double d, uint32_t c);

  TDrPlnFiles FFiles;
  std::unique_ptr<frame::TPlovCfgFile> FCfg;
  int FUnit = 0;
  qint64 FFileCfgTime = 0;
  TDrPlnOutlines FOutlines;
  TRectRealList FFrames;
  std::unique_ptr<TCalcPlnsThread> FThread;
  TPlnsPrepared FPrep;
  bool FForZone = false;  // the pick button that asked last
  bool FIsActivated = false, FStopDrawPlns = false, FClosed = false;
  QString FLastValCsvCM, FSViewPln, FSViewChen, FSBtnExit, FSBtnCancel;
  int FLayoutsStarted = 0, FCompletions = 0;
  std::unique_ptr<BusWindow> FBus;
  std::unique_ptr<TSGUndoRedoManager> FGridUndo;
  // The grid's only data row is the empty row it always keeps, not a format
  // of the file: a table without formats is saved as none.
  bool FDesignRow = true;
  QString FNameHint;
};

// The DRP run: the dialog as the program's main form.
int RunDrPln(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
