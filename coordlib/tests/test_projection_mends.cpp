// Projection kinds at the points where they once went wrong: the modified
// azimuthal equidistant kind, the Mercator longitude beyond the antimeridian
// of the origin, Tissot's radius, Van der Grinten and the spherical
// azimuthal equidistant near their centres, the south-polar gnomonic, polar
// stereographic variant B on a sphere, Eckert IV at the pole, the oblique
// stereographic with a polar origin and the transverse Mercator's domain.
#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <cmath>
#include <iomanip>
#include <random>

#include "NatGridTestKit.h"
#include "ProjMath.h"

using namespace coordix;
using namespace natgrid;

namespace {
constexpr double kWgsA = 6378137, kWgsF = 298.257223563, kR = 6371000;
constexpr double kClkA = 6378206.4, kClkF = 294.9786982;

double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }
}  // namespace

TEST(ProjectionMends, ModifiedAzimuthalEquidistant) {
  // The published example of the method (Yap Islands, Clarke 1866).
  const Rec rec{PJaeqdmod, Dms(9, 32, 48.15), Dms(138, 10, 7.48), 0, 0, 1, 40000, 60000};
  TProjAll p(kClkA, kClkF, rec.Make());
  ASSERT_FALSE(p.HasError());
  const NE f = Fwd(p, Dms(9, 35, 47.493), Dms(138, 11, 34.908));
  ASSERT_FALSE(f.err);
  EXPECT_NEAR(f.E, 42665.90, 0.01);
  EXPECT_NEAR(f.N, 65509.82, 0.01);
  const LL g = Inv(p, f.N, f.E);
  ASSERT_FALSE(g.err);
  EXPECT_NEAR(g.lat, Dms(9, 35, 47.493), 1e-8);
  EXPECT_NEAR(g.lon, Dms(138, 11, 34.908), 1e-8);
  // The origin maps onto the false origin and back; due south the northing
  // lies below it; the central meridian comes back exactly.
  const NE o = Fwd(p, rec.Porigin, rec.Lorigin);
  EXPECT_NEAR(o.N, 60000, 1e-9);
  EXPECT_NEAR(o.E, 40000, 1e-9);
  const LL go = Inv(p, 60000, 40000);
  EXPECT_NEAR(go.lat, rec.Porigin, 1e-12);
  EXPECT_NEAR(go.lon, rec.Lorigin, 1e-12);
  const NE s = Fwd(p, rec.Porigin - 0.5, rec.Lorigin);
  EXPECT_LT(s.N, 60000 - 55000);
  EXPECT_NEAR(s.E, 40000, 1e-6);
  EXPECT_EQ(Inv(p, s.N, 40000).lon, rec.Lorigin);
  // Local mode: 75 degrees of longitude from the origin pass, 75.1 do not;
  // with the origin at 60 degrees the northern limit is the pole.
  TProjAll l(kClkA, kClkF, Rec{PJaeqdmod, 60, 10}.Make());
  l.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(l, 60, 85).err);
  EXPECT_TRUE(Fwd(l, 60, 85.1).err);
  EXPECT_FALSE(Fwd(l, 90, 10).err);
  EXPECT_TRUE(Fwd(l, 14.9, 10).err);
}

TEST(ProjectionMends, MercatorKeepsTheLongitudeDifferenceAsItComes) {
  // Origin at 110 degrees east: 71 degrees west (or 289 east) is 181 degrees
  // west of it, not wrapped; the inverse returns the point.
  for (TProjections k : {PJmerc1sp, PJmerc2sp, PJmercpse, PJmerc2spC}) {
    SCOPED_TRACE(int(k));
    TProjAll p(6377397.155, 299.1528128, Rec{k, 0, 110, 0, 0, 0.997, 3900000, 900000}.Make());
    ASSERT_FALSE(p.HasError());
    const NE a = Fwd(p, 20, -71), b = Fwd(p, 20, 289), c = Fwd(p, 20, 110 + 179);
    const NE w = Fwd(p, 20, 110 - 179);
    ASSERT_FALSE(a.err);
    EXPECT_NEAR(a.E, c.E, 1e-6);
    EXPECT_NEAR(b.E, c.E, 1e-6);
    EXPECT_LT(a.E, 3900000);
    EXPECT_NEAR((3900000 - a.E) / (3900000 - w.E), 181.0 / 179.0, 1e-12);
    const LL g = Inv(p, a.N, a.E);
    EXPECT_NEAR(g.lon, -71, 1e-9);
    EXPECT_NEAR(g.lat, 20, 1e-9);
  }
}

