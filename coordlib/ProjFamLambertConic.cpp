#include "ProjFamLambertConic.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {
double ConfT(double phi, double e) {
  const double es = e * std::sin(phi);
  return std::tan((kHalfPi - phi) / 2) / std::pow((1 - es) / (1 + es), e / 2);
}
bool AtPole(double phi) { return std::fabs(phi) > kHalfPi - 1e-10; }
}  // namespace

// ---------------------------------------------------------------- conformal

TProjLambertConfConic::TProjLambertConfConic(int StandParalelMode, double ElpA, double ElpF,
                                             const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  const int mode = StandParalelMode;
  switch (mode) {
    case 1:
    case 3:
      FKoFact = ElemProj.KoFact;
      if (mode == 3) FsignWest = -1;
      break;
    case 2:
    case 4:
    case 5:
      FKoFact = mode == 5 ? ElemProj.KoFact : 1.0;
      FP1sp = ElemProj.P1spOrAzim;
      FP2sp = ElemProj.P2spOrAngSkw;
      if (mode == 4) FPelConstA = SecToRad(29.2985);
      break;
    case 6:
      FKoFact = ElemProj.KoFact;
      FP1sp = ElemProj.P1spOrAzim;
      break;
    default:
      FHasIniError = true;
      HasError = true;
      return;
  }
  if (!SetUpEccentricity(HasError)) return;
  const double e = F_e;
  const double t0 = ConfT(F_P0, e);
  // The defining parallel(s) of the cone.
  double p1 = F_P0, p2 = F_P0;
  if (mode == 6) p1 = p2 = DegToRad(FP1sp);
  if (mode == 2 || mode == 4 || mode == 5) {
    p1 = DegToRad(FP1sp);
    p2 = DegToRad(FP2sp);
  }
  const bool oneParallel = SameReal(p1, p2, 1e-10);
  // A defining parallel at a pole (within 1e-10 rad): m and t vanish or
  // overflow there and the general expressions lose all accuracy, so the
  // limits are used. The cone then closes into the polar stereographic
  // projection: n = +1 (north) or -1 (south); F is taken from the other
  // standard parallel when there is one (scale k0 on it), otherwise
  // F = ±2/sqrt((1 + e)^(1+e)·(1 - e)^(1-e)), which puts scale k0 at the pole.
  // Two standard parallels at opposite poles admit no cone.
  const bool pole1 = AtPole(p1), pole2 = AtPole(p2);
  if (pole1 || pole2) {
    if (pole1 && pole2 && !oneParallel) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    const double pole = pole1 ? p1 : p2;
    F_n = pole > 0 ? 1.0 : -1.0;
    if (pole1 && pole2) {
      F_f = F_n * 2 / std::sqrt(std::pow(1 + e, 1 + e) * std::pow(1 - e, 1 - e));
    } else {
      const double other = pole1 ? p2 : p1;
      F_f = ConfM(other, e) / (F_n * std::pow(ConfT(other, e), F_n));
    }
  } else {
    const double m1 = ConfM(p1, e), t1 = ConfT(p1, e);
    if (oneParallel) {
      F_n = std::sin(p1);
    } else {
      const double m2 = ConfM(p2, e), t2 = ConfT(p2, e);
      F_n = (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
    }
    F_f = m1 / (F_n * std::pow(t1, F_n));
  }
  F_rf = FElpA * F_f * std::pow(t0, F_n) * FKoFact;
  FHasIniError = AnyNanOrInf(F_f, F_rf) || !std::isfinite(F_n) || F_n == 0;
  HasError = FHasIniError;
}

double TProjLambertConfConic::T(double phi) const { return ConfT(phi, F_e); }

void TProjLambertConfConic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                       bool&) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double theta = F_n * (lam - F_L0) - FPelConstA;
  double rho;
  if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) {
    rho = ((phi >= 0 && F_n >= 0) || (phi < 0 && F_n < 0)) ? 0.0 : kInf;
  } else {
    rho = FElpA * F_f * std::pow(T(phi), F_n) * FKoFact;
  }
  const double ye = FEFals + FsignWest * rho * std::sin(theta);
  const double xn = FNFals + F_rf - rho * std::cos(theta);
  Xn = xn;
  Ye = ye;
}

