// Cylindrical national-grid kinds: Mercator, Hotine oblique Mercator, Swiss
// oblique cylindrical, Laborde, Cassini-Soldner, cylindrical equal-area,
// equidistant/Miller/central/Gall cylindrical and the Tunisia mining grid.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "NatGridTestKit.h"
#include "ProjMath.h"

using namespace coordix;
using namespace natgrid;

namespace {
constexpr double kA = 6378137, kF = 298.257223563, kR = 6371000;
constexpr double kIntA = 6378388, kIntF = 297;

void ExpectRoundTrip(TProjAll& p, double lat, double lon, double tol = 1e-9) {
  const NE f = Fwd(p, lat, lon);
  ASSERT_FALSE(f.err) << lat << ", " << lon;
  const LL g = Inv(p, f.N, f.E);
  ASSERT_FALSE(g.err) << lat << ", " << lon;
  EXPECT_NEAR(g.lat, lat, tol);
  EXPECT_LE(LonDiff(g.lon, lon), tol) << lat << ", " << lon;
}
}  // namespace

TEST(NatGridCylindrical, Mercator) {
  // Pseudo-Mercator on any ellipsoid is the sphere of radius a.
  TProjAll ps(kA, kF, Rec{PJmercpse, 0, 0, 0, 0, 1, 0, 0}.Make());
  const NE f = Fwd(ps, 50, 10);
  EXPECT_NEAR(f.N, kA * std::log(std::tan(kPi / 4 + 25 * kPi / 180)), 1e-6);
  // Standard parallels at +-phi1 give the same grid; phi1 = 0 gives k0 = 1.
  TProjAll n(kA, kF, Rec{PJmerc2sp, 0, 0, 30}.Make());
  TProjAll s(kA, kF, Rec{PJmerc2sp, 0, 0, -30}.Make());
  EXPECT_EQ(Fwd(n, 40, 5).E, Fwd(s, 40, 5).E);
  TProjAll z(kA, kF, Rec{PJmerc2sp, 0, 0, 0}.Make());
  TProjAll a(kA, kF, Rec{PJmerc1sp, 0, 0, 0, 0, 1}.Make());
  EXPECT_EQ(Fwd(z, 40, 5).N, Fwd(a, 40, 5).N);
  // Variant C: the false origin latitude lands on FN.
  TProjAll c(kA, kF, Rec{PJmerc2spC, 42, 51, 42, 0, 1, 0, 1000}.Make());
  EXPECT_NEAR(Fwd(c, 42, 51).N, 1000, 1e-6);
  // The longitude difference is not wrapped: -179.99999 is 189.99999 degrees
  // west of 10 east.
  TProjAll w(kA, kF, Rec{PJmerc1sp, 0, 10, 0, 0, 1, 0, 0}.Make());
  EXPECT_NEAR(Fwd(w, 0, -179.99999).E, -kA * 189.99999 * kPi / 180, 1e-6);
  // The poles have no finite northing: they fail (tan(pi/2) would give a
  // large meaningless value otherwise).
  EXPECT_TRUE(Fwd(a, 90, 0).err);
  EXPECT_TRUE(Fwd(a, -90, 0).err);
  EXPECT_FALSE(Fwd(a, 89.9999, 0).err);
  // GetMapSize samples (0, lambda0) for the two-parallel variants; its meridian
  // degree starts at the standard parallel.
  double emin, nmin, emax, nmax, lp, lm, l1;
  n.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
  EXPECT_NEAR(emax - emin, 2 * kA * std::cos(30 * kPi / 180) /
                               std::sqrt(1 - 0.00669437999014 * 0.25) * 179.99999 * kPi / 180,
              1);
  EXPECT_GT(l1, 110000);
  // The pole cannot be the reference point of the meridian degree.
  TProjAll pol(kA, kF, Rec{PJmerc2sp, 0, 0, 90}.Make());
  pol.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
}

