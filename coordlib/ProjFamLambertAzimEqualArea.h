// Lambert azimuthal equal-area projection: on the ellipsoid through the
// authalic latitude (oblique and equatorial aspects) with separate polar
// formulas; on a sphere the spherical formulas of radius a.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjLambertAzimEqualArea {
 public:
  TProjLambertAzimEqualArea(double ElpA, double ElpF, const TElemProj& ElemProj,
                            bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  TEmisfera FEmisfera = teNord;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double F_e = 0;
  double F_P0 = 0, F_L0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_e1 = 1, F_qp = 0, F_q0 = 0, F_Po = 0, F_Rq = 0, F_D = 1;
  double F_sinPo = 0, F_cosPo = 1;
};

}  // namespace coordix
