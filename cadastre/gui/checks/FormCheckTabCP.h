// The message window of CP documentations: the tree of the messages of a run
// of its own checker (or of a list the editor's checker filled), the summary
// lines at the end, going from a message to the owner, deleting with the
// groups re-captioned, sorting and saving the lines. One window per process
// (ShowFormCheckTabCP).
#pragma once

#include <QApplication>

#include <QPointer>
#include <QWidget>

class QFrame;

#include <functional>
#include <memory>
#include <vector>

#include "CheckGridCP.h"
#include "PanelDock.h"

class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre::gui {

class TLongTextHint;
class TMsgTreeDelegate;

class TFormCheckTabCP : public QWidget, public TCheckMsgView {
  Q_OBJECT
 public:
  QSize minimumSizeHint() const override;
  // isClick: a selection by click or by moving the selection (false for a
  // double click or Enter).
  using TGoToMsgEvent = std::function<void(bool isClick, const TMsgItem* item)>;

  explicit TFormCheckTabCP(QWidget* parent = nullptr);
  ~TFormCheckTabCP() override;

  TGoToMsgEvent GoToMsgEvent;
  // Sent after the message's place was marked in the drawing.
  std::function<void(const TMsgItem* item)> MarkMsgEvent;
  bool ExtAllNode = true;
  bool SelFirstErr = true;
  // After "Salvaţi mesajele" the folder of the file is shown.
  bool OpenDirSaved = true;
  // The save dialog of "Salvaţi mesajele" (tests replace it): the file, empty when cancelled.
  std::function<QString()> SaveMsgDialog;

  TCheckGridCP& Checker() { return *FCheckGridCP; }
  QTreeWidget* Tree() const { return FTree; }
  QLabel* LabelContor() const { return FLabelContor; }
  // The verdict of the last finished or stopped run and its counts, in the
  // top bar: in view however long the list and wherever its selection.
  QLabel* LabelVerdict() const { return FLabelVerdict; }
  // The height the list needs to show rows whole lines (its frame included).
  int ListHeightForRows(int rows) const;
  QToolButton* StopButton() const { return FStop; }
  QToolButton* CloseButton() const { return FClose; }
  bool IsCheckStarted() const { return FIsCheckStarted; }
  const TPoly2D& PolyContur() const { return FPolyContur; }

  // Starts a run of the window's checker over copies of the work (ignored
  // while one runs).
  void CheckCP(const TPersonList& persons, const TDeedList& deeds, const TImobile& imobile,
               const TInfoSuplLucr& info, bool ordMsgErrTip);
  // The end of a run: the summary lines, the first error selected.
  void FinalizeCheckCP(TCheckGridCP* sender);
  // Moves the list of a checker that ran in list mode into the tree.
  void AddFromList(TCheckGridCP& checker);
  // A plain line (bold without an item); a child goes under the last top-level line.
  QTreeWidgetItem* AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold);
  // A line with an item: a file line (the text is the file's name) or a plain
  // line; a child goes under addToNode, else under the last top-level line.
  // With isPartBold the line is drawn from strPartBold, its "<b>" … "</b>"
  // parts bold.
  QTreeWidgetItem* AddLineTextMsg(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode,
                                  bool isFile, const QString& strPartBold = {}, bool isPartBold = false);
  // The next line holding the text (after the current one, or from the first
  // with fromStart), selected; false when none. FindNextMsg repeats the last.
  bool FindMsg(const QString& text, bool fromStart);
  bool FindNextMsg();
  // The two drawing buttons: the contour joined from the lots (questions 338,
  // or 337 for a boundary rectification, when it is incomplete) and the
  // uncovered zones, each a script in LspFileName run by "+DrawEnts ".
  void DrawPolyContur();
  void DrawPolyErr();
  QString LspFileName;
  QToolButton* DrawPolyConturButton() const { return FDrawContur; }
  QToolButton* DrawPolyErrButton() const { return FDrawErr; }
  // More than 40000 nodes at the end of the last run: clearing shows a waiting hint first.
  bool HasManyMessages() const { return FHasManyMessges; }
  // The control near which the hints stand (the owner's).
  QWidget* UserControl = nullptr;
  // The owner's progress bar: a marquee while a run of the window goes on.
  ui::TProgressBarProc* ProgressBarProc = nullptr;
  // Told when the window is hidden (not when its owner is minimised).
  std::function<void()> AfterHideEvent;
  // The warning sound at the end of a run that found errors.
  std::function<void()> Beep = [] { QApplication::beep(); };
  // The window at a screen resolution: screen fonts, the tree's colours from
  // the style and its line height (the tree font's size plus 10 at 96 dpi,
  // scaled); applied on show, on activation, after a screen change and when
  // the window docks into a panel (at the panel's resolution) or floats again.
  void SetSizesToScreenDpi(int newPPI);
  int ItemHeight() const;
  void ClearAllMsg();
  // Deletes the selected nodes and re-captions the groups with their counts.
  void DeleteSelectedNodes();
  // The lines as UTF-16 text with its byte-order mark, one tab per level.
  bool SaveMsgToFile(const QString& fileName) const;
  // Stop: asks the run to stop and waits for its workers.
  void StopCheck();
  // The popup's sorts: every group's children in natural text order, or by kind.
  void SortAllByText();
  void SortAllByType();
  // The texts of the selected nodes, one per line.
  QString SelectedTexts() const;

