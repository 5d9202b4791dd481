// Two unrelated projections: the Van der Grinten (I) projection of the
// sphere with its closed-form inverse, and the New Zealand Map Grid (EPSG
// method 9811), a power series in latitude followed by a complex polynomial,
// inverted by a complex series refined with two Newton steps.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjVanDerGrinten : public TProjFamilyRecord {
 public:
  TProjVanDerGrinten(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
};

class TProjNewZealandMapGrid : public TProjFamilyRecord {
 public:
  TProjNewZealandMapGrid(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
};

}  // namespace coordix
