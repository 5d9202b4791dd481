// Edge cases of the modified stereographic, bipolar oblique conic, simple
// spherical conic, polyconic, Bonne, Van der Grinten and New Zealand Map Grid
// projections, with the corrections that keep them sound: the Tissot origin on
// the false origin, Euler's half of the half-difference, IMW sheets with equal
// parallels refused.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjFamLotOfConic.h"
#include "WorldProjTestKit.h"

using namespace coordix;
using namespace wptest;

namespace {

constexpr double kR = 6371000.0;
constexpr double kD2R = M_PI / 180;

void ExpectRoundTrip(TProjAll& p, double lat, double lon, double tol = 1e-9) {
  const Fwd f = Forward(p, lat, lon);
  ASSERT_FALSE(f.err) << lat << ", " << lon;
  const Inv v = Inverse(p, f.N, f.E);
  ASSERT_FALSE(v.err) << lat << ", " << lon;
  EXPECT_NEAR(v.lat, lat, tol);
  EXPECT_LE(LonDiff(v.lon, lon), tol) << v.lon << " vs " << lon;
}

}  // namespace

// ---- modified stereographic ----

TEST(ModStereo, CentreAndNearCentreInverse) {
  for (TProjections k : {PJlee_os, PJmil_os, PJgs48, PJgs50, PJalsk}) {
    for (double rf : {0.0, 294.978698214}) {
      TProjAll p(6378206.4, rf, Rec{k, 37.5, -101.25, 0, 0, 0.9999, 5000, 7000}.Make());
      ASSERT_FALSE(p.HasError());
      const Fwd f = Forward(p, 37.5, -101.25);
      EXPECT_NEAR(f.N, 7000, 1e-9);
      EXPECT_NEAR(f.E, 5000, 1e-9);
      // Within 1e-5·a·k0 of the false origin the centre comes back unchanged.
      const Inv v = Inverse(p, 7000 + 30, 5000 - 20);
      EXPECT_FALSE(v.err);
      EXPECT_EQ(v.lat, 37.5);
      EXPECT_EQ(v.lon, -101.25);
      ExpectRoundTrip(p, 41.3, -95.7);
      ExpectRoundTrip(p, 30.1, -110.2);
    }
  }
}

TEST(ModStereo, CoefficientSetFollowsTheSphereTest) {
  // An inverse flattening of 1e9 is an ellipsoid by the axes (a - b > 1 mm)
  // but almost a sphere: only a change of coefficient set moves the grid.
  for (auto [k, differs] : {std::pair{PJgs50, true}, {PJalsk, true}, {PJgs48, false},
                            {PJlee_os, false}, {PJmil_os, false}}) {
    TProjAll s(6370997, 0, Rec{k, 50, -130}.Make()), e(6370997, 1e9, Rec{k, 50, -130}.Make());
    const Fwd a = Forward(s, 55, -120), b = Forward(e, 55, -120);
    const double d = std::hypot(a.N - b.N, a.E - b.E);
    if (differs) EXPECT_GT(d, 100) << ProjKey(k).toStdString();
    else EXPECT_LT(d, 0.1) << ProjKey(k).toStdString();
  }
}

TEST(ModStereo, OnlyLocalRegion) {
  TProjAll p(6370997, 0, Rec{PJgs48, 39, -96}.Make());
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Forward(p, 39, -96 + 60).err);
  EXPECT_FALSE(Forward(p, 39, -96 - 60).err);
  EXPECT_TRUE(Forward(p, 39, -96 + 60.0001).err);
  EXPECT_FALSE(Forward(p, 39 + 45, -96).err);
  EXPECT_FALSE(Forward(p, 39 - 45, -96).err);
  EXPECT_TRUE(Forward(p, 39 + 45.001, -96).err);
  EXPECT_TRUE(Forward(p, 39 - 45.001, -96).err);
  p.SetOnlyLocal(false);
  EXPECT_FALSE(Forward(p, 39, -96 + 60.0001).err);
  // 50 states (30 degrees of latitude) centred at 70: the upper limit is the pole.
  TProjAll q(6370997, 0, Rec{PJgs50, 70, -150}.Make());
  q.SetOnlyLocal(true);
  EXPECT_FALSE(Forward(q, 90, -150).err);
  EXPECT_FALSE(Forward(q, 40, -150).err);
  EXPECT_TRUE(Forward(q, 39.99, -150).err);
}

