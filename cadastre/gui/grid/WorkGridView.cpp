#include "WorkGridView.h"

#include "Parcela.h"
#include "SGUndoRedo.h"

#include <algorithm>

namespace plovit::cadastre::gui {

namespace {
constexpr int kWgvOutlineCol = 1;
}

class TWorkGridView::TBusy {
 public:
  explicit TBusy(TWorkGridView& v) : FV(v) { ++FV.FBusy; }
  ~TBusy() { --FV.FBusy; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  TWorkGridView& FV;
};

TWorkGridView::TWorkGridView(TXStringGrid* grid, TMemRowStore& rows) : FGrid(grid), FRows(rows) {
  {
    TBusy busy(*this);
    if (FRows.ColCount() != FGrid->ColCount()) FRows.SetColCount(FGrid->ColCount());
    // The header rows as the window made them; at least one data row, as
    // the grid always shows.
    const int fixedRows = FGrid->FixedRows();
    if (FRows.RowCount() < fixedRows + 1) FRows.SetRowCount(fixedRows + 1);
    for (int r = 0; r < fixedRows; ++r)
      for (int c = 0; c < std::min(FGrid->ColCount(), FRows.ColCount()); ++c) {
        if (FRows.Cell(c, r).isEmpty()) FRows.SetCell(c, r, FGrid->Cells(c, r));
        if (const TCellObject o = FGrid->Objects(c, r); !o.IsNone()) FHeaderObjs[{r, c}] = o;
      }
  }
  FRows.AddView(this);
  const bool modified = FRows.Modified();
  FGrid->BindCellData(this);
  FGrid->Modified = modified;
  if (TWorkUndoStack* st = FRows.UndoStack())
    FObserver = st->AddObserver([this] {
      if (FGrid) FGrid->Modified = FRows.Modified();
    });
}

TWorkGridView::~TWorkGridView() {
  if (TWorkUndoStack* st = FRows.UndoStack()) st->RemoveObserver(FObserver);
  FRows.RemoveView(this);
  // The grid may outlive the view: it gets a table of its own, empty.
  if (FGrid && FGrid->CellData() == this) FGrid->BindCellData(nullptr);
}

void TWorkGridView::Bury(std::unique_ptr<TParcela> p) {
  if (p) FBuried.push_back(std::move(p));
}

void TWorkGridView::SetText(int col, int row, const QString& text) {
  TBusy busy(*this);
  FRows.SetCell(col, row, text);
}

TCellObject TWorkGridView::Object(int col, int row) const {
  if (FixedRow(row)) {
    const auto it = FHeaderObjs.find({row, col});
    return it == FHeaderObjs.end() ? TCellObject{} : it->second;
  }
  if (col == kWgvOutlineCol)
    if (const TParcela* p = FRows.Outline(row)) return TCellObject::Ptr(p);
  const int64_t t = FRows.CellTag(col, row);
  return t ? TCellObject::Int(intptr_t(t)) : TCellObject{};
}

void TWorkGridView::PutTag(int col, int row, TCellObject obj) {
  FRows.SetCellTag(col, row, obj.kind == TCellObject::Integer ? int64_t(obj.value) : 0);
}

void TWorkGridView::SetObject(int col, int row, TCellObject obj) {
  if (col < 0 || col >= FRows.ColCount() || row < 0 || row >= FRows.RowCount()) return;
  if (FixedRow(row)) {
    if (obj.IsNone())
      FHeaderObjs.erase({row, col});
    else
      FHeaderObjs[{row, col}] = obj;
    return;
  }
  TBusy busy(*this);
  if (col != kWgvOutlineCol) {
    PutTag(col, row, obj);
    return;
  }
  const TParcela* want = obj.kind == TCellObject::Pointer ? reinterpret_cast<const TParcela*>(obj.value) : nullptr;
  if (want && want == FRows.Outline(row)) return;
  std::unique_ptr<TParcela> found;
  if (want) {
    // An outline the grid let go of earlier, or another row's (a move of
    // objects between cells); a pointer of no row is none of the work's.
    const auto it = std::find_if(FBuried.begin(), FBuried.end(), [&](const auto& p) { return p.get() == want; });
    if (it != FBuried.end()) {
      found = std::move(*it);
      FBuried.erase(it);
    } else {
      for (int r = FGrid->FixedRows(); r < FRows.RowCount() && !found; ++r)
        if (r != row && FRows.Outline(r) == want) found = FRows.TakeOutline(r);
    }
  }
  Bury(FRows.TakeOutline(row));
  PutTag(col, row, obj);
  if (found) FRows.SetOutline(row, std::move(found));
}

void TWorkGridView::SetSize(int cols, int rows) {
  TBusy busy(*this);
  if (cols != FRows.ColCount()) FRows.SetColCount(cols);
  for (int r = rows; r < FRows.RowCount(); ++r) Bury(FRows.TakeOutline(r));
  FRows.SetRowCount(rows);
}

void TWorkGridView::InsertRow(int row) {
  TBusy busy(*this);
  FRows.InsertRow(row);
}

void TWorkGridView::RemoveRow(int row) {
  TBusy busy(*this);
  Bury(FRows.TakeRow(row).Outline);
}

void TWorkGridView::MoveRow(int from, int to) {
  TBusy busy(*this);
  FRows.MoveRow(from, to);
}

void TWorkGridView::SwapRows(int a, int b) {
  if (a == b) return;
  TBusy busy(*this);
  if (a > b) std::swap(a, b);
  FRows.MoveRow(a, b);
  FRows.MoveRow(b - 1, a);
}

void TWorkGridView::SwapCols(int a, int b) {
  TBusy busy(*this);
  for (int r = 0; r < FRows.RowCount(); ++r) {
    const QString t = FRows.Cell(a, r);
    FRows.SetCell(a, r, FRows.Cell(b, r));
    FRows.SetCell(b, r, t);
    if (FixedRow(r)) continue;
    const int64_t g = FRows.CellTag(a, r);
    FRows.SetCellTag(a, r, FRows.CellTag(b, r));
    FRows.SetCellTag(b, r, g);
  }
}

void TWorkGridView::MoveCol(int from, int to) {
  if (from == to) return;
  const int step = from < to ? 1 : -1;
  for (int c = from; c != to; c += step) SwapCols(c, c + step);
}

void TWorkGridView::PermuteRows(int first, int fromCol, const std::vector<int>& order) {
  if (fromCol > kWgvOutlineCol || first + int(order.size()) != FRows.RowCount()) {
    TGridCellData::PermuteRows(first, fromCol, order);
    return;
  }
  TBusy busy(*this);
  // Whole rows move with their outlines; the columns before fromCol (the
  // numbering and the row mark) stay where they were.
  std::vector<std::pair<std::vector<QString>, std::vector<int64_t>>> fixed(order.size());
  for (size_t k = 0; k < order.size(); ++k)
    for (int c = 0; c < fromCol; ++c) {
      fixed[k].first.push_back(FRows.Cell(c, first + int(k)));
      fixed[k].second.push_back(FRows.CellTag(c, first + int(k)));
    }
  std::vector<TWorkRow> taken(order.size());
  for (size_t k = order.size(); k-- > 0;) taken[k] = FRows.TakeRow(first + int(k));
  for (size_t k = 0; k < order.size(); ++k) FRows.PutRow(first + int(k), std::move(taken[size_t(order[k])]));
  for (size_t k = 0; k < order.size(); ++k)
    for (int c = 0; c < fromCol; ++c) {
      FRows.SetCell(c, first + int(k), fixed[k].first[size_t(c)]);
      FRows.SetCellTag(c, first + int(k), fixed[k].second[size_t(c)]);
    }
  FRows.ForgetRecords();
}

void TWorkGridView::RowsChanged() {
  if (FBusy || !FGrid) return;
  TBusy busy(*this);
  FGrid->CellDataChanged();
}

void TWorkGridView::RowsReplaced() {
  if (FBusy || !FGrid) return;
  {
    // A loaded table shows at least one data row, empty when it has none.
    TBusy busy(*this);
    if (FRows.RowCount() < FGrid->FixedRows() + 1) FRows.SetRowCount(FGrid->FixedRows() + 1);
  }
  // The grid's own history of the rows it showed is void.
  if (TSGUndoRedoManager* u = FGrid->SGUndoRedo()) u->Clear();
  TBusy busy(*this);
  FGrid->CellDataChanged();
}

void TWorkGridView::CellsChanged() {
  if (FBusy || !FGrid || FUpdateDepth > 0) return;
  FGrid->viewport()->update();
}

void TWorkGridView::UpdateBegun() {
  if (FUpdateDepth++ == 0) FGrid->setUpdatesEnabled(false);
}

void TWorkGridView::UpdateEnded() {
  if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
    FGrid->setUpdatesEnabled(true);
    FGrid->viewport()->update();
  }
}

void TWorkGridView::ColEditableChanged(int col, bool editable) {
  if (col >= 0 && col < FGrid->ColCount()) FGrid->Columns(col)->SetEnabled(editable);
}

void TWorkGridView::CellSelected(int col, int row) {
  if (col >= 0 && col < FGrid->ColCount() && row >= 0 && row < FGrid->RowCount())
    FGrid->SetSelection(TGridRect{col, row, col, row});
}

int TWorkGridView::ColEditableInView(int col) const {
  if (col < 0 || col >= FGrid->ColCount()) return -1;
  return FGrid->Columns(col)->Enabled() ? 1 : 0;
}

}  // namespace plovit::cadastre::gui
