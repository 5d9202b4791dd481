// The Bonne pseudo-conic equal-area projection (EPSG methods 9827 and 9828 on
// the ellipsoid, the spherical form on a sphere), north or south orientated.
// A standard parallel of 90 degrees gives the Werner projection.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjBonne : public TProjFamilyRecord {
 public:
  TProjBonne(bool IsSouthOrient, double ElpA, double ElpF, const TElemProj& ElemProj,
             bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double M(double phi) const;
  double Mp(double phi) const;  // cos φ / sqrt(1 - e² sin² φ)
  double FP1sp = 0;
  double FSign = 1;
  double F_P1 = 0;
  double F_cotP1 = 0;
  double F_ro0 = 0;
  double F_mp1 = 0;
  double F_M1 = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
};

}  // namespace coordix
