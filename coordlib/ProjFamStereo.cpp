#include "ProjFamStereo.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ProjAll.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {

inline bool Finite(double v) { return std::isfinite(v); }

void StartBox(double& Emin, double& Nmin, double& Emax, double& Nmax, double& L1,
              double& L2) {
  Emin = Nmin = L1 = L2 = kMissing;
  Emax = Nmax = -kMissing;
}

inline void Widen(double n, double e, double& Emin, double& Nmin, double& Emax,
                  double& Nmax) {
  if (e < Emin) Emin = e;
  if (e > Emax) Emax = e;
  if (n < Nmin) Nmin = n;
  if (n > Nmax) Nmax = n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Polar stereographic, variants A, B and C.

TProjPolarStereoVarABC::TProjPolarStereoVarABC(int VarABC, double ElpA, double ElpF,
                                               const TElemProj& ep, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ep), FP1sp(ep.P1spOrAzim) {
  const double sel = VarABC == 1 ? FPnatorig : FP1sp;
  if (sel > 0) F_sign = -1;
  else if (sel < 0) F_sign = 1;
  else {
    FHasIniError = true;
    HasError = true;
    return;
  }
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (VarABC == 3) FIsSphere = false;
  if (!FIsSphere) {
    if (!FirstEccentricity(FElpA, b, F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    const double e = F_e;
    const double P = std::sqrt(std::pow(1 + e, 1 + e) * std::pow(1 - e, 1 - e));
    F_rof = 0;
    auto tcmc = [&](double& tc, double& mc) {
      const double pc = DegToRad(FP1sp);
      const double s = std::sin(pc);
      tc = std::tan(F_sign * pc / 2 + kPi / 4) *
           std::pow((1 + e * s) / (1 - e * s), -F_sign * e / 2);
      mc = std::cos(pc) / std::sqrt(1 - e * e * s * s);
    };
    if (VarABC == 2) {
      double tc, mc;
      tcmc(tc, mc);
      FKoFact = mc * P / (2 * tc);
    }
    if (VarABC == 3) {
      double tc, mc;
      tcmc(tc, mc);
      F_rof = FElpA * mc;
      F_ro0 = F_rof / tc;
      F_po = tc / F_rof;
      FKoFact = 1;
    } else {
      F_ro0 = 2 * FElpA * FKoFact / P;
      F_po = P / (2 * FElpA * FKoFact);
    }
    ConformalLatCoefs(e, F_c1, F_c2, F_c3, F_c4);
    if (!Finite(F_ro0) || !Finite(F_po) || !Finite(F_rof) || !Finite(FKoFact))
      FHasIniError = true;
  } else if (VarABC == 2) {
    // Variant B on a sphere: the scale at the pole that makes the standard
    // parallel true to scale, (1 + sin |phi_c|)/2, the ellipsoid's rule with e = 0.
    const double pc = DegToRad(FP1sp);
    FKoFact = std::cos(pc) / (2 * std::tan(F_sign * pc / 2 + kPi / 4));
    if (!Finite(FKoFact)) FHasIniError = true;
  }
  HasError = FHasIniError;
}

void TProjPolarStereoVarABC::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                        bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = DegToRad(lon) - F_L0;
  const double sdl = std::sin(dl), cdl = std::cos(dl);
  double E, N;
  if (FIsSphere) {
    const double rho = 2 * FElpA * FKoFact * std::tan(F_sign * phi / 2 + kPi / 4);
    E = rho * sdl;
    N = F_sign * rho * cdl;
  } else {
    const double es = F_e * std::sin(phi);
    const double t = std::tan(F_sign * phi / 2 + kPi / 4) *
                     std::pow((1 + es) / (1 - es), -F_sign * F_e / 2);
    const double rho = t * F_ro0;
    E = rho * sdl;
    N = F_sign * (rho * cdl - F_rof);
  }
  const double ye = FEFals + E, xn = FNFals + N;
  Ye = ye;
  Xn = xn;
  HasError = false;
}

void TProjPolarStereoVarABC::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                        bool&) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  double phi, lam;
  if (FIsSphere) {
    const double rho = std::sqrt(x * x + y * y);
    if (std::fabs(rho) < 1e-10) {
      phi = -F_sign * kHalfPi;
      lam = F_L0;
    } else {
      phi = SafeArcSin(-F_sign * std::cos(2 * std::atan2(rho, 2 * FElpA * FKoFact)));
      lam = F_L0 + std::atan2(x, F_sign * y);
    }
  } else {
    const double y2 = y + F_sign * F_rof;
    const double rho = std::sqrt(x * x + y2 * y2);
    const double t = rho * F_po;
    const double chi = F_sign * (2 * std::atan(t) - kHalfPi);
    phi = LatFromConformal(chi, F_c1, F_c2, F_c3, F_c4);
    lam = F_L0 + std::atan2(x, F_sign * y2);
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjPolarStereoVarABC::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                        double& Nmax, double& LmaxParal_15d,
                                        double& LmaxMerid_15d) const {
  StartBox(Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
  const double pts[5][2] = {{FPnatorig, FLnatorig},
                            {0, FLnatorig},
                            {0, FLnatorig + 90},
                            {0, FLnatorig + 180},
                            {0, FLnatorig - 90}};
  for (const auto& p : pts) {
    double n, e;
    bool err = false;
    ProjGuardedForward(*this, p[0], p[1], n, e, err);
    if (!err) Widen(n, e, Emin, Nmin, Emax, Nmax);
  }
  LmaxParal_15d = LmaxMerid_15d = 2.0 / 3.0 * MaxReal(Emax - Emin, Nmax - Nmin);
}

// ---------------------------------------------------------------------------
// Oblique stereographic.

TProjStereo::TProjStereo(bool IsOldVariant, double ElpA, double ElpF, const TElemProj& ep,
                         bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ep),
      FIsOldVariant(IsOldVariant),
      FUseCoefConst(ep.UseCoefConst && !IsOldVariant) {
  if (FUseCoefConst) {
    FMa_CoefPLtoNE = ep.MatrCoefConst.Ma_CoefPLtoNE;
    FMb_CoefPLtoNE = ep.MatrCoefConst.Mb_CoefPLtoNE;
    FMA_CoefNEtoPL = ep.MatrCoefConst.MA_CoefNEtoPL;
    FMB_CoefNEtoPL = ep.MatrCoefConst.MB_CoefNEtoPL;
  }
  FEmisfera = HemisphereOfLat(FPnatorig);
  // A polar origin is the polar stereographic projection (variant A) in
  // both variants: the conformal sphere's stereographic projection from the
  // pole reduces to it.
  if (!FUseCoefConst && (FEmisfera == tePolSud || FEmisfera == tePolNord)) {
    FUsePolar = true;
    bool err = false;
    FProjPolarStereoVarABC = std::make_unique<TProjPolarStereoVarABC>(1, ElpA, ElpF, ep, err);
    FHasIniError = err;
    HasError = FHasIniError;
    return;
  }
  if (!FUseCoefConst) {
    const double phi0 = DegToRad(FPnatorig);
    F_sinP0 = std::sin(phi0);
    F_cosP0 = std::cos(phi0);
    double b;
    SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
    if (!FIsSphere) {
      if (!ConformalSphereConsts(FElpA, b, F_sinP0, F_cosP0, F_e, F_n, F_Rmn)) {
        FHasIniError = true;
        HasError = true;
        return;
      }
      const double e = F_e;
      const double S1 = (1 + F_sinP0) / (1 - F_sinP0);
      const double S2 = (1 - e * F_sinP0) / (1 + e * F_sinP0);
      if (!FIsOldVariant) {
        const double w1 = std::pow(S1 * std::pow(S2, e), F_n);
        F_sinX0 = (w1 - 1) / (w1 + 1);
        F_c = (F_n + F_sinP0) * (1 - F_sinX0) / ((F_n - F_sinP0) * (1 + F_sinX0));
        F_lnC = std::log(F_c);
        const double w2 = F_c * w1;
        F_X0 = SafeArcSin((w2 - 1) / (w2 + 1));
        F_Cg = 2 * F_Rmn * FKoFact * std::tan(kPi / 4 - F_X0 / 2);
        F_Ch = 4 * F_Rmn * FKoFact * std::tan(F_X0) + F_Cg;
        F_sinChi0 = std::sin(F_X0);
        F_cosChi0 = std::cos(F_X0);
        F_2Rk0 = 2 * F_Rmn * FKoFact;
        ConformalLatCoefs(e, F_cl[0], F_cl[1], F_cl[2], F_cl[3]);
        if (!Finite(F_X0) || !Finite(F_c) || !Finite(F_Cg) || !Finite(F_Ch) || !(F_c > 0))
          FHasIniError = true;
      } else {
        F_X0 = 2 * std::atan(std::sqrt(S1 * std::pow(S2, e))) - kHalfPi;
        F_sinX0 = std::sin(F_X0);
        F_cosX0 = std::cos(F_X0);
        const double m1 = F_cosP0 / std::sqrt(1 - e * e * F_sinP0 * F_sinP0);
        F_akm0 = 2 * FElpA * FKoFact * m1;
        if (!Finite(F_X0) || !Finite(F_akm0)) FHasIniError = true;
      }
    }
  }
  HasError = FHasIniError;
}

// The sine and cosine of the conformal longitude from the central meridian.
// Near that meridian (within 0.25 rad, about 14 degrees, where a zone's
// points lie) their series to the 15th and 14th powers are exact to well
// under a unit in the last place and cost a fraction of the library calls;
// farther out the library's functions. The same routine serves one point
// and a batch, so both give the same coordinates.
static inline void NearSinCos(double x, double& s, double& c) {
  if (!(std::fabs(x) <= 0.25)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  const double z = x * x;
  s = x + x * z *
              (-1.0 / 6 +
               z * (1.0 / 120 +
                    z * (-1.0 / 5040 +
                         z * (1.0 / 362880 + z * (-1.0 / 39916800 + z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000)))))));
  c = 1 + z * (-0.5 +
               z * (1.0 / 24 +
                    z * (-1.0 / 720 +
                         z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600 + z * (-1.0 / 87178291200)))))));
}

