// Offset steps: shifts of latitude, longitude and height, vertical offset and
// slope, axis exchanges, axis directions and units, point motion and the
// change of tide system.
#pragma once

#include "ModelRec.h"

namespace coordix {

class TTranOffs {
 public:
  TTranOffs(TOffsMeth OffsMeth, TTransSense OffsSens, double OelpA, double OelpF, double mDir,
            double phi0, double lam0, double Iphi, double Ilam, double dTrn, double Us,
            double Ut, double Vn, double Ve, double Vup);
  // 0, 1 (the ellipsoid cannot be set up) or 2 (a unit factor of zero).
  int ErrNr() const { return FErrNr; }
  void Calc(double phiS, double lamS, double hS, double dEpoch, double& phiT, double& lamT,
            double& hT) const;

 private:
  double AxDir(double v) const;
  double Unit(double v) const;

  TOffsMeth FOffsMeth;
  double FSign, FOelpA = 0, FOelpF = 0, FmDir;
  double Fphi0_rad = 0, Flam0_rad = 0, FIphi, FIlam, FIphi_rad = 0, FIlam_rad = 0;
  double FdTrn, FUs, FUt, FVn, FVe, FVup;
  double F_e = 0, F_r0 = 0, F_n0 = 0;
  bool FHasElip = false;
  int FErrNr = 0;
};

}  // namespace coordix
