#include "ProjFamTransvMercator.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

TProjTransvMercator::TProjTransvMercator(bool IsZonedGrid, bool IsSouthOrient, double ElpA,
                                         double ElpF, const TElemProj& ep, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ep),
      FIsZonedGrid(IsZonedGrid),
      FZoneWidth(ep.P1spOrAzim),
      Fsign(IsSouthOrient ? -1.0 : 1.0) {
  if (FIsZonedGrid && !(FZoneWidth >= 1e-10)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  F_dUL = DegToRad(75.0);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (!FIsSphere) {
    if (!FirstEccentricity(FElpA, b, F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    const double n = 1 / (2 * FElpF - 1);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    F_P = FElpA / (1 + n) * (1 + n2 / 4 + n4 / 64);
    F_h[0] = n / 2 - 2.0 / 3 * n2 + 5.0 / 16 * n3 + 41.0 / 180 * n4;
    F_h[1] = 13.0 / 48 * n2 - 3.0 / 5 * n3 + 557.0 / 1440 * n4;
    F_h[2] = 61.0 / 240 * n3 - 103.0 / 140 * n4;
    F_h[3] = 49561.0 / 161280 * n4;
    const double ap = std::fabs(F_P0);
    if (ap < 1e-13) {
      F_So = 0;
    } else if (std::fabs(ap - kHalfPi) < 1e-13) {
      F_So = std::copysign(F_P * kHalfPi, F_P0);
    } else if (std::fabs(ap - kHalfPi) < 4.848136811094002e-6) {
      double m0, m2, m4, m6;
      MeridianArcCoefs(F_e, m0, m2, m4, m6);
      F_So = MeridianArc(FElpA, F_P0, m0, m2, m4, m6);
    } else {
      const double Qo = std::asinh(std::tan(F_P0)) - F_e * std::atanh(F_e * std::sin(F_P0));
      const double bo = std::atan(std::sinh(Qo));
      const double xo = SafeArcSin(std::sin(bo));
      F_So = F_P * (xo + F_h[0] * std::sin(2 * xo) + F_h[1] * std::sin(4 * xo) +
                    F_h[2] * std::sin(6 * xo) + F_h[3] * std::sin(8 * xo));
    }
    F_hp[0] = n / 2 - 2.0 / 3 * n2 + 37.0 / 96 * n3 - 1.0 / 360 * n4;
    F_hp[1] = 1.0 / 48 * n2 + 1.0 / 15 * n3 - 437.0 / 1440 * n4;
    F_hp[2] = 17.0 / 480 * n3 - 37.0 / 840 * n4;
    F_hp[3] = 4397.0 / 161280 * n4;
    bool ok = std::isfinite(F_P) && std::isfinite(F_So);
    for (int i = 0; i < 4; ++i) ok = ok && std::isfinite(F_h[i]) && std::isfinite(F_hp[i]);
    if (!ok) FHasIniError = true;
  }
  HasError = FHasIniError;
}

void TProjTransvMercator::CalcZoneFromLam(double Lam, double& L0, double& Offset) const {
  const double l = Lam < 0 ? Lam + 360 : Lam;
  const double zone = std::trunc((l + FLnatorig + FZoneWidth) / FZoneWidth);
  L0 = NormAnglePi(DegToRad(zone * FZoneWidth - (FLnatorig + FZoneWidth / 2)));
  Offset = zone * 1000000.0;
}

void TProjTransvMercator::CalcZoneFromYe(double Ye, double& L0Deg, double& Offset) const {
  // Halves go to the even neighbour.
  const double zone = std::nearbyint((Ye - FEFals) / 1000000.0);
  L0Deg = zone * FZoneWidth - (FLnatorig + FZoneWidth / 2);
  Offset = zone * 1000000.0;
}

namespace {

// Sums over i = 1..4 of c[i-1]·sin(2iξ)·cosh(2iη) and c[i-1]·cos(2iξ)·sinh(2iη),
// the multiple angles built by recurrence from one sine/cosine and one exponential.
inline void TmSeries(const double h[4], double xi, double eta, double& sumXi,
                     double& sumEta) {
  const double s2 = std::sin(2 * xi), c2 = std::cos(2 * xi);
  const double ex = std::exp(2 * eta), emx = 1 / ex;
  const double sh2 = 0.5 * (ex - emx), ch2 = 0.5 * (ex + emx);
  double s = s2, c = c2, sh = sh2, ch = ch2;
  sumXi = 0;
  sumEta = 0;
  for (int i = 0; i < 4; ++i) {
    sumXi += h[i] * s * ch;
    sumEta += h[i] * c * sh;
    const double ns = s * c2 + c * s2, nc = c * c2 - s * s2;
    const double nsh = sh * ch2 + ch * sh2, nch = ch * ch2 + sh * sh2;
    s = ns;
    c = nc;
    sh = nsh;
    ch = nch;
  }
}

// The ellipsoid's series (fourth order in n) stays within a millimetre of
// the exact transverse Mercator only while |eta| of the conformal sphere is
// at most this (about 51 degrees from the central meridian on the equator,
// more towards the poles); farther out its error grows as exp(10 |eta|): 8 mm at
// 60 degrees, 13 m at 75, kilometres beyond 80. Such points are outside the
// kind's domain and fail, in both directions.
constexpr double kTmSeriesEtaMax = 1.05;

}  // namespace

void TProjTransvMercator::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                     bool& HasError) const {
  double lc = F_L0, offset = 0;
  if (FIsZonedGrid) CalcZoneFromLam(Lam, lc, offset);
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = NormAnglePi(DegToRad(lon) - lc);
  if (FOnlyLocal && std::fabs(dl) > F_dUL + 1e-6) {
    HasError = true;
    return;
  }
  const bool atPole = std::fabs(std::fabs(phi) - kHalfPi) < 1e-10;
  double E, N;
  if (!FIsSphere) {
    if (atPole) {
      E = 0;
      N = FKoFact * (F_P * std::copysign(kHalfPi, phi) - F_So);
    } else {
      // Q = asinh(tan φ) - e·atanh(e·sin φ), written as atanh(sin φ) - ...;
      // sin β = tanh Q and cos β = 1/cosh Q for β = atan(sinh Q), from one
      // exponential. ξ0 = asin(sin β·cosh η0) is taken in its atan2 form.
      const double sp = std::sin(phi);
      const double Q = std::atanh(sp) - F_e * std::atanh(F_e * sp);
      const double ex = std::exp(-std::fabs(Q)), t = ex * ex;
      const double sb = std::copysign((1 - t) / (1 + t), Q), cb = 2 * ex / (1 + t);
      const double cbs = cb * std::sin(dl);
      const double eta0 = std::atanh(cbs);
      if (!(std::fabs(eta0) <= kTmSeriesEtaMax)) {
        HasError = true;
        return;
      }
      const double xi0 = std::atan2(sb, cb * std::cos(dl));
      double sx, se;
      TmSeries(F_h, xi0, eta0, sx, se);
      E = FKoFact * F_P * (eta0 + se);
      N = FKoFact * (F_P * (xi0 + sx) - F_So);
    }
  } else {
    const double cp = std::cos(phi);
    const double B = cp * std::sin(dl);
    E = FElpA * FKoFact * 0.5 * std::log((1 + B) / (1 - B));
    if (atPole) N = FElpA * FKoFact * (std::copysign(kHalfPi, phi) - F_P0);
    else N = FElpA * FKoFact * (std::atan2(std::tan(phi), std::cos(dl)) - F_P0);
  }
  const double ye = FEFals + Fsign * E + offset;
  const double xn = FNFals + Fsign * N;
  Xn = xn;
  Ye = ye;
  HasError = false;
}

void TProjTransvMercator::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                     bool& HasError) const {
  // The longitude is the central meridian (degrees) plus the computed
  // difference, so that a point on the central meridian returns it exactly.
  double lcDeg = FLnatorig, offset = 0;
  if (FIsZonedGrid) CalcZoneFromYe(Ye, lcDeg, offset);
  double phi, dlam;
  if (!FIsSphere) {
    const double Bk = F_P * FKoFact;
    const double eta = Fsign * (Ye - (FEFals + offset)) / Bk;
    const double xi = (Fsign * (Xn - FNFals) + FKoFact * F_So) / Bk;
    double sx, se;
    TmSeries(F_hp, xi, eta, sx, se);
    const double xi0 = xi - sx, eta0 = eta - se;
    if (!(std::fabs(eta0) <= kTmSeriesEtaMax + 1e-9)) {
      HasError = true;
      return;
    }
    // β' = asin(sin ξ0'/cosh η0') and the longitude asin(tanh η0'/cos β'),
    // both in their atan2 forms.
    const double shEta = std::sinh(eta0), sXi = std::sin(xi0), cXi = std::cos(xi0);
    const double r = std::hypot(shEta, cXi);
    const double beta = std::atan2(sXi, r);
    if (std::fabs(std::fabs(beta) - kHalfPi) < 1e-10) {
      phi = beta;
      dlam = 0;
    } else {
      // Q'' = Q' + e·atanh(e·tanh Q''), solved by Newton's method from the
      // first substitution; repeated while the change exceeds 1e-13.
      const double Q1 = std::asinh(sXi / r);
      const double e2 = F_e * F_e;
      double Q2 = Q1 + F_e * std::atanh(F_e * std::tanh(Q1));
      int used = 0;
      for (; used < 30; ++used) {
        const double th = std::tanh(Q2);
        const double g = Q2 - Q1 - F_e * std::atanh(F_e * th);
        const double dg = 1 - e2 * (1 - th * th) / (1 - e2 * th * th);
        const double d = -g / dg;
        Q2 += d;
        if (!(std::fabs(d) > 1e-13)) break;
      }
      if (used >= 30) HasError = true;  // the last values are still delivered
      phi = std::atan(std::sinh(Q2));
      dlam = std::atan2(shEta, cXi);
    }
  } else {
    const double D = Fsign * (Xn - FNFals) / (FKoFact * FElpA) + F_P0;
    const double x = Fsign * (Ye - (FEFals + offset)) / (FKoFact * FElpA);
    phi = SafeArcSin(std::sin(D) / std::cosh(x));
    if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) dlam = 0;
    else dlam = std::atan2(std::sinh(x), std::cos(D));
  }
  NormLatLonNear(RadToDeg(phi), lcDeg + RadToDeg(dlam), FLnatorig, Phi, Lam);
}

