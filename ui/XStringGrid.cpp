#include "XStringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "CellFormat.h"
#include "FctStr.h"
#include "UtilComp.h"
#include "UtilLstStr.h"

namespace plovit {


// ---------------------------------------------------------------- columns

TXStringColumnItem::TXStringColumnItem(TXStringGrid* grid, int creationId)
    : FGrid(grid), FCreationId(creationId) {
  const QPalette pal = QApplication::palette();
  HeaderColor = pal.color(QPalette::Button);
  Color = pal.color(QPalette::Base);
  HeaderFont = Font = grid->font();
  HeaderFontColor = FontColor = pal.color(QPalette::WindowText);
  SavedHeaderFontColor = HeaderFontColor;
  SavedFontColor = FontColor;
  FInitHeaderColor = HeaderColor;
  FInitHeaderFontColor = HeaderFontColor;
  FInitColor = Color;
  FInitFontColor = FontColor;
}

int TXStringColumnItem::Index() const {
  for (int i = 0; i < FGrid->ColCount(); ++i)
    if (FGrid->Columns(i) == this) return i;
  return -1;
}

int TXStringColumnItem::OriginalIndex() const { return FCreationId - FGrid->ColCount(); }

QString TXStringColumnItem::Caption() const {
  return FGrid->RowCount() > 0 ? FGrid->Cells(Index(), 0) : QString();
}

void TXStringColumnItem::SetCaption(const QString& text) {
  QString s = text;
  s.replace(QLatin1String(" \\n"), QLatin1String("\r\n"));
  s.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
  if (FGrid->RowCount() > 0) FGrid->SetCells(Index(), 0, s);
}

int TXStringColumnItem::Width() const { return FGrid->ColWidths(Index()); }
void TXStringColumnItem::SetWidth(int w) { FGrid->SetColWidths(Index(), w); }

void TXStringColumnItem::SetLockedForChanges(bool v) {
  FLockedForChanges = (Index() == FGrid->NumberingForCol()) ? true : v;
}

void TXStringColumnItem::SetEnabled(bool v) {
  FEnabled = v;
  HeaderFontColor = v ? SavedHeaderFontColor : FGrid->XclGrayText;
  FontColor = v ? SavedFontColor : FGrid->XclGrayText;
  FGrid->viewport()->update();
}

bool TXStringColumnItem::IsEmpty(bool checkFixedRows) const {
  const int c = Index();
  for (int r = checkFixedRows ? 0 : FGrid->FixedRows(); r < FGrid->RowCount(); ++r)
    if (!FGrid->Cells(c, r).isEmpty()) return false;
  return true;
}

int TXStringColumnItem::FindRow(const QString& text) const {
  const int c = Index();
  for (int r = FGrid->FixedRows(); r < FGrid->RowCount(); ++r)
    if (FGrid->Cells(c, r) == text) return r;
  return -1;
}

// ---------------------------------------------------------------- grid

// ---- the cells' keepers

TGridCellData::~TGridCellData() = default;

void TGridCellData::PermuteRows(int first, int fromCol, const std::vector<int>& order) {
  const int cols = ColCount();
  std::vector<std::vector<std::pair<QString, TCellObject>>> saved(order.size());
  for (size_t k = 0; k < order.size(); ++k)
    for (int c = fromCol; c < cols; ++c) saved[k].push_back({Text(c, first + int(k)), Object(c, first + int(k))});
  for (size_t k = 0; k < order.size(); ++k)
    for (int c = fromCol; c < cols; ++c) {
      const auto& cell = saved[size_t(order[k])][size_t(c - fromCol)];
      SetText(c, first + int(k), cell.first);
      SetObject(c, first + int(k), cell.second);
    }
}

namespace {

// The grid's own table.
class TGridOwnCells final : public TGridCellData {
  struct Cell {
    QString text;
    TCellObject obj;
  };

