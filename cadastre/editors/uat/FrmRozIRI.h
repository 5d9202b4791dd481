// The UAT editor's window TFormRozIRI: the table of sector files over the
// headless TUATEditor, the open and save buttons with their menus (recent
// files, close file, save as), files dropped on the table, the window on the
// bus as "TFormRozIRI" (10018 answered 10014 for the open file; 10012 sent at
// the end of the first activation, 10011 after each load) and codes 113 and
// 112 to the CAD. The runner of "GUA" and "/UA".
//
// Around the table: the work panel sliding in over the left side (each visit
// one undo step), the title strip, the check window docked into a side or
// the bottom panel or floating beside the window, the placement buttons
// (screen edges, in front, arranged with the CAD window) and the status area
// with the elapsed time and the progress of the long commands.
#pragma once

#include <QFontMetrics>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CaptionWrap.h"
#include "EditorPlacement.h"
#include "FormCheckTabSC.h"
#include "GenCMAddress.h"
#include "GenCMLayout.h"
#include "GenCMRules.h"
#include "GenUATEditor.h"
#include "GenUATSync.h"
#include "GenUATTable.h"
#include "UATCellEdit.h"
#include "UATDockZones.h"
#include "UATMakeCGxml.h"
#include "UATRegLucr.h"
#include "UATSaveCGxml.h"
#include "FormLimUAT.h"
#include "UATLimitRun.h"
#include "MsgListSC.h"
#include "UATDrawAnswers.h"
#include "UATHeldWork.h"
#include "UATMessages.h"
#include "UATPanel.h"
#include "UATSectorRows.h"
#include "UATWorkPaths.h"
#include "WindowBus.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLayout;
class QElapsedTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPainter;
class QProgressBar;
class QPropertyAnimation;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;

namespace plovit::frame {
struct RunValues;
}
namespace plovit {
class TXStringGrid;
class TEditCellEditor;
class TCellEditor;
}

namespace plovit::cadastre {
struct TDeliveryUATRun;
class TFilterImobTarla;
class TImobile;
}

namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}

namespace plovit::cadastre::editing {
class TUATPanelVisit;
struct TCMReportLine;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

// Message 730: the UAT table holds no sector.
inline constexpr int kMsgNoSectorsUAT = 730;

class TWorkGridView;
struct TRenCadSCArgs;

QString UATText(int line, const char* romanian);

struct TUATStart {
  QString code;       // "GUA" or "/UA"
  QString file;       // "/UA": the UAT work file
  QString dwgFile;    // "GUA": the drawing
  int sectCount = 0;  // "GUA": the sectors handed over
  bool wholeWork = false;  // "GUA ... T": the exchange file holds a whole work file
  // "GUA": the CAD window, its font folder, kind and version, handed on to
  // an editor opened for the marked sectors.
  quint64 cadWindow = 0;
  QString fontDir;
  int cadKind = 4, cadVersion = 0;
  // The run's LISP call text, sent to the CAD when the program ends; a
  // configuration change clears it (none: nothing to clear).
  QString* pendingCadCall = nullptr;
};

// How long a started editor is waited for (its 10011 and 10012), in steps of
// 100 ms.
inline constexpr int kUATStartWaitSteps = 30;

// The files of the editor: the configuration file (the program's unless the
// files name one), the program folder (with its "/"), the documentation
// options file and the script the CAD runs.
QString UATCfgFileOf(const TUATEditorFiles& files);
QString UATProgDirOf(const TUATEditorFiles& files);
QString UATOptFileOf(const TUATEditorFiles& files);
QString UATLspFileOf(const TUATEditorFiles& files);
// The configuration file read again and its table and unit settings put into
// the program-wide settings.
void ApplyCfgFileToGlobalsUAT(const TUATEditorFiles& files);

class TRozIRIDraw;

class TRozIRIDocs;

class TRozIRIRegister;

class TRozIRIRenum;

class TRozIRIReports;

class TRozIRICheck;

class TRozIRISync;

class TFormRozIRI : public QMainWindow, public TSectorEditorSC {
  Q_OBJECT
 public:
  TFormRozIRI(const TUATEditorFiles& files, const TUATStart& start, QWidget* parent = nullptr);
  ~TFormRozIRI() override;

