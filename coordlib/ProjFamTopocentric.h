// Topocentric conversion: geodetic latitude, longitude and ellipsoidal
// height to East, North and Up about an origin on the ellipsoid, and back
// through geocentric coordinates with one pass of Bowring's formula.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjTopocentric : public TProjFamilyRecord {
 public:
  // Reads Porigin, Lorigin and ElipHo of the record.
  TProjTopocentric(double ElpA, double ElpF, const TElemProj& ElemProj, bool& HasError);
  // North in Xn, East in Ye, Up in Z.
  void CalcPLtoNE(double Phi, double Lam, double He, double& Xn, double& Ye, double& Z,
                  bool& HasError) const;
  // Only ever sets HasError; the caller clears it.
  void CalcNEtoPL(double Xn, double Ye, double Z, double& Phi, double& Lam, double& He,
                  bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  double FElipHo;
  double FElpB = 0;
  double F_e2 = 0;
  double F_N0 = 0;
  double F_sinP0 = 0, F_cosP0 = 1, F_sinL0 = 0, F_cosL0 = 1;
  double F_X0 = 0, F_Y0 = 0, F_Z0 = 0;
};

}  // namespace coordix