 public:
  int ColCount() const override { return FCols; }
  int RowCount() const override { return int(FCells.size()); }
  QString Text(int c, int r) const override { return FCells[size_t(r)][size_t(c)].text; }
  void SetText(int c, int r, const QString& t) override { FCells[size_t(r)][size_t(c)].text = t; }
  TCellObject Object(int c, int r) const override { return FCells[size_t(r)][size_t(c)].obj; }
  void SetObject(int c, int r, TCellObject o) override { FCells[size_t(r)][size_t(c)].obj = o; }
  void SetSize(int cols, int rows) override {
    if (cols != FCols)
      for (auto& row : FCells) row.resize(size_t(cols));
    FCols = cols;
    const size_t old = FCells.size();
    FCells.resize(size_t(rows));
    for (size_t r = old; r < FCells.size(); ++r) FCells[r].assign(size_t(FCols), Cell{});
  }
  void InsertRow(int row) override { FCells.insert(FCells.begin() + row, std::vector<Cell>(size_t(FCols))); }
  void RemoveRow(int row) override { FCells.erase(FCells.begin() + row); }
  void MoveRow(int from, int to) override {
    auto row = std::move(FCells[size_t(from)]);
    FCells.erase(FCells.begin() + from);
    FCells.insert(FCells.begin() + to, std::move(row));
  }
  void SwapRows(int a, int b) override { std::swap(FCells[size_t(a)], FCells[size_t(b)]); }
  void SwapCols(int a, int b) override {
    for (auto& row : FCells) std::swap(row[size_t(a)], row[size_t(b)]);
  }
  void MoveCol(int from, int to) override {
    for (auto& row : FCells) {
      Cell c = std::move(row[size_t(from)]);
      row.erase(row.begin() + from);
      row.insert(row.begin() + to, std::move(c));
    }
  }
  void PermuteRows(int first, int fromCol, const std::vector<int>& order) override {
    std::vector<std::vector<Cell>> saved;
    for (size_t k = 0; k < order.size(); ++k)
      saved.emplace_back(FCells[size_t(first) + k].begin() + fromCol, FCells[size_t(first) + k].end());
    for (size_t k = 0; k < order.size(); ++k)
      std::copy(saved[size_t(order[k])].begin(), saved[size_t(order[k])].end(), FCells[size_t(first) + k].begin() + fromCol);
  }

 private:
  int FCols = 0;
  std::vector<std::vector<Cell>> FCells;  // [row][col]
};

}  // namespace

void TXStringGrid::PermuteDataRows(const std::vector<int>& order) {
  // As a clearing of every data cell followed by the rows put back in order.
  if (FRowCount > 0 && FColCount > 0) {
    FData->PermuteRows(FFixedRows, FFixedCols, order);
    DoEndUpdate();
    Modified = true;
    viewport()->update();
  }
  ColumnsIsInverted = false;
}

void TXStringGrid::SwapTexts(int c1, int r1, int c2, int r2) {
  const QString a = TextAt(c1, r1);
  PutText(c1, r1, TextAt(c2, r2));
  PutText(c2, r2, a);
}

void TXStringGrid::BindCellData(TGridCellData* data) {
  if (!data) {
    if (HasOwnCells()) return;
    FOwnData->SetSize(0, 0);
    FOwnData->SetSize(FColCount, FRowCount);
    FData = FOwnData.get();
    viewport()->update();
    return;
  }
  FData = data;
  const int oldC = FColCount;
  if (FData->ColCount() != FColCount) {
    // The columns' list and widths follow the data's columns.
    const int n = FData->ColCount();
    FColWidths.resize(size_t(n), FDefaultColWidth);
    while (int(FColumns.size()) > n) {
      if (FColumns.back()->Editor()) FColumns.back()->SetEditor(nullptr);
      FColumns.pop_back();
    }
    while (int(FColumns.size()) < n) FColumns.push_back(std::make_unique<TXStringColumnItem>(this, FNextColumnId++));
    FColCount = n;
  }
  const bool modified = Modified;
  const int oldR = FRowCount;
  FRowCount = FData->RowCount();
  FRowHeights.resize(size_t(FRowCount), FDefaultRowHeight);
  SizeChanged(oldC, oldR);
  Modified = modified;
  viewport()->update();
}

void TXStringGrid::CellDataChanged() {
  const int n = FData->RowCount();
  if (n != FRowCount) {
    const int oldR = FRowCount;
    FRowCount = n;
    FRowHeights.resize(size_t(n), FDefaultRowHeight);
    const bool modified = Modified;
    SizeChanged(FColCount, oldR);
    Modified = modified;
  } else if (FNumberingForCol >= 0) {
    RenumColumn(FNumberingForCol);
  }
  viewport()->update();
}

TXStringGrid::TXStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  FOwnData = std::make_unique<TGridOwnCells>();
  FData = FOwnData.get();
  const QPalette pal = QApplication::palette();
  XclHighlight = pal.color(QPalette::Highlight);
  XclHighlightText = pal.color(QPalette::HighlightedText);
  XclGrayText = pal.color(QPalette::Disabled, QPalette::Text);
  GridLineColor = pal.color(QPalette::Mid);
  FixedColor = pal.color(QPalette::Button);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(false);
  FStopSizeChanged = true;
  SetColCount(5);
  SetRowCount(5);
  FStopSizeChanged = false;
  viewport()->setMouseTracking(true);  // pointer shapes over the fixed cells
  Modified = false;
  FSelRect = AdjustSelGridRect({0, 0, 0, 0});
}

