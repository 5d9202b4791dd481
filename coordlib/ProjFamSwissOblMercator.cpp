#include "ProjFamSwissOblMercator.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {
// ln(tan(pi/4 + phi/2)) - (e/2) ln((1 + e sin phi)/(1 - e sin phi)): the isometric latitude.
double Isometric(double phi, double e) {
  const double es = e * std::sin(phi);
  return std::log(std::tan(kPi / 4 + phi / 2)) - (e / 2) * std::log((1 + es) / (1 - es));
}
}  // namespace

TProjSwissOblMercator::TProjSwissOblMercator(double ElpA, double ElpF,
                                             const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  if (F_P0 >= 0) {
    F_Plim1 = kHalfPi;
    F_Plim2 = 2 * F_P0 - kHalfPi;
  } else {
    F_Plim2 = -kHalfPi;
    F_Plim1 = 2 * F_P0 + kHalfPi;
  }
  if (!SetUpEccentricity(HasError)) return;
  const double e2 = F_e * F_e;
  const double sp = std::sin(F_P0), cp = std::cos(F_P0);
  F_1_1e2 = 1 / (1 - e2);
  F_c = std::sqrt(1 + e2 * cp * cp * cp * cp / (1 - e2));
  F_sinP0 = sp / F_c;
  const double b0 = SafeArcSin(F_sinP0);
  F_cosP0 = std::cos(b0);
  F_K = std::log(std::tan(kPi / 4 + b0 / 2)) - F_c * Isometric(F_P0, F_e);
  const double R = FElpA * std::sqrt(1 - e2) / (1 - e2 * sp * sp);
  F_KR = FKoFact * R;
  FHasIniError = AnyNanOrInf(F_K, b0) || !std::isfinite(F_KR);
  HasError = FHasIniError;
}

void TProjSwissOblMercator::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                       bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  if (FOnlyLocal && (std::fabs(dlam) > kHalfPi + 1e-6 || phi < F_Plim2 - 1e-6 ||
                     phi > F_Plim1 + 1e-6)) {
    HasError = true;
    return;
  }
  double b;
  if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) b = phi;
  else b = 2 * std::atan(std::exp(F_c * Isometric(phi, F_e) + F_K)) - kHalfPi;
  const double l = F_c * dlam;
  const double bp = SafeArcSin(F_cosP0 * std::sin(b) - F_sinP0 * std::cos(b) * std::cos(l));
  const double lp = SafeArcSin(std::cos(b) * std::sin(l) / std::cos(bp));
  const double ye = FEFals + F_KR * lp;
  const double xn = FNFals + F_KR * std::log(std::tan(kPi / 4 + bp / 2));
  Xn = xn;
  Ye = ye;
}

void TProjSwissOblMercator::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                       bool& HasError) const {
  const double bp = 2 * (std::atan(std::exp((Xn - FNFals) / F_KR)) - kPi / 4);
  const double lp = (Ye - FEFals) / F_KR;
  const double b = SafeArcSin(F_cosP0 * std::sin(bp) + F_sinP0 * std::cos(bp) * std::cos(lp));
  double phi, l;
  if (std::fabs(std::fabs(b) - kHalfPi) < 1e-10) {
    phi = b;
    l = 0;
  } else {
    l = SafeArcSin(std::cos(bp) * std::sin(lp) / std::cos(b));
    // Newton's method on the isometric latitude.
    const double T = (F_K - std::log(std::tan(kPi / 4 + b / 2))) / F_c;
    phi = b;
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      const double m = F_e * std::sin(phi);
      const double h = (T + Isometric(phi, F_e)) * (1 - m * m) * std::cos(phi) * F_1_1e2;
      phi -= h;
      if (!std::isfinite(phi)) break;
      if (!(std::fabs(h) > 1e-11)) {
        converged = true;
        break;
      }
    }
    if (!converged) HasError = true;  // the last value is still delivered
  }
  const double lam = F_L0 + l / F_c;
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjSwissOblMercator::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                       double& LmaxParal_15d, double& LmaxMerid_15d) const {
  double pN = RadToDeg(F_Plim1), pS = RadToDeg(F_Plim2);
  if (std::fabs(FPnatorig) < 1e-10) {
    pN = 75;
    pS = -75;
  }
  const double p = FPnatorig, l = FLnatorig, d = 89.9999;
  TMapBox box;
  box.AddSamples(*this, {{p, l},
                         {p, l - d},
                         {p, l + d},
                         {pN, l},
                         {pS, l},
                         {pN, l - d},
                         {pN, l + d},
                         {pS, l - d},
                         {pS, l + d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamSwissOblMercator) {
  reg.Add(PJsomerc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjSwissOblMercator>(err, a, f, ep);
  });
}

}  // namespace coordix
