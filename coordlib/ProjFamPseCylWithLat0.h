// Spherical pseudo-cylindrical projections: Collignon, and the loximuthal,
// Wagner III, Winkel I and Winkel II projections, which take one latitude
// (central latitude, latitude of true scale or standard parallel) from the
// record's origin latitude. Winkel II has no inverse.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjCollignon : public TProjFamilyRecord {
 public:
  TProjCollignon(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double F_CX = 0, F_CY = 0;
};

class TProjPseCylWithLat0 : public TProjFamilyRecord {
 public:
  // ProjType: PJloxim, PJwag3, PJwink1 or PJwink2.
  TProjPseCylWithLat0(TProjections ProjType, double ElpA, double ElpF,
                      const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  TProjections FProjType;
  double F_cosP0 = 0;
  double F_tanP0 = 0;
};

}  // namespace coordix
