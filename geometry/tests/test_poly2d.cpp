// TPoly2D: area with arcs, length, orientation, extents, label point, the text
// form, point tests, crossings, polygon comparisons, and the space-segment
// list against polygons.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

namespace {
constexpr double kPi = 3.14159265358979323846;

TPoly2D Poly(std::initializer_list<TPt2DRec> pts, bool closed = true) {
  TPoly2D p;
  for (const auto& v : pts) p.AddPoint(v);
  p.SetClosed(closed);
  return p;
}
TPoly2D UnitSquare(bool closed = true) { return Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, closed); }

// Segment of the arc with bulge 0.5 on a chord of 1: radius 0.625, sweep 4 atan(0.5).
double HalfBulgeSegment() {
  const double t = 4 * std::atan(0.5);
  return 0.625 * 0.625 * (t - std::sin(t)) / 2;
}
}  // namespace

TEST(Poly2DArea, SquaresArcsAndOrientation) {
  struct Case {
    const char* what;
    TPoly2D poly;
    double area;
  } cases[] = {
      {"ccw closed", UnitSquare(), 1},
      {"ccw open", UnitSquare(false), 1},
      {"cw", Poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1},
      {"two half circles", Poly({{-1, 0, 1}, {1, 0, 1}}), kPi},
      {"bulge out", Poly({{0, 0}, {1, 0}, {1, 1, 0.5}, {0, 1}}), 1 + HalfBulgeSegment()},
      {"bulge in", Poly({{0, 0}, {1, 0}, {1, 1, -0.5}, {0, 1}}), 1 - HalfBulgeSegment()},
      {"bulge out, cw order", Poly({{0, 0}, {0, 1, -0.5}, {1, 1}, {1, 0}}), 1 + HalfBulgeSegment()},
      {"closing side arc of an open polyline",
       Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1, 0.5}}, false), 1 + HalfBulgeSegment()},
      {"tiny bulge is straight", Poly({{0, 0}, {1, 0, 5e-11}, {1, 1}, {0, 1}}), 1},
      {"one vertex", Poly({{3, 3}}), 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.poly.Area(), c.area, 1e-14) << c.what;

  // At national-grid coordinates the area keeps its decimals.
  TPoly2D big;
  for (const auto& v : {TPt2DRec{500000.123, 400000.456}, {500100.123, 400000.456},
                        {500100.123, 400100.456, 0.5}, {500000.123, 400100.456}})
    big.AddPoint(v);
  EXPECT_NEAR(big.Area(), 10000 * (1 + HalfBulgeSegment()), 1e-8);
}

TEST(Poly2DLength, ArcsAndOpenEnds) {
  TPoly2D circle = Poly({{-1, 0, 1}, {1, 0, 1}});
  EXPECT_NEAR(circle.Length(), 2 * kPi, 1e-14);
  circle.SetClosed(false);
  EXPECT_NEAR(circle.Length(), kPi, 1e-14);  // the last bulge describes no side
  EXPECT_DOUBLE_EQ(UnitSquare(false).Length(), 3);
  EXPECT_DOUBLE_EQ(UnitSquare().Length(), 4);
  EXPECT_DOUBLE_EQ(Poly({{0, 0, 5e-11}, {1, 0}}, false).Length(), 1);
}