// ---- bipolar oblique conic ----

TEST(BipolarConic, OnlyFalseOriginIsRead) {
  TProjAll a(kR, 0, Rec{PJbipc, 0, 0, 0, 0, 1, 100, 200}.Make());
  TProjAll b(kR, 0, Rec{PJbipc, 33, -70, 12, 14, 0.5, 100, 200}.Make());
  for (auto [la, lo] : {std::pair{40.0, -100.0}, {-20.0, -60.0}, {10.0, -80.0}}) {
    const Fwd fa = Forward(a, la, lo), fb = Forward(b, la, lo);
    EXPECT_EQ(fa.N, fb.N);
    EXPECT_EQ(fa.E, fb.E);
    ExpectRoundTrip(a, la, lo);
  }
}

TEST(BipolarConic, FarSideOfTheConesFails) {
  // More than 104 degrees from the pole of its cone the seam angle has no
  // value (a negative base raised to the cone constant): the point fails.
  TProjAll p(kR, 0, Rec{PJbipc}.Make());
  const Fwd f = Forward(p, -10, 100);
  EXPECT_TRUE(f.err);
  EXPECT_TRUE(std::isinf(f.N) && std::isinf(f.E));
  EXPECT_FALSE(Forward(p, 10, 60).err);
}

TEST(BipolarConic, OnlyLocalArea) {
  TProjAll p(kR, 0, Rec{PJbipc}.Make());
  p.SetOnlyLocal(true);
  // West of -178 is outside (at latitude 45 both sides project without the switch).
  EXPECT_TRUE(Forward(p, 45, -179).err);
  EXPECT_FALSE(Forward(p, 45, -177).err);
  EXPECT_TRUE(Forward(p, -2, -106).err);
  EXPECT_FALSE(Forward(p, -2, -104).err);
  EXPECT_TRUE(Forward(p, 30, -19).err);
  EXPECT_TRUE(Forward(p, -30, -19).err);
  EXPECT_TRUE(Forward(p, -89.5, -60).err);
  p.SetOnlyLocal(false);
  EXPECT_FALSE(Forward(p, 45, -179).err);
  EXPECT_FALSE(Forward(p, -2, -106).err);
}

// ---- simple spherical conics ----

TEST(SimpleConics, OriginMapsToFalseOriginForEveryKind) {
  // Not Tissot: by its definition its radius is ρc - φ while the origin's
  // ρ0 = sqrt((ρc - 2 sin φ0)/n), so its origin lies off the false origin
  // (ProjectionMends.TissotUsesTheRadiusRhoCMinusPhi); its round trips are below.
  for (TProjections k : {PJeuler, PJmurd1, PJmurd2, PJmurd3, PJpconic, PJvitk1}) {
    for (auto [p0, p1, p2] : {std::tuple{40.0, 30.0, 60.0}, {-35.0, -20.0, -50.0}, {10.0, 5.0, 25.0}}) {
      TProjAll p(kR, 0, Rec{k, p0, 15, p1, p2, 1, 500000, 100000}.Make());
      ASSERT_FALSE(p.HasError()) << ProjKey(k).toStdString();
      const Fwd f = Forward(p, p0, 15);
      EXPECT_NEAR(f.E, 500000, 1e-6) << ProjKey(k).toStdString() << " " << p0;
      EXPECT_NEAR(f.N, 100000, 1e-6) << ProjKey(k).toStdString() << " " << p0;
      ExpectRoundTrip(p, p0 + 12, 15 + 40);
      ExpectRoundTrip(p, p0 - 8, 15 - 70);
    }
  }
}