  TUATEditor& Editor() { return *FEditor; }
  // The open work: its sector table and its limits.
  TWorkDocument& Document() { return *FDoc; }
  TXStringGrid* Grid() const { return XStringGridParc; }
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // The file dialogs (replaced by the tests).
  std::function<QString(const QString& dir)> OpenDialog;
  std::function<QString(const QString& dir)> SaveDialog;
  // How a further editor is started (replaced by the tests).
  std::function<bool(const QStringList& args)> StartProgram;

  void FirstActivation();
  bool IsActivated() const { return FIsActivated; }
  bool IsBusy() const;
  // The logo: the about box (ShowAboutBoxUAT replaces it), unless busy.
  void ImageSiglaClick();
  std::function<void()> ShowAboutBoxUAT;

  void OpenClick();
  void OpenFile(const QString& file);
  void SaveClick();
  void SaveAsClick();
  void CloseOpenFileClick();
  // Files and folders dropped: the first UAT file opens here, each further
  // one in a new "/UA" process, one after the other.
  void DropFiles(const QStringList& paths);

  // ---- the work panel
  void SetOptPanelOpen(bool open, bool animate = true);
  bool OptPanelOpen() const { return FOptOpen; }
  QString TitleText() const;
  // The work information shown in the panel, and gathered from it.
  void InfoToPanel();
  void PanelToInfo();
  TCMAddress& Address() { return *FAddress; }
  // The county and UAT boxes' choices (-1 none), as the user makes them.
  void ChooseJud(int index);
  void ChooseUat(int index);
  // Question 312, then both boxes emptied (a changed code one undo step).
  void ClearAdrClick();
  // The sector folder typed or chosen: stored relative to the UAT file, the
  // rows re-read from files changed on disk, all one undo step.
  void CaleFisSCChanged(const QString& before, const QString& typed);
  // A file of the work opened with its program (when present and of its kind).
  void OpenWorkFile(TUATFileKind kind, const QString& text);

  // ---- before a command
  // The colour hint hidden, the work panel closed, cell editing ended.
  void PrepareAction();
  // Each check shows its numbered message, opens the work panel and focuses
  // the control to mend when it fails.
  bool CheckAutorLucr();
  // The sector table's check before a whole-UAT command: not empty, the
  // authorised person and work data, when asked the county and UAT and the
  // sector folder, then the table's own tests (drawing handles and outlines
  // when asked). A failure shows its message and makes its cell current.
  bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines);
  bool CheckJudUAT();
  bool CheckCaleFisSC();
  bool CheckFisMdb(bool optional);
  bool CheckFisSemnAut(bool addSemn);
  bool ShowMsgAtentNrLucr = true;

  // ---- the status area
  void StartTimeElapsed();
  void StopTimeElapsed();
  void ShowTimeElapsed();
  void LayoutStatusArea();
  QLabel* TimeElapsedLabel() const { return LabelTimeElapsed; }
  QLabel* LogoLabel() const { return ImageLogo; }
  QWidget* StatusMiddle() const { return PanelBtnMid; }
  QWidget* FileButtons() const { return GridPanelBtnFiles; }
  // The window laid out for a screen resolution (at the first activation,
  // after a move to another screen and after a change of visual style);
  // SetSizesToFormDpi at the window's own, the big buttons sized too.
  void SetSizesToScreenDpi(int dpi, bool resizeBigButtons);
  void SetSizesToFormDpi();
  // Tests replace the clock.
  std::function<qint64()> ElapsedMs;

