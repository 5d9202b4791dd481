// Conic national-grid kinds: Lambert conic conformal (six variants) and
// near-conformal, Krovak and modified Krovak, Albers and equidistant conic.
#include <gtest/gtest.h>

#include <cmath>

#include "NatGridTestKit.h"
#include "ProjMath.h"

using namespace coordix;
using namespace natgrid;

namespace {
constexpr double kA = 6378137, kF = 298.257222101, kR = 6371000;
constexpr double kBesA = 6377397.155, kBesF = 299.1528128;

void ExpectRoundTrip(TProjAll& p, double lat, double lon, double tol = 1e-9) {
  const NE f = Fwd(p, lat, lon);
  ASSERT_FALSE(f.err) << lat << ", " << lon;
  const LL g = Inv(p, f.N, f.E);
  ASSERT_FALSE(g.err) << lat << ", " << lon;
  EXPECT_NEAR(g.lat, lat, tol);
  EXPECT_LE(LonDiff(g.lon, lon), tol) << lat << ", " << lon;
}
}  // namespace

TEST(NatGridConic, PublishedExample) {
  // Lambert conic near-conformal: Deir ez Zor / Levant zone.
  TProjAll nc(6378249.2, 293.4660213,
              Rec{PJlcnc, 34.65, 37.35, 0, 0, 0.9996256, 300000, 300000}.Make());
  ASSERT_FALSE(nc.HasError());
  const double lat = 37 + 31 / 60.0 + 17.625 / 3600, lon = 34 + 8 / 60.0 + 11.291 / 3600;
  const NE f = Fwd(nc, lat, lon);
  EXPECT_NEAR(f.E, 15707.96, 0.01);
  EXPECT_NEAR(f.N, 623165.96, 0.01);
  ExpectRoundTrip(nc, lat, lon);
}

TEST(NatGridConic, LambertVariants) {
  // Equal standard parallels: one parallel with k0 = 1 (2SP) or KoFact (Michigan).
  TProjAll two(kA, kF, Rec{PJlcc2sp, 40, 10, 45, 45, 1, 0, 0}.Make());
  TProjAll one(kA, kF, Rec{PJlcc1sp, 45, 10, 0, 0, 1, 0, 0}.Make());
  TProjAll mi(kA, kF, Rec{PJlcc2spm, 40, 10, 45, 45, 0.9996, 0, 0}.Make());
  TProjAll one9(kA, kF, Rec{PJlcc1sp, 45, 10, 0, 0, 0.9996, 0, 0}.Make());
  for (auto [la, lo] : {std::pair{50.0, 20.0}, {30.0, -5.0}}) {
    EXPECT_NEAR(Fwd(two, la, lo).E, Fwd(one, la, lo).E, 1e-6);
    EXPECT_NEAR(Fwd(mi, la, lo).E, Fwd(one9, la, lo).E, 1e-6);
  }
  // Michigan with scale 1 is the plain 2SP.
  TProjAll m1(kA, kF, Rec{PJlcc2spm, 40, 10, 35, 50, 1, 7, 8}.Make());
  TProjAll p2(kA, kF, Rec{PJlcc2sp, 40, 10, 35, 50, 1, 7, 8}.Make());
  EXPECT_EQ(Fwd(m1, 44, 13).N, Fwd(p2, 44, 13).N);
  // West orientated: eastings mirrored about FE, the same northings.
  TProjAll w(kA, kF, Rec{PJlcc1spw, 45, 10, 0, 0, 0.9999, 1000, 2000}.Make());
  TProjAll e(kA, kF, Rec{PJlcc1sp, 45, 10, 0, 0, 0.9999, 1000, 2000}.Make());
  const NE fw = Fwd(w, 47, 14), fe = Fwd(e, 47, 14);
  EXPECT_NEAR(fw.E - 1000, -(fe.E - 1000), 1e-6);
  EXPECT_NEAR(fw.N, fe.N, 1e-9);
  ExpectRoundTrip(w, 47, 14);
  // Variant B: the false origin latitude on the central meridian is FN.
  TProjAll vb(kA, kF, Rec{PJlcc1spb, 30, 10, 40, 0, 0.9997, 500, 600}.Make());
  EXPECT_NEAR(Fwd(vb, 30, 10).N, 600, 1e-6);
  EXPECT_NEAR(Fwd(vb, 30, 10).E, 500, 1e-6);
  // Pole on the cone's side: the apex; the other pole fails; the inverse of a
  // point within 1e-5 of the apex is the pole, its longitude from the direction.
  TProjAll c(kA, kF, Rec{PJlcc2sp, 40, 10, 35, 50, 1, 100, 200}.Make());
  const NE apex = Fwd(c, 90, 33);
  ASSERT_FALSE(apex.err);
  EXPECT_NEAR(apex.E, 100, 1e-9);
  EXPECT_TRUE(Fwd(c, -90, 0).err);
  const LL g = Inv(c, apex.N - 1e-6, 100 + 1e-6);
  EXPECT_EQ(g.lat, 90);
  TProjAll cs(kA, kF, Rec{PJlcc2sp, -40, 10, -35, -50, 1, 100, 200}.Make());
  const NE sapex = Fwd(cs, -90, 0);
  ASSERT_FALSE(sapex.err);
  EXPECT_EQ(Inv(cs, sapex.N, sapex.E).lat, -90);
  EXPECT_TRUE(Fwd(cs, 90, 0).err);
  // The longitude difference is not wrapped: from 170 east, 175 west lies
  // 345 degrees west on the cone (not 15 east).
  TProjAll wr(kA, kF, Rec{PJlcc1sp, 45, 170, 0, 0, 1, 0, 0}.Make());
  const double rF = Fwd(wr, 90, 0).N;
  const NE far = Fwd(wr, 45, -175);
  ASSERT_FALSE(far.err);
  const double theta = std::atan2(far.E, rF - far.N);
  const double n = std::sin(45 * kPi / 180);
  EXPECT_NEAR(std::remainder(theta - n * (-345 * kPi / 180), 2 * kPi), 0, 1e-12);
  // Belgian grid: forward and back.
  TProjAll bg(6378388, 297, Rec{PJlcc2spb, 90, 4.36, 49.83, 51.17, 1, 150000, 5400000}.Make());
  ExpectRoundTrip(bg, 51, 3);
  ExpectRoundTrip(c, 44, 13);
  ExpectRoundTrip(cs, -44, 13);
  // A set-up with parallels symmetric about the equator has no cone.
  EXPECT_TRUE(TProjAll(kA, kF, Rec{PJlcc2sp, 0, 0, 30, -30}.Make()).HasError());
  EXPECT_TRUE(TProjAll(kA, kF, Rec{PJlcc2sp, 0, 0, 90, -90}.Make()).HasError());
}

