#include "GenCMLayout.h"

#include <algorithm>

namespace plovit::cadastre::editing {

QRect CMDockArea(const TCMDockGeometry& g, TCMDockTool tool, int tag) {
  // The check window docks outside the viewer on the left and at the bottom
  // and inside it on the right.
  const bool outer = (tag == kCMDockRight) == (tool == dtPdf);
  return outer ? g.panelGen : g.panelGridParc;
}

int CMDockTagOfZone(int zone) {
  switch (zone) {
    case kCMZoneLeft: return kCMDockLeft;
    case kCMZoneRight: return kCMDockRight;
    case kCMZoneBottom: return kCMDockBottom;
  }
  return -1;
}

int GetDockZoneCM(const TCMDockGeometry& g, TCMDockTool tool, QPoint mouse, QRect* preview) {
  if (preview) *preview = QRect();
  const int other = tool == dtChk ? dtPdf : dtChk;
  const QRect otherRect = g.dockedRect[other];
  const auto otherOn = [&](int tag) { return g.dockedTag[other] == tag && !otherRect.isEmpty(); };
  const auto hit = [&](const QRect& zone, const QRect& pre, int result) {
    if (!zone.contains(mouse)) return false;
    if (preview) *preview = pre;
    return result != 0;
  };

  // Left.
  {
    const QRect a = CMDockArea(g, tool, kCMDockLeft);
    QRect zone(a.left(), a.top(), a.width() / 5, a.height());
    QRect pre(a.left(), a.top(), g.clientWidth / 3, a.height());
    if (otherOn(kCMDockLeft)) {
      const int w = otherRect.width() / 2;
      const int x = tool == dtPdf ? otherRect.left() + otherRect.width() : g.panelGen.left();
      zone = pre = QRect(x, a.top(), w, a.height());
    }
    if (hit(zone, pre, kCMZoneLeft)) return kCMZoneLeft;
  }
  // Right.
  {
    const QRect a = CMDockArea(g, tool, kCMDockRight);
    const int zl = a.left() + 4 * a.width() / 5;
    QRect zone(zl, a.top(), a.left() + a.width() - zl, a.height());
    const int pl = a.left() + 2 * g.clientWidth / 3;
    QRect pre(pl, a.top(), a.left() + a.width() - pl, a.height());
    if (otherOn(kCMDockRight)) {
      const int w = otherRect.width() / 2;
      const int end = tool == dtPdf ? g.clientWidth : otherRect.left();
      zone = pre = QRect(end - w, a.top(), w, a.height());
    }
    if (hit(zone, pre, kCMZoneRight)) return kCMZoneRight;
  }
  // Bottom, without the left and right fifths.
  {
    const QRect a = CMDockArea(g, tool, kCMDockBottom);
    const int zl = a.left() + a.width() / 5, zr = a.left() + 4 * a.width() / 5;
    const int zt = a.top() + 4 * a.height() / 5;
    QRect zone(zl, zt, zr - zl, a.top() + a.height() - zt);
    const int third = a.height() / 3;
    QRect pre(a.left(), a.top() + a.height() - third, a.width(), third);
    if (otherOn(kCMDockBottom)) {
      const int h = otherRect.height() / 2;
      const int end = tool == dtPdf ? otherRect.top() : g.panelGen.top() + g.panelGen.height();
      zone = QRect(zl, end - h, zr - zl, h);
      pre = QRect(a.left(), end - h, a.width(), h);
    }
    if (hit(zone, pre, kCMZoneBottom)) return kCMZoneBottom;
  }
  return kCMZoneNone;
}

TCMTopPanelWidths CMTopPanelWidths(const int colWidths[4], int menuImageWidth, int leftOfTable) {
  const auto w = [&](int i) { return std::max(0, colWidths[i]); };
  TCMTopPanelWidths r;
  r.selPanel = std::max(0, w(0) + w(1) + w(2) - std::max(0, menuImageWidth) + 3 + std::max(0, leftOfTable));
  r.selEdit = w(2) + 2;
  r.countPanel = w(3) + 1;
  return r;
}

int CMDockPanelExtent(bool otherVisibleSameSide, int otherExtent, int clientExtent) {
  return otherVisibleSameSide ? otherExtent / 2 : clientExtent / 3;
}

TCMBtnPanelLayout CMBtnPanelLayout(int panelWidth, int maxGrid, int logoWidth, int prefixWidth, int timeWidth,
                                   int pad) {
  TCMBtnPanelLayout l;
  l.gridWidth = std::min(panelWidth, maxGrid);
  l.middleVisible = panelWidth >= maxGrid;
  if (!l.middleVisible) return l;
  l.middleWidth = panelWidth - l.gridWidth;
  l.logoVisible = logoWidth <= l.middleWidth;
  l.logoLeft = l.logoVisible ? (l.middleWidth - logoWidth) / 2 : 0;
  l.prefixVisible = l.middleWidth >= prefixWidth + timeWidth + pad;
  l.timeVisible = l.middleWidth >= timeWidth + pad;
  return l;
}

QString CMElapsedText(qint64 elapsedMs, const QString& prefix) {
  const qint64 s = std::max<qint64>(0, elapsedMs / 1000);
  return prefix + QStringLiteral("%1:%2:%3")
                      .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
                      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void CMArrangeAfter(TCMArrangeButtons& s, bool upDown, bool pressed, bool ok) {
  bool& self = upDown ? s.upDownDown : s.leftRightDown;
  bool& other = upDown ? s.leftRightDown : s.upDownDown;
  bool& selfEnabled = upDown ? s.upDownEnabled : s.leftRightEnabled;
  bool& otherEnabled = upDown ? s.leftRightEnabled : s.upDownEnabled;
  if (ok) {
    self = pressed;
    selfEnabled = true;
    if (pressed) other = false;
    otherEnabled = !self;
  } else {
    self = other = false;
    s.upDownEnabled = s.leftRightEnabled = true;
  }
  s.placeEnabled = !s.upDownDown && !s.leftRightDown;
}

}  // namespace plovit::cadastre::editing
