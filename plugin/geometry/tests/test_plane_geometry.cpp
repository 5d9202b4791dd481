// The plane geometry's primitives and intersections on the cases that fix
// their rules: angles through atan of the ratio, halves toward zero, the
// bulge conversions, the tolerance bands of the on-curve tests.
#include "PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit::plugin;

namespace {
const double kPi = std::acos(-1.0);
}

TEST(PlaneGeometry, AngleOfCoversEveryQuadrantAndTheDegenerateCases) {
  struct Row {
    double x, y, want;
  } rows[] = {{0, 0, 0}, {-1, 0, kPi}, {0, -1, 3 * kPi / 2}, {1, -1, 7 * kPi / 4}, {1, 0, 0},
              {0, 1, kPi / 2}, {1, 1, kPi / 4}, {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
              {2, 1, std::atan(0.5)}, {-2, -1, kPi + std::atan(0.5)}, {2, -1, 2 * kPi - std::atan(0.5)}};
  for (const Row& r : rows) EXPECT_NEAR(AngleOf(0, 0, r.x, r.y), r.want, 1e-15) << r.x << "," << r.y;
}

TEST(PlaneGeometry, AngleRangesSweepsAndBisectors) {
  EXPECT_DOUBLE_EQ(SweepBetween(1, 1, -1), -2 * kPi);
  EXPECT_DOUBLE_EQ(SweepBetween(1, 1, 1), 0);
  EXPECT_TRUE(AngleInRange(0.1, 6.0, 0.5));
  EXPECT_FALSE(AngleInRange(3, 6.0, 0.5));
  EXPECT_TRUE(AngleInRange(6.0, 6.0, 0.5));
  EXPECT_TRUE(AngleInRange(0.5, 6.0, 0.5));
  EXPECT_NEAR(MidAngle(0.1, 6.2), NormalizeAngle((0.1 + 6.2 + 2 * kPi) / 2), 1e-15);
  EXPECT_NEAR(MidAngle(0.1, 6.2), 0.0084, 1e-4);
  EXPECT_NEAR(NormalizeAngle(-0.5), 2 * kPi - 0.5, 1e-15);
  EXPECT_NEAR(NormalizeAngle(1e6), std::fmod(1e6, 2 * kPi), 1e-6);
  EXPECT_TRUE(std::isinf(NormalizeAngle(INFINITY)));  // returns, does not loop
}

TEST(PlaneGeometry, RoundingTakesExactHalvesTowardZero) {
  EXPECT_DOUBLE_EQ(RoundDecimals(2.346, 2), 2.35);
  EXPECT_DOUBLE_EQ(RoundDecimals(-2.346, 2), -2.35);
  EXPECT_DOUBLE_EQ(RoundDecimals(1.25, 1), 1.2);
  EXPECT_EQ(RoundToInt(0.5), 0);
  EXPECT_EQ(RoundToInt(0.51), 1);
  EXPECT_EQ(RoundToInt(-0.51), -1);
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(-2.7), -3);
  EXPECT_EQ(RoundToInt(1e20), INT32_MAX);
  EXPECT_EQ(ToUnsigned16(-1), 65535);
  EXPECT_EQ(GridIndex(2, 3, 10), 12);
}