TEST(SimpleConics, TissotSpacesItsParallelsEvenly) {
  // ρ = ρc - φ: along the central meridian a degree of latitude is a degree
  // of the sphere, and every point goes forward and back.
  TProjAll p(kR, 0, Rec{PJtissot, 45, 15, 30, 60}.Make());
  for (auto [a, b] : {std::pair{45.0, 46.0}, {20.0, 60.0}, {-10.0, 70.0}})
    EXPECT_NEAR(Forward(p, b, 15).N - Forward(p, a, 15).N, kR * (b - a) * kD2R, 1e-6);
  for (auto [p0, p1, p2] : {std::tuple{40.0, 30.0, 60.0}, {-35.0, -20.0, -50.0}, {10.0, 5.0, 25.0}}) {
    TProjAll t(kR, 0, Rec{PJtissot, p0, 15, p1, p2, 1, 500000, 100000}.Make());
    ExpectRoundTrip(t, p0 + 12, 15 + 40);
    ExpectRoundTrip(t, p0 - 8, 15 - 70);
  }
}

TEST(SimpleConics, EulerUsesHalfTheHalfDifference) {
  // Euler's radius constant uses δ/2 (a fixed 0.5 rad would move the grid by
  // kilometres): with nearly equal parallels Euler, Murdoch I and Vitkovskiy I
  // all become the equidistant conic tangent at their mean.
  Fwd r[3];
  int i = 0;
  for (TProjections k : {PJeuler, PJmurd1, PJvitk1}) {
    TProjAll p(kR, 0, Rec{k, 40, 15, 44.999, 45.001}.Make());
    r[i++] = Forward(p, 30, 55);
  }
  EXPECT_NEAR(r[0].E, r[1].E, 1e-3);
  EXPECT_NEAR(r[0].N, r[1].N, 1e-3);
  EXPECT_NEAR(r[0].E, r[2].E, 1e-3);
  EXPECT_NEAR(r[0].N, r[2].N, 1e-3);
}

TEST(SimpleConics, RejectedParallelsAndPerspectiveConic) {
  bool kindErr = false;
  TProjLotOfConic other(PJpoly, kR, 0, Rec{PJpoly, 40, 15, 30, 60}.Make(), kindErr);
  EXPECT_TRUE(kindErr);
  for (TProjections k : {PJeuler, PJmurd1, PJmurd2, PJmurd3, PJpconic, PJtissot, PJvitk1}) {
    TProjAll sym(kR, 0, Rec{k, 10, 0, -30, 30}.Make());
    EXPECT_TRUE(sym.HasError()) << ProjKey(k).toStdString();
    TProjAll eq(kR, 0, Rec{k, 10, 0, 30, 30}.Make());
    EXPECT_TRUE(eq.HasError()) << ProjKey(k).toStdString();
    const Fwd f = Forward(eq, 10, 0);
    EXPECT_TRUE(f.err);
    EXPECT_TRUE(std::isinf(f.N) && std::isinf(f.E));
  }
  // Perspective conic with the origin on the mean parallel: ρ0 = cos δ·cot σ,
  // the radius of the origin parallel, seen at a quarter turn of the cone.
  const double s = 45 * kD2R, d = 15 * kD2R;
  TProjAll p(1, 0, Rec{PJpconic, 45, 0, 30, 60}.Make());
  const double lam = (M_PI / 2) / std::sin(s) / kD2R;  // θ = n·Δλ = π/2
  const Fwd f = Forward(p, 45, lam);
  EXPECT_NEAR(f.E, std::cos(d) / std::tan(s), 1e-12);
  // An origin a quarter turn or more from the mean parallel is refused.
  TProjAll far(1, 0, Rec{PJpconic, -50, 0, 30, 60}.Make());
  EXPECT_TRUE(far.HasError());
}

