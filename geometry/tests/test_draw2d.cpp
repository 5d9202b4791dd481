// The 2D preview: the display list, the fit and the world-to-client
// transform, the view modes driven by mouse and wheel events, the drawing
// operations probed pixel by pixel, and the cursor shapes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "Container2D.h"
#include "Draw2D.h"
#include "TextDraw.h"

using namespace plovit;

namespace {

constexpr TColor kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// A shown control of the size showing the box, its paint event drawing what
// the test asks.
struct Draw2DFixture {
  TDraw2D w;
  std::function<void(TDraw2D&)> paint;
  Draw2DFixture(int width, int height, double x0, double y0, double x1, double y1) {
    w.resize(width, height);
    w.SetWorldExtent(x0, y0, x1, y1);
    w.OnPaint = [this](TDraw2D* d) {
      if (paint) paint(*d);
    };
  }
  QImage Render(std::function<void(TDraw2D&)> p) {
    paint = std::move(p);
    w.Repaint();
    return w.Picture().copy();
  }
};

int CountColor(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}

bool IsWhite(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

void SendMouse(TDraw2D& w, QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, int x, int y) {
  const QPointF p(x, y);
  QMouseEvent e(type, p, w.mapToGlobal(p), b, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
void Click(TDraw2D& w, Qt::MouseButton b, int x, int y) {
  SendMouse(w, QEvent::MouseButtonPress, b, b, x, y);
  SendMouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton, x, y);
}
void Wheel(TDraw2D& w, int x, int y, int delta) {
  const QPointF p(x, y);
  QWheelEvent e(p, w.mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(&w, &e);
}

void ShowFocused(TDraw2D& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  w.setFocus();
  QApplication::processEvents();
}

}  // namespace

// --- the display list ----------------------------------------------------------

TEST(Container2D, EntitiesAndOrder) {
  TContainer2D c;
  c.AddText(0, 0, 1, 1, 0, 0, txLeft, "DejaVu Sans", "", kBlack, false);
  EXPECT_EQ(c.CountObj(), 0);  // an empty text adds nothing
  c.AddText(0, 0, 1, 1, 0, 0, txLeft, "DejaVu Sans", "T", kBlack, false);
  c.AddChenRect(0, 0, 1, 1, 0, bsSolid, kRed, kRed, psSolid);
  c.AddPolyStart(0, 0, 2.5, kBlue, psDash);
  c.AddPolyClose();  // one vertex: nothing
  c.AddLine(0, 0, 1, 1, 0, kBlack, psSolid);
  c.AddPolyVx(3, 4);  // still goes to the polyline started before the line
  c.AddPoint(1, 2, kGreen, true);
  c.AddCircle(1, 1, 3, kBlack, psSolid);
  c.AddArc(1, 1, 3, 0, 1, kBlack, psSolid, true);
  c.AddPolyStart(0, 0, 2.5, kBlue, psSolid);
  c.AddPolyVx(1, 0);
  c.AddPolyClose();

  const TObjType kinds[] = {otText, otChenRect, otPoly, otLine, otPoint, otCircle, otArc, otPoly};
  ASSERT_EQ(c.CountObj(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.GetObj(i).ObjType, kinds[i]) << i;
  EXPECT_EQ(c.GetObj(7).ObjIdx, 1);
  const TObjPoly* dashed = c.GetPoly(0);
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->Count(), 2);
  EXPECT_EQ(dashed->Width(), 0.0);  // not solid: width 0
  EXPECT_EQ(c.GetPoly(1)->Width(), 2.5);
  EXPECT_EQ(c.GetPoly(1)->Count(), 3);
  EXPECT_EQ(c.GetPoly(1)->GetVx(2).x, 0.0);  // closed on its first vertex

  LineRec l = c.GetLine(0);
  l.x2 = 9;
  c.SetLine(1, l);  // index equal to the count: nothing
  EXPECT_EQ(c.GetLine(0).x2, 1.0);
  c.SetLine(0, l);
  EXPECT_EQ(c.GetLine(0).x2, 9.0);
  EXPECT_EQ(c.GetObj(3).ObjType, otLine);  // keeps its place

  c.ClearAll();
  EXPECT_EQ(c.CountObj(), 0);
  EXPECT_FALSE(c.OutOfMemory());
  EXPECT_EQ(c.GetPoly(0), nullptr);
}

// Entities are drawn in the order they were added: a text added before a
// filled rectangle lies under it; a polyline of one vertex is not drawn; the
// background list is grey and dotted.
TEST(Container2D, DrawnInOrderOfAddition) {
  Draw2DFixture f(200, 200, 0, 0, 200, 200);
  TContainer2D& c = f.w.Container2D();
  c.AddText(100, 100, 40, 120, 0, 10, txMidCenter, "DejaVu Sans", "HHH", kBlack, false);
  c.AddChenRect(20, 20, 180, 180, 0, bsSolid, kRed, kRed, psSolid);
  c.AddPolyStart(10, 10, 0, kBlue, psSolid);
  QImage img = f.Render(nullptr);
  EXPECT_EQ(CountColor(img, qRgb(0, 0, 0)), 0);
  EXPECT_EQ(CountColor(img, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 161 * 161);

  c.ClearAll();
  f.w.TmpContainer2D().AddLine(0, 100, 200, 100, 5, kRed, psSolid);
  img = f.Render(nullptr);
  const int grey = CountColor(img, qRgb(192, 192, 192));
  EXPECT_GT(grey, 40);
  EXPECT_LT(grey, 160);  // dotted, one pixel wide
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 0);
}

// --- fit and transform ------------------------------------------------------------

TEST(Draw2D, FitAndTransform) {
  struct Case {
    const char* name;
    int w, h;
    double x0, y0, x1, y1;
  } cases[] = {
      {"wide control", 200, 100, 0, 0, 100, 100},
      {"tall control", 100, 200, 0, 0, 100, 100},
      {"square", 300, 300, -10, -10, 10, 10},
      {"wide box", 300, 200, 0, 0, 1000, 10},
      {"tall box", 300, 200, 0, 0, 10, 1000},
      {"national grid", 640, 480, 599000.25, 399500.5, 601000.75, 400700.125},
      {"one millimetre", 250, 170, 500000.0, 300000.0, 500000.001, 300000.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDraw2D w;
    w.resize(c.w, c.h);
    w.SetWorldExtent(c.x1, c.y1, c.x0, c.y0);  // corners in any order
    const double dx = c.x1 - c.x0, dy = c.y1 - c.y0, sx = c.w / dx, sy = c.h / dy;
    double scale;
    int64_t ox = 0, oy = 0;
    if (sy > sx) {
      scale = sx;
      oy = -std::llround((c.h - dy * sx) / 2);
    } else {
      scale = sy;
      ox = std::llround((c.w - dx * sy) / 2);
    }
    EXPECT_DOUBLE_EQ(w.ScaleFactor(), scale);
    EXPECT_NEAR(double(w.ClientOffsetX()), double(ox), 1);  // halves go to even
    EXPECT_NEAR(double(w.ClientOffsetY()), double(oy), 1);
    // The visible box holds the extent, centred.
    EXPECT_LE(w.ClipXMin(), c.x0 + 1e-9 * std::fabs(c.x0));
    EXPECT_GE(w.ClipXMax(), c.x1 - 1e-9 * std::fabs(c.x1));
    EXPECT_LE(w.ClipYMin(), c.y0 + 1e-9 * std::fabs(c.y0));
    EXPECT_GE(w.ClipYMax(), c.y1 - 1e-9 * std::fabs(c.y1));
    EXPECT_NEAR((w.ClipXMin() + w.ClipXMax()) / 2, (c.x0 + c.x1) / 2, 1 / scale);
    EXPECT_NEAR((w.ClipYMin() + w.ClipYMax()) / 2, (c.y0 + c.y1) / 2, 1 / scale);
    // Client -> world -> client.
    for (int64_t px : {int64_t(0), int64_t(1), int64_t(c.w / 3), int64_t(c.w - 1)})
      for (int64_t py : {int64_t(0), int64_t(c.h / 2), int64_t(c.h - 1)}) {
        const double X = w.Client2WorldX(px), Y = w.Client2WorldY(py);
        EXPECT_DOUBLE_EQ(X, double(px - w.ClientOffsetX()) / scale + c.x0);
        EXPECT_NEAR(double(w.World2ClientX(X + 0.5 / scale)), double(px), 0);
        EXPECT_NEAR(double(w.World2ClientY(Y - 0.5 / scale)), double(py), 0);
      }
  }
  // The two designed examples exactly.
  TDraw2D a;
  a.resize(200, 100);
  a.SetWorldExtent(0, 0, 100, 100);
  EXPECT_EQ(a.ScaleFactor(), 1.0);
  EXPECT_EQ(a.ClientOffsetX(), 50);
  EXPECT_EQ(a.ClientOffsetY(), 0);
  EXPECT_EQ(a.World2ClientX(0), 50);
  EXPECT_EQ(a.World2ClientY(0), 100);
  a.resize(100, 200);
  a.FitToClient();
  EXPECT_EQ(a.ClientOffsetX(), 0);
  EXPECT_EQ(a.ClientOffsetY(), -50);

  // Degenerate extents change nothing.
  a.SetWorldExtent(5, 5, 5, 10);
  a.SetWorldExtent(5, 5, 10, 5);
  EXPECT_EQ(a.WorldXMin(), 0.0);
  EXPECT_EQ(a.WorldYMax(), 100.0);
}

TEST(Draw2D, FarCoordinatesSaturate) {
  Draw2DFixture f(200, 200, 0, 0, 1e-6, 1e-6);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(f.w.World2ClientX(1e300), kMax);
  EXPECT_EQ(f.w.World2ClientX(-1e300), kMin);
  EXPECT_EQ(f.w.World2ClientY(1e300), kMin);
  EXPECT_EQ(f.w.World2ClientY(-1e300), kMax);
  EXPECT_EQ(f.w.World2ClientX(1e12), kMax);  // 2e20 pixels
  EXPECT_GT(f.w.World2ClientX(1e6), 0);      // 2e14 pixels: no wrap
  // Entities far outside draw nothing, or only their visible part, and never
  // wrap into the view.
  const QImage img = f.Render([](TDraw2D& d) {
    d.ChenRect(1e12, 1e12, 2e12, 2e12, 1, bsSolid, kRed, kRed, psSolid);
    d.ChenRect(-1e12, -1e12, -2e12, -2e12, 1, bsSolid, kRed, kRed, psSolid);
    d.Circle(1e15, 1e15, 1, kRed, psSolid);
    d.Arc(-1e15, 0, 1, 0, 3, kRed, psSolid, true);
    d.DrawText(1e12, 1e12, 1, 1, 0, 0, txLeft, "DejaVu Sans", "far", kRed, false);
    d.DrawText(-1e12, -1e12, "far", kRed, false);
    d.Line(-1e12, 0.5e-6, 1e12, 0.5e-6, 0, kBlue, psSolid);
  });
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 0);
  EXPECT_EQ(CountColor(img, qRgb(0, 0, 255)), 200);
}

// --- modes, mouse and wheel ---------------------------------------------------------

TEST(Draw2D, ModesFromMouseAndCommands) {
  struct Step {
    std::function<void(TDraw2D&)> act;
    TViewMode mode;
    int viewReady;        // OnViewReady raised so far
    double left, width;   // the visible box's left edge and width in world units
  };
  auto pressL = [](int x, int y) { return [x, y](TDraw2D& w) { Click(w, Qt::LeftButton, x, y); }; };
  auto pressR = [](int x, int y) { return [x, y](TDraw2D& w) { Click(w, Qt::RightButton, x, y); }; };
  auto pressM = [](int x, int y) { return [x, y](TDraw2D& w) { Click(w, Qt::MiddleButton, x, y); }; };
  auto zoomIn = [](TDraw2D& w) { w.DoZoomIn(); };
  auto zoomWin = [](TDraw2D& w) { w.DoZoomWin(); };
  auto pan = [](TDraw2D& w) { w.DoPanNormal(); };
  auto drag = [](TDraw2D& w) { w.DoPanRealTime(); };
  // 200 x 100 pixels showing (0, 0)-(100, 100): scale 1, world x = client x - 50.
  struct Scenario {
    const char* name;
    std::vector<Step> steps;
  } scenarios[] = {
      {"zoom in twice", {{zoomIn, vmZoomIn, 0, -50, 200}, {zoomIn, vmReady, 1, -50, 200}}},
      {"right click in zoom in",
       {{zoomIn, vmZoomIn, 0, -50, 200}, {pressL(50, 50), vmZoomIn, 0, -25, 100}, {pressR(60, 60), vmReady, 1, -25, 100}}},
      {"window steps back",
       {{zoomWin, vmWindowIn_1, 0, -50, 200}, {pressL(10, 10), vmWindowIn_2, 0, -50, 200},
        {pressR(30, 30), vmWindowIn_1, 0, -50, 200}, {pressL(10, 10), vmWindowIn_2, 0, -50, 200},
        {pressL(110, 60), vmWindowIn_1, 0, -40, 100}, {pressM(5, 5), vmReady, 1, -40, 100}}},
      {"window command twice",
       {{zoomWin, vmWindowIn_1, 0, -50, 200}, {pressL(10, 10), vmWindowIn_2, 0, -50, 200},
        {zoomWin, vmReady, 1, -50, 200}}},
      {"pan",
       {{pan, vmPan_1, 0, -50, 200}, {pressL(100, 50), vmPan_2, 0, -50, 200}, {pressR(0, 0), vmPan_1, 0, -50, 200},
        {pressL(100, 50), vmPan_2, 0, -50, 200}, {pressL(130, 40), vmPan_1, 0, -80, 200},
        {pressR(0, 0), vmReady, 1, -80, 200}}},
      {"drag pan",
       {{drag, vmPanRealTime, 0, -50, 200}, {pressM(1, 1), vmReady, 1, -50, 200}, {drag, vmPanRealTime, 1, -50, 200},
        {drag, vmReady, 2, -50, 200}}},
      {"zoom out and fit",
       {{[](TDraw2D& w) { w.DoZoomOut(); }, vmZoomOut, 0, -50, 200}, {pressL(100, 50), vmZoomOut, 0, -150, 400},
        {[](TDraw2D& w) { w.DoFitAll(); }, vmReady, 1, -150, 400}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    TDraw2D w;
    w.resize(200, 100);
    w.SetWorldExtent(0, 0, 100, 100);
    int ready = 0, downs = 0;
    w.OnViewReady = [&ready](TDraw2D*) { ++ready; };
    w.OnMouseDown = [&downs](TDraw2D*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    ShowFocused(w);
    int i = 0;
    for (const Step& st : s.steps) {
      SCOPED_TRACE(i++);
      st.act(w);
      EXPECT_EQ(w.ViewMode(), st.mode);
      EXPECT_EQ(ready, st.viewReady);
      EXPECT_NEAR(w.ClipXMin(), st.left, 1e-9);
      EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), st.width, 1e-9);
    }
    EXPECT_EQ(downs, 0);  // only in the resting mode
  }
}

TEST(Draw2D, ZoomWindowAndPanMoveTheExtent) {
  TDraw2D w;
  w.resize(200, 100);
  w.SetWorldExtent(0, 0, 100, 100);  // scale 1, world x = client x - 50
  ShowFocused(w);
  int downs = 0;
  w.OnMouseDown = [&downs](TDraw2D*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    downs += b == Qt::LeftButton && x == 7 && y == 8;
  };
  Click(w, Qt::LeftButton, 7, 8);
  EXPECT_EQ(downs, 1);

  // Click zoom at the centre: width halves, the point under the cursor stays.
  const double w0 = w.ClipXMax() - w.ClipXMin();
  const double cx = w.Client2WorldX(100), cy = w.Client2WorldY(50);
  w.DoZoomIn();
  Click(w, Qt::LeftButton, 100, 50);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0 / 2, 1e-9);
  EXPECT_NEAR(w.Client2WorldX(100), cx, 1e-9);
  EXPECT_NEAR(w.Client2WorldY(50), cy, 1e-9);
  EXPECT_EQ(w.ViewMode(), vmZoomIn);
  w.DoZoomIn();
  w.DoZoomOut();
  Click(w, Qt::LeftButton, 100, 50);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0, 1e-9);
  w.DoZoomOut();

  // Window from two clicks.
  w.SetWorldExtent(0, 0, 100, 100);
  const double ax = w.Client2WorldX(60), ay = w.Client2WorldY(20), bx = w.Client2WorldX(100), by = w.Client2WorldY(60);
  w.DoZoomWin();
  Click(w, Qt::LeftButton, 60, 20);
  Click(w, Qt::LeftButton, 100, 60);
  EXPECT_DOUBLE_EQ(w.WorldXMin(), ax);
  EXPECT_DOUBLE_EQ(w.WorldXMax(), bx);
  EXPECT_DOUBLE_EQ(w.WorldYMin(), by);
  EXPECT_DOUBLE_EQ(w.WorldYMax(), ay);
  w.DoZoomWin();

  // Two-click pan: the anchor's world point goes under the second click.
  w.SetWorldExtent(0, 0, 100, 100);
  const double px = w.Client2WorldX(100), py = w.Client2WorldY(50);
  w.DoPanNormal();
  Click(w, Qt::LeftButton, 100, 50);
  Click(w, Qt::LeftButton, 130, 40);
  EXPECT_NEAR(w.Client2WorldX(130), px, 1e-9);
  EXPECT_NEAR(w.Client2WorldY(40), py, 1e-9);
  EXPECT_EQ(w.ViewMode(), vmPan_1);
  w.DoPanNormal();

  // Drag pan follows the mouse while the left button is held.
  w.SetWorldExtent(0, 0, 100, 100);
  const double qx = w.Client2WorldX(100);
  w.DoPanRealTime();
  SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 100, 50);
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 110, 50);
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 125, 50);
  EXPECT_NEAR(w.Client2WorldX(125), qx, 1e-9);
  EXPECT_EQ(w.ViewMode(), vmPanRealTime);
  SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 125, 50);
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 150, 50);  // no button: no pan
  EXPECT_NEAR(w.Client2WorldX(125), qx, 1e-9);

  // A window with a margin in per cent, and a box of a width about a centre.
  w.ZoomWin(30, 20, 10, 10, 10);
  EXPECT_DOUBLE_EQ(w.WorldXMin(), 8.0);
  EXPECT_DOUBLE_EQ(w.WorldYMax(), 21.0);
  w.ZoomCenter(50, 50, 20);
  EXPECT_DOUBLE_EQ(w.WorldXMin(), 40.0);
  EXPECT_DOUBLE_EQ(w.WorldXMax(), 60.0);
  EXPECT_DOUBLE_EQ(w.WorldYMin(), 45.0);
  EXPECT_DOUBLE_EQ(w.WorldYMax(), 55.0);

  // Zoom to a box with the margin, and the margin's bounds.
  w.DoZoomAll(0, 0, 100, 40);
  EXPECT_DOUBLE_EQ(w.WorldXMin(), -5.0);
  EXPECT_DOUBLE_EQ(w.WorldYMax(), 42.0);
  EXPECT_EQ(w.ViewMode(), vmReady);
  for (auto [set, got] : {std::pair{150, 100}, {-3, 0}, {37, 37}}) {
    w.SetProcZoomExtraMg(set);
    EXPECT_EQ(w.ProcZoomExtraMg(), got);
  }
}

