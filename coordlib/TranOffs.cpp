#include "TranOffs.h"

#include <cmath>

#include "ProjMath.h"
#include "TranGeo.h"

namespace coordix {

namespace {
constexpr double kNoValue = 1.6e306;
}  // namespace

TTranOffs::TTranOffs(TOffsMeth OffsMeth, TTransSense OffsSens, double OelpA, double OelpF,
                     double mDir, double phi0, double lam0, double Iphi, double Ilam,
                     double dTrn, double Us, double Ut, double Vn, double Ve, double Vup)
    : FOffsMeth(OffsMeth),
      FSign(OffsSens == tsInverse ? -1.0 : 1.0),
      FmDir(mDir),
      FIphi(Iphi),
      FIlam(Ilam),
      FdTrn(dTrn),
      FUs(Us),
      FUt(Ut) {
  const double k = OffsMeth == omChTideZeroToMean ? 1.0 : 1.0 / 1000.0;
  FVn = Vn * k, FVe = Ve * k, FVup = Vup * k;
  if (std::fabs(std::fabs(FmDir) - 1.0) >= 1e-8) FmDir = FmDir >= 0 ? 1.0 : -1.0;
  auto setEllipsoid = [&]() {
    FOelpA = OelpA, FOelpF = OelpF;
    const double b = SemiMinorAxis(OelpA, OelpF);
    return std::isfinite(b) && OelpA > 0 && FirstEccentricity(OelpA, b, F_e);
  };
  if (OffsMeth == omVertSlope) {
    Fphi0_rad = phi0 * kDegToRad, Flam0_rad = lam0 * kDegToRad;
    FIphi_rad = Iphi * kDegToRad, FIlam_rad = Ilam * kDegToRad;
    if (setEllipsoid() && RadiiOfCurvature(OelpA, F_e, std::sin(Fphi0_rad), F_r0, F_n0))
      FHasElip = true;
    else
      FErrNr = 1;
  } else if (OffsMeth == omChVertUnit || OffsMeth == omChHorizUnit || OffsMeth == omChAllUnit) {
    if (std::fabs(FSign > 0 ? FUt : FUs) < 1e-13) FErrNr = 2;
  } else if (OffsMeth == omPntMotion) {
    if (setEllipsoid())
      FHasElip = true;
    else
      FErrNr = 1;
  }
}

double TTranOffs::AxDir(double v) const {
  if (FErrNr) return kNoValue;
  return FSign > 0 ? FmDir * v + FdTrn : FmDir * (v - FdTrn);
}

double TTranOffs::Unit(double v) const {
  if (FErrNr) return kNoValue;
  return FSign > 0 ? (FmDir * v * FUs + FdTrn) / FUt : FmDir * (v * FUt - FdTrn) / FUs;
}

void TTranOffs::Calc(double phi, double lam, double h, double dEpoch, double& phiT,
                     double& lamT, double& hT) const {
  const double s = FSign;
  phiT = phi, lamT = lam, hT = h;
  switch (FOffsMeth) {
    case omLongRot: lamT = lam + s * FIlam; break;
    case omVert: hT = h + s * FdTrn; break;
    case omVertSlope: {
      if (!FHasElip) {
        hT = kNoValue;
        break;
      }
      const double pr = phi * kDegToRad, lr = lam * kDegToRad;
      const double corr = FIphi_rad * F_r0 * (pr - Fphi0_rad) +
                          FIlam_rad * F_n0 * (lr - Flam0_rad) * std::cos(pr);
      hT = s > 0 ? FmDir * h + FdTrn + corr : FmDir * (h - FdTrn - corr);
      break;
    }
    case omGeo2D: phiT = phi + s * FIphi, lamT = lam + s * FIlam; break;
    case omGeo2DH:
    case omGeo3D:
      phiT = phi + s * FIphi, lamT = lam + s * FIlam, hT = h + s * FdTrn;
      break;
    case omGeo3Dto2D: hT = 0; break;
    case omGeo2DRevAx:
    case omGeo3DOrdAx: phiT = lam, lamT = phi; break;
    case omChVertAxDir: hT = AxDir(h); break;
    case omChHorizAxDir: phiT = AxDir(phi), lamT = AxDir(lam); break;
    case omChAllAxDir: phiT = AxDir(phi), lamT = AxDir(lam), hT = AxDir(h); break;
    case omChVertUnit: hT = Unit(h); break;
    case omChHorizUnit: phiT = Unit(phi), lamT = Unit(lam); break;
    case omChAllUnit: phiT = Unit(phi), lamT = Unit(lam), hT = Unit(h); break;
    case omPntMotion: {
      if (!FHasElip) break;
      const double pr = phi * kDegToRad, lr = lam * kDegToRad;
      double M, N;
      if (!RadiiOfCurvature(FOelpA, F_e, std::sin(pr), M, N)) break;
      phiT = (pr + s * dEpoch * FVn / (M + h)) / kDegToRad;
      lamT = (lr + s * dEpoch * FVe / ((N + h) * std::cos(pr))) / kDegToRad;
      hT = h + s * dEpoch * FVup;
      break;
    }
    case omChTideZeroToMean: {
      const double sp = std::sin(phi * kDegToRad), s2 = sp * sp;
      hT = h + s * (FVn * s2 + FVe * s2 * s2 - FVup - FdTrn);
      break;
    }
  }
}

}  // namespace coordix
