// Fonts, row heights and column fitting of the string grid.
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "FctStr.h"
#include "UtilComp.h"
#include "VclStyles.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
class Group {
 public:
  explicit Group(TXStringGrid& g) : R(g.Recording() ? g.UndoLog() : nullptr) {
    if (R) R->BeginRecord(false);
  }
  ~Group() {
    if (R) R->EndRecord(false);
  }
  TGridUndoLog* R;
};
}  // namespace

int TXStringGrid::S(int n) const { return ScaleInt(n, 96, logicalDpiY()); }

// The column editors are not given the font here: the grid hands each editor
// its column's font when an edit starts, so an editor never edits in a font
// the column no longer has. The style's colours are not set again either:
// they follow the palette, which a style change already set.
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

// ---------------------------------------------------------------- style colours

namespace {
bool ButtonTextStyle() {
  const QString n = ui::ActiveStyleName();
  return n.contains(QLatin1String("Metropolis")) || n.contains(QLatin1String("Windows10"));
}
QColor Rgb(const QColor& c) { return QColor(c.rgb()); }
}  // namespace

void TXStringColumnItem::SetStyleColors(bool isFixed) {
  if (!ui::StyleServicesEnabled()) return;
  const QPalette pal = FGrid->palette();
  if (HeaderColor == FInitHeaderColor) HeaderColor = FInitHeaderColor = Rgb(pal.color(QPalette::Button));
  if (HeaderFontColor == FInitHeaderFontColor)
    HeaderFontColor = FInitHeaderFontColor =
        Rgb(pal.color(ButtonTextStyle() ? QPalette::ButtonText : QPalette::Text));
  if (Color == FInitColor) Color = FInitColor = Rgb(pal.color(QPalette::Base));
  if (FontColor == FInitFontColor)
    FontColor = FInitFontColor =
        Rgb(pal.color(isFixed && ButtonTextStyle() ? QPalette::ButtonText : QPalette::Text));
  SavedHeaderFontColor = HeaderFontColor;
  SavedFontColor = FontColor;
  if (!Enabled()) HeaderFontColor = FontColor = FGrid->XclGrayText;
}

void TXStringGrid::SetStyleColors() {
  const QColor systemShadow = QApplication::palette().color(QPalette::Mid);
  const bool lineIsSystem = GridLineColor == systemShadow;
  if (!ui::StyleServicesEnabled()) return;
  const QPalette pal = palette();
  XclHighlight = Rgb(pal.color(QPalette::Highlight));
  XclHighlightText = Rgb(pal.color(QPalette::HighlightedText));
  XclGrayText = Rgb(pal.color(QPalette::Disabled, QPalette::Text));
  for (int c = 0; c < FColCount; ++c) Columns(c)->SetStyleColors(c < FFixedCols);
  if (lineIsSystem) {
    // Of button face and button shadow, the one further from the cell colour.
    const auto base = int64_t(pal.color(QPalette::Base).rgb() & 0xFFFFFF);
    const QColor face = pal.color(QPalette::Button), shadow = pal.color(QPalette::Mid);
    const int64_t dFace = std::abs(int64_t(face.rgb() & 0xFFFFFF) - base);
    const int64_t dShadow = std::abs(int64_t(shadow.rgb() & 0xFFFFFF) - base);
    GridLineColor = Rgb(dFace < dShadow ? shadow : face);
  }
  viewport()->update();
}

}  // namespace plovit
