#include "ProjFamBonne.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjBonne::TProjBonne(bool IsSouthOrient, double ElpA, double ElpF, const TElemProj& ElemProj,
                       bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FP1sp = ElemProj.Porigin;
  FSign = IsSouthOrient ? -1.0 : 1.0;
  F_P1 = DegToRad(FP1sp);
  if (std::fabs(F_P1) < 1e-10) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (FIsSphere) {
    F_cotP1 = 1.0 / std::tan(F_P1);
    F_ro0 = ElpA * F_cotP1;
  } else if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e)) {
    FHasIniError = true;
  } else {
    F_mp1 = Mp(F_P1);
    MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
    F_M1 = M(F_P1);
    RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
    F_ro0 = ElpA * F_mp1 / std::sin(F_P1);
  }
  if (!std::isfinite(F_ro0)) FHasIniError = true;
  HasError = FHasIniError;
}

double TProjBonne::M(double phi) const { return MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4); }

double TProjBonne::Mp(double phi) const {
  const double s = std::sin(phi);
  return std::cos(phi) / std::sqrt(1.0 - F_e * F_e * s * s);
}

void TProjBonne::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                            bool&) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  double x = 0, y = 0;
  if (!(SameReal(phi, kHalfPi, 1e-10) && SameReal(F_P1, kHalfPi, 1e-10))) {
    double rho, E;
    if (FIsSphere) {
      rho = F_ro0 + FElpA * (F_P1 - phi);
      E = FElpA * dlam * std::cos(phi) / rho;
    } else {
      rho = F_ro0 + F_M1 - M(phi);
      E = FElpA * Mp(phi) * dlam / rho;
    }
    x = rho * std::sin(E);
    y = F_ro0 - rho * std::cos(E);
  }
  const double ye = FEFals + FSign * x, xn = FNFals + FSign * y;
  Xn = xn;
  Ye = ye;
}

void TProjBonne::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                            bool&) const {
  const double a = FElpA;
  const double x = FSign * (Ye - FEFals), y = FSign * (Xn - FNFals);
  double rho = std::hypot(x, F_ro0 - y);
  if (F_P1 < 0) rho = -rho;
  double phi;
  if (FIsSphere) phi = F_cotP1 + F_P1 - rho / a;
  else phi = LatFromRectifying((F_ro0 + F_M1 - rho) / (a * F_c1), F_k1, F_k2, F_k3, F_k4);
  double lam;
  if (SameReal(std::fabs(phi), kHalfPi, 1e-10)) {
    lam = F_L0;
  } else {
    const double th = F_P1 >= 0 ? std::atan2(x, F_ro0 - y) : std::atan2(-x, y - F_ro0);
    lam = FIsSphere ? F_L0 + rho * th / (a * std::cos(phi)) : F_L0 + rho * th / (a * Mp(phi));
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjBonne::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                            double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double st = FP1sp >= 0 ? -60.0 : 60.0;
  const double p1 = FP1sp, l0 = FLnatorig;
  box.AddSamples(*this, {{90, l0}, {-90, l0}, {p1, l0 - 179.99999}, {p1, l0 + 179.99999},
                         {0, l0 - 179.99999}, {0, l0 + 179.99999}, {p1 + st, l0 - 179.99999},
                         {p1 + st, l0 + 179.99999}, {p1 + 2 * st, l0 - 179.99999},
                         {p1 + 2 * st, l0 + 179.99999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 16;
  LmaxMerid_15d = (Nmax - Nmin) / 12;
}

COORDIX_PROJ_FAMILY(ProjFamBonne) {
  reg.Add(PJbonne, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjBonne>(err, false, a, f, ep);
  });
  reg.Add(PJbonnes, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjBonne>(err, true, a, f, ep);
  });
}

}  // namespace coordix