TEST(Draw2D, WheelZoomsOnTheSecondNotification) {
  TDraw2D w;
  w.resize(200, 100);
  w.SetWorldExtent(0, 0, 100, 100);
  ShowFocused(w);
  ASSERT_TRUE(w.hasFocus());
  int downs = 0, ups = 0;
  w.OnMouseWheelDown = [&downs](TDraw2D*, Qt::KeyboardModifiers, QPoint, bool&) { ++downs; };
  w.OnMouseWheelUp = [&ups](TDraw2D*, Qt::KeyboardModifiers, QPoint, bool&) { ++ups; };
  const double w0 = w.ClipXMax() - w.ClipXMin();
  Wheel(w, 100, 50, -120);
  EXPECT_DOUBLE_EQ(w.ClipXMax() - w.ClipXMin(), w0);
  Wheel(w, 100, 50, -120);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0 * 1.25, 1e-9);
  Wheel(w, 100, 50, 120);
  Wheel(w, 100, 50, 120);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0, 1e-9);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
  // On the edge of the client area: counted, no zoom.
  Wheel(w, 0, 50, -120);
  Wheel(w, 0, 50, -120);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0, 1e-9);
  // Suspended between the two clicks of a window.
  w.DoZoomWin();
  Click(w, Qt::LeftButton, 10, 10);
  Wheel(w, 100, 50, -120);
  Wheel(w, 100, 50, -120);
  EXPECT_NEAR(w.ClipXMax() - w.ClipXMin(), w0, 1e-9);
}

