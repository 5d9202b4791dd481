// Edge cases of the pseudo-cylindrical world projections (sinusoidal, pseudo
// Plate Carrée, Mollweide and Wagner, Eckert, Collignon, loximuthal, Winkel,
// the spherical family and Equal Earth), and the equal-area property of the
// kinds that claim it, measured on the grid.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjFamLotOfPseCyl.h"
#include "ProjFamMollweideEckert.h"
#include "ProjFamPseCylWithLat0.h"
#include "WorldProjTestKit.h"

using namespace coordix;
using namespace wptest;

namespace {

constexpr double kR = 6371000.0;

// Area scale of the grid at (lat, lon): the Jacobian of (E, N) over the area
// element of the ellipsoid (or sphere) of axis a and inverse flattening rf.
double AreaScale(TProjAll& p, double a, double rf, double lat, double lon) {
  const double h = 1e-4;  // degrees
  const Fwd e1 = Forward(p, lat, lon + h), e0 = Forward(p, lat, lon - h);
  const Fwd n1 = Forward(p, lat + h, lon), n0 = Forward(p, lat - h, lon);
  const double d = 2 * h * M_PI / 180;
  const double dEdl = (e1.E - e0.E) / d, dNdl = (e1.N - e0.N) / d;
  const double dEdp = (n1.E - n0.E) / d, dNdp = (n1.N - n0.N) / d;
  const double e2 = rf == 0 ? 0 : (2 - 1 / rf) / rf;
  const double s = std::sin(lat * M_PI / 180);
  const double w = std::sqrt(1 - e2 * s * s);
  const double M = a * (1 - e2) / (w * w * w), N = a / w;
  return std::fabs(dEdl * dNdp - dEdp * dNdl) / (M * N * std::cos(lat * M_PI / 180));
}

}  // namespace

TEST(PseudoCyl, EqualAreaKindsKeepAreas) {
  // The kinds of the list that are equal-area. Wagner I is among them: its
  // northing coefficient is 1.139753528477/n (n = sqrt(3)/2), which keeps
  // areas; 1.139753528477 itself would shrink every area to 0.866.
  const TProjections kinds[] = {PJmoll,   PJwag4,   PJeck2,    PJeck4,   PJeck6,   PJcollg,
                                PJfouc,   PJhatano, PJkav5,    PJmbt_s,  PJmbt_fps, PJmbtfpp,
                                PJmbtfpq, PJmbtfps, PJnell,    PJputp2,  PJputp4,  PJputp4p,
                                PJputp6,  PJputp6p, PJqua_aut, PJwag1,   PJsinu,   PJeqearth};
  for (TProjections k : kinds) {
    TProjAll p(kR, 0, Rec{k, 0, 15, 0, 0, 1, 1000, 2000}.Make());
    ASSERT_FALSE(p.HasError());
    for (auto [lat, lon] : {std::pair{10.0, 40.0}, {-35.0, -60.0}, {55.0, 120.0}, {-70.0, 5.0}})
      EXPECT_NEAR(AreaScale(p, kR, 0, lat, lon), 1.0, 2e-4) << ProjKey(k).toStdString() << " at "
                                                            << lat << ", " << lon;
  }
  for (TProjections k : {PJsinu, PJeqearth}) {
    TProjAll p(6378137, 298.257223563, Rec{k, 0, 15}.Make());
    for (auto [lat, lon] : {std::pair{10.0, 40.0}, {-35.0, -60.0}, {65.0, 120.0}})
      EXPECT_NEAR(AreaScale(p, 6378137, 298.257223563, lat, lon), 1.0, 1e-5)
          << ProjKey(k).toStdString();
  }
}

TEST(PseudoCyl, CentreMapsToFalseOriginForEveryKind) {
  const TProjections kinds[] = {
      PJsinu,  PJpsepc,  PJmoll,   PJwag4,   PJwag5,    PJeck1,   PJeck2,   PJeck4,   PJeck5,
      PJeck6,  PJcollg,  PJloxim,  PJwag3,   PJwink1,   PJwink2,  PJeck3,   PJfahey,  PJfouc,
      PJfouc_s, PJhatano, PJkav5,  PJkav7,   PJmbt_s,   PJmbt_fps, PJmbtfpp, PJmbtfpq, PJmbtfps,
      PJnell,  PJnell_h, PJputp1,  PJputp2,  PJputp3,   PJputp3p, PJputp4,  PJputp4p, PJputp5,
      PJputp5p, PJputp6, PJputp6p, PJqua_aut, PJwag1,   PJwag2,   PJwag6,   PJweren,  PJeqearth};
  for (TProjections k : kinds) {
    TProjAll p(kR, 0, Rec{k, 0, 21, 0, 0, 0.9, 1234.5, -678.25, 0.5}.Make());
    ASSERT_FALSE(p.HasError()) << ProjKey(k).toStdString();
    const Fwd f = Forward(p, 0, 21);
    ASSERT_FALSE(f.err) << ProjKey(k).toStdString();
    EXPECT_NEAR(f.E, 1234.5, 1e-9) << ProjKey(k).toStdString();
    EXPECT_NEAR(f.N, -678.25, 1e-9) << ProjKey(k).toStdString();
  }
}

