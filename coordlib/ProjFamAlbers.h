// Albers equal-area conic and the equidistant conic, each with a spherical
// and an ellipsoidal branch.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjAlbersEqualArea {
 public:
  TProjAlbersEqualArea(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0, FP1sp = 0, FP2sp = 0;
  double FNFals = 0, FEFals = 0;
  double F_e = 0, F_P0 = 0, F_L0 = 0;
  double F_n = 0, F_C = 0, F_ro0 = 0, F_1e2 = 1, F_1_2e = 0;
};

class TProjEquidistConic {
 public:
  TProjEquidistConic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0, FP1sp = 0, FP2sp = 0;
  double FNFals = 0, FEFals = 0;
  double F_e = 0, F_P0 = 0, F_L0 = 0, F_n = 0;
  double F_G = 0, F_ro0 = 0, F_Cm = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
