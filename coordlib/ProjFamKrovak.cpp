#include "ProjFamKrovak.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {
TElemProj WithoutFalseOrigin(const TElemProj& ep) {
  TElemProj r = ep;
  r.EFals = 0;
  r.NFals = 0;
  return r;
}
}  // namespace

TProjKrovakObliqConfConic::TProjKrovakObliqConfConic(bool IsSouthOrient, double ElpA,
                                                     double ElpF, const TElemProj& ElemProj,
                                                     bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FPprojcentr = ElemProj.Porigin;
  FAzimConfSphere = ElemProj.P1spOrAzim;
  FPpseudoSP = ElemProj.P2spOrAngSkw;
  Fsign = IsSouthOrient ? -1.0 : 1.0;
  F_Pc = DegToRad(FPprojcentr);
  F_ac = DegToRad(FAzimConfSphere);
  F_Pp = DegToRad(FPpseudoSP);
  F_sinAc = std::sin(F_ac);
  F_cosAc = std::cos(F_ac);
  F_sinPp = std::sin(F_Pp);
  const double sc = std::sin(F_Pc), cc = std::cos(F_Pc);
  if (!SetUpEccentricity(HasError)) return;
  const double e = F_e, e2 = e * e;
  F_A = FElpA * std::sqrt(1 - e2) / (1 - e2 * sc * sc);
  F_B = std::sqrt(1 + e2 * cc * cc * cc * cc / (1 - e2));
  const double g0 = SafeArcSin(sc / F_B);
  F_t0 = std::tan((g0 + kHalfPi) / 2) * std::pow((1 + e * sc) / (1 - e * sc), e * F_B / 2) /
         std::pow(std::tan((F_Pc + kHalfPi) / 2), F_B);
  F_n = F_sinPp;
  F_r0 = FKoFact * F_A / std::tan(F_Pp);
  FHasIniError = AnyNanOrInf(F_r0, F_t0);
  HasError = FHasIniError;
}

bool TProjKrovakObliqConfConic::ToCone(double Phi, double Lam, double& Xp, double& Yp) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double e = F_e, B = F_B;
  double U, V;
  if (std::fabs(phi - kHalfPi) < 1e-10) {
    U = kHalfPi;
    V = -B * (F_L0 - lam);
  } else {
    const double es = e * std::sin(phi);
    U = 2 * (std::atan(F_t0 * std::pow(std::tan((phi + kHalfPi) / 2), B) /
                       std::pow((1 + es) / (1 - es), e * B / 2)) -
             kPi / 4);
    V = B * (F_L0 - lam);
  }
  const double T = SafeArcSin(F_cosAc * std::sin(U) + F_sinAc * std::cos(U) * std::cos(V));
  const double D = std::atan2(std::cos(U) * std::sin(V) / std::cos(T),
                              (F_cosAc * std::sin(T) - std::sin(U)) / (F_sinAc * std::cos(T)));
  const double theta = F_n * D;
  const double r = F_r0 * std::pow(std::tan((F_Pp + kHalfPi) / 2), F_n) /
                   std::pow(std::tan((T + kHalfPi) / 2), F_n);
  Xp = r * std::cos(theta);
  Yp = r * std::sin(theta);
  return !AnyNanOrInf(Xp, Yp);
}

bool TProjKrovakObliqConfConic::FromCone(double Xp, double Yp, double& Phi, double& Lam,
                                         bool& NotConverged) const {
  NotConverged = false;
  const double r = std::sqrt(Xp * Xp + Yp * Yp);
  if (r == 0) return false;  // the apex of the cone: a division by zero
  const double th = std::atan2(Yp, Xp);
  const double D = th / F_sinPp;
  const double T =
      2 * (std::atan(std::pow(F_r0 / r, 1 / F_n) * std::tan((F_Pp + kHalfPi) / 2)) - kPi / 4);
  const double U = SafeArcSin(F_cosAc * std::sin(T) - F_sinAc * std::cos(T) * std::cos(D));
  double phi, lam;
  if (std::fabs(U - kHalfPi) < 1e-10) {
    phi = U;
    lam = Yp >= 0 ? F_L0 - kHalfPi : F_L0 + kHalfPi;
  } else {
    const double V = SafeArcSin(std::cos(T) * std::sin(D) / std::cos(U));
    lam = F_L0 - V / F_B;
    const double c = std::pow(F_t0, -1 / F_B) * std::pow(std::tan((U + kHalfPi) / 2), 1 / F_B);
    phi = U;
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      const double es = F_e * std::sin(phi);
      const double next = 2 * (std::atan(c * std::pow((1 + es) / (1 - es), F_e / 2)) - kPi / 4);
      const double d = next - phi;
      phi = next;
      if (!(std::fabs(d) > 1e-11)) {
        converged = true;
        break;
      }
    }
    NotConverged = !converged;
  }
  if (AnyNanOrInf(phi, lam)) return false;
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
  return true;
}

