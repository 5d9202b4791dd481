// Points, lines, line-circle and line-arc crossings, the point and segment
// lists, real lists, extrusion frames and real rectangles.
#include "ApplyExtrusion.h"
#include "FctRect.h"
#include "Geometry.h"
#include "LstExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace plovit;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(Tolerances, ValuesAndRoles) {
  EXPECT_EQ(EpsGeo3, 0.001);
  EXPECT_EQ(EpsGeo4, 1e-4);
  EXPECT_EQ(EpsGeo5, 1e-5);
  EXPECT_EQ(EpsGeo6, 1e-6);
  EXPECT_EQ(EpsGeo7, 1e-7);
  EXPECT_EQ(EpsGeoZero, 1e-8);
  EXPECT_EQ(EpsGeoPoint, 1e-8);
  EXPECT_EQ(EpsGeoParallel, 1e-10);
  EXPECT_EQ(EpsGeoBulge, 1e-10);
  EXPECT_EQ(EpsGeoAngle, 1e-10);
  EXPECT_EQ(EpsGeoDir, 1e-7);
}

TEST(Line2D, NormalFormAndSides) {
  TLine2D l;
  l.Initialize(0, 0, 10, 0);
  EXPECT_DOUBLE_EQ(l.A(), 0);
  EXPECT_DOUBLE_EQ(l.B(), -1);
  EXPECT_DOUBLE_EQ(l.C(), 0);
  EXPECT_DOUBLE_EQ(l.Eval(5, 2), -2);
  EXPECT_EQ(l.Classify(TPoint2D(5, 2)), -1);
  EXPECT_DOUBLE_EQ(l.Eval(5, -2), 2);
  EXPECT_EQ(l.Classify(TPoint2D(5, -2)), 1);
  EXPECT_EQ(l.Classify(TPoint2D(5, 5e-9)), 0);
  // The same at national-grid coordinates.
  l.Initialize(500000, 400000, 500010, 400000);
  EXPECT_NEAR(l.Eval(500005, 400002), -2, 1e-9);
}

TEST(Line2D, Intersect) {
  TLine2D l;
  l.Initialize(0, 0, 10, 0);
  TPoint2D p(9, 9, 7);
  ASSERT_TRUE(l.Intersect(5, 5, 5, 6, p));  // outside the segment (5,5)-(5,6)
  EXPECT_DOUBLE_EQ(p.X(), 5);
  EXPECT_DOUBLE_EQ(p.Y(), 0);
  EXPECT_EQ(p.IDP(), 0);

  TLine2D v;
  v.Initialize(0, 0, 0, 10);
  EXPECT_FALSE(v.Intersect(3, 0, 3, 5, p));  // both vertical
  EXPECT_FALSE(l.Intersect(0, 3, 5, 3, p));   // both horizontal
  TLine2D degenerate;
  degenerate.Initialize(2, 2, 2, 2);
  EXPECT_EQ(degenerate.Classify(TPoint2D(7, 1)), 0);
  EXPECT_FALSE(degenerate.Intersect(0, 0, 5, 5, p));
  EXPECT_FALSE(l.Intersect(0, 0, 5, 5e-11, p));  // denominator 1e-11 counts as parallel
  EXPECT_FALSE(l.Intersect(0, 1, 5, 1 - 5e-9, p));  // within EpsGeoPoint of level
  EXPECT_TRUE(l.Intersect(0, 1, 5, 1 - 1e-6, p));
}

