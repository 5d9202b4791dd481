#include "ProjFamAzimuthEquidist.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "ProjAll.h"

#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjAzimuthEquidist::TProjAzimuthEquidist(TProjections ProjType, double ElpA, double ElpF,
                                           const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj), FProjType(ProjType) {
  FEmisfera = HemisphereOfLat(FPnatorig);
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  const bool polar = FEmisfera == tePolSud || FEmisfera == tePolNord;
  if (FIsSphere) {
    FHasIniError = FProjType == PJaeqdguam;
    HasError = FHasIniError;
    return;
  }
  if ((FProjType == PJaeqdguam && polar) || !FirstEccentricity(FElpA, b, F_e)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  if (FProjType == PJaeqdkar) {
    try {
      Fg = std::make_unique<GeographicLib::Geodesic>(FElpA, 1.0 / FElpF);
    } catch (...) {
      FHasIniError = true;
    }
    HasError = FHasIniError;
    return;
  }
  MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
  F_M0 = MeridianArc(FElpA, FEmisfera == tePolSud ? -F_P0 : F_P0, F_c1, F_c2, F_c3, F_c4);
  F_Cm = FElpA * F_c1;
  RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
  FHasIniError = AnyNanOrInf(F_M0, F_Cm) || AnyNanOrInf(F_k1, F_k4);
  HasError = FHasIniError;
}

TProjAzimuthEquidist::~TProjAzimuthEquidist() = default;

void TProjAzimuthEquidist::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                      bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  double x, y;
  if (Geodesic()) {
    double s12 = 0, azi1 = 0, azi2 = 0;
    try {
      Fg->Inverse(FPnatorig, FLnatorig, lat, lon, s12, azi1, azi2);
    } catch (...) {
      HasError = true;
      return;
    }
    const double a1 = DegToRad(azi1);
    x = s12 * std::sin(a1);
    y = s12 * std::cos(a1);
  } else {
    const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double sl = std::sin(dlam), cl = std::cos(dlam);
    if (FIsSphere) {
      const double R = FElpA;
      if (FEmisfera == tePolSud) {
        const double rho = R * (phi + kHalfPi);
        x = rho * sl;
        y = rho * cl;
      } else if (FEmisfera == tePolNord) {
        const double rho = R * (kHalfPi - phi);
        x = rho * sl;
        y = -rho * cl;
      } else {
        const double cosc = F_sinP0 * sp + F_cosP0 * cp * cl;
        double k;
        if (SameReal(cosc, -1, 1e-10)) {
          k = 1;
        } else if (cosc < 0.9999) {
          const double c = SafeArcCos(cosc);
          k = c / std::sin(c);
        } else {
          // Within about 90 km of the origin, c from its sine and cosine, which
          // keeps its digits there; k = c/sin c takes its limit form 1 + c²/6
          // near c = 0 (k = 1 at the origin itself).
          const double sinc = std::hypot(cp * sl, F_cosP0 * sp - F_sinP0 * cp * cl);
          const double c = std::atan2(sinc, cosc);
          k = c < 1e-4 ? 1.0 + c * c / 6.0 : c / sinc;
        }
        x = R * k * cp * sl;
        y = R * k * (F_cosP0 * sp - F_sinP0 * cp * cl);
      }
    } else {
      const double M = MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
      if (FEmisfera == tePolSud) {
        const double rho = F_M0 + M;
        x = rho * sl;
        y = rho * cl;
      } else if (FEmisfera == tePolNord) {
        const double rho = F_M0 - M;
        x = rho * sl;
        y = -rho * cl;
      } else {
        const double w = std::sqrt(1.0 - F_e * F_e * sp * sp);
        x = FElpA * dlam * cp / w;
        y = M - F_M0 + x * x * std::tan(phi) * w / (2 * FElpA);
      }
    }
  }
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjAzimuthEquidist::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                      bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  if (Geodesic()) {
    const double azi1 = RadToDeg(std::atan2(x, y));
    double lat2 = 0, lon2 = 0;
    try {
      Fg->Direct(FPnatorig, FLnatorig, azi1, std::sqrt(x * x + y * y), lat2, lon2);
    } catch (...) {
      HasError = true;
      return;
    }
    NormLatLonNear(lat2, lon2, FLnatorig, Phi, Lam);
    return;
  }
  const double rho = std::sqrt(x * x + y * y);
  double phi, lam;
  if (FIsSphere) {
    if (rho < 1e-5) {
      Phi = FPnatorig;
      Lam = FLnatorig;
      return;
    }
    const double c = rho / FElpA;
    phi = SafeArcSin(std::cos(c) * F_sinP0 + y * std::sin(c) * F_cosP0 / rho);
    if (FEmisfera == tePolSud) lam = F_L0 + std::atan2(x, y);
    else if (FEmisfera == tePolNord) lam = F_L0 + std::atan2(x, -y);
    else
      lam = F_L0 + std::atan2(x * std::sin(c),
                              rho * F_cosP0 * std::cos(c) - y * F_sinP0 * std::sin(c));
  } else if (FEmisfera == tePolSud) {
    phi = LatFromRectifying((rho - F_M0) / F_Cm, F_k1, F_k2, F_k3, F_k4);
    lam = F_L0 + std::atan2(x, y);
  } else if (FEmisfera == tePolNord) {
    phi = LatFromRectifying((F_M0 - rho) / F_Cm, F_k1, F_k2, F_k3, F_k4);
    lam = F_L0 + std::atan2(x, -y);
  } else {
    const double e2 = F_e * F_e;
    phi = F_P0;
    bool converged = false;
    for (int i = 0; i < 300; ++i) {
      const double sp = std::sin(phi);
      const double w = std::sqrt(1.0 - e2 * sp * sp);
      const double next = LatFromRectifying(
          (F_M0 + y - x * x * std::tan(phi) * w / (2 * FElpA)) / F_Cm, F_k1, F_k2, F_k3,
          F_k4);
      const double d = next - phi;
      phi = next;
      if (!std::isfinite(phi)) break;
      if (std::fabs(d) <= 1e-11) {
        converged = true;
        break;
      }
    }
    if (!converged) HasError = true;  // the values are still delivered
    const double sp = std::sin(phi);
    lam = F_L0 + x * std::sqrt(1.0 - e2 * sp * sp) / (FElpA * std::cos(phi));
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjAzimuthEquidist::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                      double& LmaxParal_15d, double& LmaxMerid_15d) const {
  Emin = Nmin = kMissing;
  Emax = Nmax = -kMissing;
  const bool polar = FEmisfera == tePolSud || FEmisfera == tePolNord;
  const double p = (!FIsSphere && !polar) ? 0.0 : FPnatorig;
  double xn, ye;
  bool err = false;
  ProjGuardedForward(*this, p, FLnatorig, xn, ye, err);
  if (!err) {
    const double R = kPi * FElpA;
    Emin = ye - R;
    Emax = ye + R;
    Nmin = xn - R;
    Nmax = xn + R;
  }
  LmaxParal_15d = (Emax - Emin) / 24;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamAzimuthEquidist) {
  for (TProjections k : {PJaeqd, PJaeqdguam, PJaeqdkar})
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjAzimuthEquidist>(err, kind, a, f, ep);
    });
}

}  // namespace coordix
