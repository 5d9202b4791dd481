// Stereographic projections through the dispatcher: the national grid
// Stereo 70 (rigorous and polynomial), Snyder's oblique stereographic and the
// polar variants A, B and C.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ProjAll.h"
#include "RomaniaSample.h"

using namespace coordix;

namespace {

constexpr double kKrassA = 6378245, kKrassF = 298.3;

TElemProj Stereo70(bool poly = false) {
  TElemProj ep;
  ep.Tproj = PJsterea;
  ep.Porigin = 46;
  ep.Lorigin = 25;
  ep.KoFact = 0.99975;
  ep.EFals = 500000;
  ep.NFals = 500000;
  ep.UseCoefConst = poly;
  ep.MatrCoefConst = DefaultMatrCoefConst();
  return ep;
}

struct Fwd {
  double n, e;
  bool err;
};
Fwd Forward(TProjAll& p, double lat, double lon) {
  double n, e, z;
  p.CalcPLtoNE(lat, lon, 0, n, e, z);
  return {n, e, p.HasError()};
}
Fwd Inverse(TProjAll& p, double n, double e) {
  double lat, lon, h;
  p.CalcNEtoPL(n, e, 0, lat, lon, h);
  return {lat, lon, p.HasError()};
}

// The polynomial written out with explicit powers, as a second reading of
// the coefficient matrices.
double PolyExplicit(const TMatrCoef& M, double u, double v, int odd) {
  double s = 0;
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < 7; ++k) s += M[k][j] * std::pow(u, k) * std::pow(v, 2 * j + odd);
  return s;
}

}  // namespace

TEST(Stereo70, OriginAndFalseOrigin) {
  TProjAll p(kKrassA, kKrassF, Stereo70());
  ASSERT_FALSE(p.HasError());
  Fwd f = Forward(p, 46, 25);
  EXPECT_FALSE(f.err);
  EXPECT_NEAR(f.n, 500000, 1e-9);
  EXPECT_NEAR(f.e, 500000, 1e-9);
  Fwd g = Inverse(p, 500000, 500000);
  EXPECT_FALSE(g.err);
  EXPECT_EQ(g.n, 46);  // exactly, without normalisation
  EXPECT_EQ(g.e, 25);
}

TEST(Stereo70, KnownPointOfTheEpsgGuidance) {
  // Oblique stereographic on Bessel 1841 (the guidance's worked example).
  TElemProj ep;
  ep.Tproj = PJsterea;
  ep.Porigin = 52 + 9 / 60.0 + 22.178 / 3600;
  ep.Lorigin = 5 + 23 / 60.0 + 15.5 / 3600;
  ep.KoFact = 0.9999079;
  ep.EFals = 155000;
  ep.NFals = 463000;
  TProjAll p(6377397.155, 299.15281, ep);
  Fwd f = Forward(p, 53, 6);
  EXPECT_NEAR(f.e, 196105.283, 1e-3);
  EXPECT_NEAR(f.n, 557057.739, 1e-3);
  Fwd g = Inverse(p, f.n, f.e);
  EXPECT_NEAR(g.n, 53, 1e-11);
  EXPECT_NEAR(g.e, 6, 1e-11);
}

TEST(Stereo70, AntipodeOfTheOrigin) {
  // The antipode gives the false origin without an error for sterea and the
  // sphere, and an error for Snyder's ellipsoidal form. (On the equator the
  // conformal latitude is odd, so the geodetic antipode is the conformal one.)
  TElemProj eq = Stereo70();
  eq.Porigin = 0;
  TProjAll ell(kKrassA, kKrassF, eq);
  Fwd f = Forward(ell, 0, 25 - 180);
  EXPECT_FALSE(f.err);
  EXPECT_EQ(f.n, 500000);
  EXPECT_EQ(f.e, 500000);

  TProjAll ps(6371000, 0, Stereo70());
  f = Forward(ps, -46, -155);
  EXPECT_FALSE(f.err);
  EXPECT_EQ(f.n, 500000);
  EXPECT_EQ(f.e, 500000);

  TElemProj old = eq;
  old.Tproj = PJstere;
  TProjAll po(kKrassA, kKrassF, old);
  ASSERT_FALSE(po.HasError());
  f = Forward(po, 0, -155);
  EXPECT_TRUE(f.err);
  EXPECT_EQ(f.n, 500000);  // the failed point reports the false origin
  EXPECT_EQ(f.e, 500000);
}

