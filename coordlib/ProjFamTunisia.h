// Tunisia mining grid: latitude and longitude counted in grads from a false
// origin and divided by fixed grad-per-kilometre factors (the northing factor
// differs north and south of the origin).
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjTunisiaMinGrid {
 public:
  TProjTunisiaMinGrid(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FHasIniError = false;
  bool FOnlyLocal = false;
  double FElpA = 0, FElpF = 0;
  double FPfals = 0, FLfals = 0;  // grads
  double FNFals = 0, FEFals = 0;  // kilometres
  double FFactSc = 0.001;         // size of the plane unit in kilometres
  double FLimAng = 7.5;
};

}  // namespace coordix