TEST(PlaneGeometry, BulgeAndArcConversionsAgree) {
  ArcDef arc;
  ASSERT_EQ(ArcFromBulge({0, 0}, {2, 0}, 1, &arc), 1);
  EXPECT_NEAR(arc.centre.x, 1, 1e-15);
  EXPECT_NEAR(arc.centre.y, 0, 1e-15);
  EXPECT_NEAR(arc.radius, 1, 1e-15);
  EXPECT_NEAR(arc.sweep, kPi, 1e-15);
  EXPECT_NEAR(arc.start, kPi, 1e-15);
  ASSERT_EQ(ArcFromBulge({0, 0}, {2, 0}, -1, &arc), 1);
  EXPECT_NEAR(arc.sweep, -kPi, 1e-15);
  ArcDef untouched{{7, 7}, 1, 1, 1};
  EXPECT_EQ(ArcFromBulge({0, 0}, {2, 0}, 1e-11, &untouched), 0);
  EXPECT_EQ(ArcFromBulge({0, 0}, {0.00008, 0}, 1, &untouched), 0);
  EXPECT_EQ(untouched.centre.x, 7);
  // Beyond a half turn: the centre lies on the other side, the bulge comes back.
  for (double bulge : {2.0, -2.0, 0.3, -0.7, 5.0}) {
    const Point2 a{1, 2}, b{4, 3};
    ASSERT_EQ(ArcFromBulge(a, b, bulge, &arc), 1);
    EXPECT_EQ(std::fabs(arc.sweep) > kPi, std::fabs(bulge) > 1) << bulge;
    EXPECT_NEAR(std::tan(arc.sweep / 4), bulge, 1e-12);
    EXPECT_NEAR(BulgeFromCenter(a, b, arc.centre, arc.sweep), bulge, 1e-9) << bulge;
    const Point2 mid = ArcPointAt(arc, arc.start + arc.sweep / 2);
    EXPECT_NEAR(BulgeThroughPoint(a, b, mid), bulge, 1e-9) << bulge;
    EXPECT_NEAR(SweepFromBulge(a, b, bulge, arc.radius), arc.sweep, 1e-12);
    EXPECT_NEAR(Dist2D(ArcPointAt(arc, arc.start + arc.sweep), b), 0, 1e-12);
  }
  EXPECT_EQ(BulgeThroughPoint({0, 0}, {2, 0}, {1, 0}), 0);  // collinear
  EXPECT_NEAR(StartTangentAngle({0, 0}, {2, 0}, 1), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(StartTangentAngle({0, 0}, {2, 0}, 0), 0, 1e-15);
}

TEST(PlaneGeometry, ArcStepLeavesTheAreaTolerance) {
  const double step = ArcStepAngle(10, 0.001, kPi / 12);
  EXPECT_NEAR(step, 0.049, 0.001);
  EXPECT_NEAR(SegmentArea(10, step), 0.001, 1e-12);
  EXPECT_LT(ArcStepAngle(100, 0.001, kPi / 12), step);
  EXPECT_DOUBLE_EQ(ArcStepAngle(0, 0.001, 0.25), 0.25);  // diverges: the fallback
}

TEST(PlaneGeometry, ReadableAnglesTurnUpsideDownText) {
  EXPECT_NEAR(ReadableAngle(kPi, 0, 0), 0, 1e-15);
  EXPECT_DOUBLE_EQ(ReadableAngle(kPi / 2, 0, 0), kPi / 2);
  EXPECT_DOUBLE_EQ(ReadableAngle(kPi, 0, 1), -1.5707e-5);
  double to = 0, from = 0;
  ReadableAngleRange(0, &to, &from);
  EXPECT_NEAR(to, kPi / 2 + 1e-8, 1e-15);
  EXPECT_NEAR(from, 3 * kPi / 2 + 1e-8, 1e-15);
  double s = 0, e = 2 * kPi;
  EXPECT_DOUBLE_EQ(EllipseParamsToAngles(0, 0, 2, 1, &s, &e), 2 * kPi);
  s = kPi / 4;
  e = kPi / 2;
  EXPECT_NEAR(EllipseParamsToAngles(0, 0, 2, 1, &s, &e), kPi / 2, 1e-15);
  EXPECT_NEAR(s, std::atan(0.5), 1e-15);
}

TEST(Intersections, LinesSegmentsAndTheirTolerance) {
  Point2 out{9, 9};
  EXPECT_EQ(LineLineIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1 + 1e-12}, 1e-8, 0, &out), 0);
  EXPECT_EQ(out.x, 9);
  // crossing 0.5e-8 beyond the end of a unit segment counts with tol 1e-8
  EXPECT_EQ(LineLineIntersect({0, 0}, {1, 0}, {1 + 0.5e-8, -1}, {1 + 0.5e-8, 1}, 1e-8, 1, &out), 1);
  EXPECT_EQ(LineLineIntersect({0, 0}, {1, 0}, {1 + 2e-8, -1}, {1 + 2e-8, 1}, 1e-8, 1, &out), 0);
  EXPECT_NEAR(out.x, 1 + 2e-8, 1e-15);  // written although outside
  EXPECT_TRUE(PointOnSegment({0.5, 1e-9}, {0, 0}, {1, 0}, 1e-8));
  EXPECT_FALSE(PointOnSegment({0.5, 1e-7}, {0, 0}, {1, 0}, 1e-8));
  EXPECT_TRUE(PointOnSegment({1 + 0.5e-8, 0}, {0, 0}, {1, 0}, 1e-8));
  EXPECT_FALSE(PointOnSegment({1 + 2e-8, 0}, {0, 0}, {1, 0}, 1e-8));
  EXPECT_FALSE(PointOnSegment({500, 2e-9}, {0, 0}, {1000, 0}, 1e-8));
}