TEST(ProjectionMends, TissotUsesTheRadiusRhoCMinusPhi) {
  // n = sin(sigma), rho_c = n/cos(delta) + cos(delta)/n, rho = rho_c - phi.
  const double p1 = 30, p2 = 60, sig = DegToRad(45), del = DegToRad(15);
  const double n = std::sin(sig), rc = n / std::cos(del) + std::cos(del) / n;
  const double r0 = std::sqrt((rc - 2 * std::sin(DegToRad(40))) / n);
  TProjAll p(kR, 0, Rec{PJtissot, 40, 10, p1, p2, 1, 100, 200}.Make());
  ASSERT_FALSE(p.HasError());
  for (auto [lat, lon] : {std::pair{50.0, 30.0}, {20.0, -15.0}, {40.0, 10.0}}) {
    const double rho = rc - DegToRad(lat), th = n * DegToRad(lon - 10);
    const NE f = Fwd(p, lat, lon);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(f.E, 100 + kR * rho * std::sin(th), 1e-6);
    EXPECT_NEAR(f.N, 200 + kR * (r0 - rho * std::cos(th)), 1e-6);
    const LL g = Inv(p, f.N, f.E);
    EXPECT_NEAR(g.lat, lat, 1e-9);
    EXPECT_NEAR(g.lon, lon, 1e-9);
  }
}

TEST(ProjectionMends, PointsNearTheCentreKeepTheirPlace) {
  // Van der Grinten: a point 85 m east of the central meridian comes back
  // there, not onto the meridian.
  TProjAll v(kR, 0, Rec{PJvandg, 0, 20, 0, 0, 1, 0, 0}.Make());
  for (double dl : {0.001, 1e-6, -0.0005, 30.0}) {
    const NE f = Fwd(v, 40, 20 + dl);
    const LL g = Inv(v, f.N, f.E);
    ASSERT_FALSE(g.err);
    EXPECT_NEAR(g.lon, 20 + dl, 1e-9) << dl;
    EXPECT_NEAR(g.lat, 40, 1e-9) << dl;
  }
  // Azimuthal equidistant on a sphere: a point 50 m from the origin lies
  // 50 m from it on the grid.
  TProjAll a(kR, 0, Rec{PJaeqd, 40, -100, 0, 0, 1, 0, 0}.Make());
  const double d = 50.0, dlat = RadToDeg(d / kR);
  const NE f = Fwd(a, 40 + dlat, -100);
  ASSERT_FALSE(f.err);
  EXPECT_NEAR(f.N, d, 1e-6);
  EXPECT_NEAR(f.E, 0, 1e-9);
  const NE h = Fwd(a, 40, -100 + RadToDeg(d / (kR * std::cos(DegToRad(40)))));
  EXPECT_NEAR(std::hypot(h.N, h.E), d, 1e-4);
  const LL g = Inv(a, f.N, f.E);
  EXPECT_NEAR(g.lat, 40 + dlat, 1e-12);
}

TEST(ProjectionMends, SouthPolarGnomonicHasItsOwnOrientation) {
  // The polar aspect agrees with the oblique formulas for an origin a hair
  // from the pole (1e-9 degree, about 0.1 mm).
  TProjAll polar(kR, 0, Rec{PJgnom, -90, 30}.Make());
  TProjAll near(kR, 0, Rec{PJgnom, -90 + 1e-9, 30}.Make());
  for (auto [lat, lon] : {std::pair{-60.0, 30.0}, {-45.0, 100.0}, {-70.0, -120.0}}) {
    const NE a = Fwd(polar, lat, lon), b = Fwd(near, lat, lon);
    ASSERT_FALSE(a.err);
    EXPECT_NEAR(a.N, b.N, 0.01) << lat << " " << lon;
    EXPECT_NEAR(a.E, b.E, 0.01) << lat << " " << lon;
    const LL g = Inv(polar, a.N, a.E);
    EXPECT_NEAR(g.lat, lat, 1e-9);
    EXPECT_NEAR(g.lon, lon, 1e-9);
  }
  // The meridian of the origin runs towards +y from the south pole.
  EXPECT_GT(Fwd(polar, -60, 30).N, 0);
}