TEST(Stereo70, SnyderAndEpsgAgreeOnTheSphere) {
  TElemProj a = Stereo70(), b = Stereo70();
  b.Tproj = PJstere;
  TProjAll pa(6371000, 0, a), pb(6371000, 0, b);
  for (const auto& pt : sample::RomaniaPoints(200)) {
    Fwd fa = Forward(pa, pt.lat, pt.lon), fb = Forward(pb, pt.lat, pt.lon);
    ASSERT_FALSE(fa.err || fb.err);
    EXPECT_NEAR(fa.n, fb.n, 1e-6);
    EXPECT_NEAR(fa.e, fb.e, 1e-6);
    Fwd ia = Inverse(pa, fa.n, fa.e), ib = Inverse(pb, fb.n, fb.e);
    EXPECT_NEAR(ia.n, pt.lat, 1e-10);
    EXPECT_NEAR(ib.e, pt.lon, 1e-10);
  }
}

TEST(Stereo70, SnyderEllipsoidalRoundTrip) {
  TElemProj ep = Stereo70();
  ep.Tproj = PJstere;
  TProjAll p(kKrassA, kKrassF, ep);
  TProjAll q(kKrassA, kKrassF, Stereo70());
  for (const auto& pt : sample::RomaniaPoints(500)) {
    Fwd f = Forward(p, pt.lat, pt.lon);
    ASSERT_FALSE(f.err);
    // Snyder's form and the conformal-sphere form differ by some metres
    // over the country (the oracle test compares each with its peer).
    Fwd f2 = Forward(q, pt.lat, pt.lon);
    EXPECT_NEAR(f.n, f2.n, 50);
    EXPECT_NEAR(f.e, f2.e, 50);
    Fwd g = Inverse(p, f.n, f.e);
    ASSERT_FALSE(g.err);
    EXPECT_NEAR(g.n, pt.lat, 1e-10);
    EXPECT_NEAR(g.e, pt.lon, 1e-10);
  }
}

TEST(Stereo70, MatricesAreUsedOnlyByTheObliqueKind) {
  // The polynomial ignores the ellipsoid; stere ignores the matrices.
  TProjAll a(kKrassA, kKrassF, Stereo70(true));
  TProjAll b(6378137, 298.257223563, Stereo70(true));
  Fwd fa = Forward(a, 45.1, 23.4), fb = Forward(b, 45.1, 23.4);
  EXPECT_EQ(fa.n, fb.n);
  EXPECT_EQ(fa.e, fb.e);

  TElemProj s1 = Stereo70(true), s2 = Stereo70(false);
  s1.Tproj = s2.Tproj = PJstere;
  TProjAll c(kKrassA, kKrassF, s1), d(kKrassA, kKrassF, s2);
  Fwd fc = Forward(c, 45.1, 23.4), fd = Forward(d, 45.1, 23.4);
  EXPECT_EQ(fc.n, fd.n);
  EXPECT_EQ(fc.e, fd.e);
}

