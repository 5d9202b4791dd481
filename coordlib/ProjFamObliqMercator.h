// Hotine oblique Mercator: variant A (grid origin at the natural origin,
// where the central line crosses the equator of the aposphere) and variant B
// (grid origin at the projection centre).
//
// A sphere runs through the same formulas with e = 0 (they reduce exactly to
// the spherical oblique Mercator), so the variant-B offset of the centre and
// the rectified-to-skew angle apply on a sphere as on the ellipsoid, and a
// sphere and a nearly spherical ellipsoid give the same grid.
#pragma once

#include "ProjConst.h"

namespace coordix {

class TProjObliqMercator {
 public:
  TProjObliqMercator(bool IsHotine, double ElpA, double ElpF, const TElemProj& ElemProj,
                     bool& HasError);
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const;
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const;
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;

 private:
  bool FHasIniError = false;
  bool FIsSphere = false;
  bool FIsHotine = false;
  double FElpA = 0, FElpF = 0;
  double FPprojcentr = 0, FLprojcentr = 0;
  double FAzimLine = 0, FAngSkwGrid = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double FsignPc = 1;
  double F_e = 0, F_lc = 0;
  double F_P = 1, F_A = 0;
  double F_sinGc = 0, F_cosGc = 1;
  double F_t0 = 0, F_D = 1, F_H = 0;
  double F_G0 = 0, F_sinG0 = 0, F_cosG0 = 1;
  double F_L0 = 0;
  double F_vc = 0, F_uc = 0;
};

}  // namespace coordix