TEST(SimpleConics, MapSizeOfMurdochIIProbesTheOriginLatitude) {
  TProjAll p(kR, 0, Rec{PJmurd2, 40, 15, 30, 60}.Make());
  double emin, nmin, emax, nmax, lp, lm, l1;
  p.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
  // The fourteen probes use ±40 degrees (the origin latitude), not the poles.
  const double P = 40, l0 = 15, w = 179.99999;
  double e0 = 1e300, e1 = -1e300, n0 = 1e300, n1 = -1e300;
  for (auto [la, lo] : {std::pair{P, l0}, {-P, l0}, {P, l0 - 90}, {-P, l0 - 90}, {P, l0 + 90},
                        {-P, l0 + 90}, {P, l0 - w}, {-P, l0 - w}, {P, l0 + w}, {-P, l0 + w},
                        {P + 30, l0}, {P - 30, l0}, {P, l0 + 30}, {P, l0 - 30}}) {
    const Fwd f = Forward(p, la, lo);
    if (f.err) continue;
    e0 = std::min(e0, f.E), e1 = std::max(e1, f.E), n0 = std::min(n0, f.N), n1 = std::max(n1, f.N);
  }
  EXPECT_DOUBLE_EQ(emin, e0);
  EXPECT_DOUBLE_EQ(emax, e1);
  EXPECT_DOUBLE_EQ(nmin, n0);
  EXPECT_DOUBLE_EQ(nmax, n1);
  EXPECT_DOUBLE_EQ(lp, (e1 - e0) / 20);
  EXPECT_DOUBLE_EQ(lm, (n1 - n0) / 10);
}

// ---- polyconic ----

TEST(Polyconic, AmericanEquatorAndCentralMeridian) {
  const double a = 6378137, rf = 298.257222101, e2 = (2 - 1 / rf) / rf;
  TProjAll p(a, rf, Rec{PJpoly, 30, -96, 0, 0, 1, 500000, 100000}.Make());
  // Meridian distance by Simpson's rule on the meridian radius.
  auto M = [&](double phi) {
    const int n = 2000;
    double s = 0;
    for (int i = 0; i <= n; ++i) {
      const double t = phi * i / n, w = 1 - e2 * std::sin(t) * std::sin(t);
      const double f = a * (1 - e2) / (w * std::sqrt(w));
      s += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
    }
    return s * phi / n / 3;
  };
  const double M0 = M(30 * kD2R);
  Fwd f = Forward(p, 0, -96 + 20);
  EXPECT_NEAR(f.E, 500000 + a * 20 * kD2R, 1e-6);
  EXPECT_NEAR(f.N, 100000 - M0, 1e-3);
  for (double lat : {-40.0, 10.0, 55.0, 80.0}) {
    f = Forward(p, lat, -96);
    EXPECT_NEAR(f.E, 500000, 1e-6);
    EXPECT_NEAR(f.N, 100000 + M(lat * kD2R) - M0, 1e-3);
  }
  // A grid point on the equator's ordinate returns latitude 0 directly.
  const double eqN = Forward(p, 0, -96).N;
  const Inv v = Inverse(p, eqN + 5e-6, 500000 + 1234.5);
  EXPECT_FALSE(v.err);
  EXPECT_EQ(v.lat, 0);
  EXPECT_NEAR(v.lon, -96 + 1234.5 / a / kD2R, 1e-12);
  TProjAll s(kR, 0, Rec{PJpoly, 30, -96}.Make());
  f = Forward(s, 0, -86);
  EXPECT_NEAR(f.N, -kR * 30 * kD2R, 1e-6);
  EXPECT_EQ(Inverse(s, f.N, f.E).lat, 0);
  ExpectRoundTrip(s, 45, -70);
}

