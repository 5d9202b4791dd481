// One class for 29 spherical pseudo-cylindrical world projections that differ
// only in their formula family and constants (Eckert III, Kavraiskiy V and
// VII, Putnins P1 to P6', Wagner I, II and VI, Foucaut, Fahey, Hatano,
// McBryde-Thomas, Nell, Nell-Hammer, quartic authalic, Werenskiold I). The
// sphere's radius is the semi-major axis; the Foucaut sinusoidal weight comes
// from the record's Nweight.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjLotOfPseCyl {
 public:
  TProjLotOfPseCyl(TProjections ProjType, double ElpA, double ElpF, const TElemProj& ElemProj,
                   bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

  // The formula families.
  enum TFamily : std::uint8_t { fmNone, fmE3, fmFA, fmST, fmFS, fmHA, fmMS, fmMP, fmMQ, fmGS,
                                fmNE, fmNH, fmP2, fmP3, fmCP, fmP4, fmP5, fmP6, fmW1, fmW2 };

 private:
  bool FHasIniError = false;
  TProjections FProjType;
  TFamily FFamily = fmNone;
  double FElpA = 0;
  double FLprojcentr = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double FNweight = 0;
  bool F_UseTan = false;
  double F_Lc = 0;
  double F_CX = 0, F_CY = 0, F_CXY = 0;
  double F_CX1 = 0, F_CX2 = 0;
  double F_A = 0, F_B = 0, F_C = 0, F_D = 0;
  double F_n = 0, F_m = 0;
};

}  // namespace coordix