TEST(NatGridCylindrical, HotineEpsgExample) {
  // Timbalai 1948 / RSO Borneo (variant B) and its variant A values.
  Rec r{PJomerc, 4, 115, 53.31582047222222, 53.13010236111111, 0.99984, 590476.87, 442857.65};
  TProjAll b(6377298.556, 300.8017, r.Make());
  const double lat = 5 + 23 / 60.0 + 14.1129 / 3600, lon = 115 + 48 / 60.0 + 19.8196 / 3600;
  const NE f = Fwd(b, lat, lon);
  EXPECT_NEAR(f.E, 679245.73, 0.01);
  EXPECT_NEAR(f.N, 596562.78, 0.01);
  ExpectRoundTrip(b, lat, lon);
  r.kind = PJhotomerc;
  r.FE = r.FN = 0;
  TProjAll a(6377298.556, 300.8017, r.Make());
  ExpectRoundTrip(a, lat, lon);
  // Variant B's false origin is the centre; variant A's the natural origin.
  EXPECT_NEAR(Fwd(b, 4, 115).E, 590476.87, 1e-6);
  EXPECT_NEAR(Fwd(b, 4, 115).N, 442857.65, 1e-6);
}

// Every azimuth puts the projection centre of variant B on the false origin,
// azimuths between 90 and 270 degrees included (the published offset formula
// with a full-circle arc tangent would move it by half the line).
TEST(NatGridCylindrical, HotineVariantBCentreForEveryAzimuth) {
  for (double rf : {298.257223563, 0.0}) {
    for (double phic : {45.0, -35.0, 0.5}) {
      for (double az : {10.0, 60.0, 90.0, 100.0, 120.0, 179.0, 200.0, 250.0, 270.0, 300.0, -40.0}) {
        SCOPED_TRACE(testing::Message() << "rf " << rf << " phic " << phic << " az " << az);
        Rec r{PJomerc, phic, 20, az, az, 0.9999, 1000, 2000};
        TProjAll p(6378137, rf, r.Make());
        ASSERT_FALSE(p.HasError());
        const NE f = Fwd(p, phic, 20);
        ASSERT_FALSE(f.err);
        EXPECT_NEAR(f.E, 1000, 1e-6);
        EXPECT_NEAR(f.N, 2000, 1e-6);
        ExpectRoundTrip(p, phic + 1, 21.5);
      }
    }
  }
}

// A sphere keeps the variant-B offset and the skew angle: it gives the grid of
// a nearly spherical ellipsoid; the variants differ as on the ellipsoid.
TEST(NatGridCylindrical, HotineSphereAgreesWithNearSphere) {
  for (TProjections k : {PJomerc, PJhotomerc}) {
    Rec r{k, 46, 25, 40, 35, 0.9999, 500000, 300000};
    TProjAll s(kR, 0, r.Make());
    // Semi-axes 1.3 mm apart: the ellipsoidal branch, whose flattening moves
    // the grid by a few millimetres at most.
    TProjAll ne(kR, 5e9, r.Make());
    for (auto [la, lo] : {std::pair{47.0, 27.0}, {44.0, 22.0}, {46.0, 25.0}}) {
      const NE a = Fwd(s, la, lo), b = Fwd(ne, la, lo);
      EXPECT_NEAR(a.E, b.E, 5e-3);
      EXPECT_NEAR(a.N, b.N, 5e-3);
    }
  }
  TProjAll sa(kR, 0, Rec{PJhotomerc, 46, 25, 40, 35, 1, 0, 0}.Make());
  TProjAll sb(kR, 0, Rec{PJomerc, 46, 25, 40, 35, 1, 0, 0}.Make());
  EXPECT_GT(std::fabs(Fwd(sa, 46, 25).N - Fwd(sb, 46, 25).N), 1000);
  TProjAll g0(kR, 0, Rec{PJomerc, 46, 25, 40, 0, 1, 0, 0}.Make());
  EXPECT_GT(std::fabs(Fwd(g0, 47, 27).E - Fwd(sb, 47, 27).E), 100);
}

