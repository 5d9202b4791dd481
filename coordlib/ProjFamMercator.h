// Normal-aspect Mercator projections: variant A (one standard parallel with a
// scale factor), variant B (two standard parallels), variant C (two standard
// parallels with a false origin latitude) and the popular visualisation
// pseudo-Mercator (spherical formulas on the ellipsoid's semi-major axis).
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjMercator : public TProjFamilyRecord {
 public:
  TProjMercator(int NoStandParalel, bool IsPseudoMercator, bool IsVariantC, double ElpA,
                double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double FP1sp = 0;
  double F_ako = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
};

}  // namespace coordix
