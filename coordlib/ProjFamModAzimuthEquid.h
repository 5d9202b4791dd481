// Modified azimuthal equidistant projection (for small islands): the
// azimuth of a point from the origin and its distance along the normal
// section, in closed form by a short series; the reverse is the published
// closed-form reverse. A sphere is the same computation with e = 0.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjModAzimuthEquid : public TProjFamilyRecord {
 public:
  TProjModAzimuthEquid(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_N1 = 0;   // radius of curvature in the prime vertical at the origin
  double F_1e2 = 1;  // 1 - e²
  double F_P1 = 0, F_P2 = 0;  // latitude limits of local mode (radians)
  double F_dUL = 1.3089969389957472;  // half-width in longitude of local mode: 75 degrees
};

}  // namespace coordix