TXStringGrid::~TXStringGrid() {
  // Helpers the grid owns that filter its viewport's events (the sort
  // buttons) would otherwise be called as the viewport goes, after this part
  // of the grid is gone: they stop filtering here.
  if (QWidget* vp = viewport())
    for (QObject* c : children())
      if (c != vp) vp->removeEventFilter(c);
  for (auto& it : FColumns)
    if (it->Editor()) it->SetEditor(nullptr);
  if (FUndoLog && FUndoLog->XStringGrid() == this) FUndoLog->SetXStringGrid(nullptr);
}

QString TXStringGrid::Cells(int c, int r) const {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return {};
  return TextAt(c, r);
}

void TXStringGrid::SetCells(int c, int r, const QString& text) {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return;
  PutText(c, r, text);
  viewport()->update();
}

TCellObject TXStringGrid::Objects(int c, int r) const {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return {};
  return ObjAt(c, r);
}

void TXStringGrid::SetObjects(int c, int r, TCellObject obj) {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return;
  PutObj(c, r, obj);
}

bool TXStringGrid::Recording() const { return FUndoLog && !FUndoLog->RecordStopped(); }

void TXStringGrid::SetCell(int c, int r, const QString& text) {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return;
  const QString old = TextAt(c, r);
  if (old == text) return;
  SetCells(c, r, text);
  Modified = true;
  if (Recording()) FUndoLog->CellChanged(c, r, old, text);
}

void TXStringGrid::SetObject(int c, int r, TCellObject obj) {
  if (c < 0 || r < 0 || c >= FColCount || r >= FRowCount) return;
  const TCellObject old = ObjAt(c, r);
  if (old == obj) return;
  PutObj(c, r, obj);
  Modified = true;
  if (Recording()) FUndoLog->CellObjectChanged(c, r, old, obj);
}

QString TXStringGrid::GetFormatedCells(int c, int r) const {
  const QString s = Cells(c, r);
  if (r < FFixedRows || c < FFixedCols || s.isEmpty() || c >= FColCount) return s;
  const TCellFormat* f = Columns(c)->Format;
  return f ? f->FormatText(s) : s;
}

QString TXStringGrid::DisplayText(int c, int r) const {
  QString s = Cells(c, r);
  if (r < FFixedRows || c < FFixedCols || s.isEmpty() || c >= FColCount) return s;
  const TCellFormat* f = Columns(c)->Format;
  if (!f) return s;
  if (!f->IsValidFormatAndSetText(s)) return s;  // the error marker
  return f->FormatText(s);
}

