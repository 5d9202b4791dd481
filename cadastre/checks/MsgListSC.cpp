#include "MsgListSC.h"

#include "MsgItemSC.h"
#include "FileDocCad.h"

namespace plovit::cadastre::sc {

TMsgListViewSC::~TMsgListViewSC() = default;
TProcessButtonSC::~TProcessButtonSC() = default;

namespace {

struct TModuleSC {
  TMsgListViewSC* View = nullptr;
  QString Section = QStringLiteral("FormCheckTabSC setting");
  int CountMsgLines = 0;
  bool Updating = false;
  TLstOmitErr OmitSC{}, OmitUAT{};
  QString OmitMsgDblTP;
  std::atomic<bool> Running{false};
};

TModuleSC& M() {
  static TModuleSC m;
  return m;
}

}  // namespace

void SetMsgListViewSC(TMsgListViewSC* view) { M().View = view; }
TMsgListViewSC* MsgListViewSC() { return M().View; }
QString SectionFormCheckTabSC() { return M().Section; }
void SetSectionForModeSC(TModeVUD mode) {
  M().Section = mode == tmUAT ? QStringLiteral("FormCheckTabUAT setting") : QStringLiteral("FormCheckTabSC setting");
}
int CountMsgLinesSC() { return M().CountMsgLines; }
bool UpdatingMsgSC() { return M().Updating; }
std::atomic<bool>& ProcessRunningSC() { return M().Running; }

void SetLstOmitErrSC(TModeVUD mode, const TLstOmitErr& flags, const QString& omitMsgDblTP) {
  if (mode == tmSC) {
    M().OmitSC = flags;
    M().OmitMsgDblTP = omitMsgDblTP;
  } else if (mode == tmUAT) {
    M().OmitUAT = flags;
  }
}
const TLstOmitErr& LstOmitErrSC() { return M().OmitSC; }
const TLstOmitErr& LstOmitErrUAT() { return M().OmitUAT; }
const QString& OmitMsgDblTPSC() { return M().OmitMsgDblTP; }

void ClearAllMsgSC() {
  M().CountMsgLines = 0;
  if (auto* v = M().View) v->ClearAllMsg();
}

void ClearSelMsgSC() {
  auto* v = M().View;
  if (!v) return;
  v->ClearSelection();
  v->ProcessEvents();
}

int GetCountMsgLinesSC() { return M().View ? M().View->NodeCount() : 0; }

namespace {

// Counts a child of a top-level line, showing the count every 20 lines.
TMsgNodeSC Added(TMsgListViewSC* v, bool isChild, TMsgNodeSC node) {
  if (isChild && node) {
    TMsgNodeSC parent = v->ParentOf(node);
    if (parent && !v->ParentOf(parent)) {
      ++M().CountMsgLines;
      if (M().CountMsgLines % 20 == 0) ShowMsgCounterSC();
    }
  }
  return node;
}

}  // namespace

TMsgNodeSC AddMsgLineSC(const QString& lineText, bool isChild, bool expand, bool isBold) {
  auto* v = M().View;
  if (!v) return nullptr;
  const int before = v->NodeCount();
  TMsgLineSC line;
  line.Text = lineText, line.IsChild = isChild, line.Expand = expand, line.IsBold = isBold;
  TMsgNodeSC node = Added(v, isChild, v->AddLine(std::move(line)));
  if (before == 0) {
    // The first line of a list is brought into view.
    SelectLastMsgSC();
    v->ProcessEvents();
    v->ClearSelection();
    v->ProcessEvents();
  }
  return node;
}

TMsgNodeSC AddMsgLineFileSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                            int row, int32_t idChkSum, bool sendToFileSC, int colFileSC, int rowFileSC,
                            const QString& fileSC, bool textIsFile, const QString& strPartBold, bool isPartBold) {
  auto* v = M().View;
  if (!v) return nullptr;
  TMsgLineSC line;
  line.Form = TMsgLineSC::lfFile;
  line.Text = lineText, line.IsChild = isChild, line.Expand = expand, line.AddToNode = addToNode;
  line.Col = col, line.Row = row, line.IdChkSum = idChkSum;
  line.SendToFileSC = sendToFileSC, line.ColFileSC = colFileSC, line.RowFileSC = rowFileSC, line.FileSC = fileSC;
  line.TextIsFile = textIsFile, line.StrPartBold = strPartBold, line.IsPartBold = isPartBold;
  return Added(v, isChild, v->AddLine(std::move(line)));
}