TEST(Point2D, SnapAndRelations) {
  const TPoint2D a(0, 0, 1), b(10, 0, 2);
  TPoint2D p(3, 4, 9);
  p.Snap(a, b);
  EXPECT_DOUBLE_EQ(p.X(), 3);
  EXPECT_DOUBLE_EQ(p.Y(), 0);
  EXPECT_EQ(p.IDP(), 9);
  p = TPoint2D(12, 1, 9);
  p.Snap(a, b);  // not clamped to the segment
  EXPECT_DOUBLE_EQ(p.X(), 12);
  EXPECT_DOUBLE_EQ(p.Y(), 0);
  p = TPoint2D(10 + 3e-9, 4e-9, 9);
  p.Snap(a, b);
  EXPECT_EQ(p.IDP(), 2);
  EXPECT_EQ(p.X(), 10);

  const TPoint2D on(5, 0);
  EXPECT_TRUE(on.IsRightOf(a, b));
  EXPECT_FALSE(on.IsLeftOf(a, b));
  EXPECT_FALSE(TPoint2D(0.8, 0.8).Coincide(TPoint2D(0, 0), 1));
  EXPECT_TRUE(TPoint2D(0.6, 0.6).Coincide(TPoint2D(0, 0), 1));

  TPoint2D n(3, 4);
  EXPECT_DOUBLE_EQ(n.Normalize(), 5);
  EXPECT_DOUBLE_EQ(n.X(), 0.6);
  TPoint2D zero;
  EXPECT_EQ(zero.Normalize(), 0);
  EXPECT_DOUBLE_EQ(TPoint2D(5, 5).DistToLine(0, 0, 10, 0), 5);
  EXPECT_DOUBLE_EQ(TPoint2D(3, 4).DistToLine(0, 0, 0, 0), 5);
}

TEST(Point3D, EqualityAndRotation) {
  const TPoint3D p(1, 2, 3);
  EXPECT_TRUE(p.IsEqual3D(TPoint3D(1, 2, 3 + 0.5e-8)));
  EXPECT_FALSE(p.IsEqual3D(TPoint3D(1, 2, 3 + 2e-8)));
  EXPECT_TRUE(p.IsEqual2D(TPoint3D(1, 2, 100)));
  TPoint3D r(1, 0, 0);
  r.RotOXY(1, 0);  // a quarter turn about Z
  EXPECT_NEAR(r.X(), 0, 1e-15);
  EXPECT_NEAR(r.Y(), 1, 1e-15);
}

TEST(Line3D, HeightFromFirstEnd) {
  TLine3D l;
  l.Initialize(0, 0, 0, 0, 10, 10, 0, 20);
  EXPECT_DOUBLE_EQ(l.InterpoleazaCota(5, 5), 10 + std::sqrt(50.0));
  EXPECT_DOUBLE_EQ(l.InterpoleazaCota(15, 0), 25);  // extrapolates
  TLine3D vertical;
  vertical.Initialize(0, 0, 1, 1, 4, 1, 1, 9);
  EXPECT_DOUBLE_EQ(vertical.InterpoleazaCota(3, 3), 4);
}

TEST(CircleCrossings, Segments) {
  const TPoint2D c(0, 0);
  TPoint2D i1, i2;
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(-5, 0), TPoint2D(5, 0), c, 1, true, i1, i2), 2);
  EXPECT_DOUBLE_EQ(i1.X(), 1);
  EXPECT_DOUBLE_EQ(i2.X(), -1);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(0, 0), TPoint2D(5, 0), c, 1, true, i1, i2), 1);
  EXPECT_DOUBLE_EQ(i1.X(), 1);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(-5, 0), TPoint2D(-3, 0), c, 1, true, i1, i2), 0);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(-5, 0), TPoint2D(-3, 0), c, 1, false, i1, i2), 2);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(-5, 1), TPoint2D(5, 1), c, 1, true, i1, i2), 1);
  EXPECT_NEAR(i1.X(), 0, 1e-12);
  EXPECT_DOUBLE_EQ(i1.Y(), 1);
  // A degenerate segment meets the circle only when its point lies on it.
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(0, 1), TPoint2D(0, 1), c, 1, true, i1, i2), 1);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(0, 2), TPoint2D(0, 2), c, 1, true, i1, i2), 0);
  // National-grid coordinates keep the crossing exact to the millimetre and better.
  const TPoint2D big(500000, 400000);
  EXPECT_EQ(IntersectSegmCircle(TPoint2D(499990, 400000), TPoint2D(500010, 400000), big, 3,
                                true, i1, i2),
            2);
  EXPECT_NEAR(i1.X(), 500003, 1e-9);
  EXPECT_NEAR(i2.X(), 499997, 1e-9);
}

