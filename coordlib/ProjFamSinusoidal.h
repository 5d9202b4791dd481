// Two simple pseudo-cylindrical conversions about a central meridian: the
// sinusoidal projection (sphere and ellipsoid) and the pseudo Plate Carrée,
// whose grid coordinates are latitude and longitude in degrees times the
// scale factor.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjPseudoPlateCarree : public TProjFamilyRecord {
 public:
  TProjPseudoPlateCarree(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  // No error path: the conversions neither preset nor flag anything.
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
};

class TProjSinusoidal : public TProjFamilyRecord {
 public:
  TProjSinusoidal(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double F_Cm = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
