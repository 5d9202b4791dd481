// Krovak oblique conformal conic projection (south-west or north-east
// orientated) and its modified form with the ten-coefficient polynomial
// correction of the grid.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjKrovakObliqConfConic : public TProjFamilyRecord {
 public:
  TProjKrovakObliqConfConic(bool IsSouthOrient, double ElpA, double ElpF,
                            const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

  // The cone coordinates (Xp southing-like, Yp westing-like) of a point and
  // back; shared with the modified form.
  bool ToCone(double Phi, double Lam, double& Xp, double& Yp) const;
  bool FromCone(double Xp, double Yp, double& Phi, double& Lam, bool& NotConverged) const;

 private:
  double FPprojcentr = 0, FAzimConfSphere = 0, FPpseudoSP = 0;
  double Fsign = 1;
  double F_Pc = 0, F_Pp = 0, F_ac = 0;
  double F_sinAc = 0, F_cosAc = 1, F_sinPp = 0;
  double F_n = 0, F_t0 = 0, F_r0 = 0, F_A = 0, F_B = 1;
};

class TProjKrovakModified : public TProjFamilyRecord {
 public:
  TProjKrovakModified(bool IsSouthOrient, double ElpA, double ElpF, const TElemProj& ElemProj,
                      bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  void Correction(double Xr, double Yr, double& dX, double& dY) const;
  TProjKrovakObliqConfConic FBase;  // the unmodified cone, south orientated, no false origin
  double FPprojcentr = 0;
  double FXo = 0, FYo = 0;
  double Fsign = 1;
  double F_C[10] = {};
};

}  // namespace coordix