TEST(Stereo70, PolynomialReproducesItsFormulas) {
  const TElemProj ep = Stereo70(true);
  const auto& M = ep.MatrCoefConst;
  TProjAll p(kKrassA, kKrassF, ep);
  for (const auto& pt : sample::RomaniaPoints(2000, 7)) {
    const double u = 1e-4 * (pt.lat - 46) * 3600, v = 1e-4 * (pt.lon - 25) * 3600;
    const double n = 500000 + PolyExplicit(M.Ma_CoefPLtoNE, u, v, 0) * 0.99975;
    const double e = 500000 + PolyExplicit(M.Mb_CoefPLtoNE, u, v, 1) * 0.99975;
    Fwd f = Forward(p, pt.lat, pt.lon);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(f.n, n, 1e-6);
    EXPECT_NEAR(f.e, e, 1e-6);

    const double un = 1e-5 * (f.n - 500000) / 0.99975, vn = 1e-5 * (f.e - 500000) / 0.99975;
    const double lat = 46 + PolyExplicit(M.MA_CoefNEtoPL, un, vn, 0) / 3600;
    const double lon = 25 + PolyExplicit(M.MB_CoefNEtoPL, un, vn, 1) / 3600;
    Fwd g = Inverse(p, f.n, f.e);
    ASSERT_FALSE(g.err);
    EXPECT_NEAR(g.n, lat, 1e-12);
    EXPECT_NEAR(g.e, lon, 1e-12);
  }
  // A known value: one degree north of the origin on the central meridian.
  Fwd f = Forward(p, 47, 25);
  const double u = 0.36;
  double sn = 0;
  for (int k = 0; k < 7; ++k) sn += M.Ma_CoefPLtoNE[k][0] * std::pow(u, k);
  EXPECT_NEAR(f.n, 500000 + sn * 0.99975, 1e-9);
  EXPECT_NEAR(f.e, 500000, 1e-9);
}

TEST(Stereo70, PolynomialStaysNearTheRigorousForm) {
  TProjAll poly(kKrassA, kKrassF, Stereo70(true));
  TProjAll rig(kKrassA, kKrassF, Stereo70(false));
  double worst = 0, worstInv = 0;
  for (const auto& pt : sample::RomaniaPoints(10000)) {
    Fwd a = Forward(poly, pt.lat, pt.lon), b = Forward(rig, pt.lat, pt.lon);
    ASSERT_FALSE(a.err || b.err);
    worst = std::max(worst, std::hypot(a.n - b.n, a.e - b.e));
    // The inverse polynomial against the rigorous forward, on the ground.
    Fwd g = Inverse(poly, b.n, b.e);
    Fwd back = Forward(rig, g.n, g.e);
    worstInv = std::max(worstInv, std::hypot(back.n - b.n, back.e - b.e));
  }
  EXPECT_LT(worst, 0.1);
  EXPECT_LT(worstInv, 0.1);
  EXPECT_GT(worst, 0.001);  // it is a different formula, not the rigorous one
}

TEST(Stereo70, PolynomialLocalWindow) {
  TProjAll p(kKrassA, kKrassF, Stereo70(true));
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Forward(p, 46, 25 + 30.0000005).err);
  EXPECT_TRUE(Forward(p, 46, 25 + 30.00001).err);
  EXPECT_TRUE(Forward(p, 46 + 15.000002, 25).err);
  EXPECT_FALSE(Forward(p, 46 - 15, 25).err);
  // The inverse has no window.
  EXPECT_FALSE(Inverse(p, 500000 + 3e6, 500000 + 3e6).err);
  // Without local mode the same point converts.
  p.SetOnlyLocal(false);
  EXPECT_FALSE(Forward(p, 46, 25 + 30.00001).err);
}

