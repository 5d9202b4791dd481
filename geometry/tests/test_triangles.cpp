// Plane triangle records, border-first ordering and space triangles.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

namespace {
TTri2Drec Tri(double x0, double y0, double x1, double y1, double x2, double y2) {
  TTri2Drec t;
  t.X[0] = x0, t.Y[0] = y0, t.X[1] = x1, t.Y[1] = y1, t.X[2] = x2, t.Y[2] = y2;
  return t;
}
bool Same(const TTri2Drec& a, const TTri2Drec& b) {
  for (int k = 0; k < 3; ++k)
    if (a.X[k] != b.X[k] || a.Y[k] != b.Y[k]) return false;
  return true;
}
}  // namespace

TEST(Tri2D, EqualityAndSharedSides) {
  const TTri2Drec a = Tri(0, 0, 1, 0, 0, 1);
  EXPECT_TRUE(a.IsEqual(Tri(0, 1, 0, 0, 1, 0)));
  EXPECT_FALSE(a.IsEqual(Tri(0, 1, 0, 0, 1, 1e-6)));
  EXPECT_EQ(a.FindSegmFrom(Tri(1, 0, 0, 1, 1, 1)), 1);
  EXPECT_EQ(a.FindSegmFrom(Tri(5, 5, 6, 5, 5, 6)), -1);
  // Areas at national-grid coordinates.
  const TTri2Drec big = Tri(500000.1, 400000.2, 500100.1, 400000.2, 500000.1, 400050.2);
  EXPECT_NEAR(big.Area(), 2500, 1e-9);
}

TEST(Tri2D, PointInside) {
  const TTri2Drec a = Tri(0, 0, 4, 0, 0, 4);
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{0, 0, false}, {4, 0, false}, {2, 0, true}, {2, 2, true},
               {1, 1, true},  {3, 3, false}, {-1, 1, false}};
  for (const auto& c : cases) EXPECT_EQ(a.PointIsInside2D(c.x, c.y), c.inside) << c.x << "," << c.y;
  const TTri2Drec flat = Tri(0, 0, 1, 1, 2, 2);
  EXPECT_FALSE(flat.PointIsInside2D(1.5, 1.5));
  EXPECT_FALSE(flat.PointIsInside2D(0.5, 0.5));
}

TEST(Tri2D, IntersectsWith) {
  const TTri2Drec a = Tri(0, 0, 1, 0, 0, 1);
  EXPECT_FALSE(a.IntersectsWith(Tri(1, 0, 0, 1, 1, 1)));  // one shared side
  EXPECT_FALSE(a.IntersectsWith(Tri(1, 0, 2, 0, 2, 1)));  // one shared vertex
  EXPECT_TRUE(a.IntersectsWith(Tri(0.5, 0, 1.5, 0, 0.5, 1)));
  EXPECT_TRUE(a.IntersectsWith(a));
  // Crossing sides with no vertex inside the other triangle (a star of two).
  EXPECT_TRUE(Tri(0, 0, 6, 0, 3, 5).IntersectsWith(Tri(0, 3, 6, 3, 3, -2)));
}

TEST(Tri2D, SortFromBorder) {
  // A fan of six around a centre: each has an unshared outer side.
  TTri2Darray fan;
  for (int k = 0; k < 6; ++k) {
    const double a0 = k * M_PI / 3, a1 = (k + 1) * M_PI / 3;
    fan.push_back(Tri(0, 0, std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1)));
  }
  TTri2Darray sorted = fan;
  SortTrianglesFromBorder(sorted);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Same(sorted[k], fan[k])) << k;

  // A triangle split at its side midpoints, the middle first.
  const TTri2Drec middle = Tri(2, 0, 3, 2, 1, 2);
  const TTri2Drec c1 = Tri(0, 0, 2, 0, 1, 2), c2 = Tri(2, 0, 4, 0, 3, 2), c3 = Tri(1, 2, 3, 2, 2, 4);
  TTri2Darray four = {middle, c1, c2, c3};
  SortTrianglesFromBorder(four);
  EXPECT_TRUE(Same(four[0], c1));
  EXPECT_TRUE(Same(four[1], c2));
  EXPECT_TRUE(Same(four[2], c3));
  EXPECT_TRUE(Same(four[3], middle));

  // A stop request leaves the array as it was when nothing was written yet.
  TTri2Darray stopped = {middle, c1, c2, c3};
  SortTrianglesFromBorder(stopped, [] { return false; });
  EXPECT_TRUE(Same(stopped[0], middle));
}

