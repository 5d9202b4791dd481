// Ellipsoid and series routines, and the angle normalisations they rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

using namespace coordix;

TEST(Geodetic, SemiMinorAndSphere) {
  struct Case {
    double a, f;
    bool sphere;
  } cases[] = {{6378137, 0, true}, {6378137, 1e17, true}, {6378137, 298.257222101, false},
               {6378137, 1e-11, true}, {6378137, 1e10, true}, {6378137, 6e9, false}};
  for (const auto& c : cases) {
    double b;
    bool s;
    SemiMinorAndSphere(c.a, c.f, b, s);
    EXPECT_EQ(s, c.sphere) << c.f;
  }
  double b;
  bool s;
  SemiMinorAndSphere(6378137, 298.257222101, b, s);
  EXPECT_NEAR(b, 6356752.314140356, 1e-8);
  EXPECT_TRUE(IsSphereAxes(6378137, 6378137));
}

TEST(Geodetic, HemisphereOfLat) {
  EXPECT_EQ(HemisphereOfLat(5e-11), teEcuator);
  EXPECT_EQ(HemisphereOfLat(89.99999999999), tePolNord);
  EXPECT_EQ(HemisphereOfLat(89.9999999), teNord);
  EXPECT_EQ(HemisphereOfLat(-90), tePolSud);
  EXPECT_EQ(HemisphereOfLat(-45), teSud);
  EXPECT_EQ(HemisphereOfLat(45), teNord);
}

TEST(Geodetic, GeocentricEdgeCasesAndRoundTrip) {
  const double a = 6378137, f = 298.257223563;
  const double b = SemiMinorAxis(a, f);
  double lat, lon, h;
  GeocentricToGeodetic(a, f, 0, 0, 0, b + 100, lat, lon, h);
  EXPECT_DOUBLE_EQ(lat, 90);
  EXPECT_NEAR(h, 100, 1e-6);
  GeocentricToGeodetic(a, f, 0, 7000000, 0, 0, lat, lon, h);
  EXPECT_DOUBLE_EQ(lat, 0);
  EXPECT_NEAR(h, 7000000 - a, 1e-6);

  const double pts[][3] = {{45.5, 26.2, 350.25}, {-33.9, 151.2, -20}, {89.5, -120, 1000},
                           {-10, 190, 5}};
  for (const auto& p : pts) {
    double x, y, z;
    GeodeticToGeocentric(a, f, 2.33722916667, p[0], p[1], p[2], x, y, z);
    GeocentricToGeodetic(a, f, 2.33722916667, x, y, z, lat, lon, h);
    EXPECT_NEAR(lat, p[0], 1e-11);
    EXPECT_NEAR(lon, NormLon180(p[1]), 1e-11);
    EXPECT_NEAR(h, p[2], 1e-6);
  }
  // A longitude outside [-180, 180] comes back inside it.
  double x, y, z;
  GeodeticToGeocentric(a, f, 0, 10, 190, 0, x, y, z);
  GeocentricToGeodetic(a, f, 0, x, y, z, lat, lon, h);
  EXPECT_NEAR(lon, -170, 1e-11);
  // The sphere.
  GeodeticToGeocentric(6371000, 0, 0, 30, 40, 10, x, y, z);
  EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 6371010, 1e-6);
  GeocentricToGeodetic(6371000, 0, 0, x, y, z, lat, lon, h);
  EXPECT_NEAR(lat, 30, 1e-12);
  EXPECT_NEAR(h, 10, 1e-6);
}

TEST(Geodetic, ComplexArithmeticAndSeries) {
  bool fail = false;
  TComplex r = ComplexInv({1e-9, 0}, fail);
  EXPECT_TRUE(fail);
  EXPECT_EQ(r.r, 0);
  EXPECT_EQ(r.i, 0);
  fail = false;
  r = ComplexInv({2, 0}, fail);
  EXPECT_FALSE(fail);
  EXPECT_DOUBLE_EQ(r.r, 0.5);
  r = ComplexDiv({1, 2}, {3, 4}, fail);
  EXPECT_NEAR(r.r, 0.44, 1e-15);
  EXPECT_NEAR(r.i, 0.08, 1e-15);
  r = ComplexDiv({1, 2}, {0, 0}, fail);
  EXPECT_TRUE(fail);

  const TComplexArray c = {{1, 0}, {0, 0}, {0.5, 0}};
  TComplex d;
  const TComplex f = ComplexSeriesDeriv({2, 0}, c, 3, d);
  EXPECT_DOUBLE_EQ(f.r, 6);
  EXPECT_DOUBLE_EQ(d.r, 7);
  EXPECT_DOUBLE_EQ(ComplexSeries({2, 0}, c, 3).r, 6);
  EXPECT_DOUBLE_EQ(ComplexSeries({2, 0}, c, 1).r, 1);  // c[0] unmultiplied
  EXPECT_DOUBLE_EQ(ComplexSeries({2, 0}, c, 0).r, 0);
  // A complex argument, against the product written out.
  const TComplexArray c2 = {{1, 0.5}, {-0.25, 2}, {0.1, -0.3}, {2, 1}};
  const TComplex z{0.3, -0.7};
  TComplex want{0, 0}, zp = z, dwant{0, 0}, zq{1, 0};
  for (int k = 0; k < 4; ++k) {
    want = ComplexAdd(want, ComplexMul(c2[k], zp));
    dwant = ComplexAdd(dwant, ComplexScale(ComplexMul(c2[k], zq), k + 1));
    zq = zp;
    zp = ComplexMul(zp, z);
  }
  const TComplex got = ComplexSeriesDeriv(z, c2, 4, d);
  EXPECT_NEAR(got.r, want.r, 1e-15);
  EXPECT_NEAR(got.i, want.i, 1e-15);
  EXPECT_NEAR(d.r, dwant.r, 1e-14);
  EXPECT_NEAR(d.i, dwant.i, 1e-14);
}

