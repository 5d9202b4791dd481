#include "ProjFamCassini.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjCassini_Soldner::TProjCassini_Soldner(bool IsHyperbolic, double ElpA, double ElpF,
                                           const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj), FIsHyperbolic(IsHyperbolic) {
  if (FIsHyperbolic) {
    F_dUL = DegToRad(60);
    F_Pp1 = std::fmin(F_P0 + DegToRad(30), kHalfPi);
    F_Pp2 = std::fmax(F_P0 - DegToRad(30), -kHalfPi);
  } else {
    F_dUL = DegToRad(105);
    F_Pp1 = kHalfPi;
    F_Pp2 = -kHalfPi;
  }
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (FIsSphere) {
    FHasIniError = FIsHyperbolic;
    HasError = FHasIniError;
    return;
  }
  if (!FirstEccentricity(FElpA, b, F_e)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  const double e2 = F_e * F_e;
  F_Ce = e2 / (1 - e2);
  MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
  F_M0 = Arc(F_P0);
  F_Cm = FElpA * F_c1;
  RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
  FHasIniError = AnyNanOrInf(F_M0, F_Cm) || AnyNanOrInf(F_k1, F_Ce);
  HasError = FHasIniError;
}

double TProjCassini_Soldner::Arc(double phi) const {
  return MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
}

void TProjCassini_Soldner::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                      bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  if (FOnlyLocal && (std::fabs(dlam) > F_dUL + 1e-6 || phi < F_Pp2 - 1e-6 ||
                     phi > F_Pp1 + 1e-6)) {
    HasError = true;
    return;
  }
  const bool pole = std::fabs(std::fabs(phi) - kHalfPi) < 1e-10;
  double x, y;
  if (FIsSphere) {
    const double a = FElpA;
    x = a * SafeArcSin(std::cos(phi) * std::sin(dlam));
    if (pole) y = a * ((phi > 0 ? kHalfPi : -kHalfPi) - F_P0);
    else y = a * (std::atan2(std::tan(phi), std::cos(dlam)) - F_P0);
  } else {
    const double sp = std::sin(phi);
    const double nu = FElpA / std::sqrt(1 - F_e * F_e * sp * sp);
    const double M = Arc(phi);
    if (pole) {
      x = 0;
      y = M - F_M0;
    } else {
      const double tp = std::tan(phi), cp = std::cos(phi);
      const double T = tp * tp, C = F_Ce * cp * cp, A = dlam * cp;
      const double A2 = A * A, A3 = A2 * A, A4 = A2 * A2, A5 = A4 * A;
      x = nu * (A - T * A3 / 6 - (8 - T + 8 * C) * T * A5 / 120);
      y = M - F_M0 + nu * tp * (A2 / 2 + (5 - T + 6 * C) * A4 / 24);
    }
    if (FIsHyperbolic) {
      const double e2 = F_e * F_e;
      const double rho = FElpA * (1 - e2) / std::pow(1 - e2 * sp * sp, 1.5);
      y = y - y * y * y / (6 * rho * nu);
    }
  }
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjCassini_Soldner::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                      bool& HasError) const {
  const double X = Xn - FNFals, Y = Ye - FEFals;
  double phi, lam;
  if (FIsSphere) {
    const double D = X / FElpA + F_P0, x = Y / FElpA;
    phi = SafeArcSin(std::sin(D) * std::cos(x));
    if (std::fabs(std::fabs(x) - kHalfPi) < 1e-10) lam = F_L0 + std::sin(x) * kHalfPi;
    else lam = F_L0 + std::atan2(std::tan(x), std::cos(D));
  } else {
    double q = 0;
    if (FIsHyperbolic) {
      const double p1 = F_P0 + X / 315320;
      double r1, n1;
      if (!RadiiOfCurvature(FElpA, F_e, std::sin(p1), r1, n1)) {
        HasError = true;
        return;
      }
      const double qp = X * X * X / (6 * r1 * n1);
      q = (X + qp) * (X + qp) * (X + qp) / (6 * r1 * n1);
    }
    const double M1 = F_M0 + X + q;
    const double mu1 = M1 / F_Cm;
    const double p1 = LatFromRectifying(mu1, F_k1, F_k2, F_k3, F_k4);
    const double t1 = std::tan(p1);
    const double T1 = t1 * t1;
    double r1, n1;
    if (!RadiiOfCurvature(FElpA, F_e, std::sin(p1), r1, n1)) {
      HasError = true;
      return;
    }
    const double D = Y / n1, D2 = D * D, D3 = D2 * D, D4 = D2 * D2, D5 = D4 * D;
    phi = p1 - (n1 * t1 / r1) * (D2 / 2 - (1 + 3 * T1) * D4 / 24);
    lam = F_L0 + (D - T1 * D3 / 3 + (1 + 3 * T1) * T1 * D5 / 15) / std::cos(p1);
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjCassini_Soldner::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                      double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double p = FPnatorig, l = FLnatorig;
  TMapBox box;
  if (FOnlyLocal) {
    const double d = RadToDeg(F_dUL), p1 = RadToDeg(F_Pp1), p2 = RadToDeg(F_Pp2);
    box.AddSamples(*this, {{p, l},
                           {p1, l},
                           {p2, l},
                           {p, l + d},
                           {p, l - d},
                           {p1, l + d},
                           {p2, l - d},
                           {p2, l + d},
                           {p1, l - d}});
  } else {
    box.AddSamples(*this, {{p, l},
                           {0.0001, l - 179.9999},
                           {-0.0001, l + 179.9999},
                           {0, l + 90},
                           {0, l - 90},
                           {-90, l},
                           {90, l},
                           {p, l},
                           {p, l}});
  }
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 5;
  LmaxMerid_15d = (Nmax - Nmin) / 5;
}

COORDIX_PROJ_FAMILY(ProjFamCassini) {
  reg.Add(PJcass, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCassini_Soldner>(err, false, a, f, ep);
  });
  reg.Add(PJcasshyp, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCassini_Soldner>(err, true, a, f, ep);
  });
}

}  // namespace coordix