TEST(PolarStereo, StereAtThePoleUsesVariantA) {
  TElemProj a;
  a.Tproj = PJstere;
  a.Porigin = 90;
  a.KoFact = 0.994;
  a.EFals = a.NFals = 2000000;
  TElemProj u = a;
  u.Tproj = PJups;
  TProjAll ps(6378137, 298.257223563, a), pu(6378137, 298.257223563, u);
  ASSERT_FALSE(ps.HasError());
  Fwd f1 = Forward(ps, 73, 44), f2 = Forward(pu, 73, 44);
  EXPECT_EQ(f1.n, f2.n);
  EXPECT_EQ(f1.e, f2.e);
  // The guidance's worked example of variant A.
  EXPECT_NEAR(f1.e, 3320416.75, 0.01);
  EXPECT_NEAR(f1.n, 632668.43, 0.01);
  // sterea at the pole, where its conformal-sphere constants degenerate, takes
  // the polar form: the same grid as variant A.
  TElemProj s = a;
  s.Tproj = PJsterea;
  TProjAll pe(6378137, 298.257223563, s);
  ASSERT_FALSE(pe.HasError());
  const Fwd f3 = Forward(pe, 73, 44);
  EXPECT_NEAR(f3.n, f1.n, 1e-9);
  EXPECT_NEAR(f3.e, f1.e, 1e-9);
  Fwd g = Inverse(pu, f1.n, f1.e);
  EXPECT_NEAR(g.n, 73, 1e-9);
  EXPECT_NEAR(g.e, 44, 1e-9);
}

TEST(PolarStereo, VariantsBAndC) {
  // Variant B: k0 from the standard parallel, the record's KoFact ignored.
  TElemProj b;
  b.Tproj = PJpsb;
  b.P1spOrAzim = -71;
  b.Lorigin = 70;
  b.EFals = b.NFals = 6000000;
  b.KoFact = 5;  // ignored
  TProjAll pb(6378137, 298.257223563, b);
  ASSERT_FALSE(pb.HasError());
  Fwd f = Forward(pb, -75, 120);
  EXPECT_NEAR(f.e, 7255380.79, 0.01);
  EXPECT_NEAR(f.n, 7053389.56, 0.01);
  Fwd g = Inverse(pb, f.n, f.e);
  EXPECT_NEAR(g.n, -75, 1e-8);
  EXPECT_NEAR(g.e, 120, 1e-8);

  // Variant C: k0 = 1; the point on the standard parallel at the origin
  // longitude maps to the false origin.
  TElemProj c;
  c.Tproj = PJpsc;
  c.P1spOrAzim = -67;
  c.Lorigin = 140;
  c.EFals = 300000;
  c.NFals = 200000;
  TProjAll pc(6378388, 297, c);
  ASSERT_FALSE(pc.HasError());
  f = Forward(pc, -67, 140);
  EXPECT_NEAR(f.e, 300000, 1e-6);
  EXPECT_NEAR(f.n, 200000, 1e-6);
  f = Forward(pc, -(66 + 36 / 60.0 + 18.82 / 3600), 140 + 4 / 60.0 + 17.04 / 3600);
  EXPECT_NEAR(f.e, 303169.52, 0.01);
  EXPECT_NEAR(f.n, 244055.72, 0.01);
  g = Inverse(pc, f.n, f.e);
  EXPECT_NEAR(g.n, -(66 + 36 / 60.0 + 18.82 / 3600), 1e-9);
  EXPECT_NEAR(g.e, 140 + 4 / 60.0 + 17.04 / 3600, 1e-9);

  // A selecting latitude of exactly 0 admits no projection.
  c.P1spOrAzim = 0;
  TProjAll bad(6378388, 297, c);
  EXPECT_TRUE(bad.HasError());
  EXPECT_TRUE(Forward(bad, -70, 140).err);
  TElemProj a;
  a.Tproj = PJups;
  a.KoFact = 1;
  TProjAll bad2(6378388, 297, a);
  EXPECT_TRUE(bad2.HasError());
}

TEST(PolarStereo, SphereRoundTrip) {
  for (double pole : {90.0, -90.0}) {
    TElemProj a;
    a.Tproj = PJups;
    a.Porigin = pole;
    a.KoFact = 0.97;
    a.EFals = 100;
    TProjAll p(6371000, 0, a);
    for (double lat : {10.0, 60.0, 89.0}) {
      const double l = pole > 0 ? lat : -lat;
      Fwd f = Forward(p, l, 33);
      ASSERT_FALSE(f.err);
      Fwd g = Inverse(p, f.n, f.e);
      EXPECT_NEAR(g.n, l, 1e-10);
      EXPECT_NEAR(g.e, 33, 1e-10);
    }
    Fwd g = Inverse(p, 0, 100);  // the pole itself
    EXPECT_DOUBLE_EQ(g.n, pole);
  }
}

