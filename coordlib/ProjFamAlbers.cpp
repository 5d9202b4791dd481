#include "ProjFamAlbers.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {

void ConicMapSize(const auto& proj, double l, double& Emin, double& Nmin, double& Emax,
                  double& Nmax, double& LmaxParal_15d, double& LmaxMerid_15d) {
  const double d = 179.99999;
  TMapBox box;
  box.AddSamples(proj, {{90, l},
                        {-90, l},
                        {90, l - 90},
                        {-90, l - 90},
                        {90, l + 90},
                        {-90, l + 90},
                        {90, l - d},
                        {-90, l - d},
                        {90, l + d},
                        {-90, l + d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 20;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}
}  // namespace

// ---------------------------------------------------------------- Albers

TProjAlbersEqualArea::TProjAlbersEqualArea(double ElpA, double ElpF, const TElemProj& ElemProj,
                                           bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FP1sp = ElemProj.P1spOrAzim;
  FP2sp = ElemProj.P2spOrAngSkw;
  const double p1 = DegToRad(FP1sp), p2 = DegToRad(FP2sp);
  const bool same = SameReal(p1, p2, 1e-10);
  const double a = FElpA;
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (FIsSphere) {
    F_n = same ? std::sin(p1) : (std::sin(p1) + std::sin(p2)) / 2;
    F_C = std::cos(p1) * std::cos(p1) + 2 * F_n * std::sin(p1);
    F_ro0 = a * std::sqrt(F_C - 2 * F_n * std::sin(F_P0)) / F_n;
  } else {
    if (!FirstEccentricity(FElpA, b, F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    F_1e2 = 1 - F_e * F_e;
    F_1_2e = 1 / (2 * F_e);
    const double q0 = AuthalicQ(F_e, std::sin(F_P0));
    const double q1 = AuthalicQ(F_e, std::sin(p1)), q2 = AuthalicQ(F_e, std::sin(p2));
    const double m1 = ConfM(p1, F_e), m2 = ConfM(p2, F_e);
    F_n = same ? std::sin(p1) : (m1 * m1 - m2 * m2) / (q2 - q1);
    F_C = m1 * m1 + F_n * q1;
    F_ro0 = a * std::sqrt(F_C - F_n * q0) / F_n;
  }
  FHasIniError = AnyNanOrInf(F_ro0, F_C);
  HasError = FHasIniError;
}

void TProjAlbersEqualArea::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                      bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double theta = F_n * NormAnglePi(lam - F_L0);
  const double nq = FIsSphere ? 2 * F_n * std::sin(phi) : F_n * AuthalicQ(F_e, std::sin(phi));
  if (!std::isfinite(nq)) {
    HasError = true;
    return;
  }
  const double rho = FElpA * std::sqrt(F_C - nq) / F_n;
  const double ye = FEFals + rho * std::sin(theta);
  const double xn = FNFals + F_ro0 - rho * std::cos(theta);
  Xn = xn;
  Ye = ye;
}

void TProjAlbersEqualArea::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                      bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double rho = std::sqrt(x * x + (F_ro0 - y) * (F_ro0 - y));
  const double theta =
      F_n >= 0 ? std::atan2(x, F_ro0 - y) : std::atan2(-x, y - F_ro0);
  const double lam = F_L0 + theta / F_n;
  const double rn = rho * F_n / FElpA;
  double phi;
  if (FIsSphere) {
    phi = SafeArcSin((F_C - rn * rn) / (2 * F_n));
  } else {
    const double q = (F_C - rn * rn) / F_n;
    if (SameReal(std::fabs(q), std::fabs(AuthalicQPole(F_e)), 1e-10)) {
      phi = q >= 0 ? kHalfPi : -kHalfPi;
    } else if (!LatFromAuthalicQ(q, F_e, 1e-13, phi)) {
      HasError = true;  // the last value is still delivered
    }
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjAlbersEqualArea::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                      double& LmaxParal_15d, double& LmaxMerid_15d) const {
  ConicMapSize(*this, FLnatorig, Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
}

// ---------------------------------------------------------------- equidistant conic

TProjEquidistConic::TProjEquidistConic(double ElpA, double ElpF, const TElemProj& ElemProj,
                                       bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FP1sp = ElemProj.P1spOrAzim;
  FP2sp = ElemProj.P2spOrAngSkw;
  const double p1 = DegToRad(FP1sp), p2 = DegToRad(FP2sp);
  const bool same = SameReal(p1, p2, 1e-10);
  const double a = FElpA;
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (FIsSphere) {
    F_n = same ? std::sin(p1) : (std::cos(p1) - std::cos(p2)) / (p2 - p1);
    F_G = std::cos(p1) / F_n + p1;
    F_ro0 = a * (F_G - F_P0);
  } else {
    if (!FirstEccentricity(FElpA, b, F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
    auto M = [&](double p) { return MeridianArc(a, p, F_c1, F_c2, F_c3, F_c4); };
    const double M0 = M(F_P0), M1 = M(p1), M2 = M(p2);
    const double m1 = ConfM(p1, F_e), m2 = ConfM(p2, F_e);
    F_n = same ? std::sin(p1) : a * (m1 - m2) / (M2 - M1);
    F_G = m1 / F_n + M1 / a;
    F_ro0 = a * F_G - M0;
    F_Cm = a * F_c1;
    RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
  }
  FHasIniError = AnyNanOrInf(F_ro0, F_G);
  HasError = FHasIniError;
}

void TProjEquidistConic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                    bool&) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double theta = F_n * NormAnglePi(lam - F_L0);
  const double rho = FIsSphere ? FElpA * (F_G - phi)
                               : FElpA * F_G - MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
  const double ye = FEFals + rho * std::sin(theta);
  const double xn = FNFals + F_ro0 - rho * std::cos(theta);
  Xn = xn;
  Ye = ye;
}

void TProjEquidistConic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                    bool&) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  double rho = std::sqrt(x * x + (F_ro0 - y) * (F_ro0 - y));
  double theta;
  if (F_n >= 0) {
    theta = std::atan2(x, F_ro0 - y);
  } else {
    rho = -rho;
    theta = std::atan2(-x, y - F_ro0);
  }
  const double lam = F_L0 + theta / F_n;
  const double phi =
      FIsSphere ? F_G - rho / FElpA
                : LatFromRectifying((FElpA * F_G - rho) / (FElpA * F_c1), F_k1, F_k2, F_k3, F_k4);
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjEquidistConic::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                    double& LmaxParal_15d, double& LmaxMerid_15d) const {
  ConicMapSize(*this, FLnatorig, Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
}

COORDIX_PROJ_FAMILY(ProjFamAlbers) {
  reg.Add(PJaea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjAlbersEqualArea>(err, a, f, ep);
  });
  reg.Add(PJeqdc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjEquidistConic>(err, a, f, ep);
  });
}

}  // namespace coordix