TEST(ProjectionMends, PolarStereographicVariantBOnASphereKeepsTheStandardParallel) {
  // At 70 degrees south the parallel is true to scale: its radius on the grid
  // is R cos 70.
  TProjAll p(kR, 0, Rec{PJpsb, 0, 0, -70, 0, 1, 0, 0}.Make());
  ASSERT_FALSE(p.HasError());
  for (double lon : {0.0, 45.0, -120.0}) {
    const NE f = Fwd(p, -70, lon);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(std::hypot(f.N, f.E), kR * std::cos(DegToRad(70)), 1e-6) << lon;
  }
  // The same as the ellipsoid's rule on a vanishing flattening.
  TProjAll q(kR, 1e15, Rec{PJpsb, 0, 0, -70, 0, 1, 0, 0}.Make());
  EXPECT_NEAR(Fwd(q, -60, 10).N, Fwd(p, -60, 10).N, 1e-3);
}

TEST(ProjectionMends, EckertIVAtThePole) {
  TProjAll p(kR, 0, Rec{PJeck4, 0, 0}.Make());
  // The pole line is half as long as the equator; its points come back on it.
  for (double lon : {100.0, -170.0, 1e-3}) {
    const NE eq = Fwd(p, 0, lon), pole = Fwd(p, 90, lon), south = Fwd(p, -90, lon);
    ASSERT_FALSE(pole.err);
    EXPECT_NEAR(pole.E, eq.E / 2, 1e-9 * std::fabs(eq.E) + 1e-9);
    EXPECT_EQ(south.N, -pole.N);
    const LL g = Inv(p, pole.N, pole.E);
    ASSERT_FALSE(g.err);
    EXPECT_EQ(g.lat, 90);
    EXPECT_NEAR(g.lon, lon, 1e-9);
  }
  // Near the pole forward and back agree to a fraction of a millimetre.
  for (double lat : {89.99, -89.9, 60.0}) {
    const NE f = Fwd(p, lat, 150);
    const LL g = Inv(p, f.N, f.E);
    EXPECT_NEAR(g.lat, lat, 1e-10) << lat;
    EXPECT_NEAR(g.lon, 150, 1e-9) << lat;
  }
}

// The published test set of Eckert IV on a sphere of 6 400 km (values of the
// peer tool, cct), the four pole corners among them, within 0.1 mm: grid
// distance forward, ground distance on the sphere back.
TEST(ProjectionMends, EckertIVTestSetWithinATenthOfAMillimetre) {
  constexpr double kA = 6400000, kPole = 8489602.740332814;
  TProjAll p(kA, 0, Rec{PJeck4, 0, 0}.Make());
  ASSERT_FALSE(p.HasError());
  struct Case {
    double lon, lat, x, y;
  };
  const Case forward[] = {
      {2, 1, 188646.389356416, 132268.540174065},    {2, -1, 188646.389356416, -132268.540174065},
      {-2, 1, -188646.389356416, 132268.540174065},  {-2, -1, -188646.389356416, -132268.540174065},
      {180, 90, kPole, kPole},                       {-180, 90, -kPole, kPole},
      {180, -90, kPole, -kPole},                     {-180, -90, -kPole, -kPole},
  };
  for (const Case& c : forward) {
    const NE f = Fwd(p, c.lat, c.lon);
    ASSERT_FALSE(f.err) << c.lon << " " << c.lat;
    EXPECT_LE(std::hypot(f.E - c.x, f.N - c.y), 1e-4) << std::setprecision(15) << c.lon << " "
                                                      << c.lat << ": " << f.E << " " << f.N;
  }
  const Case inverse[] = {
      {0.002120240552, 0.000756014588, 200, 100},
      {0.002120240552, -0.000756014588, 200, -100},
      {-0.002120240552, 0.000756014588, -200, 100},
      {-0.002120240552, -0.000756014588, -200, -100},
      {180, 90, kPole, kPole},
      {-180, 90, -kPole, kPole},
      {180, -90, kPole, -kPole},
      {-180, -90, -kPole, -kPole},
      // The pole corner as printed to the centimetre lies a third of a
      // millimetre inside the pole line.
      {-179.998406167682, 89.999620310627, -8489602.74, 8489602.74},
      {179.998406167682, -89.999620310627, 8489602.74, -8489602.74},
      // As printed to the micrometre it lies 0.2 micrometre beyond the pole
      // line: still the pole corner.
      {-180, 90, -8489602.740333, 8489602.740333},
      {180, -90, 8489602.740333, -8489602.740333},
  };
  for (const Case& c : inverse) {
    const LL g = Inv(p, c.y, c.x);
    ASSERT_FALSE(g.err) << c.x << " " << c.y;
    const double dn = DegToRad(g.lat - c.lat) * kA;
    const double de = DegToRad(g.lon - c.lon) * kA * std::cos(DegToRad(c.lat));
    EXPECT_LE(std::hypot(dn, de), 1e-4) << std::setprecision(15) << c.x << " " << c.y << ": "
                                        << g.lon << " " << g.lat;
  }
}