TEST(NatGridCylindrical, HotineEdgeCases) {
  // Azimuth 90 and skew 90: a quarter turn of the grid.
  TProjAll p(kA, kF, Rec{PJomerc, 30, 10, 90, 90, 1, 0, 0}.Make());
  TProjAll q(kA, kF, Rec{PJomerc, 30, 10, 90, 0, 1, 0, 0}.Make());
  const NE a = Fwd(p, 31, 12), b = Fwd(q, 31, 12);
  EXPECT_NEAR(a.E, b.N, 1e-6);
  EXPECT_NEAR(a.N, -b.E, 1e-6);
  // A centre on the equator: D is raised to 1 and the centre stays the false origin.
  TProjAll e(kA, kF, Rec{PJomerc, 0, 10, 30, 30, 1, 5, 6}.Make());
  ASSERT_FALSE(e.HasError());
  EXPECT_NEAR(Fwd(e, 0, 10).N, 6, 1e-6);
  ExpectRoundTrip(e, 3, 12);
  // The poles convert and come back as poles.
  TProjAll h(kA, kF, Rec{PJhotomerc, 45, 10, 30, 30, 1, 0, 0}.Make());
  const NE np = Fwd(h, 90, 0);
  ASSERT_FALSE(np.err);
  const LL g = Inv(h, np.N, np.E);
  EXPECT_NEAR(g.lat, 90, 1e-9);
  EXPECT_NEAR(g.lon, 10, 1e-9);  // a pole comes back at the centre's longitude
}

TEST(NatGridCylindrical, SwissObliqueCylindrical) {
  Rec r{PJsomerc, 46.95240555555556, 7.439583333333333, 0, 0, 1, 600000, 200000};
  TProjAll p(6377397.155, 299.1528128, r.Make());
  const NE c = Fwd(p, r.Porigin, r.Lorigin);
  EXPECT_NEAR(c.E, 600000, 1e-6);
  EXPECT_NEAR(c.N, 200000, 1e-6);
  EXPECT_NEAR(Fwd(p, 40, r.Lorigin).E, 600000, 1e-6);
  ExpectRoundTrip(p, 46.044130555556, 10.2);
  ExpectRoundTrip(p, 89.5, 60);
  const NE pole = Fwd(p, 90, 0);
  ASSERT_FALSE(pole.err);
  EXPECT_NEAR(Inv(p, pole.N, pole.E).lat, 90, 1e-9);
  // Local band: phi0 = 46 gives [2, 90]; phi0 = -30 gives [-90, 30]; 90
  // degrees of longitude at most.
  TProjAll l(kA, kF, Rec{PJsomerc, 46, 0, 0, 0, 1, 0, 0}.Make());
  l.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(l, 2.1, 0).err);
  EXPECT_TRUE(Fwd(l, 1.9, 0).err);
  EXPECT_FALSE(Fwd(l, 46, 89.9999).err);
  EXPECT_TRUE(Fwd(l, 46, 90.0001).err);
  TProjAll m(kA, kF, Rec{PJsomerc, -30, 0, 0, 0, 1, 0, 0}.Make());
  m.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(m, 29.9, 0).err);
  EXPECT_TRUE(Fwd(m, 30.1, 0).err);
  EXPECT_FALSE(Fwd(m, -89.9, 0).err);
}

