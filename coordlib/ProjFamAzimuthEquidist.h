// Azimuthal equidistant projections: the spherical formulas, the polar
// formulas with the meridian arc, the Guam local approximation, and the exact
// ellipsoidal form through the geodesic inverse and direct problems.
#pragma once

#include <memory>

#include "ProjConst.h"

namespace GeographicLib {
class Geodesic;
}

namespace coordix {

class TProjAzimuthEquidist {
 public:
  // ProjType: PJaeqd, PJaeqdguam or PJaeqdkar.
  TProjAzimuthEquidist(TProjections ProjType, double ElpA, double ElpF,
                       const TElemProj& ElemProj, bool& HasError);
  ~TProjAzimuthEquidist();
  TProjAzimuthEquidist(const TProjAzimuthEquidist&) = delete;
  TProjAzimuthEquidist& operator=(const TProjAzimuthEquidist&) = delete;
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool Geodesic() const { return Fg != nullptr; }
  bool FHasIniError = false;
  bool FIsSphere = false;
  TEmisfera FEmisfera = teNord;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  TProjections FProjType = PJaeqd;
  double F_e = 0;
  double F_P0 = 0, F_L0 = 0, F_sinP0 = 0, F_cosP0 = 1;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0;
  double F_M0 = 0, F_Cm = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  std::unique_ptr<GeographicLib::Geodesic> Fg;
};

}  // namespace coordix
