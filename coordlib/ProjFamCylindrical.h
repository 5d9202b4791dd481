// The remaining normal-aspect cylindrical projections: equidistant
// cylindrical (ellipsoidal meridian arc to e^14), Miller, central and Gall
// stereographic (spherical, radius a).
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjEquidistCyl : public TProjFamilyRecord {
 public:
  TProjEquidistCyl(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double FP1sp = 0;
  double F_n1cosP1 = 0;
  double F_c[8] = {};
  double F_k[7] = {};
};

class TProjMillerCyl : public TProjFamilyRecord {
 public:
  TProjMillerCyl(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
};

// Central cylindrical (PJcc) and Gall stereographic (PJgall).
class TProjLotOfCylindrical : public TProjFamilyRecord {
 public:
  TProjLotOfCylindrical(TProjections ProjType, double ElpA, double ElpF,
                        const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  TProjections FProjType = PJcc;
  double F_CX = 0, F_CY = 0;  // northing and easting factors
};

}  // namespace coordix