TMsgNodeSC AddMsgLineLimSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                           int row, int32_t idChkSum, bool sendToFileSC, int colFileSC, int rowFileSC,
                           const QString& fileSC, const TMinMaxRec& limImob) {
  auto* v = M().View;
  if (!v) return nullptr;
  TMsgLineSC line;
  line.Form = TMsgLineSC::lfLim;
  line.Text = lineText, line.IsChild = isChild, line.Expand = expand, line.AddToNode = addToNode;
  line.Col = col, line.Row = row, line.IdChkSum = idChkSum;
  line.SendToFileSC = sendToFileSC, line.ColFileSC = colFileSC, line.RowFileSC = rowFileSC, line.FileSC = fileSC;
  line.LimImob = limImob;
  return Added(v, isChild, v->AddLine(std::move(line)));
}

TMsgNodeSC AddMsgLineCellSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                            int row, int32_t idChkSum, const QString& cellValue, bool useCellValue) {
  auto* v = M().View;
  if (!v) return nullptr;
  TMsgLineSC line;
  line.Form = TMsgLineSC::lfCell;
  line.Text = lineText, line.IsChild = isChild, line.Expand = expand, line.AddToNode = addToNode;
  line.Col = col, line.Row = row, line.IdChkSum = idChkSum;
  line.CellValue = cellValue, line.UseCellValue = useCellValue;
  return Added(v, isChild, v->AddLine(std::move(line)));
}

TMsgNodeSC AddMsgLineChildSC(const QString& lineText, TMsgNodeSC addToNode) {
  auto* v = M().View;
  if (!v) return nullptr;
  TMsgLineSC line;
  line.Text = lineText, line.IsChild = true, line.AddToNode = addToNode;
  return Added(v, true, v->AddLine(std::move(line)));
}

TMsgNodeSC AddMsgLineFormSC(TMsgLineSC line) {
  auto* v = M().View;
  if (!v) return nullptr;
  const bool isChild = line.IsChild;
  return Added(v, isChild, v->AddLine(std::move(line)));
}

void AppendToLastMsgSC(const QString& text) {
  auto* v = M().View;
  if (!v) return;
  if (TMsgNodeSC last = v->LastNode()) v->SetNodeText(last, v->NodeText(last) + text);
}

TMsgNodeSC GetLastMsgNodeSC() { return M().View ? M().View->LastNode() : nullptr; }

void SelectMsgNodeSC(TMsgNodeSC node) {
  auto* v = M().View;
  if (!v || !node) return;
  v->SetStopChange(true);
  v->SelectNode(node);
  v->SetStopChange(false);
}

TMsgNodeSC SelectLastMsgSC() {
  auto* v = M().View;
  if (!v) return nullptr;
  TMsgNodeSC last = v->LastNode();
  SelectMsgNodeSC(last);
  return last;
}

void ShowLastMsgSC() {
  auto* v = M().View;
  if (!v || v->NodeCount() == 0) return;
  v->ClearSelection();
  if (M().Updating) v->HoldUpdates(false);
  v->ScrollIntoView(v->LastNode());
  if (M().Updating) v->HoldUpdates(true);
}

void FullExpandMsgSC() {
  if (auto* v = M().View) v->FullExpand();
}

void BeginUpdateMsgSC(bool clearSel) {
  auto* v = M().View;
  if (!v) return;
  if (clearSel) v->ClearSelection();
  v->ProcessEvents();
  v->HoldUpdates(true);
  M().Updating = true;
}

void EndUpdateMsgSC(bool showLast, bool expandAll) {
  auto* v = M().View;
  if (!v) return;
  if (M().Updating) {
    v->HoldUpdates(false);
    M().Updating = false;
  }
  if (expandAll) FullExpandMsgSC();
  if (v->NodeCount() > 0) {
    if (showLast) {
      ShowLastMsgSC();
    } else {
      TMsgNodeSC sel = v->SelectedNode();
      v->ScrollIntoView(sel ? sel : v->FirstNode());
    }
  }
  v->EnableRowButtons();
  ShowMsgCounterSC();
  M().CountMsgLines = 0;
  v->ProcessEvents();
  v->SetStopChange(false);
}

void ShowMsgCounterSC() {
  auto* v = M().View;
  if (!v || M().CountMsgLines < 0) return;
  v->SetCounterText(QStringLiteral("(") + QString::number(M().CountMsgLines) + QStringLiteral(")"));
}

QString ProcessButtonCaptionSC(TModeVUD mode, int index) {
  if (mode == tmSC)
    return index == 1 ? QStringLiteral("&Opriţi execuţia        ") : QStringLiteral("&Verificare SC ... ");
  if (mode == tmUAT) return index == 1 ? QStringLiteral("&Opriţi execuţia     ") : QStringLiteral("&Verificare UAT");
  return QString();
}

void SetProcessButton(TProcessButtonSC* button, TModeVUD mode, int index) {
  if (!button) return;
  const int before = button->Width();
  button->SetImageIndex(index);
  if (mode == tmSC || mode == tmUAT) button->SetCaption(ProcessButtonCaptionSC(mode, index));
  button->SetDropDown(index != 1);
  button->KeepWidth(before);
  if (auto* v = M().View) v->ProcessEvents();
}