// A defining parallel at a pole closes the cone into the polar stereographic
// projection: n = 1 (or -1), scale k0 at the pole, or scale 1 on the other
// standard parallel. (The peer comparison is in the oracle test.)
TEST(NatGridConic, LambertDefiningParallelAtThePole) {
  TProjAll n(kA, kF, Rec{PJlcc1sp, 90, 0, 0, 0, 0.994, 0, 0}.Make());
  ASSERT_FALSE(n.HasError());
  ExpectRoundTrip(n, 70, 30);
  const NE pole = Fwd(n, 90, 0);
  EXPECT_NEAR(pole.N, 0, 1e-9);
  EXPECT_NEAR(pole.E, 0, 1e-9);
  // Scale at the pole: a small step away from it, compared with its arc.
  const double d = 1e-4;
  const NE s = Fwd(n, 90 - d, 0);
  const double e2 = 1 - std::pow(1 - 1 / kF, 2);
  const double rhoPole = kA * std::sqrt(1 - e2) / (1 - e2) * std::sqrt(1 - e2) /
                         std::sqrt(1 - e2);  // meridian radius at the pole: a/sqrt(1-e2)
  EXPECT_NEAR(std::hypot(s.N, s.E) / (rhoPole * d * kPi / 180), 0.994, 1e-6);
  TProjAll vb(kA, kF, Rec{PJlcc1spb, 90, 0, 90, 0, 1, 0, 0}.Make());
  EXPECT_FALSE(vb.HasError());
  TProjAll so(kA, kF, Rec{PJlcc1sp, -90, 0, 0, 0, 1, 0, 0}.Make());
  ASSERT_FALSE(so.HasError());
  ExpectRoundTrip(so, -70, 30);
  TProjAll two(kA, kF, Rec{PJlcc2sp, 90, 0, 71, 90, 1, 0, 0}.Make());
  ASSERT_FALSE(two.HasError());
  ExpectRoundTrip(two, 75, -40);
}

TEST(NatGridConic, NearConformal) {
  EXPECT_TRUE(TProjAll(kR, 0, Rec{PJlcnc, 34.65, 37.35, 0, 0, 1}.Make()).HasError());
  TProjAll s(6378249.2, 293.4660213, Rec{PJlcnc, -30, 20, 0, 0, 1, 100, 200}.Make());
  ASSERT_FALSE(s.HasError());
  ExpectRoundTrip(s, -25, 24);
  EXPECT_NEAR(Fwd(s, -30, 20).N, 200, 1e-6);
}

