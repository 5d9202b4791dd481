#include "WorkRowStore.h"

#include "Parcela.h"

namespace plovit::cadastre {

TWorkProgress::~TWorkProgress() = default;
TWorkRowStore::~TWorkRowStore() = default;

bool TWorkRowStore::RowIsEmpty(int row) const {
  if (row < 0 || row >= RowCount()) return true;
  if (const TParcela* p = Outline(row); p && p->CountPoint() > 0) return false;
  for (int c = FixedCols(); c < ColCount(); ++c)
    if (!Cell(c, row).isEmpty()) return false;
  return true;
}

bool TWorkRowStore::IsEmpty() const {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (!RowIsEmpty(r)) return false;
  return true;
}

TMemRowStore::TMemRowStore(int colCount, int rowCount) {
  SetColCount(colCount);
  SetRowCount(rowCount);
}

TMemRowStore::~TMemRowStore() = default;

void TMemRowStore::SetColCount(int n) {
  FColCount = std::max(0, n);
  for (TRow& r : FRows) {
    r.Cells.resize(size_t(FColCount));
    if (!r.Tags.empty()) r.Tags.resize(size_t(FColCount));
  }
  FReadOnlyCols.resize(size_t(FColCount), false);
}

void TMemRowStore::SetRowCount(int n) {
  n = std::max(0, n);
  FRows.resize(size_t(n));
  for (TRow& r : FRows)
    if (int(r.Cells.size()) != FColCount) r.Cells.resize(size_t(FColCount));
}

bool TMemRowStore::Valid(int col, int row) const {
  return col >= 0 && col < FColCount && row >= 0 && row < int(FRows.size());
}

QString TMemRowStore::Cell(int col, int row) const {
  return Valid(col, row) ? FRows[size_t(row)].Cells[size_t(col)] : QString();
}

void TMemRowStore::SetCell(int col, int row, const QString& text) {
  if (Valid(col, row)) FRows[size_t(row)].Cells[size_t(col)] = text;
}

TParcela* TMemRowStore::Outline(int row) const {
  return row >= 0 && row < int(FRows.size()) ? FRows[size_t(row)].Outline.get() : nullptr;
}

void TMemRowStore::SetOutline(int row, std::unique_ptr<TParcela> outline) {
  if (row >= 0 && row < int(FRows.size())) FRows[size_t(row)].Outline = std::move(outline);
}

int64_t TMemRowStore::CellTag(int col, int row) const {
  if (!Valid(col, row)) return 0;
  const TRow& r = FRows[size_t(row)];
  return r.Tags.empty() ? 0 : r.Tags[size_t(col)];
}

void TMemRowStore::SetCellTag(int col, int row, int64_t value) {
  if (!Valid(col, row)) return;
  TRow& r = FRows[size_t(row)];
  if (r.Tags.empty()) {
    if (value == 0) return;
    r.Tags.resize(size_t(FColCount), 0);
  }
  r.Tags[size_t(col)] = value;
}

void TMemRowStore::SetColEditable(int col, bool editable) {
  if (col >= 0 && col < int(FReadOnlyCols.size())) FReadOnlyCols[size_t(col)] = !editable;
}

bool TMemRowStore::ColEditable(int col) const {
  return !(col >= 0 && col < int(FReadOnlyCols.size()) && FReadOnlyCols[size_t(col)]);
}

void TMemRowStore::TakeRows(TMemRowStore& rows) {
  TRow header;
  if (!FRows.empty()) header = std::move(FRows[0]);
  header.Cells.resize(size_t(FColCount));
  std::vector<TRow> taken;
  taken.reserve(rows.FRows.size() > 0 ? rows.FRows.size() : 1);
  taken.push_back(std::move(header));
  for (size_t i = 1; i < rows.FRows.size(); ++i) {
    TRow& r = rows.FRows[i];
    r.Cells.resize(size_t(FColCount));
    if (!r.Tags.empty()) r.Tags.resize(size_t(FColCount), 0);
    taken.push_back(std::move(r));
  }
  rows.FRows.clear();
  FRows = std::move(taken);
  FModified = false;
}

}  // namespace plovit::cadastre
