#include "ProjFamVertPersp.h"

#include <cmath>

#include "ProjAll.h"

#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {

// Topocentric East, North, Up of a point (radians, height h) about the origin
// (phi0 with sin/cos, nu0, height h0); dlam is the longitude from the origin.
struct TTopoFrame {
  double a, e2, nu0, sinP0, cosP0, h0;
  void UVW(double phi, double dlam, double h, double& U, double& V, double& W) const {
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double nu = a / std::sqrt(1.0 - e2 * sp * sp);
    const double corr = e2 * (nu0 * sinP0 - nu * sp);
    U = (nu + h) * cp * std::sin(dlam);
    V = (nu + h) * (sp * cosP0 - cp * sinP0 * std::cos(dlam)) + corr * cosP0;
    W = (nu + h) * (sp * sinP0 + cp * cosP0 * std::cos(dlam)) + corr * sinP0 - (nu0 + h0);
  }
};

// Distance of the point (height 0) along the origin's vertical direction from
// the centre, in the geocentric frame turned to the origin's meridian: the
// local-mode visibility measure.
double LocalVisibility(double a, double e2, double sinP0, double cosP0, double phi,
                       double dlam) {
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double nu = a / std::sqrt(1.0 - e2 * sp * sp);
  const double x = nu * cp * std::cos(NormAnglePi(dlam));
  const double z = nu * (1.0 - e2) * sp;
  return cosP0 * x + sinP0 * z;
}

}  // namespace

// ---------------------------------------------------------------- vertical perspective

TProjVertPersp::TProjVertPersp(bool IsOrthoCase, double ElpA, double ElpF,
                               const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj), FIsOrthoCase(IsOrthoCase) {
  FElipHo = ElemProj.ElipHo;
  FElipHv = ElemProj.ElipHv;
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  F_sinL0 = std::sin(F_L0);
  F_cosL0 = std::cos(F_L0);
  SemiMinorAndSphere(FElpA, FElpF, FElpB, FIsSphere);
  F_e = std::sqrt((FElpA * FElpA - FElpB * FElpB) / (FElpA * FElpA));
  F_N0 = FElpA / std::sqrt(1.0 - (F_e * F_sinP0) * (F_e * F_sinP0));
  F_Zp0 = FIsOrthoCase ? -0.001 : FElpA * FElpA / (FElpA + FElipHo + FElipHv) - 0.001;
  FHasIniError = !std::isfinite(F_e) || !std::isfinite(F_N0) || !std::isfinite(F_Zp0);
  HasError = FHasIniError;
}

void TProjVertPersp::CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye,
                                double& Z, bool& HasError) const {
  Z = 0;  // the projection returns no height
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), dlam = DegToRad(lon) - F_L0;
  const double e2 = F_e * F_e;
  if (FOnlyLocal && LocalVisibility(FElpA, e2, F_sinP0, F_cosP0, phi, dlam) < F_Zp0) {
    HasError = true;
    return;
  }
  const TTopoFrame fr{FElpA, e2, F_N0, F_sinP0, F_cosP0, FElipHo};
  double U, V, W;
  fr.UVW(phi, dlam, He, U, V, W);
  double x = U, y = V;
  if (!FIsOrthoCase) {
    const double t = FElipHv / (FElipHv - W);
    x = U * t;
    y = V * t;
  }
  Xn = y;
  Ye = x;
}

void TProjVertPersp::CalcNEtoPL(double, double, double Z, double& Phi, double& Lam,
                                double& He, bool& HasError) const {
  Phi = Lam = kInf;
  He = Z;
  HasError = true;
}

void TProjVertPersp::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                double& LmaxParal_15d, double& LmaxMerid_15d) const {
  Emin = Nmin = kMissing;
  Emax = Nmax = -kMissing;
  double xn, ye, z;
  bool err = false;
  ProjGuardedForward(*this, FPnatorig, FLnatorig, 0, xn, ye, z, err);
  if (!err) {
    double R = FElpA;
    if (!FIsOrthoCase) {
      const double H = FElipHo + FElipHv;
      R = FElpA * FElipHv / std::sqrt(H * H + 2 * FElpA * H);
    }
    Emin = ye - R;
    Emax = ye + R;
    Nmin = xn - R;
    Nmax = xn + R;
  }
  LmaxParal_15d = LmaxMerid_15d = FElpA / 12;
}

