// The remaining normal-aspect cylindrical projections: equidistant
// cylindrical (ellipsoidal meridian arc to e^14), Miller, central and Gall
// stereographic (spherical, radius a).
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjEquidistCyl {
 public:
  TProjEquidistCyl(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FP1sp = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double F_L0 = 0, F_e = 0, F_n1cosP1 = 0;
  double F_c[8] = {};
  double F_k[7] = {};
};

class TProjMillerCyl {
 public:
  TProjMillerCyl(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  double FElpA = 0;
  double FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_L0 = 0;
};

// Central cylindrical (PJcc) and Gall stereographic (PJgall).
class TProjLotOfCylindrical {
 public:
  TProjLotOfCylindrical(TProjections ProjType, double ElpA, double ElpF,
                        const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  TProjections FProjType = PJcc;
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_Lc = 0;
  double F_CX = 0, F_CY = 0;  // northing and easting factors
};

}  // namespace coordix
