// Azimuthal equidistant projections: the spherical formulas, the polar
// formulas with the meridian arc, the Guam local approximation, and the exact
// ellipsoidal form through the geodesic inverse and direct problems.
#pragma once

#include <memory>

#include "ProjFamRecord.h"

namespace GeographicLib {
class Geodesic;
}

namespace coordix {

class TProjAzimuthEquidist : public TProjFamilyRecord {
 public:
  // ProjType: PJaeqd, PJaeqdguam or PJaeqdkar.
  TProjAzimuthEquidist(TProjections ProjType, double ElpA, double ElpF,
                       const TElemProj& ElemProj, bool& HasError);
  ~TProjAzimuthEquidist();
  TProjAzimuthEquidist(const TProjAzimuthEquidist&) = delete;
  TProjAzimuthEquidist& operator=(const TProjAzimuthEquidist&) = delete;
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  bool Geodesic() const { return Fg != nullptr; }
  TEmisfera FEmisfera = teNord;
  TProjections FProjType = PJaeqd;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_M0 = 0, F_Cm = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  std::unique_ptr<GeographicLib::Geodesic> Fg;
};

}  // namespace coordix
