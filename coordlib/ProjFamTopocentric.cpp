#include "ProjFamTopocentric.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjTopocentric::TProjTopocentric(double ElpA, double ElpF, const TElemProj& ep,
                                   bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ep), FElipHo(ep.ElipHo) {
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  F_sinL0 = std::sin(F_L0);
  F_cosL0 = std::cos(F_L0);
  SemiMinorAndSphere(FElpA, FElpF, FElpB, FIsSphere);
  F_e2 = (FElpA * FElpA - FElpB * FElpB) / (FElpA * FElpA);
  F_e = std::sqrt(F_e2);
  const double es = F_e * F_sinP0;
  F_N0 = FElpA / std::sqrt(1 - es * es);
  F_X0 = (F_N0 + FElipHo) * F_cosP0 * F_cosL0;
  F_Y0 = (F_N0 + FElipHo) * F_cosP0 * F_sinL0;
  F_Z0 = (F_N0 * (1 - F_e2) + FElipHo) * F_sinP0;
  FHasIniError = !std::isfinite(F_e) || !std::isfinite(F_N0) || !std::isfinite(F_X0) ||
                 !std::isfinite(F_Y0) || !std::isfinite(F_Z0);
  HasError = FHasIniError;
}

void TProjTopocentric::CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye,
                                  double& Z, bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = DegToRad(lon) - F_L0;
  if (FOnlyLocal) {
    // Points behind the plane through the earth's centre perpendicular to
    // the origin's vertical are refused.
    double x, y, z;
    GeodeticToGeocentric(FElpA, FElpF, 0, lat, RadToDeg(NormAnglePi(dl)), 0, x, y, z);
    const double s = F_cosP0 * x + F_sinP0 * z;
    if (!(s >= -0.001)) {
      HasError = true;
      return;
    }
  }
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double sdl = std::sin(dl), cdl = std::cos(dl);
  const double nu = FElpA / std::sqrt(1 - F_e2 * sp * sp);
  const double corr = F_e2 * (F_N0 * F_sinP0 - nu * sp);
  const double east = (nu + He) * cp * sdl;
  const double north = (nu + He) * (sp * F_cosP0 - cp * F_sinP0 * cdl) + corr * F_cosP0;
  const double up = (nu + He) * (sp * F_sinP0 + cp * F_cosP0 * cdl) + corr * F_sinP0 -
                    (F_N0 + FElipHo);
  Xn = north;
  Ye = east;
  Z = up;
  HasError = !std::isfinite(north) || !std::isfinite(east) || !std::isfinite(up);
}

void TProjTopocentric::CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam,
                                  double& He, bool&) const {
  const double N = Xn, E = Ye, U = Z;
  const double X = F_X0 - E * F_sinL0 - N * F_sinP0 * F_cosL0 + U * F_cosP0 * F_cosL0;
  const double Y = F_Y0 + E * F_cosL0 - N * F_sinP0 * F_sinL0 + U * F_cosP0 * F_sinL0;
  const double Zg = F_Z0 + N * F_cosP0 + U * F_sinP0;
  const double a = FElpA, b = FElpB;
  const double p = std::sqrt(X * X + Y * Y);
  const double q = std::atan2(Zg * a, p * b);
  const double eps = F_e2 / (1 - F_e2);
  const double lam = std::atan2(Y, X);
  const double sq = std::sin(q), cq = std::cos(q);
  const double phi = std::atan2(Zg + eps * b * sq * sq * sq, p - F_e2 * a * cq * cq * cq);
  const double sp = std::sin(phi);
  const double nu = a / std::sqrt(1 - F_e2 * sp * sp);
  const double h = p / std::cos(phi) - nu;
  He = h;
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjTopocentric::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                  double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  box.AroundPoint(*this, FPnatorig, FLnatorig, FElpA);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = FElpA / 12;
}

COORDIX_PROJ_FAMILY(ProjFamTopocentric) {
  reg.Add(PJtopoc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTopocentric>(err, a, f, ep);
  });
}

}  // namespace coordix
