// Azimuthal national-grid kinds: vertical perspective and orthographic,
// gnomonic, Colombia urban, Lambert azimuthal equal-area and the azimuthal
// equidistant kinds (geodesics checked with GeographicLib directly).
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "NatGridTestKit.h"
#include "ProjMath.h"

using namespace coordix;
using namespace natgrid;

namespace {
constexpr double kA = 6378137, kF = 298.257222101, kR = 6371000;
}

TEST(NatGridAzimuthal, OriginMapsToFalseOriginAndBackExactly) {
  const Rec recs[] = {
      {PJortho, 47.3, 24.1, 0, 0, 0.9999, 500000, 600000},
      {PJlocortho, 47.3, 24.1, 25, 0, 0.9999, 500000, 600000},
      {PJgnom, 47.3, 24.1, 0, 0, 0.9999, 500000, 600000},
      {PJcolurb, 4.68, -74.15, 0, 0, 1, 92334.879, 109320.965, 2550},
      {PJlaea, 47.3, 24.1, 0, 0, 1, 500000, 600000},
      {PJaeqd, 47.3, 24.1, 0, 0, 1, 500000, 600000},
      {PJaeqdguam, 47.3, 24.1, 0, 0, 1, 500000, 600000},
      {PJaeqdkar, 47.3, 24.1, 0, 0, 1, 500000, 600000},
  };
  for (double rf : {kF, 0.0}) {
    for (const Rec& r : recs) {
      if (rf == 0 && (r.kind == PJaeqdguam || r.kind == PJgnom)) continue;
      SCOPED_TRACE(int(r.kind));
      TProjAll p(kA, rf, r.Make());
      ASSERT_FALSE(p.HasError());
      const NE f = Fwd(p, r.Porigin, r.Lorigin);
      ASSERT_FALSE(f.err);
      EXPECT_NEAR(f.N, r.FN, 1e-6);
      EXPECT_NEAR(f.E, r.FE, 1e-6);
      const LL g = Inv(p, r.FN, r.FE);
      ASSERT_FALSE(g.err);
      // The ellipsoidal azimuthal equidistant inverses have no shortcut at
      // the origin: the geodesic one solves to it; the Guam one goes through
      // the four-term arc and footpoint series, which invert each other only
      // to some 1e-11 radian.
      double tol = 0;
      if (rf != 0 && r.kind == PJaeqdkar) tol = 1e-12;
      if (rf != 0 && (r.kind == PJaeqd || r.kind == PJaeqdguam)) tol = 1e-8;
      EXPECT_NEAR(g.lat, r.Porigin, tol);
      EXPECT_NEAR(g.lon, r.Lorigin, tol);
    }
  }
}

TEST(NatGridAzimuthal, RoundTrips) {
  struct C {
    Rec r;
    double rf, lat, lon, tol;
  } cases[] = {
      {{PJortho, 47.3, 24.1, 0, 0, 0.9999, 500000, 600000}, kF, 40, 35, 1e-9},
      {{PJortho, 90, 0, 0, 0, 1, 0, 0}, 0, 60, 135, 1e-9},    // polar sphere
      {{PJortho, -90, 0, 0, 0, 1, 0, 0}, 0, -60, -45, 1e-9},  // polar sphere
      {{PJortho, 0, 10, 0, 0, 1, 0, 0}, 0, 20, 40, 1e-9},     // equatorial sphere
      {{PJlocortho, 47.3, 24.1, 33, 0, 0.9995, 500000, 600000}, kF, 40, 35, 1e-9},
      {{PJgnom, 90, 0, 0, 0, 1, 0, 0}, 0, 30, 100, 1e-9},
      {{PJgnom, -90, 10, 0, 0, 1, 0, 0}, 0, -30, 100, 1e-9},
      {{PJgnom, 0, 10, 0, 0, 1, 0, 0}, 0, 30, 50, 1e-9},
      {{PJlaea, -90, 0, 0, 0, 1, 0, 0}, 0, -10, 100, 1e-9},
      {{PJaeqdguam, 13.47, 144.75, 0, 0, 1, 50000, 50000}, 294.978698214, 13.9, 145.1, 1e-9},
      {{PJaeqd, 90, 0, 0, 0, 1, 0, 0}, 0, -60, 100, 1e-9},
      {{PJaeqdkar, 10, 10, 0, 0, 1, 0, 0}, 0, -60, 100, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.r.kind));
    TProjAll p(kA, c.rf, c.r.Make());
    ASSERT_FALSE(p.HasError());
    const NE f = Fwd(p, c.lat, c.lon);
    ASSERT_FALSE(f.err);
    const LL g = Inv(p, f.N, f.E);
    ASSERT_FALSE(g.err);
    EXPECT_NEAR(g.lat, c.lat, c.tol);
    EXPECT_NEAR(g.lon, c.lon, c.tol);
  }
}

