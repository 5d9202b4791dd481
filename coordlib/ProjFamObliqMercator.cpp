#include "ProjFamObliqMercator.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjObliqMercator::TProjObliqMercator(bool IsHotine, double ElpA, double ElpF,
                                       const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj), FIsHotine(IsHotine) {
  FPprojcentr = ElemProj.Porigin;
  FLprojcentr = ElemProj.Lorigin;
  FAzimLine = ElemProj.P1spOrAzim;
  FAngSkwGrid = ElemProj.P2spOrAngSkw;
  FsignPc = FPprojcentr < 0 ? -1.0 : 1.0;
  F_lc = DegToRad(FLprojcentr);
  const double pc = DegToRad(FPprojcentr);
  const double ac = DegToRad(FAzimLine);
  const double gc = DegToRad(FAngSkwGrid);
  F_sinGc = std::sin(gc);
  F_cosGc = std::cos(gc);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  // The sphere takes e = 0 in the ellipsoidal formulas.
  if (FIsSphere) F_e = 0;
  else if (!FirstEccentricity(FElpA, b, F_e)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  const double e2 = F_e * F_e;
  const double sp = std::sin(pc), cp = std::cos(pc);
  F_P = std::sqrt(1 + e2 * cp * cp * cp * cp / (1 - e2));
  const double B = F_P;
  F_A = FElpA * B * FKoFact * std::sqrt(1 - e2) / (1 - e2 * sp * sp);
  F_t0 = std::tan(kPi / 4 - pc / 2) / std::pow((1 - F_e * sp) / (1 + F_e * sp), F_e / 2);
  F_D = B * std::sqrt(1 - e2) / (cp * std::sqrt(1 - e2 * sp * sp));
  if (F_D < 1) F_D = 1;
  const double F = F_D + std::sqrt(F_D * F_D - 1) * FsignPc;
  F_H = F * std::pow(F_t0, B);
  F_G0 = SafeArcSin(std::sin(ac) / F_D);
  F_sinG0 = std::sin(F_G0);
  F_cosG0 = std::cos(F_G0);
  const double G = (F - 1 / F) / 2;
  // With the central line running east-west at the centre (azimuth 90 or
  // 270) G·tan γ0 is ±1 exactly, where the arc sine loses half the digits
  // (centimetres on the grid); the exact quarter turn is taken instead.
  const bool eastWest = std::fabs(std::cos(ac)) < 1e-12;
  const double gt = G * std::tan(F_G0);
  F_L0 = F_lc - (eastWest ? std::copysign(kHalfPi, gt) : SafeArcSin(gt)) / B;
  if (!FIsHotine) {
    F_vc = 0;
    // An azimuth of 90 degrees (or 270, -90: the same line) has the closed
    // form of the offset.
    if (eastWest) {
      F_uc = F_A * (F_lc - F_L0);
    } else {
      // The offset of the centre along the central line. The central line is
      // set up from sin(azimuth) alone, so an azimuth between 90 and 270
      // degrees describes the same line as its supplement; its offset must
      // then be the supplement's too, which the plain arc tangent of the
      // published formula gives (a full-circle arc tangent would put it in
      // the wrong quadrant and move the centre off the false origin).
      F_uc = (F_A / B) * std::atan(std::sqrt(F_D * F_D - 1) / std::cos(ac)) * FsignPc;
    }
  }
  FHasIniError = AnyNanOrInf(F_A, F_H) || AnyNanOrInf(F_L0, F_G0) || !std::isfinite(F_uc);
  HasError = FHasIniError;
}

void TProjObliqMercator::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                    bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double A = F_A, B = F_P;
  double u, v;
  if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) {
    v = (A / B) * std::log(std::tan(kPi / 4 - (phi / kHalfPi) * F_G0 / 2));
    u = (A / B) * phi;
  } else {
    const double es = F_e * std::sin(phi);
    const double t = std::tan(kPi / 4 - phi / 2) / std::pow((1 - es) / (1 + es), F_e / 2);
    const double Q = F_H / std::pow(t, B);
    const double S = (Q - 1 / Q) / 2, T = (Q + 1 / Q) / 2;
    const double V = std::sin(B * dlam);
    const double U = (-V * F_cosG0 + S * F_sinG0) / T;
    v = A * std::log((1 - U) / (1 + U)) / (2 * B);
    const double cbl = std::cos(B * dlam);
    const double num = S * F_cosG0 + V * F_sinG0;
    // Where B·Δλ is a quarter turn the arc tangent is ±π/2 by the sign of its
    // numerator, so u = ±(A/B)·π/2. (A·B·Δλ, as sometimes written, is off by
    // the factor B² and ignores that sign: with an azimuth of 90 degrees it
    // moved the projection centre some kilometres off the false origin.)
    if (std::fabs(cbl) < 1e-13) u = (A / B) * std::copysign(kHalfPi, num);
    else u = A * std::atan2(num, cbl) / B;
  }
  if (!FIsHotine) u -= std::fabs(F_uc) * FsignPc;
  const double ye = FEFals + v * F_cosGc + u * F_sinGc;
  const double xn = FNFals + u * F_cosGc - v * F_sinGc;
  Xn = xn;
  Ye = ye;
}

void TProjObliqMercator::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                    bool& HasError) const {
  const double dN = Xn - FNFals, dE = Ye - FEFals;
  const double A = F_A, B = F_P;
  double u = dN * F_cosGc + dE * F_sinGc;
  if (!FIsHotine) u += std::fabs(F_uc) * FsignPc;
  const double v = dE * F_cosGc - dN * F_sinGc;
  const double Q = std::exp(-B * v / A);
  const double S = (Q - 1 / Q) / 2, T = (Q + 1 / Q) / 2;
  const double V = std::sin(B * u / A);
  const double U = (V * F_cosG0 + S * F_sinG0) / T;
  double phi, lam;
  if (std::fabs(std::fabs(U) - 1) < 1e-10) {
    phi = U * kHalfPi;
    lam = F_lc;
  } else {
    const double t = std::pow(F_H / std::sqrt((1 + U) / (1 - U)), 1 / B);
    lam = F_L0 - std::atan2(S * F_cosG0 - V * F_sinG0, std::cos(B * u / A)) / B;
    phi = kHalfPi - 2 * std::atan(t);
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      const double es = F_e * std::sin(phi);
      const double next = kHalfPi - 2 * std::atan(t * std::pow((1 - es) / (1 + es), F_e / 2));
      const double d = next - phi;
      phi = next;
      if (!(std::fabs(d) > 1e-13)) {
        converged = true;
        break;
      }
    }
    if (!converged) HasError = true;  // the last value is still delivered
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjObliqMercator::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                    double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double p = FPprojcentr, l = FLprojcentr;
  box.AddSamples(*this, {{p, l},
                         {90, l},
                         {-90, l},
                         {0, l - 85},
                         {-0.0001, l + 85},
                         {0, l - 105},
                         {-0.0001, l + 105}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 12;
}

COORDIX_PROJ_FAMILY(ProjFamObliqMercator) {
  reg.Add(PJomerc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjObliqMercator>(err, false, a, f, ep);
  });
  reg.Add(PJhotomerc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjObliqMercator>(err, true, a, f, ep);
  });
}

}  // namespace coordix
