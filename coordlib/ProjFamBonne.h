// The Bonne pseudo-conic equal-area projection (EPSG methods 9827 and 9828 on
// the ellipsoid, the spherical form on a sphere), north or south orientated.
// A standard parallel of 90 degrees gives the Werner projection.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjBonne {
 public:
  TProjBonne(bool IsSouthOrient, double ElpA, double ElpF, const TElemProj& ElemProj,
             bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  double M(double phi) const;
  double Mp(double phi) const;  // cos φ / sqrt(1 - e² sin² φ)
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FLnatorig = 0;
  double FP1sp = 0;
  double FNFals = 0, FEFals = 0;
  double FSign = 1;
  double F_e = 0;
  double F_P1 = 0, F_L0 = 0;
  double F_cotP1 = 0;
  double F_ro0 = 0;
  double F_mp1 = 0;
  double F_M1 = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
