#include "ProjFamMercator.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjMercator::TProjMercator(int NoStandParalel, bool IsPseudoMercator, bool IsVariantC,
                             double ElpA, double ElpF, const TElemProj& ElemProj,
                             bool& HasError)
    : TProjFamilyRecord(ElpA, IsPseudoMercator ? 0.0 : ElpF, ElemProj) {
  if (NoStandParalel == 1) {
    FPnatorig = ElemProj.Porigin;
    FKoFact = ElemProj.KoFact;
  } else if (NoStandParalel == 2) {
    FPnatorig = 0;
    FP1sp = ElemProj.P1spOrAzim;
  } else {
    FHasIniError = true;
    HasError = true;
    return;
  }
  if (!SetUpEccentricity(HasError)) return;
  if (NoStandParalel == 2) {
    const double p1 = DegToRad(FP1sp);
    const double s = std::sin(p1);
    FKoFact = std::cos(p1) / std::sqrt(1.0 - F_e * F_e * s * s);
  }
  F_ako = FElpA * FKoFact;
  if (IsVariantC) {
    const double pf = DegToRad(ElemProj.Porigin);
    const double es = F_e * std::sin(pf);
    const double M =
        F_ako * std::log(std::tan((pf + kHalfPi) / 2) * std::pow((1 - es) / (1 + es), F_e / 2));
    FNFals -= M;
  }
  ConformalLatCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
  FHasIniError = AnyNanOrInf(F_ako, FNFals) || AnyNanOrInf(F_c1, F_c4);
  HasError = FHasIniError;
}

void TProjMercator::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                               bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  // The longitude difference as it comes, not wrapped: the longitude is in
  // [-180, 180], so a point beyond the antimeridian of a central meridian
  // other than 0 lies more than half the circumference from it, on the side
  // of that meridian the map extents sample (their equator points are the
  // absolute longitudes +-179.99999), and comes back by the inverse.
  Ye = FEFals + F_ako * (lam - F_L0);
  // The poles have no finite northing. tan(pi/2) is finite in floating point
  // and would give a meaningless large value, so they fail outright.
  if (std::fabs(phi) > kHalfPi - 1e-10) {
    HasError = true;
    return;
  }
  const double es = F_e * std::sin(phi);
  const double xn =
      FNFals + F_ako * std::log(std::tan((phi + kHalfPi) / 2) * std::pow((1 - es) / (1 + es), F_e / 2));
  Xn = xn;
}

void TProjMercator::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                               bool& HasError) const {
  const double t = std::exp(-(Xn - FNFals) / F_ako);
  const double chi = kHalfPi - 2 * std::atan(t);
  if (!std::isfinite(chi)) {
    HasError = true;
    return;
  }
  const double phi = LatFromConformal(chi, F_c1, F_c2, F_c3, F_c4);
  const double lam = (Ye - FEFals) / F_ako + F_L0;
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjMercator::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                               double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double l = FLnatorig;
  box.AddSamples(*this, {{FPnatorig, l}, {0, -179.99999}, {0, 179.99999}, {85, l}, {-85, l}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 24;
  LmaxMerid_15d = (Nmax - Nmin) / 22;
}

COORDIX_PROJ_FAMILY(ProjFamMercator) {
  reg.Add(PJmerc1sp, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjMercator>(err, 1, false, false, a, f, ep);
  });
  reg.Add(PJmerc2sp, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjMercator>(err, 2, false, false, a, f, ep);
  });
  reg.Add(PJmercpse, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjMercator>(err, 1, true, false, a, f, ep);
  });
  reg.Add(PJmerc2spC, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjMercator>(err, 2, false, true, a, f, ep);
  });
}

}  // namespace coordix