// ---------------------------------------------------------------- orthographic

TProjOrthographic::TProjOrthographic(double ElpA, double ElpF, const TElemProj& ElemProj,
                                     bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FEmisfera = HemisphereOfLat(FPnatorig);
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  F_sinL0 = std::sin(F_L0);
  F_cosL0 = std::cos(F_L0);
  SemiMinorAndSphere(FElpA, FElpF, FElpB, FIsSphere);
  F_e = std::sqrt((FElpA * FElpA - FElpB * FElpB) / (FElpA * FElpA));
  F_N0 = FElpA / std::sqrt(1.0 - (F_e * F_sinP0) * (F_e * F_sinP0));
  FHasIniError = !std::isfinite(F_e) || !std::isfinite(F_N0);
  HasError = FHasIniError;
}

bool TProjOrthographic::ForwardCore(double phi, double dlam, double& Xn, double& Ye) const {
  const TTopoFrame fr{FElpA, F_e * F_e, F_N0, F_sinP0, F_cosP0, 0.0};
  double U, V, W;
  fr.UVW(phi, NormAnglePi(dlam), 0.0, U, V, W);
  Ye = FEFals + FKoFact * U;
  Xn = FNFals + FKoFact * V;
  return !AnyNanOrInf(Xn, Ye);
}

void TProjOrthographic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                   bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), dlam = DegToRad(lon) - F_L0;
  if (FOnlyLocal &&
      LocalVisibility(FElpA, F_e * F_e, F_sinP0, F_cosP0, phi, dlam) < -0.001) {
    HasError = true;
    return;
  }
  double xn, ye;
  HasError = !ForwardCore(phi, dlam, xn, ye);
  if (!HasError) {
    Xn = xn;
    Ye = ye;
  }
}