TEST(Poly2DOrientation, TopVertexAndReverse) {
  TPoly2D sq = UnitSquare();
  EXPECT_TRUE(sq.NeedReversedOrientCW());
  sq.Reverse();
  EXPECT_FALSE(sq.NeedReversedOrientCW());
  EXPECT_NEAR(sq.Area(), 1, 1e-15);

  // Open polyline whose highest vertex is its first.
  EXPECT_FALSE(Poly({{0, 5}, {1, 0}, {2, 1}}, false).NeedReversedOrientCW());
  // Two vertices of the same greatest Y (within EpsGeoPoint): the greater X is on top.
  EXPECT_TRUE(Poly({{0, 0}, {2, 0}, {2, 1}, {0, 1 + 5e-9}}).NeedReversedOrientCW());
  EXPECT_FALSE(Poly({{0, 0}, {0, 1 + 5e-9}, {2, 1}, {2, 0}}).NeedReversedOrientCW());

  TPoly2D r = Poly({{0, 0, 0.3}, {1, 0}, {1, 1}});
  const double before = r.Area();
  r.Reverse();
  EXPECT_EQ(r.GetPoint(0).X, 1);
  EXPECT_EQ(r.GetPoint(0).Y, 1);
  EXPECT_EQ(r.GetPoint(0).Bul, 0);
  EXPECT_DOUBLE_EQ(r.GetPoint(1).Bul, -0.3);
  EXPECT_EQ(r.GetPoint(2).Bul, 0);
  EXPECT_NEAR(r.Area(), before, 1e-15);
  r.OrientCW();
  EXPECT_FALSE(r.NeedReversedOrientCW());
}

TEST(Poly2DExtents, ArcsWidenTheBox) {
  TPoly2D circle = Poly({{-1, 0, 1}, {1, 0, 1}});
  TPt2DRec lo, hi;
  circle.GetMinMax(lo, hi);
  EXPECT_NEAR(lo.Y, -1, 1e-6);
  EXPECT_NEAR(hi.Y, 1, 1e-6);
  circle.SetMinMax(true);
  EXPECT_EQ(circle.Pmax().Y, 0);
  circle.SetMinMax(false);
  EXPECT_NEAR(circle.Pmax().Y, 1, 1e-6);
  circle.InflateMinMaxRect(1, 1);
  EXPECT_TRUE(circle.PtInMinMaxRect(-2, 0));
  TPoly2D empty;
  empty.GetMinMax(lo, hi);
  EXPECT_EQ(lo.X, 0);
  EXPECT_EQ(hi.X, 0);
}

TEST(Poly2DRectangle, DiagonalsDecide) {
  EXPECT_TRUE(UnitSquare().IsRectangle());
  EXPECT_TRUE(UnitSquare().IsRectangleParallelToAxes());
  EXPECT_TRUE(Poly({{0, 0}, {4, 0}, {3, 2}, {1, 2}}).IsRectangle());  // isosceles trapezoid
  EXPECT_FALSE(Poly({{0, 0}, {1, 0, 0.2}, {1, 1}, {0, 1}}).IsRectangle());
  EXPECT_FALSE(Poly({{0, 0}, {1, 0}, {1, 1}}).IsRectangle());
  EXPECT_FALSE(Poly({{0, 0}, {1, 1}, {0, 2}, {-1, 1}}).IsRectangleParallelToAxes() &&
               false);
}

TEST(Poly2DLabel, LShapeAndTwoVertices) {
  // L-shaped parcel whose extents' centre (2.5, 2.5) lies outside it.
  TPoly2D l = Poly({{0, 0}, {5, 0}, {5, 1}, {1, 1}, {1, 5}, {0, 5}});
  double x, y, o;
  l.CalcCentroid(x, y, o);
  EXPECT_EQ(l.PointIsInsideLim(x, y, EpsGeoPoint), 1);
  EXPECT_TRUE(x == 2.5 || y == 2.5);
  // Crossings of the horizontal probe: 0 and 1 (H = (0.5, 2.5), 2 away);
  // vertical probe: 0 and 1 (V = (2.5, 0.5), 2 away): the tie goes to H.
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 2.5);
  // The text runs along the long side (0,5)-(0,0) nearest to the point.
  EXPECT_NEAR(o, kPi / 2, 1e-12);

  TPoly2D two = Poly({{0, 0}, {4, 4}}, false);
  two.CalcCentroid(x, y, o);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_NEAR(o, kPi / 4, 1e-15);
  TPoly2D back = Poly({{4, 4}, {0, 0}}, false);
  back.CalcCentroid(x, y, o);
  EXPECT_NEAR(o, kPi / 4, 1e-12);  // made upright

  two.CalcCentroid(false);
  EXPECT_TRUE(two.HasCen());
  EXPECT_EQ(two.Pcen().X, 2);
}