TEST(Geodetic, SimpsonAndSeries) {
  EXPECT_NEAR(SimpsonIntegral([](double x) { return std::sin(x); }, 0, kHalfPi, 10),
              1.0000033922, 1e-10);
  // Meridian arc: both series agree, and the quadrant of GRS80 is 10001965.729 m.
  const double a = 6378137, e = std::sqrt(0.00669438002290);
  double m0, m2, m4, m6, M8[8];
  MeridianArcCoefs(e, m0, m2, m4, m6);
  MeridianArc8Coefs(e, M8);
  EXPECT_NEAR(MeridianArc8(a, kHalfPi, M8), 10001965.729, 1e-3);
  EXPECT_NEAR(MeridianArc(a, 0.8, m0, m2, m4, m6), MeridianArc8(a, 0.8, M8), 1e-3);
  EXPECT_NEAR(MeridianQuadrant(e, a), 10001965.729, 1e-2);
  // Footpoint latitude inverts the arc.
  double J[7], j1, j2, j3, j4;
  RectifyingLatCoefs7(e, J);
  RectifyingLatCoefs(e, j1, j2, j3, j4);
  const double mu = MeridianArc8(a, 0.8, M8) / (a * M8[0]);
  EXPECT_NEAR(LatFromRectifying7(mu, J), 0.8, 1e-12);
  EXPECT_NEAR(LatFromRectifying(mu, j1, j2, j3, j4), 0.8, 1e-9);
  // Conformal and authalic latitudes back to geodetic.
  const double phi = 0.7;
  const double chi =
      2 * std::atan(std::tan(kPi / 4 + phi / 2) *
                    std::pow((1 - e * std::sin(phi)) / (1 + e * std::sin(phi)), e / 2)) -
      kHalfPi;
  double c2, c4, c6, c8;
  ConformalLatCoefs(e, c2, c4, c6, c8);
  EXPECT_NEAR(LatFromConformal(chi, c2, c4, c6, c8), phi, 1e-11);
  auto q = [&](double p) {
    const double s = std::sin(p);
    return (1 - e * e) * (s / (1 - e * e * s * s) - 1 / (2 * e) * std::log((1 - e * s) / (1 + e * s)));
  };
  const double beta = std::asin(q(phi) / q(kHalfPi));
  double a2, a4, a6;
  AuthalicLatCoefs(e, a2, a4, a6);
  EXPECT_NEAR(LatFromAuthalic(beta, a2, a4, a6), phi, 1e-9);
}

TEST(Geodetic, RadiiAndConformalSphere) {
  const double a = 6378245, b = SemiMinorAxis(a, 298.3);
  double e, n, r;
  const double p0 = DegToRad(46);
  ASSERT_TRUE(ConformalSphereConsts(a, b, std::sin(p0), std::cos(p0), e, n, r));
  double M, Nu;
  ASSERT_TRUE(RadiiOfCurvature(a, e, std::sin(p0), M, Nu));
  EXPECT_NEAR(r, std::sqrt(M * Nu), 1e-6);
  EXPECT_GT(n, 1);
  double nu2;
  ASSERT_TRUE(PrimeVerticalRadius(a, e, std::sin(p0), nu2));
  EXPECT_DOUBLE_EQ(nu2, Nu);
  double e2;
  EXPECT_FALSE(FirstEccentricity(6000000, 6100000, e2));  // B > A
}

TEST(Geodetic, CeaFourierCoefsOfTheSphereLimit) {
  // On a nearly spherical ellipsoid the kernel is 1 everywhere, so the mean
  // coefficient is 1 and the harmonics vanish.
  double P[12];
  CeaFourierCoefs(1e-4, P);
  EXPECT_NEAR(P[0], 1, 1e-6);
  for (int i = 1; i < 12; ++i) EXPECT_NEAR(P[i], 0, 1e-6) << i;
  CeaFourierCoefs(0.0818191910428, P);
  for (double v : P) EXPECT_TRUE(std::isfinite(v));
}

TEST(Geodetic, Normalisations) {
  EXPECT_DOUBLE_EQ(NormLon180(190), -170);
  EXPECT_DOUBLE_EQ(NormLon180(-540), -180);
  EXPECT_DOUBLE_EQ(NormLon180(1260), 180);
  EXPECT_DOUBLE_EQ(NormLon180(1300), 1300);  // three steps do not suffice
  EXPECT_DOUBLE_EQ(NormLatitude(100), 80);
  EXPECT_DOUBLE_EQ(NormLatitude(-95), -85);
  double la, lo;
  NormLatLonNear(10, -170, 170, la, lo);
  EXPECT_DOUBLE_EQ(lo, -170);
  NormLatLonNear(10, 190, -10, la, lo);
  EXPECT_DOUBLE_EQ(lo, -170);
  EXPECT_DOUBLE_EQ(SafeArcSin(1 + 5e-15), kHalfPi);
  EXPECT_TRUE(std::isnan(SafeArcSin(1 + 1e-13)));
  EXPECT_TRUE(std::isnan(SafeArcCos(-1 - 1e-12)));
  EXPECT_DOUBLE_EQ(NormAnglePi(3 * kPi / 2), -kPi / 2);
}
