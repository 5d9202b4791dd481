// Laborde oblique Mercator: a conformal sphere, an oblique aspect about the
// projection centre, and a complex cubic correction of the grid.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjLaborde : public TProjFamilyRecord {
 public:
  TProjLaborde(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  double FPprojcentr = 0, FAzimLine = 0;
  double F_Pc = 0, F_P1 = 0, F_P2 = 0;
  double F_sin2Ac = 0, F_cos2Ac = 1;
  double F_P = 1;
  double F_sinFs = 0, F_cosFs = 1;
  double F_R = 0, F_C = 0;
};

}  // namespace coordix
