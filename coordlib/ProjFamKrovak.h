// Krovak oblique conformal conic projection (south-west or north-east
// orientated) and its modified form with the ten-coefficient polynomial
// correction of the grid.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjKrovakObliqConfConic {
 public:
  TProjKrovakObliqConfConic(bool IsSouthOrient, double ElpA, double ElpF,
                            const TElemProj& ElemProj, bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

  // The cone coordinates (Xp southing-like, Yp westing-like) of a point and
  // back; shared with the modified form.
  bool ToCone(double Phi, double Lam, double& Xp, double& Yp) const;
  bool FromCone(double Xp, double Yp, double& Phi, double& Lam, bool& NotConverged) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPprojcentr = 0, FLnatorig = 0, FAzimConfSphere = 0, FPpseudoSP = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double Fsign = 1;
  double F_e = 0;
  double F_Pc = 0, F_L0 = 0, F_Pp = 0, F_ac = 0;
  double F_sinAc = 0, F_cosAc = 1, F_sinPp = 0;
  double F_n = 0, F_t0 = 0, F_r0 = 0, F_A = 0, F_B = 1;
};

class TProjKrovakModified {
 public:
  TProjKrovakModified(bool IsSouthOrient, double ElpA, double ElpF, const TElemProj& ElemProj,
                      bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  void Correction(double Xr, double Yr, double& dX, double& dY) const;
  bool FHasIniError = false;  // declared first: FBase's set-up writes it
  TProjKrovakObliqConfConic FBase;  // the unmodified cone, south orientated, no false origin
  double FPprojcentr = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FXo = 0, FYo = 0;
  double Fsign = 1;
  double F_C[10] = {};
};

}  // namespace coordix
