// The message window of the multiple-cadastre editor: the messages of a run
// of its own checker over the editor's table, and the lines the editor's
// long operations write through the module interface below (batches, cell
// lines, the differences found against a compared file). From a line the
// user goes to the cell it names (the row found by the work's identity, so a
// sorted table still gets the right work), to the fault in the drawing, or to
// the row of the compared file in the editor window that holds it; the row
// commands accept warnings, clear, move or open the named rows. One window
// per process (ShowFormCheckTabCM).
//
// The seam to the editor: the table's rows (TWorkRowStore, whose recorded
// edits are the work's undo steps), the grid that shows them (current cell
// and selection), and the events below.
#pragma once

#include <QStringList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CheckGridCM.h"
#include "MsgTreeDelegate.h"
#include "PanelDock.h"
#include "WindowBus.h"

class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit {
class TSendCadCmd;
class TXStringGrid;
}

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre::gui {

class TLongTextHint;

// The process-button captions, by image index (0 and 1: the multiple-
// cadastre check; 2, 3 the sector check; 4, 5 the UAT check).
QString ProcessButtonCaption(int imageIndex);
// Sets the button's image index and caption (nothing for no button); the
// tool bar's button width is kept to what the button had before.
void SetProcessButtonState(QToolButton* button, int imageIndex);

class TFormCheckTabCM : public QWidget, public TCheckMsgView {
  Q_OBJECT
 public:
  explicit TFormCheckTabCM(QWidget* parent = nullptr);
  ~TFormCheckTabCM() override;

  // The owner's table: its rows and the grid showing them (either may be
  // null in a window that only shows lines).
  void SetXStringGridParc(TWorkRowStore* rows, TXStringGrid* grid);
  TWorkRowStore* Rows() const { return FRows; }

  // ---- set by the owner
  bool ExtAllNode = true;
  bool SelFirstErr = true;
  bool EvitSelImobErr = false;
  QString GenCMClassName;          // the editor windows' class on the bus
  WindowHandle OwnMainWindow = 0;  // this editor's window (not asked for the compared file)
  QString FileCompareCM;
  QString ExchFile;                // the CAD side's exchange file
  QToolButton* ToolButtonCheckData = nullptr;
  // The owner's progress bar: shown as a marquee while a run goes on.
  ui::TProgressBarProc* ProgressBarProc = nullptr;
  std::function<void()> OpenSelImobToFileEvent;
  std::function<void()> AfterHideEvent;
  std::function<void()> CloseSplitView;
  // A cell whose editor is a dialog: the owner opens it on the entity with
  // that identity checksum.
  std::function<void(int col, int row, int32_t idChkSum)> EditCellEvent;
  // Starts a program with an argument vector (no shell); true when started.
  std::function<bool(const QString& program, const QStringList& args)> StartProgram;
  // How long the window waits (serving events) after starting a new editor.
  int StartWaitMs = 4000;

  cm::TCheckGridCM& Checker() { return *FCheckGridCM; }
  QTreeWidget* Tree() const { return FTree; }
  QLabel* LabelContor() const { return FLabelContor; }
  QToolButton* CloseButton() const { return FClose; }
  QToolButton* StopButton() const { return FStop; }
  QToolButton* ButtonSelImobFirst() const { return FSelImobFirst; }
  QToolButton* ButtonOpenSelImob() const { return FOpenSelImob; }
  QToolButton* ButtonDelSelImob() const { return FDelSelImob; }
  QMenu* PopupMenuList() const { return FPopup; }
  TLongTextHint* LongTextHint() const { return FHint; }
  bool IsCheckStarted() const { return FIsCheckStarted; }

  // Starts a run of the window's checker over the whole table, or over the
  // rows fromRow..toRow when given (ignored while one runs).
  void CheckCM(int32_t siruta, int32_t sirsup, int priorityIdx, uint8_t destTerenType, bool ordMsgErrTip,
               int fromRow = -1, int toRow = -1);
  void FinalizeCheckCM(cm::TCheckGridCM* sender);
  // Moves a list-mode checker's messages into the tree.
  void AddFromList(cm::TCheckGridCM& checker);

  // A plain line (bold: without an item).
  QTreeWidgetItem* AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold);
  // A line bound to a cell (col below 0: the whole row) and to a row of the
  // compared file; strPartBold the text with its bold marks.
  QTreeWidgetItem* AddLineTextMsg(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode,
                                  int col, int row, int32_t idChkSum, bool sendToFileCM, int rowFileCM,
                                  const QString& strPartBold, bool isPartBold);
  void ClearAllMsg();
  bool GetHasMsgWithImob() const;
  // Selected warnings numbered 500 to 562 (0 while a long process runs).
  int GetSelectionWithWarn() const;
  void SetEnableMenuItems();
  void EnableRowButtons();

  // Going to the selected message: Edit writes a proposed value or opens the
  // cell's dialog; ToFile also goes to the compared file's row.
  void GoToMsg(bool edit, bool toFile);
  void PressEnter();

  // ---- the row commands
  void WarnAcceptedClick();
  void WarnAcceptedForAllClick();
  void ToolButtonDelSelImobClick();
  void ToolButtonSelImobFirstClick();
  void ToolButtonOpenSelImobClick();
  // The items of every message node bound to a data row.
  std::vector<const cm::TMsgItem*> RowMsgItems() const;
  // The count the last "accept everywhere" reported.
  int LastAcceptedForAll = 0;

  void StopCheck();
  // The sizes for a screen resolution: the lines' height is the tree font's
  // size plus 10 at 96 pixels per inch, scaled to newPPI.
  void SetSizesToScreenDpi(int newPPI);
  int ItemHeight() const;
  // Whether the tree offers its popup menu (not while a run goes on).
  bool TreePopupAttached() const { return FPopupAttached; }
  // The form that was active when the window was shown.
  QWidget* ActiveForm() const { return FActiveForm; }
  void SortAllByText();
  void SortAllByType();
  bool SaveMsgToFile(const QString& fileName) const;
  // After "Salvaţi mesajele" the folder of the file is shown.
  bool OpenDirSaved = true;
  // Finds the next line holding the text (from after the current one, or
  // from the first when fromStart); selects it. False when none.
  bool FindMsg(const QString& text, bool fromStart);
  bool FindNextMsg();

  // The placement in "FormCheckTabCM setting".
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile, int tries = 3) const;
  bool Dockable = true;
  // The owner's choice of panel for a drop of the dragged window at a global
  // point (its docking zones; null: no docking there), and its docking into
  // that panel. Unset: the last panel, under the pointer, by SetDocking.
  std::function<QWidget*(const QPoint& globalPos)> DockPanelAt;
  std::function<bool(QWidget* panel)> DockByDrag;
  // Told when a drag took the window out of the panel it was docked in.
  std::function<void(QWidget* panel)> UndockedByDrag;
  // Docks the window into the owner's panel, filling it, when the window is
  // dockable and the panel holds no docked window yet; true when docked.
  bool SetDocking(QWidget* panel);
  // A floating tool window again, where it stood on the screen.
  void SetUndocking();
  bool IsDocked() const { return FSite && FSite->IsDocked(); }
  // The panel the window last docked into: a floating window dragged by its
  // top bar and released over it docks there again.
  QWidget* OwnerPanel() const { return FOwnerPanel; }
  // The owner's PDF docking panel: disabled while the window is dragged.
  QPointer<QWidget> DockingPanelPdf;
  QPoint Position;

  // ---- TCheckMsgView
  void ClearAll() override;
  void AddGroupNode(int group, const QString& caption) override;
  void SetGroupText(int group, const QString& text) override;
  void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) override;
  void SetCounterText(const QString& text) override;
  void SortGroup(int group, const TLess& less) override;
  void BeginUpdate() override;
  void EndUpdate() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Closing ends a run of the window (waiting for its workers) and the
  // owner's progress bar.
  void closeEvent(QCloseEvent* e) override;

 private:
  // The window's parts, built in this order by the constructor.
  void BuildTopBar();
  void BuildTree();
  void ConnectWindow();
  void BuildPopupMenu();
  void SetTreePopupAttached(bool on);
  void ScreenChanged();
  void AcceptNodes(const std::vector<QTreeWidgetItem*>& nodes, int nodesAtStart);
  void RecaptionGroups();
  void JumpToComparedFile(const cm::TMsgItem& item);
  void MarkInCad(const cm::TMsgItem& item, bool col1);
  // The command sender towards the CAD: the program's own while it has one,
  // else this window's, when a CAD window is there to take the commands;
  // null without a CAD window.
  TSendCadCmd* CadSender();
  void ShowHintNearTable(const QString& text);
  QTreeWidgetItem* FindFirstErrNode() const;
  QTreeWidgetItem* NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item);
  QTreeWidgetItem* LastTopNode() const;

  std::unique_ptr<cm::TCheckGridCM> FCheckGridCM;
  TWorkRowStore* FRows = nullptr;
  TXStringGrid* FGrid = nullptr;
  QTreeWidget* FTree;
  QLabel* FLabelContor;
  QToolButton* FStop;
  QToolButton* FClose = nullptr;
  QWidget* FPanelMsg = nullptr;
  QFrame* FBevelTop = nullptr;
  QMenu* FPopupWin = nullptr;
  QToolButton* FSelImobFirst;
  QToolButton* FOpenSelImob;
  QToolButton* FDelSelImob;
  QMenu* FPopup = nullptr;
  TLongTextHint* FHint = nullptr;
  QTreeWidgetItem* FGroupNodes[cm::pntGroupCount] = {};
  QTreeWidgetItem* FLastPrincNode = nullptr;
  QString FFindText;
  bool FIsCheckStarted = false;
  bool FStopChange = false;
  std::unique_ptr<TPanelDock> FSite;
  std::unique_ptr<TSendCadCmd> FCadSender;
  QPointer<QWidget> FOwnerPanel;
  bool FStopSelectEnt = false;
  bool FLastChangeValue = true;
  bool FHasManyMessges = false;
  qint64 FStartMs = 0;
  bool FPopupAttached = true;
  int FItemHeight96 = 0;
  TMsgTreeDelegate* FDelegate = nullptr;
  QPointer<QWidget> FActiveForm;
  bool FScreenHooked = false;
};

