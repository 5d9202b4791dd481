// Parcel annotation geometry: widths across the outline, dimension points,
// cardinal sides, side directions, bisectors, side midpoints and the layout
// of the three parcel labels.
#include "PolyAnnotation.h"
#include "PolyLabels.h"
#include "TextMeasure.h"

#include <QList>

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

namespace {

constexpr double kPi = 3.14159265358979323846;

TPoly2D Poly(std::initializer_list<TPt2DRec> pts, bool closed = true) {
  TPoly2D p;
  for (const TPt2DRec& r : pts) p.AddPoint(r);
  p.SetClosed(closed);
  return p;
}

const TPoly2D kSquare = Poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});

void ExpectPt(const TPt2DRec& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.X, x, 1e-9) << what;
  EXPECT_NEAR(p.Y, y, 1e-9) << what;
}

}  // namespace

TEST(PolyAnnotation, WidthAcrossDirection) {
  EXPECT_EQ(GetLngLinTaiere(Poly({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}, false), 5, 2, kPi / 2), 0);
  const TPoly2D rect = Poly({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}});
  EXPECT_NEAR(GetLngLinTaiere(rect, 5, 2, kPi / 2), 4, 1e-9);
  EXPECT_NEAR(GetLngLinTaiere(rect, 5, 2, 0), 10, 1e-9);
  EXPECT_NEAR(GetLngLinTaiere(rect, 2, 1, kPi / 4), std::sqrt(2.0) * 4, 1e-9);  // top 3, bottom 1 away
  // A half disc over (0,0)-(10,0): the arc is met 4 ahead, the chord 1 behind.
  const TPoly2D half = Poly({{0, 0, 0}, {10, 0, 1}});
  EXPECT_NEAR(GetLngLinTaiere(half, 5, 1, kPi / 2), 5, 1e-9);
  EXPECT_NEAR(GetLngLinTaiere(half, 5, 1, 3 * kPi / 2), 5, 1e-9);
}

TEST(PolyAnnotation, DimensionPointsSidesAndDirections) {
  TPt2DRec ext, v1, v2;
  EXPECT_FALSE(GetPointsForDim(Poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false), 1, ext, v1, v2));
  ASSERT_TRUE(GetPointsForDim(Poly({{0, 0, 0}, {10, 0, 0}, {15, 5, 0}, {0, 5, 0}}), 1, ext, v1, v2));
  ExpectPt(v1, 0, 0, "pvx1");
  ExpectPt(v2, 10, 0, "pvx2");
  ExpectPt(ext, 10, -1, "pext");
  // Rectangles (either way round) get their first side, the outside point
  // beside its end vertex; an L keeps the side at its inner corner, found first.
  const struct {
    TPoly2D poly;
    double v1x, v1y, v2x, v2y, ex, ey;
  } corners[] = {
      {Poly({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}), 0, 0, 10, 0, 10, -1},
      {Poly({{0, 0, 0}, {0, 4, 0}, {10, 4, 0}, {10, 0, 0}}), 0, 0, 0, 4, -1, 4},
      {Poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}, {5, 5, 0}, {0, 5, 0}}), 5, 10, 5, 5, 4, 5},
  };
  for (const auto& c : corners) {
    ASSERT_TRUE(GetPointsForDim(c.poly, 1, ext, v1, v2));
    ExpectPt(v1, c.v1x, c.v1y, "corner pvx1");
    ExpectPt(v2, c.v2x, c.v2y, "corner pvx2");
    ExpectPt(ext, c.ex, c.ey, "corner pext");
  }

  TPoly2D sq = kSquare;
  double x1, y1, x2, y2;
  EXPECT_FALSE(GetSegmCardinal(TPoly2D(), cpNord, x1, y1, x2, y2));
  sq.SetMinMax(true);
  const struct {
    TCardinalPosition pos;
    double x1, y1, x2, y2;
  } sides[] = {{cpNord, 10, 10, 0, 10}, {cpSud, 0, 0, 10, 0}, {cpEst, 10, 0, 10, 10}, {cpVest, 0, 10, 0, 0}};
  for (const auto& s : sides) {
    ASSERT_TRUE(GetSegmCardinal(sq, s.pos, x1, y1, x2, y2)) << s.pos;
    EXPECT_EQ(QList<double>({x1, y1, x2, y2}), QList<double>({s.x1, s.y1, s.x2, s.y2})) << s.pos;
  }

  double dir = -1;
  ASSERT_TRUE(GetOrientSegm(sq, {10, 5, 0}, dir));
  EXPECT_NEAR(dir, kPi / 2, 1e-12);
  ASSERT_TRUE(GetOrientSegm(sq, {0, 5, 0}, dir));  // on the closing side
  EXPECT_NEAR(dir, 3 * kPi / 2, 1e-12);
  ASSERT_TRUE(GetOrientSegm(sq, {0, 0, 0}, dir));  // a vertex: the closing side comes first
  EXPECT_NEAR(dir, 3 * kPi / 2, 1e-12);
  EXPECT_FALSE(GetOrientSegm(sq, {5, 5, 0}, dir));
  EXPECT_EQ(dir, 0);

  EXPECT_NEAR(GetOrientBisPoint(sq, 0), kPi / 4, 1e-12);
  EXPECT_NEAR(GetOrientBisPoint(sq, 2), 5 * kPi / 4, 1e-12);
  const TPoly2D open = Poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  EXPECT_EQ(GetOrientBisPoint(open, 0), 0);
  EXPECT_EQ(GetOrientBisPoint(sq, 4), 0);
  ExpectPt(GetPointMedSegm(sq, 3), 0, 5, "closing side");
  ExpectPt(GetPointMedSegm(open, 2), 0, 0, "no side");
  ExpectPt(GetPointMedSegm(open, 1), 10, 5, "side 1");
}

