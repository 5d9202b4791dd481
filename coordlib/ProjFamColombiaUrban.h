// Colombia urban projection: a local city grid whose plane is lifted to the
// height h0 of the city above the ellipsoid.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjColombiaUrban {
 public:
  TProjColombiaUrban(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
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
  double FNFals = 0, FEFals = 0;
  double FHo = 0;
  double FElpB = 0;
  double F_e = 0, F_W = 0, F_N0 = 0, F_R0 = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_dUL = 0, F_P1 = 0, F_P2 = 0;
  double F_A = 1, F_P = 0, F_C = 1, F_D = 0;
};

}  // namespace coordix