  // ---- the limits window (FrmRozIRILimits.cpp): created with the editor,
  // its table saved with the UAT work; docked beside the table or floating.
  TFormLimUAT* FormLimUAT() const { return FFormLim; }
  void OpenFormLimUAT(bool docked);
  // One marking run over every sector file (the limits window's events).
  void RunLimitJobUAT(const TLimJobUAT& job);
  // The search by tarla and parcel of the limits window over every sector
  // file; the properties found are added to found. False when it did not run
  // or was stopped.
  bool CheckFilterImobUAT(const TFilterImobTarla& criteria, TImobile& found);
  // The limits window's other four events, each one run over every sector file.
  void ClearImobsFilterUAT(const QString& containText, TLimNotationType type);
  void AddNotareToImobsUAT(const QString& nota1, const QString& nota2, const QString& strLoc, int tipLimUAT,
                           const TVecLimUAT& vecLimUAT, const TParcela* parcLim, TLimNotationType type);
  void CheckLimIntravUAT(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                         const std::vector<const TParcela*>& lstParcLim, TLimCheckIntravType type);
  void CheckLimSelectUAT(TSelImobType selImobType, const std::vector<const TParcela*>& lstParcLim);
  // ---- the check window and its docking panels
  TFormCheckTabSC* FormCheck() const { return FFormCheck; }
  void OpenCheckWindow();
  // ---- the whole-unit checks (the button "Verificare UAT" and its menu):
  QWidget* CheckPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  // Docked into a panel (PanelAllChkDockDrop) or out of it (PanelAllChkUnDock,
  // the panel hidden); floating, the window takes the size it had docked.
  bool DockCheckWindow(QWidget* panel);
  void UndockCheckWindow();
  QWidget* DockingPanelChk() const { return FDockingPanelChk; }
  QSize DockingRectChk() const { return FDockingRectChk; }
  // The rectangles the dock zones are computed from (global co-ordinates).
  TUATDockGeometry DockGeometry(bool forCheck = true) const;
  QWidget* LimPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  QWidget* DockingPanelLim() const { return FDockingPanelLim; }
  // While the check window is dragged: the panel a drop at a global point
  // docks into (by the dock zones; null outside them) and the preview of it.
  QWidget* CheckPanelAt(const QPoint& globalPos) const;
  void ShowDockPreview(const QPoint& globalPos, bool forCheck = true);
  void HideDockPreview();
  QWidget* DockPreview() const { return FDockPreview; }
  // The attached-files report into the check window.
  void RapFisAtasClick();
  // The row buttons (0 add, 1 delete, 2 up, 3 down; FrmRozIRIRows.cpp) and
  // their states at a row.
  void RowButtonClick(int kind);
  void ToolButtonParcAddClick() { RowButtonClick(0); }
  void ToolButtonParcDelClick() { RowButtonClick(1); }
  void ToolButtonParcMoveUpClick() { RowButtonClick(2); }
  void ToolButtonParcMoveDownClick() { RowButtonClick(3); }
  void SetEnabledRowButtons(int row);
  QToolButton* RowButton(int kind) const { return FRowButtons[kind]; }

  // The points of all sector outlines in the coordinate view (730 for an
  // empty table, 1501 when there is no point).
  void ViewAllCooClick();
  // The street names of properties, buildings and persons replaced in every
  // sector file of the table: the street window, modal, in UAT mode, its
  // changes of the table one step of the work's history.
  void ToolButtonReplaceStrClick();

  // ---- placement and the arrangement with the CAD window
  TEditorPlacement* Placement() const { return FPlacement; }
  const TCMArrangeButtons& ArrangeButtons() const { return FPlacement->Arrange(); }

  // The rows the check window marked, in a new editor ("GUA ... T").
  void OpenSelSectInNewWindowClick();
  // The properties the check window's messages name (sector row and
  // property row), in a new sector editor ("GSC ... T").
  void OpenSelImobInNewWindowClick();

  // ---- the table
  // The header's sort of a column (532/533 first while "ShowMsgSort" is on),
  // one undo step; the column's mark then tells the next direction.
  void SortByColumnUAT(int col);
  bool SortMark(int col) const;
  // The rows sorted by a column as its kind sorts, one step of the history;
  // true when a row moved.
  bool SortRowsUAT(int col, bool ascending);
  // A row's sector file in a sector editor: 10010 to every "TFormRidAV"
  // window, and when none answers 10014 a new "/SC" editor.
  void OpenRowSectorFile(int row);
  // The sector numbers changed since the snapshot written into their files
  // (585 once), a held file named.
  void SectNrChanged();
  bool ShowMsgAtentChgSectNr = true, ShowMsgAtentChgDataLucr = true;
  // The work date left changed: after question 348 written into every
  // sector file (587 once), as part of the panel's step.
  void DataLucrChanged(const QString& before);
  // The selected block to the clipboard (its texts and, in the table's own
  // format, the outlines and stamps); cut also empties it; paste takes a
  // block of any editor's format, checked before anything changes.
  void CopyCells(bool cut);
  void PasteCells();
  void DeleteCells();
  // The sector-number search edit: typing selects column 2 of the first row
  // holding exactly that number; the current row's number is shown in it.
  void SelSectNrChanged(const QString& text);
  void ShowSectNrOfRow(int row);
  QLineEdit* SectNrSearch() const { return EditSelSectNr; }
  // The properties' total over the table ("(" + count + ")").
  void UpdateTotals();
  QString TotalsText() const;
  // Find (Ctrl+F) and replace (Ctrl+H) in the table. A replace changes only
  // the cells the user may edit, as one undo step with the sector numbers it
  // carries into their files; the number of cells changed.
  void ShowFindReplace(bool forReplace);
  int ReplaceCells(const QString& find, const QString& repl, bool caseSensitive, bool all, bool inSelection);
  // The hover text of a cell as the table shows it.
  QString CellHint(int col, int row);

