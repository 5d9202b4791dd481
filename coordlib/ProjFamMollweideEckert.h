// Spherical pseudo-cylindrical world projections with fixed constants:
// Mollweide and Wagner IV and V (one auxiliary-angle equation), and Eckert
// I, II, IV, V and VI. The sphere's radius is the semi-major axis.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjMollweideWag45 : public TProjFamilyRecord {
 public:
  // ProjType: PJmoll, PJwag4 or PJwag5; any other kind is a set-up error.
  TProjMollweideWag45(TProjections ProjType, double ElpA, double ElpF,
                      const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double F_CX = 0, F_CY = 0;
  double F_P = 0;
};

class TProjEckert : public TProjFamilyRecord {
 public:
  // EckertType: PJeck1, PJeck2, PJeck4, PJeck5 or PJeck6 (Eckert III lives
  // with the pseudo-cylindrical family); any other kind is a set-up error.
  TProjEckert(TProjections EckertType, double ElpA, double ElpF, const TElemProj& ElemProj,
              bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  TProjections FEckertType;
  double F_CX = 0, F_CY = 0;
  double F_CXY = 0;
  double F_R = 0;
};

}  // namespace coordix
