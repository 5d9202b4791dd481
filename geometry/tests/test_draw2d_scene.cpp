// The 2D preview's picture: a fixed scene of every entity kind compared with
// a committed picture, and CAD-like texts measured in the image for every
// alignment and several angles.
//
// PLOVIT_WRITE_REFERENCE=1 writes the scene's picture over the committed one
// (look at it before committing).
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "Draw2D.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit;

namespace {

constexpr double kScenePi = 3.14159265358979323846;

bool SceneInk(QRgb c) { return qGray(c) < 160; }

struct SceneText {
  double x, y, h, l, angle;
  TTextAlign align;
  const char* text;
  TColor color;
};

// World box (500000, 300000)-(500160, 300120) on a 320 x 240 control: scale 2.
const SceneText kSceneTexts[] = {
    {500010, 300100, 8, 60, 0, txLeft, "Parcel 12", 0x000000},
    {500080, 300060, 6, 40, 30 * kScenePi / 180, txMidCenter, "Road 4", 0x800000},
    {500150, 300020, 5, 30, 200 * kScenePi / 180, txTopRight, "Ditch", 0x008000},
    {500150, 300060, 5, 40, kScenePi / 2, txMidLeft, "North side", 0x000080},
};

void FillScene(TDraw2D& w) {
  TContainer2D& c = w.Container2D();
  const double X = 500000, Y = 300000;
  c.AddChenRect(X - 10, Y - 10, X + 170, Y + 130, 0, bsSolid, 0x000000, 0xF0FFFF, psSolid);  // covers the view
  c.AddChenRect(X + 100, Y + 80, X + 150, Y + 110, 0.5, bsDiagCross, 0x0000C0, 0xC08000, psSolid);
  c.AddLine(X - 20, Y + 5, X + 200, Y + 40, 1.5, 0x0000FF, psSolid);  // clipped at both ends
  c.AddLine(X + 20, Y - 30, X + 60, Y + 150, 0, 0x00A000, psDash);   // clipped at both ends
  c.AddPolyStart(X + 20, Y + 20, 0, 0x800080, psSolid);
  c.AddPolyVx(X + 60, Y + 25);
  c.AddPolyVx(X + 50, Y + 55);
  c.AddPolyVx(X + 25, Y + 45);
  c.AddPolyClose();
  c.AddCircle(X + 120, Y + 40, 18, 0x008080, psSolid);
  c.AddArc(X + 40, Y + 90, 15, 0, 2.5, 0xFF0000, psSolid, false);
  c.AddArc(X + 130, Y + 15, 10, 3.5, 6.0, 0x00C0C0, psSolid, true);
  c.AddPoint(X + 70, Y + 10, 0x0000FF, true);
  c.AddPoint(X + 80, Y + 10, 0x0000FF, false);
  c.AddPoint(X + 155, Y + 115, 0xE0F8FF, true);  // the background's colour: drawn in its complement
  for (const SceneText& t : kSceneTexts)
    c.AddText(t.x, t.y, t.h, t.l, t.angle, t.h / 4, t.align, "DejaVu Sans", t.text, t.color, false);
  TContainer2D& bg = w.TmpContainer2D();
  bg.AddLine(X, Y + 60, X + 160, Y + 60, 3, 0x0000FF, psSolid);
  bg.AddCircle(X + 80, Y + 60, 50, 0x0000FF, psSolid);
  bg.AddPolyStart(X, Y, 2, 0x0000FF, psSolid);
  bg.AddPolyVx(X + 160, Y + 120);
}

}  // namespace

TEST(Draw2DScene, MatchesTheCommittedPicture) {
  TDraw2D w;
  w.resize(320, 240);
  w.SetColor(0xE0F8FF);
  w.SetWorldExtent(500000, 300000, 500160, 300120);
  ASSERT_DOUBLE_EQ(w.ScaleFactor(), 2.0);
  FillScene(w);
  w.Repaint();
  const QImage got = w.Picture().convertToFormat(QImage::Format_RGB32);
  const QString ref = test::TestDataDir() + "/data/draw2d_scene.png";
  if (qEnvironmentVariableIntValue("PLOVIT_WRITE_REFERENCE") == 1) {
    ASSERT_TRUE(got.save(ref));
  }
  const QImage want = QImage(ref).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(want.size(), got.size()) << ref.toStdString();

  // Text areas: the texts' boxes with a margin; elsewhere pixel for pixel.
  QRegion texts;
  for (const SceneText& t : kSceneTexts) {
    const CadTextPlan p = w.PlanCadText(t.x, t.y, t.h, t.l, t.angle, t.h / 4, t.align, "DejaVu Sans", t.text, false);
    ASSERT_TRUE(p.Valid) << t.text;
    texts += p.Bounds.adjusted(-3, -3, 3, 3);
  }
  int textPixels = 0, textDiff = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
      if (texts.contains(QPoint(x, y))) {
        ++textPixels;
        textDiff += SceneInk(a) != SceneInk(b);
      } else {
        ASSERT_EQ(a, b) << "geometry differs at " << x << "," << y;
      }
    }
  EXPECT_LE(textDiff, textPixels / 50) << "text pixels differing in ink: " << textDiff << " of " << textPixels;

  // Independent probes from the transform: client = (2 (X - 500000), 240 - 2 (Y - 300000)).
  // The hatched rectangle's corners (outline 1 pixel for 0.5 units at scale 2).
  const QRgb outline = qRgb(0xC0, 0, 0);
  for (auto [x, y] : {std::pair{200, 20}, {300, 20}, {200, 80}, {300, 80}}) EXPECT_EQ(got.pixel(x, y), outline) << x << "," << y;
  // The solid red segment enters at the left edge at Y = 300005 + 20 x 35 / 220.
  const double yEdge = 5 + 20.0 * 35 / 220;
  const int row = int(240 - 2 * yEdge);
  bool red = false;
  for (int dy = -2; dy <= 2; ++dy) red |= got.pixel(0, row + dy) == qRgb(255, 0, 0);
  EXPECT_TRUE(red);
  // The filled point marker at (500070, 300010) -> (140, 220).
  EXPECT_EQ(got.pixel(140, 220), qRgb(255, 0, 0));
  EXPECT_EQ(got.pixel(160, 220), qRgb(0xFF, 0xFF, 0xF0));  // the hollow one's centre: the fill below
  // A marker in the background's colour shows in the complement.
  EXPECT_EQ(got.pixel(310, 10), qRgb(0xFF - 0xFF, 0xFF - 0xF8, 0xFF - 0xE0));
}

