// Seven conic projections of the sphere with one scheme: a cone constant n, a
// polar radius of each parallel and two standard parallels given through
// their mean and half-difference (Euler, Murdoch I, II and III, perspective
// conic, Tissot, Vitkovskiy I).
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjLotOfConic : public TProjFamilyRecord {
 public:
  TProjLotOfConic(TProjections ProjType, double ElpA, double ElpF, const TElemProj& ElemProj,
                  bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  // Polar radius of a parallel (unit sphere).
  double Rho(double phi) const;
  TProjections FProjType;
  double FP1sp = 0, FP2sp = 0;
  double F_Pmed = 0;
  double F_Pdif = 0;
  double F_n = 0;
  double F_ro = 0;
  double F_ro0 = 0;
  double F_c1 = 0, F_c2 = 0;
};

}  // namespace coordix