void BeginProcessSC(TProcessButtonSC* button, TModeVUD mode, int index) {
  M().Running.store(true);
  SetProcessButton(button, mode, index);
  if (auto* v = M().View) {
    v->SetStopEnabled(true);
    v->ProcessEvents();
  }
}

void EndProcessSC(TProcessButtonSC* button, TModeVUD mode, int index) {
  M().Running.store(false);
  if (button) button->SetEnabled(true);
  SetProcessButton(button, mode, index);
  if (auto* v = M().View) v->SetStopEnabled(false);
}

void StopProcessSC() {
  if (!M().Running.load()) return;
  if (auto* v = M().View; v && v->StopEnabled()) v->ClickStop();
  M().Running.store(false);
}

int GetMsgSortKey(TMsgDlgType kind, int number) {
  switch (kind) {
    case mtError: return number + 100000;
    case mtConfirmation: return number + 200000;
    case mtInformation: return number + 300000;
    case mtWarning: return number + 400000;
    case mtCustom: return number + 500000;
    default: return number;
  }
}

// ---- the list in memory

TMsgListSC::~TMsgListSC() = default;

void TMsgListSC::ClearAllMsg() {
  FTop.clear();
  FItems.Clear();
  FNodes.Clear();
  FCount = 0;
  FLast = nullptr;
  FSelected = FShown = nullptr;
  FStopEnabled = false;
}

TMsgNodeSC TMsgListSC::AddLine(TMsgLineSC line) {
  std::unique_ptr<TNode, TKept> node(FNodes.New());
  node->Text = std::move(line.Text);
  const bool plain = line.Form == TMsgLineSC::lfPlain;
  if (!(plain && line.IsBold)) {
    TMsgItem* item = FItems.New(pntNone, mtCustom, 0, line.Col < 0 ? colIdEnt : line.Col, line.Row,
                                line.Col < 0 ? kSectorColCount - 1 : 1, line.Row, 0, line.IdChkSum,
                                line.SendToFileSC, line.ColFileSC, line.RowFileSC, QString(), line.TextIsFile,
                                QString(), line.IsPartBold);
    item->FileSC = std::move(line.FileSC);
    item->StrPartBold = std::move(line.StrPartBold);
    item->OnlyTextInList = plain;
    if (line.Form == TMsgLineSC::lfCell)
      item->UseCellValue = line.UseCellValue, item->CellValue = std::move(line.CellValue);
    if (line.Form == TMsgLineSC::lfLim) {
      item->UseMark = true;
      item->PX1 = line.LimImob.Xmin, item->PY1 = line.LimImob.Ymin;
      item->PX2 = line.LimImob.Xmax, item->PY2 = line.LimImob.Ymax;
    }
    node->Item.reset(item);
  }
  TNode* parent = nullptr;
  if (line.IsChild || line.AddToNode) {
    parent = const_cast<TNode*>(static_cast<const TNode*>(line.AddToNode));
    if (!parent && !FTop.empty()) parent = FTop.back().get();
  }
  TNode* raw = node.get();
  if (parent) {
    node->Parent = parent;
    if (line.Expand) parent->Expanded = true;
    // A line that gets children mostly gets several.
    if (parent->Children.empty()) parent->Children.reserve(4);
    parent->Children.push_back(std::move(node));
  } else {
    FTop.push_back(std::move(node));
  }
  ++FCount;
  FLast = raw;
  return raw;
}

TMsgNodeSC TMsgListSC::ParentOf(TMsgNodeSC node) const { return node ? Node(node)->Parent : nullptr; }

TMsgNodeSC TMsgListSC::LastNode() const {
  // The last node of the tree in its order: the deepest last child of the last top-level line.
  if (FTop.empty()) return nullptr;
  const TNode* n = FTop.back().get();
  while (!n->Children.empty()) n = n->Children.back().get();
  return n;
}

QString TMsgListSC::NodeText(TMsgNodeSC node) const { return node ? Node(node)->Text : QString(); }

void TMsgListSC::SetNodeText(TMsgNodeSC node, const QString& text) {
  if (node) const_cast<TNode*>(Node(node))->Text = text;
}

TMsgNodeSC TMsgListSC::FirstNode() const { return FTop.empty() ? nullptr : FTop.front().get(); }

void TMsgListSC::FullExpand() {
  std::vector<TNode*> stack;
  for (auto& n : FTop) stack.push_back(n.get());
  while (!stack.empty()) {
    TNode* n = stack.back();
    stack.pop_back();
    n->Expanded = true;
    for (auto& c : n->Children) stack.push_back(c.get());
  }
}

}  // namespace plovit::cadastre::sc