void TProjTransvMercator::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                     double& LmaxParal_15d, double& LmaxMerid_15d) const {
  Emin = Nmin = LmaxParal_15d = LmaxMerid_15d = kMissing;
  Emax = Nmax = -kMissing;
  const double p0 = FPnatorig, l0 = FLnatorig;
  double pts[9][2];
  auto set = [&](std::initializer_list<std::pair<double, double>> l) {
    int i = 0;
    for (const auto& p : l) {
      pts[i][0] = p.first;
      pts[i][1] = p.second;
      ++i;
    }
  };
  // On the ellipsoid the east and west probes stay inside the series' domain
  // (51 degrees from the central meridian on the equator).
  const double w = FIsSphere ? 75.0 : 51.0;
  if (FOnlyLocal) {
    set({{p0, l0}, {0, l0 - w}, {0, l0 + w}, {90, l0}, {-90, l0}, {p0, l0}, {p0, l0},
         {p0, l0}, {p0, l0}});
  } else {
    if (!FIsSphere)
      set({{p0, l0}, {0, l0 - w}, {0, l0 + w}, {90, l0}, {-90, l0}, {p0, l0}, {p0, l0},
           {0, 0}, {0, 0}});
    else
      set({{p0, l0}, {0.0001, l0 - 179.9999}, {-0.0001, l0 + 179.9999}, {5, l0 + 90},
           {5, l0 - 90}, {-90, l0}, {90, l0}, {0, 0}, {0, 0}});
    if (FIsZonedGrid) {
      pts[7][0] = 0; pts[7][1] = 0;
      pts[8][0] = 0; pts[8][1] = -0.0001;
    } else {
      pts[7][0] = 90; pts[7][1] = l0;
      pts[8][0] = -90; pts[8][1] = l0;
    }
  }
  for (const auto& p : pts) {
    double n, e;
    bool err = false;
    ProjGuardedForward(*this, p[0], p[1], n, e, err);
    if (err) continue;
    if (e < Emin) Emin = e;
    if (e > Emax) Emax = e;
    if (n < Nmin) Nmin = n;
    if (n > Nmax) Nmax = n;
  }
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 12;
}

COORDIX_PROJ_FAMILY(ProjFamTransvMercator) {
  reg.Add(PJtmerc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTransvMercator>(err, false, false, a, f, ep);
  });
  reg.Add(Pjtmerczg, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTransvMercator>(err, true, false, a, f, ep);
  });
  reg.Add(PJtmercso, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTransvMercator>(err, false, true, a, f, ep);
  });
  reg.Add(PJutm, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTransvMercator>(err, false, false, a, f, ep);
  });
}

}  // namespace coordix