  // The tree's popup menu, its items' states set for the current selection
  // (every command does nothing while a long process runs).
  QMenu* PopupMenuList() const { return FPopup; }
  gui::TLongTextHint* LongTextHint() const { return FHint; }
  void SetEnableMenuItems();
  // The tree has its popup (and the popup's keys) except during a run of the window's checker.
  bool TreePopupAttached() const { return FPopupAttached; }

  // The placement in "FormCheckTabCP setting" of the settings file: read
  // once, written with a few tries 200 ms apart; when every try fails the
  // save error is shown once and false returned.
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile, int tries = 3) const;
  bool Dockable = true;
  // Docks the window into the owner's panel, filling it, when the window is
  // dockable and the panel holds no docked window yet; true when docked.
  bool SetDocking(QWidget* panel);
  // A floating tool window again, where it stood on the screen.
  void SetUndocking();
  // Docked, a key of the list's own commands that the host window already
  // gives one of its actions is left to the window (two shortcuts of one key
  // in a window cancel each other out); floating, the list has all its keys.
  void ShareKeysWithHost();
  bool IsDocked() const { return FSite && FSite->IsDocked(); }
  // The panel the window last docked into: a floating window dragged by its
  // top bar and released over it docks there again.
  QWidget* OwnerPanel() const { return FOwnerPanel; }
  QPoint Position;  // the offset from the owner's control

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
  // Closing ends a run of the window and the owner's progress bar.
  void closeEvent(QCloseEvent* e) override;

 private:
  // The window's parts, built in this order by the constructor.
  void BuildTopBar();
  void BuildTree();
  void BuildPopupMenu();
  void ConnectWindow();
  void ScreenChanged();
  void GoToMsg(bool byKey, bool mark);
  void SetTreePopupAttached(bool on);
  void MarkInCad(const TMsgItem& item);
  QTreeWidgetItem* FindFirstErrNode() const;
  QTreeWidgetItem* NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item);

  std::unique_ptr<TCheckGridCP> FCheckGridCP;
  QTreeWidget* FTree;
  QLabel* FLabelContor;
  QLabel* FLabelVerdict = nullptr;
  QToolButton* FStop;
  QToolButton* FClose = nullptr;
  QWidget* FPanelMsg = nullptr;
  QFrame* FBevelTop = nullptr;
  QMenu* FPopupWin = nullptr;
  QMenu* FPopup = nullptr;
  QTreeWidgetItem* FGroupNodes[pntGroupCount] = {};
  QTreeWidgetItem* FLastPrincNode = nullptr;
  TPoly2D FPolyContur;
  bool FIsCheckStarted = false;
  bool FPopupAttached = true;
  bool FRunHoldsProcess = false;  // the run set ProcessRunning and clears it at its end
  bool FStopChange = false;
  std::unique_ptr<TPanelDock> FSite;
  QPointer<QWidget> FOwnerPanel;
  bool FHasManyMessges = false;
  gui::TLongTextHint* FHint = nullptr;
  QString FFindText;
  QToolButton* FDrawContur = nullptr;
  QToolButton* FDrawErr = nullptr;
  std::vector<std::unique_ptr<TPoly2D>> FLstPolyErr;
  bool FIntegralPolyCnt = false;
  int FOperType = -1;
  TMsgTreeDelegate* FDelegate = nullptr;
  int FItemHeight96 = 0;
  bool FScreenHooked = false;
};

// The one window of the process, made on first use.
TFormCheckTabCP* ShowFormCheckTabCP(bool extAllNode, bool selFirstErr, TFormCheckTabCP::TGoToMsgEvent goToMsg,
                                    TCheckGridCP* checkGrid, ui::TProgressBarProc* progressBarProc = nullptr);
TFormCheckTabCP* FormCheckTabCP();

// The module interface over the one window (each does nothing without it,
// unless said otherwise): the lines of the editor's long operations.
void ClearAllMsgCP();  // also resets the child-line count without the window
void ClearSelMsgCP();
// A line; a child line counts, and at every 20th the counter shows the count;
// the first line of an empty tree is selected and shown, then the selection cleared.
QTreeWidgetItem* AddMsgLineCP(const QString& text, bool isChild, bool expand, bool isBold);
QTreeWidgetItem* AddMsgLineFileCP(const QString& text, bool isChild, bool expand, QTreeWidgetItem* addToNode,
                                  bool isFile, const QString& strPartBold = {}, bool isPartBold = false);
QTreeWidgetItem* GetLastMsgNodeCP();
void SelectMsgNodeCP(QTreeWidgetItem* node);
void ShowMsgNodeCP(QTreeWidgetItem* node);
QTreeWidgetItem* SelectLastMsgCP();
void ShowLastMsgCP();
void SetMsgCountCP(int n);
void StopProcessCP();   // clears ProcessRunning also without the window
void BeginProcessCP();  // sets ProcessRunning also without the window
void EndProcessCP();

}  // namespace plovit::cadastre::gui
