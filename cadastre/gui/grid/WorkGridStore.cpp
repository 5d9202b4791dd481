#include "WorkGridStore.h"

#include <algorithm>

#include "Parcela.h"
#include "ProgressBarProc.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kWgsOutlineCol = 1;
}

class TWorkGridStore::TPause {
 public:
  explicit TPause(TXStringGrid* g) : FUndo(g ? g->SGUndoRedo() : nullptr) {
    if (FUndo) FWas = FUndo->StopRecord, FUndo->StopRecord = true;
  }
  ~TPause() {
    if (FUndo) FUndo->StopRecord = FWas;
  }
  TPause(const TPause&) = delete;
  TPause& operator=(const TPause&) = delete;

 private:
  TSGUndoRedoManager* FUndo;
  bool FWas = true;
};

TWorkGridStore::TWorkGridStore(TXStringGrid* grid, TWorkUndoStack& stack) : FGrid(grid), FStack(&stack) { Observe(); }

TWorkGridStore::TWorkGridStore(TXStringGrid* grid)
    : FGrid(grid), FOwnStack(std::make_unique<TWorkUndoStack>()), FStack(FOwnStack.get()) {
  Observe();
}

void TWorkGridStore::Observe() {
  FObserver = FStack->AddObserver([this] {
    if (FGrid) FGrid->Modified = !FStack->IsClean();
  });
}

TWorkGridStore::~TWorkGridStore() {
  FStack->RemoveObserver(FObserver);
  // The grid may outlive the adapter: it keeps no pointer to a freed outline.
  if (FGrid)
    for (int r = 0; r < FGrid->RowCount(); ++r)
      if (FOutlines.count(Outline(r))) FGrid->SetObjects(kWgsOutlineCol, r, {});
}

int TWorkGridStore::ColCount() const { return FGrid->ColCount(); }
int TWorkGridStore::RowCount() const { return FGrid->RowCount(); }
int TWorkGridStore::FixedCols() const { return FGrid->FixedCols(); }
int TWorkGridStore::FixedRows() const { return FGrid->FixedRows(); }
QString TWorkGridStore::Cell(int col, int row) const { return FGrid->Cells(col, row); }
void TWorkGridStore::SetCell(int col, int row, const QString& text) { FGrid->SetCells(col, row, text); }

TParcela* TWorkGridStore::OutlineOf(int row) const {
  const TCellObject o = FGrid->Objects(kWgsOutlineCol, row);
  if (o.kind != TCellObject::Pointer) return nullptr;
  const auto* p = reinterpret_cast<const TParcela*>(o.value);
  const auto it = FOutlines.find(p);
  return it == FOutlines.end() ? nullptr : it->second.get();
}

void TWorkGridStore::SetOutline(int row, std::unique_ptr<TParcela> outline) {
  if (row < 0 || row >= FGrid->RowCount()) return;
  if (TParcela* old = OutlineOf(row)) FOutlines.erase(old);
  TParcela* p = outline.get();
  if (p) FOutlines.emplace(p, std::move(outline));
  FGrid->SetObjects(kWgsOutlineCol, row, p ? TCellObject::Ptr(p) : TCellObject{});
}

std::unique_ptr<TParcela> TWorkGridStore::TakeOutline(int row) {
  TParcela* p = OutlineOf(row);
  if (!p) return {};
  auto it = FOutlines.find(p);
  std::unique_ptr<TParcela> out = std::move(it->second);
  FOutlines.erase(it);
  FGrid->SetObjects(kWgsOutlineCol, row, {});
  return out;
}

void TWorkGridStore::InsertRow(int row) {
  const int n = FGrid->RowCount();
  if (row < FGrid->FixedRows() || row > n) return;
  TPause pause(FGrid);
  FGrid->SetRowCount(n + 1);
  for (int c = 0; c < FGrid->ColCount(); ++c) FGrid->SetObjects(c, n, {});
  FGrid->MoveRow(n, row);
}

TWorkRow TWorkGridStore::TakeRow(int row) {
  const int n = FGrid->RowCount();
  if (row < FGrid->FixedRows() || row >= n) return {};
  TPause pause(FGrid);
  TWorkRow r;
  r.Outline = TakeOutline(row);
  const int cols = FGrid->ColCount();
  r.Cells.resize(size_t(cols));
  for (int c = 0; c < cols; ++c) {
    r.Cells[size_t(c)] = FGrid->Cells(c, row);
    if (const int64_t t = CellTag(c, row)) {
      if (r.Tags.empty()) r.Tags.resize(size_t(cols), 0);
      r.Tags[size_t(c)] = t;
    }
  }
  FGrid->MoveRow(row, n - 1);
  FGrid->SetRowCount(n - 1);
  return r;
}

