#include "GridSortButtons.h"

#include "XStringGrid.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace plovit {

TGridSortButtons::TGridSortButtons(TXStringGrid* grid, int imageSize, TVertPlace place)
    : QObject(grid), FGrid(grid), FImageSize(imageSize), FPlace(place) {
  auto before = grid->OnDrawCell;
  grid->OnDrawCell = [this, before](TXStringGrid* g, int col, int row, const QRect& rect, QPainter& painter) {
    if (before) before(g, col, row, rect, painter);
    if (row != 0 || !Has(col)) return;
    const QRect b = RectOf ? RectOf(col, rect) : ButtonRectIn(rect, FImageSize, FPlace);
    const bool enabled = FGrid->Columns(col)->Enabled();
    QStyleOptionButton opt;
    opt.rect = b;
    opt.state = QStyle::State_Raised;
    if (enabled) opt.state |= QStyle::State_Enabled;
    if (enabled && col == FMouseInColumn) {
      opt.state |= QStyle::State_MouseOver;
      if (FPressed) opt.state |= QStyle::State_Sunken;
    }
    FGrid->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, FGrid);
    if (Image) painter.drawPixmap(b.topLeft() + QPoint(1, 3), Image(col, !enabled));
  };
  // The header texts keep clear of the buttons.
  auto covered = grid->HeaderCovered;
  grid->HeaderCovered = [this, covered](int col, const QRect& cell) {
    QRect r = covered ? covered(col, cell) : QRect();
    if (Has(col)) r = r.united(RectOf ? RectOf(col, cell) : ButtonRectIn(cell, FImageSize, FPlace));
    return r;
  };
  grid->viewport()->installEventFilter(this);
  grid->viewport()->setMouseTracking(true);
}

QRect TGridSortButtons::ButtonRectIn(const QRect& cell, int imageSize, TVertPlace place) {
  if (cell.isEmpty()) return {};
  const int w = imageSize, h = imageSize + 6;
  const int top = place == vpBottom ? cell.bottom() + 1 - h : cell.top() + (cell.height() - h) / 2;
  if (w + 5 < cell.width()) return QRect(cell.right() + 1 - w - 5, top, w + 4, h);
  return QRect(cell.left(), top, cell.width(), h);
}

QRect TGridSortButtons::ButtonRectAtRightEdge(const QRect& cell, int imageSize) {
  if (cell.isEmpty()) return {};
  const int w = imageSize, h = imageSize + 6;
  const int top = cell.bottom() + 1 - h;
  if (cell.width() > w + 5) return QRect(cell.right() + 1 - (w + 4), top, w + 4, h);
  return QRect(cell.left(), top, cell.width(), h);
}

QRect TGridSortButtons::ButtonRect(int col) const {
  if (!Has(col)) return {};
  const QRect cell = FGrid->CellRect(col, 0);
  return RectOf ? RectOf(col, cell) : ButtonRectIn(cell, FImageSize, FPlace);
}

bool TGridSortButtons::eventFilter(QObject* o, QEvent* e) {
  if (o != FGrid->viewport()) return false;
  if (e->type() == QEvent::Leave) {
    if (FMouseInColumn >= 0) {
      FMouseInColumn = -1, FPressed = false;
      FGrid->viewport()->update();
    }
    return false;
  }
  auto* me = dynamic_cast<QMouseEvent*>(e);
  if (!me) return false;
  const QPoint p = me->position().toPoint();
  int col = -1, row = -1;
  const bool inCell = FGrid->MouseToCell(p, col, row);
  const bool onBtn = inCell && row == 0 && Has(col) && ButtonRect(col).contains(p);
  switch (e->type()) {
    case QEvent::MouseMove: {
      const int now = onBtn ? col : -1;
      if (now != FMouseInColumn) {
        FMouseInColumn = now;
        if (now < 0) FPressed = false;
        FGrid->viewport()->update();
      }
      QString hint;
      if (onBtn && ButtonHint) hint = ButtonHint(col);
      else if (inCell && row > 0 && CellHint) hint = CellHint(col, row);
      if (hint != FGrid->toolTip()) FGrid->setToolTip(hint);
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (onBtn && me->button() == Qt::LeftButton) {
        FPressed = true;
        FMouseInColumn = col;
        FGrid->viewport()->update();
        return true;  // not a click on the header cell
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (FPressed) {
        FPressed = false;
        FGrid->viewport()->update();
        if (onBtn && OnPress) OnPress(col);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace plovit
