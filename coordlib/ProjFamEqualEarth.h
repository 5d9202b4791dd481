// The Equal Earth projection (EPSG method 1078). On the ellipsoid the
// latitude is replaced by the authalic latitude and the radius by the
// authalic radius; on a sphere both stay as they are.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TEqualEarth {
 public:
  TEqualEarth(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  bool FHasIniError = false;
  double F_L0 = 0;
  double F_e = 0;
  double F_1e2 = 1;
  double F_1_2e = 0;
  double F_qp = 0;
  double F_Rq = 0;
  double F_v1 = 0, F_v2 = 0, F_v3 = 0, F_v4 = 0, F_v5 = 0;
};

}  // namespace coordix
