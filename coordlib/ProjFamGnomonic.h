// Gnomonic (central perspective) azimuthal projection on a sphere of radius
// a: great circles become straight lines; only the hemisphere about the
// origin projects.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjGnomonic : public TProjFamilyRecord {
 public:
  TProjGnomonic(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  TEmisfera FEmisfera = teNord;
  double F_sinP0 = 0, F_cosP0 = 1;
};

}  // namespace coordix
