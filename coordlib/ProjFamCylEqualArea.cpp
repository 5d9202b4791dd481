#include "ProjFamCylEqualArea.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {
inline double Sign(double x) { return x < 0 ? -1.0 : 1.0; }
}  // namespace

TProjCylEqualArea::TProjCylEqualArea(TAspect Aspect, double ElpA, double ElpF,
                                     const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj), FAspect(Aspect) {
  FPorig = ElemProj.Porigin;
  FLorig = ElemProj.Lorigin;
  if (FAspect == taTransverse) FKoFact = ElemProj.KoFact;
  if (FAspect == taOblique) {
    FAzimLine = ElemProj.P1spOrAzim;
    FKoFact = ElemProj.KoFact;
  }
  F_L0 = DegToRad(FLorig);
  F_P0 = DegToRad(FPorig);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  const double ac = DegToRad(FAzimLine);
  const double sp0 = std::sin(F_P0), cp0 = std::cos(F_P0);
  if (FIsSphere) {
    if (FAspect == taNormal) {
      F_cosPs = cp0;
    } else if (FAspect == taOblique) {
      F_Pp = SafeArcSin(cp0 * std::sin(ac));
      F_sinPp = std::sin(F_Pp);
      F_cosPp = std::cos(F_Pp);
      F_Lp = NormAnglePi(std::atan2(-std::cos(ac), -sp0 * std::sin(ac)) + F_L0);
      F_L0 = NormAnglePi(F_Lp + kHalfPi);
    }
    FHasIniError = AnyNanOrInf(F_L0, F_Pp) || !std::isfinite(F_cosPs);
    HasError = FHasIniError;
    return;
  }
  if (!FirstEccentricity(FElpA, b, F_e)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  F_1e2 = 1 - F_e * F_e;
  F_qp = AuthalicQPole(F_e);
  if (FAspect == taNormal) {
    FKoFact = cp0 / std::sqrt(1 - F_e * F_e * sp0 * sp0);
  } else if (FAspect == taTransverse) {
    MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
    F_M0 = Arc(F_P0);
    RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
  } else {
    F_Lp = NormAnglePi(std::atan2(-std::cos(ac), -sp0 * std::sin(ac)) + F_L0);
    F_L0 = F_Lp;
    F_Pp = SafeArcSin(cp0 * std::sin(ac));
    F_sinPp = std::sin(F_Pp);
    F_cosPp = std::cos(F_Pp);
    // The pole latitude is an authalic latitude; its geodetic latitude
    // selects the Fourier combination of the along-line scale.
    double pg;
    if (!LatFromAuthalicQ(F_qp * F_sinPp, F_e, 1e-13, pg)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    double P[12];
    CeaFourierCoefs(F_e, P);
    const double c2 = std::cos(2 * pg), c4 = std::cos(4 * pg), c6 = std::cos(6 * pg);
    F_P = P[0] + P[3] * c2 + P[4] * c4 + P[5] * c6;
    F_A2 = P[1] + P[6] * c2 + P[7] * c4 + P[8] * c6;
    F_A4 = P[2] + P[9] * c2 + P[10] * c4 + P[11] * c6;
  }
  FHasIniError = AnyNanOrInf(F_qp, FKoFact) || AnyNanOrInf(F_M0, F_P) ||
                 AnyNanOrInf(F_A2, F_A4) || AnyNanOrInf(F_L0, F_Pp);
  HasError = FHasIniError;
}

double TProjCylEqualArea::Arc(double phi) const {
  return MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
}

double TProjCylEqualArea::Q(double phi) const { return AuthalicQ(F_e, std::sin(phi)); }

void TProjCylEqualArea::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                   bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double a = FElpA, k0 = FKoFact;
  const double sp = std::sin(phi), cp = std::cos(phi);
  double x = 0, y = 0;
  if (FIsSphere) {
    if (FAspect == taNormal) {
      x = a * dlam * F_cosPs;
      y = a * sp / F_cosPs;
    } else if (FAspect == taTransverse) {
      x = (a / k0) * cp * std::sin(dlam);
      const double g = std::fabs(cp) < 1e-10 ? Sign(phi) * kHalfPi
                                              : std::atan2(std::tan(phi), std::cos(dlam));
      y = a * k0 * (g - F_P0);
    } else {
      double h = std::fabs(cp) < 1e-10
                     ? Sign(phi) * kHalfPi
                     : std::atan2(std::tan(phi) * F_cosPp + F_sinPp * std::sin(dlam),
                                  std::cos(dlam));
      if (h < 0) h += kTwoPi;
      x = a * k0 * h;
      y = (a / k0) * (F_sinPp * sp - F_cosPp * cp * std::sin(dlam));
    }
  } else if (FAspect == taNormal) {
    x = a * k0 * dlam;
    y = a * Q(phi) / (2 * k0);
  } else if (FAspect == taTransverse) {
    const double beta = SafeArcSin(Q(phi) / F_qp);
    const double bc = std::atan2(std::tan(beta), std::cos(dlam));
    const double Mp = MeridianQuadrant(F_e, a);
    if (std::fabs(std::fabs(bc) - kHalfPi) < 1e-6) {
      x = a * cp * std::sin(dlam) / (k0 * std::sqrt(1 - F_e * F_e * sp * sp));
      y = k0 * (Sign(phi) * Mp - F_M0);
    } else {
      double pc;
      if (!LatFromAuthalicQ(F_qp * std::sin(bc), F_e, 1e-13, pc)) {
        HasError = true;
        return;
      }
      double Mc = Arc(pc);
      if (std::fabs(dlam) > kHalfPi) {
        Mc = (phi >= 0 ? 2 * Mp : -2 * Mp) - Mc;
        dlam = -dlam;
      }
      const double spc = std::sin(pc);
      x = a * std::cos(beta) * std::cos(pc) * std::sin(dlam) /
          (k0 * std::cos(bc) * std::sqrt(1 - F_e * F_e * spc * spc));
      y = k0 * (Mc - F_M0);
    }
  } else {
    const double beta = SafeArcSin(Q(phi) / F_qp);
    const double sb = std::sin(beta), cb = std::cos(beta);
    const double r = std::atan2(F_cosPp * sb - F_sinPp * cb * std::cos(dlam), cb * std::sin(dlam));
    x = a * k0 * (F_P * r + F_A2 * std::sin(2 * r) + F_A4 * std::sin(4 * r));
    const double D = F_P + 2 * F_A2 * std::cos(2 * r) + 4 * F_A4 * std::cos(4 * r);
    y = a * F_qp / 2 * (F_sinPp * sb + F_cosPp * cb * std::cos(dlam)) / (k0 * D);
  }
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjCylEqualArea::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                   bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double a = FElpA, k0 = FKoFact;
  double phi = 0, lam = 0;
  // The geodetic latitude of an authalic latitude (poles within 1e-6 exact).
  auto fromBeta = [&](double beta) {
    if (std::fabs(std::fabs(beta) - kHalfPi) < 1e-6) {
      phi = Sign(beta) * kHalfPi;
    } else if (!LatFromAuthalicQ(F_qp * std::sin(beta), F_e, 1e-13, phi)) {
      HasError = true;  // the last value is still delivered
    }
  };
  if (FIsSphere) {
    if (FAspect == taNormal) {
      phi = SafeArcSin(y / a * F_cosPs);
      lam = F_L0 + x / (a * F_cosPs);
    } else if (FAspect == taTransverse) {
      const double u = k0 * x / a, D = y / (a * k0) + F_P0;
      const double c = std::sqrt(1 - u * u);
      phi = SafeArcSin(c * std::sin(D));
      lam = F_L0 + std::atan2(u, c * std::cos(D));
    } else {
      const double u = y * k0 / a, w = x / (a * k0);
      const double c = std::sqrt(1 - u * u);
      phi = SafeArcSin(u * F_sinPp + c * F_cosPp * std::sin(w));
      lam = F_L0 + std::atan2(c * F_sinPp * std::sin(w) - u * F_cosPp, c * std::cos(w));
    }
  } else if (FAspect == taNormal) {
    lam = F_L0 + x / (a * k0);
    fromBeta(SafeArcSin(2 * k0 * y / (a * F_qp)));
  } else if (FAspect == taTransverse) {
    const double Mp = MeridianQuadrant(F_e, a);
    const double Mc = F_M0 + y / k0;
    if (SameReal(std::fabs(Mc), Mp, 0.001)) {
      const double X = k0 * x;
      if (std::fabs(X) < 1e-5) lam = F_L0;
      else lam = X > 0 ? F_L0 + kHalfPi : F_L0 - kHalfPi;
      const double e2 = F_e * F_e;
      phi = Sign(Mc) * std::asin(std::sqrt((X * X - a * a) / (e2 * X * X - a * a)));
    } else {
      const double mu = Mc / (a * F_c1);
      const double pc = LatFromRectifying(mu, F_k1, F_k2, F_k3, F_k4);
      const double bc = SafeArcSin(Q(pc) / F_qp);
      const double spc = std::sin(pc);
      const double bp = -SafeArcSin(k0 * x * std::cos(bc) *
                                    std::sqrt(1 - F_e * F_e * spc * spc) / (a * std::cos(pc)));
      const double beta = SafeArcSin(std::cos(bp) * std::sin(bc));
      const double bpp = std::fabs(Mc) < 1e-13 ? bp - 1e-13 : bp;
      lam = F_L0 - std::atan2(std::tan(bpp), std::cos(bc));
      if (std::fabs(Mc) > Mp + 1e-5) lam += kPi;
      fromBeta(beta);
    }
  } else {
    const double w = x / (a * k0);
    double r = w / F_P;
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      const double next = (w - F_A2 * std::sin(2 * r) - F_A4 * std::sin(4 * r)) / F_P;
      const double d = next - r;
      r = next;
      if (!(std::fabs(d) > 1e-13)) {
        converged = true;
        break;
      }
    }
    if (!converged) HasError = true;
    const double g = SafeArcSin((F_P + 2 * F_A2 * std::cos(2 * r) + 4 * F_A4 * std::cos(4 * r)) *
                                2 * k0 * y / (a * F_qp));
    const double beta = SafeArcSin(F_sinPp * std::sin(g) + F_cosPp * std::cos(g) * std::sin(r));
    lam = F_Lp + std::atan2(std::cos(g) * std::cos(r),
                            F_cosPp * std::sin(g) - F_sinPp * std::cos(g) * std::sin(r));
    fromBeta(beta);
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjCylEqualArea::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                   double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double l0 = FLorig, p0 = FPorig;
  const double lp = RadToDeg(F_Lp), pp = RadToDeg(F_Pp);
  TMapBox box;
  auto dist = [this](double p1, double l1, double p2, double l2) {
    double n1, e1, n2, e2;
    bool f1 = false, f2 = false;
    ProjGuardedForward(*this, p1, l1, n1, e1, f1);
    ProjGuardedForward(*this, p2, l2, n2, e2, f2);
    return (f1 || f2) ? kMissing : Dist2D(e1, n1, e2, n2);
  };
  if (FAspect == taNormal) {
    const double d = 179.999999;
    box.AddSamples(*this, {{p0, l0},
                           {90, l0 - d},
                           {-90, l0 - d},
                           {90, l0 + d},
                           {-90, l0 + d},
                           {p0, l0},
                           {p0, l0}});
    LmaxMerid_15d = dist(0, 0, 15, 0);
    LmaxParal_15d = dist(0, 0, 0, 15);
  } else if (FAspect == taTransverse) {
    box.AddSamples(*this, {{p0, l0},
                           {0, l0 - 89.999999},
                           {0, l0 + 89.999999},
                           {0, l0 - 180},
                           {-0.00001, l0 + 180},
                           {p0, l0},
                           {p0, l0}});
    LmaxMerid_15d = dist(15, l0 + 75, 15, l0 + 89.999999);
    LmaxParal_15d = dist(15, l0 + 75, 0, l0 + 89.999999);
  } else {
    box.AddSamples(*this, {{p0, l0},
                           {0, lp + 269.999999},
                           {0, lp + 89.999999},
                           {0, lp - 269.999999},
                           {0, lp - 89.999999},
                           {pp + 90, lp},
                           {-90 - pp, lp - 180}});
    LmaxMerid_15d = dist(0, lp - 90, 15, lp - 90);
    LmaxParal_15d = dist(0, lp - 90, 0, lp - 75);
  }
  box.Out(Emin, Nmin, Emax, Nmax);
}

COORDIX_PROJ_FAMILY(ProjFamCylEqualArea) {
  reg.Add(PJcea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCylEqualArea>(err, taNormal, a, f, ep);
  });
  reg.Add(PJtcea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCylEqualArea>(err, taTransverse, a, f, ep);
  });
  reg.Add(PJocea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCylEqualArea>(err, taOblique, a, f, ep);
  });
}

}  // namespace coordix