TEST(NatGridAzimuthal, VerticalPerspective) {
  Rec r{PJvertp, 55, 5};
  r.ElipHo = 200;
  // A viewing point far out approaches the orthographic case.
  r.ElipHv = 1e12;
  TProjAll far(kA, kF, r.Make());
  Rec ro = r;
  ro.kind = PJvertpo;
  TProjAll ortho(kA, kF, ro.Make());
  double n1, e1, z1, n2, e2, z2;
  far.CalcPLtoNE(53, 2, 0, n1, e1, z1);
  ortho.CalcPLtoNE(53, 2, 0, n2, e2, z2);
  EXPECT_NEAR(n1, n2, 0.01);
  EXPECT_NEAR(e1, e2, 0.01);
  // The orthographic case at heights 0 is the orthographic projection with
  // scale 1 and no false origin.
  ro.ElipHo = 0;
  TProjAll vpo(kA, kF, ro.Make());
  TProjAll orth(kA, kF, Rec{PJortho, 55, 5, 0, 0, 1, 0, 0}.Make());
  vpo.CalcPLtoNE(50, -3, 0, n1, e1, z1);
  const NE o = Fwd(orth, 50, -3);
  EXPECT_NEAR(n1, o.N, 1e-6);
  EXPECT_NEAR(e1, o.E, 1e-6);
  // The origin gives (0, 0); the height returned is always 0; no inverse.
  vpo.CalcPLtoNE(55, 5, 1234, n1, e1, z1);
  EXPECT_NEAR(n1, 0, 1e-6);
  EXPECT_NEAR(e1, 0, 1e-6);
  EXPECT_EQ(z1, 0.0);
  double lat, lon, h;
  vpo.CalcNEtoPL(0, 0, 7, lat, lon, h);
  EXPECT_TRUE(vpo.HasError());
  EXPECT_EQ(h, 7.0);
  // Local mode: beyond the horizon seen from the viewing point fails.
  Rec rl{PJvertp, 55, 5};
  rl.ElipHv = 1000000;
  TProjAll loc(kA, kF, rl.Make());
  loc.SetOnlyLocal(true);
  loc.CalcPLtoNE(56, 6, 0, n1, e1, z1);
  EXPECT_FALSE(loc.HasError());
  loc.CalcPLtoNE(20, 5, 0, n1, e1, z1);
  EXPECT_TRUE(loc.HasError());
}

