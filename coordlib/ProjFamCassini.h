// Cassini-Soldner projection (series on the ellipsoid, closed formulas on a
// sphere) and its hyperbolic variant with the cubic correction of the
// northing.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjCassini_Soldner : public TProjFamilyRecord {
 public:
  TProjCassini_Soldner(bool IsHyperbolic, double ElpA, double ElpF, const TElemProj& ElemProj,
                       bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  double Arc(double phi) const;
  bool FOnlyLocal = false;
  bool FIsHyperbolic = false;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_M0 = 0, F_Ce = 0, F_Cm = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  double F_dUL = 0, F_Pp1 = 0, F_Pp2 = 0;
};

}  // namespace coordix
