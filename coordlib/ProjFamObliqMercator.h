// Hotine oblique Mercator: variant A (grid origin at the natural origin,
// where the central line crosses the equator of the aposphere) and variant B
// (grid origin at the projection centre).
//
// A sphere runs through the same formulas with e = 0 (they reduce exactly to
// the spherical oblique Mercator), so the variant-B offset of the centre and
// the rectified-to-skew angle apply on a sphere as on the ellipsoid, and a
// sphere and a nearly spherical ellipsoid give the same grid.
#pragma once

#include "ProjFamRecord.h"

namespace coordix {

class TProjObliqMercator : public TProjFamilyRecord {
 public:
  TProjObliqMercator(bool IsHotine, double ElpA, double ElpF, const TElemProj& ElemProj,
                     bool& HasError);
  COORDIX_PROJ_PLANE_CONVERSIONS

 private:
  bool FIsHotine = false;
  double FPprojcentr = 0, FLprojcentr = 0;
  double FAzimLine = 0, FAngSkwGrid = 0;
  double FsignPc = 1;
  double F_lc = 0;
  double F_P = 1, F_A = 0;
  double F_sinGc = 0, F_cosGc = 1;
  double F_t0 = 0, F_D = 1, F_H = 0;
  double F_G0 = 0, F_sinG0 = 0, F_cosG0 = 1;
  double F_vc = 0, F_uc = 0;
};

}  // namespace coordix