TEST(NatGridCylindrical, Laborde) {
  Rec r{PJlabrd, -18.9, 46.43722916666667, 18.9, 0, 0.9995, 400000, 800000};
  TProjAll p(kIntA, kIntF, r.Make());
  const NE c = Fwd(p, r.Porigin, r.Lorigin);
  EXPECT_NEAR(c.E, 400000, 1e-6);
  EXPECT_NEAR(c.N, 800000, 1e-6);
  for (auto [la, lo] : {std::pair{-16.189486, 44.4576}, {-25.0, 47.0}, {-12.0, 49.5}})
    ExpectRoundTrip(p, la, lo);
  // Azimuth 0: no cubic term; the same as azimuth 180.
  TProjAll a0(kIntA, kIntF, Rec{PJlabrd, -18.9, 46.4, 0, 0, 1, 0, 0}.Make());
  TProjAll a180(kIntA, kIntF, Rec{PJlabrd, -18.9, 46.4, 180, 0, 1, 0, 0}.Make());
  EXPECT_NEAR(Fwd(a0, -20, 48).E, Fwd(a180, -20, 48).E, 1e-6);
  ExpectRoundTrip(a0, -20, 48);
  // Local mode: 45 degrees of longitude, 30 of latitude about the centre.
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(p, -18.9, r.Lorigin + 44.9999).err);
  EXPECT_TRUE(Fwd(p, -18.9, r.Lorigin + 45.0001).err);
  EXPECT_TRUE(Fwd(p, -49, r.Lorigin).err);
  EXPECT_FALSE(Fwd(p, -48.8, r.Lorigin).err);
}

TEST(NatGridCylindrical, CassiniSoldner) {
  const double a = 6378293.645, rf = 294.26;
  Rec r{PJcass, 10.441666666667, -61.333333333333, 0, 0, 1, 430000, 325000};
  TProjAll p(a, rf, r.Make());
  EXPECT_NEAR(Fwd(p, r.Porigin, r.Lorigin).E, 430000, 1e-6);
  EXPECT_NEAR(Fwd(p, 20, r.Lorigin).E, 430000, 1e-6);
  // A pole: easting FE, northing FN + M(90) - M(phi0) (geodesic along the meridian).
  GeographicLib::Geodesic geo(a, 1 / rf);
  double s;
  geo.Inverse(r.Porigin, 0, 90, 0, s);
  const NE pole = Fwd(p, 90, 20);
  EXPECT_NEAR(pole.E, 430000, 1e-6);
  EXPECT_NEAR(pole.N, 325000 + s, 1e-3);
  ExpectRoundTrip(p, 10.9, -61.1, 1e-8);
  // Hyperbolic: no correction on the origin parallel at the central meridian,
  // the correction grows with the cube of the distance along the meridian.
  Rec h = r;
  h.kind = PJcasshyp;
  TProjAll q(a, rf, h.Make());
  EXPECT_NEAR(Fwd(q, r.Porigin, r.Lorigin).N, 325000, 1e-6);
  const double d1 = Fwd(p, r.Porigin + 0.5, r.Lorigin).N - Fwd(q, r.Porigin + 0.5, r.Lorigin).N;
  const double d2 = Fwd(p, r.Porigin + 1, r.Lorigin).N - Fwd(q, r.Porigin + 1, r.Lorigin).N;
  EXPECT_GT(d1, 0);
  EXPECT_NEAR(d2 / d1, 8, 0.1);
  ExpectRoundTrip(q, 10.9, -61.1, 1e-7);  // the published approximation
  EXPECT_TRUE(TProjAll(kR, 0, h.Make()).HasError());
  // Local mode limits.
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(p, 0, r.Lorigin + 104.9999).err);
  EXPECT_TRUE(Fwd(p, 0, r.Lorigin + 105.0001).err);
  q.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(q, r.Porigin, r.Lorigin + 59.9999).err);
  EXPECT_TRUE(Fwd(q, r.Porigin, r.Lorigin + 60.0001).err);
  EXPECT_TRUE(Fwd(q, r.Porigin + 30.01, r.Lorigin).err);
}