void TProjStereo::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                             bool& HasError) const {
  bool err = false;
  if (FUseCoefConst) PolyPLtoNE(Phi, Lam, Xn, Ye, err);
  else ProjPLtoNE(Phi, Lam, Xn, Ye, err);
  HasError = err;
}

void TProjStereo::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                             bool& HasError) const {
  bool err = false;
  if (FUseCoefConst) PolyNEtoPL(Xn, Ye, Phi, Lam, err);
  else ProjNEtoPL(Xn, Ye, Phi, Lam, err);
  if (err) HasError = true;
}

namespace {

// Sum over j of v^(2j + odd) · (sum over k of M[k][j] · u^k); a power with
// exponent 0 is 1, also of 0.
inline double PolySum(const TMatrCoef& M, double u, double v, bool odd) {
  const double v2 = v * v;
  double vp = odd ? v : 1.0;
  double s = 0;
  for (int j = 0; j < 4; ++j) {
    double inner = M[6][j];
    for (int k = 5; k >= 0; --k) inner = inner * u + M[k][j];
    s += vp * inner;
    vp *= v2;
  }
  return s;
}

}  // namespace

void TProjStereo::PolyPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                             bool& HasError) const {
  if (FOnlyLocal) {
    const double dl = NormLon180(Lam - FLnatorig);
    if (std::fabs(dl) > 30.000001 || Phi < FPnatorig - 15 - 1e-6 ||
        Phi > FPnatorig + 15 + 1e-6) {
      HasError = true;
      return;
    }
  }
  const double u = 1e-4 * (Phi - FPnatorig) * 3600;
  const double v = 1e-4 * (Lam - FLnatorig) * 3600;
  const double SN = PolySum(FMa_CoefPLtoNE, u, v, false);
  const double SE = PolySum(FMb_CoefPLtoNE, u, v, true);
  Xn = FNFals + SN * FKoFact;
  Ye = FEFals + SE * FKoFact;
}

