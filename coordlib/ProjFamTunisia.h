// Tunisia mining grid: latitude and longitude counted in grads from a false
// origin and divided by fixed grad-per-kilometre factors (the northing factor
// differs north and south of the origin).
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjTunisiaMinGrid : public TProjFamilyRecord {
 public:
  TProjTunisiaMinGrid(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  double FPfals = 0, FLfals = 0;  // grads
  double FFactSc = 0.001;         // size of the plane unit in kilometres
  double FLimAng = 7.5;
};

}  // namespace coordix
