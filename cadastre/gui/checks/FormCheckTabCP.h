// The message window of CP documentations: the tree of the messages of a run
// of its own checker (or of a list the editor's checker filled), the summary
// lines at the end, going from a message to the owner, deleting with the
// groups re-captioned, sorting and saving the lines. One window per process
// (ShowFormCheckTabCP).
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "CheckGridCP.h"

class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plovit::cadastre::gui {

class TFormCheckTabCP : public QWidget, public TCheckMsgView {
  Q_OBJECT
 public:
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

  TCheckGridCP& Checker() { return *FCheckGridCP; }
  QTreeWidget* Tree() const { return FTree; }
  QLabel* LabelContor() const { return FLabelContor; }
  QToolButton* StopButton() const { return FStop; }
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
  void SetEnableMenuItems();

  // The placement in "FormCheckTabCP setting" of the settings file: read
  // once, written with a few tries 200 ms apart; when every try fails the
  // save error is shown once and false returned.
  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile, int tries = 3) const;
  bool Dockable = true;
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

 private:
  void GoToMsg(bool byKey, bool mark);
  void MarkInCad(const TMsgItem& item);
  QTreeWidgetItem* FindFirstErrNode() const;
  QTreeWidgetItem* NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item);

  std::unique_ptr<TCheckGridCP> FCheckGridCP;
  QTreeWidget* FTree;
  QLabel* FLabelContor;
  QToolButton* FStop;
  QMenu* FPopup = nullptr;
  QTreeWidgetItem* FGroupNodes[pntGroupCount] = {};
  QTreeWidgetItem* FLastPrincNode = nullptr;
  TPoly2D FPolyContur;
  bool FIsCheckStarted = false;
  bool FStopChange = false;
};

// The one window of the process, made on first use.
TFormCheckTabCP* ShowFormCheckTabCP(bool extAllNode, bool selFirstErr, TFormCheckTabCP::TGoToMsgEvent goToMsg,
                                    TCheckGridCP* checkGrid);
TFormCheckTabCP* FormCheckTabCP();

}  // namespace plovit::cadastre::gui
