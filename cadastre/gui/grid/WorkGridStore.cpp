#include "WorkGridStore.h"

#include "Parcela.h"
#include "ProgressBarProc.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"

namespace plovit::cadastre {

namespace {
constexpr int kWgsOutlineCol = 1;
}

TWorkGridStore::TWorkGridStore(TXStringGrid* grid) : FGrid(grid) {}

TWorkGridStore::~TWorkGridStore() {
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
void TWorkGridStore::SetCellRecorded(int col, int row, const QString& text) { FGrid->SetCell(col, row, text); }

TParcela* TWorkGridStore::Outline(int row) const {
  const TCellObject o = FGrid->Objects(kWgsOutlineCol, row);
  if (o.kind != TCellObject::Pointer) return nullptr;
  const auto* p = reinterpret_cast<const TParcela*>(o.value);
  const auto it = FOutlines.find(p);
  return it == FOutlines.end() ? nullptr : it->second.get();
}

void TWorkGridStore::SetOutline(int row, std::unique_ptr<TParcela> outline) {
  if (row < 0 || row >= FGrid->RowCount()) return;
  if (TParcela* old = Outline(row)) FOutlines.erase(old);
  TParcela* p = outline.get();
  if (p) FOutlines.emplace(p, std::move(outline));
  FGrid->SetObjects(kWgsOutlineCol, row, p ? TCellObject::Ptr(p) : TCellObject{});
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

bool TWorkGridStore::Modified() const { return FGrid->Modified; }
void TWorkGridStore::SetModified(bool value) { FGrid->Modified = value; }

void TWorkGridStore::BeginUndoStep() {
  if (TSGUndoRedoManager* m = FGrid->SGUndoRedo()) m->BeginRecord(true);
}

void TWorkGridStore::EndUndoStep() {
  if (TSGUndoRedoManager* m = FGrid->SGUndoRedo()) m->EndRecord(true);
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

void TWorkProgressBar::Step() {
  if (FBar) FBar->CresteProces();
}

void TWorkProgressBar::Finish() {
  if (!FBar) return;
  FBar->GoToFinalProces();
  FBar->hide();
}

}  // namespace plovit::cadastre
