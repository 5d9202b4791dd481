// The modified stereographic conformal projections: an oblique stereographic
// projection of the conformal sphere followed by a complex polynomial that
// evens out the scale over a region (Lee and Miller oblated stereographic,
// the 48 and 50 United States, Alaska). The centre is the record's origin.
#pragma once

#include "ProjFamRecord.h"
#include "ProjUtil.h"

namespace coordix {

class TProjModStereo : public TProjFamilyRecord {
 public:
  // Varianta: 1 Lee oblated, 2 Miller oblated, 3 48 states, 4 50 states, 5 Alaska.
  TProjModStereo(int Varianta, double ElpA, double ElpF, const TElemProj& ElemProj,
                 bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  int FVarianta = 0;
  int FCount = 0;
  TComplexArray FAB;
  double F_sinC = 0, F_cosC = 1;
  double F_dP = 0;
};

}  // namespace coordix