TEST(Polyconic, ImwSheet) {
  const double a = 6378388, rf = 297;
  // Parallels in either order; central meridian from Porigin, true-scale
  // meridian from Lorigin.
  TProjAll p(a, rf, Rec{PJimw_p, 24, 26, 44, 48, 1, 500000}.Make());
  TProjAll q(a, rf, Rec{PJimw_p, 24, 26, 48, 44, 1, 500000}.Make());
  ASSERT_FALSE(p.HasError());
  for (auto [la, lo] : {std::pair{46.0, 24.0}, {44.5, 20.0}, {47.9, 29.5}}) {
    const Fwd f = Forward(p, la, lo), g = Forward(q, la, lo);
    EXPECT_EQ(f.N, g.N);
    EXPECT_EQ(f.E, g.E);
  }
  EXPECT_NEAR(Forward(p, 46, 24).E, 500000, 1e-9);
  // The bounding parallels are arcs of radius ν·cot φ on which the meridian
  // of true scale sits at the true length ν·cos φ·Δλ from the central one:
  // the chord 24 -> 26 on the southern parallel is 2·R·sin(Δλ·sin φ/2).
  const double e2 = (2 - 1 / rf) / rf, s44 = std::sin(44 * kD2R);
  const double R1 = a / std::sqrt(1 - e2 * s44 * s44) / std::tan(44 * kD2R);
  const double chord = 2 * R1 * std::sin(2 * kD2R * s44 / 2);
  const Fwd c = Forward(p, 44, 24), t = Forward(p, 44, 26);
  EXPECT_NEAR(std::hypot(t.E - c.E, t.N - c.N), chord, 1e-6);
  ExpectRoundTrip(p, 45.2, 27.3, 2e-8);
}

TEST(Polyconic, ImwEqualParallelsAreRefused) {
  // Equal bounding parallels leave no meridian distance between them; the
  // sheet's set-up would divide by zero, so the record is refused.
  TProjAll p(6378388, 297, Rec{PJimw_p, 24, 26, 46, 46}.Make());
  EXPECT_TRUE(p.HasError());
  const Fwd f = Forward(p, 46, 24);
  EXPECT_TRUE(f.err);
  EXPECT_TRUE(std::isinf(f.N) && std::isinf(f.E));
  const Inv v = Inverse(p, 0, 0);
  EXPECT_TRUE(v.err);
}

TEST(Polyconic, ImwLocalAreaAndEquator) {
  TProjAll p(6378388, 297, Rec{PJimw_p, 24, 26, 44, 48}.Make());
  p.SetOnlyLocal(true);
  EXPECT_FALSE(Forward(p, 76, 24).err);
  EXPECT_TRUE(Forward(p, 76.001, 24).err);
  EXPECT_FALSE(Forward(p, 16, 24).err);
  EXPECT_TRUE(Forward(p, 15.999, 24).err);
  EXPECT_FALSE(Forward(p, 46, 24 + 59.99).err);
  EXPECT_TRUE(Forward(p, 46, 24 + 61).err);
  EXPECT_TRUE(Forward(p, 46, 24 - 61).err);
  // A sheet across the equator: an equator point takes the straight-line case.
  TProjAll q(6378388, 297, Rec{PJimw_p, 0, 3, -2, 2}.Make());
  ASSERT_FALSE(q.HasError());
  ExpectRoundTrip(q, 0, 1.5, 2e-8);
  ExpectRoundTrip(q, 1.2, -2.5, 2e-8);
}

// ---- Bonne ----

