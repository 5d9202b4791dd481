// FormCalcRad: the radiated-points window (TFormCalcRad) of the commands RAD
// and /R. It edits one job of total-station measurements through the
// headless TCalcRadDoc: the station points grid on the left, the station
// list with the selected station's backsights and measurements in the
// middle, with the message list and the commands below, and the computed
// points on the right. Questions and file choices go through replaceable
// hooks so that tests answer them.
#pragma once

#include "CalcRadDoc.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QMouseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QToolButton;

namespace plovit {
class BusWindow;
class TXStringGrid;
class TEditReal;
class TEditCellEditor;
class TComboCellEditor;
class TSGUndoRedoManager;
}

namespace plovit::frame {
struct RunValues;
class TPlovCfgFile;
}
namespace plovit::gridmenu {
class TProcDataModule;
}

namespace plovit::survey::gui {

// What the window takes from the start-up and the configuration.
struct TCalcRadSetup {
  TRadMode Mode = TRadMode::Standalone;
  QString Param;               // the job file parameter
  QString IniFile;             // the settings file ("CalcRad setting", "FormCalcRad setting")
  QString ExtRad = QStringLiteral(".rad"), ExtCoo = QStringLiteral(".coo");
  QChar ChCsv = QLatin1Char(';');
  int TipNEZ = 0;              // coordinate order of the configuration
  QString CodSt;               // station code of the table configuration
  bool Imperial = false;       // unit system: feet instead of metres
  TRadDecimals Dec;
  quint64 CadWindow = 0;       // the CAD main window (RAD)
  QString CaleProg, CfgFile;   // the program folder and configuration file (the configuration button)
  bool TestDblPts = true;      // the grid menu's duplicate-name test (the point options)
};

class TFormCalcRad : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcRad(const TCalcRadSetup& setup, QWidget* parent = nullptr);
  ~TFormCalcRad() override;

  TCalcRadDoc& Doc() { return FDoc; }
  // The closing LISP call of the run: "(RapPct)" after a report, else empty.
  QString ClosingText() const { return FClosingText; }

  // Questions by their language line (rmSaveMas, rmDelStations ...).
  std::function<TRadAnswer(int line, const QString& text)> Ask;
  // The file a save or an open goes to: kind 0 measurements to save, 1 station
  // points to save, 2 computed points to save, 3 measurements to import,
  // 4 coordinates to add. Empty: cancelled. filterIdx is in and out.
  std::function<QString(int kind, const QString& proposed, int& filterIdx)> PickFile;
  // Runs the configuration dialog (preset to its page 4); none: the program's.
  std::function<void()> ShowConfiguration;
  // Errors shown to the user (also written to stderr).
  std::function<void(const QString&)> ShowError;
  // The text to find (in: the proposal); false: cancelled. None: the input box.
  std::function<bool(QString& text)> AskFindText;

  // The commands as their buttons run them.
  void ImportClick();
  void SaveMasClick();
  void SaveCooClick(bool computed);
  void AddCooFileClick();
  void CalculateClick();
  void ReportClick();
  void OptionsClick();
  void RenumberClick();
  void DelAllStnClick();
  void DelAllRadClick();
  void AddStationClick();
  void DelStationsClick();
  void MoveStationClick(bool up);
  void ConfigurationClick();
  // "Find point" (next false) and "Find next" (next true).
  void FindInJob(bool next);
  // Ctrl+Z / Ctrl+Y of the station list.
  void StationUndo(bool redo);
  // What the commands do with a chosen file.
  bool ImportFile(const QString& fileName, int filterIdx);
  bool AddCooFile(const QString& fileName, int filterIdx);
  bool SaveMasTo(const QString& fileName);
  bool SaveCooTo(bool computed, const QString& fileName, int filterIdx);
  // The filters of a file dialog of the kind Choose takes; the coordinate
  // dialogs end with one entry per instrument definition.
  QStringList CooFilters(int kind) const;
  // The hint of a cell: the code's description over a code, the mark of a
  // measurement without distance over its "*"; empty elsewhere.
  QString CellHint(const TXStringGrid* g, int col, int row) const;
  // The message list's double click.
  void JumpToMessage(int line);
  // The grids written back into the job (what leaving them does).
  void FlushGrids();
  void FlushGrid(TXStringGrid* g);