TEST(Intersections, CirclesAndArcs) {
  Point2 o1, o2;
  // both ends inside the circle: no crossing on the segment
  EXPECT_EQ(LineCircleIntersect({-0.5, 0}, {0.5, 0}, {0, 0}, 1, 1, &o1, &o2), 0);
  EXPECT_EQ(LineCircleIntersect({0, 0}, {2, 0}, {0, 0}, 1, 1, &o1, &o2), 1);
  EXPECT_NEAR(o1.x, 1, 1e-15);
  EXPECT_EQ(LineCircleIntersect({-2, 0}, {2, 0}, {0, 0}, 1, 0, &o1, &o2), 2);
  // tangent outside the arc's range
  const ArcDef upper{{0, 0}, 0, kPi, 1};
  EXPECT_EQ(SegmentArcIntersect({-2, -1}, {2, -1}, upper, 1, &o1, &o2), 0);
  EXPECT_EQ(SegmentArcIntersect({-2, 0.5}, {2, 0.5}, upper, 1, &o1, &o2), 2);
  EXPECT_GT(o1.x, 0);  // met first going counter-clockwise from angle 0
  const ArcDef upperCw{{0, 0}, kPi, -kPi, 1};
  EXPECT_EQ(SegmentArcIntersect({-2, 0.5}, {2, 0.5}, upperCw, 1, &o1, &o2), 2);
  EXPECT_LT(o1.x, 0);
  EXPECT_EQ(CircleCircleIntersect({0, 0}, 1, {2, 0}, 1, &o1, &o2), 1);
  EXPECT_NEAR(o1.x, 1, 1e-15);
  EXPECT_EQ(CircleCircleIntersect({0, 0}, 1, {0, 0}, 2, &o1, &o2), 0);
  EXPECT_EQ(CircleCircleIntersect({0, 0}, 1, {1, 0}, 1, &o1, &o2), 2);
  EXPECT_GT(o1.y, 0);  // left of c1 -> c2
  EXPECT_EQ(ArcArcIntersect(upper, ArcDef{{1, 0}, kPi / 2, kPi, 1}, &o1, &o2), 1);
  EXPECT_TRUE(PointOnArc({1, 0}, upper, 1, 1e-8));
  EXPECT_FALSE(PointOnArc({1, 0}, upper, 0, 1e-8));
  EXPECT_TRUE(PointOnArc({0, 1}, upper, 0, 1e-8));
  EXPECT_FALSE(PointOnArc({0, -1}, upper, 1, 1e-8));
}

TEST(Intersections, TrianglesBoxesAndLevels) {
  EXPECT_TRUE(PointInTriangle({0.5, 0}, {0, 0}, {1, 0}, {0, 1}));
  EXPECT_FALSE(PointInTriangle({1, 1}, {0, 0}, {1, 0}, {0, 1}));
  EXPECT_FALSE(PointInTriangle({0.5, 1e-10}, {0, 0}, {1, 0}, {0.5, 2e-9}));
  EXPECT_TRUE(PointInRotatedBox({0, 0}, {1, 1}, {0, 2}, {0.2, 1}));
  EXPECT_FALSE(PointInRotatedBox({0, 0}, {1, 1}, {0, 2}, {0.2, 3}));
  const Point3 p1{0, 0, 0}, p2{10, 0, 10}, p3{0, 10, 20};
  EXPECT_NEAR(TriangleZ(p1, p2, p3, 2, 3), 2 + 2 * 3, 1e-12);
  Point2 c;
  EXPECT_EQ(LevelPointOnEdge(p1, p2, 10, &c), 0);
  EXPECT_EQ(LevelPointOnEdge(p1, p2, 0, &c), 1);
  EXPECT_NEAR(c.x, 0, 1e-15);
  Point2 a, b;
  ASSERT_EQ(TriangleLevelChord({0, 0, 5}, {10, 0, 0}, {0, 10, 10}, 5, &a, &b), 1);
  EXPECT_NEAR(a.x, 0, 1e-12);  // from the vertex at the level
  EXPECT_NEAR(b.x, 5, 1e-12);
  Point3 q1, q2;
  EXPECT_EQ(ClipSegmentToTriangle(p1, p2, p3, {20, 20, 0}, {30, 20, 0}, &q1, &q2), 0);
  EXPECT_EQ(ClipSegmentToTriangle(p1, p2, p3, {-1, 1, 0}, {1, -1, 0}, &q1, &q2), 0);
  ASSERT_EQ(ClipSegmentToTriangle(p1, p2, p3, {-1, 1, 0}, {4, 1, 0}, &q1, &q2), 1);
  EXPECT_NEAR(q1.x, 0, 1e-12);
  EXPECT_NEAR(q2.x, 4, 1e-12);
  EXPECT_NEAR(q2.z, 4 + 2, 1e-12);
  EXPECT_TRUE(PointNearSegment3D({0.5, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1e-8));
  EXPECT_FALSE(PointNearSegment3D({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1e-8));
}
