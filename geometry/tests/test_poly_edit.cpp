// TPoly2D editing, cleaning, crossings, growing by triangles and triangulation.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

namespace {
TPoly2D Poly(std::initializer_list<TPt2DRec> pts, bool closed = true) {
  TPoly2D p;
  for (const auto& v : pts) p.AddPoint(v);
  p.SetClosed(closed);
  return p;
}
using V = std::vector<std::pair<double, double>>;
V Vertices(const TPoly2D& p) {
  V v;
  for (int i = 0; i < p.Count(); ++i) v.emplace_back(p.GetPoint(i).X, p.GetPoint(i).Y);
  return v;
}
}  // namespace

TEST(PolyEdit, ChainingAndRanges) {
  struct Case {
    TPt2DRec a, b;
    V want;
  } cases[] = {
      {{0, 0}, {0, 1}, {{0, 1}, {0, 0}, {1, 0}}},
      {{1, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {{5, 5}, {6, 6}, {{0, 0}, {1, 0}}},
  };
  for (const auto& c : cases) {
    TPoly2D p = Poly({{0, 0}, {1, 0}}, false);
    p.AddLine(c.a, c.b);
    EXPECT_EQ(Vertices(p), c.want);
  }
  TPoly2D closed = Poly({{0, 0}, {1, 0}, {1, 1}});
  closed.AddLine({1, 1}, {5, 5});
  EXPECT_EQ(closed.Count(), 3);

  TPoly2D five = Poly({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  five.DeletePoints(3, 1);
  EXPECT_EQ(Vertices(five), (V{{0, 0}, {4, 0}}));
  five = Poly({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  five.DeletePoints(-4, 99);
  EXPECT_EQ(five.Count(), 0);
}

TEST(PolyEdit, PurgeAndColinear) {
  TPoly2D p = Poly({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 0}});
  p.PurgeVx();
  EXPECT_EQ(Vertices(p), (V{{0, 0}, {1, 0}, {1, 1}}));

  TPoly2D run = Poly({{0, 0}, {1, 0}, {2, 0}, {2, 1}}, false);
  run.ClearColinearVx(1e-8);
  EXPECT_EQ(Vertices(run), (V{{0, 0}, {2, 0}, {2, 1}}));
  TPoly2D sq = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}});
  sq.ClearColinearVx(1e-8);
  EXPECT_EQ(Vertices(sq), (V{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  // Two arcs of one circle become one arc through the middle vertex.
  const double b = std::tan(M_PI / 8);  // a quarter circle each
  TPoly2D arcs = Poly({{1, 0, b}, {0, 1, b}, {-1, 0}, {0, -5}});
  const double area = arcs.Area();
  arcs.ClearColinearVx(1e-8);
  ASSERT_EQ(arcs.Count(), 3);
  EXPECT_NEAR(arcs.GetPoint(0).Bul, 1, 1e-9);
  EXPECT_NEAR(arcs.Area(), area, 1e-9);

  TPoly2D back = Poly({{0, 0}, {1, 0}, {0, 0}, {0, 1}}, false);
  back.PurgeLatComune();
  EXPECT_EQ(Vertices(back), (V{{0, 0}, {0, 1}}));
}

TEST(PolyEdit, ExpandArcs) {
  TPoly2D circle = Poly({{-1, 0, 1}, {1, 0, 1}});
  circle.ExpandFromBulge();
  ASSERT_GT(circle.Count(), 20);
  EXPECT_EQ(circle.GetPoint(0).X, -1);
  for (int i = 0; i < circle.Count(); ++i) {
    EXPECT_NEAR(std::hypot(circle.GetPoint(i).X, circle.GetPoint(i).Y), 1, 1e-12);
    EXPECT_EQ(circle.GetPoint(i).Bul, 0);
  }
  EXPECT_LT(circle.Area(), M_PI);
  EXPECT_GT(circle.Area(), M_PI - 0.1);
  EXPECT_TRUE(circle.Closed());
}

TEST(PolyEdit, TransformsThatDoNothing) {
  TPoly2D p = Poly({{1, 2}, {3, 4}});
  p.Rotate(0, 0, 0);
  p.Scale(1, 1);
  EXPECT_EQ(Vertices(p), (V{{1, 2}, {3, 4}}));
  p.Rotate(1, 2, M_PI / 2);
  EXPECT_NEAR(p.GetPoint(1).X, -1, 1e-12);
  EXPECT_NEAR(p.GetPoint(1).Y, 4, 1e-12);
}

TEST(PolyEdit, CopyToPointArrays) {
  TPoly2D p = Poly({{1, 2, 0.5}, {3, 4, 0}, {5, 6, -1}});
  TPoint2DArray a2(7, Point2DRec{9, 9});  // the old contents and length go
  TPoint3DArray a3;
  p.CopyTo(a2);
  p.CopyTo(a3, 12.5);
  ASSERT_EQ(a2.size(), 3u);
  ASSERT_EQ(a3.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a2[i].x, p.GetPoint(i).X);
    EXPECT_EQ(a2[i].y, p.GetPoint(i).Y);
    EXPECT_EQ(a3[i].X, p.GetPoint(i).X);
    EXPECT_EQ(a3[i].Y, p.GetPoint(i).Y);
    EXPECT_EQ(a3[i].Z, 12.5);
  }
  TPoly2D empty;
  empty.CopyTo(a2);
  EXPECT_TRUE(a2.empty());
}

TEST(PolyEdit, PointsAndCrossingsInserted) {
  TPoly2D sq = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const TPoly2D other = Poly({{1, 0}, {0, 1}}, false);
  sq.AddPointsOnSegs(&other);
  EXPECT_EQ(Vertices(sq), (V{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}));

  TPoly2D a = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const TPoly2D cut = Poly({{1, -1}, {1, 3}}, false);
  a.AddPointsIntersWithPoly(&cut, true);
  EXPECT_EQ(Vertices(a), (V{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}));

  // Extensions: a short probe inside the square reaches both sides.
  TPoly2D b = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const TPoly2D stub = Poly({{1, 0.5}, {1, 1.5}}, false);
  b.AddPointsIntersWithPoly(&stub, false);
  EXPECT_EQ(b.Count(), 6);
  EXPECT_EQ(b.AuxLine.Count(), 2);
}

TEST(PolyEdit, GrowByTriangles) {
  TPoly2D sq = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_TRUE(sq.AddTriangle(1, 0, 2, 0.5, 1, 1, false));
  EXPECT_EQ(Vertices(sq), (V{{0, 0}, {1, 0}, {2, 0.5}, {1, 1}, {0, 1}}));
  TPoly2D sq2 = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_FALSE(sq2.AddTriangle(5, 5, 6, 5, 5, 6, false));
  EXPECT_EQ(sq2.Count(), 4);
  // A triangle filling the notch between two sides removes their common vertex.
  TPoly2D notch = Poly({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}});
  EXPECT_TRUE(notch.AddTriangle(2, 0, 1, 1, 2, 2, false));
  EXPECT_EQ(Vertices(notch), (V{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  TPoly2D empty;
  EXPECT_TRUE(empty.AddTriangle(0, 0, 1, 0, 0, 1, false));
  EXPECT_TRUE(empty.Closed());
}

TEST(PolyEdit, OverlapAndTriangulate) {
  TPoly2D a = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const TPoly2D b = Poly({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  TPoly2D out;
  ASSERT_TRUE(a.GetOverlapPoly(&b, &out));
  EXPECT_EQ(out.Count(), 2);
  EXPECT_FALSE(out.Closed());
  EXPECT_EQ(a.AuxLine.Count(), 0);

  TTri2Darray t;
  EXPECT_TRUE(a.Triangulate(true, t));
  EXPECT_EQ(t.size(), 2u);
  // A real arc: the triangles still come, the area check fails.
  TPoly2D arc = Poly({{0, 0}, {1, 0, 0.3}, {1, 1}, {0, 1}});
  t.clear();
  EXPECT_FALSE(arc.Triangulate(true, t));
  EXPECT_EQ(t.size(), 2u);
  // A large parcel at national-grid coordinates passes the area check.
  TPoly2D big;
  for (int k = 0; k < 500; ++k) {
    const double ang = 2 * M_PI * k / 500, r = 20000 + 3000 * std::sin(7 * ang);
    big.AddPoint(std::round((585000 + r * std::cos(ang)) * 1000) / 1000,
                 std::round((412000 + r * std::sin(ang)) * 1000) / 1000);
  }
  big.SetClosed(true);
  t.clear();
  EXPECT_TRUE(big.Triangulate(true, t));
  EXPECT_EQ(t.size(), 498u);
}
