// Seven conic projections of the sphere with one scheme: a cone constant n, a
// polar radius of each parallel and two standard parallels given through
// their mean and half-difference (Euler, Murdoch I, II and III, perspective
// conic, Tissot, Vitkovskiy I).
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjLotOfConic {
 public:
  TProjLotOfConic(TProjections ProjType, double ElpA, double ElpF, const TElemProj& ElemProj,
                  bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  // Polar radius of a parallel (unit sphere).
  double Rho(double phi) const;
  bool FHasIniError = false;
  TProjections FProjType;
  double FElpA = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FP1sp = 0, FP2sp = 0;
  double FNFals = 0, FEFals = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_Pmed = 0;
  double F_Pdif = 0;
  double F_n = 0;
  double F_ro = 0;
  double F_ro0 = 0;
  double F_c1 = 0, F_c2 = 0;
};

}  // namespace coordix