TEST(Bonne, OriginOrientationWernerAndPoles) {
  for (double rf : {0.0, 298.257222101}) {
    TProjAll n(6378137, rf, Rec{PJbonne, 45, 10, 0, 0, 1, 500, 700}.Make());
    TProjAll s(6378137, rf, Rec{PJbonnes, 45, 10, 0, 0, 1, 500, 700}.Make());
    Fwd f = Forward(n, 45, 10), g = Forward(s, 45, 10);
    EXPECT_NEAR(f.E, 500, 1e-9);
    EXPECT_NEAR(f.N, 700, 1e-9);
    EXPECT_NEAR(g.E, 500, 1e-9);
    EXPECT_NEAR(g.N, 700, 1e-9);
    f = Forward(n, 20, 40);
    g = Forward(s, 20, 40);
    EXPECT_NEAR(g.E - 500, -(f.E - 500), 1e-6);
    EXPECT_NEAR(g.N - 700, -(f.N - 700), 1e-6);
    ExpectRoundTrip(s, 20, 40, 2e-8);
    for (double lat : {90.0, -90.0}) {
      const Fwd pole = Forward(n, lat, 10);
      const Inv v = Inverse(n, pole.N, pole.E);
      EXPECT_NEAR(v.lat, lat, 1e-7);
      EXPECT_NEAR(v.lon, 10, 1e-12);
    }
    // Werner: the north pole is the origin.
    TProjAll w(6378137, rf, Rec{PJbonne, 90, 10, 0, 0, 1, 500, 700}.Make());
    ASSERT_FALSE(w.HasError());
    f = Forward(w, 90, 77);
    EXPECT_FALSE(f.err);
    EXPECT_EQ(f.E, 500);
    EXPECT_EQ(f.N, 700);
    // A southern standard parallel: the inverse negates the radius.
    TProjAll so(6378137, rf, Rec{PJbonne, -30, 10}.Make());
    ExpectRoundTrip(so, -45, 60, 2e-8);
    ExpectRoundTrip(so, 5, -40, 2e-8);
  }
  TProjAll eq(6378137, 298.257222101, Rec{PJbonne, 0, 10}.Make());
  EXPECT_TRUE(eq.HasError());
}

// ---- Van der Grinten ----

TEST(VanDerGrinten, EquatorMeridianPolesAndScale) {
  TProjAll p(kR, 0, Rec{PJvandg, 0, 15, 0, 0, 1, 100, 200}.Make());
  Fwd f = Forward(p, 0, 15 + 120);
  EXPECT_NEAR(f.N, 200, 1e-9);
  EXPECT_NEAR(f.E, 100 + kR * 120 * kD2R, 1e-6);
  f = Forward(p, 90, 15);
  EXPECT_NEAR(f.N, 200 + M_PI * kR, 1e-6);
  f = Forward(p, -90, 77);
  EXPECT_NEAR(f.N, 200 - M_PI * kR, 1e-6);
  EXPECT_NEAR(f.E, 100, 1e-9);
  f = Forward(p, 30, 15);
  EXPECT_NEAR(f.N, 200 + M_PI * kR * std::tan(std::asin(2 * 30.0 / 180) / 2), 1e-6);
  // k0 scales both offsets; the inverse divides by k0 first.
  TProjAll h(kR, 0, Rec{PJvandg, 0, 15, 0, 0, 0.5, 100, 200}.Make());
  const Fwd a = Forward(p, 40, 75), b = Forward(h, 40, 75);
  EXPECT_NEAR(b.E - 100, 0.5 * (a.E - 100), 1e-6);
  EXPECT_NEAR(b.N - 200, 0.5 * (a.N - 200), 1e-6);
  ExpectRoundTrip(h, 40, 75);
  ExpectRoundTrip(h, -62, -100);
  // The origin's neighbourhood and the central meridian return λc exactly;
  // a point 90 m beside the central meridian keeps its own longitude.
  Inv v = Inverse(h, 200 + 4e-6, 100 - 4e-6);
  EXPECT_EQ(v.lat, 0);
  EXPECT_NEAR(v.lon, 15, 1e-12);
  v = Inverse(h, 200 + 1e6, 100);
  EXPECT_FALSE(v.err);
  EXPECT_NEAR(v.lon, 15, 1e-12);
  v = Inverse(h, 200 + 1e6, 100 + 0.5 * M_PI * kR * 0.9e-5);
  EXPECT_FALSE(v.err);
  EXPECT_GT(v.lon, 15 + 1e-4);
  ExpectRoundTrip(h, 40, 15.001);
}

// ---- New Zealand Map Grid ----