TEST(Stereo70, MapSize) {
  TProjAll p(kKrassA, kKrassF, Stereo70(true));
  p.SetOnlyLocal(true);
  double emin, nmin, emax, nmax, l1, l2, lm;
  p.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
  EXPECT_LT(emin, 500000 - 2e6);
  EXPECT_GT(nmax, 500000 + 1.5e6);
  EXPECT_DOUBLE_EQ(l1, std::max(emax - emin, nmax - nmin));
  EXPECT_NEAR(lm, 111180 * 0.99975, 200);  // one degree of meridian
}

TEST(Stereo70, BlockWayGivesThePointWayBits) {
  // Points given all at once must come out as each does on its own, bit for
  // bit and with the same error flag, whichever way the set-up takes (the
  // ellipsoid through the conformal sphere has a block way of its own; the
  // others go point by point): poles, latitudes to fold, far longitudes, the
  // antipode, values that are not finite, and random points, over several
  // blocks and a part block.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfty = std::numeric_limits<double>::infinity();
  std::vector<double> lat = {46, 90, -90, 89.99999999999, -89.9999999999, 95, -95, 46, 46, 46,
                             -46, 0, 46, kNaN, 46, kInfty, -kInfty, 1e308, 1e308, 45.5, 1e-300};
  std::vector<double> lon = {25, 25, 25, 25, 100, 25, 25, -155, 205, 1000,
                             -155, -155, -1000, 25, kNaN, 25, 25, 1e308, -1e308, 24.9999999999, 25};
  std::mt19937_64 gen(30);
  std::uniform_real_distribution<double> ulat(-100, 100), ulon(-600, 600);
  while (lat.size() < 333) lat.push_back(ulat(gen)), lon.push_back(ulon(gen));
  for (const auto& pt : sample::RomaniaPoints(200)) lat.push_back(pt.lat), lon.push_back(pt.lon);
  const std::size_t n = lat.size();
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };

  TElemProj equator = Stereo70(), south = Stereo70(), pole = Stereo70(), old = Stereo70();
  equator.Porigin = 0, south.Porigin = -46, pole.Porigin = 90, old.Tproj = PJstere;
  struct Case {
    const char* what;
    double a, f;
    TElemProj ep;
  } cases[] = {{"Stereo 70", kKrassA, kKrassF, Stereo70()},
               {"equatorial origin", kKrassA, kKrassF, equator},
               {"southern origin", kKrassA, kKrassF, south},
               {"polar origin", kKrassA, kKrassF, pole},
               {"sphere", 6371000, 0, Stereo70()},
               {"Snyder's ellipsoidal form", kKrassA, kKrassF, old},
               {"polynomial", kKrassA, kKrassF, Stereo70(true)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TProjAll p(c.a, c.f, c.ep);
    ASSERT_FALSE(p.HasError());
    std::vector<double> he(n, 7.5), xn(n), ye(n), z(n);
    auto errs = std::make_unique<bool[]>(n);
    p.CalcPLtoNEMany(int(n), lat.data(), lon.data(), he.data(), xn.data(), ye.data(), z.data(), errs.get());
    int differ = 0, failed = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double x1, y1, z1;
      p.CalcPLtoNE(lat[i], lon[i], 7.5, x1, y1, z1);
      failed += p.HasError();
      if (!same(x1, xn[i]) || !same(y1, ye[i]) || !same(z1, z[i]) || p.HasError() != errs[i])
        ++differ, ADD_FAILURE() << "point " << i << ": " << lat[i] << ", " << lon[i];
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GE(failed, 5);  // at least the points that are not finite
  }
}