  // ---- the cell editors
  // The CAD zoomed onto the sector of a column-1 cell while the zoom button
  // is down (a wheel turn in the column skips one).
  void ZoomToSectEnt(int col, int row);
  QToolButton* ZoomButton() const { return ToolButtonUseZoomSel; }
  TUATZoomSel& ZoomSel() { return FZoomSel; }
  // Sends the zoom command (replaced by the tests).
  std::function<void(uint32_t handle)> SendZoom;
  // Column 1's "°": the outline's coordinates, 1531 for a row with a file,
  // else a polyline picked in the CAD ("+SelEntPoly ").
  void IdEntElipsisClick();
  // Column 4's "···": a sector file chosen and read into the row, one undo
  // step; the dialog (replaced by the tests) gets the folder, the file and
  // the filter and answers the chosen file.
  void FileSCButtonClick();
  std::function<QString(const QString& dir, const QString& file, int& filter)> SectFileDialog;
  // Column 12's "···": the accepted warnings shown for removal and reorder
  // (the dialog replaced by the tests; true when the user saved).
  void MsgAcceptButtonClick();
  std::function<bool(TStringList& items, bool& changed)> MsgAcceptDialog;
  // Sector files appended as rows (dropped on the table), one undo step.
  void AddSectFromFilesUAT(const QStringList& files);
  // Sector files chosen (the dialog replaced by the tests) and, as the user
  // asks, appended as rows or matched to the rows by sector number (Ctrl+I).
  void ToolButtonRowsLoadFilesClick();
  std::function<QStringList(const QString& dir)> RowsFilesDialog;
  // Sector files matched to the rows by sector number, the others appended
  // on request (questions 346, 397 and 347), one undo step.
  void LoadSectFromFilesIdentUAT(const QStringList& files);
  // How dropped sector files are taken: 0 appended, 1 identified by sector
  // number, -1 not at all (the question replaced by the tests).
  std::function<int()> AskAddMode;
  // The button beside column 12 of the current row (shown while that column
  // is the last one in view): the row's sector file in a sector editor.
  QToolButton* RowMenuButton() const { return FRowMenuButton; }
  void PlaceRowMenuButton();
  // As one undo step: the rows' paths made relative to the sector folder and
  // the rows whose file changed on disk since it was read filled from it
  // again (an unreadable one cleared); the number of rows read again.
  int UpdateRowsOfChangedFilesUAT();
  // The open work file shown in the file manager.
  void ShowInExplorerClick();
  // Every property of every sector into one sector file (the dialog
  // replaced by the tests).
  void SaveAllImobToSCxmlClick();
  std::function<QString(const QString& dir)> SaveSCDialog;

  // ---- the documents button and its menu PopupMenuSaveDocsCG
  // The whole-unit check and its gate before the run writes anything
  // (false: nothing is written); none: RunCheckBeforeSaveUAT and
  // CheckResultAllowsSave.
  std::function<bool()> SaveDocsGate;
  // A column's header caption on one line.
  QString GetColCaptionText(int index) const;
  // ---- in step with the sector editors