void TWorkGridStore::PutRow(int row, TWorkRow r) {
  const int n = FGrid->RowCount();
  if (row < FGrid->FixedRows() || row > n) return;
  InsertRow(row);
  for (int c = 0; c < FGrid->ColCount(); ++c) {
    FGrid->SetCells(c, row, size_t(c) < r.Cells.size() ? r.Cells[size_t(c)] : QString());
    if (size_t(c) < r.Tags.size() && r.Tags[size_t(c)] != 0) SetCellTag(c, row, r.Tags[size_t(c)]);
  }
  if (r.Outline) SetOutline(row, std::move(r.Outline));
}

void TWorkGridStore::MoveRow(int from, int to) {
  TPause pause(FGrid);
  FGrid->MoveRow(from, to);
}

int64_t TWorkGridStore::CellTag(int col, int row) const {
  if (col == kWgsOutlineCol) return 0;
  const TCellObject o = FGrid->Objects(col, row);
  return o.kind == TCellObject::Integer ? int64_t(o.value) : 0;
}

void TWorkGridStore::SetCellTag(int col, int row, int64_t value) {
  if (col == kWgsOutlineCol) return;
  FGrid->SetObjects(col, row, value ? TCellObject::Int(intptr_t(value)) : TCellObject{});
}

void TWorkGridStore::SetModified(bool value) {
  TWorkRowStore::SetModified(value);
  FGrid->Modified = Modified();
}

void TWorkGridStore::BeginUpdate() {
  if (FUpdateDepth++ == 0) FGrid->setUpdatesEnabled(false);
}

void TWorkGridStore::EndUpdate() {
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    FGrid->setUpdatesEnabled(true);
    FGrid->viewport()->update();
  }
}

void TWorkGridStore::SetColEditable(int col, bool editable) {
  if (col >= 0 && col < FGrid->ColCount()) FGrid->Columns(col)->SetEnabled(editable);
}

void TWorkGridStore::SelectCell(int col, int row) {
  if (col >= 0 && col < FGrid->ColCount() && row >= 0 && row < FGrid->RowCount())
    FGrid->SetSelection(TGridRect{col, row, col, row});
}

bool TWorkGridStore::ColEditable(int col) const {
  return col < 0 || col >= FGrid->ColCount() || FGrid->Columns(col)->Enabled();
}

void TWorkGridStore::TakeRows(TMemRowStore& rows) {
  TSGUndoRedoManager* undo = FGrid->SGUndoRedo();
  const bool stopped = undo ? undo->StopRecord : true;
  if (undo) undo->StopRecord = true;
  BeginUpdate();
  // The old outlines go with their rows.
  for (int r = 0; r < FGrid->RowCount(); ++r) FGrid->SetObjects(kWgsOutlineCol, r, {});
  FOutlines.clear();
  const int fixedRows = FGrid->FixedRows(), cols = FGrid->ColCount(), fixedCols = FGrid->FixedCols();
  const int n = rows.RowCount() - 1;  // the data rows handed over
  FGrid->SetRowCount(fixedRows + std::max(n, 1));
  auto& src = rows.Rows();
  for (int k = 0; k < std::max(n, 1); ++k) {
    const int r = fixedRows + k;
    for (int c = fixedCols; c < cols; ++c) {
      FGrid->SetCells(c, r, k < n ? src[size_t(k + 1)].Cells.size() > size_t(c) ? src[size_t(k + 1)].Cells[size_t(c)] : QString()
                                  : QString());
      FGrid->SetObjects(c, r, {});
    }
    FGrid->SetObjects(0, r, {});
    if (k >= n) continue;
    TMemRowStore::TRow& row = src[size_t(k + 1)];
    for (size_t c = 0; c < row.Tags.size() && int(c) < cols; ++c)
      if (row.Tags[c] != 0 && int(c) != kWgsOutlineCol) SetCellTag(int(c), r, row.Tags[c]);
    if (row.Outline) SetOutline(r, std::move(row.Outline));
  }
  rows.SetRowCount(0);
  EndUpdate();
  if (undo) {
    undo->Clear();
    undo->StopRecord = stopped;
  }
  ForgetRecords();
  FStack->Clear();
  FGrid->Modified = false;
}

void TWorkProgressBar::Start(int count) {
  if (!FBar) return;
  if (count > 0)
    FBar->InitProces(quint32(count), 0, false);
  else
    FBar->Circular(true, false);
  FBar->show();
}

void TWorkProgressBar::StartFrom(int count, int done) {
  if (!FBar) return;
  FBar->InitProces(quint32(std::max(count, 1)), quint32(std::clamp(done, 0, std::max(count, 1))), false);
  FBar->show();
}

void TWorkProgressBar::Step() {
  if (FBar) FBar->CresteProces();
}

void TWorkProgressBar::Finish() {
  if (!FBar) return;
  FBar->GoToFinalProces();
  FBar->hide();
}

}  // namespace plovit::cadastre::gui
