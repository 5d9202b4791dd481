#include "ProjFamColombiaUrban.h"

#include <cmath>

#include "ProjAll.h"

#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjColombiaUrban::TProjColombiaUrban(double ElpA, double ElpF, const TElemProj& ElemProj,
                                       bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FHo = ElemProj.Ho;
  FEmisfera = HemisphereOfLat(FPnatorig);
  const double sp0 = std::sin(F_P0), cp0 = std::cos(F_P0);
  F_dUL = DegToRad(37.5);
  F_P1 = F_P0 + DegToRad(22.5);
  if (F_P1 > kHalfPi) F_P1 = kHalfPi;
  F_P2 = F_P0 - DegToRad(22.5);
  if (F_P2 < -kHalfPi) F_P2 = -kHalfPi;
  SemiMinorAndSphere(FElpA, FElpF, FElpB, FIsSphere);
  F_e = std::sqrt((FElpA * FElpA - FElpB * FElpB) / (FElpA * FElpA));
  const double e2 = F_e * F_e;
  F_W = FElpA * (1.0 - e2);
  const double w = 1.0 - e2 * sp0 * sp0;
  F_N0 = FElpA / std::sqrt(w);
  F_R0 = F_W / std::pow(w, 1.5);
  F_A = 1.0 + FHo / F_N0;
  F_P = sp0 / (2.0 * cp0 * F_R0 * F_N0);
  F_C = 1.0 + FHo / FElpA;
  F_D = F_R0 * (1.0 + FHo / (FElpA * (1.0 - e2)));
  FHasIniError = AnyNanOrInf(F_A, F_P) || AnyNanOrInf(F_C, F_D) || AnyNanOrInf(F_N0, F_R0);
  HasError = FHasIniError;
}

void TProjColombiaUrban::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                    bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  if (FOnlyLocal && (std::fabs(dlam) > F_dUL + 1e-6 || phi < F_P2 - 1e-6 ||
                     phi > F_P1 + 1e-6)) {
    HasError = true;
    return;
  }
  const double e2 = F_e * F_e;
  const double sp = std::sin(phi);
  const double nu = FElpA / std::sqrt(1.0 - e2 * sp * sp);
  const double sm = std::sin((F_P0 + phi) / 2);
  const double rhom = F_W / std::pow(1.0 - e2 * sm * sm, 1.5);
  const double G = 1.0 + FHo / rhom;
  const double l = dlam * nu * std::cos(phi);
  const double ye = FEFals + F_A * l;
  const double xn = FNFals + G * F_R0 * ((phi - F_P0) + F_P * l * l);
  Xn = xn;
  Ye = ye;
}

void TProjColombiaUrban::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                    bool&) const {
  const double x = (Ye - FEFals) / F_C, y = (Xn - FNFals) / F_D;
  if (SameReal(std::sqrt(x * x + y * y), 0, 1e-10)) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  const double phi = F_P0 + y - F_P * x * x;
  const double sp = std::sin(phi);
  const double nu = FElpA / std::sqrt(1.0 - F_e * F_e * sp * sp);
  const double lam = F_L0 + x / (nu * std::cos(phi));
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjColombiaUrban::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                    double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double R = FElpA * kPi / 4;
  box.AroundPoint(*this, FPnatorig, FLnatorig, R);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 12;
}

COORDIX_PROJ_FAMILY(ProjFamColombiaUrban) {
  reg.Add(PJcolurb, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjColombiaUrban>(err, a, f, ep);
  });
}

}  // namespace coordix