  TXStringGrid* GridStn() const { return FGridStn; }
  TXStringGrid* GridViz() const { return FGridViz; }
  TXStringGrid* GridMas() const { return FGridMas; }
  TXStringGrid* GridRad() const { return FGridRad; }
  QListWidget* StationList() const { return FListSt; }
  QListWidget* MessageList() const { return FListMsg; }
  QComboBox* StationNameBox() const { return FComboSt; }
  TEditReal* HeightBox() const { return FEditHst; }
  QLineEdit* OmedBox() const { return FEditOmed; }
  QPushButton* ReportButton() const { return FBtnRap; }
  QToolButton* ConfigButton() const { return FBtnCfg; }
  gridmenu::TProcDataModule* GridMenu() const { return FGridMenu.get(); }
  QMenu* EditMenu() const { return FMenuMas; }
  TComboCellEditor* SightedPointEditor() const { return FEdPV; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  enum TEditCmd { ecCut, ecCopy, ecPaste, ecDelete, ecSelAll };
  void BuildWindow();
  // The window's parts, built in this order by BuildWindow.
  struct THeads;
  QGroupBox* BuildStationBox(const THeads& c);
  QGroupBox* BuildStationList(QGroupBox* boxMas);
  QGroupBox* BuildSelectedStation(QGroupBox* boxMas, const THeads& c);
  QGroupBox* BuildComputedBox(const THeads& c);
  void BuildCellEditors();
  void ConnectWindow();
  void CreateEditMenu();
  void UpdateEditMenu(QWidget* over);
  void EditCommand(TEditCmd cmd);
  void SetupGrid(TXStringGrid* g, const QStringList& captions, const QList<int>& widths, bool editable);
  void ShowStation(int i);
  // Selects the last station points row of that name.
  void SelectKnownPoint(const QString& name);
  void RefreshStationList();
  void RefreshStnGrid();
  void RefreshRad();
  void RefreshMessages();
  // The orientation box of the station shown, and, when it shows "*Error*",
  // why: its tip and the last lines of the message list.
  void ShowOmed();
  void PlaceOmed();
  // The sizes of the screen's resolution and the colours of the visual
  // style, again on every activation and change of resolution.
  void ApplyDpiAndStyle();
  void UpdateCaption();
  void RenameFromBox();
  void HeightFromBox();
  void ShowHelp();
  void GridMouseMove(TXStringGrid* g, QMouseEvent* me);
  void BindGridMenu(TXStringGrid* g);
  void SetReportTitleOf(TXStringGrid* g);
  void ApplyStoredSplitSizes();
  void AfterGridMenu(TXStringGrid* g);
  void ReadSettings();
  void WriteSettings();
  TRadAnswer AskLine(int line, const char* builtin);
  void Error(const QString& text);
  QString Choose(int kind, const QString& proposed, int& filterIdx);

  TCalcRadSetup FSetup;
  TCalcRadDoc FDoc;
  TRadFormSettings FForm;
  QString FClosingText, FSfind, FCaption;
  // The file each coordinate grid was last read from or saved to, proposed
  // by its save dialog.
  QString FFileStn, FFileRad;
  bool FBadFileAtOpen = false, FShown = false;
  // The panels' stored sizes (0: none stored), applied once the window stands.
  int FSplitWanted = 0, FSplitLeftWanted = 0;

  TXStringGrid *FGridStn, *FGridViz, *FGridMas, *FGridRad;
  std::vector<TEditCellEditor*> FEditors;  // owned
  TEditCellEditor *FEdDist, *FEdHr, *FEdMasName;
  TComboCellEditor* FEdPV = nullptr;
  QListWidget *FListSt, *FListMsg;
  QComboBox* FComboSt;
  TEditReal* FEditHst;
  QLineEdit* FEditOmed;
  QToolButton *FBtnStAdd, *FBtnStDel, *FBtnStUp, *FBtnStDown;
  QPushButton *FBtnRap, *FBtnCalc, *FBtnImp, *FBtnSaveMas, *FBtnOpt, *FBtnRen, *FBtnHelp;
  QPushButton *FBtnStDelAll, *FBtnStAddFile, *FBtnStSave, *FBtnRadDelAll, *FBtnRadSave;
  QLabel *FLblSt, *FLblHst, *FLblOmed, *FLblGrad;
  QMenu* FMenuMas = nullptr;
  QSplitter *FSplit = nullptr, *FSplitLeft = nullptr;
  QAction *FActFind, *FActFindNext, *FActCut, *FActCopy, *FActPaste, *FActDelete, *FActSelAll;
  TXStringGrid* FCurGrid = nullptr;
  std::vector<std::unique_ptr<TSGUndoRedoManager>> FUndo;
  std::unique_ptr<BusWindow> FBusWindow;
  std::unique_ptr<frame::TPlovCfgFile> FPlovCfgFile;
  std::unique_ptr<gridmenu::TProcDataModule> FGridMenu;
  QToolButton* FBtnCfg = nullptr;
  QWidget* FOmedRow = nullptr;
  QWidget* FPanelBtn = nullptr;
  QGroupBox *FBoxStn = nullptr, *FBoxMas = nullptr, *FBoxRad = nullptr;
  bool FOmedQueued = false;
};

// The runner of RAD and /R: the window as the run's main form; the closing
// text after a report.
int RunCalcRad(frame::RunValues& values);

}  // namespace plovit::survey::gui
