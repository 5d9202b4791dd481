// Transverse Mercator through the dispatcher: origins at the equator and the
// poles, south orientation, the zoned grid, local mode and the sphere.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjAll.h"
#include "RomaniaSample.h"

using namespace coordix;

namespace {
constexpr double kA = 6378245, kF = 298.3;

TElemProj Tm(TProjections kind, double lat0, double lon0, double k0, double fe, double fn) {
  TElemProj ep;
  ep.Tproj = kind;
  ep.Porigin = lat0;
  ep.Lorigin = lon0;
  ep.KoFact = k0;
  ep.EFals = fe;
  ep.NFals = fn;
  return ep;
}
struct R {
  double a, b;
  bool err;
};
R Fwd(TProjAll& p, double lat, double lon) {
  double n, e, z;
  p.CalcPLtoNE(lat, lon, 0, n, e, z);
  return {n, e, p.HasError()};
}
R Inv(TProjAll& p, double n, double e) {
  double lat, lon, h;
  p.CalcNEtoPL(n, e, 0, lat, lon, h);
  return {lat, lon, p.HasError()};
}
}  // namespace

TEST(TransvMercator, OriginsAndPoles) {
  TProjAll eq(kA, kF, Tm(PJtmerc, 0, 27, 1, 500000, 0));
  R f = Fwd(eq, 0, 27);
  EXPECT_NEAR(f.a, 0, 1e-9);
  EXPECT_NEAR(f.b, 500000, 1e-9);
  // A pole maps to the false easting on every meridian.
  for (double lon : {27.0, 40.0, -100.0}) {
    f = Fwd(eq, 90, lon);
    EXPECT_FALSE(f.err);
    EXPECT_NEAR(f.b, 500000, 1e-9);
    EXPECT_NEAR(f.a, 10002137.5, 1);  // quadrant of Krasovski 1940
  }
  // Origin at the pole: the pole of its hemisphere maps to the false northing.
  TProjAll np(kA, kF, Tm(PJtmerc, 90, 0, 1, 0, 1000));
  EXPECT_NEAR(Fwd(np, 90, 0).a, 1000, 1e-6);
  TProjAll sp(kA, kF, Tm(PJtmerc, -90, 0, 1, 0, 1000));
  EXPECT_NEAR(Fwd(sp, -90, 0).a, 1000, 1e-6);
  // Within an arc-second of the pole the classical meridian arc is used; the
  // result agrees with the series origin to well below a millimetre.
  TProjAll near1(kA, kF, Tm(PJtmerc, 89.9999, 0, 1, 0, 0));
  TProjAll near2(kA, kF, Tm(PJtmerc, 89.9997, 0, 1, 0, 0));
  const double d1 = Fwd(near1, 89.9997, 0).a;
  const double d2 = Fwd(near2, 89.9999, 0).a;
  EXPECT_NEAR(d1, -d2, 1e-3);
  EXPECT_NEAR(d1, -22.34, 0.01);  // 0.0002 degree at the pole's radius a^2/b
  // The inverse of a pole returns it, with the central meridian.
  R g = Inv(eq, Fwd(eq, 90, 27).a, 500000);
  EXPECT_DOUBLE_EQ(g.a, 90);
  EXPECT_DOUBLE_EQ(g.b, 27);
}

TEST(TransvMercator, InverseOnTheCentralMeridianIsExact) {
  TProjAll p(kA, kF, Tm(PJtmerc, 0, 27.123456789, 0.9996, 500000, 0));
  for (double n : {0.0, 3e6, 5.123e6, -2e6}) {
    R g = Inv(p, n, 500000);
    EXPECT_EQ(g.b, 27.123456789);
  }
}

TEST(TransvMercator, SouthOrientated) {
  TElemProj so = Tm(PJtmercso, -22, 29, 1, 0, 0);
  TProjAll p(6378137, 298.257223563, so);
  TProjAll n(6378137, 298.257223563, Tm(PJtmerc, -22, 29, 1, 0, 0));
  R a = Fwd(p, -25, 30), b = Fwd(n, -25, 30);
  EXPECT_LT(a.b, 0);  // westing grows westward: a point east is negative
  EXPECT_GT(a.a, 0);  // southing grows southward
  EXPECT_NEAR(a.a, -b.a, 1e-9);
  EXPECT_NEAR(a.b, -b.b, 1e-9);
  R g = Inv(p, a.a, a.b);
  EXPECT_NEAR(g.a, -25, 1e-11);
  EXPECT_NEAR(g.b, 30, 1e-11);
}

