// Swiss oblique cylindrical projection: an oblique conformal cylinder through
// an intermediate conformal sphere about the projection centre.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjSwissOblMercator {
 public:
  TProjSwissOblMercator(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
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
  double FKoFact = 1;
  double F_e = 0, F_L0 = 0, F_P0 = 0;
  double F_Plim1 = 0, F_Plim2 = 0;
  double F_1_1e2 = 1, F_c = 1;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_K = 0, F_KR = 0;
};

}  // namespace coordix
