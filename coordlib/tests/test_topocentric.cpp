// Topocentric conversion: East, North and Up about an origin, directly and
// through the dispatcher (which carries the third coordinate).
#include <gtest/gtest.h>

#include <cmath>

#include "ProjAll.h"
#include "ProjFamTopocentric.h"

using namespace coordix;

namespace {
constexpr double kA = 6378137, kF = 298.257223563;

TElemProj Origin(double lat, double lon, double h0) {
  TElemProj ep;
  ep.Tproj = PJtopoc;
  ep.Porigin = lat;
  ep.Lorigin = lon;
  ep.ElipHo = h0;
  return ep;
}
}  // namespace

TEST(Topocentric, OriginAndVertical) {
  bool err = false;
  TProjTopocentric t(kA, kF, Origin(46.5, 24.25, 350), err);
  ASSERT_FALSE(err);
  double n, e, u;
  t.CalcPLtoNE(46.5, 24.25, 350, n, e, u, err);
  EXPECT_FALSE(err);
  EXPECT_NEAR(n, 0, 1e-8);
  EXPECT_NEAR(e, 0, 1e-8);
  EXPECT_NEAR(u, 0, 1e-8);
  t.CalcPLtoNE(46.5, 24.25, 0, n, e, u, err);
  EXPECT_NEAR(u, -350, 1e-8);
  t.CalcPLtoNE(46.5, 24.25, 1234.5, n, e, u, err);
  EXPECT_NEAR(n, 0, 1e-8);
  EXPECT_NEAR(e, 0, 1e-8);
  EXPECT_NEAR(u, 1234.5 - 350, 1e-8);
}

TEST(Topocentric, KnownPointOfTheEpsgGuidance) {
  bool err = false;
  TProjTopocentric t(kA, kF, Origin(55, 5, 200), err);
  double n, e, u;
  t.CalcPLtoNE(53 + 48 / 60.0 + 33.82 / 3600, 2 + 7 / 60.0 + 46.38 / 3600, 73, n, e, u, err);
  ASSERT_FALSE(err);
  EXPECT_NEAR(e, -189013.869, 1e-3);
  EXPECT_NEAR(n, -128642.040, 1e-3);
  EXPECT_NEAR(u, -4220.171, 1e-3);
}

TEST(Topocentric, RoundTripThroughTheDispatcher) {
  TProjAll p(kA, kF, Origin(45.2, 27.9, 120));
  ASSERT_FALSE(p.HasError());
  const double pts[][3] = {{45.2, 27.9, 0}, {47.1, 25.3, 1500}, {43.9, 29.6, -30},
                           {44.0, 22.1, 800}, {48.2, 30.5, 10}};
  for (const auto& q : pts) {
    double n, e, u, lat, lon, h;
    p.CalcPLtoNE(q[0], q[1], q[2], n, e, u);
    ASSERT_FALSE(p.HasError());
    p.CalcNEtoPL(n, e, u, lat, lon, h);
    ASSERT_FALSE(p.HasError());
    // One Bowring pass: well below a millimetre within a few hundred km.
    EXPECT_NEAR(lat, q[0], 1e-8);
    EXPECT_NEAR(lon, q[1], 1e-8);
    EXPECT_NEAR(h, q[2], 1e-3);
  }
  // Longitudes come back within [-180, 180].
  TProjAll w(kA, kF, Origin(10, 179.5, 0));
  double n, e, u, lat, lon, h;
  w.CalcPLtoNE(10.2, -179.5, 0, n, e, u);
  ASSERT_FALSE(w.HasError());
  EXPECT_NEAR(e, 109600, 500);  // one degree east, across the antimeridian
  w.CalcNEtoPL(n, e, u, lat, lon, h);
  EXPECT_NEAR(lon, -179.5, 1e-8);
}

TEST(Topocentric, SphereIsAPlainRotation) {
  TProjAll p(6371000, 0, Origin(0, 0, 0));
  double n, e, u;
  p.CalcPLtoNE(0, 90, 0, n, e, u);
  EXPECT_NEAR(e, 6371000, 1e-6);
  EXPECT_NEAR(n, 0, 1e-6);
  EXPECT_NEAR(u, -6371000, 1e-6);
  p.CalcPLtoNE(90, 0, 0, n, e, u);
  EXPECT_NEAR(n, 6371000, 1e-6);
  EXPECT_NEAR(e, 0, 1e-6);
}

TEST(Topocentric, LocalMode) {
  // On a sphere a point 90 degrees of arc away is still accepted; the
  // antipode is refused.
  TProjAll s(6371000, 0, Origin(30, 10, 0));
  s.SetOnlyLocal(true);
  double n, e, u;
  s.CalcPLtoNE(-60, 10, 0, n, e, u);
  EXPECT_FALSE(s.HasError());
  s.CalcPLtoNE(-30, -170, 0, n, e, u);
  EXPECT_TRUE(s.HasError());
  EXPECT_TRUE(std::isinf(n));
  // On the ellipsoid the test uses the origin's normal.
  TProjAll t(kA, kF, Origin(45, 0, 0));
  t.SetOnlyLocal(true);
  t.CalcPLtoNE(45, 180, 0, n, e, u);
  EXPECT_TRUE(t.HasError());
  // Without local mode the antipode converts, about 2a below.
  TProjAll v(kA, kF, Origin(45, 0, 0));
  v.CalcPLtoNE(-45, 180, 0, n, e, u);
  EXPECT_FALSE(v.HasError());
  EXPECT_NEAR(u, -2 * kA, 0.01 * kA);
}

TEST(Topocentric, MapSize) {
  bool err = false;
  TProjTopocentric t(kA, kF, Origin(45, 25, 0), err);
  double emin, nmin, emax, nmax, l1, l2;
  t.GetMapSize(emin, nmin, emax, nmax, l1, l2);
  EXPECT_NEAR(emin, -kA, 1e-6);
  EXPECT_NEAR(nmax, kA, 1e-6);
  EXPECT_DOUBLE_EQ(l1, kA / 12);
  // A creation that failed leaves the start values and still gives a/12.
  TProjTopocentric bad(kA, kF, Origin(std::nan(""), 25, 0), err);
  EXPECT_TRUE(err);
  bad.GetMapSize(emin, nmin, emax, nmax, l1, l2);
  EXPECT_EQ(emin, 1.6e306);
  EXPECT_EQ(emax, -1.6e306);
  EXPECT_DOUBLE_EQ(l2, kA / 12);
}