void TXStringGrid::SetColCount(int n) {
  n = std::max(0, n);
  if (n == FColCount) return;
  const int oldC = FColCount;
  std::vector<std::vector<QString>> lostT;
  std::vector<std::vector<TCellObject>> lostO;
  if (n < oldC && Recording()) {
    for (int r = 0; r < FRowCount; ++r) {
      lostT.emplace_back();
      lostO.emplace_back();
      for (int c = n; c < oldC; ++c) {
        lostT.back().push_back(TextAt(c, r));
        lostO.back().push_back(ObjAt(c, r));
      }
    }
  }
  FColCount = n;
  FData->SetSize(n, FRowCount);
  FColWidths.resize(size_t(n), FDefaultColWidth);
  while (int(FColumns.size()) > n) {
    if (FColumns.back()->Editor()) FColumns.back()->SetEditor(nullptr);
    FColumns.pop_back();
  }
  while (int(FColumns.size()) < n)
    FColumns.push_back(std::make_unique<TXStringColumnItem>(this, FNextColumnId++));
  // New columns start empty: no stale text shows again.
  for (int c = oldC; c < n; ++c)
    for (int r = 0; r < FRowCount; ++r) ClearAt(c, r);
  if (Recording())
    FUndoLog->SizeChanged(oldC, FRowCount, n, FRowCount, std::move(lostT), std::move(lostO));
  SizeChanged(oldC, FRowCount);
}

void TXStringGrid::SetRowCount(int n) {
  n = std::max(0, n);
  if (n == FRowCount) return;
  const int oldR = FRowCount;
  std::vector<std::vector<QString>> lostT;
  std::vector<std::vector<TCellObject>> lostO;
  if (n < oldR && Recording()) {
    for (int r = n; r < oldR; ++r) {
      lostT.emplace_back();
      lostO.emplace_back();
      for (int c = 0; c < FColCount; ++c) {
        lostT.back().push_back(TextAt(c, r));
        lostO.back().push_back(ObjAt(c, r));
      }
    }
  }
  FRowCount = n;
  FData->SetSize(FColCount, n);
  FRowHeights.resize(size_t(n), FDefaultRowHeight);
  if (Recording())
    FUndoLog->SizeChanged(FColCount, oldR, FColCount, n, std::move(lostT), std::move(lostO));
  SizeChanged(FColCount, oldR);
}

void TXStringGrid::SizeChanged(int oldC, int oldR) {
  if (oldC != FColCount || oldR != FRowCount) Modified = true;
  ClampCurrent();
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  if (!FStopSizeChanged && OnSizeChanged) OnSizeChanged(this, FColCount, FRowCount);
  UpdateScrollBars();
  viewport()->update();
}

void TXStringGrid::SetFixedCols(int n) {
  FFixedCols = std::clamp(n, 0, std::max(0, FColCount));
  ClampCurrent();
  viewport()->update();
}

void TXStringGrid::SetFixedRows(int n) {
  FFixedRows = std::clamp(n, 0, std::max(0, FRowCount));
  ClampCurrent();
  viewport()->update();
}

void TXStringGrid::ClampCurrent() {
  auto clampC = [&](int c) { return std::clamp(c, FFixedCols, std::max(FFixedCols, FColCount - 1)); };
  auto clampR = [&](int r) { return std::clamp(r, FFixedRows, std::max(FFixedRows, FRowCount - 1)); };
  FCol = clampC(FCol);
  FRow = clampR(FRow);
  FAnchorCol = clampC(FAnchorCol);
  FAnchorRow = clampR(FAnchorRow);
  FLeftCol = clampC(FLeftCol);
  FTopRow = clampR(FTopRow);
}

void TXStringGrid::SetColWidths(int c, int w) {
  if (c < 0 || c >= FColCount || FColWidths[size_t(c)] == w) return;
  FColWidths[size_t(c)] = std::max(0, w);
  if (OnColWidthsChanged) OnColWidthsChanged(this);
  if (Recording()) FUndoLog->ColWidthsChanged();
  UpdateScrollBars();
  viewport()->update();
}