TEST(PseudoCyl, PseudoPlateCarree) {
  TProjAll p(6378137, 298.257223563, Rec{PJpsepc, 0, 0}.Make());
  Fwd f = Forward(p, 45, 10);
  EXPECT_DOUBLE_EQ(f.N, 45);
  EXPECT_DOUBLE_EQ(f.E, 10);
  // The longitude difference is brought into [-180, 180].
  TProjAll q(1, 0, Rec{PJpsepc, 0, 170, 0, 0, 2, 100, 0}.Make());
  f = Forward(q, 0, -170);
  EXPECT_DOUBLE_EQ(f.E, 100 + 20 * 2);
  const Inv v = Inverse(q, 20, 140);
  EXPECT_DOUBLE_EQ(v.lat, 10);
  EXPECT_DOUBLE_EQ(v.lon, -170);
}

TEST(PseudoCyl, Sinusoidal) {
  for (double rf : {0.0, 298.257222101}) {
    TProjAll p(6378137, rf, Rec{PJsinu, 0, 15, 0, 0, 1, 100, 200}.Make());
    for (double lat : {90.0, -90.0}) {
      const Fwd f = Forward(p, lat, 15);
      const Inv v = Inverse(p, f.N, f.E + 500);  // a pole point off the centre line
      EXPECT_FALSE(v.err);
      EXPECT_NEAR(v.lat, lat, 1e-7);
      EXPECT_NEAR(v.lon, 15, 1e-12);
    }
  }
  // A sphere and an ellipsoid whose inverse flattening is above 1e16 agree.
  TProjAll s(6371000, 0, Rec{PJsinu, 0, 15}.Make()), t(6371000, 2e16, Rec{PJsinu, 0, 15}.Make());
  const Fwd a = Forward(s, 47.5, 33), b = Forward(t, 47.5, 33);
  EXPECT_EQ(a.N, b.N);
  EXPECT_EQ(a.E, b.E);
}

TEST(PseudoCyl, MollweideWagnerEckert) {
  TProjAll m(1, 0, Rec{PJmoll, 0, 15}.Make());
  Fwd f = Forward(m, 0, 195);  // λc + 180
  ASSERT_FALSE(f.err);
  EXPECT_NEAR(std::fabs(f.E), 2 * std::sqrt(2.0), 1e-12);
  f = Forward(m, 90, 15);
  ASSERT_FALSE(f.err);
  EXPECT_NEAR(f.N, std::sqrt(2.0), 1e-9);
  // The pole line returns the central meridian.
  for (TProjections k : {PJmoll, PJwag4, PJwag5}) {
    TProjAll p(kR, 0, Rec{k, 0, 15}.Make());
    const Fwd pole = Forward(p, -90, 15);
    ASSERT_FALSE(pole.err);
    const Inv v = Inverse(p, pole.N, 3000);
    EXPECT_FALSE(v.err);
    EXPECT_NEAR(v.lat, -90, 1e-6);
    EXPECT_NEAR(v.lon, 15, 1e-12) << ProjKey(k).toStdString();
  }
  TProjAll e2(kR, 0, Rec{PJeck2, 0, 15}.Make());
  EXPECT_DOUBLE_EQ(Forward(e2, -30, 40).N, -Forward(e2, 30, 40).N);
  EXPECT_GT(Forward(e2, 30, 40).N, 0);
  // Eckert III belongs to the pseudo-cylindrical family, not this class.
  bool err = false;
  TProjAdapter<TProjEckert> eck3(PJeck3, kR, 0, Rec{PJeck3}.Make(), err);
  EXPECT_TRUE(err);
  double xn, ye, z;
  bool perr = false;
  eck3.CalcPLtoNE(10, 10, 0, xn, ye, z, perr);
  EXPECT_TRUE(perr);
  EXPECT_TRUE(std::isinf(xn) && std::isinf(ye));
}

