// The message list of the sector and UAT editors, reached without holding
// its window: adding, appending, selecting and showing lines, batches with
// the line counter, the process button that doubles as a Stop button, the
// sort key of messages and the omit flags of the sector checks.
//
// The routines speak to TMsgListViewSC, which the sector message window
// implements (it registers itself with SetMsgListViewSC); TMsgListSC keeps
// the lines in memory (the editors' list mode and the tests). While no view
// is registered every routine does nothing (a function returns null or 0).
//
// The editors' long operations run under the list's own run flag
// (ProcessRunningSC): BeginProcessSC sets it, EndProcessSC and StopProcessSC
// clear it, the operations poll it between their steps. A check run has its
// own flag in its checker; the program-wide ProcessRunning is not touched.
// User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "CheckEngine.h"
#include "GenValueOptVUD.h"
#include "ConstGen.h"
#include "MsgItemSC.h"
#include "OptWorkVUD.h"

namespace plovit::cadastre::sc {

// A node of the view (opaque to the callers).
using TMsgNodeSC = const void*;

// One line to add: the plain form (text only, or bold), the file form (a
// cell of the table and maybe a cell of another sector file), the extent
// form (with the property's extent) and the cell-value form.
struct TMsgLineSC {
  enum TForm { lfPlain, lfFile, lfLim, lfCell } Form = lfPlain;
  QString Text;
  bool IsChild = false, Expand = false, IsBold = false;
  TMsgNodeSC AddToNode = nullptr;  // none: the last top-level line
  int Col = 0, Row = 0;            // Col below 0: column 1 and the whole row
  int32_t IdChkSum = 0;
  bool SendToFileSC = false;
  int ColFileSC = 0, RowFileSC = 0;
  QString FileSC;
  bool TextIsFile = false;
  QString StrPartBold;
  bool IsPartBold = false;
  TMinMaxRec LimImob{};
  QString CellValue;
  bool UseCellValue = false;
};

// What the sector message window does for the routines below.
class TMsgListViewSC {
 public:
  virtual ~TMsgListViewSC();
  // Frees every line with its item, the contour; disables the row buttons and Stop.
  virtual void ClearAllMsg() = 0;
  virtual int NodeCount() const = 0;
  // The line is the view's to keep: a caller done with it moves it in.
  virtual TMsgNodeSC AddLine(TMsgLineSC line) = 0;
  virtual TMsgNodeSC ParentOf(TMsgNodeSC node) const = 0;
  virtual TMsgNodeSC LastNode() const = 0;
  virtual QString NodeText(TMsgNodeSC node) const = 0;
  virtual void SetNodeText(TMsgNodeSC node, const QString& text) = 0;
  // Without the change handler acting: clears the selection but the current
  // node, selects node and scrolls it into view.
  virtual void SelectNode(TMsgNodeSC node) = 0;
  virtual void ClearSelection() = 0;
  virtual void ScrollIntoView(TMsgNodeSC node) = 0;
  virtual TMsgNodeSC SelectedNode() const = 0;
  virtual TMsgNodeSC FirstNode() const = 0;
  virtual void HoldUpdates(bool hold) = 0;
  virtual void FullExpand() = 0;
  virtual void SetCounterText(const QString& text) = 0;
  // The row buttons by the lines shown (sectors, properties, delete, move first).
  virtual void EnableRowButtons() = 0;
  virtual bool StopEnabled() const = 0;
  virtual void SetStopEnabled(bool enabled) = 0;
  virtual void ClickStop() = 0;
  virtual void SetStopChange(bool v) = 0;
  virtual void ProcessEvents() = 0;
};

// The editor's process button as the routines set it.
class TProcessButtonSC {
 public:
  virtual ~TProcessButtonSC();
  virtual void SetImageIndex(int index) = 0;
  virtual void SetCaption(const QString& caption) = 0;
  // With the drop-down menu and style, or the plain style without a menu.
  virtual void SetDropDown(bool dropDown) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Keeps the tool bar's buttons between 0 and this width.
  virtual void KeepWidth(int width) = 0;
  virtual int Width() const = 0;
};

// ---- module state
void SetMsgListViewSC(TMsgListViewSC* view);
TMsgListViewSC* MsgListViewSC();
// The settings section of the window ("FormCheckTabSC setting", in tmUAT
// "FormCheckTabUAT setting"); chosen when the window is shown in a mode.
QString SectionFormCheckTabSC();
void SetSectionForModeSC(TModeVUD mode);
int CountMsgLinesSC();
bool UpdatingMsgSC();
std::atomic<bool>& ProcessRunningSC();

// ---- omit flags
// tmSC: the flags and the title values; tmUAT: the flags only; other modes: nothing.
void SetLstOmitErrSC(TModeVUD mode, const TLstOmitErr& flags, const QString& omitMsgDblTP = {});
const TLstOmitErr& LstOmitErrSC();
const TLstOmitErr& LstOmitErrUAT();
const QString& OmitMsgDblTPSC();

// ---- lines
void ClearAllMsgSC();
void ClearSelMsgSC();
int GetCountMsgLinesSC();
TMsgNodeSC AddMsgLineSC(const QString& lineText, bool isChild, bool expand, bool isBold);
TMsgNodeSC AddMsgLineFileSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                            int row, int32_t idChkSum, bool sendToFileSC, int colFileSC, int rowFileSC,
                            const QString& fileSC, bool textIsFile, const QString& strPartBold, bool isPartBold);