// --- drawing operations --------------------------------------------------------------

// A white 200 x 200 control showing (0, 0)-(200, 200): client (x, 200 - y).
TEST(Draw2DOps, SegmentsClippedWidthsAndColours) {
  Draw2DFixture f(200, 200, 0, 0, 200, 200);
  ASSERT_EQ(f.w.ScaleFactor(), 1.0);
  // Both ends left of the view: nothing.
  QImage img = f.Render([](TDraw2D& d) { d.Line(-50, 10, -10, 150, 0, kRed, psSolid); });
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 0);

  // Ends of a segment inside the view, from the transform.
  img = f.Render([](TDraw2D& d) { d.Line(20, 30, 120, 80, 0, kRed, psSolid); });
  EXPECT_EQ(img.pixel(20, 170), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(120, 120), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(img, 18, 171));
  EXPECT_TRUE(IsWhite(img, 122, 119));

  // Crossing the view: only its visible part; LineTo keeps the unclipped end.
  double penX = 0;
  img = f.Render([&penX](TDraw2D& d) {
    d.Canvas()->setPen(QPen(Qt::red, 0));
    d.MoveTo(-500, 100);
    d.LineTo(700, 100);
    penX = d.CurrentX();
  });
  EXPECT_EQ(penX, 700.0);
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 200);
  for (int x : {0, 199}) EXPECT_EQ(img.pixel(x, 100), qRgb(255, 0, 0));

  // A colour equal to the background is drawn in its complement.
  img = f.Render([](TDraw2D& d) { d.Line(0, 50, 200, 50, 0, kWhite, psSolid); });
  EXPECT_EQ(CountColor(img, qRgb(0, 0, 0)), 200);

  // Widths: world 0.5 at scale 4 is 2 pixels; dashed is 1 pixel.
  Draw2DFixture g(200, 200, 0, 0, 50, 50);
  ASSERT_EQ(g.w.ScaleFactor(), 4.0);
  struct {
    TPenStyle style;
    int rows;
  } widths[] = {{psSolid, 2}, {psDash, 1}};
  for (auto& c : widths) {
    img = g.Render([&c](TDraw2D& d) { d.Line(5, 25, 45, 25, 0.5, kBlue, c.style); });
    int rows = 0;
    for (int y = 0; y < 200; ++y) rows += img.pixel(100, y) == qRgb(0, 0, 255) || img.pixel(101, y) == qRgb(0, 0, 255);
    EXPECT_EQ(rows, c.rows) << int(c.style);
  }
}