void TProjStereo::PolyNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                             bool&) const {
  const double u = 1e-5 * (Xn - FNFals) / FKoFact;
  const double v = 1e-5 * (Ye - FEFals) / FKoFact;
  const double SP = PolySum(FMA_CoefNEtoPL, u, v, false);
  const double SL = PolySum(FMB_CoefNEtoPL, u, v, true);
  const double phi = FPnatorig + SP / 3600;
  const double lam = FLnatorig + SL / 3600;
  Phi = phi;
  Lam = lam;
}

void TProjStereo::ProjPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                             bool& HasError) const {
  if (FUsePolar) {
    ProjGuardedForward(*FProjPolarStereoVarABC, Phi, Lam, Xn, Ye, HasError);
    return;
  }
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = DegToRad(lon) - F_L0;
  double x, y;
  if (FIsSphere) {
    const double sp = std::sin(phi), cp = std::cos(phi);
    const double sdl = std::sin(dl), cdl = std::cos(dl);
    if (FEmisfera == tePolSud) {
      const double t = std::tan((phi + kHalfPi) / 2);
      x = t * sdl;
      y = t * cdl;
    } else if (FEmisfera == tePolNord) {
      const double t = std::tan((kHalfPi - phi) / 2);
      x = t * sdl;
      y = -t * cdl;
    } else {
      const double D = 1 + F_sinP0 * sp + F_cosP0 * cp * cdl;
      if (std::fabs(D) < 1e-10) {
        x = y = 0;
      } else {
        y = (F_cosP0 * sp - F_sinP0 * cp * cdl) / D;
        x = cp * sdl / D;
      }
    }
    const double k2 = 2 * FElpA * FKoFact;
    Xn = FNFals + k2 * y;
    Ye = FEFals + k2 * x;
    return;
  }
  // The ellipsoid's ways need no cosine of the latitude: the sine is taken
  // on its own in each branch, so that the compiler does not join it with
  // the sphere's cosine into one sine-and-cosine call (which costs about
  // twice a sine and gives the same sine).
  const double sp = std::sin(phi);
  if (!FIsOldVariant) {
    const double dL = ConfLongitude(dl);
    double sChi = 1, cChi = 0;
    if (!ConfPole(sp)) {
      double Sa, Sb;
      ConfRatios(sp, Sa, Sb);
      const double h = ConfH(std::log(Sa), std::log(Sb));
      const double t = ConfT(h);
      double th;
      ConfTanhCos(t, std::sqrt(t), th, cChi);
      sChi = ConfSin(h, th);
    }
    double D, y, x, sdL, cdL;
    NearSinCos(dL, sdL, cdL);
    ConfOffsets(sChi, cChi, sdL, cdL, D, y, x);
    ConfPlane(D, y, x, Xn, Ye);
    return;
  }
  // Snyder's ellipsoidal oblique stereographic.
  const double es = F_e * sp;
  const double X =
      2 * std::atan(std::sqrt((1 + sp) / (1 - sp) * std::pow((1 - es) / (1 + es), F_e))) -
      kHalfPi;
  const double sX = std::sin(X), cX = std::cos(X);
  const double sdl = std::sin(dl), cdl = std::cos(dl);
  const double D = F_cosX0 * (1 + F_sinX0 * sX + F_cosX0 * cX * cdl);
  if (std::fabs(D) < 1e-10) {
    Xn = FNFals;
    Ye = FEFals;
    HasError = true;
    return;
  }
  const double A = F_akm0 / D;
  y = A * (F_cosX0 * sX - F_sinX0 * cX * cdl);
  x = A * cX * sdl;
  Xn = FNFals + y;
  Ye = FEFals + x;
}

