// Outlines of parcel sets, holes, overlaps and joined outlines.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace plovit;

namespace {
TPoly2D Square(double x, double y, double s = 1) {
  TPoly2D p;
  p.AddPoint(x, y);
  p.AddPoint(x + s, y);
  p.AddPoint(x + s, y + s);
  p.AddPoint(x, y + s);
  p.SetClosed(true);
  return p;
}
}  // namespace

TEST(Outline, TwoSquares) {
  TPoly2D a = Square(0, 0), b = Square(1, 0);
  const TPoly2D a0 = a;
  TPoly2D out;
  int code = -1, index = -1;
  MakeOutlinePoly({&a, &b}, &out, false, false, code, index);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(out.Area(), 2);
  EXPECT_FALSE(out.NeedReversedOrientCW());
  TPt2DRec lo, hi;
  out.GetMinMax(lo, hi);
  EXPECT_EQ(hi.X, 2);
  EXPECT_EQ(a.GetPoint(1).X, a0.GetPoint(1).X);  // the caller's parcels stay as they were
}

TEST(Outline, SelfCrossingParcelRefused) {
  // A parcel whose right side makes a loop of a millimetre that crosses
  // itself: the loop's two halves cancel in the area, so the areas agree;
  // the crossing is refused as the parcel's.
  TPoly2D a = Square(0, 0, 10), b;
  for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
           {10, 0}, {20, 0}, {20, 5}, {20.001, 5.001}, {20.001, 5}, {20, 5.001}, {20, 10}, {10, 10}})
    b.AddPoint(x, y);
  b.SetClosed(true);
  TTri2Darray t;
  EXPECT_FALSE(b.Triangulate(true, t));
  TPoly2D out;
  int code = -1, index = -1;
  MakeOutlinePoly({&a, &b}, &out, false, false, code, index);
  EXPECT_EQ(code, kErrNoTriangulation);
  EXPECT_EQ(index, 1);
}

TEST(Outline, IsolatedSquare) {
  TPoly2D a = Square(0, 0), b = Square(1, 0), c = Square(10, 10);
  TPoly2D out;
  int code, index;
  for (bool skip : {true, false}) {
    MakeOutlinePoly({&a, &b, &c}, &out, skip, false, code, index);
    EXPECT_EQ(code, kErrIsolatedParcel);
    EXPECT_EQ(index, 2);
  }
  MakeOutlinePoly({&a, &b, &c}, &out, false, true, code, index);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(out.Area(), 2);
}

TEST(Outline, LargerOfTwoGroups) {
  TPoly2D a = Square(0, 0), b = Square(1, 0), c = Square(10, 0, 2), d = Square(12, 0, 2);
  TPoly2D out;
  int code, index;
  MakeOutlinePoly({&a, &b, &c, &d}, &out, false, true, code, index);
  EXPECT_DOUBLE_EQ(out.Area(), 8);
  TPt2DRec lo, hi;
  out.GetMinMax(lo, hi);
  EXPECT_EQ(lo.X, 10);
}

TEST(Outline, SingleEntryIsOrientedCopy) {
  TPoly2D a = Square(0, 0);
  TPoly2D out;
  int code, index;
  MakeOutlinePoly({nullptr, &a}, &out, false, false, code, index);
  EXPECT_EQ(out.Count(), 4);
  EXPECT_FALSE(out.NeedReversedOrientCW());
}

TEST(Outline, StopRequest) {
  TPoly2D a = Square(0, 0), b = Square(1, 0);
  TPoly2D out = Square(5, 5);
  int code, index;
  MakeOutlinePoly({&a, &b}, &out, false, false, code, index, [] { return false; });
  EXPECT_EQ(out.Count(), 4);  // not touched
  EXPECT_EQ(out.GetPoint(0).X, 5);
}