TEST(Draw2DOps, RectanglesMarkersCirclesArcs) {
  Draw2DFixture f(200, 200, 0, 0, 200, 200);
  // Corners of a framed rectangle: columns 10 and 60, rows 160 and 190.
  QImage img = f.Render([](TDraw2D& d) { d.ChenRect(10, 10, 60, 40, 0, bsSolid, kRed, kBlue, psSolid); });
  for (auto [x, y] : {std::pair{10, 160}, {60, 160}, {10, 190}, {60, 190}}) EXPECT_EQ(img.pixel(x, y), qRgb(255, 0, 0));
  for (auto [x, y] : {std::pair{9, 160}, {61, 160}, {10, 159}, {10, 191}}) EXPECT_TRUE(IsWhite(img, x, y));
  EXPECT_EQ(img.pixel(35, 175), qRgb(0, 0, 255));

  // Covering the whole view: only filled; with a clear brush nothing.
  img = f.Render([](TDraw2D& d) { d.ChenRect(-10, -10, 300, 300, 5, bsSolid, kRed, kBlue, psSolid); });
  EXPECT_EQ(CountColor(img, qRgb(0, 0, 255)), 200 * 200);
  img = f.Render([](TDraw2D& d) { d.ChenRect(-10, -10, 300, 300, 5, bsClear, kRed, kBlue, psSolid); });
  EXPECT_EQ(CountColor(img, qRgb(255, 255, 255)), 200 * 200);

  // A marker at a point just outside the view is not drawn.
  img = f.Render([](TDraw2D& d) {
    d.DrawPointMarker(-0.5, 100, kRed, true);
    d.DrawPointMarker(100, 200.5, kRed, true);
  });
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 0);
  img = f.Render([](TDraw2D& d) { d.DrawPointMarker(100, 100, kRed, true); });
  EXPECT_EQ(img.pixel(100, 100), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(img, 96, 100));
  EXPECT_TRUE(IsWhite(img, 104, 100));

  // Circle of radius 50 about (100, 100): its four extreme points.
  img = f.Render([](TDraw2D& d) { d.Circle(100, 100, 50, kRed, psSolid); });
  for (auto [x, y] : {std::pair{50, 100}, {149, 100}, {100, 50}, {100, 149}})
    EXPECT_EQ(img.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
  EXPECT_TRUE(IsWhite(img, 100, 100));

  // An upper half arc: counter-clockwise from 0 to pi, nothing below the centre.
  img = f.Render([](TDraw2D& d) { d.Arc(100, 100, 50, 0, 3.14159265358979, kRed, psSolid, false); });
  EXPECT_EQ(img.pixel(100, 50), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(img, 100, 149));
  // Filled chord of the same half.
  img = f.Render([](TDraw2D& d) { d.Arc(100, 100, 50, 0, 3.14159265358979, kRed, psSolid, true); });
  EXPECT_EQ(img.pixel(100, 70), qRgb(255, 0, 0));
  EXPECT_TRUE(IsWhite(img, 100, 130));
  // A box whose coordinates sum to 32768 or more is not drawn.
  Draw2DFixture g(200, 200, 0, 0, 200, 200);
  // Arcs through the middle of the view from centres far down right: the box
  // of the first sums to about 32800, of the second to about 32600.
  img = g.Render([](TDraw2D& d) { d.Arc(8200, -8000, std::sqrt(2.0) * 8100, 2, 2.7, kRed, psSolid, false); });
  EXPECT_EQ(CountColor(img, qRgb(255, 0, 0)), 0);
  img = g.Render([](TDraw2D& d) { d.Arc(8150, -7950, std::sqrt(2.0) * 8050, 2, 2.7, kRed, psSolid, false); });
  EXPECT_GT(CountColor(img, qRgb(255, 0, 0)), 150);
}