void TXStringGrid::SetRowHeights(int r, int h) {
  if (r < 0 || r >= FRowCount || FRowHeights[size_t(r)] == h) return;
  FRowHeights[size_t(r)] = std::max(0, h);
  if (OnRowHeightsChanged) OnRowHeightsChanged(this);
  UpdateScrollBars();
  viewport()->update();
}

void TXStringGrid::SetDefaultRowHeight(int h) {
  FDefaultRowHeight = h;
  std::fill(FRowHeights.begin(), FRowHeights.end(), h);
  UpdateScrollBars();
  viewport()->update();
}

void TXStringGrid::SetColumnsWidth(const std::vector<int>& w) {
  if (w.empty() || int(w.size()) > FColCount) return;
  for (size_t i = 0; i < w.size(); ++i) SetColWidths(int(i), w[i]);
}

void TXStringGrid::MoveColumn(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= FColCount || to >= FColCount) return;
  auto item = std::move(FColumns[size_t(from)]);
  FColumns.erase(FColumns.begin() + from);
  FColumns.insert(FColumns.begin() + to, std::move(item));
  const int w = FColWidths[size_t(from)];
  FColWidths.erase(FColWidths.begin() + from);
  FColWidths.insert(FColWidths.begin() + to, w);
  FData->MoveCol(from, to);
  Modified = true;
  if (Recording()) FUndoLog->ColumnMoved(from, to);
  viewport()->update();
}

void TXStringGrid::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= FRowCount || to >= FRowCount) return;
  FData->MoveRow(from, to);
  const int h = FRowHeights[size_t(from)];
  FRowHeights.erase(FRowHeights.begin() + from);
  FRowHeights.insert(FRowHeights.begin() + to, h);
  Modified = true;
  if (Recording()) FUndoLog->RowMoved(from, to);
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  viewport()->update();
}

void TXStringGrid::SetMaxRowCount(int n) {
  FMaxRowCount = n;
  if (n > 0) SetRowCount(n == FFixedRows ? FFixedRows + 1 : n);
}

void TXStringGrid::SetNumberingForCol(int c) {
  if (c == FNumberingForCol) return;
  FNumberingForCol = c;
  if (c >= 0 && c < FColCount) {
    Columns(c)->SetLockedForChanges(true);
    RenumColumn(c);
  }
}

void TXStringGrid::SetNumberingStartNo(int n) {
  if (n == FNumberingStartNo) return;
  FNumberingStartNo = n;
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
}

