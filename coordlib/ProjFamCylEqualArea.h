// Cylindrical equal-area projection in normal, transverse and oblique aspect:
// closed spherical formulas; on the ellipsoid the authalic function (normal),
// authalic and rectifying latitudes (transverse) and an authalic-sphere
// construction with a Fourier-corrected along-line scale (oblique).
#pragma once

#include <cstdint>

#include "ProjFamRecord.h"

namespace coordix {

enum TAspect : std::uint8_t { taNormal, taTransverse, taOblique };

class TProjCylEqualArea : public TProjFamilyRecord {
 public:
  TProjCylEqualArea(TAspect Aspect, double ElpA, double ElpF, const TElemProj& ElemProj,
                    bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double Arc(double phi) const;
  double Q(double phi) const;
  TAspect FAspect = taNormal;
  double FPorig = 0, FLorig = 0, FAzimLine = 0;
  double F_cosPs = 1;
  double F_Pp = 0;
  double F_1e2 = 1, F_qp = 0;
  double F_sinPp = 0, F_cosPp = 1, F_Lp = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0, F_M0 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  double F_P = 1, F_A2 = 0, F_A4 = 0;
};

}  // namespace coordix