TEST(CircleCrossings, ArcOrder) {
  const TPoint2D c(0, 0);
  TPoint2D i1, i2;
  const double s = std::sqrt(0.75);
  EXPECT_EQ(IntersectSegmArc(TPoint2D(-5, 0.5), TPoint2D(5, 0.5), c, 0, kPi, 1, true, i1, i2), 2);
  EXPECT_NEAR(i1.X(), s, 1e-15);
  EXPECT_NEAR(i2.X(), -s, 1e-15);
  EXPECT_EQ(IntersectSegmArc(TPoint2D(-5, 0.5), TPoint2D(5, 0.5), c, kPi, -kPi, 1, true, i1, i2),
            2);
  EXPECT_NEAR(i1.X(), -s, 1e-15);
  // Only the right half of the upper arc: one point.
  EXPECT_EQ(IntersectSegmArc(TPoint2D(-5, 0.5), TPoint2D(5, 0.5), c, 0, kPi / 2, 1, true, i1, i2),
            1);
  EXPECT_NEAR(i1.X(), s, 1e-15);
  // The lower half is not met.
  EXPECT_EQ(IntersectSegmArc(TPoint2D(-5, 0.5), TPoint2D(5, 0.5), c, kPi, kPi, 1, true, i1, i2),
            0);
}

// ---------------------------------------------------------------- lists

TEST(Line2DList, AddFindAndDuplicates) {
  TLine2DList l;
  l.AddLine(0, 0, 5e-9, 0);
  EXPECT_EQ(l.Count(), 0);
  l.AddLine(0, 0, 1, 1);
  l.AddLineNotDuplicate(1, 1, 0, 0);
  EXPECT_EQ(l.Count(), 1);
  EXPECT_TRUE(l.FindedDblLines());
  l.AddLineDelDuplicate(1, 1, 0, 0);
  EXPECT_EQ(l.Count(), 0);

  TLine2DList one;
  one.AddLine(0, 0, 1, 0);
  EXPECT_TRUE(one.AllLineIsUtl());  // fewer than two segments
  one.AddLine(1, 0, 2, 0);
  EXPECT_FALSE(one.AllLineIsUtl());
  one.SetLineUtlForAll(true);
  EXPECT_TRUE(one.AllLineIsUtl());
  one.SetLineUtl(0, false);
  one.SetLineUtl(7, false);  // ignored
  one.ClearUtlLines();
  ASSERT_EQ(one.Count(), 1);
  EXPECT_EQ(one.GetLine(0).X2, 1);

  TLine2DList three;
  for (int i = 0; i < 3; ++i) three.AddLine(i == 1 ? 1 : 0, 0, i == 1 ? 0 : 1, 0);
  three.AddLine(5, 5, 6, 6);
  three.DelDuplicates();
  ASSERT_EQ(three.Count(), 2);
  EXPECT_EQ(three.GetLine(0).X1, 0);
  EXPECT_EQ(three.GetLine(1).X1, 5);
  EXPECT_EQ(three.FindLine(6, 6, 5, 5), 1);
  three.SwapPoints(1);
  EXPECT_EQ(three.GetLine(1).X1, 6);
  EXPECT_THROW(three.GetLine(2), std::out_of_range);
}

TEST(PointLists, DuplicatesIdentifiersAndEmptyExtents) {
  TPointList p;
  p.AddPointNotDuplicate(0, 0, 0);
  p.AddPointNotDuplicate(0, 0, 1);  // the heights differ
  p.AddPointNotDuplicate(0, 0, 1);
  EXPECT_EQ(p.Count(), 2);
  EXPECT_EQ(p.FindPointXY(0, 5e-9), 0);
  p.InsertPoint(5, 1, 1, 1);  // out of range: nothing
  EXPECT_EQ(p.Count(), 2);
  p.AddPoint(3, -2, -7);
  p.SortByZ();
  EXPECT_EQ(p.GetPoint(0).Z, -7);
  const TPt3DRec m = p.GetPtMed();
  EXPECT_DOUBLE_EQ(m.X, 1.5);
  EXPECT_DOUBLE_EQ(m.Z, -3);

  TPointIdList ids;
  ids.AddPoint(10, 0, 0);
  ids.AddPoint(11, 0, 0);
  ids.AddPoint(12, 0, 0);
  ids.AddPoint(5, 5);
  EXPECT_EQ(ids.GetPoint(3).Id, 3);

  TPt3DRec lo{1, 1, 1, 1}, hi{1, 1, 1, 1};
  TPointList().GetMinMax(lo, hi);
  EXPECT_EQ(lo.X, 0);
  EXPECT_EQ(hi.Z, 0);
  TPointIdList().GetMinMax(lo, hi);
  EXPECT_EQ(hi.X, 0);
  TLine2DList().GetMinMax(lo, hi);
  EXPECT_EQ(lo.Y, 0);
}

