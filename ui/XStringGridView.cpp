// Geometry, scrolling, painting, keys and mouse of the string grid.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "HintWindows.h"
#include <QWheelEvent>
#include <algorithm>

#include "CellEditor.h"
#include "ToolPictures.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
constexpr int kLine = 1;  // grid line after every cell
}

void TXStringGrid::SetTopRow(int r) {
  FTopRow = std::clamp(r, FFixedRows, std::max(FFixedRows, FRowCount - 1));
  verticalScrollBar()->setValue(FTopRow - FFixedRows);
  viewport()->update();
}

void TXStringGrid::SetLeftCol(int c) {
  FLeftCol = std::clamp(c, FFixedCols, std::max(FFixedCols, FColCount - 1));
  horizontalScrollBar()->setValue(FLeftCol - FFixedCols);
  viewport()->update();
}

QRect TXStringGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return {};
  if ((col >= FFixedCols && col < FLeftCol) || (row >= FFixedRows && row < FTopRow)) return {};
  int x = 0;
  for (int c = 0; c < col; ++c) {
    if (c >= FFixedCols && c < FLeftCol) continue;
    x += FColWidths[size_t(c)] + kLine;
  }
  int y = 0;
  for (int r = 0; r < row; ++r) {
    if (r >= FFixedRows && r < FTopRow) continue;
    y += FRowHeights[size_t(r)] + kLine;
  }
  return QRect(x, y, FColWidths[size_t(col)], FRowHeights[size_t(row)]);
}

QRect TXStringGrid::CellRectCorrected(int col, int row) const {
  QRect r = CellRect(col, row);
  if (r.width() > width() - 4) r.setWidth(std::max(0, width() - 4));
  return r;
}

QPoint TXStringGrid::GetCellPoint(int col, int row, TPointPosType pos, bool toScreen) const {
  const QRect r = CellRect(col, row);
  QPoint p;
  switch (pos) {
    case pptTopLeft: p = r.topLeft(); break;
    case pptBottomRight: p = r.bottomRight(); break;
    case pptLeftBottom: p = r.bottomLeft(); break;
    case pptRightTop: p = r.topRight(); break;
  }
  return toScreen ? viewport()->mapToGlobal(p) : p;
}

int TXStringGrid::GetMaxHeight() const {
  int h = kLine;
  for (int v : FRowHeights) h += v + kLine;
  return h;
}

int TXStringGrid::GetMaxWidth() const {
  int w = kLine;
  for (int v : FColWidths) w += v + kLine;
  return w;
}

void TXStringGrid::Invalidate_Cell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (!r.isEmpty()) viewport()->update(r.adjusted(0, 0, kLine, kLine));
}

void TXStringGrid::Invalidate_Col(int col) {
  const QRect r = CellRect(col, 0);
  if (col >= 0 && col < FColCount)
    viewport()->update(QRect(r.isEmpty() ? 0 : r.left(), 0,
                             r.isEmpty() ? viewport()->width() : r.width() + kLine,
                             viewport()->height()));
}

void TXStringGrid::Invalidate_Row(int row) {
  const QRect r = CellRect(0, row);
  if (row >= 0 && row < FRowCount)
    viewport()->update(QRect(0, r.isEmpty() ? 0 : r.top(), viewport()->width(),
                             r.isEmpty() ? viewport()->height() : r.height() + kLine));
}

bool TXStringGrid::MouseToCell(const QPoint& p, int& col, int& row) const {
  col = row = -1;
  int x = 0;
  for (int c = 0; c < FColCount; ++c) {
    if (c >= FFixedCols && c < FLeftCol) continue;
    x += FColWidths[size_t(c)] + kLine;
    if (p.x() < x) {
      col = c;
      break;
    }
  }
  int y = 0;
  for (int r = 0; r < FRowCount; ++r) {
    if (r >= FFixedRows && r < FTopRow) continue;
    y += FRowHeights[size_t(r)] + kLine;
    if (p.y() < y) {
      row = r;
      break;
    }
  }
  return col >= 0 && row >= 0;
}

