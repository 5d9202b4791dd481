#include "MsgTreeSC.h"

#include <algorithm>
#include <functional>
#include <set>

#include "UtilLstStr.h"

namespace plovit::cadastre::sc {

int TMsgTreeSC::TNode::Level() const {
  int d = 0;
  for (const TNode* p = Parent; p; p = p->Parent) ++d;
  return d;
}

TMsgTreeSC::TMsgTreeSC() = default;
TMsgTreeSC::~TMsgTreeSC() = default;

namespace {

int CountSubtree(const TMsgTreeSC::TNode& n) {
  int c = 1;
  for (const auto& k : n.Children) c += CountSubtree(*k);
  return c;
}

std::unique_ptr<TMsgTreeSC::TNode> NewNode(const QString& text, std::unique_ptr<TMsgItemBase> item) {
  auto n = std::make_unique<TMsgTreeSC::TNode>();
  n->Text = text;
  n->Item = std::move(item);
  return n;
}

void ExpandAll(TMsgTreeSC::TNode* n) {
  n->Expanded = true;
  for (auto& k : n->Children) ExpandAll(k.get());
}

bool LessByText(const QString& a, const TMsgItemBase*, const QString& b, const TMsgItemBase*) {
  return CompareLogical(a, b) < 0;
}

bool LessByType(const QString& a, const TMsgItemBase* x, const QString& b, const TMsgItemBase* y) {
  return CompareMsgByType(a, x, b, y) < 0;
}

}  // namespace

TMsgTreeSC::TNode* TMsgTreeSC::AppendTop(std::unique_ptr<TNode> node) {
  TNode* raw = node.get();
  FTop.push_back(std::move(node));
  ++FCount;
  return raw;
}

TMsgTreeSC::TNode* TMsgTreeSC::AppendChild(TNode* parent, std::unique_ptr<TNode> node) {
  if (!parent) return AppendTop(std::move(node));
  TNode* raw = node.get();
  node->Parent = parent;
  parent->Children.push_back(std::move(node));
  ++FCount;
  return raw;
}

void TMsgTreeSC::ClearAll() {
  FTop.clear();
  std::fill(std::begin(FGroups), std::end(FGroups), nullptr);
  FLastPrinc = nullptr;
  FCounter.clear();
  FCount = 0;
}

void TMsgTreeSC::AddGroupNode(int group, const QString& caption) {
  TNode* n = AppendTop(NewNode(caption, nullptr));
  n->Bold = true;
  if (group >= 0 && group < pntGroupCount) FGroups[group] = n;
  FLastPrinc = n;
}

void TMsgTreeSC::SetGroupText(int group, const QString& text) {
  if (group >= 0 && group < pntGroupCount && FGroups[group]) FGroups[group]->Text = text;
}

void TMsgTreeSC::AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) {
  TNode* parent = group >= 0 && group < pntGroupCount ? FGroups[group] : nullptr;
  AppendChild(parent, NewNode(text, std::move(item)));
}

void TMsgTreeSC::SortChildren(TNode* n, const TLess& less) {
  std::stable_sort(n->Children.begin(), n->Children.end(), [&](const auto& a, const auto& b) {
    return less(a->Text, a->Item.get(), b->Text, b->Item.get());
  });
}

void TMsgTreeSC::SortGroup(int group, const TLess& less) {
  if (group >= 0 && group < pntGroupCount && FGroups[group]) SortChildren(FGroups[group], less);
}

TMsgTreeSC::TNode* TMsgTreeSC::AddLineTextMsg(const QString& text, bool isChild, bool expand, bool isBold) {
  std::unique_ptr<TMsgItemBase> item;
  if (!isBold) {
    auto m = std::make_unique<TMsgItem>(pntNone, mtCustom, 0, 0, 0, 0, 0, 0, 0);
    m->OnlyTextInList = true;
    item = std::move(m);
  }
  auto node = NewNode(text, std::move(item));
  node->Bold = isBold;
  if (isChild && FLastPrinc) {
    if (expand) ExpandAll(FLastPrinc);
    return AppendChild(FLastPrinc, std::move(node));
  }
  return FLastPrinc = AppendTop(std::move(node));
}