TEST(Line3DList, SplitAtMutualCrossings) {
  TLine3DList l;
  l.AddLine(0, 0, 0, 0, 0, 5, 1);
  EXPECT_EQ(l.Count(), 1);  // a vertical segment is kept
  l.Clear();
  l.AddLine(0, 0, 0, 10, 0, 10, 1);
  l.AddLine(5, -5, 100, 5, 5, 200, 2);
  l.IntersecWithSelfAndSplitLines();
  ASSERT_EQ(l.Count(), 4);
  const double want[4][4] = {{0, 0, 5, 0}, {5, 0, 10, 0}, {5, -5, 5, 0}, {5, 0, 5, 5}};
  for (int i = 0; i < 4; ++i) {
    const TLine3Drec r = l.GetLine(i);
    EXPECT_DOUBLE_EQ(r.X1, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(r.Y1, want[i][1]) << i;
    EXPECT_DOUBLE_EQ(r.X2, want[i][2]) << i;
    EXPECT_DOUBLE_EQ(r.Y2, want[i][3]) << i;
  }
  // The crossing's height comes from the later segment, shared by all four pieces.
  EXPECT_DOUBLE_EQ(l.GetLine(0).Z2, 150);
  EXPECT_DOUBLE_EQ(l.GetLine(1).Z1, 150);
  EXPECT_DOUBLE_EQ(l.GetLine(3).Z1, 150);
  EXPECT_EQ(l.GetLine(1).Color, 1);
  EXPECT_EQ(l.GetLine(3).Color, 2);

  // Segments that only touch at an end stay whole.
  TLine3DList t;
  t.AddLine(0, 0, 0, 10, 0, 0, 1);
  t.AddLine(5, 0, 0, 5, 5, 0, 1);
  t.IntersecWithSelfAndSplitLines();
  EXPECT_EQ(t.Count(), 2);
}

namespace {

// The splits one segment after the other, each tried against every later one.
void SplitTryingEveryPair(TLine3DList& l) {
  int i = 0;
  while (i < l.Count() - 1) {
    TPoint3D p;
    const int k = l.IntersectsWithLine(i + 1, l.GetLine(i), p, false);
    if (k <= i) {
      ++i;
      continue;
    }
    const TLine3Drec a = l.GetLine(i), b = l.GetLine(k);
    l.SetLine(i, a.X1, a.Y1, a.Z1, p.X(), p.Y(), p.Z(), a.Color);
    l.InsertLine(i + 1, p.X(), p.Y(), p.Z(), a.X2, a.Y2, a.Z2, a.Color);
    l.SetLine(k + 1, b.X1, b.Y1, b.Z1, p.X(), p.Y(), p.Z(), b.Color);
    l.InsertLine(k + 2, p.X(), p.Y(), p.Z(), b.X2, b.Y2, b.Z2, b.Color);
  }
}

// The same segments in the same order, to the last bit.
::testing::AssertionResult SameLines(const TLine3DList& a, const TLine3DList& b) {
  if (a.Count() != b.Count()) return ::testing::AssertionFailure() << a.Count() << " segments against " << b.Count();
  for (int i = 0; i < a.Count(); ++i) {
    const TLine3Drec f = a.GetLine(i), p = b.GetLine(i);
    if (!(f.X1 == p.X1 && f.Y1 == p.Y1 && f.Z1 == p.Z1 && f.X2 == p.X2 && f.Y2 == p.Y2 && f.Z2 == p.Z2 &&
          f.Color == p.Color))
      return ::testing::AssertionFailure() << "segment " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// The split tries only segments whose boxes come near each other; it gives
// what trying every pair gives, to the last bit and in the same order: many
// crossings, pieces crossed again, segments touching at ends, overlapping on
// one line, vertical and horizontal ones, far and near the origin.
TEST(Line3DList, SplitGivesWhatTryingEveryPairGives) {
  for (const double origin : {0.0, 4.5e5}) {
    SCOPED_TRACE(origin);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> at(0, 100);
    std::uniform_int_distribution<int> grid(0, 10);
    TLine3DList fast, plain;
    const auto add = [&](double x1, double y1, double z1, double x2, double y2, double z2, int c) {
      fast.AddLine(origin + x1, origin + y1, z1, origin + x2, origin + y2, z2, c);
      plain.AddLine(origin + x1, origin + y1, z1, origin + x2, origin + y2, z2, c);
    };
    for (int i = 0; i < 100; ++i) add(at(gen), at(gen), at(gen), at(gen), at(gen), at(gen), i);
    for (int i = 0; i < 60; ++i) {
      const double x = 10 * grid(gen), y = 10 * grid(gen);
      if (i % 2) add(x, 0, i, x, y, -i, 1000 + i);   // vertical, ends on the grid
      else add(0, y, i, x, y, i, 1000 + i);          // horizontal
    }
    add(0, 50, 0, 100, 50, 0, 2000);  // overlaps some of the horizontal ones
    fast.IntersecWithSelfAndSplitLines();
    SplitTryingEveryPair(plain);
    ASSERT_GT(plain.Count(), 1000);
    ASSERT_TRUE(SameLines(fast, plain));
  }
}

// A row of segments along one axis (their boxes all overlap on the other),
// crossed and touched here and there: swept along the row, the split still
// gives what trying every pair gives.
TEST(Line3DList, ARowAlongOneAxisIsSplitAsTryingEveryPair) {
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical);
    TLine3DList fast, plain;
    const auto add = [&](double a1, double b1, double z1, double a2, double b2, double z2, int c) {
      const double x1 = vertical ? b1 : a1, y1 = vertical ? a1 : b1, x2 = vertical ? b2 : a2, y2 = vertical ? a2 : b2;
      fast.AddLine(x1, y1, z1, x2, y2, z2, c);
      plain.AddLine(x1, y1, z1, x2, y2, z2, c);
    };
    // along the row: 3,000 short pieces, a hair off one line
    for (int i = 0; i < 3000; ++i) add(0.01 * i, 1e-6 * (i % 7), i, 0.01 * (i + 1), 1e-6 * ((i + 1) % 7), i, i);
    // across it: 25 lines, some ending on it
    for (int k = 0; k < 25; ++k) add(1.17 * k + 0.003, -1, 0, 1.17 * k + 0.004, k % 3 ? 1 : 0, 5, 5000 + k);
    fast.IntersecWithSelfAndSplitLines();
    SplitTryingEveryPair(plain);
    ASSERT_GT(plain.Count(), 3025);
    ASSERT_TRUE(SameLines(fast, plain));
  }
}

// A ring of 20,000 chords (a circle of 10 km) crossed by one line: the ring
// and the line are split at the two crossings, nothing else.
TEST(Line3DList, ALongRingIsSplitAtItsCrossingsOnly) {
  TLine3DList l;
  const int n = 20000;
  const double r = 10000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    l.AddLine(r * std::cos(a), r * std::sin(a), 5, r * std::cos(b), r * std::sin(b), 5, 1);
  }
  l.AddLine(-2 * r, 0.5, 0, 2 * r, 0.5, 0, 2);
  l.IntersecWithSelfAndSplitLines();
  ASSERT_EQ(l.Count(), n + 1 + 4);
  int onLine = 0;
  for (int i = 0; i < l.Count(); ++i) onLine += l.GetLine(i).Color == 2;
  EXPECT_EQ(onLine, 3);
  const TLine3Drec first = l.GetLine(0), split = l.GetLine(1);
  EXPECT_NEAR(first.Y2, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(first.Z2, 0);  // the crossing takes the later segment's height
  EXPECT_DOUBLE_EQ(split.X1, first.X2);
}

TEST(Line3DList, CrossingKinds) {
  TLine3DList l;
  l.AddLine(0, 0, 0, 10, 0, 0, 1);
  const TLine3Drec probe{10, -5, 0, 10, 5, 0, 0};  // meets segment 0 at its end
  TPoint3D px;
  EXPECT_EQ(l.IntersectsWithLine(0, probe, px, false), -1);
  TLine2D l1;
  l1.Initialize(10, -5, 10, 5);
  const TLineIntersections r = l.GetIntersectWithLine(0, probe, l1, px, false);
  EXPECT_TRUE(r.Contains(litOnLine1));
  EXPECT_TRUE(r.Contains(litOnLine2));
  EXPECT_TRUE(r.Contains(litEndLine22));
  EXPECT_FALSE(r.Contains(litEndLine21));
  EXPECT_TRUE(l.GetIntersectWithLine(3, probe, l1, px, false).IsEmpty());
  const TLine3Drec inside{5, -5, 0, 5, 5, 0, 0};
  EXPECT_EQ(l.IntersectsWithLine(0, inside, px, false), 0);
  EXPECT_DOUBLE_EQ(px.X(), 5);
}

// ---------------------------------------------------------------- real lists, extrusion, rectangles

TEST(ExtendedList, ToleranceSearch) {
  TExtendedList l;
  EXPECT_EQ(l.First(), -1);
  EXPECT_EQ(l.Last(), -1);
  l.Add(0.105, false, 0);
  l.Add(0.1, true, 0.01);
  EXPECT_EQ(l.Count(), 1);
  l.Add(0.1, false, 0);
  EXPECT_EQ(l.IndexOf(0.1, 0), -1);  // an Eps of 0 never matches
  EXPECT_EQ(l.IndexOf(0.1, 1e-12), 1);
  EXPECT_EQ(l.Remove(7, 0.5), -1);
  l.Sort();
  EXPECT_EQ(l.First(), 0.1);
}

TEST(Extrusion, Frames) {
  for (const TExtrusion& e : {TExtrusion(0, 0, 1), TExtrusion(1e-14, 0, 1), TExtrusion(0, 0, 0)}) {
    EXPECT_FALSE(e.HasExtrusion());
    double x = 1, y = 2, z = 3;
    e.Transform(x, y, z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(e.GetRotX(), 0);
    EXPECT_EQ(e.GetRotY(), 0);
    EXPECT_EQ(e.GetRotZ(), 0);
  }
  const TExtrusion down(0, 0, -1);
  ASSERT_TRUE(down.HasExtrusion());
  EXPECT_DOUBLE_EQ(down.VecX().X, -1);
  EXPECT_DOUBLE_EQ(down.VecY().Y, 1);
  double x = 1, y = 2, z = 3;
  down.Transform(x, y, z);
  EXPECT_DOUBLE_EQ(x, -1);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_DOUBLE_EQ(z, -3);
  down.InvTransform(x, y, z);
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(z, 3);

  const TExtrusion east(1, 0, 0);
  EXPECT_DOUBLE_EQ(east.VecX().Y, 1);
  EXPECT_DOUBLE_EQ(east.VecY().Z, 1);
  float fx = 1, fy = 0, fz = 0;
  east.Transform(fx, fy, fz);
  EXPECT_FLOAT_EQ(fx, 0);
  EXPECT_FLOAT_EQ(fy, 1);
}

TEST(RectReal, EmptinessUnionAndCorners) {
  TRectReal r;
  r.SetValues(0, 1e-11, 0, 5);
  EXPECT_TRUE(r.IsEmpty());
  auto rect = [](double l, double b, double rr, double t) {
    TRectReal x;
    x.Left = l;
    x.Bottom = b;
    x.Right = rr;
    x.Top = t;
    return x;
  };
  TRectReal u;
  EXPECT_TRUE(UnionRectReal(u, rect(0, 0, 10, 10), TRectReal{}));
  EXPECT_EQ(u.Right, 10);
  EXPECT_EQ(u.Left, 0);
  EXPECT_TRUE(UnionRectReal(u, rect(5, 5, 5, 5), rect(10, 10, 20, 20)));
  EXPECT_EQ(u.Left, 5);
  EXPECT_EQ(u.Bottom, 5);
  EXPECT_EQ(u.Right, 20);
  EXPECT_EQ(u.Top, 20);
  u.id = "x";
  EXPECT_FALSE(UnionRectReal(u, rect(1, 1, 1, 1), TRectReal{}));
  EXPECT_EQ(u.Left, 0);
  EXPECT_TRUE(u.id.isEmpty());

  const TRectReal c = rect(1, 2, 3, 4);
  EXPECT_EQ(c.GetCorner(0), c.GetCorner(7));
  EXPECT_EQ(c.GetCorner(0), QPointF(1, 4));
  EXPECT_EQ(c.GetCorner(2), QPointF(3, 2));

  TRectRealList list;
  list.AddRect(c);
  EXPECT_EQ(list.Get(3).Right, 0);
  list.Put(3, rect(9, 9, 9, 9));
  list.DeleteRect(-1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.LastRect().Top, 4);
}

// The quick look before a ring's sides are cancelled in pairs says "none"
// only where the list cancels none, and for finite rings it says what the
// list finds: sides walked twice bit for bit, within the point tolerance,
// just beyond it, a side of no length, an open line; and rings drawn at
// random with a corridor walked both ways, their copies shaken within and
// beyond the tolerance.
TEST(Line2DList, QuickLookForSidesWalkedTwice) {
  auto ring = [](std::vector<TPt2DRec> pts, bool closed = true) {
    TPoly2D p;
    for (const TPt2DRec& v : pts) p.AddPoint(v);
    p.SetClosed(closed);
    return p;
  };
  auto lists = [](const TPoly2D& p) {
    TLine2DList l;
    l.AddLineFromPoly(p, true);
    return l.FindedDblLines();
  };
  const double e = EpsGeoPoint;
  std::vector<std::pair<const char*, TPoly2D>> cases = {
      {"a square", ring({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})},
      {"a slit walked both ways",
       ring({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 4, 0}, {2, 2, 0}, {2, 4, 0}, {0, 4, 0}})},
      {"the slit's copy within the tolerance",
       ring({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 4, 0}, {2 + 0.6 * e, 2 - 0.6 * e, 0}, {2, 4 + 0.9 * e, 0}, {0, 4, 0}})},
      {"the slit's copy beyond the tolerance",
       ring({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 4, 0}, {2 + 3 * e, 2, 0}, {2, 4 + 3 * e, 0}, {0, 4, 0}})},
      {"a side of no length", ring({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})},
      {"a side walked twice in an open line", ring({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, false)},
  };
  std::mt19937 r(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int k = 0; k < 200; ++k) {
    const double shake = (k % 3 == 0 ? 0.4 : k % 3 == 1 ? 1.5 : 3) * e;
    const double x = 585000 + 100 * u(r), y = 412000 + 100 * u(r);
    cases.push_back({"random", ring({{x, y, 0}, {x + 10, y, 0}, {x + 10, y + 10, 0}, {x + 5, y + 10, 0},
                                     {x + 5 + u(r) * 3, y + 5 + u(r) * 3, 0},
                                     {x + 5 + shake * u(r), y + 10 + shake * u(r), 0}, {x, y + 10, 0}})});
  }
  int found = 0;
  for (const auto& [name, p] : cases) {
    EXPECT_EQ(TLine2DList::MayFindDblLines(p), lists(p)) << name;
    found += lists(p);
  }
  EXPECT_GT(found, 50);
  EXPECT_LT(found, int(cases.size()) - 50);
  EXPECT_TRUE(lists(cases[1].second));
  EXPECT_TRUE(lists(cases[2].second));
  EXPECT_FALSE(lists(cases[3].second));
  // A coordinate that is no number: the list decides.
  const TPoly2D bad = ring({{0, 0, 0}, {std::nan(""), 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.5, 0}});
  EXPECT_TRUE(TLine2DList::MayFindDblLines(bad));
}
