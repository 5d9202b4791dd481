// Cylindrical equal-area projection in normal, transverse and oblique aspect:
// closed spherical formulas; on the ellipsoid the authalic function (normal),
// authalic and rectifying latitudes (transverse) and an authalic-sphere
// construction with a Fourier-corrected along-line scale (oblique).
#pragma once

#include <cstdint>

#include "ProjConst.h"

namespace coordix {

enum TAspect : std::uint8_t { taNormal, taTransverse, taOblique };

class TProjCylEqualArea {
 public:
  TProjCylEqualArea(TAspect Aspect, double ElpA, double ElpF, const TElemProj& ElemProj,
                    bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  double Arc(double phi) const;
  double Q(double phi) const;
  bool FHasIniError = false;
  bool FIsSphere = false;
  TAspect FAspect = taNormal;
  double FElpA = 0, FElpF = 0;
  double FPorig = 0, FLorig = 0, FAzimLine = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_e = 0, F_cosPs = 1;
  double F_L0 = 0, F_P0 = 0, F_Pp = 0;
  double F_1e2 = 1, F_qp = 0;
  double F_sinPp = 0, F_cosPp = 1, F_Lp = 0;
  double F_c1 = 0, F_c2 = 0, F_c3 = 0, F_c4 = 0, F_M0 = 0;
  double F_k1 = 0, F_k2 = 0, F_k3 = 0, F_k4 = 0;
  double F_P = 1, F_A2 = 0, F_A4 = 0;
};

}  // namespace coordix