void TProjKrovakObliqConfConic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                           bool& HasError) const {
  double xp, yp;
  HasError = !ToCone(Phi, Lam, xp, yp);
  if (HasError) return;
  const double xn = FNFals + Fsign * xp, ye = FEFals + Fsign * yp;
  Xn = xn;
  Ye = ye;
}

void TProjKrovakObliqConfConic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                           bool& HasError) const {
  bool notConverged = false;
  if (!FromCone(Fsign * (Xn - FNFals), Fsign * (Ye - FEFals), Phi, Lam, notConverged)) {
    Phi = Lam = kInf;
    HasError = true;
    return;
  }
  if (notConverged) HasError = true;
}

void TProjKrovakObliqConfConic::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                           double& Nmax, double& LmaxParal_15d,
                                           double& LmaxMerid_15d) const {
  const double l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this,
                 {{FPprojcentr, l}, {0, l - 120}, {0, l + 120}, {90, l}, {-90, l}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = MaxReal(Emax - Emin, Nmax - Nmin) / 10;
}

// ---------------------------------------------------------------- modified

TProjKrovakModified::TProjKrovakModified(bool IsSouthOrient, double ElpA, double ElpF,
                                         const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj),
      FBase(false, ElpA, ElpF, WithoutFalseOrigin(ElemProj), FHasIniError) {
  FPprojcentr = ElemProj.Porigin;
  FXo = ElemProj.Xo;
  FYo = ElemProj.Yo;
  Fsign = IsSouthOrient ? -1.0 : 1.0;
  for (int i = 0; i < 10; ++i) F_C[i] = ElemProj.VectCoefKrovak.Ve_CoefKrovakMod[i];
  HasError = FHasIniError;
}

void TProjKrovakModified::Correction(double Xr, double Yr, double& dX, double& dY) const {
  const double* C = F_C;  // C[0] is C1
  const double X2 = Xr * Xr, Y2 = Yr * Yr;
  dX = C[0] + C[2] * Xr - C[3] * Yr - 2 * C[5] * Xr * Yr + C[4] * (X2 - Y2) +
       C[6] * Xr * (X2 - 3 * Y2) - C[7] * Yr * (3 * X2 - Y2) + 4 * C[8] * Xr * Yr * (X2 - Y2) +
       C[9] * (X2 * X2 + Y2 * Y2 - 6 * X2 * Y2);
  dY = C[1] + C[2] * Yr + C[3] * Xr + 2 * C[4] * Xr * Yr + C[5] * (X2 - Y2) +
       C[7] * Xr * (X2 - 3 * Y2) + C[6] * Yr * (3 * X2 - Y2) - 4 * C[9] * Xr * Yr * (X2 - Y2) +
       C[8] * (X2 * X2 + Y2 * Y2 - 6 * X2 * Y2);
}

void TProjKrovakModified::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                     bool& HasError) const {
  double xp, yp;
  if (!FBase.ToCone(Phi, Lam, xp, yp)) {
    HasError = true;
    return;
  }
  double dX, dY;
  Correction(xp - FXo, yp - FYo, dX, dY);
  const double xn = Fsign * (FNFals + xp - dX), ye = Fsign * (FEFals + yp - dY);
  Xn = xn;
  Ye = ye;
}

void TProjKrovakModified::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                     bool& HasError) const {
  // The correction is evaluated once, at the grid point.
  double dX, dY;
  Correction(Fsign * Xn - FNFals - FXo, Fsign * Ye - FEFals - FYo, dX, dY);
  const double xp = Fsign * Xn - FNFals + dX, yp = Fsign * Ye - FEFals + dY;
  bool notConverged = false;
  if (!FBase.FromCone(xp, yp, Phi, Lam, notConverged)) {
    Phi = Lam = kInf;
    HasError = true;
    return;
  }
  if (notConverged) HasError = true;
}

void TProjKrovakModified::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                     double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double p = FPprojcentr, l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this, {{p, l}, {0, l - 60}, {0, l + 60}, {p + 45, l}, {p - 45, l}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = MaxReal(Emax - Emin, Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamKrovak) {
  reg.Add(PJkrovak, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjKrovakObliqConfConic>(err, false, a, f, ep);
  });
  reg.Add(PJkrovaki, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjKrovakObliqConfConic>(err, true, a, f, ep);
  });
  reg.Add(PJkrovakM, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjKrovakModified>(err, false, a, f, ep);
  });
  reg.Add(PJkrovakMi, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjKrovakModified>(err, true, a, f, ep);
  });
}

}  // namespace coordix
