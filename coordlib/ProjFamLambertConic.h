// Lambert conic conformal projection in its six variants (1SP, 2SP, 1SP west
// orientated, 2SP Belgium, 2SP Michigan, 1SP variant B) and the Lambert conic
// near-conformal projection.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjLambertConfConic : public TProjFamilyRecord {
 public:
  // StandParalelMode: 1 1SP, 2 2SP, 3 1SP west orientated, 4 2SP Belgium,
  // 5 2SP Michigan, 6 1SP variant B.
  TProjLambertConfConic(int StandParalelMode, double ElpA, double ElpF,
                        const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  double ConeConstant() const { return F_n; }

 private:
  double T(double phi) const;
  double FP1sp = 0, FP2sp = 0;
  double FsignWest = 1;
  double FPelConstA = 0;
  double F_n = 1, F_f = 0, F_rf = 0;
};

class TProjLambertConicNear : public TProjFamilyRecord {
 public:
  TProjLambertConicNear(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double S(double phi) const;
  double F_sinP0 = 0, F_A = 0;
  double F_Ap = 0, F_Bp = 0, F_Cp = 0, F_Dp = 0, F_Ep = 0;
  double F_s0 = 0, F_r0 = 0, F_sign = 1;
};

}  // namespace coordix