TEST(Draw2DOps, Labels) {
  Draw2DFixture f(200, 200, 0, 0, 200, 200);
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  f.w.setFont(font);
  QRect r(1, 2, 3, 4), got;
  QImage img = f.Render([&](TDraw2D& d) {
    d.DrawTextMidCentr(100, 100, "", kRed, true, r);
    d.DrawText(100, 100, "", kRed, true);
    d.DrawTextMidCentr(50, 50, "Mid", kRed, false, got);
  });
  EXPECT_EQ(r, QRect(1, 2, 3, 4));  // empty text: untouched
  const QSize sz = TextSizeWithFont("Mid", font);
  EXPECT_EQ(got, QRect(50 - sz.width() / 2, 150 - sz.height() / 2, sz.width(), sz.height()));
  // All red ink lies in the returned rectangle.
  int inside = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (!IsWhite(img, x, y)) (got.contains(x, y) ? inside : outside)++;
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
  // A label beside and above its point.
  img = f.Render([](TDraw2D& d) { d.DrawText(100, 100, "Lbl", kRed, true); });
  const QRect lr(100 + sz.height() / 2, 100 - 2 - sz.height() / 2, TextSizeWithFont("Lbl", font).width(), sz.height());
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (!IsWhite(img, x, y)) {
        ASSERT_TRUE(lr.contains(x, y)) << x << "," << y;
      }
  // The rotated centred label stays about its point.
  img = f.Render([](TDraw2D& d) { d.DrawTextMidCentr(100, 100, 90, "Rotated", kRed); });
  int minx = 200, maxx = 0, miny = 200, maxy = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (!IsWhite(img, x, y)) {
        minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
      }
  EXPECT_NEAR((minx + maxx) / 2.0, 100, 3);
  EXPECT_NEAR((miny + maxy) / 2.0, 100, 3);
  EXPECT_GT(maxy - miny, maxx - minx);  // upright
}