// ---- the module interface over the one window of the process
TFormCheckTabCM* ShowFormCheckTabCM(bool extAllNode, bool selFirstErr, bool evitSelImobErr,
                                    const QString& genCMClassName, std::function<void()> openSelImobToFileEvent,
                                    std::function<void()> afterHideEvent, std::function<void()> closeSplitView,
                                    TWorkRowStore* rows, TXStringGrid* grid, QToolButton* toolButtonCheckData,
                                    cm::TCheckGridCM* checkGrid, QWidget* dockPanel = nullptr,
                                    QWidget* dockingPanelPdf = nullptr, ui::TProgressBarProc* progressBarProc = nullptr);
TFormCheckTabCM* FormCheckTabCM();
void ClearAllMsgCM();
void ClearSelMsgCM();
int GetCountMsgLinesCM();
void SetFileCompareCM(const QString& fileName);
QTreeWidgetItem* AddMsgLineCM(const QString& text, bool isChild, bool expand, bool isBold);
QTreeWidgetItem* AddMsgLineCellCM(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode, int col,
                                  int row, int32_t idChkSum, bool sendToFileCM, int rowFileCM,
                                  const QString& strPartBold, bool isPartBold);
void AppendToLastMsgCM(const QString& text);
QTreeWidgetItem* GetLastMsgNodeCM();
void ShowLastMsgCM();
void FullExpandMsgCM();
void BeginUpdateMsgCM(bool clearSelection);
void EndUpdateMsgCM(bool showLast, bool expand);
void ShowMsgCounterCM(int n);
void StopProcessCM();
void BeginProcessCM(QToolButton* button, int imageIndex);
void EndProcessCM(QToolButton* button, int imageIndex);
void SetLstOmitErrCM(const TLstOmitErr& flags);
const TLstOmitErr& LstOmitErrCM();

}  // namespace plovit::cadastre::gui