int TXStringGrid::VisibleDataRows() const {
  int h = viewport()->height();
  for (int r = 0; r < FFixedRows && r < FRowCount; ++r) h -= FRowHeights[size_t(r)] + kLine;
  int n = 0;
  for (int r = FTopRow; r < FRowCount; ++r) {
    h -= FRowHeights[size_t(r)] + kLine;
    if (h < 0) break;
    ++n;
  }
  return std::max(1, n);
}

void TXStringGrid::UpdateScrollBars() {
  // A scroll bar only where something lies outside the view: its range ends
  // at the first row (column) from which the rest fits, and never below the
  // row (column) shown first now.
  // The first of the scrolled rows (columns) from which all the rest fits in
  // the room the fixed ones leave (the last one always counts).
  auto firstFitting = [](const std::vector<int>& sizes, int fixed, int count, int room) {
    for (int i = 0; i < fixed && i < count; ++i) room -= sizes[size_t(i)] + kLine;
    int first = count;
    while (first > fixed) {
      const int size = sizes[size_t(first - 1)] + kLine;
      if (size > room && first < count) break;
      room -= size;
      --first;
    }
    return first;
  };
  const int topMax = firstFitting(FRowHeights, FFixedRows, FRowCount, viewport()->height());
  const int leftMax = firstFitting(FColWidths, FFixedCols, FColCount, viewport()->width());
  verticalScrollBar()->setRange(0, std::max({0, topMax - FFixedRows, FTopRow - FFixedRows}));
  verticalScrollBar()->setPageStep(VisibleDataRows());
  horizontalScrollBar()->setRange(0, std::max({0, leftMax - FFixedCols, FLeftCol - FFixedCols}));
  horizontalScrollBar()->setPageStep(1);
  if (FMinWholeRows > 0) {
    const int h = HeightForRows(FMinWholeRows);
    if (h != minimumHeight()) setMinimumHeight(h);
  }
}

int TXStringGrid::HeightForRows(int rows) const {
  int h = 2 * frameWidth() + std::max(0, rows) * (FDefaultRowHeight + kLine);
  for (int r = 0; r < FFixedRows && r < FRowCount; ++r) h += FRowHeights[size_t(r)] + kLine;
  if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) h += horizontalScrollBar()->sizeHint().height();
  return h;
}

int TXStringGrid::WholeRowsRoom() const {
  int h = viewport()->height();
  for (int r = 0; r < FFixedRows && r < FRowCount; ++r) h -= FRowHeights[size_t(r)] + kLine;
  return std::max(0, h) / (FDefaultRowHeight + kLine);
}

void TXStringGrid::SetMinWholeRows(int rows) {
  FMinWholeRows = std::max(0, rows);
  if (FMinWholeRows == 0) setMinimumHeight(0);
  UpdateScrollBars();
}

void TXStringGrid::ScrollInView(int col, int row) {
  if (row >= FFixedRows) {
    if (row < FTopRow) SetTopRow(row);
    else
      while (row >= FTopRow + VisibleDataRows() && FTopRow < row) SetTopRow(FTopRow + 1);
  }
  if (col >= FFixedCols) {
    if (col < FLeftCol) SetLeftCol(col);
    else
      while (FLeftCol < col && CellRect(col, FFixedRows > 0 ? 0 : row).right() >= viewport()->width())
        SetLeftCol(FLeftCol + 1);
  }
}

void TXStringGrid::scrollContentsBy(int dx, int dy) {
  FTopRow = FFixedRows + verticalScrollBar()->value();
  FLeftCol = FFixedCols + horizontalScrollBar()->value();
  viewport()->update();
  if (dx && OnScrollHorizontal) OnScrollHorizontal(this);
  if (dy && OnScrollVertical) OnScrollVertical(this);
  // A started editor follows its cell.
  if (FCellEditor && FCellEditor->IsInEditMode) {
    const QRect rc = CellRect(FEditCol, FEditRow);
    if (!rc.isEmpty()) FCellEditor->Draw(rc);
  }
}

void TXStringGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

void TXStringGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  const TGridRect sel = Selection();
  const bool singleSel = GridRectIsCell(sel);
  for (int r = 0; r < FRowCount; ++r) {
    if (r >= FFixedRows && r < FTopRow) continue;
    for (int c = 0; c < FColCount; ++c) {
      if (c >= FFixedCols && c < FLeftCol) continue;
      const QRect rc = CellRect(c, r);
      if (rc.isEmpty() || rc.left() > viewport()->width() || rc.top() > viewport()->height())
        continue;
      const TXStringColumnItem* it = Columns(c);
      const bool fixedRow = r < FFixedRows, fixedCol = c < FFixedCols;
      QColor bg = fixedRow ? it->HeaderColor : fixedCol ? FixedColor : it->Color;
      QColor fg = fixedRow ? it->HeaderFontColor : it->FontColor;
      const bool selected = !fixedRow && !fixedCol && CellIsSelected(c, r);
      if (selected) {
        bg = XclHighlight;
        fg = XclHighlightText;
      }
      p.fillRect(rc, bg);
      // The edit sign of a handle column, in its header or on its rows,
      // stands for the edit picture.
      const QIcon editPicture = (fixedRow || fixedCol) && Cells(c, r) == kEditSign
                                    ? ui::ToolPicture(QStringLiteral("document-edit")) : QIcon();
      const bool showEditPicture = !editPicture.isNull();
      const int m = 2;
      QRect tr(rc.left() + m + (fixedRow ? it->HeaderSpaceLeft : it->SpaceLeft), rc.top() + m,
               rc.width() - 2 * m - (fixedRow ? it->HeaderSpaceLeft + it->HeaderSpaceRight
                                              : it->SpaceLeft + it->SpaceRight),
               rc.height() - 2 * m);
      if (fixedRow && !showEditPicture) {
        p.setFont(it->HeaderFont);
        p.setPen(fg);
        for (const THeaderLine& l : HeaderLayout(c, r))
          p.drawText(l.Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, l.Text);
      }
      QString text = fixedRow ? QString() : fixedCol ? Cells(c, r) : DisplayText(c, r);
      if (!fixedRow && !it->DrawTextCol) text.clear();
      if (text.size() > 4096) text = text.left(4093) + QStringLiteral("...");
      TAlignment al = fixedRow ? it->HeaderAlignment : it->Alignment;
      p.setFont(fixedRow ? it->HeaderFont : it->Font);
      const QFontMetrics fm(p.font());
      const bool wrap = (OptionsEx & goExMultiLine) &&
                        (fixedRow || !(OptionsEx & goExMultiLineOnlyForHeader));
      // A heading with line breaks keeps its lines (the header row is as
      // high as its line count); each line is cut on its own.
      QStringList headLines;
      if (fixedRow && !wrap && text.contains(u'\n')) {
        headLines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
      }
      int measured = 0;
      if (headLines.isEmpty()) measured = fm.horizontalAdvance(text);
      for (const QString& l : headLines) measured = std::max(measured, fm.horizontalAdvance(l));
      if (fixedRow && al != taLeftJustify && measured > tr.width()) al = taLeftJustify;
      int flags = Qt::AlignTop | (al == taRightJustify ? Qt::AlignRight
                                  : al == taCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft);
      if (wrap) flags |= Qt::TextWordWrap;
      else if (!headLines.isEmpty()) {
        for (QString& l : headLines) l = fm.elidedText(l, Qt::ElideRight, tr.width());
        text = headLines.join(u'\n');
      } else {
        flags |= Qt::TextSingleLine;
        if (fixedRow) text = fm.elidedText(text, Qt::ElideRight, tr.width());
      }
      p.setPen(fg);
      if (!fixedRow && !showEditPicture) p.drawText(tr, flags, text);
      if (showEditPicture) {
        const int side = std::min({16, rc.width() - 2, rc.height() - 2});
        if (side > 0) {
          p.setPen(fg);
          editPicture.paint(&p, QRect(rc.left() + (rc.width() - side) / 2, rc.top() + (rc.height() - side) / 2, side, side));
        }
      }
      if (!fixedRow && !fixedCol && it->HasImages()) {
        const int idx = it->ImageIndexOf(Cells(c, r));
        if (idx >= 0) {
          if (it->ImageEditMode == TXStringColumnItem::emEditing && c == FCol && r == FRow)
            p.fillRect(rc.adjusted(2, 2, -2, -2), it->Color);
          const QPixmap& pm = it->Images[size_t(idx)];
          const QSize sz = pm.deviceIndependentSize().toSize();
          p.drawPixmap(rc.left() + (rc.width() - sz.width()) / 2,
                       rc.top() + (rc.height() - sz.height()) / 2, pm);
        }
      }
      if (OnDrawCell) {
        p.save();
        p.setClipRect(rc);
        OnDrawCell(this, c, r, rc, p);
        p.restore();
      }
      // Current row and current column title, blended over the painted cell.
      bool hi = false;
      if ((OptionsEx & goExHilightColTitle) && fixedRow && c == FCol) hi = true;
      else if ((OptionsEx & goExHilightRow) && r == FRow && !fixedRow &&
               (fixedCol || (c != FCol && singleSel)))
        hi = true;
      if (hi) {
        QColor h = XclHighlight;
        h.setAlpha(64);
        p.fillRect(rc, h);
      }
      // Lines on the right and bottom of the cell.
      p.setPen(fixedRow || fixedCol ? FixedLineColor : GridLineColor);
      p.drawLine(rc.right() + 1, rc.top(), rc.right() + 1, rc.bottom() + 1);
      p.drawLine(rc.left(), rc.bottom() + 1, rc.right() + 1, rc.bottom() + 1);
    }
  }
  if (hasFocus() && FColCount > FFixedCols && FRowCount > FFixedRows) {
    const QRect rc = CellRect(FCol, FRow);
    if (!rc.isEmpty()) {
      QPen pen(palette().color(QPalette::Text));
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawRect(rc.adjusted(0, 0, -1, -1));
    }
  }
}

