// Polyconic projections: the American polyconic (EPSG method 9818 on the
// ellipsoid, the spherical form on a sphere) and the modified polyconic of the
// International Map of the World sheets, whose two bounding parallels are
// true-length arcs at their true meridian distance apart.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjAmerPolycon : public TProjFamilyRecord {
 public:
  TProjAmerPolycon(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  double M(double phi) const;
  double F_n0 = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_M0 = 0;
};

// The record is read in an arrangement of its own: Porigin is the central
// meridian, Lorigin the meridian of true scale, P1spOrAzim and P2spOrAngSkw
// the two bounding parallels (either order).
class TProjIMW_Polycon : public TProjFamilyRecord {
 public:
  TProjIMW_Polycon(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  double M(double phi) const;
  // Grid point of (phi, lam) in radians on the sheet, and the ordinate of the
  // southern parallel's point on the same meridian.
  void SheetPoint(double phi, double lam, double& x, double& y, double& yc) const;
  bool FOnlyLocal = false;
  double FLmeridcen = 0;
  double FLmeridscale = 0;
  double FP2Nquad = 0, FP1Squad = 0;
  double FPmed = 0;
  double F_L1 = 0;
  double F_P1 = 0, F_P2 = 0;
  double F_sinP1 = 0, F_sinP2 = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_R1 = 0, F_R2 = 0;
  double F_F1 = 0, F_F2 = 0;
  double F_x1 = 0, F_x2 = 0, F_y1 = 0, F_y2 = 0;
  double F_P = 0, F_Q = 0, F_Pp = 0, F_Qp = 0;
  double F_CT2 = 0;
  double F_Plim1 = 0, F_Plim2 = 0;
};

}  // namespace coordix
