// The bipolar oblique conic conformal projection of the western hemisphere:
// two oblique conformal conics of the sphere with poles at 20 S 110 W and
// 45 N 19.99335 W, joined along the line between the poles. The geometry is
// fixed; only the false easting and northing come from the record.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjBipolarConicW : public TProjFamilyRecord {
 public:
  // NoSkew true: the grid is turned by the final rotation.
  TProjBipolarConicW(bool NoSkew, double ElpA, double ElpF, const TElemProj& ElemProj,
                     bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  bool FNoSkew = false;
};

}  // namespace coordix
