#include "ProjFamEqualEarth.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {

constexpr double A1 = 1.340264, A2 = -0.081106, A3 = 0.000893, A4 = 0.003796;
const double kSqrt3 = std::sqrt(3.0);

double Poly(double t) {
  const double t2 = t * t;
  return t * (A1 + A2 * t2 + PowerInt(t, 6) * (A3 + A4 * t2));
}
double PolyDeriv(double t) {
  const double t2 = t * t;
  return A1 + (-0.243318) * t2 + PowerInt(t, 6) * (0.006251 + 0.034164 * t2);
}

}  // namespace

TEqualEarth::TEqualEarth(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (FIsSphere) {
    F_Rq = ElpA;
  } else if (FirstEccentricity(ElpA, b, F_e) && std::isfinite(F_e) && F_e > 0) {
    const double e2 = F_e * F_e, e4 = PowerInt(F_e, 4), e6 = PowerInt(F_e, 6);
    F_1e2 = 1.0 - e2;
    F_1_2e = 1.0 / (2.0 * F_e);
    F_qp = F_1e2 * (1.0 / F_1e2 - F_1_2e * std::log((1.0 - F_e) / (1.0 + F_e)));
    F_Rq = ElpA * std::sqrt(F_qp / 2.0);
    F_v1 = e2 / 3.0;
    F_v2 = 31.0 * e4 / 180.0;
    F_v3 = 517.0 * e6 / 5040.0;
    F_v4 = 23.0 * e4 / 360.0 + 251.0 * e6 / 3780.0;
    F_v5 = 761.0 * e6 / 45360.0;
    if (!std::isfinite(F_qp) || !std::isfinite(F_Rq) || std::fabs(F_qp) < 1e-12)
      FHasIniError = true;
  }
  if (!std::isfinite(F_Rq) || std::fabs(F_Rq) < 1e-12) FHasIniError = true;
  HasError = FHasIniError;
}

void TEqualEarth::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                             bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  double beta = phi;
  if (!FIsSphere) {
    const double s = std::sin(phi), es = F_e * s;
    const double q = F_1e2 * (s / (1.0 - es * es) - F_1_2e * std::log((1.0 - es) / (1.0 + es)));
    beta = SafeArcSin(q / F_qp);
  }
  const double theta = SafeArcSin(kSqrt3 / 2.0 * std::sin(beta));
  const double ye = FEFals + 2.0 * F_Rq * dlam * std::cos(theta) / (kSqrt3 * PolyDeriv(theta));
  const double xn = FNFals + F_Rq * Poly(theta);
  Xn = xn;
  Ye = ye;
}

void TEqualEarth::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                             bool& HasError) const {
  const double t = (Xn - FNFals) / F_Rq;
  double theta = t;
  // Newton: stops after a step smaller than 1e-12, at the latest after the 31st.
  for (int i = 1; i <= 31; ++i) {
    const double d = (Poly(theta) - t) / PolyDeriv(theta);
    theta -= d;
    if (!std::isfinite(theta)) break;
    if (std::fabs(d) < 1e-12) break;
    if (i == 31) HasError = true;
  }
  const double beta = SafeArcSin(2.0 * std::sin(theta) / kSqrt3);
  double phi = beta;
  if (!FIsSphere)
    phi = beta + (F_v1 + F_v2 + F_v3) * std::sin(2.0 * beta) + F_v4 * std::sin(4.0 * beta) +
          F_v5 * std::sin(6.0 * beta);
  const double lam = F_L0 + kSqrt3 * (Ye - FEFals) * PolyDeriv(theta) / (2.0 * F_Rq * std::cos(theta));
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TEqualEarth::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                             double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double l0 = FLnatorig;
  box.AddSamples(*this,
                 {{0, l0}, {0, l0 + 179.999}, {0, l0 - 179.999}, {89.999, l0}, {-89.999, l0}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

COORDIX_PROJ_FAMILY(ProjFamEqualEarth) {
  reg.Add(PJeqearth, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TEqualEarth>(err, a, f, ep);
  });
}

}  // namespace coordix
