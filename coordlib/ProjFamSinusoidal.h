// Two simple pseudo-cylindrical conversions about a central meridian: the
// sinusoidal projection (sphere and ellipsoid) and the pseudo Plate Carrée,
// whose grid coordinates are latitude and longitude in degrees times the
// scale factor.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjPseudoPlateCarree {
 public:
  TProjPseudoPlateCarree(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  // No error path: the conversions neither preset nor flag anything.
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
};

class TProjSinusoidal {
 public:
  TProjSinusoidal(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_e = 0;
  double F_Lc = 0;
  double F_Cm = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