TEST(PolyLabels, StackedLayoutAndSingleText) {
  TPoly2D sq = kSquare;
  TPt2DRec p1, p2, p3;
  double dir = -1;
  GetDrawTextsElem(sq, "", "", "100 mp", "romans.shx", false, false, false, 0, 1, 1, 0, p1, p2, p3, dir);
  const double label = sq.Ocen();
  EXPECT_EQ(dir, label);
  ExpectPt(p1, sq.Pcen().X, sq.Pcen().Y, "one text");
  ExpectPt(p3, sq.Pcen().X, sq.Pcen().Y, "one text");
  GetDrawTextsElem(sq, "12", "Ion", "100 mp", "romans.shx", false, true, false, 0, 1, 1, 0, p1, p2, p3, dir);
  EXPECT_EQ(dir, 0);
  ExpectPt(p1, 5, 6.375, "number");
  ExpectPt(p2, 5, 4.875, "name");
  ExpectPt(p3, 5, 3.5, "area");
  // Along the square's own label direction the width across is 10: stacked
  // too, the same offsets turned with the text.
  GetDrawTextsElem(sq, "12", "Ion", "100 mp", "romans.shx", false, false, false, 0, 1, 1, 0, p1, p2, p3, dir);
  EXPECT_EQ(dir, label);
  const double ux = std::cos(dir + kPi / 2), uy = std::sin(dir + kPi / 2);
  ExpectPt(p1, 5 + 1.375 * ux, 5 + 1.375 * uy, "number");
  ExpectPt(p2, 5 - 0.125 * ux, 5 - 0.125 * uy, "name");
  ExpectPt(p3, 5 - 1.5 * ux, 5 - 1.5 * uy, "area");
  GetDrawTextsElem(sq, "", "", "", "romans.shx", false, true, false, 0, 1, 1, 0, p1, p2, p3, dir);
  ExpectPt(p1, 0, 0, "no text");
}

// A narrow parcel puts the texts side by side; one too small for them moves
// them out past its outline.
TEST(PolyLabels, SideBySideAndOutside) {
  TPoly2D small = Poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  TPt2DRec p1, p2, p3;
  double dir = 0;
  const QString font = "romans.shx";
  const double a = CalcLngText("12", font, 1, 0.8), b = CalcLngText("Ion", font, 1, 0.8),
               c = CalcLngText("1 mp", font, 0.75, 0.8);
  GetDrawTextsElem(small, "12", "Ion", "1 mp", font, true, false, false, 100, 1, 0.8, 0.2, p1, p2, p3, dir);
  const TPt2DRec pc = small.Pcen();
  auto at = [&](double along, double up) {
    return TPt2DRec{pc.X + along * std::cos(dir) + up * std::cos(dir + kPi / 2),
                    pc.Y + along * std::sin(dir) + up * std::sin(dir + kPi / 2), 0};
  };
  TPt2DRec e = at(-(b / 2 + 1.5 + a / 2 + 0.2), 0);
  ExpectPt(p1, e.X, e.Y, "number left");
  ExpectPt(p2, pc.X, pc.Y, "name");
  e = at(b / 2 + 1.5 + c / 2, 0);
  ExpectPt(p3, e.X, e.Y, "area right");

  GetDrawTextsElem(small, "12", "Ion", "1 mp", font, true, false, true, 100, 1, 0.8, 0.2, p1, p2, p3, dir);
  // Out through the side half a unit up, then half a text height beyond it
  // and a third of it more: 0.5 + 0.5 + 1/3.
  e = at(0, 0.5 + 0.5 + 1.0 / 3);
  ExpectPt(p2, e.X, e.Y, "name outside");
  e = at(b / 2 + 1.5 + c / 2, 0.5 + 0.5 + 1.0 / 3);
  ExpectPt(p3, e.X, e.Y, "area outside");
}
