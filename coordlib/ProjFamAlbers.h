// Albers equal-area conic and the equidistant conic, each with a spherical
// and an ellipsoidal branch.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjAlbersEqualArea : public TProjFamilyRecord {
 public:
  TProjAlbersEqualArea(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double FP1sp = 0, FP2sp = 0;
  double F_n = 0, F_C = 0, F_ro0 = 0, F_1e2 = 1, F_1_2e = 0;
};

class TProjEquidistConic : public TProjFamilyRecord {
 public:
  TProjEquidistConic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double FP1sp = 0, FP2sp = 0;
  double F_n = 0;
  double F_G = 0, F_ro0 = 0, F_Cm = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
