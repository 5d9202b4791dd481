// Where the information balloon goes on the screen so that the tip of its
// pointer lies on the point the user clicked, and where that tip is for a
// window at a given place. Pure: the work area, DPI, point and size in.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace plovit::cadastre::gui {

enum class TArrowAlign { aaNone, aaMinLeft, aaLeft, aaMidle, aaRight, aaMinRight };
enum class TArrowPosition { apDown, apUp };  // window above the point / below it

struct TBalloonPlace {
  QRect rect;  // the window, its height cut to the room it has
  TArrowAlign align = TArrowAlign::aaMidle;
  TArrowPosition position = TArrowPosition::apDown;
};

// The pointer size (24 at 96 DPI) at the DPI.
int BalloonArrowSize(int dpi);

TBalloonPlace PlaceBalloonAtPoint(const QRect& workArea, int dpi, const QPoint& point, const QSize& size);

// The pointer tip of a window at rect (aaNone gives x 0).
QPoint BalloonArrowTip(const QRect& rect, int dpi, TArrowAlign align, TArrowPosition position);

// The window's size for its text. textBox is the text box's height and width
// as they are, request the height the text asks for, textLeft the text box's
// left margin, vMargins its top and bottom margins together. maxH is the work
// area's height less twice textLeft. With heightPass a text box lower than
// maxH takes min(request, maxH) (the window that plus the margins); with the
// width pass a text taller than maxH widens the window in proportion to what
// does not fit, never past the work area's width.
QSize FitBalloonToText(const QSize& window, const QSize& textBox, int request, int textLeft, int vMargins,
                       const QRect& workArea, bool heightPass);

}  // namespace plovit::cadastre::gui