TEST(NewZealandMapGrid, OriginLocalAreaAndInverse) {
  TProjAll p(6378388, 297, Rec{PJnzmg, -41, 173, 0, 0, 1, 2510000, 6023150}.Make());
  Fwd f = Forward(p, -41, 173);
  EXPECT_EQ(f.E, 2510000);
  EXPECT_EQ(f.N, 6023150);
  p.SetOnlyLocal(true);
  EXPECT_TRUE(Forward(p, -41, 173 + 30.5).err);
  EXPECT_TRUE(Forward(p, -41, 173 - 30.5).err);
  EXPECT_TRUE(Forward(p, -41 - 15.5, 173).err);
  EXPECT_TRUE(Forward(p, -41 + 15.5, 173).err);
  EXPECT_FALSE(Forward(p, -41 + 14.9, 173 + 29.9).err);
  p.SetOnlyLocal(false);
  EXPECT_FALSE(Forward(p, -41 + 15.5, 173).err);
  for (auto [la, lo] : {std::pair{-34.444066, 172.739194}, {-46.6, 168.3}, {-39.5, 176.9}})
    ExpectRoundTrip(p, la, lo, 1e-8);
}

// ---- every kind of these families ----

TEST(WorldProjections, MapSizeOfEveryKind) {
  const TProjections kinds[] = {
      PJlee_os, PJmil_os, PJgs48,   PJgs50,   PJalsk,   PJsinu,   PJmoll,   PJwag4,
      PJwag5,   PJeck1,   PJeck2,   PJeck4,   PJeck5,   PJeck6,   PJcollg,  PJloxim,
      PJwag3,   PJwink1,  PJwink2,  PJeck3,   PJfahey,  PJfouc,   PJfouc_s, PJhatano,
      PJkav5,   PJkav7,   PJmbt_s,  PJmbt_fps, PJmbtfpp, PJmbtfpq, PJmbtfps, PJnell,
      PJnell_h, PJputp1,  PJputp2,  PJputp3,  PJputp3p, PJputp4,  PJputp4p, PJputp5,
      PJputp5p, PJputp6,  PJputp6p, PJqua_aut, PJwag1,  PJwag2,   PJwag6,   PJweren,
      PJeqearth, PJbipc,  PJeuler,  PJmurd1,  PJmurd2,  PJmurd3,  PJpconic, PJtissot,
      PJvitk1,  PJpoly,   PJimw_p,  PJbonne,  PJbonnes, PJvandg,  PJnzmg};
  for (TProjections k : kinds) {
    // IMW: Porigin is its central meridian; the others take it as a latitude.
    const Rec r = k == PJimw_p ? Rec{k, -80, -78, 30, 34, 1, 0, 0, 0.5}
                               : Rec{k, 10, -80, 30, 34, 1, 0, 0, 0.5};
    TProjAll p(kR, 0, r.Make());
    ASSERT_FALSE(p.HasError()) << ProjKey(k).toStdString();
    double emin, nmin, emax, nmax, lp, lm, l1;
    p.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
    EXPECT_LT(emin, emax) << ProjKey(k).toStdString();
    EXPECT_LT(nmin, nmax) << ProjKey(k).toStdString();
    EXPECT_GT(lp, 0) << ProjKey(k).toStdString();
    EXPECT_GT(lm, 0) << ProjKey(k).toStdString();
    // One degree of meridian from the reference point: about 111 km.
    EXPECT_GT(l1, 80000) << ProjKey(k).toStdString();
    EXPECT_LT(l1, 160000) << ProjKey(k).toStdString();
  }
  TProjAll pc(kR, 0, Rec{PJpsepc, 10, -80, 0, 0, 1}.Make());
  double emin, nmin, emax, nmax, lp, lm, l1;
  pc.GetMapSize(emin, nmin, emax, nmax, lp, lm, l1);
  EXPECT_NEAR(emax - emin, 2 * 179.99999, 1e-9);
  EXPECT_DOUBLE_EQ(nmax - nmin, 180);
  EXPECT_DOUBLE_EQ(l1, 1);
}
