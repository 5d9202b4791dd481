// Lambert azimuthal equal-area projection: on the ellipsoid through the
// authalic latitude (oblique and equatorial aspects) with separate polar
// formulas; on a sphere the spherical formulas of radius a.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjLambertAzimEqualArea : public TProjFamilyRecord {
 public:
  TProjLambertAzimEqualArea(double ElpA, double ElpF, const TElemProj& ElemProj,
                            bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  TEmisfera FEmisfera = teNord;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_e1 = 1, F_qp = 0, F_q0 = 0, F_Po = 0, F_Rq = 0, F_D = 1;
  double F_sinPo = 0, F_cosPo = 1;
};

}  // namespace coordix