// A header's text: the header spaces as margins; an alignment other than left
// that the widest line does not fit falls back to left; with the multi-line
// option the words wrap, and each line given (CR LF) or wrapped is cut with an
// ellipsis to its room. A line level with the covered part of the cell has
// only the room beside it.
std::vector<TXStringGrid::THeaderLine> TXStringGrid::HeaderLayout(int c, int r, bool* cut) const {
  std::vector<THeaderLine> out;
  if (cut) *cut = false;
  if (r < 0 || r >= FFixedRows || c < 0 || c >= FColCount) return out;
  const QRect rc = CellRect(c, r);
  if (rc.isEmpty()) return out;
  const TXStringColumnItem* it = Columns(c);
  const int m = 2;
  const QRect tr(rc.left() + m + it->HeaderSpaceLeft, rc.top() + m,
                 rc.width() - 2 * m - it->HeaderSpaceLeft - it->HeaderSpaceRight, rc.height() - 2 * m);
  QString text = Cells(c, r);
  if (text.size() > 4096) text = text.left(4093) + QStringLiteral("...");
  const QStringList paragraphs = text.replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
  const QFontMetrics fm(it->HeaderFont);
  const bool wrap = (OptionsEx & goExMultiLine) != 0;
  TAlignment al = it->HeaderAlignment;
  int measured = 0;
  for (const QString& l : paragraphs) measured = std::max(measured, fm.horizontalAdvance(l));
  if (al != taLeftJustify && measured > tr.width()) al = taLeftJustify;
  QRect covered = HeaderCovered ? HeaderCovered(c, rc).intersected(rc) : QRect();
  if (!covered.intersects(tr)) covered = QRect();
  const int lineH = fm.height(), step = fm.lineSpacing();
  int y = tr.top();
  bool lost = false;
  // The room of a line at y: the text rectangle's width, less the covered
  // part and a gap of 2 pixels when the line is level with it.
  const auto room = [&](int top) {
    QRect span(tr.left(), top, tr.width(), lineH);
    if (!covered.isEmpty() && top < covered.bottom() + 1 && top + lineH > covered.top()) {
      if (covered.center().x() >= tr.center().x()) span.setRight(std::min(span.right(), covered.left() - 3));
      else span.setLeft(std::max(span.left(), covered.right() + 3));
    }
    return span;
  };
  const auto put = [&](const QString& line) {
    const QRect span = room(y);
    const int w = std::max(0, span.width());
    QString shown = fm.elidedText(line, Qt::ElideRight, w);
    if (shown != line) lost = true;
    const int adv = std::min(w, fm.horizontalAdvance(shown));
    const int x = al == taRightJustify ? span.right() + 1 - adv
                  : al == taCenter     ? span.left() + (w - adv) / 2
                                       : span.left();
    if (y + lineH > tr.bottom() + 1 + m) lost = true;  // below the cell
    if (!shown.isEmpty()) out.push_back({shown, QRect(x, y, adv, lineH)});
    y += step;
  };
  for (const QString& para : paragraphs) {
    if (!wrap) {
      put(para);
      continue;
    }
    QString cur;
    for (const QString& word : para.split(u' ', Qt::SkipEmptyParts)) {
      const QString cand = cur.isEmpty() ? word : cur + u' ' + word;
      if (fm.horizontalAdvance(cand) <= room(y).width()) {
        cur = cand;
      } else if (cur.isEmpty()) {
        put(word);
      } else {
        put(cur);
        cur = word;
      }
    }
    if (!cur.isEmpty() || para.trimmed().isEmpty()) put(cur);
  }
  if (cut) *cut = lost;
  return out;
}

