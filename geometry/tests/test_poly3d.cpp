// TPoly3D and TCircle.
#include "ApplyExtrusion.h"
#include "Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

TEST(Poly3D, ClosingAndLength) {
  TPoly3D open;
  open.AddPoint(0, 0, 0);
  open.AddPoint(3, 4, 12);
  EXPECT_DOUBLE_EQ(open.Length(), 13);
  open.ExpandClosed();
  EXPECT_EQ(open.Count(), 2);
  EXPECT_FALSE(open.Closed());

  TPoly3D tri;
  tri.AddPoint(0, 0, 0, 0.5);
  tri.AddPoint(1, 0, 1);
  tri.AddPoint(0, 1, 2);
  tri.SetClosed(true);
  tri.ExpandClosed();
  ASSERT_EQ(tri.Count(), 4);
  EXPECT_EQ(tri.GetPoint(3).X, 0);
  EXPECT_EQ(tri.GetPoint(3).Z, 0);
  EXPECT_EQ(tri.GetPoint(3).Bul, 0);
  EXPECT_FALSE(tri.Closed());

  // An arc side: plan arc length and rise combined.
  TPoly3D arc;
  arc.AddPoint(0, 0, 0, 1);
  arc.AddPoint(2, 0, 10);
  EXPECT_NEAR(arc.Length(), std::hypot(M_PI, 10.0), 1e-12);
  // A side with a bulge that is vertical in plan counts its rise only.
  TPoly3D vertical;
  vertical.AddPoint(1, 1, 0, 0.5);
  vertical.AddPoint(1, 1, 7);
  EXPECT_DOUBLE_EQ(vertical.Length(), 7);
}

TEST(Poly3D, ExpandArcInterpolatesHeights) {
  TPoly3D p;
  p.AddPoint(0, 0, 0, 1);
  p.AddPoint(2, 0, 10);
  p.ExpandFromBulge();
  ASSERT_GT(p.Count(), 10);
  EXPECT_EQ(p.GetPoint(0).Z, 0);
  EXPECT_EQ(p.GetPoint(p.Count() - 1).Z, 10);
  double lastZ = 0;
  for (int i = 1; i + 1 < p.Count(); ++i) {
    const TPt3DRec v = p.GetPoint(i);
    EXPECT_NEAR(std::hypot(v.X - 1, v.Y), 1, 1e-12);
    EXPECT_LT(v.Y, 0);  // the lower half
    // Height proportional to the arc length from the start.
    const double travelled = std::atan2(v.Y, v.X - 1) + M_PI;  // sweep from the start
    EXPECT_NEAR(v.Z, 10 * travelled / M_PI, 1e-9);
    EXPECT_GT(v.Z, lastZ);
    lastZ = v.Z;
    EXPECT_EQ(v.Bul, 0);
  }
}

TEST(Poly3D, CrossingAndSharedHeights) {
  TPoly3D a, b;
  a.AddPoint(0, 0, 0);
  a.AddPoint(10, 0, 10);
  b.AddPoint(5, -5, 0);
  b.AddPoint(5, 5, 20);
  a.LoadPointsIntersWithPoly(b);
  ASSERT_EQ(a.AuxPts.Count(), 1);
  const TPt3DRec x = a.AuxPts.GetPoint(0);
  EXPECT_DOUBLE_EQ(x.X, 5);
  EXPECT_DOUBLE_EQ(x.Y, 0);
  EXPECT_DOUBLE_EQ(x.Z, 7.5);

  TPoly3D v;
  v.AddPoint(4, 0, 2);
  a.LoadPointsOnSegs(v);
  ASSERT_EQ(a.AuxPts.Count(), 2);
  EXPECT_DOUBLE_EQ(a.AuxPts.GetPoint(1).Z, 3);  // (4 on the side + 2) / 2
  a.Clear();
  EXPECT_EQ(a.AuxPts.Count(), 2);  // Clear keeps the collected points
}

TEST(Poly3D, ExtentsAndExtrusion) {
  TPoly3D p;
  p.SetMinMax();
  EXPECT_EQ(p.Pmax().X, 0);
  p.AddPoint(1, 2, 3, 0.4);
  p.AddPoint(-1, 5, 0);
  p.SetMinMax();
  EXPECT_EQ(p.Pmin().X, -1);
  EXPECT_EQ(p.Pmax().Y, 5);
  EXPECT_EQ(p.Pmax().Z, 3);
  p.ApplyExtrusion(TExtrusion(0, 0, -1));
  EXPECT_DOUBLE_EQ(p.GetPoint(0).X, -1);
  EXPECT_DOUBLE_EQ(p.GetPoint(0).Z, -3);
  EXPECT_EQ(p.GetPoint(0).Bul, 0);
  p.InsertPoint(9, 0, 0, 0, 0);
  p.DeletePoint(-1);
  EXPECT_EQ(p.Count(), 2);
}

TEST(Circle, ThroughThreePoints) {
  TCircle c;
  EXPECT_EQ(c.Color(), 256);
  c.SetZC(4);
  c.CalcFrom3Points(0, 0, 2, 0, 1, 1);
  EXPECT_NEAR(c.XC(), 1, 1e-12);
  EXPECT_NEAR(c.YC(), 0, 1e-12);
  EXPECT_NEAR(c.Radius(), 1, 1e-12);
  EXPECT_EQ(c.ZC(), 4);
  EXPECT_NEAR(c.Area(), M_PI, 1e-12);
  EXPECT_NEAR(c.Perimeter(), 2 * M_PI, 1e-12);
  c.CalcFrom3Points(0, 0, 1, 1, 2, 2);
  EXPECT_EQ(c.Radius(), 0);
  EXPECT_NEAR(c.XC(), 1, 1e-12);  // the centre stays
  c.CalcFrom3Points(0, 0, 0, 0, 2, 2);
  EXPECT_EQ(c.Radius(), 0);
  c.SetRadius(3);
  c.SetRadius(-5);
  EXPECT_EQ(c.Radius(), 3);
  // National-grid coordinates.
  c.CalcFrom3Points(500000, 400000, 500020, 400000, 500010, 400010);
  EXPECT_NEAR(c.XC(), 500010, 1e-8);
  EXPECT_NEAR(c.YC(), 400000, 1e-8);
  EXPECT_NEAR(c.Radius(), 10, 1e-8);
}

TEST(Points3D, MidAndInterpolated) {
  const TPt3DRec a{0, 0, 0, 0}, b{2, 4, 6, 0};
  const TPt3DRec m = MidPoint3D(a, b);
  EXPECT_EQ(m.Y, 2);
  const TPt3DRec q = InterpolatePoint3D(a, b, 0.25);
  EXPECT_EQ(q.Z, 1.5);
  EXPECT_EQ(InterpolatePoint3D(a, b, 1).X, 2);
}
