// Cassini-Soldner projection (series on the ellipsoid, closed formulas on a
// sphere) and its hyperbolic variant with the cubic correction of the
// northing.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjCassini_Soldner {
 public:
  TProjCassini_Soldner(bool IsHyperbolic, double ElpA, double ElpF, const TElemProj& ElemProj,
                       bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  double Arc(double phi) const;
  bool FHasIniError = false;
  bool FOnlyLocal = false;
  bool FIsSphere = false;
  bool FIsHyperbolic = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double F_e = 0, F_P0 = 0, F_L0 = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_M0 = 0, F_Ce = 0, F_Cm = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  double F_dUL = 0, F_Pp1 = 0, F_Pp2 = 0;
};

}  // namespace coordix
