#include "BalloonPlace.h"

#include <algorithm>

#include <QtMath>

namespace plovit::cadastre::gui {

int BalloonArrowSize(int dpi) { return qRound(24.0 * (dpi > 0 ? dpi : 96) / 96.0); }

// QRect's right and bottom are the last pixel inside; the arithmetic below
// works with the edge past it, as the work area is given.
TBalloonPlace PlaceBalloonAtPoint(const QRect& workArea, int dpi, const QPoint& p, const QSize& size) {
  TBalloonPlace r;
  const int a = BalloonArrowSize(dpi);
  const int w = size.width();
  int h = size.height();
  const int wl = workArea.left(), wr = workArea.left() + workArea.width();
  const int wt = workArea.top(), wb = workArea.top() + workArea.height();
  int left = 0;
  if (p.x() - w / 2 < wl) {
    left = p.x() - a;
    r.align = TArrowAlign::aaLeft;
    if (left < wl) {
      left = p.x();
      r.align = TArrowAlign::aaMinLeft;
    }
  } else if (p.x() + w / 2 > wr) {
    left = p.x() - w + a + 1;
    r.align = TArrowAlign::aaRight;
    if (left + w > wr) {
      left = p.x() - w + 1;
      r.align = TArrowAlign::aaMinRight;
    }
  } else {
    left = p.x() - w / 2;
    r.align = TArrowAlign::aaMidle;
  }
  const int above = p.y() - wt, below = wb - p.y();
  int top = 0;
  if (below > above) {
    r.position = TArrowPosition::apUp;
    top = p.y() + 1;
    if (h > below) h = wb - top;
  } else {
    r.position = TArrowPosition::apDown;
    // A window taller than the room above is cut to one pixel less than that
    // room, so that its tip (one pixel under its bottom) is still the point.
    if (h > above - 1) {
      h = above - 1;
      top = p.y() - h - 1;
    } else {
      top = p.y() - h - 1;
    }
  }
  r.rect = QRect(left, top, w, qMax(0, h));
  return r;
}

QPoint BalloonArrowTip(const QRect& rect, int dpi, TArrowAlign align, TArrowPosition position) {
  const int a = BalloonArrowSize(dpi);
  const int left = rect.left(), w = rect.width();
  int x = 0;
  switch (align) {
    case TArrowAlign::aaMinLeft: x = left; break;
    case TArrowAlign::aaLeft: x = left + a; break;
    case TArrowAlign::aaMidle: x = left + w / 2; break;
    case TArrowAlign::aaRight: x = left + w - a - 1; break;
    case TArrowAlign::aaMinRight: x = left + w - 1; break;
    case TArrowAlign::aaNone: x = 0; break;
  }
  const int y = position == TArrowPosition::apUp ? rect.top() - 1 : rect.top() + rect.height() + 1;
  return {x, y};
}

QSize FitBalloonToText(const QSize& window, const QSize& textBox, int request, int textLeft, int vMargins,
                       const QRect& workArea, bool heightPass) {
  const int maxH = workArea.height() - 2 * textLeft;
  QSize out = window;
  if (heightPass) {
    if (textBox.height() < maxH) out.setHeight(std::min(request, maxH) + vMargins);
  } else if (request > maxH && textBox.height() > 0) {
    qint64 e = qint64(request - maxH) * textBox.width() / textBox.height();
    if (window.width() + e > workArea.width()) e = workArea.width() - window.width();
    if (e > 0) out.setWidth(window.width() + int(e));
  }
  return out;
}

}  // namespace plovit::cadastre::gui