TEST(Triangle3D, BasicsAndHeights) {
  TTriangle3D t;
  EXPECT_EQ(t.Color(), 256);
  t.Initialize(1, 0, 0, 0, 2, 10, 0, 10, 3, 0, 10, 10);
  EXPECT_EQ(t.X(3), t.X(0));
  EXPECT_EQ(t.IDP(3), 1);
  EXPECT_DOUBLE_EQ(t.CotaPctIntCuPlanTri(2, 3), 5);
  EXPECT_DOUBLE_EQ(t.CalcAria2D(), 50);
  EXPECT_TRUE(t.PointIsInside2D(0, 0));  // vertices and sides count here
  EXPECT_TRUE(t.PointIsInside2D(5, 0));

  TPoint3D e1, e2;
  ASSERT_TRUE(t.UrmaIntTri3DCuPlan(5, e1, e2));
  EXPECT_DOUBLE_EQ(e1.X(), 5);
  EXPECT_DOUBLE_EQ(e1.Y(), 0);
  EXPECT_DOUBLE_EQ(e1.Z(), 5);
  EXPECT_DOUBLE_EQ(e2.X(), 0);
  EXPECT_DOUBLE_EQ(e2.Y(), 5);
  EXPECT_FALSE(t.UrmaIntTri3DCuPlan(0, e1, e2));
  EXPECT_FALSE(t.UrmaIntTri3DCuPlan(10, e1, e2));
}

TEST(Triangle3D, ClipSegment) {
  TTriangle3D t;
  t.Initialize(0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0);
  TPoint3D e1(-5, 2, 7, 11), e2(15, 2, 8, 12);
  ASSERT_TRUE(t.CutIntersection2DLine(e1, e2));
  EXPECT_DOUBLE_EQ(e1.X(), 0);
  EXPECT_DOUBLE_EQ(e1.Y(), 2);
  EXPECT_DOUBLE_EQ(e2.X(), 8);
  EXPECT_DOUBLE_EQ(e2.Y(), 2);
  EXPECT_EQ(e1.Z(), 7);
  EXPECT_EQ(e2.IDP(), 12);
  // One end inside: the other moves to the boundary.
  TPoint3D a(1, 1, 0), b(20, 1, 0);
  ASSERT_TRUE(t.CutIntersection2DLine(a, b));
  EXPECT_DOUBLE_EQ(b.X(), 9);
  EXPECT_DOUBLE_EQ(a.X(), 1);
  // Entirely outside.
  TPoint3D c(20, 20, 0), d(30, 20, 0);
  EXPECT_FALSE(t.CutIntersection2DLine(c, d));
  EXPECT_EQ(c.X(), 20);
}

TEST(Triangle3D, EqualAndReorder) {
  TTriangle3D a, b;
  a.Initialize(1, 0, 0, 1, 2, 4, 0, 2, 3, 0, 4, 3);
  b.Initialize(3, 0, 4, 3, 1, 0, 0, 1, 2, 4, 0, 2);
  ASSERT_TRUE(a.IsEqual2DAndOrd(b));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(a.IDP(k), b.IDP(k));
}

TEST(Triangle3D, CrossingOfTwoTriangles) {
  // A level triangle at Z = 0 and a slanted one through it.
  TTriangle3D flat, slant;
  flat.Initialize(0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0);
  slant.Initialize(0, 2, -1, -5, 0, 2, 11, 5, 0, 8, 5, 5);
  TPoint3D e1, e2;
  ASSERT_TRUE(flat.UrmaIntTri3DCuTri3D(slant, e1, e2));
  EXPECT_NEAR(e1.Z(), 0, 1e-9);
  EXPECT_NEAR(e2.Z(), 0, 1e-9);
  EXPECT_GT(e1.DistToPoint2D(e2), 1);
  // Far apart: no crossing.
  TTriangle3D far;
  far.Initialize(0, 100, 100, -5, 0, 110, 100, 5, 0, 100, 110, 5);
  EXPECT_FALSE(flat.UrmaIntTri3DCuTri3D(far, e1, e2));
  // A first side that is vertical in plan gives false and leaves both as they were.
  TTriangle3D vert, other;
  vert.Initialize(0, 1, 1, 0, 0, 1, 1, 5, 0, 3, 1, 2);
  other.Initialize(0, 0, 0, 1, 0, 4, 0, 1, 0, 0, 4, 1);
  EXPECT_FALSE(vert.UrmaIntTri3DCuTri3D(other, e1, e2));
  EXPECT_EQ(other.X(1), 4);
}

TEST(Triangle3D, Heron) {
  TTriangle3D t;
  t.Initialize(0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4);
  EXPECT_NEAR(t.CalcAria3D(), 6, 1e-12);
  t.Initialize(0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 2, 2);
  EXPECT_EQ(t.CalcAria3D(), 0);
}
