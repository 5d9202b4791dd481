// The message tree of the sector window without widgets: group nodes in
// their slots, messages and the lines the window services add, a checker's
// list taken over, the two sorts, deleting with the group counters, the
// text saved with a tab per level and the queries through which the editors
// learn which rows the messages name. The window shows it through its
// QTreeView and implements the module interface over it.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "CheckGridSC.h"
#include "MsgListSC.h"

namespace plovit::cadastre::sc {

class TMsgTreeSC : public TCheckMsgView {
 public:
  struct TNode {
    QString Text;
    std::unique_ptr<TMsgItemBase> Item;  // none for a group node or a bold line
    TNode* Parent = nullptr;
    std::vector<std::unique_ptr<TNode>> Children;
    bool Expanded = false;
    bool Bold = false;
    const TMsgItem* Msg() const { return dynamic_cast<const TMsgItem*>(Item.get()); }
    int Level() const;
  };

  TMsgTreeSC();
  ~TMsgTreeSC() override;

  // ---- TCheckMsgView (the checker's run)
  void ClearAll() override;
  void AddGroupNode(int group, const QString& caption) override;
  void SetGroupText(int group, const QString& text) override;
  void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) override;
  void SetCounterText(const QString& text) override { FCounter = text; }
  void SortGroup(int group, const TLess& less) override;

  // ---- the lines of the window services and the editors
  // A plain line (bold: without an item) as a child of the last top-level
  // line, or a top-level line that becomes the last one.
  TNode* AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold);
  // A line of one of the cell forms (Col below 0: the whole row).
  TNode* AddLine(const TMsgLineSC& line, int gridColCount);
  // Takes over a checker's list (group caption lines by the mode's order)
  // and sorts every group's children; the list is emptied.
  void AddFromList(std::vector<TCheckEngine::TListEntry>& list, TModeVUD mode, bool ordMsgErrTip);

  // ---- commands
  void SortAllByText();
  void SortAllByType();
  // Deletes the nodes with their subtrees, the deepest first; the counters
  // are refreshed (an empty label when no counted child is left).
  void DeleteNodes(const std::vector<const TNode*>& nodes);
  // Every top-level node with a "[": its text before it trimmed, then "[",
  // its children's count and "]"; the label "(" + sum + ")" ("" for 0 when
  // emptyForZero).
  void RefreshCounters(bool emptyForZero);
  // The tree as text: a line per node, a tab per level, CR LF, UTF-16 LE
  // with its byte-order mark.
  QByteArray SaveText() const;
  // The first error or confirmation under a top-level node (a child, or a
  // child of a child, each child before its own children).
  const TNode* FindFirstErrorNode() const;

  // ---- queries
  // Every node in tree order (a parent before its children).
  std::vector<const TNode*> AllNodes() const;
  std::vector<const TMsgItem*> RowItems() const;  // items that name a data row (Row above 0, not plain)
  bool HasMsgWithImob() const { return !RowItems().empty(); }
  // The named rows, once each, sorted.
  std::vector<int> SaveItemsInRows() const;
  // The pairs (Row, RowFileSC), both above 0, once each, sorted by the first.
  std::vector<std::pair<int, int>> SaveItemsInSectIdTeren() const;

  const std::vector<std::unique_ptr<TNode>>& TopNodes() const { return FTop; }
  const TNode* GroupNode(int group) const { return group >= 0 && group < pntGroupCount ? FGroups[group] : nullptr; }
  const TNode* LastPrincNode() const { return FLastPrinc; }
  void ResetLastPrincNode() { FLastPrinc = nullptr; }
  const QString& CounterText() const { return FCounter; }
  int NodeCount() const { return FCount; }

 private:
  TNode* AppendTop(std::unique_ptr<TNode> node);
  TNode* AppendChild(TNode* parent, std::unique_ptr<TNode> node);
  void SortChildren(TNode* n, const TLess& less);

  std::vector<std::unique_ptr<TNode>> FTop;
  TNode* FGroups[pntGroupCount] = {};
  TNode* FLastPrinc = nullptr;
  QString FCounter;
  int FCount = 0;
};

}  // namespace plovit::cadastre::sc