TEST(Draw2DOps, TextRoutines) {
  struct {
    int n, d, m, want;
  } cases[] = {{1, 96, 96, 1},  {3, 96, 144, 5},   {-3, 96, 144, -5}, {5, 2, 1, 3}, {-5, 2, 1, -3},
               {7, 0, 3, -1},  {INT32_MAX, 1, 2, -1}, {10, -4, 1, -3}, {2, 96, 120, 3}};
  for (auto& c : cases) EXPECT_EQ(MulDivSwap(c.n, c.d, c.m), c.want) << c.n << "*" << c.m << "/" << c.d;
  QFont font("DejaVu Sans");
  font.setPixelSize(20);
  const QSize sz = TextSizeWithFont("Wide text", font);
  EXPECT_EQ(sz.height(), QFontMetrics(font).height());
  EXPECT_GT(sz.width(), TextSizeWithFont("Wide", font).width());
  QImage img(200, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    DrawTextAtXY(p, 5, 7, "Wide text");
  }
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (!IsWhite(img, x, y)) {
        ASSERT_TRUE(QRect(5, 7, sz.width(), sz.height()).contains(x, y)) << x << "," << y;
      }
}

// --- cursor shapes ---------------------------------------------------------------------

TEST(Draw2D, CursorShapesDrawnTwiceLeaveThePicture) {
  Draw2DFixture f(160, 120, 0, 0, 100, 100);
  f.w.Container2D().AddChenRect(10, 10, 90, 90, 0, bsDiagCross, kRed, kBlue, psSolid);
  f.w.Container2D().AddText(50, 50, 20, 60, 0.5, 5, txMidCenter, "DejaVu Sans", "Abc", kBlack, false);
  f.Render(nullptr);
  ShowFocused(f.w);
  const QImage before = f.w.Picture().copy();
  for (TCursorStyle style : {csOldCad, csModern})
    for (int m = vmReady; m <= vmPanRealTime; ++m) {
      f.w.SetCursorStyle(style);
      for (auto [x, y] : {std::pair{40, 30}, {0, 0}, {159, 119}, {-5, 300}}) {
        f.w.DrawViewCursor(x, y, TViewMode(m));
        f.w.DrawViewCursor(x, y, TViewMode(m));
        ASSERT_EQ(f.w.Picture(), before) << int(style) << " mode " << m << " at " << x << "," << y;
      }
    }
  f.w.SetDimRectToMove(30, 20);
  f.w.SetUseMoveRect(true);
  for (auto [x, y] : {std::pair{40, 30}, {150, 110}, {-20, 10}}) {
    f.w.DrawMoveRect(x, y);
    EXPECT_NE(f.w.Picture(), before);
    f.w.DrawMoveRect(x, y);
    ASSERT_EQ(f.w.Picture(), before) << x << "," << y;
  }
  // Mouse moves in a mode: the shape follows, the lists are not redrawn, and
  // leaving the control removes it.
  f.w.SetCursorStyle(csOldCad);
  f.w.SetUseMoveRect(false);
  f.w.DoZoomOut();
  int paints = 0;
  f.w.OnPaint = [&paints](TDraw2D*) { ++paints; };
  SendMouse(f.w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 30, 30);
  EXPECT_NE(f.w.Picture(), before);
  SendMouse(f.w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 70, 40);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&f.w, &leave);
  EXPECT_EQ(f.w.Picture(), before);
  EXPECT_EQ(paints, 0);
  // The four cursors exist at both sizes.
  for (int n : {crDrawNorm, crZoomOut, crZoomIn, crDrawPan}) {
    EXPECT_EQ(Draw2DCursorImage(n, 32).size(), QSize(32, 32));
    EXPECT_EQ(Draw2DCursorImage(n, 64).size(), QSize(64, 64));
    EXPECT_FALSE(Draw2DCursor(n).pixmap().isNull());
  }
}