TEST(PseudoCyl, CollignonLoximuthalWinkel) {
  const double k0 = 0.8, cx = 1.772453850905516 * kR, cy = 1.1283791670955126 * kR;
  TProjAll c(kR, 0, Rec{PJcollg, 0, 15, 0, 0, k0, 1000, 2000}.Make());
  for (double lon : {-165.0, 15.0, 100.0}) {
    const Fwd f = Forward(c, 90, lon);
    EXPECT_NEAR(f.N, 2000 + k0 * cx, 1e-6);
    EXPECT_NEAR(f.E, 1000, 1e-6);
  }
  // The south pole line spans ±k0·CY·π·√2 (its ends are λc ± 180).
  EXPECT_NEAR(std::fabs(Forward(c, -90, 195).E - 1000), k0 * cy * M_PI * std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(Forward(c, -90, 194.999999999).E - 1000, k0 * cy * M_PI * std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(Forward(c, -90, -164.999999999).E - 1000, -k0 * cy * M_PI * std::sqrt(2.0), 1e-3);
  Inv v = Inverse(c, 2000 + k0 * cx, 1000);
  EXPECT_FALSE(v.err);
  EXPECT_DOUBLE_EQ(v.lat, 90);
  EXPECT_NEAR(v.lon, 15, 1e-12);
  // Below the south pole line (at FN + k0·CX·(1 - √2)) the arc sine fails.
  v = Inverse(c, 2000 + k0 * cx * (1 - std::sqrt(2.0)) - 10000, 1000);
  EXPECT_TRUE(v.err);
  EXPECT_FALSE(Inverse(c, 2000 + k0 * cx * (1 - std::sqrt(2.0)) + 10000, 1000).err);

  TProjAll lx(kR, 0, Rec{PJloxim, 40, 15}.Make());
  EXPECT_NEAR(Forward(lx, 40, 45).E, kR * (30 * M_PI / 180) * std::cos(40 * M_PI / 180), 1e-6);
  EXPECT_NEAR(Forward(lx, 90, 45).E, 0, 1e-9);
  EXPECT_NEAR(Forward(lx, -90, 45).E, 0, 1e-9);
  TProjAll lxPole(kR, 0, Rec{PJloxim, 90, 15}.Make());
  EXPECT_TRUE(lxPole.HasError());

  for (TProjections k : {PJwink1, PJwink2}) {
    TProjAll w(kR, 0, Rec{k, 0, 15, 0, 0, 2}.Make());
    const Fwd f = Forward(w, 0, 75);
    EXPECT_NEAR(f.E, 2 * kR * (60 * M_PI / 180), 1e-6);
    EXPECT_NEAR(f.N, 0, 1e-9);
  }
  TProjAll w2(kR, 0, Rec{PJwink2, 30, 15}.Make());
  const Fwd f = Forward(w2, 20, 30);
  v = Inverse(w2, f.N, f.E);
  EXPECT_TRUE(v.err);
  EXPECT_TRUE(std::isinf(v.lat) && std::isinf(v.lon));
}

TEST(PseudoCyl, SphericalFamilyEdges) {
  // Eckert III: the pole line is half the length of the equator.
  TProjAll e3(kR, 0, Rec{PJeck3, 0, 0}.Make());
  EXPECT_NEAR(Forward(e3, 90, 180).E, Forward(e3, 0, 180).E / 2, 1e-6);
  EXPECT_NEAR(Forward(e3, -90, -180).E, Forward(e3, 0, -180).E / 2, 1e-6);

  // Hatano: the northing coefficient switches at the equator.
  TProjAll ha(kR, 0, Rec{PJhatano, 0, 15}.Make());
  const Fwd n = Forward(ha, 30, 15), s = Forward(ha, -30, 15);
  EXPECT_GT(std::fabs(std::fabs(n.N) - std::fabs(s.N)), 1000);
  for (auto [lat, lon] : {std::pair{30.0, 15.0}, {-30.0, 15.0}, {30.0, 70.0}, {-30.0, -40.0}}) {
    const Fwd f = Forward(ha, lat, lon);
    const Inv v = Inverse(ha, f.N, f.E);
    EXPECT_NEAR(v.lat, lat, 1e-9);
    EXPECT_NEAR(v.lon, lon, 1e-9);
  }

  // Foucaut sinusoidal: weight 1 is the sinusoidal shape, weight 0 the
  // cylindrical equal-area shape (whose inverse takes the arc sine).
  Rec r{PJfouc_s, 0, 0, 0, 0, 0.5};
  r.Nweight = 1;
  TProjAll f1(kR, 0, r.Make());
  const double lat = 40, lon = 70, d2r = M_PI / 180;
  Fwd f = Forward(f1, lat, lon);
  EXPECT_NEAR(f.E, 0.5 * kR * lon * d2r * std::cos(lat * d2r), 1e-6);
  EXPECT_NEAR(f.N, 0.5 * kR * lat * d2r, 1e-6);
  r.Nweight = 0;
  TProjAll f0(kR, 0, r.Make());
  f = Forward(f0, lat, lon);
  EXPECT_NEAR(f.E, 0.5 * kR * lon * d2r, 1e-6);
  EXPECT_NEAR(f.N, 0.5 * kR * std::sin(lat * d2r), 1e-6);
  const Inv v = Inverse(f0, f.N, f.E);
  EXPECT_NEAR(v.lat, lat, 1e-9);
  EXPECT_NEAR(v.lon, lon, 1e-9);

  // Nell-Hammer: beyond the pole line the inverse returns the pole.
  TProjAll nh(kR, 0, Rec{PJnell_h, 0, 0}.Make());
  const double poleN = Forward(nh, 90, 0).N;
  Inv beyond = Inverse(nh, poleN * 1.2, 1000);
  EXPECT_FALSE(beyond.err);
  EXPECT_EQ(beyond.lat, 90);
  beyond = Inverse(nh, -poleN * 1.2, 1000);
  EXPECT_EQ(beyond.lat, -90);
}

TEST(PseudoCyl, EqualEarth) {
  TProjAll u(1, 0, Rec{PJeqearth, 0, 15, 0, 0, 1, 10, 20}.Make());
  Fwd f = Forward(u, 0, 15);
  EXPECT_DOUBLE_EQ(f.N, 20);
  EXPECT_DOUBLE_EQ(f.E, 10);
  EXPECT_DOUBLE_EQ(Forward(u, 0, 100).N, 20);
  f = Forward(u, 90, 15);
  EXPECT_NEAR(f.N - 20, 1.3173627591574133, 1e-14);
  // At the pole the final arc sine has a zero derivative: the last bit of
  // θ becomes a few 1e-6 degree.
  Inv v = Inverse(u, f.N, f.E);
  EXPECT_FALSE(v.err);
  EXPECT_NEAR(v.lat, 90, 1e-5);
  // Round trips; on the ellipsoid the inverse latitude is the authalic series
  // to e^6, good to about 1 mm (1e-8 degree).
  for (double rf : {0.0, 298.257223563}) {
    TProjAll p(6378137, rf, Rec{PJeqearth, 0, 15}.Make());
    const double tol = rf == 0 ? 1e-9 : 2e-8;
    for (auto [la, lo] : {std::pair{33.0, -40.0}, {-71.5, 170.0}, {89.0, 10.0}}) {
      f = Forward(p, la, lo);
      v = Inverse(p, f.N, f.E);
      EXPECT_FALSE(v.err);
      EXPECT_NEAR(v.lat, la, tol);
      EXPECT_NEAR(v.lon, lo, tol);
    }
  }
  TProjAll s(6378137, 0, Rec{PJeqearth, 0, 15}.Make()), t(6378137, 5e16, Rec{PJeqearth, 0, 15}.Make());
  EXPECT_EQ(Forward(s, 41, 3).N, Forward(t, 41, 3).N);
  EXPECT_EQ(Forward(s, 41, 3).E, Forward(t, 41, 3).E);
}

TEST(PseudoCyl, ClassesRefuseKindsOutsideTheirList) {
  const TElemProj ep = Rec{PJmoll, 0, 0}.Make();
  bool e1 = false, e2 = false, e3 = false;
  TProjAdapter<TProjLotOfPseCyl> a(PJmoll, kR, 0, ep, e1);
  TProjAdapter<TProjPseCylWithLat0> b(PJmoll, kR, 0, ep, e2);
  TProjAdapter<TProjMollweideWag45> c(PJeck1, kR, 0, ep, e3);
  EXPECT_TRUE(e1);
  EXPECT_TRUE(e2);
  EXPECT_TRUE(e3);
  double xn = 0, ye = 0, z = 0, lat = 0, lon = 0, h = 0;
  bool err = false;
  a.CalcNEtoPL(0, 0, 0, lat, lon, h, err);
  EXPECT_TRUE(err);
  EXPECT_TRUE(std::isinf(lat) && std::isinf(lon));
  err = false;
  b.CalcPLtoNE(0, 0, 0, xn, ye, z, err);
  EXPECT_TRUE(err);
  EXPECT_TRUE(std::isinf(xn) && std::isinf(ye));
}
