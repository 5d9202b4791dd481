#include "Draw2D.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "TextDraw.h"
#include "TextMeasure.h"

namespace plovit {

namespace {

constexpr double kDraw2DPi = 3.14159265358979323846;
constexpr TColor kDraw2DFaintGrey = 0xC0C0C0;

// Truncation toward zero that saturates to the 64-bit range (NaN gives 0).
int64_t Draw2DTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(v);
}

// Rounding to the nearest integer, halves to even, saturating.
int64_t Draw2DRound(double v) { return Draw2DTrunc(std::nearbyint(v)); }

int Draw2DClamp(int64_t v, int lo, int hi) { return int(v < lo ? lo : (v > hi ? hi : v)); }
// A client position handed to the painter for labels: far enough outside
// any control to stay invisible, never near the integer range's ends.
int Draw2DPix(int64_t v) { return Draw2DClamp(v, -(1 << 24), 1 << 24); }

QColor Draw2DRgb(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

Qt::PenStyle Draw2DPenStyle(TPenStyle s) {
  switch (s) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    case psAlternate: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle Draw2DBrushStyle(TBrushStyle s) {
  switch (s) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// The box (l, t)-(r, b) with r and b outside, as the painter strokes it:
// a 1-pixel outline on columns l and r - 1, rows t and b - 1.
QRectF Draw2DBox(double l, double t, double r, double b) { return QRectF(l, t, r - 1 - l, b - 1 - t); }

// A move by d along the angle phi on the client (y down).
void Draw2DMove(double& x, double& y, double d, double phi) {
  x += d * std::cos(phi);
  y -= d * std::sin(phi);
}

// --- the four cursors ---------------------------------------------------------

QImage Draw2DMakeCursor(int number, int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  const double k = size / 32.0;
  p.scale(k, k);
  auto stroke = [&p](const std::function<void()>& draw) {
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    draw();
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    draw();
  };
  p.setBrush(Qt::NoBrush);
  switch (number) {
    case crDrawNorm:
      stroke([&p] {
        p.drawLine(16, 2, 16, 12);
        p.drawLine(16, 20, 16, 30);
        p.drawLine(2, 16, 12, 16);
        p.drawLine(20, 16, 30, 16);
        p.drawRect(14, 14, 4, 4);
      });
      break;
    case crZoomIn:
    case crZoomOut:
      stroke([&p, number] {
        p.drawEllipse(2, 2, 16, 16);
        p.drawLine(16, 16, 28, 28);
        p.drawLine(6, 10, 14, 10);
        if (number == crZoomIn) p.drawLine(10, 6, 10, 14);
      });
      break;
    case crDrawPan:
      stroke([&p] {
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
        p.drawLine(16, 3, 12, 7);
        p.drawLine(16, 3, 20, 7);
        p.drawLine(16, 29, 12, 25);
        p.drawLine(16, 29, 20, 25);
        p.drawLine(3, 16, 7, 12);
        p.drawLine(3, 16, 7, 20);
        p.drawLine(29, 16, 25, 12);
        p.drawLine(29, 16, 25, 20);
      });
      break;
    default:
      return QImage();
  }
  return img;
}

}  // namespace

QImage Draw2DCursorImage(int number, int size) {
  if (size != 32 && size != 64) return QImage();
  return Draw2DMakeCursor(number, size);
}

QCursor Draw2DCursor(int number) {
  static QMap<int, QCursor> registered;
  if (registered.isEmpty()) {
    for (int n : {crDrawNorm, crZoomOut, crZoomIn, crDrawPan}) {
      // The 64-pixel picture on screens of double density.
      QPixmap pm = QPixmap::fromImage(Draw2DMakeCursor(n, 64));
      pm.setDevicePixelRatio(2.0);
      const bool lens = n == crZoomIn || n == crZoomOut;
      registered.insert(n, QCursor(pm, lens ? 10 : 16, lens ? 10 : 16));
    }
  }
  return registered.value(number, QCursor(Qt::ArrowCursor));
}

// --- construction and properties ------------------------------------------------

TDraw2D::TDraw2D(QWidget* parent)
    : QWidget(parent),
      FContainer2D(std::make_unique<TContainer2D>(this)),
      FTmpContainer2D(std::make_unique<TContainer2D>(this)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetColor(0xFFFFFF);
  UpdatePix();
  FitToClient();
}

TDraw2D::~TDraw2D() = default;

void TDraw2D::SetColor(TColor color) {
  FColor = color & 0xFFFFFF;
  FBkgInversColor = ~FColor & 0xFFFFFF;
  FImageValid = false;
  update();
}

void TDraw2D::SetProcZoomExtraMg(int v) { FProcZoomExtraMg = v < 0 ? 0 : (v > 100 ? 100 : v); }

void TDraw2D::UpdatePix() {
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  Fpix1 = MulDivSwap(1, 96, dpi);
  Fpix2 = MulDivSwap(2, 96, dpi);
  Fpix3 = MulDivSwap(3, 96, dpi);
}

QColor TDraw2D::Q(TColor c) const { return Draw2DRgb((c & 0xFFFFFF) == FColor ? FBkgInversColor : c); }

// --- transform ----------------------------------------------------------------------

void TDraw2D::SetWorldExtent(double x0, double y0, double x1, double y1) {
  if (x0 == x1 || y0 == y1) return;
  FWorldXMin = std::min(x0, x1);
  FWorldXMax = std::max(x0, x1);
  FWorldYMin = std::min(y0, y1);
  FWorldYMax = std::max(y0, y1);
  FitToClient();
}

void TDraw2D::FitToClient() {
  const double dx = FWorldXMax - FWorldXMin, dy = FWorldYMax - FWorldYMin;
  if (dx != 0 && dy != 0) {
    const double sy = height() / dy, sx = width() / dx;
    if (sy > sx) {
      if (sx > 1e-10) {
        FScaleFactor = sx;
        FClientOffsetX = 0;
        FClientOffsetY = -Draw2DRound((height() - dy * sx) / 2);
      }
    } else if (sy > 1e-10) {
      FScaleFactor = sy;
      FClientOffsetX = Draw2DRound((width() - dx * sy) / 2);
      FClientOffsetY = 0;
    }
  }
  SetClipMinMax();
}

void TDraw2D::SetClipMinMax() {
  FClipXMin = Client2WorldX(0);
  FClipXMax = Client2WorldX(width());
  FClipYMin = Client2WorldY(height());
  FClipYMax = Client2WorldY(0);
}

double TDraw2D::Client2WorldX(int64_t x) const { return double(x - FClientOffsetX) / FScaleFactor + FWorldXMin; }
double TDraw2D::Client2WorldY(int64_t y) const {
  return double(FClientOffsetY + height() - y) / FScaleFactor + FWorldYMin;
}
int64_t TDraw2D::World2ClientX(double x) const {
  return Draw2DTrunc((x - FWorldXMin) * FScaleFactor + double(FClientOffsetX));
}
int64_t TDraw2D::World2ClientY(double y) const {
  return Draw2DTrunc(height() - (y - FWorldYMin) * FScaleFactor + double(FClientOffsetY));
}

// --- zooming and panning ---------------------------------------------------------------

void TDraw2D::DoZoomAll(double Xmin, double Ymin, double Xmax, double Ymax) {
  const double mx = std::fabs(Xmax - Xmin) * FProcZoomExtraMg / 100.0;
  const double my = std::fabs(Ymax - Ymin) * FProcZoomExtraMg / 100.0;
  SetWorldExtent(Xmin - mx, Ymin - my, Xmax + mx, Ymax + my);
  DoFitAll();
}

void TDraw2D::DoFitAll() {
  FViewMode = vmReady;
  FPrevMode = vmReady;
  FWheelStoped = false;
  const bool shown = FMoveShown;
  const int mx = FPrevMoveX, my = FPrevMoveY;
  ToggleMoveRectOff();
  setCursor(Draw2DCursor(crDrawNorm));
  if (OnViewReady) OnViewReady(this);
  Repaint();
  if (shown) ToggleMoveRect(mx, my);
}

void TDraw2D::ZoomWin(double X1, double Y1, double X2, double Y2, int AProcZoomExtraMg) {
  const double x0 = std::min(X1, X2), x1 = std::max(X1, X2), y0 = std::min(Y1, Y2), y1 = std::max(Y1, Y2);
  double mx = 0, my = 0;
  if (AProcZoomExtraMg > 0) {
    mx = (x1 - x0) * AProcZoomExtraMg / 100.0;
    my = (y1 - y0) * AProcZoomExtraMg / 100.0;
  }
  SetWorldExtent(x0 - mx, y0 - my, x1 + mx, y1 + my);
  Repaint();
}

void TDraw2D::ZoomCenter(double X, double Y, double WidthX) {
  if (FClipXMax - FClipXMin > 1e-10 && FClipYMax - FClipYMin > 1e-10 && width() > 0) {
    const double hx = WidthX / 2, hy = WidthX / 2 * height() / width();
    SetWorldExtent(X - hx, Y - hy, X + hx, Y + hy);
  }
  Repaint();
}

void TDraw2D::ZoomScalePos(int X, int Y, double Scale) {
  const double px = Client2WorldX(X), py = Client2WorldY(Y);
  const int64_t hx = Draw2DRound(Scale / 2 * width()), hy = Draw2DRound(Scale / 2 * height());
  const double x0 = Client2WorldX(X - hx), y0 = Client2WorldY(Y + hy);
  const double x1 = Client2WorldX(X + hx), y1 = Client2WorldY(Y - hy);
  if (!(std::fabs(x1 - x0) > 1e-10 && std::fabs(y1 - y0) > 1e-10)) return;
  ToggleMoveRectOff();
  SetWorldExtent(x0, y0, x1, y1);
  const double dx = px - Client2WorldX(X), dy = py - Client2WorldY(Y);
  FWorldXMin += dx;
  FWorldXMax += dx;
  FWorldYMin += dy;
  FWorldYMax += dy;
  SetClipMinMax();
  FPrevMode = vmReady;
  Repaint();
  ToggleMoveRect(X, Y);
}

void TDraw2D::ZoomAtMouseWheel(int X, int Y, double Scale) {
  if (!hasFocus() || FWheelStoped) return;
  ++FNrWheel;
  const QPoint c = mapFromGlobal(QPoint(X, Y));
  if (c.x() > 0 && c.x() < width() && c.y() > 0 && c.y() < height() && FNrWheel >= 2) {
    FNrWheel = 0;
    ZoomScalePos(c.x(), c.y(), Scale);
  }
}

void TDraw2D::EnterMode(TViewMode mode) {
  FViewMode = mode;
  setCursor(Qt::BlankCursor);
}

void TDraw2D::DoZoomIn() {
  if (FViewMode == vmZoomIn) return DoFitAll();
  EnterMode(vmZoomIn);
  FWheelStoped = false;
}

void TDraw2D::DoZoomOut() {
  if (FViewMode == vmZoomOut) return DoFitAll();
  EnterMode(vmZoomOut);
  FWheelStoped = false;
}

void TDraw2D::DoZoomWin() {
  if (FViewMode == vmWindowIn_1 || FViewMode == vmWindowIn_2) return DoFitAll();
  EnterMode(vmWindowIn_1);
}

void TDraw2D::DoPanNormal() {
  if (FViewMode == vmPan_1 || FViewMode == vmPan_2) return DoFitAll();
  EnterMode(vmPan_1);
}

void TDraw2D::DoPanRealTime() {
  if (FViewMode == vmPanRealTime) return DoFitAll();
  EnterMode(vmPanRealTime);
  FWheelStoped = false;
}

void TDraw2D::DoZoomPrev() { FWheelStoped = false; }

void TDraw2D::DoMoveRect() {
  Repaint();
  FPrevMoveX = FPrevMoveY = -32768;
  FUseMoveRect = FPrevUseMove = true;
  FWheelStoped = false;
  setCursor(Qt::BlankCursor);
}

void TDraw2D::SetDimRectToMove(double DX, double DY) {
  FMoveDX = DX;
  FMoveDY = DY;
}

void TDraw2D::PanTo(int X, int Y) {
  if (!(FClipXMax - FClipXMin > 1e-10 && FClipYMax - FClipYMin > 1e-10)) return;
  const double dx = Client2WorldX(FCursAnchorX) - Client2WorldX(X);
  const double dy = Client2WorldY(FCursAnchorY) - Client2WorldY(Y);
  FWorldXMin += dx;
  FWorldXMax += dx;
  FWorldYMin += dy;
  FWorldYMax += dy;
  SetClipMinMax();
  FPrevMode = vmReady;
  FViewMode = vmPan_1;
  Repaint();
}

void TDraw2D::WindowTo(int X, int Y) {
  if (!(FClipXMax - FClipXMin > 1e-9 && FClipYMax - FClipYMin > 1e-9)) return;
  SetWorldExtent(Client2WorldX(X), Client2WorldY(Y), Client2WorldX(FCursAnchorX), Client2WorldY(FCursAnchorY));
  FPrevMode = vmReady;
  FViewMode = vmWindowIn_1;
  Repaint();
}

void TDraw2D::LeaveMode() {
  FViewMode = vmReady;
  setCursor(Draw2DCursor(crDrawNorm));
  if (OnViewReady) OnViewReady(this);
}

// --- painting --------------------------------------------------------------------------

void TDraw2D::Repaint() {
  if (FStopPaint) return;
  RenderScene();
  update();
}

void TDraw2D::RenderScene() {
  const QSize sz = size().expandedTo(QSize(1, 1));
  if (FImage.size() != sz) FImage = QImage(sz, QImage::Format_RGB32);
  FImage.fill(Draw2DRgb(FColor));
  QPainter p(&FImage);
  p.setFont(font());
  p.setBrush(Draw2DRgb(FColor));
  p.setPen(QPen(Qt::black, 1));
  FCanvas = &p;
  auto ownerPaint = [this] {
    if (!OnPaint) return;
    FitToClient();
    OnPaint(this);
  };
  if (FDrawContainerFirst) {
    DrawContainer(*FContainer2D, false);
    DrawContainer(*FTmpContainer2D, true);
    ownerPaint();
  } else {
    ownerPaint();
    DrawContainer(*FContainer2D, false);
    DrawContainer(*FTmpContainer2D, true);
  }
  FCanvas = nullptr;
  p.end();
  FImageValid = true;
  // A fresh picture holds no cursor shape and no move rectangle.
  FPrevMode = vmReady;
  FMoveShown = false;
}

void TDraw2D::DrawContainer(const TContainer2D& c, bool faint) {
  auto col = [faint](TColor v) { return faint ? kDraw2DFaintGrey : v; };
  auto sty = [faint](TPenStyle s) { return faint ? psDot : s; };
  auto wid = [faint](double w) { return faint ? 0.0 : w; };
  for (int i = 0; i < c.CountObj(); ++i) {
    const ObjOrderRec o = c.GetObj(i);
    switch (o.ObjType) {
      case otPoint: {
        const PointRec r = c.GetPoint(o.ObjIdx);
        DrawPointMarker(r.x, r.y, col(r.Cul), r.IsDrawFull);
        break;
      }
      case otLine: {
        const LineRec r = c.GetLine(o.ObjIdx);
        Line(r.x1, r.y1, r.x2, r.y2, wid(r.Wlin), col(r.Cul), sty(r.LStyle));
        break;
      }
      case otPoly: {
        const TObjPoly* poly = c.GetPoly(o.ObjIdx);
        if (!poly || poly->Count() < 2) break;
        InitPropLines(wid(poly->Width()), col(poly->Color()), sty(poly->PenStyle()));
        for (int k = 0; k + 1 < poly->Count(); ++k) {
          const Point2DRec a = poly->GetVx(k), b = poly->GetVx(k + 1);
          LineSimple(a.x, a.y, b.x, b.y);
        }
        DonePropLines();
        break;
      }
      case otChenRect: {
        const ChenRectRec r = c.GetChenRect(o.ObjIdx);
        ChenRect(r.x1, r.y1, r.x2, r.y2, wid(r.Wlin), r.BStyle, col(r.CulLin), col(r.CulHas), sty(r.LStyle));
        break;
      }
      case otCircle: {
        const CircleRec r = c.GetCircle(o.ObjIdx);
        Circle(r.x, r.y, r.Rz, col(r.Cul), sty(r.LStyle));
        break;
      }
      case otArc: {
        const ArcRec r = c.GetArc(o.ObjIdx);
        Arc(r.x, r.y, r.Rz, r.Ustart, r.Uend, col(r.Cul), sty(r.LStyle), r.Full);
        break;
      }
      case otText: {
        const TextRec r = c.GetText(o.ObjIdx);
        DrawText(r.x, r.y, r.Htxt, r.Ltxt, r.UtxtX, r.otmDescent, r.Align, r.FontName, r.Txt, col(r.TxtColor),
                 r.Italic);
        break;
      }
    }
  }
}

void TDraw2D::paintEvent(QPaintEvent*) {
  if (FStopPaint) return;
  if (!FImageValid || FImage.size() != size().expandedTo(QSize(1, 1))) RenderScene();
  QPainter p(this);
  p.drawImage(0, 0, FImage);
}

void TDraw2D::resizeEvent(QResizeEvent* e) {
  UpdatePix();
  SetClipMinMax();
  if (FStopPaint) return;
  QWidget::resizeEvent(e);
  FImageValid = false;
  update();
}

// --- cursor feedback ---------------------------------------------------------------

void TDraw2D::DrawXorLine(QPainter& p, int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }

void TDraw2D::DrawViewCursor(int x, int y, TViewMode mode) {
  const bool modern = FCursorStyle == csModern;
  auto systemCursor = [this](int n) { setCursor(Draw2DCursor(n)); };
  if (FImage.isNull()) return;
  QPainter p(&FImage);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(Draw2DRgb(FBkgInversColor), 0, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  const int W = width(), H = height();
  auto crossHair = [&] {
    DrawXorLine(p, x, 0, x, H);
    DrawXorLine(p, 0, y, W, y);
  };
  auto rubberRect = [&] {
    const QRect r = QRect(QPoint(FCursAnchorX, FCursAnchorY), QPoint(x, y)).normalized();
    p.drawRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
  };
  switch (mode) {
    case vmReady:
      if (modern && !hasFocus())
        setCursor(Qt::ArrowCursor);
      else
        systemCursor(crDrawNorm);
      break;
    case vmZoomIn:
      if (modern) {
        systemCursor(crZoomIn);
      } else {
        const int dx = int(Draw2DRound(W * 0.25)), dy = int(Draw2DRound(H * 0.25));
        p.drawRect(x - dx, y - dy, 2 * dx, 2 * dy);
      }
      break;
    case vmZoomOut:
      if (modern)
        systemCursor(crZoomOut);
      else
        crossHair();
      break;
    case vmWindowIn_1:
      if (modern)
        systemCursor(crDrawNorm);
      else
        crossHair();
      break;
    case vmWindowIn_2:
      rubberRect();
      break;
    case vmPan_1:
      if (modern)
        systemCursor(crDrawPan);
      else
        crossHair();
      break;
    case vmPan_2:
      if (modern) systemCursor(crDrawPan);
      DrawXorLine(p, FCursAnchorX, FCursAnchorY, x, y);
      break;
    case vmPanRealTime:
      systemCursor(crDrawPan);
      break;
  }
  p.end();
  update();
}

void TDraw2D::UpdateViewCursor(int x, int y) {
  if (FPrevMode != vmReady) DrawViewCursor(FPrevCursorX, FPrevCursorY, FPrevMode);
  DrawViewCursor(x, y, FViewMode);
  FPrevMode = FViewMode;
  FPrevCursorX = x;
  FPrevCursorY = y;
}

void TDraw2D::DrawMoveRect(int x, int y) {
  if (!FUseMoveRect || FImage.isNull()) return;
  setCursor(Draw2DCursor(crDrawNorm));
  FMoveW = Draw2DTrunc(FMoveDX * FScaleFactor);
  FMoveH = Draw2DTrunc(-FMoveDY * FScaleFactor);
  int64_t l = x, t = y, r = int64_t(x) + FMoveW, b = int64_t(y) + FMoveH;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const int W = width(), H = height();
  const int L = l < 0 ? -1 : int(l), T = t < 0 ? -1 : int(t);
  const int R = r > W - 1 ? W + 1 : int(r), B = b > H - 1 ? H + 1 : int(b);
  QPainter p(&FImage);
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(QPen(Draw2DRgb(FBkgInversColor), 0, Qt::DotLine));
  // Four lines meeting at the corners without covering one pixel twice.
  DrawXorLine(p, L, T, R - 1, T);
  DrawXorLine(p, R, T, R, B - 1);
  DrawXorLine(p, R, B, L + 1, B);
  DrawXorLine(p, L, B, L, T + 1);
  p.end();
  FPrevMoveX = x;
  FPrevMoveY = y;
  update();
}

void TDraw2D::ToggleMoveRect(int x, int y) {
  if (!FUseMoveRect) return;
  DrawMoveRect(x, y);
  FMoveShown = true;
}

void TDraw2D::ToggleMoveRectOff() {
  if (FMoveShown && FUseMoveRect) DrawMoveRect(FPrevMoveX, FPrevMoveY);
  FMoveShown = false;
}

// --- mouse ---------------------------------------------------------------------------

void TDraw2D::mousePressEvent(QMouseEvent* e) {
  const int X = int(e->position().x()), Y = int(e->position().y());
  const Qt::MouseButton b = e->button();
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (FViewMode == vmWindowIn_1 || FViewMode == vmPan_1) {
    FCursAnchorX = X;
    FCursAnchorY = Y;
  }
  if (b == Qt::LeftButton) {
    switch (FViewMode) {
      case vmReady:
        if (OnMouseDown) OnMouseDown(this, b, mods, X, Y);
        break;
      case vmZoomIn: ZoomScalePos(X, Y, 0.5); break;
      case vmZoomOut: ZoomScalePos(X, Y, 2.0); break;
      case vmWindowIn_1:
      case vmPan_1:
        FViewMode = FViewMode == vmWindowIn_1 ? vmWindowIn_2 : vmPan_2;
        FWheelStoped = true;
        ToggleMoveRectOff();
        FPrevUseMove = FUseMoveRect;
        FUseMoveRect = false;
        break;
      case vmWindowIn_2:
      case vmPan_2:
        if (FViewMode == vmWindowIn_2)
          WindowTo(X, Y);
        else
          PanTo(X, Y);
        FWheelStoped = false;
        FUseMoveRect = FPrevUseMove;
        ToggleMoveRect(X, Y);
        break;
      case vmPanRealTime:
        FCursAnchorX = X;
        FCursAnchorY = Y;
        break;
    }
  } else if (b == Qt::RightButton) {
    if (FViewMode == vmReady) {
      if (OnMouseDown) OnMouseDown(this, b, mods, X, Y);
    } else if (FViewMode == vmWindowIn_2 || FViewMode == vmPan_2) {
      // The shape of the second click goes before the mode changes.
      if (FPrevMode != vmReady) DrawViewCursor(FPrevCursorX, FPrevCursorY, FPrevMode);
      FPrevMode = vmReady;
      FViewMode = FViewMode == vmWindowIn_2 ? vmWindowIn_1 : vmPan_1;
      FUseMoveRect = FPrevUseMove;
      ToggleMoveRect(X, Y);
    } else {
      LeaveMode();
    }
    FWheelStoped = false;
    UpdateViewCursor(X, Y);
  } else if (b == Qt::MiddleButton) {
    if (FViewMode == vmReady) {
      if (OnMouseDown) OnMouseDown(this, b, mods, X, Y);
    } else {
      LeaveMode();
    }
  }
  QWidget::mousePressEvent(e);
}

void TDraw2D::mouseMoveEvent(QMouseEvent* e) {
  const int X = int(e->position().x()), Y = int(e->position().y());
  ToggleMoveRectOff();
  if ((e->buttons() & Qt::LeftButton) && FViewMode == vmPanRealTime) {
    PanTo(X, Y);
    FCursAnchorX = X;
    FCursAnchorY = Y;
    FViewMode = vmPanRealTime;
  }
  ToggleMoveRect(X, Y);
  UpdateViewCursor(X, Y);
  if (OnMouseMove) OnMouseMove(this, e->modifiers(), X, Y);
}

void TDraw2D::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    setFocus(Qt::MouseFocusReason);
    if (OnClick) OnClick(this);
  }
}

void TDraw2D::wheelEvent(QWheelEvent* e) {
  const bool down = e->angleDelta().y() < 0;
  const QPoint g = e->globalPosition().toPoint();
  ZoomAtMouseWheel(g.x(), g.y(), down ? 1.25 : 0.8);
  bool handled = false;
  const QPoint pos = e->position().toPoint();
  if (down) {
    if (OnMouseWheelDown) OnMouseWheelDown(this, e->modifiers(), pos, handled);
  } else if (OnMouseWheelUp) {
    OnMouseWheelUp(this, e->modifiers(), pos, handled);
  }
  e->setAccepted(handled);
}

void TDraw2D::leaveEvent(QEvent* e) {
  if (FPrevMode != vmReady) DrawViewCursor(FPrevCursorX, FPrevCursorY, FPrevMode);
  FPrevMode = vmReady;
  QWidget::leaveEvent(e);
}

// --- drawing operations -----------------------------------------------------------------

bool TDraw2D::ClipLine(double& x1, double& y1, double& x2, double& y2) const {
  auto code = [this](double x, double y) {
    int c = 0;
    if (x < FClipXMin) c |= 1;
    else if (x > FClipXMax) c |= 2;
    if (y < FClipYMin) c |= 4;
    else if (y > FClipYMax) c |= 8;
    return c;
  };
  int c1 = code(x1, y1), c2 = code(x2, y2);
  if (c1 & c2) return false;
  if (c1 == 0 && c2 == 0) return true;
  const double dx = x2 - x1, dy = y2 - y1;
  // End 1 on an x boundary.
  if (c1 & 3) {
    const double xb = (c1 & 1) ? FClipXMin : FClipXMax;
    y1 += dy * (xb - x1) / dx;
    x1 = xb;
    if (y1 < FClipYMin) {
      if (c2 & 4) return false;
      c1 = 4;
    } else if (y1 > FClipYMax) {
      if (c2 & 8) return false;
      c1 = 8;
    } else {
      if (c2 == 0) return true;
      c1 = 0;
    }
  }
  // End 1 on a y boundary.
  if (c1 & 12) {
    const double yb = (c1 & 4) ? FClipYMin : FClipYMax;
    x1 += dx * (yb - y1) / dy;
    y1 = yb;
    if (x1 < FClipXMin || x1 > FClipXMax) return false;
    if (c2 == 0) return true;
  }
  // End 2.
  if (c2 & 3) {
    const double xb = (c2 & 1) ? FClipXMin : FClipXMax;
    y2 += dy * (xb - x2) / dx;
    x2 = xb;
    if (y2 < FClipYMin)
      c2 = 4;
    else if (y2 > FClipYMax)
      c2 = 8;
    else
      return true;
  }
  if (c2 & 12) {
    const double yb = (c2 & 4) ? FClipYMin : FClipYMax;
    x2 += dx * (yb - y2) / dy;
    y2 = yb;
    return true;
  }
  return false;
}

int TDraw2D::LineWidthPix(double Wlin, TPenStyle LStyle, bool testPositive) const {
  if (LStyle != psSolid || (testPositive && !(Wlin > 0))) return 1;
  const int64_t cap = 2 * int64_t(std::max(width(), height()));
  const int64_t w = Draw2DRound(Wlin * FScaleFactor);
  return int(std::clamp<int64_t>(w, 0, cap));
}

void TDraw2D::SetPen(TColor c, TPenStyle s, int width) {
  QPen pen(Q(c), width, Draw2DPenStyle(s), Qt::RoundCap, Qt::RoundJoin);
  FCanvas->setPen(pen);
  FCanvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TDraw2D::DrawPoint(double X, double Y, TColor Cul) {
  if (!FCanvas || X < FClipXMin || X > FClipXMax || Y < FClipYMin || Y > FClipYMax) return;
  FCanvas->setPen(QPen(Q(Cul), 0));
  FCanvas->drawPoint(Draw2DPix(World2ClientX(X)), Draw2DPix(World2ClientY(Y)));
}

void TDraw2D::DrawPointMarker(double X, double Y, TColor Cul, bool IsDrawFull) {
  if (!FCanvas || X < FClipXMin || X > FClipXMax || Y < FClipYMin || Y > FClipYMax) return;
  const int x = Draw2DPix(World2ClientX(X)), y = Draw2DPix(World2ClientY(Y));
  SetPen(Cul, psSolid, Fpix1);
  FCanvas->setBrush(IsDrawFull ? QBrush(Q(Cul)) : QBrush(Qt::NoBrush));
  FCanvas->drawEllipse(Draw2DBox(x - Fpix2, y - Fpix2, x + Fpix3, y + Fpix3));
}

void TDraw2D::MoveTo(double x, double y) {
  FCurrentX = x;
  FCurrentY = y;
}

void TDraw2D::LineTo(double x, double y) {
  double x1 = FCurrentX, y1 = FCurrentY, x2 = x, y2 = y;
  FCurrentX = x;
  FCurrentY = y;
  if (!FCanvas || !ClipLine(x1, y1, x2, y2)) return;
  FCanvas->drawLine(Draw2DPix(World2ClientX(x1)), Draw2DPix(World2ClientY(y1)), Draw2DPix(World2ClientX(x2)),
                    Draw2DPix(World2ClientY(y2)));
}

void TDraw2D::InitPropLines(double Wlin, TColor Cul, TPenStyle LStyle) {
  if (!FCanvas) return;
  FPropWidth = LineWidthPix(Wlin, LStyle, true);
  SetPen(Cul, LStyle, FPropWidth);
  FCanvas->setBrush(Qt::NoBrush);
}

void TDraw2D::LineSimple(double x1, double y1, double x2, double y2) {
  FCurrentX = x2;
  FCurrentY = y2;
  if (!FCanvas || !ClipLine(x1, y1, x2, y2)) return;
  const int cx1 = Draw2DPix(World2ClientX(x1)), cy1 = Draw2DPix(World2ClientY(y1));
  const int cx2 = Draw2DPix(World2ClientX(x2)), cy2 = Draw2DPix(World2ClientY(y2));
  if (cx1 == cx2 && cy1 == cy2 && FPropWidth <= 1) return;
  FCanvas->drawLine(cx1, cy1, cx2, cy2);
}

void TDraw2D::DonePropLines() {
  FPropWidth = 1;
  if (!FCanvas) return;
  QPen pen = FCanvas->pen();
  pen.setWidth(1);
  FCanvas->setPen(pen);
}

void TDraw2D::Line(double x1, double y1, double x2, double y2, double Wlin, TColor Cul, TPenStyle LStyle) {
  FCurrentX = x2;
  FCurrentY = y2;
  if (!FCanvas || !ClipLine(x1, y1, x2, y2)) return;
  const int w = LineWidthPix(Wlin, LStyle, true);
  const int cx1 = Draw2DPix(World2ClientX(x1)), cy1 = Draw2DPix(World2ClientY(y1));
  const int cx2 = Draw2DPix(World2ClientX(x2)), cy2 = Draw2DPix(World2ClientY(y2));
  if (cx1 == cx2 && cy1 == cy2 && w <= 1) return;
  SetPen(Cul, LStyle, w);
  FCanvas->setBrush(Qt::NoBrush);
  FCanvas->drawLine(cx1, cy1, cx2, cy2);
  SetPen(Cul, LStyle, 1);
}

void TDraw2D::ChenRect(double x1, double y1, double x2, double y2, double Wlin, TBrushStyle BStyle, TColor CulLin,
                       TColor CulHas, TPenStyle LStyle) {
  if (!FCanvas) return;
  int64_t l = World2ClientX(x1), t = World2ClientY(y1), r = World2ClientX(x2), b = World2ClientY(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (r < std::numeric_limits<int64_t>::max()) ++r;
  if (b < std::numeric_limits<int64_t>::max()) ++b;
  const int W = width(), H = height();
  if (r <= 0 || l >= W || b <= 0 || t >= H) return;
  SetPen(CulLin, LStyle, 1);
  FCanvas->setBrush(QBrush(Q(CulHas), Draw2DBrushStyle(BStyle)));
  if (l <= 0 && t <= 0 && r >= W && b >= H) {
    if (BStyle == bsClear) return;
    FCanvas->fillRect(QRect(0, 0, W, H), FCanvas->brush());
    return;
  }
  if (LStyle == psSolid) SetPen(CulLin, LStyle, LineWidthPix(Wlin, LStyle, false));
  const int L = Draw2DClamp(l, -32768, 32767), T = Draw2DClamp(t, -32768, 32767);
  const int R = Draw2DClamp(r, -32768, 32767), B = Draw2DClamp(b, -32768, 32767);
  FCanvas->drawRect(Draw2DBox(L, T, R, B));
  SetPen(CulLin, LStyle, 1);
}

void TDraw2D::Circle(double x, double y, double Rz, TColor Cul, TPenStyle LStyle) {
  if (!FCanvas) return;
  const int64_t l = World2ClientX(x - Rz), t = World2ClientY(y + Rz), r = World2ClientX(x + Rz),
                b = World2ClientY(y - Rz);
  if (r <= 0 || l >= width() || b <= 0 || t >= height()) return;
  SetPen(Cul, LStyle, 1);
  FCanvas->setBrush(Qt::NoBrush);
  FCanvas->drawEllipse(Draw2DBox(double(l), double(t), double(r), double(b)));
}

void TDraw2D::Arc(double x, double y, double Rz, double Ustart, double Uend, TColor Cul, TPenStyle LStyle,
                  bool Full) {
  if (!FCanvas) return;
  const int64_t l = World2ClientX(x - Rz), t = World2ClientY(y + Rz), r = World2ClientX(x + Rz),
                b = World2ClientY(y - Rz);
  if (r <= 0 || l >= width() || b <= 0 || t >= height()) return;
  if (std::fabs(double(l) + double(t) + double(r) + double(b)) >= 32768) return;
  const double sx = double(World2ClientX(x + Rz * std::cos(Ustart))), sy = double(World2ClientY(y + Rz * std::sin(Ustart)));
  const double ex = double(World2ClientX(x + Rz * std::cos(Uend))), ey = double(World2ClientY(y + Rz * std::sin(Uend)));
  const QRectF box = Draw2DBox(double(l), double(t), double(r), double(b));
  const QPointF c = box.center();
  const double a0 = std::atan2(-(sy - c.y()), sx - c.x()) * 180 / kDraw2DPi;
  const double a1 = std::atan2(-(ey - c.y()), ex - c.x()) * 180 / kDraw2DPi;
  double span = a1 - a0;
  while (span <= 0) span += 360;
  while (span > 360) span -= 360;
  SetPen(Cul, LStyle, 1);
  const int start16 = int(std::lround(a0 * 16)), span16 = int(std::lround(span * 16));
  if (Full) {
    FCanvas->setBrush(QBrush(Q(Cul)));
    FCanvas->drawChord(box, start16, span16);
  } else {
    FCanvas->setBrush(Qt::NoBrush);
    FCanvas->drawArc(box, start16, span16);
  }
}

QRect TDraw2D::GetTextRect(double X, double Y, const QString& Txt) {
  const QFont f = FCanvas ? FCanvas->font() : font();
  const QSize sz = TextSizeWithFont(Txt, f);
  const int half = QFontInfo(f).pixelSize() / 2;
  const int x = Draw2DPix(World2ClientX(X)), y = Draw2DPix(World2ClientY(Y));
  return QRect(x + half, y - Fpix2 - half, sz.width(), sz.height());
}

void TDraw2D::DrawText(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg) {
  if (!FCanvas || Txt.isEmpty()) return;
  const QSize sz = TextSizeWithFont(Txt, FCanvas->font());
  const int x = Draw2DPix(World2ClientX(X)), y = Draw2DPix(World2ClientY(Y));
  const int left = x + sz.height() / 2, top = y - Fpix2 - sz.height() / 2;
  if (ClearBkg) FCanvas->fillRect(QRect(left, top, sz.width(), sz.height()), Draw2DRgb(FColor));
  FCanvas->setPen(Q(TxtColor));
  FCanvas->setBrush(Qt::NoBrush);
  DrawTextAtXY(*FCanvas, left, top, Txt);
}

void TDraw2D::DrawText(double X, double Y, double Angle, const QString& Txt, TColor TxtColor, bool ClearBkg) {
  if (!FCanvas || Txt.isEmpty()) return;
  const QSize sz = TextSizeWithFont(Txt, FCanvas->font());
  const int x = Draw2DPix(World2ClientX(X)), y = Draw2DPix(World2ClientY(Y));
  const int left = x + sz.height() / 2, top = y - Fpix2 - sz.height() / 2;
  FCanvas->save();
  FCanvas->translate(left, top);
  FCanvas->rotate(-double(Draw2DRound(Angle)));
  if (ClearBkg) FCanvas->fillRect(QRect(0, 0, sz.width(), sz.height()), Draw2DRgb(FColor));
  FCanvas->setPen(Q(TxtColor));
  FCanvas->setBrush(Qt::NoBrush);
  DrawTextAtXY(*FCanvas, 0, 0, Txt);
  FCanvas->restore();
}

void TDraw2D::DrawTextMidCentr(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg,
                               QRect& TextRect) {
  if (!FCanvas || Txt.isEmpty()) return;
  const QSize sz = TextSizeWithFont(Txt, FCanvas->font());
  const int x = Draw2DPix(World2ClientX(X)), y = Draw2DPix(World2ClientY(Y));
  TextRect = QRect(x - sz.width() / 2, y - sz.height() / 2, sz.width(), sz.height());
  if (ClearBkg) FCanvas->fillRect(TextRect, Draw2DRgb(FColor));
  FCanvas->setPen(Q(TxtColor));
  FCanvas->setBrush(Qt::NoBrush);
  DrawTextAtXY(*FCanvas, TextRect.left(), TextRect.top(), Txt);
}

void TDraw2D::DrawTextMidCentr(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg) {
  QRect unused;
  DrawTextMidCentr(X, Y, Txt, TxtColor, ClearBkg, unused);
}

void TDraw2D::DrawTextMidCentr(double X, double Y, double Angle, const QString& Txt, TColor TxtColor) {
  if (!FCanvas || Txt.isEmpty() || !(FScaleFactor > 0)) return;
  const QSize sz = TextSizeWithFont(Txt, FCanvas->font());
  const double up = (Angle + 90) * kDraw2DPi / 180, back = (Angle + 180) * kDraw2DPi / 180;
  const double hx = sz.height() / (2 * FScaleFactor), wx = sz.width() / (2 * FScaleFactor);
  const double Xr = X + hx * std::cos(up) + wx * std::cos(back);
  const double Yr = Y + hx * std::sin(up) + wx * std::sin(back);
  FCanvas->save();
  FCanvas->translate(Draw2DPix(World2ClientX(Xr)), Draw2DPix(World2ClientY(Yr)));
  FCanvas->rotate(-double(Draw2DRound(Angle)));
  FCanvas->setPen(Q(TxtColor));
  FCanvas->setBrush(Qt::NoBrush);
  DrawTextAtXY(*FCanvas, 0, 0, Txt);
  FCanvas->restore();
}

CadTextPlan TDraw2D::PlanCadText(double X, double Y, double Htxt, double Ltxt, double Utxt, double otmDescent,
                                 TTextAlign Align, const QString& FontName, const QString& Txt, bool Italic) const {
  CadTextPlan plan;
  if (Txt.isEmpty()) return plan;
  int64_t a = Draw2DRound(Utxt * 1800 / kDraw2DPi) % 3600;
  if (a < 0) a += 3600;
  plan.Angle10 = int(a);
  const double th = a * kDraw2DPi / 1800;
  plan.Theta = th;
  const double Px = double(World2ClientX(X)), Py = double(World2ClientY(Y));
  const int64_t H = Draw2DTrunc(Htxt * FScaleFactor), L = Draw2DTrunc(Ltxt * FScaleFactor);
  // A font taller than this cannot be made; such a text covers far more than
  // any view anyway.
  if (H <= FMinPixHtxt || L < 1 || H > 32767) return plan;
  plan.H = int(H);
  plan.L = L > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(L);
  static const double kAlong[9] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1};
  static const double kAcross[9] = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1};
  const double back = std::fmod(th + kDraw2DPi, 2 * kDraw2DPi);
  const double down = std::fmod(th + kDraw2DPi + kDraw2DPi / 2, 2 * kDraw2DPi);
  double bx = Px, by = Py;
  Draw2DMove(bx, by, kAlong[Align] * double(L), back);
  Draw2DMove(bx, by, kAcross[Align] * double(H), down);
  double tlx = bx, tly = by;
  Draw2DMove(tlx, tly, double(H), th + kDraw2DPi / 2);
  double trx = tlx, try_ = tly, brx = bx, bry = by;
  Draw2DMove(trx, try_, double(L), th);
  Draw2DMove(brx, bry, double(L), th);
  plan.Bx = bx;
  plan.By = by;
  plan.TLx = tlx;
  plan.TLy = tly;
  const double xs[4] = {bx, tlx, trx, brx}, ys[4] = {by, tly, try_, bry};
  const double minx = *std::min_element(xs, xs + 4), maxx = *std::max_element(xs, xs + 4);
  const double miny = *std::min_element(ys, ys + 4), maxy = *std::max_element(ys, ys + 4);
  const int64_t l = Draw2DRound(minx), r = Draw2DRound(maxx), t = Draw2DRound(miny), b = Draw2DRound(maxy);
  if (r <= 0 || l >= width() || b <= 0 || t >= height()) return plan;
  plan.Bounds = QRect(QPoint(Draw2DPix(l), Draw2DPix(t)), QPoint(Draw2DPix(r) - 1, Draw2DPix(b) - 1));

  // The font, its character height fitted until its outline ascent is H.
  QFont f(FontName.left(31));
  f.setItalic(Italic);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
  int64_t C = std::clamp<int64_t>(Draw2DTrunc((Htxt + otmDescent) * FScaleFactor), 1, 65535);
  f.setPixelSize(int(C));
  FontPixelMetrics m = MeasureFontPixels(f);
  int64_t delta = H - (m.outline ? m.otmAscent : 0);
  for (int n = 0; std::llabs(delta) > 1 && n < 4; ++n) {
    C = std::clamp<int64_t>(C + delta, 1, 65535);
    f.setPixelSize(int(C));
    m = MeasureFontPixels(f);
    delta = H - (m.outline ? m.otmAscent : 0);
  }
  plan.C = int(C);
  plan.Ascent = m.outline ? m.otmAscent : 0;
  plan.Font = f;
  plan.CellAscent = m.tmAscent;

  // From the top of the box to the top of the character cell.
  int t0;
  if (!m.outline) {
    t0 = int(H / 3);
  } else if (a == 0 || a == 1800) {
    t0 = m.tmAscent - m.otmAscent;
  } else if (a == 900 || a == 2700) {
    t0 = m.tmAscent - m.otmAscent + m.otmLineGap / 4;
  } else {
    // The height of the character cell stands for the font box: the two are
    // equal in the fonts this rule was made for, while a font whose box is
    // taller than its cell (DejaVu Sans: 3472 units against 2384) would put
    // a slanted text a third of its height above its baseline.
    const int d = m.tmAscent + m.tmDescent;
    t0 = d + m.otmDescent - m.otmAscent + (m.tmAscent - m.otmDescent - d) / 2;
  }

  // The ink: the advance less the first character's A and the last one's C.
  const CharAbcWidths first = MeasureCharAbc(f, Txt.front()), last = MeasureCharAbc(f, Txt.back());
  const double A0 = first.ok ? first.a : 0;
  const double inkW = TextAdvancePixels(f, Txt) - A0 - (last.ok ? last.c : 0);
  const double stretch = inkW < 1 ? 1.0 : double(L) / inkW;
  plan.Stretch = stretch;
  plan.WidthScale = m.tmAveCharWidth > 0 ? double(Draw2DRound(m.tmAveCharWidth * stretch)) / m.tmAveCharWidth : stretch;
  const double ws = plan.WidthScale;

  double sx = tlx, sy = tly;
  Draw2DMove(sx, sy, A0 * stretch, th + kDraw2DPi);
  Draw2DMove(sx, sy, t0, th + kDraw2DPi / 2);
  sx = std::trunc(sx);
  sy = std::trunc(sy);

  // What the stretched font leaves of the wanted length, spread over the
  // characters a pixel step at a time.
  const double inkStretched = (TextAdvancePixels(f, Txt) - A0 - (last.ok ? last.c : 0)) * ws;
  int64_t R = Draw2DRound(Ltxt * FScaleFactor) - Draw2DRound(inkStretched);
  const int64_t step = std::max<int64_t>(1, std::llabs(R) / std::max<qsizetype>(1, Txt.size()));
  double adv = 0;
  plan.CellHeight = m.tmAscent + m.tmDescent;
  for (const QChar ch : Txt) {
    plan.CharPos.push_back(QPointF(std::trunc(sx + adv * std::cos(th)), std::trunc(sy - adv * std::sin(th))));
    const double before = adv;
    const CharAbcWidths w = MeasureCharAbc(f, ch);
    if (w.ok) adv += (w.a + w.b + w.c) * ws;
    plan.CharAdv.push_back(adv - before);
    if (!w.ok) continue;
    if (R > 0) {
      adv += double(step);
      R -= step;
    } else if (R < 0) {
      adv -= double(step);
      R += step;
    }
    plan.CharAdv.back() = adv - before;
  }
  plan.Valid = true;
  return plan;
}

void TDraw2D::DrawText(double X, double Y, double Htxt, double Ltxt, double Utxt, double otmDescent,
                       TTextAlign Align, const QString& FontName, const QString& Txt, TColor TxtColor, bool Italic) {
  if (!FCanvas || Txt.isEmpty()) return;
  const CadTextPlan plan = PlanCadText(X, Y, Htxt, Ltxt, Utxt, otmDescent, Align, FontName, Txt, Italic);
  if (!plan.Valid) return;
  FCanvas->save();
  FCanvas->setRenderHint(QPainter::TextAntialiasing, true);
  FCanvas->setFont(plan.Font);
  FCanvas->setPen(Q(TxtColor));
  FCanvas->setBrush(Qt::NoBrush);
  const QRectF client(0, 0, width(), height());
  const double ux = std::cos(plan.Theta), uy = -std::sin(plan.Theta);
  const double dx = std::sin(plan.Theta), dy = std::cos(plan.Theta);  // down the cell
  for (int i = 0; i < Txt.size() && i < int(plan.CharPos.size()); ++i) {
    // A character whose cell misses the view is not drawn (a long text
    // seen close up is mostly outside).
    const QPointF o = plan.CharPos[size_t(i)];
    const double cw = std::fabs(plan.CharAdv[size_t(i)]) + 2 * plan.CellHeight, ch = plan.CellHeight;
    const QPointF q[4] = {o, o + QPointF(cw * ux, cw * uy), o + QPointF(ch * dx, ch * dy),
                          o + QPointF(cw * ux + ch * dx, cw * uy + ch * dy)};
    QRectF cell(q[0], q[0]);
    for (const QPointF& c : q) cell |= QRectF(c, QSizeF(1, 1));
    if (!cell.adjusted(-plan.CellHeight, -plan.CellHeight, plan.CellHeight, plan.CellHeight).intersects(client))
      continue;
    FCanvas->save();
    FCanvas->translate(plan.CharPos[size_t(i)]);
    FCanvas->rotate(-plan.Angle10 / 10.0);
    FCanvas->scale(plan.WidthScale, 1.0);
    FCanvas->drawText(QPointF(0, plan.CellAscent), QString(Txt[i]));
    FCanvas->restore();
  }
  FCanvas->restore();
}

}  // namespace plovit