// A CAD-like text: its ink spans Ltxt x scale along its direction, its
// letters stand on the baseline of the box the alignment places, and its
// font's ascent is Htxt x scale.
TEST(Draw2DScene, CadTextsFillTheirBoxes) {
  TDraw2D w;
  w.resize(400, 400);
  w.SetWorldExtent(0, 0, 400, 400);
  const double H = 40, L = 200, P = 200;
  int checked = 0;
  for (double deg : {0.0, 90.0, 30.0, 200.0})
    for (int al = txLeft; al <= txTopRight; ++al) {
      SCOPED_TRACE(testing::Message() << deg << " degrees, alignment " << al);
      const double th = deg * kScenePi / 180;
      w.OnPaint = [&](TDraw2D* d) {
        d->DrawText(P, P, H, L, th, 10, TTextAlign(al), "DejaVu Sans", "HEH", 0x000000, false);
      };
      w.Repaint();
      const QImage img = w.Picture();
      const CadTextPlan plan = w.PlanCadText(P, P, H, L, th, 10, TTextAlign(al), "DejaVu Sans", "HEH", false);
      ASSERT_TRUE(plan.Valid);
      EXPECT_NEAR(plan.Ascent, H, 1);
      // The box's baseline start, from the alignment.
      const double along[] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1}, across[] = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1};
      const double ux = std::cos(th), uy = -std::sin(th), vx = -std::sin(th), vy = -std::cos(th);
      const double bx = P - along[al] * L * ux - across[al] * H * vx, by = (400 - P) - along[al] * L * uy - across[al] * H * vy;
      double amin = 1e9, amax = -1e9, cmin = 1e9, cmax = -1e9;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (SceneInk(img.pixel(x, y))) {
            const double px = x + 0.5 - bx, py = y + 0.5 - by;
            const double a = px * ux + py * uy, c = px * vx + py * vy;
            amin = std::min(amin, a), amax = std::max(amax, a), cmin = std::min(cmin, c), cmax = std::max(cmax, c);
          }
      ASSERT_LT(amin, amax) << "no ink";
      EXPECT_NEAR(amax - amin, L, 2);
      EXPECT_NEAR(amin, 0, 2);
      // On the baseline; upright texts sit a quarter of the line gap higher.
      EXPECT_NEAR(cmin, 0, 0.1 * H);
      EXPECT_LE(cmax, H + 0.1 * H);  // capitals reach below the ascent
      EXPECT_GE(cmax, 0.9 * H);
      ++checked;
    }
  EXPECT_EQ(checked, 36);

  // Not taller than MinPixHtxt: the picture stays untouched.
  w.SetMinPixHtxt(40);
  w.OnPaint = [&](TDraw2D* d) { d->DrawText(P, P, H, L, 0, 10, txLeft, "DejaVu Sans", "HEH", 0x000000, false); };
  w.Repaint();
  QImage blank(w.Picture().size(), w.Picture().format());
  blank.fill(Qt::white);
  EXPECT_EQ(w.Picture(), blank);
  w.SetMinPixHtxt(0);
  // A text far longer than the view, seen close up: only what lies in the
  // view is drawn.
  w.OnPaint = [&](TDraw2D* d) {
    d->DrawText(-1e5, 190, 50, 3e5, 0, 10, txLeft, "DejaVu Sans", "HIHIHIHIHIHIHIHIHIHIHIHIHI", 0x000000, false);
  };
  w.Repaint();
  int ink = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) ink += SceneInk(w.Picture().pixel(x, y));
  EXPECT_GT(ink, 400);
  // Ink narrower than a pixel (a zero-width space has none): no stretching.
  const CadTextPlan dot = w.PlanCadText(P, P, 10, 5, 0, 0, txLeft, "DejaVu Sans", QString(QChar(0x200B)), false);
  EXPECT_TRUE(dot.Valid);
  EXPECT_EQ(dot.Stretch, 1.0);
}
