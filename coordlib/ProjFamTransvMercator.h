// Transverse Mercator: Gauss-Krüger and UTM grids ("tmerc", "utm"), the
// zoned grid system whose eastings carry the zone number in their millions
// ("tmerczg") and the south-orientated form ("tmercso"). On the ellipsoid the
// series in the third flattening to its fourth power; on a sphere the closed
// spherical formulas.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjTransvMercator : public TProjFamilyRecord {
 public:
  TProjTransvMercator(bool IsZonedGrid, bool IsSouthOrient, double ElpA, double ElpF,
                      const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  // Only ever sets HasError; the caller clears it.
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  // The zone of a longitude (degrees): central meridian in radians, brought
  // into [-pi, pi], and the zone offset of the easting.
  void CalcZoneFromLam(double Lam, double& L0, double& Offset) const;
  // The zone of an easting: central meridian in degrees (not normalised) and
  // the zone offset.
  void CalcZoneFromYe(double Ye, double& L0Deg, double& Offset) const;

  bool FOnlyLocal = false;
  bool FIsZonedGrid;
  double FZoneWidth;
  double Fsign;
  double F_P = 0;  // radius of the rectifying sphere B
  double F_h[4] = {};
  double F_So = 0;  // meridian distance of the latitude of origin
  double F_hp[4] = {};
  double F_dUL = 0;
};

}  // namespace coordix
