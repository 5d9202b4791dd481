// Two unrelated projections: the Van der Grinten (I) projection of the
// sphere with its closed-form inverse, and the New Zealand Map Grid (EPSG
// method 9811), a power series in latitude followed by a complex polynomial,
// inverted by a complex series refined with two Newton steps.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjVanDerGrinten {
 public:
  TProjVanDerGrinten(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
};

class TProjNewZealandMapGrid {
 public:
  TProjNewZealandMapGrid(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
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
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double F_e = 0;
  double F_P0 = 0, F_L0 = 0;
};

}  // namespace coordix
