// The Equal Earth projection (EPSG method 1078). On the ellipsoid the
// latitude is replaced by the authalic latitude and the radius by the
// authalic radius; on a sphere both stay as they are.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TEqualEarth : public TProjFamilyRecord {
 public:
  TEqualEarth(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double F_1e2 = 1;
  double F_1_2e = 0;
  double F_qp = 0;
  double F_Rq = 0;
  double F_v1 = 0, F_v2 = 0, F_v3 = 0, F_v4 = 0, F_v5 = 0;
};

}  // namespace coordix
