#include "UATRowCmds.h"

#include <algorithm>

#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

// An undo step closed also when a command throws.
struct TStep {
  TWorkRowStore& R;
  explicit TStep(TWorkRowStore& r) : R(r) { R.BeginUndoStep(); }
  ~TStep() { R.EndUndoStep(); }
};

bool CellsEmpty(const TWorkRowStore& rows, int top, int bottom) {
  for (int r = top; r <= bottom; ++r)
    if (!rows.RowIsEmpty(r)) return false;
  return true;
}

}  // namespace

TUATRowCmd UATRowAdd(TWorkRowStore& rows, const TUATRowSel& sel) {
  TUATRowCmd res;
  res.Row = sel.Row;
  if (sel.Top != sel.Bottom) {
    res.Row = sel.Bottom;
    return res;
  }
  {
    TStep step(rows);
    rows.InsertRowRecorded(sel.Row + 1);
  }
  res.Changed = res.Modified = true;
  res.Row = sel.Row + 1;
  return res;
}

TUATRowCmd UATRowDelete(TWorkRowStore& rows, const TUATRowSel& sel, const std::function<bool(int number)>& ask) {
  TUATRowCmd res;
  const int first = rows.FixedRows();
  const int top = std::max(first, std::min(sel.Top, sel.Bottom));
  const int bottom = std::min(rows.RowCount() - 1, std::max(sel.Top, sel.Bottom));
  res.Row = top;
  if (top > bottom) return res;
  if (!CellsEmpty(rows, top, bottom) && !(ask && ask(top == bottom ? 302 : 3020))) return res;
  {
    TStep step(rows);
    for (int r = bottom; r >= top; --r) rows.DeleteRowRecorded(r);
    // The table keeps one data row.
    if (rows.RowCount() <= first) rows.InsertRowRecorded(first);
  }
  res.Changed = res.Modified = true;
  res.Row = std::min(top, rows.RowCount() - 1);
  return res;
}

bool UATRowCanMove(const TWorkRowStore& rows, int row, bool up) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return false;
  return up ? row > rows.FixedRows() : row < rows.RowCount() - 1;
}

TUATRowCmd UATRowMove(TWorkRowStore& rows, const TUATRowSel& sel, bool up) {
  TUATRowCmd res;
  res.Row = sel.Row;
  if (sel.Top != sel.Bottom) {
    res.Row = up ? sel.Top : sel.Bottom;
    return res;
  }
  res.Modified = true;  // a one-row selection marks the work, as the add does
  if (!UATRowCanMove(rows, sel.Row, up)) return res;
  const int to = up ? sel.Row - 1 : sel.Row + 1;
  {
    TStep step(rows);
    rows.MoveRowRecorded(sel.Row, to);
  }
  res.Changed = true;
  res.Row = to;
  return res;
}

}  // namespace plovit::cadastre::editing