// Over a header whose text is cut, the hint is the whole text.
bool TXStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* he = static_cast<QHelpEvent*>(e);
    // Asked for at a new place, the hint is asked for again shortly at the
    // mouse, and follows it; at the same place it stays as it is.
    FHintReshowDelay = he->pos() != FHintPoint ? ui::kGridHintReshowMs : 0;
    if (FHintReshowDelay > 0) {
      FHintPoint = he->pos();
      ui::ReshowHintAfter(viewport(), FHintReshowDelay);
    }
    int col = -1, row = -1;
    bool cut = false;
    if (MouseToCell(he->pos(), col, row) && row < FFixedRows) {
      const QRect rc = CellRect(col, row);
      const QRect covered = HeaderCovered ? HeaderCovered(col, rc) : QRect();
      HeaderLayout(col, row, &cut);
      if (cut && !covered.contains(he->pos())) {
        QToolTip::showText(he->globalPos(), Cells(col, row).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                           viewport(), rc);
        return true;
      }
    }
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void TXStringGrid::MoveCurrent(int col, int row, bool extend) {
  col = std::clamp(col, FFixedCols, std::max(FFixedCols, FColCount - 1));
  row = std::clamp(row, FFixedRows, std::max(FFixedRows, FRowCount - 1));
  if (extend) SetSelectionRaw(FAnchorCol, FAnchorRow, col, row);
  else SetSelectionRaw(col, row, col, row);
}

// Disabling the grid greys every column's text; enabling gives the colours back.
void TXStringGrid::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::EnabledChange)
    for (auto& it : FColumns) it->SetEnabled(isEnabled());
}

// With the tab option the grid keeps Tab for moving between its cells.
bool TXStringGrid::focusNextPrevChild(bool next) {
  return (Options & goTabs) ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

namespace {
// The grid's four pointer shapes: an arrow pointing into what a click selects
// (all, a column, a row) and, over a two-valued column's header, a two-way
// arrow for toggling its values.
QCursor GridCursor(TGridCursor kind) {
  static QCursor cache[4];
  QCursor& c = cache[kind];
  if (c.pixmap().isNull()) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    QPolygonF arrow;
    if (kind == gcSelectRow) arrow << QPointF(15, 8) << QPointF(7, 2) << QPointF(7, 6) << QPointF(1, 6)
                                   << QPointF(1, 10) << QPointF(7, 10) << QPointF(7, 14);
    else arrow << QPointF(8, 15) << QPointF(2, 7) << QPointF(6, 7) << QPointF(6, 1) << QPointF(10, 1)
               << QPointF(10, 7) << QPointF(14, 7);
    if (kind == gcSelectAll) {
      p.translate(8, 8);
      p.rotate(-45);
      p.translate(-8, -8);
    }
    p.drawPolygon(arrow);
    if (kind == gcInvert) p.drawRect(QRectF(1, 1, 4, 4));
    p.end();
    const QPoint hot = kind == gcSelectRow ? QPoint(15, 8) : kind == gcSelectAll ? QPoint(13, 13) : QPoint(8, 15);
    c = QCursor(pm, hot.x(), hot.y());
  }
  return c;
}
}  // namespace

