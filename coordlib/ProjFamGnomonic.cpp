#include "ProjFamGnomonic.h"

#include <cmath>

#include "ProjAll.h"

#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

TProjGnomonic::TProjGnomonic(double ElpA, double ElpF, const TElemProj& ElemProj,
                             bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FEmisfera = HemisphereOfLat(FPnatorig);
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  FHasIniError = AnyNanOrInf(F_sinP0, F_L0);
  HasError = FHasIniError;
}

void TProjGnomonic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                               bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double a = FElpA;
  double x, y;
  if (FEmisfera == tePolSud) {
    if (sp > -1e-10) {
      HasError = true;
      return;
    }
    // The south pole has its own orientation: the meridian of the origin
    // runs from the pole towards +y (towards -y from the north pole).
    const double k = a * cp / sp;
    x = -k * std::sin(dlam);
    y = -k * std::cos(dlam);
  } else if (FEmisfera == tePolNord) {
    if (sp < 1e-10) {
      HasError = true;
      return;
    }
    const double k = a * cp / sp;
    x = k * std::sin(dlam);
    y = -k * std::cos(dlam);
  } else {
    const double cosc = F_sinP0 * sp + F_cosP0 * cp * std::cos(dlam);
    if (cosc < 1e-10) {
      HasError = true;
      return;
    }
    x = a * cp * std::sin(dlam) / cosc;
    y = a * (F_cosP0 * sp - F_sinP0 * cp * std::cos(dlam)) / cosc;
  }
  const double ye = FEFals + FKoFact * x, xn = FNFals + FKoFact * y;
  Xn = xn;
  Ye = ye;
}

void TProjGnomonic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                               bool&) const {
  const double x = (Ye - FEFals) / FKoFact, y = (Xn - FNFals) / FKoFact;
  const double rho = std::sqrt(x * x + y * y);
  if (SameReal(rho, 0, 1e-10)) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  const double c = std::atan2(rho, FElpA);
  const double phi = SafeArcSin(std::cos(c) * F_sinP0 + y * std::sin(c) * F_cosP0 / rho);
  double lam;
  if (FEmisfera == tePolSud)
    lam = F_L0 + std::atan2(x, y);
  else if (FEmisfera == tePolNord)
    lam = F_L0 + std::atan2(x, -y);
  else
    lam = F_L0 + std::atan2(x * std::sin(c),
                            rho * F_cosP0 * std::cos(c) - y * F_sinP0 * std::sin(c));
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjGnomonic::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                               double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double R = kPi * FElpA * FKoFact;
  box.AroundPoint(*this, FPnatorig, FLnatorig, R);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = R / 2;
}

COORDIX_PROJ_FAMILY(ProjFamGnomonic) {
  reg.Add(PJgnom, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjGnomonic>(err, a, f, ep);
  });
}

}  // namespace coordix
