#include "ProjFamModAzimuthEquid.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjModAzimuthEquid::TProjModAzimuthEquid(double ElpA, double ElpF, const TElemProj& ElemProj,
                                           bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  F_P1 = FPnatorig + 45 > 90 ? kHalfPi : DegToRad(FPnatorig + 45);
  F_P2 = FPnatorig - 45 < -90 ? -kHalfPi : DegToRad(FPnatorig - 45);
  if (!SetUpEccentricity(HasError)) return;
  const double e2 = F_e * F_e;
  F_N1 = FElpA / std::sqrt(1.0 - e2 * F_sinP0 * F_sinP0);
  F_1e2 = 1.0 - e2;
  FHasIniError = AnyNanOrInf(F_N1, F_sinP0) || !(F_1e2 > 0);
  HasError = FHasIniError;
}

void TProjModAzimuthEquid::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                      bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  if (FOnlyLocal &&
      (std::fabs(dlam) > F_dUL + 1e-6 || phi < F_P2 - 1e-6 || phi > F_P1 + 1e-6)) {
    HasError = true;
    return;
  }
  const double e = F_e, e2 = e * e;
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double nu = FElpA / std::sqrt(1.0 - e2 * sp * sp);
  const double psi = std::atan2(F_1e2 * nu * sp + e2 * F_N1 * F_sinP0, nu * cp);
  const double sdl = std::sin(dlam), cdl = std::cos(dlam);
  const double alpha = std::atan2(sdl, F_cosP0 * std::tan(psi) - F_sinP0 * cdl);
  const double sa = std::sin(alpha), ca = std::cos(alpha);
  double s;
  if (std::fabs(sa) < 1e-10) {
    s = SafeArcSin(F_cosP0 * std::sin(psi) - F_sinP0 * std::cos(psi));
    if (ca < 0) s = -s;
  } else {
    s = SafeArcSin(sdl * std::cos(psi) / sa);
  }
  const double r = std::sqrt(F_1e2);
  const double G = e * F_sinP0 / r, H = e * F_cosP0 * ca / r;
  const double H2 = H * H, G2 = G * G;
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s;
  const double c = F_N1 * s *
                   (1.0 - s2 * H2 * (1.0 - H2) / 6.0 + (s3 / 8.0) * G * H * (1.0 - 2.0 * H2) +
                    (s4 / 120.0) * (H2 * (4.0 - 7.0 * H2) - 3.0 * G2 * (1.0 - 7.0 * H2)) -
                    (s5 / 48.0) * G * H);
  Ye = FEFals + c * sa;
  Xn = FNFals + c * ca;
}

void TProjModAzimuthEquid::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                      bool&) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double cp = std::sqrt(x * x + y * y);
  const double ap = std::atan2(x, y);
  const double e2 = F_e * F_e;
  const double ca = std::cos(ap), sa = std::sin(ap);
  const double ec = F_e * F_cosP0 * ca;
  const double A = -ec * ec / F_1e2;
  const double B = 3.0 * e2 * (1.0 - A) * F_sinP0 * F_cosP0 * ca / F_1e2;
  const double D = cp / F_N1;
  const double J = D - A * (1.0 + A) * std::pow(D, 3) / 6.0 - B * (1.0 + 3.0 * A) * std::pow(D, 4) / 24.0;
  const double K = 1.0 - A * J * J / 2.0 - B * std::pow(J, 3) / 6.0;
  const double psi = SafeArcSin(F_sinP0 * std::cos(J) + F_cosP0 * std::sin(J) * ca);
  const double lam = F_L0 + SafeArcSin(sa * std::sin(J) / std::cos(psi));
  const double phi = std::atan2(std::sin(psi) - e2 * K * F_sinP0, F_1e2 * std::cos(psi));
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjModAzimuthEquid::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                      double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  box.AroundPoint(*this, FPnatorig, FLnatorig, FElpA * kHalfPi);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 12;
}

COORDIX_PROJ_FAMILY(ProjFamModAzimuthEquid) {
  reg.Add(PJaeqdmod, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModAzimuthEquid>(err, a, f, ep);
  });
}

}  // namespace coordix
