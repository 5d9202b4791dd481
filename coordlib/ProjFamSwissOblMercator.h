// Swiss oblique cylindrical projection: an oblique conformal cylinder through
// an intermediate conformal sphere about the projection centre.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjSwissOblMercator : public TProjFamilyRecord {
 public:
  TProjSwissOblMercator(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  double F_Plim1 = 0, F_Plim2 = 0;
  double F_1_1e2 = 1, F_c = 1;
  double F_sinP0 = 0, F_cosP0 = 1;
  double F_K = 0, F_KR = 0;
};

}  // namespace coordix
