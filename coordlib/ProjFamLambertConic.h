// Lambert conic conformal projection in its six variants (1SP, 2SP, 1SP west
// orientated, 2SP Belgium, 2SP Michigan, 1SP variant B) and the Lambert conic
// near-conformal projection.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjLambertConfConic {
 public:
  // StandParalelMode: 1 1SP, 2 2SP, 3 1SP west orientated, 4 2SP Belgium,
  // 5 2SP Michigan, 6 1SP variant B.
  TProjLambertConfConic(int StandParalelMode, double ElpA, double ElpF,
                        const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  double ConeConstant() const { return F_n; }

 private:
  double T(double phi) const;
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FP1sp = 0, FP2sp = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double FsignWest = 1;
  double FPelConstA = 0;
  double F_e = 0, F_P0 = 0, F_L0 = 0;
  double F_n = 1, F_f = 0, F_rf = 0;
};

class TProjLambertConicNear {
 public:
  TProjLambertConicNear(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  double S(double phi) const;
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_e = 0, F_P0 = 0, F_L0 = 0;
  double F_sinP0 = 0, F_A = 0;
  double F_Ap = 0, F_Bp = 0, F_Cp = 0, F_Dp = 0, F_Ep = 0;
  double F_s0 = 0, F_r0 = 0, F_sign = 1;
};

}  // namespace coordix
