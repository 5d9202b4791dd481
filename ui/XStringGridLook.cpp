// Fonts, row heights and column fitting of the string grid.
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "FctStr.h"
#include "SGUndoRedo.h"
#include "UtilComp.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
class Group {
 public:
  explicit Group(TXStringGrid& g) : R(g.Recording() ? g.SGUndoRedo() : nullptr) {
    if (R) R->BeginRecord(false);
  }
  ~Group() {
    if (R) R->EndRecord(false);
  }
  TSGUndoRedoManager* R;
};
}  // namespace

int TXStringGrid::S(int n) const { return ScaleInt(n, 96, logicalDpiY()); }

void TXStringGrid::SetFontInGrid(const QString& fontName, int rowFontSize, int headerFontSize,
                                 int extraRowHeight) {
  if (fontName.isEmpty() || rowFontSize == 0 || headerFontSize == 0) return;
  QFont f = font();
  f.setFamily(fontName);
  f.setPointSize(rowFontSize);
  setFont(f);
  SetDefaultRowHeight(S(rowFontSize + extraRowHeight + 11));
  if (FRowCount > 0) SetRowHeights(0, S(headerFontSize + extraRowHeight + 12));
  for (auto& it : FColumns) {
    it->HeaderFont = f;
    it->HeaderFont.setPointSize(headerFontSize);
    it->Font = f;
  }
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
}

void TXStringGrid::SetFirstRowHeight(const QFont& headerFont, int noTextLines) {
  const int h = QFontMetrics(headerFont).height();
  if (h > 0 && FRowCount > 0) SetRowHeights(0, noTextLines * h + 2 * S(2) + 1);
}

int TXStringColumnItem::MeasureToFit(int headerLines) const {
  const int c = Index();
  const QFontMetrics hf(HeaderFont), cf(Font);
  const QString head = FGrid->Cells(c, 0);
  int w = 0;
  if (head.contains(QLatin1String("\r\n"))) {
    for (const QString& part : head.split(QLatin1String("\r\n"))) w = std::max(w, hf.horizontalAdvance(part));
  } else if (headerLines == 2) {
    QString a, b;
    SplitInTwoLines(head, a, b);
    w = std::max(hf.horizontalAdvance(a), hf.horizontalAdvance(b));
  } else if (headerLines == 3) {
    QString a, b, d;
    SplitInThreeLines(head, a, b, d);
    w = std::max({hf.horizontalAdvance(a), hf.horizontalAdvance(b), hf.horizontalAdvance(d)});
  } else {
    w = hf.horizontalAdvance(head);
  }
  for (int r = FGrid->FixedRows(); r < FGrid->RowCount(); ++r) {
    const QString t = FGrid->Cells(c, r);
    if (t.isEmpty()) continue;
    w = std::max({w, cf.horizontalAdvance(t), cf.horizontalAdvance(FGrid->GetFormatedCells(c, r))});
  }
  return FGrid->S(8) + std::clamp(w, FGrid->S(20), FGrid->S(2040));
}

void TXStringColumnItem::AutoFitToContents(int headerLines) { SetWidth(MeasureToFit(headerLines)); }

void TXStringGrid::AutoFitToContents(int headerLines) {
  Group group(*this);
  if (FRowCount > 0)
    for (int c = FFixedCols; c < FColCount; ++c) Columns(c)->AutoFitToContents(headerLines);
}

void TXStringGrid::AutoFitToWindow(int useWidth, int rightSpace) {
  if (FRowCount == 0 || FColCount <= FFixedCols) return;
  const int w = (useWidth ? useWidth : width()) - 4;
  int avail = w - (rightSpace + S(8)) + 8;
  for (int c = 0; c < FFixedCols; ++c) avail -= FColWidths[size_t(c)] + 1;
  if (verticalScrollBar()->isVisible()) avail -= verticalScrollBar()->width();
  int total = 0;
  for (int c = FFixedCols; c < FColCount; ++c) total += FColWidths[size_t(c)] + 1;
  if (total <= 0) return;
  const std::vector<int> before = FColWidths;
  Group group(*this);
  for (int c = FFixedCols; c < FColCount; ++c)
    SetColWidths(c, int(int64_t(avail) * (before[size_t(c)] + 1) / total) - 1);
}

}  // namespace plovit
