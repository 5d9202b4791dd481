// Vertical perspective (forward only, with its orthographic case), the
// orthographic projection with a scale factor, and the local orthographic
// projection turned by an azimuth. All three project through the topocentric
// frame (East U, North V, Up W) of the origin.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjVertPersp {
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
  bool FHasIniError = false;
  bool FIsOrthoCase = false;
  bool FOnlyLocal = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FElipHo = 0, FElipHv = 0;
  double FElpB = 0;
  double F_e = 0, F_N0 = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
  double F_Zp0 = 0;
};

class TProjOrthographic {
 public:
  TProjOrthographic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool ForwardCore(double phi, double dlam, double& Xn, double& Ye) const;
  bool FHasIniError = false;
  bool FOnlyLocal = false;
  bool FIsSphere = false;
  TEmisfera FEmisfera = teNord;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double FElpB = 0;
  double F_e = 0, F_N0 = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
};

class TProjLocalOrthographic {
 public:
  TProjLocalOrthographic(double ElpA, double ElpF, const TElemProj& ElemProj,
                         bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FHasIniError = false;
  bool FOnlyLocal = false;
  bool FIsSphere = false;
  TEmisfera FEmisfera = teNord;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FPprojcen = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double FElpB = 0;
  double F_e = 0, F_e12 = 1, F_N0 = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
  double F_sinAc = 0, F_cosAc = 1;
};

}  // namespace coordix