void TXStringGrid::SetNumberingAutosizeCol(bool on) {
  if (on == FNumberingAutosizeCol) return;
  FNumberingAutosizeCol = on;
  if (on && FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
}

// SetSGUndoRedo is defined with the manager (SGUndoRedo.cpp), which knows
// it is the grid's undo log.

// ---------------------------------------------------------------- selection

TGridRect TXStringGrid::Selection() const {
  return {std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
          std::max(FRow, FAnchorRow)};
}

TGridRect TXStringGrid::AdjustSelGridRect(TGridRect r) const {
  auto cc = [&](int c) { return std::clamp(c, FFixedCols, std::max(FFixedCols, FColCount - 1)); };
  auto cr = [&](int x) { return std::clamp(x, FFixedRows, std::max(FFixedRows, FRowCount - 1)); };
  return {cc(r.Left), cr(r.Top), cc(r.Right), cr(r.Bottom)};
}

void TXStringGrid::SetSelectionRaw(int ac, int ar, int c, int r) {
  const TGridRect old = Selection();
  const int oldCol = FCol, oldRow = FRow;
  FAnchorCol = ac;
  FAnchorRow = ar;
  FCol = c;
  FRow = r;
  ClampCurrent();
  if (old != Selection() || oldCol != FCol || oldRow != FRow) {
    ScrollInView(FCol, FRow);
    SelectionMoved(old);
  }
}

void TXStringGrid::SetSelection(const TGridRect& r) {
  SetSelectionRaw(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                  std::max(r.Top, r.Bottom));
}

void TXStringGrid::SetCol(int c) { SetSelectionRaw(c, FRow, c, FRow); }
void TXStringGrid::SetRow(int r) { SetSelectionRaw(FCol, r, FCol, r); }

void TXStringGrid::SelectionMoved(const TGridRect& oldSel) {
  const TGridRect now = Selection();
  viewport()->update();  // repaints the old and new title cell and row
  if (OnSelectionMoved) OnSelectionMoved(this, oldSel, now);
  if (Recording()) FUndoLog->SelectionMoved(oldSel, now);
  if (ChangeCell && GridRectIsCell(now) && now != oldSel && OnCellSelected) OnCellSelected(this, FCol, FRow);
}

void TXStringGrid::MarkSelection(int l, int t, int r, int b) {
  FSelRect = AdjustSelGridRect({l, t, r, b});
  SetSelection(FSelRect);
}

void TXStringGrid::SelectAllCells() {
  MarkSelection(FColCount - 1, FRowCount - 1, FColCount - 1, FRowCount - 1);
  MarkSelection(FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1);
}

void TXStringGrid::SelectCol(int c) {
  if (!IsWhiteColumn(c)) return;
  MarkSelection(c, FRowCount - 1, c, FRowCount - 1);
  MarkSelection(c, FFixedRows, c, FRowCount - 1);
}

void TXStringGrid::SelectRow(int r, bool useStopSelectAux) {
  if (!IsWhiteRow(r)) return;
  if (useStopSelectAux) StopSelectAux = true;
  MarkSelection(FColCount - 1, r, FColCount - 1, r);
  MarkSelection(FFixedCols, r, FColCount - 1, r);
  if (useStopSelectAux) StopSelectAux = false;
}

void TXStringGrid::UnSelect() { MarkSelection(FCol, FRow, FCol, FRow); }

void TXStringGrid::ReduceSelectionToCol(int c) {
  const TGridRect old = Selection();
  if (c < old.Left || c > old.Right) return;
  SetSelection({c, old.Top, c, old.Bottom});
  SelectionMoved(old);
}

void TXStringGrid::ReduceSelectionToRow(int r) {
  const TGridRect old = Selection();
  if (r < old.Top || r > old.Bottom) return;
  SetSelection({old.Left, r, old.Right, r});
  SelectionMoved(old);
}

bool TXStringGrid::ColIsSelected(int c) const {
  const TGridRect s = Selection();
  return s.Left <= c && c <= s.Right && s.Top == FFixedRows && s.Bottom == FRowCount - 1;
}
bool TXStringGrid::RowIsSelected(int r) const {
  const TGridRect s = Selection();
  return s.Top <= r && r <= s.Bottom && s.Left == FFixedCols && s.Right == FColCount - 1;
}
bool TXStringGrid::CellIsSelected(int c, int r) const {
  const TGridRect s = Selection();
  return s.Left <= c && c <= s.Right && s.Top <= r && r <= s.Bottom;
}
bool TXStringGrid::HasRowsSelected() const {
  const TGridRect s = Selection();
  return s.Left == FFixedCols && s.Right == FColCount - 1;
}
bool TXStringGrid::HasRowSelected() const {
  const TGridRect s = Selection();
  return HasRowsSelected() && s.Top == s.Bottom && s.Top >= FFixedRows;
}
bool TXStringGrid::HasAllRowsSelected() const {
  const TGridRect s = Selection();
  return HasRowsSelected() && s.Top == FFixedRows && s.Bottom == FRowCount - 1;
}
bool TXStringGrid::HasCellsSelected() const { return !GridRectIsCell(Selection()); }

void TXStringGrid::GetRowsFromTo(int& fromRow, int& toRow) const {
  if (HasRowsSelected()) {
    fromRow = SelRect().Top;
    toRow = SelRect().Bottom;
  } else {
    fromRow = FFixedRows;
    toRow = FRowCount - 1;
  }
}

void TXStringGrid::FixSelectionToAllCols() {
  const TGridRect old = Selection();
  FAnchorCol = FFixedCols;
  FCol = FColCount - 1;
  SelectionMoved(old);
}

// ---------------------------------------------------------------- queries

bool TXStringGrid::IsEmpty() const {
  if (FRowCount <= FFixedRows || FColCount <= FFixedCols) return true;
  for (int r = FFixedRows; r < FRowCount; ++r)
    for (int c = FFixedCols; c < FColCount; ++c)
      if (!TextAt(c, r).isEmpty()) return false;
  return true;
}

bool TXStringGrid::SelectionIsEmpty(int l, int t, int r, int b) const {
  const TGridRect a = AdjustSelGridRect({l, t, r, b});
  if (a.Bottom < a.Top || a.Right < a.Left) return true;
  for (int y = a.Top; y <= a.Bottom; ++y)
    for (int x = a.Left; x <= a.Right; ++x)
      if (!Cells(x, y).isEmpty()) return false;
  return true;
}

bool TXStringGrid::SelectionIsEmpty() const {
  const TGridRect s = Selection();
  return SelectionIsEmpty(s.Left, s.Top, s.Right, s.Bottom);
}

bool TXStringGrid::RowIsEmpty(int r) const {
  if (r < 0 || r >= FRowCount || FColCount <= FFixedCols) return false;
  for (int c = FFixedCols; c < FColCount; ++c)
    if (!TextAt(c, r).isEmpty()) return false;
  return true;
}

bool TXStringGrid::ColIsEmpty(int c) const {
  if (c < 0 || c >= FColCount || FRowCount <= FFixedRows) return false;
  for (int r = FFixedRows; r < FRowCount; ++r)
    if (!TextAt(c, r).isEmpty()) return false;
  return true;
}

bool TXStringGrid::RowsIsEqual(int r1, int r2) const {
  if (r1 == r2 || r1 < 0 || r2 < 0 || r1 >= FRowCount || r2 >= FRowCount ||
      FColCount <= FFixedCols)
    return false;
  for (int c = FFixedCols; c < FColCount; ++c)
    if (TextAt(c, r1) != TextAt(c, r2)) return false;
  return true;
}

int TXStringGrid::GetFirstEmptyRow() const {
  if (FColCount <= FFixedCols) return -1;
  for (int r = FFixedRows; r < FRowCount; ++r)
    if (RowIsEmpty(r)) return r;
  return -1;
}

int TXStringGrid::GetNotEmptyLastRow() const {
  if (FColCount <= FFixedCols) return 0;
  for (int r = FRowCount - 1; r >= FFixedRows; --r)
    if (!RowIsEmpty(r)) return r;
  return 0;
}

std::vector<QString> TXStringGrid::GetColArray(int c, int fromRow, int toRow, bool upCase,
                                               bool loadFormated) const {
  std::vector<QString> out;
  if (fromRow < 0 || toRow < fromRow || toRow >= FRowCount) return out;
  for (int r = fromRow; r <= toRow; ++r) {
    QString s = loadFormated ? GetFormatedCells(c, r) : Cells(c, r);
    out.push_back(upCase ? UpperAscii(s) : s);
  }
  return out;
}

bool TXStringGrid::CheckMultipleValuesOnCol(bool upCase, bool checkFormated, int c, int fromRow,
                                            int toRow, const std::vector<QString>& avoid,
                                            std::vector<int>& rowsFrom, std::vector<int>& rowsTo,
                                            const std::function<void()>& onProgress) const {
  rowsFrom.clear();
  rowsTo.clear();
  if (ColIsEmpty(c) || fromRow < 0 || fromRow >= toRow || toRow >= FRowCount) return false;
  const auto v = GetColArray(c, 0, FRowCount - 1, upCase, checkFormated);
  for (int r = fromRow; r < toRow; ++r) {
    if (onProgress) onProgress();
    const QString& t = v[size_t(r)];
    if (t.isEmpty() || std::find(avoid.begin(), avoid.end(), t) != avoid.end()) continue;
    for (int s = r + 1; s <= toRow; ++s)
      if (v[size_t(s)] == t) {
        rowsFrom.push_back(r);
        rowsTo.push_back(s);
      }
  }
  return !rowsFrom.empty();
}

bool TXStringGrid::SameValueOnCol(bool upCase, bool checkFormated, int c, int fromRow, int toRow,
                                  QString value) const {
  if (ColIsEmpty(c) || fromRow >= toRow) return false;
  if (upCase) value = UpperAscii(value);
  for (const QString& s : GetColArray(c, fromRow, toRow, upCase, checkFormated))
    if (s != value) return false;
  return true;
}

bool TXStringGrid::CheckMultipleValuesOnCol(bool upCase, bool checkFormated, int c, int fromRow,
                                            int toRow, const std::vector<QString>& avoid,
                                            int& outRowFrom, int& outRowTo,
                                            const std::function<void()>& onProgress) const {
  outRowFrom = outRowTo = -1;
  if (ColIsEmpty(c) || fromRow < 0 || fromRow >= toRow || toRow >= FRowCount) return false;
  const auto v = GetColArray(c, 0, FRowCount - 1, upCase, checkFormated);
  for (int r = fromRow; r < toRow; ++r) {
    if (onProgress) onProgress();
    const QString& t = v[size_t(r)];
    if (t.isEmpty() || std::find(avoid.begin(), avoid.end(), t) != avoid.end()) continue;
    for (int s = r + 1; s <= toRow; ++s)
      if (v[size_t(s)] == t) {
        outRowFrom = r;
        outRowTo = s;
        return true;
      }
  }
  return false;
}

int TXStringGrid::GetColumnsWidths(int fromCol, int toCol) const {
  if (fromCol < 0 || toCol < fromCol || toCol >= FColCount) return 0;
  return std::accumulate(FColWidths.begin() + fromCol, FColWidths.begin() + toCol + 1, 0);
}

// ---------------------------------------------------------------- state queries

bool TXStringGrid::GetPossibleToAddRow(int r) const {
  return r >= FFixedRows && isEnabled() && FMaxRowCount == 0;
}
bool TXStringGrid::GetPossibleToDelRow(int r) const {
  return r >= FFixedRows && isEnabled() && FMaxRowCount == 0 && FFixedRows < FRowCount &&
         (FRowCount - FFixedRows > 1 || !IsEmpty());
}
bool TXStringGrid::GetPossibleToMoveUpRow(int r) const { return r > FFixedRows && isEnabled(); }
bool TXStringGrid::GetPossibleToMoveDownRow(int r) const {
  return r >= FFixedRows && isEnabled() && r < FRowCount - 1;
}
bool TXStringGrid::GetPossibleToSwapColumns(bool right) {
  const TGridRect s = Selection();
  if (s.Left == s.Right) return true;
  SetSelectionRaw(right ? s.Right : s.Left, s.Top, right ? s.Right : s.Left, s.Top);
  return false;
}
bool TXStringGrid::GetPossibleToSwapRows(bool down) {
  const TGridRect s = Selection();
  if (s.Top == s.Bottom) return true;
  SetSelectionRaw(s.Left, down ? s.Bottom : s.Top, s.Left, down ? s.Bottom : s.Top);
  return false;
}
bool TXStringGrid::GetPossibleToInsertRow() {
  const TGridRect s = Selection();
  if (s.Top == s.Bottom) return true;
  SetSelectionRaw(FFixedCols, s.Bottom, FFixedCols, s.Bottom);
  return false;
}
bool TXStringGrid::EnabledToInvert() const {
  const TGridRect s = Selection();
  return s.Bottom > s.Top;
}
bool TXStringGrid::EnabledToDelete() const {
  for (int c = FFixedCols; c < FColCount; ++c)
    if (!Columns(c)->LockedForChanges()) return true;
  return false;
}

bool TXStringGrid::ColLocked(int c) const { return Columns(c)->LockedForChanges(); }

}  // namespace plovit