TEST(NatGridAzimuthal, Orthographic) {
  // A point on the central meridian: the longitude stays at the origin's.
  TProjAll p(kA, kF, Rec{PJortho, 47, 24, 0, 0, 1, 0, 0}.Make());
  const NE f = Fwd(p, 60, 24);
  EXPECT_NEAR(f.E, 0, 1e-6);
  const LL g = Inv(p, f.N, f.E);
  EXPECT_NEAR(g.lat, 60, 1e-9);
  EXPECT_NEAR(g.lon, 24, 1e-12);
  // Far side: converts without local mode, fails with it.
  EXPECT_FALSE(Fwd(p, -47, -156).err);
  p.SetOnlyLocal(true);
  EXPECT_TRUE(Fwd(p, -47, -156).err);
  EXPECT_FALSE(Fwd(p, 50, 30).err);
  // Sphere: a plane point beyond the disc fails.
  TProjAll s(kR, 0, Rec{PJortho, 47, 24, 0, 0, 1, 0, 0}.Make());
  EXPECT_TRUE(Inv(s, kR * 1.01, 0).err);
  // The local orthographic with no turn and scale 1 is the orthographic grid.
  TProjAll lo(kA, kF, Rec{PJlocortho, 47, 24, 0, 0, 1, 100, 200}.Make());
  TProjAll o(kA, kF, Rec{PJortho, 47, 24, 0, 0, 1, 100, 200}.Make());
  for (auto [la, lo_] : {std::pair{50.0, 30.0}, {40.0, 10.0}}) {
    const NE a = Fwd(lo, la, lo_), b = Fwd(o, la, lo_);
    EXPECT_NEAR(a.N, b.N, 1e-6);
    EXPECT_NEAR(a.E, b.E, 1e-6);
  }
  // The local orthographic turns the same plane by the azimuth and scales it.
  TProjAll lt(kA, kF, Rec{PJlocortho, 47, 24, 30, 0, 0.9, 0, 0}.Make());
  TProjAll o0(kA, kF, Rec{PJortho, 47, 24, 0, 0, 1, 0, 0}.Make());
  const NE t = Fwd(lt, 50, 30), u = Fwd(o0, 50, 30);
  const double ca = std::cos(30 * kPi / 180), sa = std::sin(30 * kPi / 180);
  EXPECT_NEAR(t.E, 0.9 * (u.E * ca - u.N * sa), 1e-6);
  EXPECT_NEAR(t.N, 0.9 * (u.E * sa + u.N * ca), 1e-6);
  // A failed set-up (an inverse flattening that makes b > a) leaves the box empty.
  TProjAll bad(kA, -1, Rec{PJortho, 47, 24, 0, 0, 1, 0, 0}.Make());
  EXPECT_TRUE(bad.HasError());
  double emin, nmin, emax, nmax, lp, lm, l1;
  bad.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
  EXPECT_EQ(emin, 1.6e306);
  EXPECT_EQ(emax, -1.6e306);
}

TEST(NatGridAzimuthal, Gnomonic) {
  TProjAll p(kR, 0, Rec{PJgnom, 30, 20, 0, 0, 1, 0, 0}.Make());
  // 89.99 degrees of arc from the origin along its meridian: huge but finite.
  const NE near = Fwd(p, 30 - 89.99, 20);
  ASSERT_FALSE(near.err);
  EXPECT_GT(std::fabs(near.N), 1e9);
  EXPECT_TRUE(Fwd(p, -60, 20).err);  // 90 degrees away
  TProjAll n(kR, 0, Rec{PJgnom, 90, 0, 0, 0, 1, 0, 0}.Make());
  EXPECT_TRUE(Fwd(n, 0, 10).err);
  EXPECT_FALSE(Fwd(n, 0.001, 10).err);
  EXPECT_TRUE(Fwd(n, -10, 10).err);
  TProjAll s(kR, 0, Rec{PJgnom, -90, 0, 0, 0, 1, 0, 0}.Make());
  EXPECT_TRUE(Fwd(s, 0, 10).err);
  EXPECT_FALSE(Fwd(s, -0.001, 10).err);
  // The north pole puts the meridian opposite the central one towards +y,
  // the south pole the central meridian itself.
  EXPECT_GT(Fwd(n, 60, 180).N, 0);
  EXPECT_GT(Fwd(s, -60, 0).N, 0);
  EXPECT_LT(Fwd(s, -60, 180).N, 0);
  // An origin exactly on the equator uses the general formulas.
  TProjAll eq(kR, 0, Rec{PJgnom, 0, 0, 0, 0, 1, 0, 0}.Make());
  const NE f = Fwd(eq, 0, 45);
  EXPECT_NEAR(f.E, kR, 1e-6);
  EXPECT_NEAR(f.N, 0, 1e-6);
}