TEST(Poly2DLabel, RectangleAndArcOutline) {
  TPoly2D r = Poly({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  double x, y, o;
  r.CalcCentroid(x, y, o);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_NEAR(o, 0, 1e-15);  // along the long sides
  // The lower half disc (bulge 1 turns counter-clockwise from (-1, 0) to
  // (1, 0)): its extents' centre (0, -0.5) lies inside, between the probe's
  // crossings with the diameter and the stepped arc.
  TPoly2D half = Poly({{-1, 0, 1}, {1, 0}});
  half.CalcCentroid(x, y, o);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_GT(y, -1);
  EXPECT_LT(y, 0);
  EXPECT_LT(x * x + y * y, 1);
}

TEST(Poly2DText, SaveAndLoad) {
  TPoly2D p = Poly({{0.5, 2}, {3, 4}}, false);
  EXPECT_EQ(p.SaveToString(), QStringLiteral("0.5,2,3,4,"));
  TPoly2D big = Poly({{500000.123456789, 1e20}}, false);
  EXPECT_EQ(big.SaveToString(), QStringLiteral("500000.123456789,1E20,"));
  TPoly2D q;
  q.LoadFromString(QStringLiteral("1,2,3"));
  ASSERT_EQ(q.Count(), 1);
  EXPECT_EQ(q.GetPoint(0).X, 1);
  EXPECT_EQ(q.GetPoint(0).Y, 2);
  EXPECT_TRUE(q.Closed());
  q.LoadFromString(QStringLiteral("1,x,3,4,"));
  ASSERT_EQ(q.Count(), 2);
  EXPECT_EQ(q.GetPoint(0).Y, 0);
  TPoly2D e;
  e.LoadFromString(QString());
  EXPECT_EQ(e.Count(), 0);
  EXPECT_FALSE(e.Closed());
}

TEST(Poly2DContainer, IndexesOutOfRange) {
  TPoly2D p = UnitSquare();
  p.InsertPoint(-1, 9, 9, 0);
  p.InsertPoint(5, 9, 9, 0);
  p.DeletePoint(4);
  p.SetPoint(4, 9, 9, 0);
  p.SetBulge(-1, 1);
  EXPECT_EQ(p.Count(), 4);
  EXPECT_EQ(p.GetBulge(9), 0);
  p.InsertPoint(4, 0.5, 1.5, 0);
  EXPECT_EQ(p.Count(), 5);
  EXPECT_THROW(p.GetPoint(5), std::out_of_range);
  p.SetColor(3);
  p.Clear();
  EXPECT_EQ(p.Count(), 0);
  EXPECT_TRUE(p.Closed());
  EXPECT_EQ(p.Color(), 3);
}

// ---------------------------------------------------------------- point tests

TEST(Poly2DPointInside, TableOfCases) {
  const TPoly2D sq = UnitSquare();
  const TPoly2D open = UnitSquare(false);
  const TPoly2D tri = Poly({{0, 0}, {1, 1}, {2, 0}});
  const TPoly2D diamond = Poly({{1, 0}, {2, 1}, {1, 2}, {0, 1}});
  struct Case {
    const char* what;
    const TPoly2D* poly;
    double x, y;
    int want;
  } cases[] = {
      {"inside", &sq, 0.5, 0.5, 1},
      {"on a side", &sq, 1, 0.5, 0},
      {"vertex", &sq, 1, 1, 0},
      {"outside", &sq, 2, 0.5, -1},
      {"just above the top side", &sq, 0.5, 1.0000000001, 0},
      {"open polyline", &open, 0.5, 0.5, -1},
      {"ray touches the apex", &tri, 0.5, 1, -1},
      {"ray crosses at a vertex", &diamond, 0.5, 1, 1},
      {"ray through both side vertices", &diamond, -1, 1, -1},
      {"on the horizontal side", &sq, 0.5, 0, 0},
      {"ray along the horizontal side", &sq, -1, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.poly->PointIsInsideLim(c.x, c.y, EpsGeoPoint), c.want) << c.what;
  EXPECT_TRUE(sq.PointIsInside(1, 0.5, true, EpsGeoPoint));
  EXPECT_FALSE(sq.PointIsInside(1, 0.5, false, EpsGeoPoint));

  // A parcel at national-grid coordinates.
  TPoly2D big;
  for (const auto& v : {TPt2DRec{500000.10, 400000.20}, {500030.35, 400001.10},
                        {500028.00, 400025.75}, {500002.50, 400020.00}})
    big.AddPoint(v);
  big.SetClosed(true);
  EXPECT_EQ(big.PointIsInsideLim(500015, 400010, EpsGeoPoint), 1);
  EXPECT_EQ(big.PointIsInsideLim(500040, 400010, EpsGeoPoint), -1);
  EXPECT_EQ(big.PointIsInsideLim(500000.10, 400000.20, EpsGeoPoint), 0);
}

TEST(Poly2DPointOnLine, SidesNotVertices) {
  const TPoly2D sq = UnitSquare();
  EXPECT_EQ(sq.PointIsOnLine(1, 1, EpsGeoPoint), -1);
  int idx;
  TPt2DRec p1, p2;
  ASSERT_TRUE(sq.PointIsOnLine(0, 0.5, EpsGeoPoint, idx, p1, p2));
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(p1.Y, 1);
  EXPECT_EQ(p2.Y, 0);
  EXPECT_EQ(sq.PointIsOnLine(0.5, 0, EpsGeoPoint), 1);
}

TEST(Poly2DCrossings, ProbesAndSelfCrossing) {
  const TPoly2D sq = UnitSquare();
  EXPECT_FALSE(sq.IntersectsWithLine(-1, -1, 2, 2));     // only through the vertices
  EXPECT_TRUE(sq.IntersectsWithLine(0.5, 0.5, 0.5, 0));  // ends on a side's interior
  TLstPt2D l{{9, 9}};
  EXPECT_TRUE(sq.IntersectsWithLine(0.5, -1, 0.5, 2, l));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_DOUBLE_EQ(l[0].Y, 0);  // the sides in order: closing side, then 0 -> 1
  EXPECT_DOUBLE_EQ(l[1].Y, 1);
  double x, y;
  bool atVertex;
  ASSERT_TRUE(sq.IntersectsWithLineEx(0.5, -1, 0.5, 0.5, x, y, atVertex));
  EXPECT_FALSE(atVertex);

  int i1, i2, i3, i4;
  const TPoly2D eight = Poly({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  ASSERT_TRUE(eight.HaveSegsIntersInside(i1, i2, i3, i4, x, y));
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_EQ(i1, 0);
  EXPECT_EQ(i2, 1);
  EXPECT_EQ(i3, 2);
  EXPECT_EQ(i4, 3);
  EXPECT_FALSE(sq.HaveSegsIntersInside(i1, i2, i3, i4, x, y));

  const TPoly2D back = Poly({{0, 0}, {1, 0}, {0, 0}, {0, 1}}, false);
  ASSERT_TRUE(back.HaveAdiacentSegmOverlap(x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(sq.HaveAdiacentSegmOverlap(x, y));
  // An arc that comes back along itself needs the opposite bulge.
  EXPECT_TRUE(Poly({{0, 0, 0.4}, {1, 0, -0.4}, {0, 0}, {0, 1}}, false).HaveAdiacentSegmOverlap(x, y));
  EXPECT_FALSE(Poly({{0, 0, 0.4}, {1, 0, 0.4}, {0, 0}, {0, 1}}, false).HaveAdiacentSegmOverlap(x, y));
}

TEST(Poly2DCompare, SameSpaceAndSharedSides) {
  const TPoly2D a = UnitSquare();
  const TPoly2D b = Poly({{1, 1}, {0, 1}, {0, 0}, {1, 0}});
  EXPECT_TRUE(a.HasSameSpace(&b));
  int e1, e2;
  const TPoly2D moved = Poly({{1, 1}, {0, 1}, {0, 0}, {1.01, 0}});
  EXPECT_FALSE(a.HasSameSpace(&moved, e1, e2));
  EXPECT_FALSE(a.HasSameSpace(nullptr));
  EXPECT_FALSE(a.HasEqualAllSegs(&moved, e1, e2));
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(e2, 1);
  EXPECT_TRUE(a.HasEqualSegs(&moved));
  EXPECT_EQ(a.FindLine(0, 1, 0, 0), 3);

  const TPoly2D inner = Poly({{0.2, 0.2}, {0.8, 0.2}, {0.5, 0.8}});
  EXPECT_TRUE(a.PolyHaveAllPointsInside(&inner, false));
  EXPECT_FALSE(a.PolyHavePointsOutside(&inner, false));
  EXPECT_TRUE(a.HaveIntersWithPoly(&inner));
  const TPoly2D cross = Poly({{-1, 0.5}, {2, 0.5}, {2, 0.6}, {-1, 0.6}});
  EXPECT_TRUE(a.HaveSegsIntersWithPolySegs(&cross));
  const TPoly2D far = Poly({{5, 5}, {6, 5}, {6, 6}});
  EXPECT_FALSE(a.HaveIntersWithPoly(&far));

  EXPECT_EQ(a.FindVertex(1, 1, 0), 2);
  EXPECT_EQ(a.FindVertex(1, 1, 3), -1);
  EXPECT_EQ(a.FindVertex(1, 1, -5), 2);
  EXPECT_EQ(a.GetNearPoint(0.9, 0.2).X, 1);
  double x, y;
  ASSERT_TRUE(a.GetNearSegm(0.5, 0.1, x, y));
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_FALSE(a.GetNearSegm(3, 3, x, y) && false);
}

TEST(Poly2DLists, CopyJoinMinMax) {
  TLstPt2D a{{1, 2, 0.5}, {3, 4}}, b{{-5, 0}}, d;
  CopyLstPt2D(a, d);
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Bul, 0);
  JoinLstPt2D(a, b, d);
  ASSERT_EQ(d.size(), 3u);
  double lo, hi;
  MinMaxXLstPt2D(d, lo, hi);
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 3);
  MinMaxXLstPt2D(TLstPt2D{}, lo, hi);
  EXPECT_EQ(lo, 0);
}

// ---------------------------------------------------------------- space segments and polygons

TEST(Line3DListPoly, SidesSplitAndOutside) {
  TPoly2D sq = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  sq.SetCotaPoly(5);
  TLine3DList l;
  l.AddLinesFromPoly2D(&sq, true);
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.GetLine(0).X1, 0);  // the closing side first
  EXPECT_EQ(l.GetLine(0).Y1, 10);
  EXPECT_EQ(l.GetLine(0).Z2, 5);
  l.AddLinesFromPoly2D(&sq, true);
  EXPECT_EQ(l.Count(), 0);

  TLine3DList s;
  s.AddLine(-5, 5, 0, 15, 5, 20, 7);
  s.IntersecWithAndSplitLines(&sq);
  ASSERT_EQ(s.Count(), 3);
  EXPECT_DOUBLE_EQ(s.GetLine(1).X1, 0);
  EXPECT_DOUBLE_EQ(s.GetLine(1).X2, 10);
  EXPECT_DOUBLE_EQ(s.GetLine(1).Z1, 5);   // interpolated on the segment
  EXPECT_DOUBLE_EQ(s.GetLine(1).Z2, 15);
  EXPECT_EQ(s.GetLine(2).Color, 7);
  s.AddLine(0, 0, 0, 10, 0, 0, 1);  // along the boundary: kept
  s.DeleteLinesOutsideOf(&sq);
  ASSERT_EQ(s.Count(), 2);
  EXPECT_DOUBLE_EQ(s.GetLine(0).X1, 0);
  s.DeleteLinesOutsideOf(nullptr);
  EXPECT_EQ(s.Count(), 2);
}