TEST(NatGridCylindrical, CylindricalEqualArea) {
  // Normal sphere with phi_s = 0: y = a sin phi, x = a dlambda.
  TProjAll s(kR, 0, Rec{PJcea, 0, 10, 0, 0, 1, 0, 0}.Make());
  const NE f = Fwd(s, 30, 40);
  EXPECT_NEAR(f.N, kR * 0.5, 1e-6);
  EXPECT_NEAR(f.E, kR * 30 * kPi / 180, 1e-6);
  // Normal ellipsoid: the poles at +-a qp/(2 k0); their northings come back as
  // exactly +-90.
  TProjAll e(kA, kF, Rec{PJcea, 30, 0, 0, 0, 1, 0, 0}.Make());
  const double e2 = 1 - std::pow(1 - 1 / kF, 2), ec = std::sqrt(e2);
  const double qp = (1 - e2) * (1 / (1 - e2) - 1 / (2 * ec) * std::log((1 - ec) / (1 + ec)));
  const double k0 = std::cos(kPi / 6) / std::sqrt(1 - e2 * 0.25);
  const NE np = Fwd(e, 90, 0);
  EXPECT_NEAR(np.N, kA * qp / (2 * k0), 1e-6);
  EXPECT_EQ(Inv(e, np.N, 0).lat, 90);
  EXPECT_EQ(Inv(e, -np.N, 0).lat, -90);
  ExpectRoundTrip(e, 45, 100);
  // Transverse and oblique aspects on the ellipsoid: round trips, a point
  // beyond 90 degrees of the central meridian reflected through the pole.
  TProjAll t(kA, kF, Rec{PJtcea, 10, 20, 0, 0, 0.9999, 100, 200}.Make());
  ASSERT_FALSE(t.HasError());
  for (auto [la, lo] : {std::pair{45.0, 30.0}, {-30.0, 10.0}, {60.0, 130.0}, {-20.0, -80.0}})
    ExpectRoundTrip(t, la, lo, 1e-7);  // four-term series of the method
  // The pole's image lies at the pole distance along the central meridian;
  // its inverse takes the latitude from the easting alone.
  const NE tp = Fwd(t, 90, 50);
  ASSERT_FALSE(tp.err);
  EXPECT_NEAR(tp.E, 100, 1e-6);
  EXPECT_EQ(Inv(t, tp.N, tp.E).lat, 90);
  const NE ts = Fwd(t, -90, 50);
  ASSERT_FALSE(ts.err);
  EXPECT_EQ(Inv(t, ts.N, ts.E).lat, -90);
  TProjAll o(kA, kF, Rec{PJocea, 40, 20, 30, 0, 1, 100, 200}.Make());
  ASSERT_FALSE(o.HasError());
  for (auto [la, lo] : {std::pair{45.0, 30.0}, {30.0, 10.0}, {50.0, 40.0}})
    ExpectRoundTrip(o, la, lo, 1e-8);
  // Oblique sphere: eastings are never west of FE.
  TProjAll os(kR, 0, Rec{PJocea, 40, 20, 30, 0, 1, 100, 200}.Make());
  for (double lo = -180; lo < 180; lo += 30) EXPECT_GE(Fwd(os, 10, lo).E, 100);
  ExpectRoundTrip(os, 45, 30);
  // The extents sample the corners at +-90 and 179.999999 from lambda0.
  double emin, nmin, emax, nmax, lp, lm, l1;
  e.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
  EXPECT_NEAR(nmax, np.N, 1e-6);
  EXPECT_NEAR(emax - emin, 2 * kA * k0 * 179.999999 * kPi / 180, 1e-3);
}