TEST(ProjectionMends, ObliqueStereographicWithAPolarOrigin) {
  for (double lat0 : {90.0, -90.0}) {
    SCOPED_TRACE(lat0);
    TProjAll s(kWgsA, kWgsF, Rec{PJsterea, lat0, 20, 0, 0, 0.994, 2000000, 2000000}.Make());
    ASSERT_FALSE(s.HasError());
    TProjAll u(kWgsA, kWgsF, Rec{PJups, lat0, 20, 0, 0, 0.994, 2000000, 2000000}.Make());
    for (double lat : {70.0, 85.0, 89.0}) {
      const double la = lat0 > 0 ? lat : -lat;
      const NE a = Fwd(s, la, 75), b = Fwd(u, la, 75);
      ASSERT_FALSE(a.err);
      EXPECT_NEAR(a.N, b.N, 1e-6);
      EXPECT_NEAR(a.E, b.E, 1e-6);
      const LL g = Inv(s, a.N, a.E);
      EXPECT_NEAR(g.lat, la, 1e-9);
      EXPECT_NEAR(g.lon, 75, 1e-9);
    }
  }
}

TEST(ProjectionMends, TransverseMercatorOutsideItsDomainFails) {
  TProjAll p(kWgsA, kWgsF, Rec{PJtmerc, 0, 9, 0, 0, 0.9996, 500000, 0}.Make());
  GeographicLib::TransverseMercatorExact exact(kWgsA, 1 / kWgsF, 0.9996);
  // The points where the series was 8 mm, 13 m and 1 900 km off.
  for (double dl : {60.0, 75.0, 85.0}) {
    const NE f = Fwd(p, 0, 9 + dl);
    EXPECT_TRUE(f.err) << dl;
    EXPECT_TRUE(std::isinf(f.N)) << dl;
    double x, y;
    exact.Forward(9, 0, 9 + dl, x, y);
    EXPECT_TRUE(Inv(p, y, 500000 + x).err) << dl;
  }
  // Everywhere it answers, it is within a millimetre of the exact projection.
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), dlon(-89.9, 89.9);
  int answered = 0;
  for (int i = 0; i < 4000; ++i) {
    const double la = lat(rng), lo = 9 + dlon(rng);
    const NE f = Fwd(p, la, lo);
    if (f.err) continue;
    ++answered;
    double x, y;
    exact.Forward(9, la, lo, x, y);
    ASSERT_NEAR(f.E, 500000 + x, 1e-3) << la << " " << lo;
    ASSERT_NEAR(f.N, y, 1e-3) << la << " " << lo;
    const LL g = Inv(p, f.N, f.E);
    ASSERT_FALSE(g.err) << la << " " << lo;
    EXPECT_NEAR(g.lat, la, 1e-8);
    EXPECT_NEAR(g.lon, lo, 1e-8);
  }
  EXPECT_GT(answered, 2000);
  // 51 degrees from the central meridian on the equator is still inside.
  EXPECT_FALSE(Fwd(p, 0, 9 + 51).err);
}