  // ---- CGxml files and the works register (FrmRozIRIMakeUAT.cpp)
  // With OpenDirSaved, the folder of a run that wrote files is opened in the
  // file browser OpenDirDelayMs after the run ended, through DelayedCall
  // (none: a single-shot timer of the window; the tests take the call).
  int OpenDirDelayMs = 3000;
  std::function<void(int ms, std::function<void()> call)> DelayedCall;
  // ---- renumbering, filling and finding across the unit (FrmRozIRIRenum.cpp)

  // ---- the drawing and Google Earth (FrmRozIRIDraw.cpp)

  // ---- the configuration, the documentation options and help
  // (FrmRozIRIOpts.cpp). The configuration accepted is written and put into
  // the program-wide settings; a CAD present is sent "+SetNewCfg " and
  // "RedrawWin" (its window brought forward when a value it draws with
  // changed). The options accepted: ApplyOptVUD.
  bool ToolButtonCfgOptClick();
  bool ToolButtonOptVUDClick();
  // The documentation options opened on the authorised person's page.
  void ButtonEditNumeAutClick();
  // The options made the editor's (the program-wide record): the
  // authorised person into the open work (question 311 when both its name
  // and authorisation differ from the panel's; one undo step), the program
  // globals, the check lists to omit, the work's UAT options, the points
  // flags into the configuration (the multiple-cadastre flag compared only
  // with checkMultiPts; "+SetNewCfg " to a CAD that started the editor when
  // a flag changed), the limits and check windows' values, the Tab key.
  // False when the person was kept.
  bool ApplyOptVUD(const TGenValueOptVUD& newOpt, bool checkMultiPts);
  // The options file read when the window is made: GenValueOptVUD becomes
  // what it holds (its keys' defaults without a file) and is applied.
  void ReadOptionsAtStart();
  void SizeButtonHelpClick();
  // Tab moves between the table's cells while the program-wide Tab-key
  // option is on.
  void SetGridTabs();
  // "Ieşire": a find dialog of the table shown is closed and nothing else
  // happens; otherwise the window closes.
  void SizeButtonExitClick();

  // TSectorEditorSC (the check window's lines lead to the table)
  void GoToCell(int col, int row, int colWidth) override;
  void SetHasValidGeom(bool valid) override;
  void SelectRows(int firstRow, int lastRow) override;

  TRozIRIDraw& Draw() const { return *FDraw; }

  TRozIRIDocs& Docs() const { return *FDocs; }

  TRozIRIRegister& Register() const { return *FRegister; }

  TRozIRIRenum& Renum() const { return *FRenum; }

  TRozIRIReports& Reports() const { return *FReports; }

  TRozIRICheck& Check() const { return *FCheck; }