TEST(TransvMercator, ZonedGrid) {
  TElemProj z = Tm(Pjtmerczg, 0, 0, 1, 500000, 0);
  z.P1spOrAzim = 6;
  TProjAll p(kA, kF, z);
  ASSERT_FALSE(p.HasError());
  R f = Fwd(p, 0, 3);
  EXPECT_NEAR(f.b, 1500000, 1e-6);
  f = Fwd(p, 0, -0.0001);  // taken as 359.9999: zone 60, central meridian -3
  TProjAll cm3(kA, kF, Tm(PJtmerc, 0, -3, 1, 500000, 0));
  EXPECT_NEAR(f.b, 60000000 + Fwd(cm3, 0, -0.0001).b, 1e-6);
  R g = Inv(p, f.a, f.b);
  EXPECT_NEAR(g.b, -0.0001, 1e-11);
  // Zone from the easting: nearest integer, halves to the even neighbour.
  g = Inv(p, 0, 31200000);  // zone 31: central meridian 183, 300 km west of it
  EXPECT_NEAR(g.b, NormLon180(183 - 2.7), 0.05);
  g = Inv(p, 0, 31000000);  // (Ye - FE)/1e6 = 30.5 -> zone 30, 500 km east of 177
  EXPECT_NEAR(g.b, NormLon180(177 + 4.5), 0.05);
  g = Inv(p, 0, 32000000);  // 31.5 -> zone 32, 500 km west of 189
  EXPECT_NEAR(g.b, NormLon180(189 - 4.5), 0.05);
  // Gauss-Krüger zones 4 and 5 over Romania, against the plain kind.
  TProjAll z4(kA, kF, Tm(PJtmerc, 0, 21, 1, 4500000, 0));
  TProjAll z5(kA, kF, Tm(PJtmerc, 0, 27, 1, 5500000, 0));
  for (const auto& pt : sample::RomaniaPoints(500)) {
    R a = Fwd(p, pt.lat, pt.lon);
    R b = Fwd(pt.lon < 24 ? z4 : z5, pt.lat, pt.lon);
    EXPECT_NEAR(a.a, b.a, 1e-6);
    EXPECT_NEAR(a.b, b.b, 1e-6);
    R c = Inv(p, a.a, a.b);
    EXPECT_NEAR(c.a, pt.lat, 1e-10);
    EXPECT_NEAR(c.b, pt.lon, 1e-10);
  }
  // A zone width below 1e-10 degrees admits no grid.
  z.P1spOrAzim = 0;
  TProjAll bad(kA, kF, z);
  EXPECT_TRUE(bad.HasError());
  EXPECT_TRUE(Fwd(bad, 45, 25).err);
  EXPECT_TRUE(std::isinf(Fwd(bad, 45, 25).a));
}

TEST(TransvMercator, LocalModeAndTheLongitudeLimit) {
  // On a sphere, whose formulas are exact everywhere: local mode alone sets
  // the limit (the ellipsoid's series has a narrower domain, tested below).
  TProjAll p(kA, 0, Tm(PJtmerc, 0, 27, 1, 500000, 0));
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(p, 10, 27 + 75).err);
  EXPECT_TRUE(Fwd(p, 10, 27 + 75.0001).err);
  p.SetOnlyLocal(false);
  EXPECT_FALSE(Fwd(p, 10, 27 + 75.0001).err);
  // On the equator 90 degrees from the central meridian the easting is infinite.
  R f = Fwd(p, 0, 27 + 90);
  EXPECT_TRUE(f.err);
  EXPECT_TRUE(std::isinf(f.a));
  // The zoned grid never enters local mode.
  TElemProj z = Tm(Pjtmerczg, 0, 0, 1, 500000, 0);
  z.P1spOrAzim = 180;
  TProjAll zg(kA, 0, z);
  zg.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(zg, 10, 170).err);  // 80 degrees from its zone's meridian
}

TEST(TransvMercator, SphereFormulas) {
  // Semi-axes within 0.001 m take the spherical formulas.
  TProjAll s(6371000, 0, Tm(PJtmerc, 10, 20, 0.9996, 500000, 100));
  TProjAll t(6371000, 1e10, Tm(PJtmerc, 10, 20, 0.9996, 500000, 100));
  for (const auto& q : {std::pair{45.0, 25.0}, {-30.0, 10.0}, {80.0, 120.0}}) {
    R a = Fwd(s, q.first, q.second), b = Fwd(t, q.first, q.second);
    ASSERT_FALSE(a.err);
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.b, b.b);
    R g = Inv(s, a.a, a.b);
    EXPECT_NEAR(g.a, q.first, 1e-11);
    EXPECT_NEAR(g.b, q.second, 1e-11);
  }
  // Closed form: on the central meridian the northing is the arc from the origin.
  R f = Fwd(s, 40, 20);
  EXPECT_NEAR(f.a, 100 + 6371000 * 0.9996 * DegToRad(30), 1e-6);
  // 90 degrees from the central meridian on the equator fails.
  EXPECT_TRUE(Fwd(s, 0, 110).err);
  // The pole maps to the false easting.
  EXPECT_NEAR(Fwd(s, 90, 77).b, 500000, 1e-6);
}

TEST(TransvMercator, MapSize) {
  TProjAll p(kA, kF, Tm(PJutm, 0, 27, 0.9996, 500000, 0));
  double emin, nmin, emax, nmax, l1, l2, lm;
  p.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
  EXPECT_LT(emin, 500000 - 5e6);
  EXPECT_GT(emax, 500000 + 5e6);
  EXPECT_NEAR(nmax, 0.9996 * 10002137.5, 1);
  EXPECT_NEAR(nmin, -0.9996 * 10002137.5, 1);
  EXPECT_DOUBLE_EQ(l1, (emax - emin) / 12);
  EXPECT_DOUBLE_EQ(l2, (nmax - nmin) / 12);
  EXPECT_NEAR(lm, 0.9996 * 110576, 5);  // one degree of meridian at the equator
}
