// Spherical pseudo-cylindrical world projections with fixed constants:
// Mollweide and Wagner IV and V (one auxiliary-angle equation), and Eckert
// I, II, IV, V and VI. The sphere's radius is the semi-major axis.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjMollweideWag45 {
 public:
  // ProjType: PJmoll, PJwag4 or PJwag5; any other kind is a set-up error.
  TProjMollweideWag45(TProjections ProjType, double ElpA, double ElpF,
                      const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  TProjections FProjType;
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
  double F_CX = 0, F_CY = 0;
  double F_P = 0;
};

class TProjEckert {
 public:
  // EckertType: PJeck1, PJeck2, PJeck4, PJeck5 or PJeck6 (Eckert III lives
  // with the pseudo-cylindrical family); any other kind is a set-up error.
  TProjEckert(TProjections EckertType, double ElpA, double ElpF, const TElemProj& ElemProj,
              bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  TProjections FEckertType;
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
  double F_CX = 0, F_CY = 0;
  double F_CXY = 0;
  double F_R = 0;
};

}  // namespace coordix