inline double TProjStereo::ConfLongitude(double dl) const {
  double dL = F_n * NormAnglePi(dl);
  if (dL < -kPi) dL = -kPi;
  else if (dL > kPi) dL = kPi;
  return dL;
}

// Through the conformal sphere: w = c·(Sa·Sb^e)^n, sin χ = (w - 1)/(w + 1)
// and cos χ = 2·sqrt(w)/(w + 1), written with logarithms so that one
// exponential gives both. At the pole sin χ = 1 and cos χ = 0.
inline bool TProjStereo::ConfPole(double sp) { return std::fabs(sp - 1) < 1e-10; }

inline void TProjStereo::ConfRatios(double sp, double& Sa, double& Sb) const {
  const double es = F_e * sp;
  Sa = (1 + sp) / (1 - sp);
  Sb = (1 - es) / (1 + es);
}

// h = ln(w)/2 from ln Sa and ln Sb.
inline double TProjStereo::ConfH(double lnSa, double lnSb) const {
  return 0.5 * (F_lnC + F_n * (lnSa + F_e * lnSb));
}

inline double TProjStereo::ConfT(double h) { return std::exp(-2 * std::fabs(h)); }

// w = exp(2h): sin χ = tanh h, cos χ = 1/cosh h. From t = exp(-2·|h|) and
// its square root: tanh |h| and cos χ; then sin χ with the sign of h.
inline void TProjStereo::ConfTanhCos(double t, double sqrtT, double& th, double& cChi) {
  th = (1 - t) / (1 + t);
  cChi = 2 * sqrtT / (1 + t);
}