TMsgTreeSC::TNode* TMsgTreeSC::AddLine(const TMsgLineSC& line, int gridColCount) {
  if (line.Form == TMsgLineSC::lfPlain) return AddLineTextMsg(line.Text, line.IsChild, line.Expand, line.IsBold);
  const bool wholeRow = line.Col < 0;
  auto m = std::make_unique<TMsgItem>(pntNone, mtCustom, 0, wholeRow ? 1 : line.Col, line.Row,
                                      wholeRow ? gridColCount - 1 : 0, 0, 0, line.IdChkSum, line.SendToFileSC,
                                      line.ColFileSC, line.RowFileSC, line.FileSC, line.TextIsFile,
                                      line.StrPartBold, line.IsPartBold);
  if (line.Form == TMsgLineSC::lfCell) m->UseCellValue = true, m->CellValue = line.CellValue;
  if (line.Form == TMsgLineSC::lfLim) {
    m->PX1 = line.LimImob.Xmin, m->PY1 = line.LimImob.Ymin;
    m->PX2 = line.LimImob.Xmax, m->PY2 = line.LimImob.Ymax;
  }
  auto node = NewNode(line.Text, std::move(m));
  if (line.IsChild) {
    TNode* parent = line.AddToNode ? const_cast<TNode*>(static_cast<const TNode*>(line.AddToNode)) : FLastPrinc;
    if (parent) {
      if (line.Expand) ExpandAll(parent);
      return AppendChild(parent, std::move(node));
    }
  }
  return FLastPrinc = AppendTop(std::move(node));
}

void TMsgTreeSC::AddFromList(std::vector<TCheckEngine::TListEntry>& list, TModeVUD mode, bool ordMsgErrTip) {
  if (list.empty()) return;
  std::fill(std::begin(FGroups), std::end(FGroups), nullptr);
  static const int kSC[] = {pntImob, pntPers, pntActe, pntReg, pntContest, pntDateExist, pntDateDuble, pntVerifGeom};
  static const int kUAT[] = {pntDateExist, pntDateDuble, pntSectCad, pntVerifGeom};
  const int* order = mode == tmUAT ? kUAT : kSC;
  const int orderCount = mode == tmUAT ? 4 : 8;
  TNode* mid = nullptr;
  for (size_t i = 0; i < list.size(); ++i) {
    auto& e = list[i];
    if (!e.Item) {
      TNode* n = AppendTop(NewNode(e.Text, nullptr));
      n->Bold = true;
      if (int(i) < orderCount) FGroups[order[i]] = n;
      else FLastPrinc = n;
      continue;
    }
    const auto* m = dynamic_cast<const TMsgItem*>(e.Item.get());
    const int g = e.Item->PrincNodeType;
    TNode* group = g >= 0 && g < pntGroupCount ? FGroups[g] : nullptr;
    if (e.Item->OnlyTextInList) {
      FLastPrinc = AppendTop(NewNode(e.Text, std::move(e.Item)));
    } else if (m && m->IsMidNode) {
      mid = AppendChild(group, NewNode(e.Text, std::move(e.Item)));
    } else if (m && m->IsTriNode) {
      AppendChild(mid ? mid : group, NewNode(e.Text, std::move(e.Item)));
    } else {
      AppendChild(group, NewNode(e.Text, std::move(e.Item)));
    }
  }
  list.clear();
  for (TNode* g : FGroups)
    if (g) SortChildren(g, ordMsgErrTip ? TLess(LessByType) : TLess(LessByText));
}

void TMsgTreeSC::SortAllByText() {
  for (auto& t : FTop)
    if (!t->Children.empty()) SortChildren(t.get(), LessByText);
}

void TMsgTreeSC::SortAllByType() {
  for (auto& t : FTop)
    if (!t->Children.empty()) SortChildren(t.get(), LessByType);
}

