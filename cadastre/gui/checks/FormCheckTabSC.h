// The message window of the sector and UAT editors: the messages of a run
// of its own checker over the editor's table, kept in the tree without
// widgets (TMsgTreeSC) and shown in a QTreeView of the lines with their bold
// parts; the summary at the end of a run; Stop; Enter on a message goes to
// its cell (again: writes the value it carries as one undo step), Delete
// removes the selected lines, Escape stops a run; find and find next, the
// message shown in its box (Alt+Click, Alt+Enter), the mark and zoom in the
// CAD, docking into the editor's panel. Texts added later: lines 6700-6709.
//
// The sector editor is not built yet: the window speaks to it through the
// narrow interface TSectorEditorSC (its grid's current cell, the validity of
// a run); its rows are the table store the editor hands in.
#pragma once

#include "HintWindows.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "CheckDrawLsp.h"
#include "CheckGridSC.h"
#include "MsgTreeDelegate.h"
#include "MsgTreeSC.h"
#include "PanelDock.h"
#include "WindowBus.h"

class QFrame;
class QVBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QTimer;

namespace plovit {
class TSendCadCmd;
}

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// What the window asks of the editor that owns it.
class TSectorEditorSC {
 public:
  virtual ~TSectorEditorSC();
  // Moves the editor's grid to the cell (and selects colWidth columns from it).
  virtual void GoToCell(int col, int row, int colWidth) = 0;
  // The validity of the data after a finished run.
  virtual void SetHasValidGeom(bool valid) = 0;
  // Selects the rows (all their data columns) after a move to the top.
  virtual void SelectRows(int firstRow, int lastRow) = 0;
  // The columns whose cells are edited through a dialog behind a button
  // (none by default), whether a column is enabled and its caption.
  virtual bool HasButtonEditor(int col) const { return (void)col, false; }
  virtual bool ColumnEnabled(int col) const { return (void)col, true; }
  virtual QString ColumnCaption(int col) const { return (void)col, QString(); }
  // The grid's tag: which entry of a cell the dialog opened next concerns
  // (a message's IdChkSum; 0 none).
  virtual void SetGridTag(int32_t tag) { (void)tag; }
  // Shows the column's editor on the row and presses its button.
  virtual void PressCellButton(int col, int row) { (void)col, (void)row; }
};

class TFormCheckTabSC : public QWidget, public TCheckMsgView, public sc::TMsgListViewSC {
  Q_OBJECT
 public:
  explicit TFormCheckTabSC(TModeVUD mode, QWidget* parent = nullptr);
  ~TFormCheckTabSC() override;

  TModeVUD Mode() const { return FMode; }
  void SetTable(TWorkRowStore* rows, TSectorEditorSC* editor);
  // The checker the runs use: the window's own until the editor hands its
  // own in (UseChecker); the editor keeps it and frees it.
  sc::TCheckGridSC& Checker() { return *FChecker; }
  // The window's runs go to the editor's checker (of this window's mode),
  // whose messages then come here. Refused (false) while a run goes on.
  bool UseChecker(sc::TCheckGridSC* checker);
  sc::TMsgTreeSC& Model() { return FModel; }
  QTreeWidget* Tree() const { return FTree; }
  QToolButton* StopButton() const { return FStop; }
  QLabel* LabelContor() const { return FLabelContor; }
  bool IsCheckStarted() const { return FIsCheckStarted; }
  bool SelFirstErr = true;
  bool ExtAllNode = true;
  // The run's time source (tests set it).
  std::function<qint64()> NowMs;