  TRozIRISync& Sync() const { return *FSync; }

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class TRozIRISync;
  std::unique_ptr<TRozIRISync> FSync;
  friend class TRozIRICheck;
  std::unique_ptr<TRozIRICheck> FCheck;
  friend class TRozIRIReports;
  std::unique_ptr<TRozIRIReports> FReports;
  friend class TRozIRIRenum;
  std::unique_ptr<TRozIRIRenum> FRenum;
  friend class TRozIRIRegister;
  std::unique_ptr<TRozIRIRegister> FRegister;
  friend class TRozIRIDocs;
  std::unique_ptr<TRozIRIDocs> FDocs;
  friend class TRozIRIDraw;
  std::unique_ptr<TRozIRIDraw> FDraw;
  void BuildControls();
  // The parts of the window BuildControls lays out in turn.
  void BuildToolBarUAT(QWidget* central, QVBoxLayout* top);
  void BuildMsgMenuUAT(QLayout* bar);
  void BuildViewButtonsUAT(QLayout* bar);
  void BuildGridPanelsUAT(QWidget* central, QVBoxLayout* top);
  void BuildStatusAreaUAT(QWidget* central, QVBoxLayout* top);
  void BuildShortcutsUAT();
  // The three points flags of the options into the configuration file when
  // one differs (the multiple-cadastre flag only with checkMultiPts); true
  // when the file was written.
  bool ApplyPointsFlagsToCfgUAT(const TGenValueOptVUD& opt, bool checkMultiPts);
  // GenValueOptVUD into the program-wide values, the undo limits, the
  // checks, the work's UAT options and the limits window; the points flags
  // into the configuration only with toCfg.
  void ApplyOptionsInUse(bool checkMultiPts, bool toCfg);
  bool FNoticeUndoFilesShown = false;
  QWidget* BuildOptionsPanel(QWidget* parent);
  void BuildPlacementButtons(QWidget* parent, QLayout* bar);
  // The table's commands kept for its popup menu (built once: their keys).
  QMenu* PopupMenuGridParc = nullptr;
  void FillAddressBoxes();
  void SelSirutaChanged();
  void UpdateTitleLabel();
  // The title strip's text cut with "…" to the strip's width (the strip
  // gives way on a narrow screen); its whole text is in its hint.
  void ShowTitleStrip();
  QString FTitleFull;
  void PlaceOptPanel();
  void ShowDockPanel(QWidget* panel, bool visible);
  void FocusChanged(QWidget* from, QWidget* to);
  bool InPanel(const QWidget* w) const;
  // The window's Ctrl keys, the same from the table, its cell editors, the
  // edits, buttons, boxes and check boxes: a focused control of these kinds
  // gets this window as its key filter, so that a key the control has a
  // meaning of its own for (Ctrl+E, Ctrl+K in an edit) runs the window's
  // command. The command of a key (Ctrl alone held), empty for none; the
  // key handler runs it and answers whether there was one.
  bool TakesCtrlKeys(const QWidget* w) const;
  std::function<void()> CtrlKeyCommand(const QKeyEvent& k);
  bool CtrlOpenSaveFileKeyDown(const QKeyEvent& k);
  QString ControlValueText(const QWidget* w) const;
  void SetControlValueText(const QString& control, const QString& text);
  void ShowPathEnd(QLineEdit* e);
  bool GridViewportEvent(QEvent* e);
  void BuildGridColumns();
  void FillRecentMenu();
  void AfterLoad();
  QString ChooseSaveFile();
  qint64 WMCopyData(const CopyDataMessage& m);
  // The CAD's requests waiting for their answers, with the rows they are for.
  TUATCadRequests FCadRequests;
  void WriteSettings();
  void ReadSettings();

  TXStringGrid* XStringGridParc = nullptr;
  // The open work, its rows shown by the table.
  std::unique_ptr<TWorkDocument> FDoc;
  std::unique_ptr<TWorkGridView> FGridView;
  TMemRowStore* FStore = nullptr;
  std::unique_ptr<TUATEditor> FEditor;
  std::unique_ptr<BusWindow> FBus;
  std::vector<std::unique_ptr<TCellEditor>> FCellEditors;
  TUATStart FStart;
  TUATEditorFiles FFiles;
  QStringList FLstStrFromTmp;
  QString FUATInitialDir, FLastOpenFile;
  bool FIsActivated = false, FFinished = false;
  bool FNewFileIsLoaded = false, FNewMainFormIsActive = false;
  QToolButton* ButtonOpen = nullptr;
  QToolButton* ButtonSave = nullptr;
  QMenu* MenuOpen = nullptr;
  QMenu* MenuRecent = nullptr;
  QAction* ActionCloseFile = nullptr;

