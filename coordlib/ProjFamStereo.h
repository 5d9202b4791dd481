// Stereographic projections: TProjStereo serves the oblique stereographic
// through the conformal sphere ("sterea", the national grid Stereo 70 among
// its uses, also in its polynomial form with constant coefficient matrices)
// and the ellipsoidal oblique stereographic of Snyder ("stere");
// TProjPolarStereoVarABC serves the polar stereographic variants A, B and C
// and the pole-centred "stere".
#pragma once

#include <memory>

#include "ProjFamRecord.h"

namespace coordix {

class TProjPolarStereoVarABC : public TProjFamilyRecord {
 public:
  // VarABC: 1 = variant A, 2 = B, 3 = C.
  TProjPolarStereoVarABC(int VarABC, double ElpA, double ElpF, const TElemProj& ElemProj,
                         bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double FP1sp;
  double F_sign = -1;
  double F_po = 0, F_ro0 = 0, F_rof = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
};

class TProjStereo : public TProjFamilyRecord {
 public:
  TProjStereo(bool IsOldVariant, double ElpA, double ElpF, const TElemProj& ElemProj,
              bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }
  bool OnlyLocal() const { return FOnlyLocal; }
  // Points 0..n-1 at once, each exactly as the guarded CalcPLtoNE gives it
  // (HasError[i] its error flag); false, with nothing written, when the
  // set-up has no such way (only the ellipsoid through the conformal sphere
  // has: its steps run over a block of points at a time, so that the
  // processor overlaps the points' sines, logarithms and exponentials).
  bool CalcPLtoNEMany(int n, const double* Phi, const double* Lam, double* Xn, double* Ye,
                      bool* HasError) const;

 private:
  void PolyPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void PolyNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void ProjPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void ProjNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  // The steps of the way through the conformal sphere, shared by the point
  // and the block paths: the longitude on the sphere from the one from the
  // origin (radians); whether the sine of the latitude is the pole's; the
  // ratios Sa and Sb of the latitude's sine; h = ln(w)/2 from their
  // logarithms; t = exp(-2·|h|); tanh |h| and cos χ from t and sqrt(t);
  // sin χ; the plane offsets and their denominator; the plane point.
  double ConfLongitude(double dl) const;
  static bool ConfPole(double sp);
  void ConfRatios(double sp, double& Sa, double& Sb) const;
  double ConfH(double lnSa, double lnSb) const;
  static double ConfT(double h);
  static void ConfTanhCos(double t, double sqrtT, double& th, double& cChi);
  static double ConfSin(double h, double th);
  void ConfOffsets(double sChi, double cChi, double sdL, double cdL, double& D, double& y,
                   double& x) const;
  void ConfPlane(double D, double y, double x, double& Xn, double& Ye) const;

  bool FOnlyLocal = false;
  bool FIsOldVariant;
  TEmisfera FEmisfera = teNord;
  bool FUseCoefConst;
  TMatrCoef FMa_CoefPLtoNE{}, FMb_CoefPLtoNE{}, FMA_CoefNEtoPL{}, FMB_CoefNEtoPL{};
  double F_Rmn = 0;
  double F_n = 1;
  double F_c = 1;
  double F_lnC = 0;  // log(F_c), taken once
  double F_Ch = 0, F_Cg = 0;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_X0 = 0;
  double F_akm0 = 0;
  double F_sinX0 = 0, F_cosX0 = 1;
  double F_2Rk0 = 0;  // 2·R·k0 of the conformal-sphere formulas
  double F_sinChi0 = 0, F_cosChi0 = 1;  // of the conformal latitude of the origin
  double F_cl[4] = {};  // geodetic from conformal latitude, series coefficients
  bool FUsePolar = false;
  std::unique_ptr<TProjPolarStereoVarABC> FProjPolarStereoVarABC;
};

}  // namespace coordix