TEST(NatGridCylindrical, EquidistantMillerCentralGall) {
  // The published equidistant cylindrical example (WGS 84).
  TProjAll e(kA, kF, Rec{PJeqc, 0, 0, 0, 0, 1, 0, 0}.Make());
  const NE f = Fwd(e, 55, 10);
  EXPECT_NEAR(f.E, 1113194.91, 0.01);
  EXPECT_NEAR(f.N, 6097230.31, 0.01);
  ExpectRoundTrip(e, 55, 10);
  // The meridian arc to the pole equals the geodesic along the meridian.
  GeographicLib::Geodesic geo(kA, 1 / kF);
  double s;
  geo.Inverse(0, 0, 90, 0, s);
  EXPECT_NEAR(Fwd(e, 90, 0).N, s, 1e-6);
  // Sphere with phi1 = 0: plate carree.
  TProjAll pc(kR, 0, Rec{PJeqc, 0, 10, 0, 0, 1, 5, 6}.Make());
  EXPECT_NEAR(Fwd(pc, 30, 40).E, 5 + kR * kPi / 6, 1e-6);
  EXPECT_NEAR(Fwd(pc, 30, 40).N, 6 + kR * kPi / 6, 1e-6);
  // Miller reaches the pole at about 2.3034 a k0.
  TProjAll m(kR, 0, Rec{PJmill, 0, 0, 0, 0, 0.9, 0, 0}.Make());
  EXPECT_NEAR(Fwd(m, 90, 0).N / (kR * 0.9), 2.3034, 1e-4);
  ExpectRoundTrip(m, 60, 20);
  // Gall: the pole at FN + a k0 (1 + sqrt2/2).
  TProjAll g(kR, 0, Rec{PJgall, 0, 0, 0, 0, 0.9, 0, 7}.Make());
  EXPECT_NEAR(Fwd(g, 90, 0).N, 7 + kR * 0.9 * (1 + std::sqrt(0.5)), 1e-6);
  ExpectRoundTrip(g, 60, 20);
  // Central cylindrical: 89.9999 converts, the pole fails.
  TProjAll c(kR, 0, Rec{PJcc, 0, 0, 0, 0, 1, 0, 0}.Make());
  EXPECT_FALSE(Fwd(c, 89.9999, 0).err);
  EXPECT_TRUE(Fwd(c, 90, 0).err);
  ExpectRoundTrip(c, 60, 20);
}

TEST(NatGridCylindrical, TunisiaMiningGrid) {
  // Carthage (Paris): false origin in grads turned to degrees.
  Rec r{PJtungrid, 36.5964 * 0.9, 7.83445 * 0.9, 0, 0, 1, 270000, 360000};
  TProjAll p(6378249.2, 293.4660212936269, r.Make());
  const NE o = Fwd(p, r.Porigin, r.Lorigin);
  EXPECT_NEAR(o.E, 270000, 1e-6);
  EXPECT_NEAR(o.N, 360000, 1e-6);
  // 0.010015 grads north is one kilometre; 0.01002 grads south is one too.
  EXPECT_NEAR(Fwd(p, r.Porigin + 0.010015 * 0.9, r.Lorigin).N, 361000, 1e-6);
  EXPECT_NEAR(Fwd(p, r.Porigin - 0.01002 * 0.9, r.Lorigin).N, 359000, 1e-6);
  EXPECT_NEAR(Fwd(p, r.Porigin, r.Lorigin + 0.012185 * 0.9).E, 271000, 1e-6);
  ExpectRoundTrip(p, 36, 9);
  ExpectRoundTrip(p, 34, 8);
  // With the kilometre as plane unit the grid values are kilometres.
  TElemProj km = Rec{PJtungrid, r.Porigin, r.Lorigin, 0, 0, 1, 270, 360}.Make();
  km.plainUM = puKilometer;
  TProjAll k(6378249.2, 293.4660212936269, km);
  EXPECT_NEAR(Fwd(k, r.Porigin + 0.010015 * 0.9, r.Lorigin).N, 361, 1e-9);
  // Local mode: 15 degrees of longitude accepted, 15.0001 rejected.
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(p, r.Porigin, r.Lorigin + 15).err);
  EXPECT_TRUE(Fwd(p, r.Porigin, r.Lorigin + 15.0001).err);
}