  // Starts a run over the table's data rows (ignored while one runs).
  // omitNrIE / omitNrCad / omitNrCF: the numbers whose doubling is not
  // reported (TCheckGridSC::SetValues).
  void CheckSC(int32_t siruta, int32_t sirsup, int priorityIdx, uint8_t destTerenType, bool onlyGeometry,
               bool ordMsgErrTip, bool stopAtFirstError, const QString& omitNrIE = {},
               const QString& omitNrCad = {}, const QString& omitNrCF = {});
  // A run over the whole unit (tmUAT): the full check (data of the sector
  // files and the geometry of the rows' outlines), the geometry alone, or
  // the geometry of every sector file (GeometrySC), with the unit's own
  // settings. The table given writable takes the stamps of the sectors that
  // passed.
  struct TUATCheckRun {
    int32_t Siruta = 0, Sirsup = 0;
    int PriorityIdx = 0;
    uint32_t PrioritySC = 0;
    bool OnlyGeometry = false, GeometrySC = false;
    bool AcceptGoluri = false, AcceptIzolate = false;
    bool OrdMsgErrTip = false, AddSemn = false, StopAtFirstError = false;
    QString OmitNrIE, OmitNrCad, OmitNrCF;
    TPersAut PersAut;
  };
  void CheckUAT(const TUATCheckRun& run);
  // Whether the last run ended by itself (not stopped) and found the data valid.
  bool LastRunValid() const { return FLastRunValid; }
  // What keeps a run that did not pass from the documents: its errors and
  // its unanswered confirmations, counted, as told to the user (empty when
  // the window holds neither, as after a stopped run).
  QString DocsBlockedText() const;
  // Told on the user-interface thread when a started run went back to idle
  // (finished or stopped).
  std::function<void()> RunEnded;
  void FinalizeCheckSC();
  // A run the owner starts on the window's checker itself counts its time from here.
  void StartRunClock();
  void StopCheck();
  // Enter on the selected message: locate, then apply, alternately.
  void PressEnter();
  // Goes to the selected message: the cell, the value applied (apply), the
  // mark in the CAD on a selection change (not clicked), the zoom to the
  // property of another file's line on a click (clicked, with CadZoomImob).
  void GoToMsgTarget(bool apply, bool clicked = false);
  // The pause before a mark in the CAD, so that the editor's own reaction to
  // the grid move reaches the CAD first.
  int MarkPauseMs = 500;
  // A click on a line naming another file's property zooms the CAD to it.
  // (ToolButtonCadZoomImob, UAT mode; its down state, read from and
  // written to the settings as the next two.)
  bool CadZoomImob = false;
  // UAT mode: a click on a message opens the sector file it names on its
  // cell (ToolButtonMsgSelFile down).
  bool MsgSelFile = true;
  // UAT mode: a message marked in the drawing on the sector's entity column
  // makes the sector-number column current instead, so the editor does not
  // select the sector in the drawing, and the mark follows without the pause.
  bool EvitSelSectErr = false;
  // Sector mode, the same for a property: its description column instead.
  bool EvitSelImobErr = false;
  // How the CAD and Google Earth show a property named in another file: its
  // extent, or its centre (the CAD at the screen's scale).
  TTipZoomCad TipZoomCad = tzcMinMax;
  // After "Salvaţi mesajele" the file's folder is opened (through OpenUrl).
  bool OpenDirSaved = true;
  // A bold line the next check run keeps above its messages (dropped when
  // the run ends).
  QString NextRunHeading;
  // The file "Salvaţi mesajele" writes (by default the save dialog; empty:
  // nothing saved).
  std::function<QString()> AskSaveMsgFile;
  // ... and Google Earth, through the transformation model (SetModelToGE),
  // in the folder "Ultimul imobil căutat". The viewer's move (by default
  // through the coordinate library) gets the box in grid coordinates.
  bool GEZoomImob = false;
  void SetModelToGE(const QString& modelFileName, int modelIndex, bool useReversed, const QString& gridFilesPath);
  QString ModelFileGE() const { return FModelFileName; }
  QString GridFilesPathGE() const { return FGridFilesPath; }
  std::function<void(const TMinMaxRec& box, const QString& folder)> ShowExtentInGE;
  // "Arată mesajul": the selected message in the message box of its kind.
  void ShowMsgClick();
  // Find (Ctrl+F) opens the tree's find window, find next (F3) repeats its
  // last search. FindMsg: the next line holding the text is selected.
  bool FindMsg(const QString& text, bool fromStart);
  bool FindNextMsg();
  // The control the colour hints of the table's commands stand beside (the
  // editor's grid); none: the tree.
  QPointer<QWidget> HintControl;
  // Docking into the editor's panel: by the menu's toggle, dragged by the
  // top bar out of the panel and back into it.
  bool Dockable = true;
  // Optional, set by an editor with several docking panels: the panel a
  // drop at a global point docks into (null: none), the docking of a drop,
  // and the pointer's place while the window is dragged and the drag's end.
  std::function<QWidget*(const QPoint& globalPos)> DockPanelAt;
  std::function<bool(QWidget* panel)> DockDropped;
  std::function<void(const QPoint& globalPos)> DockDragMoved;
  std::function<void()> DockDragEnded;
  bool SetDocking(QWidget* panel);
  void SetUndocking();
  bool IsDocked() const { return FSite && FSite->IsDocked(); }
  QWidget* OwnerPanel() const { return FOwnerPanel; }
  // The line height and fonts at a screen resolution.
  void SetSizesToScreenDpi(int dpi);
  void DeleteSelected();
  // Shows the model again in the tree (after a change of the model).
  void Rebuild();
  // The text of the line at a point of the tree's viewport when the line is
  // wider than the viewport (its tooltip), else empty.
  QString ClippedTextAt(const QPoint& viewportPos) const;
  // The hint window of cut lines, and its showing for a point of the list.
  const ui::TMyHintBox* TreeHint() const { return FTreeHint.get(); }
  void ShowTreeHint(const QPoint& viewportPos);
  // The colour hint and the hint of a cut line hidden (before a box or an action).
  void HideTreeHints();
  // The placement in "FormCheckTabSC setting" / "FormCheckTabUAT setting".
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile, int tries = 3) const;
  // ---- the cell of another sector file (code 10010 on the bus)
  QString RidAVClassName;     // the sector editors' window class on the bus
  WindowHandle OwnMainWindow = 0;  // this editor's window (not asked)
  int SendTimeoutMs = 5000;   // the limit of one window's answer
  // Starts a program with an argument vector (no shell); true when started.
  std::function<bool(const QString& program, const QStringList& args)> StartProgram;
  // Asks each other sector window for the message's file (its canonical
  // name); the one that answers 10014 is brought to the front. When none
  // answers and the file exists, a new editor opens it. True when a window
  // answered or an editor was started. While an editor started here has
  // not yet answered for its file (at most StartingLimitMs), a further
  // request for that file starts no second editor (it would find the file
  // locked): the newest cell asked for is handed to the new editor as soon
  // as it answers on the bus.
  bool GoToCellOfFile(const sc::TMsgItem& item);
  int StartingLimitMs = 20000;
  int StartingPollMs = 250;
  // ---- the commands on the named rows (nothing while a run goes on)
  // Numbered questions (answer 6: yes); by default the program's dialogs.
  std::function<int(int number)> AskQuestion;
  // The CAD side: its exchange file and a command sent to it (by default
  // through the program's command sender; none: no CAD window).
  QString ExchFile;
  std::function<bool(const QString& command)> SendCadCommand;
  WindowHandle CadMainWindow = 0;
  // Whether a CAD window is there to draw in; by default the CAD of the
  // command line or one found by its title. None: the drawing buttons say
  // so (message 76) and draw nothing.
  std::function<bool()> CadAvailable;
  // The warning sound of a run that ends with errors (by default the
  // desktop's beep).
  std::function<void()> Beep;
  // The acceptable warnings among the selected lines, accepted into their
  // rows in one undo step and removed from the list. The number accepted.
  int WarnAcceptedClick();
  // The selected warning's number accepted on every row that has it.
  int WarnAcceptedForAllClick();
  // The number of selected lines that are acceptable warnings (0 while a
  // check runs).
  int GetSelectionWithWarn() const;
  // The list menu's items enabled by the tree and its selection (run when the
  // menu opens, which also sets the accept item's caption by the count, and
  // whenever the tree or its selection changes, so that the items' keys
  // follow the same rules).
  void SetEnableMenuItems(bool caption = true);
  // Question 3010, then 3011 for the drawing and 327 when every row is
  // named; the named rows cleared, their handles in the exchange file and
  // "+DelEntImob " sent. The number of cleared rows.
  int DelSelImobClick();
  // The named rows moved to the top in one undo step and selected.
  int SelImobFirstClick();
  // The named rows marked (question 326 when every row is) and handed to the
  // editor, which opens the marked rows in a new window: the sectors (UAT
  // mode) or the properties. The number of marked rows.
  std::function<void()> OpenSelSectToFileEvent, OpenSelImobToFileEvent;
  // Closes the editor's work panel: called on a click on the top bar, a
  // mouse press in the tree, the close button, Stop and before each row
  // command.
  std::function<void()> CloseSplitView;
  int OpenSelSectClick() { return OpenMarkedRows(true); }
  int OpenSelImobClick() { return OpenMarkedRows(false); }
  QToolButton* CloseButton() const { return FClose; }
  // The drawing of the last finished run: the contour with the locality
  // outlines (question 320 when the contour is incomplete), or the
  // uncovered zones in colour 10; the script written to LspFile and
  // "+DrawEnts " sent. False when nothing was drawn.
  QString LspFile;
  TDrawLayer ContourLayer, LocalityLayer;
  // The labels the editor names: the sector number in its block (sector
  // mode; message 100 when the block file is missing), each locality's name
  // in its block (UAT mode), on their layers at the drawing's scale.
  QString SectorNumber;
  QString BlkFileNrSC, AtribNrSC, BlkFileNumeLoc, AtribNumeLoc;
  double LngMaxAtr = 0;
  TDrawLayer LabelLayer, LocalityLabelLayer;
  double LabelScale = 1;
  // Asked before the contour is drawn: the editor gives the sector number,
  // the layers and the scale above.
  std::function<void()> GetLayDate;
  bool DrawPolyConturClick();
  bool DrawPolyErrClick();
  // A file named by a message is shown in its folder (ShowFile, by default
  // selected by the desktop's file manager), never opened or run; a folder
  // named is opened (OpenUrl, by default the desktop's). False when the
  // message names nothing that exists.
  std::function<bool(const QUrl& url)> OpenUrl;
  std::function<bool(const QString& file)> ShowFile;
  bool ShowFileOfMsg(const QString& fileName);
  // The tree's popup menu (none during a run) and its commands.
  QMenu* PopupMenuList() const { return FPopup; }
  bool SaveMsgToFile(const QString& fileName) const;
  // How many times the process button went back to idle (tests).
  int IdleTransitions = 0;

  // ---- TCheckMsgView
  void ClearAll() override;
  void AddGroupNode(int group, const QString& caption) override;
  void SetGroupText(int group, const QString& text) override;
  void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) override;
  void SetCounterText(const QString& text) override;  // also the message list's
  void SortGroup(int group, const TLess& less) override;
  void BeginUpdate() override { ++FHeld; }
  void EndUpdate() override;

  // ---- sc::TMsgListViewSC (the editors' lines through the module routines)
  void ClearAllMsg() override;
  int NodeCount() const override { return FModel.NodeCount(); }
  sc::TMsgNodeSC AddLine(sc::TMsgLineSC line) override;
  sc::TMsgNodeSC ParentOf(sc::TMsgNodeSC node) const override;
  sc::TMsgNodeSC LastNode() const override;
  QString NodeText(sc::TMsgNodeSC node) const override;
  void SetNodeText(sc::TMsgNodeSC node, const QString& text) override;
  void SelectNode(sc::TMsgNodeSC node) override;
  void ClearSelection() override;
  void ScrollIntoView(sc::TMsgNodeSC node) override;
  sc::TMsgNodeSC SelectedNode() const override;
  sc::TMsgNodeSC FirstNode() const override;
  void HoldUpdates(bool hold) override;
  void FullExpand() override;
  // The row actions as the tree's messages allow them.
  void EnableRowButtons() override;
  bool StopEnabled() const override;
  void SetStopEnabled(bool enabled) override;
  void ClickStop() override;
  void SetStopChange(bool v) override { FStopChange = v; }
  void ProcessEvents() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool CadReadyToDraw();
  // The exchange file for the CAD that could not be written: told in the
  // window and on stderr; nothing goes to the CAD (a script's writer tells
  // its own failure).
  void ShowNotWrittenForCad(const QString& text) const;
  const sc::TMsgTreeSC::TNode* CurrentNode() const;
  // The window's parts, built in this order by the constructor.
  void BuildTopBar();
  void BuildTree(QVBoxLayout* v);
  void ApplyOptionsFont();
  void BuildPopupMenu();
  void ConnectWindow();
  QTreeWidgetItem* ItemOf(sc::TMsgNodeSC node) const;
  // Shows one node added to the model (its parent shown already), without
  // laying out the whole tree again.
  void ShowAdded(const sc::TMsgTreeSC::TNode* node);
  QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const sc::TMsgTreeSC::TNode& n);
  void SetIdle();
  void CloseOwnersSplitView() {
    if (CloseSplitView) CloseSplitView();
  }
  void SetActionButtons(bool enabled);
  void ApplyMode();
  int OpenMarkedRows(bool sectors);
  void ShowHintNearTable(const QString& text, int blanks, bool besideTree = false);
  void MarkInCad(const sc::TMsgItem& m);
  // The command sender towards the CAD: the program's own while it has one,
  // else this window's, when a CAD window is there to take the commands;
  // null without a CAD window.
  TSendCadCmd* CadSender();
  // Warning 576 naming the column by its caption on one line.
  void ShowColumnDisabled(int col);
  // The cell's dialog opened on the entry the message names.
  void OpenButtonEditor(const sc::TMsgItem& m);

  TModeVUD FMode;
  bool FLastRunValid = false;
  QString FModelFileName, FGridFilesPath;
  int FModelIndex = 0;
  bool FUseReversed = false;
  std::unique_ptr<sc::TCheckGridSC> FOwnChecker;
  QPointer<sc::TCheckGridSC> FChecker;  // FOwnChecker's or the editor's
  sc::TMsgTreeSC FModel;
  TWorkRowStore* FRows = nullptr;
  TSectorEditorSC* FEditor = nullptr;
  QTreeWidget* FTree;
  QToolButton* FStop;
  QLabel* FLabelContor;
  QWidget* FPanelMsg = nullptr;
  QFrame* FBevelTop = nullptr;
  QMenu* FPopupWin = nullptr;
  QToolButton *FSelImobFirst = nullptr, *FOpenSelSect = nullptr, *FOpenSelImob = nullptr, *FDelSelImob = nullptr;
  QToolButton *FDrawContur = nullptr, *FDrawErr = nullptr, *FClose = nullptr;
  QWidget *FSelImobSCBar = nullptr, *FZoomImobBar = nullptr;
  QToolButton *FMsgSelFile = nullptr, *FCadZoom = nullptr, *FGEZoom = nullptr;
  TMsgTreeDelegate* FDelegate = nullptr;
  QMenu* FPopup = nullptr;
  QHash<const void*, QTreeWidgetItem*> FItems;  // the item showing each model node
  bool FIsCheckStarted = false;
  bool FLastChangeValue = true;
  int FHeld = 0;
  bool FStopChange = false;
  qint64 FStartMs = 0;
  QString FFindText;
  std::unique_ptr<TPanelDock> FSite;
  std::unique_ptr<TSendCadCmd> FCadSender;
  std::unique_ptr<ui::TMyHintBox> FTreeHint;
  QPointer<QWidget> FOwnerPanel;
  bool FScreenHooked = false;
  int FItemHeight96 = 18;
  Qt::KeyboardModifiers FClickModifiers = Qt::NoModifier;
  // The sector editor started last on a file, until it answers for it.
  struct TStartingSC {
    QString File;              // canonical name; empty: none on its way
    QString PendingText;       // the newest cell asked for meanwhile
    QList<WindowHandle> Known; // the windows already asked at the start
    qint64 SinceMs = 0;
  } FStartingSC;
  QTimer* FStartingPoll = nullptr;
  void PollStartingSC();
};

}  // namespace plovit::cadastre::gui
