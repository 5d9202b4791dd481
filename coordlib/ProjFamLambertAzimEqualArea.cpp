#include "ProjFamLambertAzimEqualArea.h"

#include <cmath>

#include "ProjAll.h"

#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjLambertAzimEqualArea::TProjLambertAzimEqualArea(double ElpA, double ElpF,
                                                     const TElemProj& ElemProj,
                                                     bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FEmisfera = HemisphereOfLat(FPnatorig);
  F_sinP0 = std::sin(F_P0);
  F_cosP0 = std::cos(F_P0);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (!FIsSphere) {
    if (!FirstEccentricity(FElpA, b, F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    const double e2 = F_e * F_e;
    F_e1 = 1.0 - e2;
    F_qp = AuthalicQPole(F_e);
    F_q0 = AuthalicQ(F_e, F_sinP0);
    F_Po = SafeArcSin(F_q0 / F_qp);
    F_Rq = FElpA * std::sqrt(F_qp / 2);
    F_sinPo = std::sin(F_Po);
    F_cosPo = std::cos(F_Po);
    F_D = FElpA * (F_cosP0 / std::sqrt(1.0 - e2 * F_sinP0 * F_sinP0)) / (F_Rq * F_cosPo);
    FHasIniError = AnyNanOrInf(F_D, F_Rq) || AnyNanOrInf(F_Po, F_qp);
  }
  HasError = FHasIniError;
}

void TProjLambertAzimEqualArea::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                           bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), dlam = DegToRad(lon) - F_L0;
  const double sl = std::sin(dlam), cl = std::cos(dlam);
  double x, y;
  if (FIsSphere) {
    const double R = FElpA;
    if (FEmisfera == tePolSud) {
      const double rho = 2 * R * std::cos((kHalfPi - phi) / 2);
      x = rho * sl;
      y = rho * cl;
    } else if (FEmisfera == tePolNord) {
      const double rho = 2 * R * std::sin((kHalfPi - phi) / 2);
      x = rho * sl;
      y = -rho * cl;
    } else {
      const double k =
          std::sqrt(2 / (1 + F_sinP0 * std::sin(phi) + F_cosP0 * std::cos(phi) * cl));
      x = R * k * std::cos(phi) * sl;
      y = R * k * (F_cosP0 * std::sin(phi) - F_sinP0 * std::cos(phi) * cl);
    }
  } else {
    const double q = AuthalicQ(F_e, std::sin(phi));
    if (!std::isfinite(q)) {
      HasError = true;
      return;
    }
    if (FEmisfera == tePolSud) {
      const double rho = FElpA * std::sqrt(F_qp + q);
      x = rho * sl;
      y = rho * cl;
    } else if (FEmisfera == tePolNord) {
      const double rho = FElpA * std::sqrt(F_qp - q);
      x = rho * sl;
      y = -rho * cl;
    } else {
      const double beta = SafeArcSin(q / F_qp);
      const double sb = std::sin(beta), cb = std::cos(beta);
      const double B = F_Rq * std::sqrt(2 / (1 + F_sinPo * sb + F_cosPo * cb * cl));
      x = B * F_D * cb * sl;
      y = (B / F_D) * (F_cosPo * sb - F_sinPo * cb * cl);
    }
  }
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjLambertAzimEqualArea::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                           bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double rho = std::sqrt(x * x + y * y);
  if (SameReal(rho, 0, 1e-10)) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  double phi, lam;
  if (FIsSphere) {
    const double c = 2 * SafeArcSin(rho / (2 * FElpA));
    if (FEmisfera == tePolSud) lam = F_L0 + std::atan2(x, y);
    else if (FEmisfera == tePolNord) lam = F_L0 + std::atan2(x, -y);
    else
      lam = F_L0 + std::atan2(x * std::sin(c),
                              rho * F_cosP0 * std::cos(c) - y * F_sinP0 * std::sin(c));
    phi = SafeArcSin(std::cos(c) * F_sinP0 + y * std::sin(c) * F_cosP0 / rho);
  } else {
    const double a2 = FElpA * FElpA;
    double q;
    if (FEmisfera == tePolSud) {
      lam = F_L0 + std::atan2(x, y);
      q = rho * rho / a2 - F_qp;
    } else if (FEmisfera == tePolNord) {
      lam = F_L0 + std::atan2(x, -y);
      q = F_qp - rho * rho / a2;
    } else {
      const double xd = x / F_D, yd = F_D * y;
      const double rp = std::sqrt(xd * xd + yd * yd);
      const double C = 2 * SafeArcSin(rp / (2 * F_Rq));
      lam = F_L0 + std::atan2(x * std::sin(C), F_D * rp * F_cosPo * std::cos(C) -
                                                   F_D * F_D * y * F_sinPo * std::sin(C));
      if (SameReal(rp, 0, 1e-10)) q = F_qp;
      else q = F_qp * (std::cos(C) * F_sinPo + F_D * y * std::sin(C) * F_cosPo / rp);
    }
    if (!std::isfinite(q)) {
      HasError = true;
      return;
    }
    if (SameReal(std::fabs(q), std::fabs(F_qp), 1e-10)) {
      phi = q >= 0 ? kHalfPi : -kHalfPi;
    } else if (!LatFromAuthalicQ(q, F_e, 1e-11, phi)) {
      HasError = true;  // the last value is still delivered
    }
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjLambertAzimEqualArea::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                           double& Nmax, double& LmaxParal_15d,
                                           double& LmaxMerid_15d) const {
  const double p = FPnatorig, l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this, {{p, l},
                         {-p, l + 179.999},
                         {-p, l - 179.999},
                         {-p - 0.001, l + 180},
                         {-p + 0.001, l + 180},
                         {-p, l},
                         {-p, l + 180},
                         {-p, l + 90},
                         {-p, l - 90}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = MaxReal(Emax - Emin, Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamLambertAzimEqualArea) {
  reg.Add(PJlaea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjLambertAzimEqualArea>(err, a, f, ep);
  });
}

}  // namespace coordix