TEST(NatGridAzimuthal, ColombiaUrban) {
  // Without height the easting is the parallel arc from the central meridian.
  TProjAll p(kA, kF, Rec{PJcolurb, 4.68, -74.15, 0, 0, 1, 1000, 2000, 0}.Make());
  const double lat = 4.9, dl = 0.3;
  const NE f = Fwd(p, lat, -74.15 + dl);
  const double e2 = 1 - std::pow(1 - 1 / kF, 2), s = std::sin(lat * kPi / 180);
  const double nu = kA / std::sqrt(1 - e2 * s * s);
  EXPECT_NEAR(f.E, 1000 + nu * std::cos(lat * kPi / 180) * dl * kPi / 180, 1e-6);
  // The reverse is the published approximation: close, not exact, and the
  // difference grows with distance and with the plane height.
  TProjAll h(kA, kF, Rec{PJcolurb, 4.68, -74.15, 0, 0, 1, 1000, 2000, 2550}.Make());
  auto err = [&](TProjAll& q, double d) {
    const NE g = Fwd(q, 4.68 + d, -74.15 + d);
    const LL b = Inv(q, g.N, g.E);
    return std::hypot(b.lat - 4.68 - d, b.lon + 74.15 - d);
  };
  EXPECT_LT(err(h, 0.05), 1e-6);
  EXPECT_GT(err(h, 0.5), err(h, 0.05));
  EXPECT_GT(err(h, 0.5), err(p, 0.5));
  // Local mode: 37.5 degrees of longitude accepted, 37.6 rejected; an origin
  // at 80 degrees reaches the pole and no further.
  h.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(h, 4.68, -74.15 + 37.5).err);
  EXPECT_TRUE(Fwd(h, 4.68, -74.15 + 37.6).err);
  TProjAll hi(kA, kF, Rec{PJcolurb, 80, 0, 0, 0, 1, 0, 0, 0}.Make());
  hi.SetOnlyLocal(true);
  EXPECT_FALSE(Fwd(hi, 89.9, 0).err);
  EXPECT_TRUE(Fwd(hi, 57.4, 0).err);
}