void TProjLambertConfConic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                       bool& HasError) const {
  const double x = FsignWest * (Ye - FEFals), y = Xn - FNFals;
  double rho = std::sqrt(x * x + (F_rf - y) * (F_rf - y));
  double theta;
  if (F_n < 0) {
    rho = -rho;
    theta = std::atan2(-x, y - F_rf);
  } else {
    theta = std::atan2(x, F_rf - y);
  }
  theta += FPelConstA;
  const double lam = theta / F_n + F_L0;
  double phi;
  if (std::fabs(rho) < 1e-5) {
    phi = F_n < 0 ? -kHalfPi : kHalfPi;
  } else {
    const double t = std::pow(rho / (FElpA * F_f * FKoFact), 1 / F_n);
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
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjLambertConfConic::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                       double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double P = FPnatorig >= 0 ? 90.0 : -90.0, l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this, {{P, l}});
  for (double p : {78.0, -78.0})
    box.AddSamples(*this, {{p, l},
                           {p, -179.99999},
                           {p, 179.99999},
                           {p, l + 135},
                           {p, l - 135},
                           {p, l + 90},
                           {p, l - 90}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 20;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

// ---------------------------------------------------------------- near-conformal

TProjLambertConicNear::TProjLambertConicNear(double ElpA, double ElpF,
                                             const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  F_sinP0 = std::sin(F_P0);
  F_sign = F_P0 >= 0 ? 1.0 : -1.0;
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  double rho0, nu0;
  if (FIsSphere || !FirstEccentricity(FElpA, b, F_e) ||
      !RadiiOfCurvature(FElpA, F_e, F_sinP0, rho0, nu0)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  const double a = FElpA;
  const double n = 1 / (2 * FElpF - 1);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
  F_Ap = a * (1 - n + 5 * (n2 - n3) / 4 + 81 * (n4 - n5) / 64) * kPi / 180;
  F_Bp = 3 * a * (n - n2 + 7 * (n3 - n4) / 8 + 55 * n5 / 64) / 2;
  F_Cp = 15 * a * (n2 - n3 + 3 * (n4 - n5) / 4) / 16;
  F_Dp = 35 * a * (n3 - n4 + 11 * n5 / 16) / 48;
  F_Ep = 315 * a * (n4 - n5) / 512;
  F_A = 1 / (6 * rho0 * nu0);
  F_r0 = FKoFact * nu0 / std::tan(F_P0);
  F_s0 = S(F_P0);
  FHasIniError = AnyNanOrInf(F_r0, F_s0);
  HasError = FHasIniError;
}

double TProjLambertConicNear::S(double phi) const {
  return F_Ap * RadToDeg(phi) - F_Bp * std::sin(2 * phi) + F_Cp * std::sin(4 * phi) -
         F_Dp * std::sin(6 * phi) + F_Ep * std::sin(8 * phi);
}

void TProjLambertConicNear::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                       bool&) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double m = S(phi) - F_s0;
  const double M = FKoFact * (m + F_A * m * m * m);
  const double r = F_r0 - M;
  const double theta = (lam - F_L0) * F_sinP0;
  const double ye = FEFals + r * std::sin(theta);
  const double xn = FNFals + M + r * std::sin(theta) * std::tan(theta / 2);
  Xn = xn;
  Ye = ye;
}

void TProjLambertConicNear::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                       bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals, s = F_sign;
  const double th = std::atan2(s * x, s * (F_r0 - y));
  const double lam = F_L0 + th / F_sinP0;
  const double rp = std::sqrt(x * x + (F_r0 - y) * (F_r0 - y));
  const double Mp = F_r0 - s * rp;
  const double k0 = FKoFact, A = F_A;
  double m = Mp;
  bool converged = false;
  for (int i = 0; i < 30; ++i) {
    const double next = m - (Mp - k0 * m - k0 * A * m * m * m) / (-k0 - 3 * k0 * A * m * m);
    const double d = next - m;
    m = next;
    if (!(std::fabs(d) > 1e-5)) {
      converged = true;
      break;
    }
  }
  if (!converged) HasError = true;
  double phi = F_P0 + DegToRad(m / F_Ap);
  converged = false;
  for (int i = 0; i < 30; ++i) {
    const double d = DegToRad((m + F_s0 - S(phi)) / F_Ap);
    phi += d;
    if (!(std::fabs(d) > 1e-13)) {
      converged = true;
      break;
    }
  }
  if (!converged) HasError = true;
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjLambertConicNear::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                       double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double Q = -90 * F_sign, l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this, {{Q, l},
                         {Q, -179.99999},
                         {Q, 179.99999},
                         {Q, l + 135},
                         {Q, l - 135},
                         {Q, l + 90},
                         {Q, l - 90},
                         {Q, l - 180},
                         {-Q, -179.99999},
                         {-Q, 179.99999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 20;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamLambertConic) {
  static constexpr struct {
    TProjections kind;
    int mode;
  } kModes[] = {{PJlcc1sp, 1}, {PJlcc2sp, 2}, {PJlcc1spw, 3},
                {PJlcc2spb, 4}, {PJlcc2spm, 5}, {PJlcc1spb, 6}};
  for (const auto& m : kModes)
    reg.Add(m.kind, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      int mode = 0;
      for (const auto& k : kModes)
        if (k.kind == kind) mode = k.mode;
      return MakeProj<TProjLambertConfConic>(err, mode, a, f, ep);
    });
  reg.Add(PJlcnc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjLambertConicNear>(err, a, f, ep);
  });
}

}  // namespace coordix