TGridCursor TXStringGrid::CursorAt(int c, int r) const {
  if (c < 0 || r < 0) return gcDefault;
  if (c == 0 && r == 0 && FFixedCols > 0 && FFixedRows > 0) return gcSelectAll;
  if (r == 0 && FFixedRows > 0 && IsWhiteColumn(c)) {
    const TXStringColumnItem* it = Columns(c);
    const auto* combo = dynamic_cast<const TComboCellEditor*>(it->Editor());
    if (it->AllowToInvertValues && (it->HasImages() || (combo && combo->Items().size() == 2)))
      return gcInvert;
    return gcSelectCol;
  }
  if (c == 0 && FFixedCols > 0 && IsWhiteRow(r) && !Columns(0)->HasImages()) return gcSelectRow;
  return gcDefault;
}

void TXStringGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  int c, r;
  const bool inCell = MouseToCell(pt, c, r);
  if (!(e->buttons() & Qt::LeftButton)) {
    if (pt == FOldMouse) return;
    FOldMouse = pt;
    const TGridCursor k = inCell ? CursorAt(c, r) : gcDefault;
    if (k == gcDefault) viewport()->unsetCursor();
    else viewport()->setCursor(GridCursor(k));
    return;
  }
  if (FColDragFrom >= 0) {
    // A header dragged further than a click moves: the column follows on release.
    if (!FColDragging && (pt - FColDragStart).manhattanLength() >= QApplication::startDragDistance()) {
      FColDragging = true;
      viewport()->setCursor(Qt::DragMoveCursor);
    }
    return;
  }
  if (inCell && c >= FFixedCols && r >= FFixedRows) MoveCurrent(c, r, true);
}

// One wheel notch. The pointer's present position decides (not the event's),
// any edit ends first, and nothing happens away from the cells. With Shift the
// grid scrolls one line and the current cell stays; otherwise the current cell
// moves one row and the recorder merges these moves into one undo step.
bool TXStringGrid::DoMouseWheel(bool down, Qt::KeyboardModifiers shift) {
  ForceToStopCellEditing();
  int c, r;
  if (!MouseCursorCell(c, r)) return false;
  if (shift & Qt::ShiftModifier) {
    SetTopRow(FTopRow + (down ? 1 : -1));
    return false;
  }
  if (FUndoLog) FUndoLog->SetStopSelect(down ? FRow < FRowCount - 1 : FRow > FFixedRows);
  const int to = FRow + (down ? 1 : -1);
  if (to >= FFixedRows && to < FRowCount) MoveCurrent(FCol, to, false);
  return true;
}

void TXStringGrid::wheelEvent(QWheelEvent* e) {
  // Some platforms turn Shift+wheel into a horizontal turn.
  const QPoint d = e->angleDelta();
  const int delta = d.y() ? d.y() : d.x();
  bool handled = false;
  for (int i = 0, n = std::abs(delta) / 120; i < n; ++i)
    handled = DoMouseWheel(delta < 0, e->modifiers()) || handled;
  e->setAccepted(handled);
}

bool TXStringGrid::MouseCursorCell(int& col, int& row) const {
  const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  col = row = -1;
  return viewport()->rect().contains(p) && MouseToCell(p, col, row);
}

bool TXStringGrid::MouseCursorIsInsideWhiteCell() const {
  int c, r;
  return MouseCursorCell(c, r) && IsWhiteColumn(c) && IsWhiteRow(r);
}

bool TXStringGrid::MouseCursorIsInsideCell(int col, int row) const {
  int c, r;
  return MouseCursorCell(c, r) && c == col && r == row;
}

bool TXStringGrid::MouseCursorIsInsideRow(int row) const {
  int c, r;
  return MouseCursorCell(c, r) && IsWhiteColumn(c) && r == row;
}

void TXStringGrid::CellCenterToMouse(int col, int row) {
  QPoint target;
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) {
    target = mapToGlobal(rect().center());
  } else {
    if (IsWhiteColumn(col) && IsWhiteRow(row)) viewport()->update();
    target = viewport()->mapToGlobal(CellRect(col, row).center());
  }
  QCursor::setPos(target);
}

void TXStringGrid::SelectAndCellCenterToMouse(int col, int row, bool moveMouse) {
  SetSelectionRaw(col, row, col, row);
  if (moveMouse) CellCenterToMouse(col, row);
}

}  // namespace plovit