TEST(NatGridAzimuthal, LambertEqualAreaPolarCircles) {
  const double e2 = 1 - std::pow(1 - 1 / kF, 2), e = std::sqrt(e2);
  const double qp = (1 - e2) * (1 / (1 - e2) - 1 / (2 * e) * std::log((1 - e) / (1 + e)));
  TProjAll p(kA, kF, Rec{PJlaea, 90, 0, 0, 0, 1, 0, 0}.Make());
  const NE eq = Fwd(p, 0, 37);
  EXPECT_NEAR(std::hypot(eq.N, eq.E), kA * std::sqrt(qp), 1e-6);
  const NE sp = Fwd(p, -90, 0);
  EXPECT_NEAR(std::hypot(sp.N, sp.E), kA * std::sqrt(2 * qp), 1e-6);
  const LL back = Inv(p, kA * std::sqrt(2 * qp), 0);
  ASSERT_FALSE(back.err);
  EXPECT_EQ(back.lat, -90);
  TProjAll s(kR, 0, Rec{PJlaea, 90, 0, 0, 0, 1, 0, 0}.Make());
  EXPECT_NEAR(std::hypot(Fwd(s, 0, 10).N, Fwd(s, 0, 10).E), kR * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(std::fabs(Fwd(s, -90, 0).N), 2 * kR, 1e-6);
  // A sphere and an ellipsoid with an inverse flattening above 1e16 agree.
  TProjAll big(kR, 1e17, Rec{PJlaea, 30, 10, 0, 0, 1, 0, 0}.Make());
  TProjAll sph(kR, 0, Rec{PJlaea, 30, 10, 0, 0, 1, 0, 0}.Make());
  EXPECT_EQ(Fwd(big, 50, 40).N, Fwd(sph, 50, 40).N);
  // The antipode of an oblique origin fails.
  TProjAll ob(kA, kF, Rec{PJlaea, 30, 10, 0, 0, 1, 0, 0}.Make());
  EXPECT_TRUE(Fwd(ob, -30, -170).err);
}

TEST(NatGridAzimuthal, AzimuthalEquidistant) {
  // Sphere: the antipode goes to the false origin without an error; a plane
  // point within 1e-5 of the false origin returns the origin exactly.
  TProjAll s(kR, 0, Rec{PJaeqd, 30, 10, 0, 0, 1, 100, 200}.Make());
  const NE anti = Fwd(s, -30, -170);
  ASSERT_FALSE(anti.err);
  EXPECT_NEAR(anti.N, 200, 1e-6);
  EXPECT_NEAR(anti.E, 100, 1e-6);
  const LL o = Inv(s, 200 + 5e-6, 100);
  EXPECT_EQ(o.lat, 30);
  EXPECT_EQ(o.lon, 10);
  // The Guam form needs an ellipsoid and a non-polar origin.
  EXPECT_TRUE(TProjAll(kR, 0, Rec{PJaeqdguam, 13, 144}.Make()).HasError());
  EXPECT_TRUE(TProjAll(kA, kF, Rec{PJaeqdguam, 90, 0}.Make()).HasError());
  // PJaeqd with an oblique origin on the ellipsoid is the Guam form.
  TProjAll a(kA, kF, Rec{PJaeqd, 13.5, 144.7, 0, 0, 1, 50, 60}.Make());
  TProjAll g(kA, kF, Rec{PJaeqdguam, 13.5, 144.7, 0, 0, 1, 50, 60}.Make());
  EXPECT_EQ(Fwd(a, 13.9, 145.1).N, Fwd(g, 13.9, 145.1).N);
  EXPECT_EQ(Fwd(a, 13.9, 145.1).E, Fwd(g, 13.9, 145.1).E);
  // South polar origin: the pole is the false origin, the equator lies at the
  // meridian quadrant.
  TProjAll sp(kA, kF, Rec{PJaeqd, -90, 0, 0, 0, 1, 10, 20}.Make());
  const NE pole = Fwd(sp, -90, 0);
  EXPECT_NEAR(pole.N, 20, 1e-6);
  EXPECT_NEAR(pole.E, 10, 1e-6);
  GeographicLib::Geodesic geo(kA, 1 / kF);
  double quad;
  geo.Inverse(-90, 0, 0, 0, quad);
  const NE eq = Fwd(sp, 0, 70);
  EXPECT_NEAR(std::hypot(eq.N - 20, eq.E - 10), quad, 1e-3);
}

TEST(NatGridAzimuthal, GeodesicVariantAgainstGeographicLib) {
  GeographicLib::Geodesic geo(kA, 1 / kF);
  TProjAll p(kA, kF, Rec{PJaeqdkar, 44.4, 26.1, 0, 0, 1, 1000, 2000}.Make());
  const double pts[][2] = {{-40, 120}, {60, -100}, {1, 1}, {44.5, 26.2}};
  for (const auto& pt : pts) {
    double s12, azi1, azi2;
    geo.Inverse(44.4, 26.1, pt[0], pt[1], s12, azi1, azi2);
    const NE f = Fwd(p, pt[0], pt[1]);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(std::hypot(f.E - 1000, f.N - 2000), s12, 1e-6);
    EXPECT_NEAR(std::atan2(f.E - 1000, f.N - 2000) * 180 / kPi, azi1, 1e-9);
    const LL b = Inv(p, f.N, f.E);
    ASSERT_FALSE(b.err);
    EXPECT_NEAR(b.lat, pt[0], 1e-9);
    EXPECT_NEAR(b.lon, pt[1], 1e-9);
  }
  // A point some 10 000 km away: the plane distance is the geodesic distance.
  double s12, azi1, azi2;
  geo.Inverse(44.4, 26.1, -30, 120, s12, azi1, azi2);
  EXPECT_GT(s12, 1e7);
  const NE f = Fwd(p, -30, 120);
  EXPECT_NEAR(std::hypot(f.E - 1000, f.N - 2000), s12, 1e-6);
}