TMsgNodeSC AddMsgLineLimSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                           int row, int32_t idChkSum, bool sendToFileSC, int colFileSC, int rowFileSC,
                           const QString& fileSC, const TMinMaxRec& limImob);
TMsgNodeSC AddMsgLineCellSC(const QString& lineText, bool isChild, bool expand, TMsgNodeSC addToNode, int col,
                            int row, int32_t idChkSum, const QString& cellValue, bool useCellValue);
// A plain line (bound to nothing) under addToNode, counted like the others.
TMsgNodeSC AddMsgLineChildSC(const QString& lineText, TMsgNodeSC addToNode);
// A line of any form given whole, counted as the routines above count it
// (its texts are moved into the view, not copied).
TMsgNodeSC AddMsgLineFormSC(TMsgLineSC line);
void AppendToLastMsgSC(const QString& text);
TMsgNodeSC GetLastMsgNodeSC();
void SelectMsgNodeSC(TMsgNodeSC node);
TMsgNodeSC SelectLastMsgSC();
void ShowLastMsgSC();
void FullExpandMsgSC();
void BeginUpdateMsgSC(bool clearSel);
void EndUpdateMsgSC(bool showLast, bool expandAll);
void ShowMsgCounterSC();

// ---- process button
// The caption of the process button by mode and image index (0 ready, 1 running).
QString ProcessButtonCaptionSC(TModeVUD mode, int index);
void SetProcessButton(TProcessButtonSC* button, TModeVUD mode, int index);
void BeginProcessSC(TProcessButtonSC* button, TModeVUD mode, int index);
void EndProcessSC(TProcessButtonSC* button, TModeVUD mode, int index);
void StopProcessSC();

// ---- sorting
int GetMsgSortKey(TMsgDlgType kind, int number);

