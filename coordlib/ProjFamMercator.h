// Normal-aspect Mercator projections: variant A (one standard parallel with a
// scale factor), variant B (two standard parallels), variant C (two standard
// parallels with a false origin latitude) and the popular visualisation
// pseudo-Mercator (spherical formulas on the ellipsoid's semi-major axis).
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjMercator {
 public:
  TProjMercator(int NoStandParalel, bool IsPseudoMercator, bool IsVariantC, double ElpA,
                double ElpF, const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0, FP1sp = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_e = 0, F_L0 = 0, F_ako = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
};

}  // namespace coordix