void TMsgTreeSC::DeleteNodes(const std::vector<const TNode*>& nodes) {
  // Deepest first: a child named with its parent goes before the parent.
  std::vector<const TNode*> order(nodes.begin(), nodes.end());
  std::stable_sort(order.begin(), order.end(), [](const TNode* a, const TNode* b) { return a->Level() > b->Level(); });
  std::set<const TNode*> gone;
  for (const TNode* n : order) {
    if (!n || gone.count(n)) continue;
    // A node under an already removed one is gone with it.
    bool underGone = false;
    for (const TNode* p = n->Parent; p; p = p->Parent) underGone |= gone.count(p) > 0;
    if (underGone) continue;
    auto& siblings = n->Parent ? const_cast<TNode*>(n->Parent)->Children : FTop;
    auto it = std::find_if(siblings.begin(), siblings.end(), [n](const auto& p) { return p.get() == n; });
    if (it == siblings.end()) continue;
    std::function<void(const TNode*)> forget = [&](const TNode* x) {
      gone.insert(x);
      for (auto& g : FGroups)
        if (g == x) g = nullptr;
      if (FLastPrinc == x) FLastPrinc = nullptr;
      for (const auto& k : x->Children) forget(k.get());
    };
    forget(n);
    FCount -= CountSubtree(**it);
    siblings.erase(it);
  }
  RefreshCounters(true);
}

void TMsgTreeSC::RefreshCounters(bool emptyForZero) {
  int sum = 0;
  for (auto& t : FTop) {
    const int b = int(t->Text.indexOf(QLatin1Char('[')));
    if (b < 0) continue;
    const int n = int(t->Children.size());
    t->Text = t->Text.left(b).trimmed() + QLatin1Char('[') + QString::number(n) + QLatin1Char(']');
    sum += n;
  }
  FCounter = sum == 0 && emptyForZero ? QString() : QLatin1Char('(') + QString::number(sum) + QLatin1Char(')');
}

QByteArray TMsgTreeSC::SaveText() const {
  QString text;
  std::function<void(const TNode&, int)> walk = [&](const TNode& n, int level) {
    text += QString(level, QLatin1Char('\t')) + n.Text + QStringLiteral("\r\n");
    for (const auto& k : n.Children) walk(*k, level + 1);
  };
  for (const auto& t : FTop) walk(*t, 0);
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    bytes.append(char(u & 0xFF));
    bytes.append(char(u >> 8));
  }
  return bytes;
}

const TMsgTreeSC::TNode* TMsgTreeSC::FindFirstErrorNode() const {
  const auto isErr = [](const TNode& n) {
    return n.Item && !n.Item->OnlyTextInList &&
           (n.Item->MsgDlgType == mtError || n.Item->MsgDlgType == mtConfirmation) && !n.Item->AcceptedError;
  };
  for (const auto& t : FTop)
    for (const auto& c : t->Children) {
      if (isErr(*c)) return c.get();
      for (const auto& g : c->Children)
        if (isErr(*g)) return g.get();
    }
  return nullptr;
}

std::vector<const TMsgTreeSC::TNode*> TMsgTreeSC::AllNodes() const {
  std::vector<const TNode*> out;
  std::function<void(const TNode&)> walk = [&](const TNode& n) {
    out.push_back(&n);
    for (const auto& k : n.Children) walk(*k);
  };
  for (const auto& t : FTop) walk(*t);
  return out;
}

std::vector<const TMsgItem*> TMsgTreeSC::RowItems() const {
  std::vector<const TMsgItem*> out;
  for (const TNode* n : AllNodes())
    if (const TMsgItem* m = n->Msg(); m && !m->OnlyTextInList && m->Row > 0) out.push_back(m);
  return out;
}

std::vector<int> TMsgTreeSC::SaveItemsInRows() const {
  std::set<int> rows;
  for (const TMsgItem* m : RowItems()) rows.insert(m->Row);
  return {rows.begin(), rows.end()};
}

std::vector<std::pair<int, int>> TMsgTreeSC::SaveItemsInSectIdTeren() const {
  std::set<std::pair<int, int>> pairs;
  for (const TMsgItem* m : RowItems())
    if (m->RowFileSC > 0) pairs.insert({m->Row, m->RowFileSC});
  return {pairs.begin(), pairs.end()};
}

}  // namespace plovit::cadastre::sc
