// Gnomonic (central perspective) azimuthal projection on a sphere of radius
// a: great circles become straight lines; only the hemisphere about the
// origin projects.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjGnomonic {
 public:
  TProjGnomonic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  TEmisfera FEmisfera = teNord;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_L0 = 0, F_P0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1;
};

}  // namespace coordix
