// The modified stereographic conformal projections: an oblique stereographic
// projection of the conformal sphere followed by a complex polynomial that
// evens out the scale over a region (Lee and Miller oblated stereographic,
// the 48 and 50 United States, Alaska). The centre is the record's origin.
#pragma once

#include "ProjConst.h"
#include "ProjUtil.h"

namespace coordix {

class TProjModStereo {
 public:
  // Varianta: 1 Lee oblated, 2 Miller oblated, 3 48 states, 4 50 states, 5 Alaska.
  TProjModStereo(int Varianta, double ElpA, double ElpF, const TElemProj& ElemProj,
                 bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  bool FOnlyLocal = false;
  int FVarianta = 0;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  int FCount = 0;
  TComplexArray FAB;
  double F_e = 0;
  double F_L0 = 0, F_P0 = 0;
  double F_sinC = 0, F_cosC = 1;
  double F_dP = 0;
};

}  // namespace coordix
