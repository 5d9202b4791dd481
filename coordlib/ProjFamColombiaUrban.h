// Colombia urban projection: a local city grid whose plane is lifted to the
// height h0 of the city above the ellipsoid.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjColombiaUrban : public TProjFamilyRecord {
 public:
  TProjColombiaUrban(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  TEmisfera FEmisfera = teNord;
  double FHo = 0;
  double FElpB = 0;
  double F_W = 0, F_N0 = 0, F_R0 = 0;
  double F_dUL = 0, F_P1 = 0, F_P2 = 0;
  double F_A = 1, F_P = 0, F_C = 1, F_D = 0;
};

}  // namespace coordix