inline double TProjStereo::ConfSin(double h, double th) { return h < 0 ? -th : th; }

// The plane point from the origin, and the denominator D of its formulas.
inline void TProjStereo::ConfOffsets(double sChi, double cChi, double sdL, double cdL, double& D,
                                     double& y, double& x) const {
  D = 1 + sChi * F_sinChi0 + cChi * F_cosChi0 * cdL;
  const double k = F_2Rk0 / D;
  y = k * (sChi * F_cosChi0 - cChi * F_sinChi0 * cdL);
  x = k * cChi * sdL;
}

// The plane point; where D vanishes (the antipode of the origin) the false
// origin.
inline void TProjStereo::ConfPlane(double D, double y, double x, double& Xn, double& Ye) const {
  const bool none = std::fabs(D) < 1e-10;
  Xn = FNFals + (none ? 0.0 : y);
  Ye = FEFals + (none ? 0.0 : x);
}

bool TProjStereo::CalcPLtoNEMany(int n, const double* Phi, const double* Lam, double* Xn,
                                 double* Ye, bool* HasError) const {
  if (FHasIniError || FUseCoefConst || FUsePolar || FIsSphere || FIsOldVariant) return false;
  // Each step over a block of points before the next: the calls of one step
  // are independent of each other, so the processor runs several points'
  // calls at once, where one point's steps would wait on each other, and
  // the arithmetic between the calls runs on several points per
  // instruction. Every point takes the same operations in the same order as
  // on its own.
  constexpr int kBlock = 64;
  alignas(16) double v[kBlock], w[kBlock], u[kBlock], q[kBlock], dL[kBlock], sChi[kBlock],
      cChi[kBlock];
  bool ok[kBlock];
  // A whole block runs its steps over kBlock points (a count the compiler
  // knows); the last, short one over its own points only, so that a call
  // for one point costs one point's calls, not a block's or two points'.
  auto block = [&](const int b, const int m, const int k) {
    // The guard's test first: a point with a coordinate that is not a
    // finite number fails before it is converted (here it goes through the
    // steps as 0, 0 and its results are left out).
    for (int i = 0; i < k; ++i) {
      const bool in = i < m && std::isfinite(Phi[b + i] + Lam[b + i]);
      ok[i] = in;
      double lat, lon;
      NormLatLonNear(in ? Phi[b + i] : 0.0, in ? Lam[b + i] : 0.0, FLnatorig, lat, lon);
      v[i] = DegToRad(lat);
      dL[i] = ConfLongitude(DegToRad(lon) - F_L0);
    }
    for (int i = 0; i < k; ++i) v[i] = std::sin(v[i]);  // sin φ
    for (int i = 0; i < k; ++i) ConfRatios(v[i], u[i], w[i]);
    for (int i = 0; i < k; ++i) u[i] = std::log(u[i]), w[i] = std::log(w[i]);
    for (int i = 0; i < k; ++i) u[i] = ConfH(u[i], w[i]);  // h
    for (int i = 0; i < k; ++i) w[i] = ConfT(u[i]);        // t
#if defined(__SSE2__)
    // Two roots an instruction: the same correctly rounded roots (t is never
    // negative, so no error is to be reported).
    for (int i = 0; i + 1 < k; i += 2) _mm_store_pd(q + i, _mm_sqrt_pd(_mm_load_pd(w + i)));
    if (k & 1) q[k - 1] = std::sqrt(w[k - 1]);
#else
    for (int i = 0; i < k; ++i) q[i] = std::sqrt(w[i]);
#endif
    for (int i = 0; i < k; ++i) ConfTanhCos(w[i], q[i], sChi[i], cChi[i]);
    for (int i = 0; i < k; ++i) {
      const bool pole = ConfPole(v[i]);
      sChi[i] = pole ? 1.0 : ConfSin(u[i], sChi[i]);
      cChi[i] = pole ? 0.0 : cChi[i];
    }
    for (int i = 0; i < k; ++i) NearSinCos(dL[i], v[i], dL[i]);
    for (int i = 0; i < k; ++i) ConfOffsets(sChi[i], cChi[i], v[i], dL[i], q[i], u[i], w[i]);
    for (int i = 0; i < m; ++i) {
      double xn, ye;
      ConfPlane(q[i], u[i], w[i], xn, ye);
      // The guard's test of the result.
      const bool good = ok[i] && std::isfinite(xn + ye);
      Xn[b + i] = good ? xn : kInf;
      Ye[b + i] = good ? ye : kInf;
      HasError[b + i] = !good;
    }
  };
  int b = 0;
  for (; b + kBlock <= n; b += kBlock) block(b, kBlock, kBlock);
  if (b < n) block(b, n - b, n - b);
  return true;
}

