// One class for 29 spherical pseudo-cylindrical world projections that differ
// only in their formula family and constants (Eckert III, Kavraiskiy V and
// VII, Putnins P1 to P6', Wagner I, II and VI, Foucaut, Fahey, Hatano,
// McBryde-Thomas, Nell, Nell-Hammer, quartic authalic, Werenskiold I). The
// sphere's radius is the semi-major axis; the Foucaut sinusoidal weight comes
// from the record's Nweight.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjLotOfPseCyl : public TProjFamilyRecord {
 public:
  TProjLotOfPseCyl(TProjections ProjType, double ElpA, double ElpF, const TElemProj& ElemProj,
                   bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

  // The formula families.
  enum TFamily : std::uint8_t { fmNone, fmE3, fmFA, fmST, fmFS, fmHA, fmMS, fmMP, fmMQ, fmGS,
                                fmNE, fmNH, fmP2, fmP3, fmCP, fmP4, fmP5, fmP6, fmW1, fmW2 };

 private:
  // The plane conversions' formulas by kind: the Newton-solved families and
  // the closed-form ones; each is false when FFamily is not one of its own.
  bool ForwardByNewton(double phi, double dl, double& x, double& y, bool& ok) const;
  bool ForwardClosedForm(double phi, double dl, double& x, double& y) const;
  bool InverseByNewton(double x, double y, double& phi, double& lam, bool& HasError) const;
  bool InverseClosedForm(double x, double y, double& phi, double& lam) const;

  TFamily FFamily = fmNone;
  double FNweight = 0;
  bool F_UseTan = false;
  double F_CX = 0, F_CY = 0, F_CXY = 0;
  double F_CX1 = 0, F_CX2 = 0;
  double F_A = 0, F_B = 0, F_C = 0, F_D = 0;
  double F_n = 0, F_m = 0;
};

}  // namespace coordix