TEST(NatGridConic, Krovak) {
  Rec r{PJkrovak, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999, 0, 0};
  TProjAll s(kBesA, kBesF, r.Make());
  r.kind = PJkrovaki;
  TProjAll n(kBesA, kBesF, r.Make());
  const NE a = Fwd(s, 50.2, 16.8), b = Fwd(n, 50.2, 16.8);
  EXPECT_EQ(a.N, -b.N);
  EXPECT_EQ(a.E, -b.E);
  // With a false origin the basic north-orientated kind subtracts the cone
  // coordinates from it; the modified one negates the whole sum.
  Rec rf{PJkrovaki, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999, 1000, 2000};
  TProjAll nf(kBesA, kBesF, rf.Make());
  EXPECT_NEAR(Fwd(nf, 50.2, 16.8).N, 2000 - a.N, 1e-6);
  EXPECT_NEAR(Fwd(nf, 50.2, 16.8).E, 1000 - a.E, 1e-6);
  // The modified kinds with a zero correction equal the basic ones.
  for (bool north : {false, true}) {
    Rec m{north ? PJkrovakMi : PJkrovakM, 49.5, 24.833333333333, 30.288139752778, 78.5,
          0.9999, 0, 0};
    TElemProj ep = m.Make();
    ep.VectCoefKrovak.Ve_CoefKrovakMod.fill(0);
    TProjAll mk(kBesA, kBesF, ep);
    const NE f = Fwd(mk, 50.2, 16.8);
    EXPECT_NEAR(f.N, north ? b.N : a.N, 1e-9);
    EXPECT_NEAR(f.E, north ? b.E : a.E, 1e-9);
    ep.EFals = 1000;
    ep.NFals = 2000;
    TProjAll mf(kBesA, kBesF, ep);
    EXPECT_NEAR(Fwd(mf, 50.2, 16.8).N, north ? -(2000 + a.N) : 2000 + a.N, 1e-6);
  }
  for (auto [la, lo] : {std::pair{50.2, 16.8}, {48.0, 22.0}, {51.0, 12.0}})
    ExpectRoundTrip(s, la, lo);
  // The north pole projects through its special case and comes back.
  const NE pole = Fwd(s, 90, 0);
  ASSERT_FALSE(pole.err);
  const LL gp = Inv(s, pole.N, pole.E);
  EXPECT_NEAR(gp.lat, 90, 1e-9);
  // The pole's longitude comes from the side of the grid point: lambda0 - 90
  // for a westing of zero or more, lambda0 + 90 otherwise.
  EXPECT_NEAR(gp.lon, pole.E >= 0 ? 24.833333333333 - 90 : 24.833333333333 + 90, 1e-9);
  // The south pole needs no special case.
  EXPECT_FALSE(Fwd(s, -90, 0).err);
  // The apex of the cone has no inverse.
  TProjAll apex(kBesA, kBesF, Rec{PJkrovak, 49.5, 24.83, 30.29, 78.5, 0.9999, 10, 20}.Make());
  EXPECT_TRUE(Inv(apex, 20, 10).err);
}

TEST(NatGridConic, AlbersAndEquidistantConic) {
  for (double rf : {kF, 0.0}) {
    SCOPED_TRACE(rf);
    for (TProjections k : {PJaea, PJeqdc}) {
      TProjAll p(kA, rf, Rec{k, 40, 10, 30, 50, 1, 100, 200}.Make());
      ASSERT_FALSE(p.HasError());
      const NE o = Fwd(p, 40, 10);
      EXPECT_NEAR(o.N, 200, 1e-6);
      EXPECT_NEAR(o.E, 100, 1e-6);
      // Longitude differences are wrapped before the cone constant.
      EXPECT_EQ(Fwd(p, 45, 10 + 190).E, Fwd(p, 45, 10 - 170).E);
      ExpectRoundTrip(p, 45, 30, k == PJeqdc && rf != 0 ? 1e-8 : 1e-9);
      ExpectRoundTrip(p, -10, -20, k == PJeqdc && rf != 0 ? 1e-8 : 1e-9);
      // Equal parallels: n = sin(phi1).
      TProjAll q(kA, rf, Rec{k, 40, 10, 45, 45, 1, 0, 0}.Make());
      ASSERT_FALSE(q.HasError());
      ExpectRoundTrip(q, 50, 20, k == PJeqdc && rf != 0 ? 1e-8 : 1e-9);
      // Parallels symmetric about the equator have no cone.
      EXPECT_TRUE(TProjAll(kA, rf, Rec{k, 0, 0, 30, -30}.Make()).HasError());
    }
  }
  // Albers on the ellipsoid: a point on the pole circle returns +-90 directly.
  TProjAll p(kA, kF, Rec{PJaea, 40, 10, 30, 50, 1, 0, 0}.Make());
  const NE np = Fwd(p, 90, 10);
  EXPECT_EQ(Inv(p, np.N, np.E).lat, 90);
  const NE sp = Fwd(p, -90, 10);
  EXPECT_EQ(Inv(p, sp.N, sp.E).lat, -90);
  // The sphere branch whenever the semi-axes differ by less than 0.001.
  TProjAll s1(kR, 1e10, Rec{PJaea, 40, 10, 30, 50, 1, 0, 0}.Make());
  TProjAll s0(kR, 0, Rec{PJaea, 40, 10, 30, 50, 1, 0, 0}.Make());
  EXPECT_EQ(Fwd(s1, 60, 40).N, Fwd(s0, 60, 40).N);
}
