// Laborde oblique Mercator: a conformal sphere, an oblique aspect about the
// projection centre, and a complex cubic correction of the grid.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjLaborde {
 public:
  TProjLaborde(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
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
  double FPprojcentr = 0, FLprojcentr = 0, FAzimLine = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0, F_Pc = 0, F_P1 = 0, F_P2 = 0;
  double F_e = 0;
  double F_sin2Ac = 0, F_cos2Ac = 1;
  double F_P = 1;
  double F_sinFs = 0, F_cosFs = 1;
  double F_R = 0, F_C = 0;
};

}  // namespace coordix