// Objects made one after another and freed all together, kept in blocks
// (one allocation for many objects, none freed alone).
template <class T>
class TBlockPoolSC {
 public:
  TBlockPoolSC() = default;
  TBlockPoolSC(const TBlockPoolSC&) = delete;
  TBlockPoolSC& operator=(const TBlockPoolSC&) = delete;
  ~TBlockPoolSC() { Clear(); }
  template <class... A>
  T* New(A&&... args) {
    if (FBlocks.empty() || FUsed == kPerBlock) {
      FBlocks.push_back(std::unique_ptr<TSlot[]>(new TSlot[kPerBlock]));
      FUsed = 0;
    }
    T* p = ::new (static_cast<void*>(FBlocks.back()[FUsed].Bytes)) T(std::forward<A>(args)...);
    ++FUsed;
    return p;
  }
  // Destroys every object, in the order they were made, and frees the blocks.
  void Clear() {
    for (size_t b = 0; b < FBlocks.size(); ++b) {
      const size_t n = b + 1 == FBlocks.size() ? FUsed : kPerBlock;
      for (size_t i = 0; i < n; ++i) std::launder(reinterpret_cast<T*>(FBlocks[b][i].Bytes))->~T();
    }
    FBlocks.clear();
    FUsed = 0;
  }

 private:
  // Blocks well under the allocator's own mapping threshold.
  static constexpr size_t kPerBlock = sizeof(T) < 32768 / 16 ? 32768 / sizeof(T) : 16;
  struct TSlot {
    alignas(T) std::byte Bytes[sizeof(T)];
  };
  std::vector<std::unique_ptr<TSlot[]>> FBlocks;
  size_t FUsed = 0;
};

// The list that keeps the lines in memory: a tree of lines with their items.
class TMsgListSC : public TMsgListViewSC {
 public:
  // The nodes and items are the list's own, freed together when it is
  // cleared: the pointers to them free nothing.
  struct TKept {
    void operator()(const void*) const noexcept {}
  };
  struct TNode {
    QString Text;
    std::unique_ptr<TMsgItemBase, TKept> Item;  // none for a bold line
    TNode* Parent = nullptr;
    std::vector<std::unique_ptr<TNode, TKept>> Children;
    bool Expanded = false;
  };
  ~TMsgListSC() override;

  void ClearAllMsg() override;
  int NodeCount() const override { return FCount; }
  TMsgNodeSC AddLine(TMsgLineSC line) override;
  TMsgNodeSC ParentOf(TMsgNodeSC node) const override;
  TMsgNodeSC LastNode() const override;
  QString NodeText(TMsgNodeSC node) const override;
  void SetNodeText(TMsgNodeSC node, const QString& text) override;
  void SelectNode(TMsgNodeSC node) override { FSelected = node; }
  void ClearSelection() override { FSelected = nullptr; }
  void ScrollIntoView(TMsgNodeSC node) override { FShown = node; }
  TMsgNodeSC SelectedNode() const override { return FSelected; }
  TMsgNodeSC FirstNode() const override;
  void HoldUpdates(bool hold) override { FHeld = hold; }
  void FullExpand() override;
  void SetCounterText(const QString& text) override { CounterTexts << text; }
  void EnableRowButtons() override { ++RowButtonsEnabled; }
  bool StopEnabled() const override { return FStopEnabled; }
  void SetStopEnabled(bool enabled) override { FStopEnabled = enabled; }
  void ClickStop() override { ++StopClicks; }
  void SetStopChange(bool) override {}
  void ProcessEvents() override {}

  const std::vector<std::unique_ptr<TNode, TKept>>& TopNodes() const { return FTop; }
  const TNode* Node(TMsgNodeSC n) const { return static_cast<const TNode*>(n); }
  bool Held() const { return FHeld; }
  TMsgNodeSC Shown() const { return FShown; }
  // Every text shown in the counter label, in order.
  QStringList CounterTexts;
  int RowButtonsEnabled = 0;
  int StopClicks = 0;

 private:
  TBlockPoolSC<TNode> FNodes;
  TBlockPoolSC<TMsgItem> FItems;
  std::vector<std::unique_ptr<TNode, TKept>> FTop;
  int FCount = 0;
  TNode* FLast = nullptr;  // the last node added
  TMsgNodeSC FSelected = nullptr, FShown = nullptr;
  bool FHeld = false;
  bool FStopEnabled = false;
};

}  // namespace plovit::cadastre::sc