TEST(Outline, Courtyard) {
  // A 10 x 10 field; the outline goes in along y = 5 from x = 0 to the
  // courtyard (4..6, 4..6), round it and back along the same side.
  TPoly2D p;
  for (const auto& v : {TPt2DRec{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {4, 5}, {4, 6},
                        {6, 6}, {6, 4}, {4, 4}, {4, 5}, {0, 5}})
    p.AddPoint(v);
  p.SetClosed(true);
  int code;
  QString area, centre;
  ASSERT_TRUE(FindInnerPoly(p, code, area, centre));
  EXPECT_EQ(code, kErrInnerHole);
  EXPECT_EQ(area, QStringLiteral("4.0000"));
  EXPECT_EQ(centre, QStringLiteral("5.0000,5.0000"));
  EXPECT_FALSE(FindInnerPoly(Square(0, 0, 10), code, area, centre));
  EXPECT_EQ(code, 0);
}

TEST(Outline, Overlaps) {
  const TPoly2D a = Square(0, 0, 2), b = Square(1, 1, 2);
  std::vector<std::unique_ptr<TPoly2D>> list;
  GetIntersectPolys(a, b, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_DOUBLE_EQ(list[0]->Area(), 1);
  GetIntersectPolys(a, Square(2, 0, 2), list);
  EXPECT_TRUE(list.empty());
  TPoly2D big;
  GetBiggestIntersectPoly(a, b, &big);
  EXPECT_DOUBLE_EQ(big.Area(), 1);
}

TEST(Outline, CleanAndJoin) {
  TPoly2D withMid = Square(0, 0, 2);
  withMid.InsertPoint(1, 1, 0, 0);
  TPoly2D clean;
  CleanPolyOutline(withMid, clean);
  EXPECT_EQ(clean.Count(), 4);
  EXPECT_DOUBLE_EQ(clean.Area(), 4);

  // A square and a taller rectangle 1 apart: the square's top and bottom
  // sides, extended, meet the rectangle. The outer boundary of both with the
  // extensions covers 4 + 2 + 8; what is left after taking the sides facing
  // each other and the bridging sides is the gap between them.
  TPoly2D tall;
  for (const auto& v : {TPt2DRec{3, -1}, {5, -1}, {5, 3}, {3, 3}}) tall.AddPoint(v);
  tall.SetClosed(true);
  TPoly2D joined;
  JoinPolyOutlines(Square(0, 0, 2), tall, joined);
  EXPECT_DOUBLE_EQ(joined.Area(), 2);
  EXPECT_EQ(joined.Count(), 4);
  EXPECT_TRUE(joined.Closed());
}

TEST(Outline, PerturbedGridAtNationalGridCoordinates) {
  // 12 x 12 parcels whose inner corners are moved a little: the outline
  // covers exactly the parcels, runs clockwise and holds every label point.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-4, 4);
  const int g = 12;
  std::vector<std::vector<TPt2DRec>> node(g + 1, std::vector<TPt2DRec>(g + 1));
  for (int i = 0; i <= g; ++i)
    for (int j = 0; j <= g; ++j) {
      const bool inner = i > 0 && j > 0 && i < g && j < g;
      node[i][j] = {std::round((585000.5 + 30 * i + (inner ? u(rng) : 0)) * 1000) / 1000,
                    std::round((412000.5 + 30 * j + (inner ? u(rng) : 0)) * 1000) / 1000, 0};
    }
  std::vector<TPoly2D> parcels;
  double sum = 0;
  for (int i = 0; i < g; ++i)
    for (int j = 0; j < g; ++j) {
      TPoly2D p;
      for (auto [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}})
        p.AddPoint(node[a][b]);
      p.SetClosed(true);
      if ((i + j) % 3 == 0) p.Reverse();  // mixed orientations
      sum += p.Area();
      parcels.push_back(p);
    }
  TLstPoly2D set;
  for (auto& p : parcels) set.push_back(&p);
  TPoly2D out;
  int code = -1, index = -1;
  MakeOutlinePoly(set, &out, false, false, code, index);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(out.Area(), sum, 1e-9 * sum);
  EXPECT_NEAR(out.Area(), 360.0 * 360.0, 1e-6);
  EXPECT_FALSE(out.NeedReversedOrientCW());
  for (const auto& p : parcels) {
    double x, y, o;
    p.CalcCentroid(x, y, o);
    EXPECT_EQ(out.PointIsInsideLim(x, y, EpsGeoPoint), 1);
  }
}
