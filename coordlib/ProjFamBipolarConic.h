// The bipolar oblique conic conformal projection of the western hemisphere:
// two oblique conformal conics of the sphere with poles at 20 S 110 W and
// 45 N 19.99335 W, joined along the line between the poles. The geometry is
// fixed; only the false easting and northing come from the record.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjBipolarConicW {
 public:
  // NoSkew true: the grid is turned by the final rotation.
  TProjBipolarConicW(bool NoSkew, double ElpA, double ElpF, const TElemProj& ElemProj,
                     bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
  bool OnlyLocal() const { return FOnlyLocal; }
  void SetOnlyLocal(bool v) { FOnlyLocal = v; }

 private:
  bool FOnlyLocal = false;
  bool FNoSkew = false;
  double FElpA = 0;
  double FNFals = 0, FEFals = 0;
};

}  // namespace coordix