void TProjOrthographic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                   bool& HasError) const {
  const double x = (Ye - FEFals) / FKoFact, y = (Xn - FNFals) / FKoFact;
  const double rho = std::sqrt(x * x + y * y);
  if (SameReal(rho, 0, 1e-10)) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  double phi, lam;
  if (FIsSphere) {
    const double c = SafeArcSin(rho / FElpA);
    if (FEmisfera == tePolSud) lam = F_L0 + std::atan2(x, y);
    else if (FEmisfera == tePolNord) lam = F_L0 + std::atan2(x, -y);
    else
      lam = F_L0 + std::atan2(x * std::sin(c),
                              rho * F_cosP0 * std::cos(c) - y * F_sinP0 * std::sin(c));
    phi = SafeArcSin(std::cos(c) * F_sinP0 + y * std::sin(c) * F_cosP0 / rho);
  } else {
    // Newton's method on the forward core, started at the origin.
    phi = F_P0;
    lam = F_L0;
    double prevPhi = F_P0 - 1, prevLam = F_L0 - 1;
    int budget = 30;
    while ((std::fabs(phi - prevPhi) > 1e-11 || std::fabs(lam - prevLam) > 1e-11) &&
           budget > 0) {
      --budget;
      const double dlam = NormAnglePi(lam - F_L0);
      double ni, ei;
      if (!ForwardCore(phi, dlam, ni, ei)) {
        HasError = true;
        return;
      }
      double rm, nu;
      if (!RadiiOfCurvature(FElpA, F_e, std::sin(phi), rm, nu)) {
        HasError = true;
        return;
      }
      const double sp = std::sin(phi), cp = std::cos(phi);
      const double sl = std::sin(dlam), cl = std::cos(dlam);
      const double J11 = -rm * sp * sl, J12 = nu * cp * cl;
      const double J21 = rm * (cp * F_cosP0 + sp * F_sinP0 * cl);
      const double J22 = nu * F_sinP0 * cp * sl;
      const double D = J11 * J22 - J12 * J21;
      const double dE = (Ye - ei) / FKoFact, dN = (Xn - ni) / FKoFact;
      prevPhi = phi;
      prevLam = lam;
      phi += (J22 * dE - J12 * dN) / D;
      lam += (J11 * dN - J21 * dE) / D;
      if (AnyNanOrInf(phi, lam)) {
        HasError = true;
        return;
      }
    }
    if (budget == 0) HasError = true;
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjOrthographic::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                   double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double R = FElpA * FKoFact;
  box.AroundPoint(*this, FPnatorig, FLnatorig, R);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = R / 12;
}

// ---------------------------------------------------------------- local orthographic

TProjLocalOrthographic::TProjLocalOrthographic(double ElpA, double ElpF,
                                               const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FPprojcen = ElemProj.P1spOrAzim;
  FEmisfera = HemisphereOfLat(FPnatorig);
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  F_sinL0 = std::sin(F_L0);
  F_cosL0 = std::cos(F_L0);
  const double ac = DegToRad(FPprojcen);
  F_sinAc = std::sin(ac);
  F_cosAc = std::cos(ac);
  SemiMinorAndSphere(FElpA, FElpF, FElpB, FIsSphere);
  F_e = std::sqrt((FElpA * FElpA - FElpB * FElpB) / (FElpA * FElpA));
  F_e12 = 1.0 - F_e * F_e;
  F_N0 = FElpA / std::sqrt(1.0 - (F_e * F_sinP0) * (F_e * F_sinP0));
  FHasIniError = !std::isfinite(F_e) || !std::isfinite(F_N0);
  HasError = FHasIniError;
}

void TProjLocalOrthographic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                        bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double e2 = F_e * F_e;
  if (FOnlyLocal && LocalVisibility(FElpA, e2, F_sinP0, F_cosP0, phi, dlam) < -0.001) {
    HasError = true;
    return;
  }
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double nu = FElpA / std::sqrt(1.0 - e2 * sp * sp);
  const double U = nu * cp * std::sin(dlam);
  const double V = -F_sinP0 * (nu * cp * std::cos(dlam) - F_N0 * F_cosP0) +
                   F_cosP0 * (nu * F_e12 * sp - F_N0 * F_e12 * F_sinP0);
  const double ye = FEFals + FKoFact * (U * F_cosAc - V * F_sinAc);
  const double xn = FNFals + FKoFact * (U * F_sinAc + V * F_cosAc);
  Xn = xn;
  Ye = ye;
}

void TProjLocalOrthographic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                        bool& HasError) const {
  const double x = (Ye - FEFals) / FKoFact, y = (Xn - FNFals) / FKoFact;
  if (SameReal(std::sqrt(x * x + y * y), 0, 1e-10)) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  const double e2 = F_e * F_e;
  const double g0 = 1.0 - (F_e * F_cosP0) * (F_e * F_cosP0);
  if (std::fabs(g0) < 1e-16) {
    HasError = true;
    return;
  }
  const double U = F_cosAc * x + F_sinAc * y;
  const double V = -F_sinAc * x + F_cosAc * y - e2 * F_N0 * F_sinP0 * F_cosP0;
  const double a = FElpA;
  const double f = std::sqrt(F_e12 * ((a * a - U * U) * g0 - V * V));
  const double g = (f * F_cosP0 - V * F_sinP0) / g0;
  const double k = std::sqrt(g * g + U * U);
  const double phi = std::atan2((V * F_cosP0 * F_e12 + f * F_sinP0) / g0, F_e12 * k);
  const double lam = F_L0 + std::atan2(U, g);
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjLocalOrthographic::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                        double& Nmax, double& LmaxParal_15d,
                                        double& LmaxMerid_15d) const {
  TMapBox box;
  const double R = FElpA * FKoFact;
  box.AroundPoint(*this, FPnatorig, FLnatorig, R);
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = R / 12;
}

COORDIX_PROJ_FAMILY(ProjFamVertPersp) {
  reg.Add(PJvertp, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjVertPersp>(err, false, a, f, ep);
  });
  reg.Add(PJvertpo, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjVertPersp>(err, true, a, f, ep);
  });
  reg.Add(PJortho, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjOrthographic>(err, a, f, ep);
  });
  reg.Add(PJlocortho, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjLocalOrthographic>(err, a, f, ep);
  });
}

}  // namespace coordix