void TProjStereo::ProjNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                             bool& HasError) const {
  if (FUsePolar) {
    ProjGuardedInverse(*FProjPolarStereoVarABC, Xn, Ye, Phi, Lam, HasError);
    return;
  }
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double rho = std::sqrt(x * x + y * y);
  if (std::fabs(rho) < 1e-10) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  double phi, lam;
  if (FIsSphere) {
    const double c = 2 * std::atan2(rho, 2 * FElpA * FKoFact);
    const double sc = std::sin(c), cc = std::cos(c);
    phi = SafeArcSin(cc * F_sinP0 + y * sc * F_cosP0 / rho);
    if (FEmisfera == tePolSud) lam = F_L0 + std::atan2(x, y);
    else if (FEmisfera == tePolNord) lam = F_L0 + std::atan2(x, -y);
    else lam = F_L0 + std::atan2(x * sc, rho * F_cosP0 * cc - y * F_sinP0 * sc);
  } else if (!FIsOldVariant) {
    const double n = F_n, e = F_e;
    const double i = std::atan2(x, F_Ch + y);
    const double j = std::atan2(x, F_Cg - y) - i;
    double t = j + 2 * i;
    if (t <= -kPi) t = -n * kPi;
    else if (t >= kPi) t = n * kPi;
    lam = F_L0 + t / n;
    const double chi = F_X0 + 2 * std::atan2(y - x * std::tan(j / 2), F_2Rk0);
    const double sChi = std::sin(chi);
    if (std::fabs(std::fabs(sChi) - 1) < 1e-10) {
      phi = chi < 0 ? -kHalfPi : kHalfPi;
    } else {
      const double psi = 0.5 * std::log((1 + sChi) / (F_c * (1 - sChi))) / n;
      // ψ is the isometric latitude: the corrections start from the series
      // of the geodetic latitude in the conformal one, atan(sinh ψ), which
      // leaves them one or two rounds instead of four or five.
      const double chiC = std::atan(std::sinh(psi));
      const double s2 = std::sin(2 * chiC), c2 = std::cos(2 * chiC);
      const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
      phi = chiC + F_cl[0] * s2 + F_cl[1] * s4 + F_cl[2] * (s4 * c2 + c4 * s2) +
            F_cl[3] * 2 * s4 * c4;
      const double k = 1 / (1 - e * e);
      // A latitude that needs a thirtieth correction fails the point.
      for (int it = 1;; ++it) {
        if (it >= 30) {
          HasError = true;
          return;
        }
        const double s = std::sin(phi), c = std::cos(phi);
        // ln(tan(φ/2 + π/4)·((1 - e sin φ)/(1 + e sin φ))^(e/2)) - ψ
        const double f = std::atanh(s) - e * std::atanh(e * s) - psi;
        const double d = f * c * (1 - e * e * s * s) * k;
        phi -= d;
        if (!(std::fabs(d) > 1e-13)) break;
      }
    }
  } else {
    const double e = F_e;
    const double ce = 2 * std::atan2(rho * F_cosX0, F_akm0);
    const double sce = std::sin(ce), cce = std::cos(ce);
    const double chi = SafeArcSin(cce * F_sinX0 + y * sce * F_cosX0 / rho);
    lam = F_L0 + std::atan2(x * sce, rho * F_cosX0 * cce - y * F_sinX0 * sce);
    const double tc = std::tan(kPi / 4 + chi / 2);
    phi = chi;
    for (int it = 1;; ++it) {
      if (it >= 30) {
        HasError = true;
        return;
      }
      const double es = e * std::sin(phi);
      const double next = 2 * std::atan(tc * std::pow((1 + es) / (1 - es), e / 2)) - kHalfPi;
      const double d = next - phi;
      phi = next;
      if (!(std::fabs(d) > 1e-13)) break;
    }
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjStereo::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                             double& LmaxParal_15d, double& LmaxMerid_15d) const {
  if (FUsePolar) {
    FProjPolarStereoVarABC->GetMapSize(Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
    return;
  }
  StartBox(Emin, Nmin, Emax, Nmax, LmaxParal_15d, LmaxMerid_15d);
  const double p0 = FPnatorig, l0 = FLnatorig;
  double pts[5][2];
  if (FOnlyLocal && FUseCoefConst) {
    const double q[5][2] = {{p0, l0}, {p0 + 15, l0}, {p0 - 15, l0}, {p0, l0 - 30}, {p0, l0 + 30}};
    std::copy(&q[0][0], &q[0][0] + 10, &pts[0][0]);
  } else {
    const double q[5][2] = {
        {p0, l0}, {-p0, l0 - 120}, {-p0, l0 + 120}, {75, l0 - 180}, {-75, l0 - 180}};
    std::copy(&q[0][0], &q[0][0] + 10, &pts[0][0]);
  }
  for (const auto& p : pts) {
    double n, e;
    bool err = false;
    ProjGuardedForward(*this, p[0], p[1], n, e, err);
    if (!err) Widen(n, e, Emin, Nmin, Emax, Nmax);
  }
  LmaxParal_15d = LmaxMerid_15d = MaxReal(Emax - Emin, Nmax - Nmin);
}

COORDIX_PROJ_FAMILY(ProjFamStereo) {
  reg.Add(PJsterea, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjStereo>(err, false, a, f, ep);
  });
  reg.Add(PJstere, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjStereo>(err, true, a, f, ep);
  });
  reg.Add(PJups, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjPolarStereoVarABC>(err, 1, a, f, ep);
  });
  reg.Add(PJpsb, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjPolarStereoVarABC>(err, 2, a, f, ep);
  });
  reg.Add(PJpsc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjPolarStereoVarABC>(err, 3, a, f, ep);
  });
}

}  // namespace coordix