  std::unique_ptr<TCMAddress> FAddress;
  std::unique_ptr<TUATSectorFiles> FSectorFiles;
  std::unique_ptr<TUATHintCache> FHintCache;
  QStringList FSnapSectNr;
  QString FShownHint;
  bool FSectNrPending = false;
  std::unique_ptr<TUATPanelVisit> FVisit;
  std::unique_ptr<QElapsedTimer> FIniTimeElapsed;
  TUATPanel FPanel;
  TEditorPlacement* FPlacement = nullptr;
  QString FCaleFisSCOnEnter, FDbInitialDir, FDataLucrOnEnter;
  bool FOptOpen = false, FFilling = false, FShowTextElapsed = true;
  QWidget* PanelToolbar = nullptr;
  QWidget* PanelGen = nullptr;
  QWidget* PanelBtnDre = nullptr;
  QWidget* GridPanelBtnFiles = nullptr;
  QWidget* PanelBtnMid = nullptr;
  QLabel* ImageLogo = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QTimer* TimerElapsed = nullptr;
  QToolButton* ImageMenu = nullptr;
  QLabel* LabelTitluDateLucr = nullptr;
  QLineEdit* EditSelSectNr = nullptr;
  QLabel* LabelNrTotImob = nullptr;
  bool FStopFindSectNr = false;
  TUATZoomSel FZoomSel;
  int FSectFileFilter = 1;
  QString FSCInitialDir;
  QAction* ActionShowInExplorer = nullptr;
  QToolButton* FRowMenuButton = nullptr;
  QToolButton* FRowButtons[4] = {};
  QWidget* FDockPreview = nullptr;
  void DrawCellMarks(int col, int row, const QRect& rect, QPainter& p);
  bool FillRowFromFile(int row, const QString& file);
  // The first file read into the table: its UAT chosen when none is, and
  // its folder as the sector folder when none is given and no row names a
  // file yet; both recorded for undo.
  void TakeUATAndFolderOf(const QString& file, int32_t siruta, bool noFileBefore);
  // A plain line in the check window (bold for a heading).
  void CheckLine(const QString& text, bool bold);
  QToolButton* ToolButtonMsg = nullptr;
  QToolButton* ToolButtonUseZoomSel = nullptr;
  QScrollArea* SplitViewOptLucr = nullptr;
  QPropertyAnimation* FSlide = nullptr;
  QComboBox* ComboBoxJud = nullptr;
  QComboBox* ComboBoxTeritAdm = nullptr;
  QLineEdit* EditBCPI = nullptr;
  QToolButton* ToolButtonClearAdr = nullptr;
  QLineEdit* ButtonedEditCaleFisSC = nullptr;
  QLineEdit* ButtonedEditFisDwg = nullptr;
  QLineEdit* ButtonedEditFisMdb = nullptr;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditSerNrAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QLineEdit* ButtonedEditFisSemnAut = nullptr;
  QCheckBox* CheckBoxAcceptGoluri = nullptr;
  QCheckBox* CheckBoxAcceptIzolate = nullptr;
  QLineEdit* EditOmitDblNrCad = nullptr;
  QLineEdit* EditOmitDblNrCF = nullptr;
  QLineEdit* EditOmitDblNrIE = nullptr;
  QSplitter* FSplitGen = nullptr;      // left check panel | middle | right check panel
  QSplitter* FSplitGenGrid = nullptr;  // table over the bottom check panel
  QWidget* PanelLeftChk = nullptr;
  QWidget* PanelRightChk = nullptr;
  QWidget* PanelBottomChk = nullptr;
  TFormCheckTabSC* FFormCheck = nullptr;
  TFormLimUAT* FFormLim = nullptr;
  // The limits window's docking panels (PanelLeftLim, PanelRightLim,
  // PanelBottomLim), the one it docks into when it opens docked and that
  // panel's size; kept in the settings.
  QWidget* PanelLeftLim = nullptr;
  QWidget* PanelRightLim = nullptr;
  QWidget* PanelBottomLim = nullptr;
  QSplitter* FSplitGridParc = nullptr;  // left limits panel | table | right check panel
  QSplitter* FSplitTable = nullptr;     // table over the bottom limits panel
  QWidget* FDockingPanelLim = nullptr;
  QSize FDockingRectLim;
  int FDockingIndexLim = pkRight;
  QToolButton* ToolButtonAutoSortSectNr = nullptr;
  QToolButton* ButtonEditNumeAut = nullptr;
  // The total area of the sectors ("ST=", in mp), beside the number of properties.
  QLineEdit* EditRealStot = nullptr;
  // The tool buttons of the table's commands (renumbering, filling, the
  // property searches, making the unit from CGxml files, the CGxml export)
  // and the sorting toggle (FrmRozIRIButtons.cpp).
  void BuildTableButtonsUAT(QWidget* parent, QLayout* bar);
  bool IsLimPanel(const QWidget* panel) const;
  QWidget* LimPanelAt(const QPoint& globalPos) const;
  void LimDockStateChanged(bool docked);
  bool ShowMsgAtentLimRewrite = true;
  void BuildFormLimUAT();
  TLimUATShowArgs LimUATShowArgs(bool show, QWidget* dockingPanel);
  QWidget* FDockingPanelChk = nullptr;
  QSize FDockingRectChk;
  bool FVisibleFormChk = false, FDockedChk = true;
  int FDockingIndexChk = pkBottom;
};

int RunRozIRI(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
