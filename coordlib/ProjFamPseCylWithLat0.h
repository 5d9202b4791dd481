// Spherical pseudo-cylindrical projections: Collignon, and the loximuthal,
// Wagner III, Winkel I and Winkel II projections, which take one latitude
// (central latitude, latitude of true scale or standard parallel) from the
// record's origin latitude. Winkel II has no inverse.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjCollignon {
 public:
  TProjCollignon(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
  double F_CX = 0, F_CY = 0;
};

class TProjPseCylWithLat0 {
 public:
  // ProjType: PJloxim, PJwag3, PJwink1 or PJwink2.
  TProjPseCylWithLat0(TProjections ProjType, double ElpA, double ElpF,
                      const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  TProjections FProjType;
  double FElpA = 0;
  double FPnatorig = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
  double F_P0 = 0;
  double F_cosP0 = 0;
  double F_tanP0 = 0;
};

}  // namespace coordix
