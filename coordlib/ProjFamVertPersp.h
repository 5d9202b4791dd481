// Vertical perspective (forward only, with its orthographic case), the
// orthographic projection with a scale factor, and the local orthographic
// projection turned by an azimuth. All three project through the topocentric
// frame (East U, North V, Up W) of the origin.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjVertPersp : public TProjFamilyRecord {
 public:
  TProjVertPersp(bool IsOrthoCase, double ElpA, double ElpF, const TElemProj& ElemProj,
                 bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye, double& Z,
                  bool& HasError) const;
  // The projection has no inverse: always fails.
  void CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam, double& He,
                  bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FIsOrthoCase = false;
  bool FOnlyLocal = false;
  double FElipHo = 0, FElipHv = 0;
  double FElpB = 0;
  double F_N0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
  double F_Zp0 = 0;
};

class TProjOrthographic : public TProjFamilyRecord {
 public:
  TProjOrthographic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool ForwardCore(double phi, double dlam, double& Xn, double& Ye) const;
  bool FOnlyLocal = false;
  TEmisfera FEmisfera = teNord;
  double FElpB = 0;
  double F_N0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
};

class TProjLocalOrthographic : public TProjFamilyRecord {
 public:
  TProjLocalOrthographic(double ElpA, double ElpF, const TElemProj& ElemProj,
                         bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  TEmisfera FEmisfera = teNord;
  double FPprojcen = 0;
  double FElpB = 0;
  double F_e12 = 1, F_N0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
  double F_sinAc = 0, F_cosAc = 1;
};

}  // namespace coordix
