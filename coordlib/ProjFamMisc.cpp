#include "ProjFamMisc.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

// ---- Van der Grinten ----

TProjVanDerGrinten::TProjVanDerGrinten(double ElpA, double, const TElemProj& ElemProj,
                                       bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  HasError = false;
}

void TProjVanDerGrinten::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                    bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = NormAnglePi(DegToRad(lon) - F_L0);
  const double R = FElpA;
  const double theta = SafeArcSin(std::fabs(2.0 * phi / kPi));
  double x, y;
  if (std::fabs(phi) < 1e-10) {
    x = R * dl;
    y = 0;
  } else if (std::fabs(dl) < 1e-10 || SameReal(std::fabs(phi), kHalfPi, 1e-10)) {
    x = 0;
    y = kPi * R * std::tan(theta / 2.0);
    if (phi < 0) y = -y;
  } else {
    const double A = 0.5 * std::fabs(kPi / dl - dl / kPi);
    const double st = std::sin(theta), ct = std::cos(theta);
    const double G = ct / (st + ct - 1.0);
    const double P = G * (2.0 / st - 1.0);
    const double Q = A * A + G;
    const double P2 = P * P, A2 = A * A;
    // The radicands multiplied out, so that near the central meridian, where
    // A grows without bound, no A^4 terms cancel:
    //   A²(G - P²)² - (P² + A²)(G² - P²) = P²(A²(1 - 2G + P²) + P² - G²)
    //   (A² + 1)(P² + A²) - Q²           = A²(P² + 1 - 2G) + P² - G²
    // and where G - P² < 0 the numerator A(G - P²) + S is taken as
    // (P² + A²)(P² - G²)/(S - A(G - P²)).
    const double M = G - P2;
    const double S = std::fabs(P) * std::sqrt(A2 * (1.0 - 2.0 * G + P2) + P2 - G * G);
    x = M >= 0 ? kPi * R * (A * M + S) / (P2 + A2) : kPi * R * (P2 - G * G) / (S - A * M);
    if (dl < 0) x = -x;
    y = kPi * R * (P * Q - A * std::sqrt(A2 * (P2 + 1.0 - 2.0 * G) + P2 - G * G)) / (P2 + A2);
    if (phi < 0) y = -y;
  }
  const double ye = FEFals + FKoFact * x, xn = FNFals + FKoFact * y;
  Xn = xn;
  Ye = ye;
}

void TProjVanDerGrinten::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                    bool&) const {
  const double x = (Ye - FEFals) / FKoFact, y = (Xn - FNFals) / FKoFact;
  double phi, lam;
  if (std::fabs(x) < 1e-5 && std::fabs(y) < 1e-5) {
    phi = 0;
    lam = F_L0;
  } else {
    const double X = x / (kPi * FElpA), Y = y / (kPi * FElpA);
    const double X2 = X * X, Y2 = Y * Y, r = X2 + Y2;
    const double c1 = -std::fabs(Y) * (1.0 + r);
    const double c2 = c1 - 2.0 * Y2 + X2;
    const double c3 = -2.0 * c1 + 1.0 + 2.0 * Y2 + r * r;
    const double d = Y2 / c3 + (2.0 * c2 * c2 * c2 / (c3 * c3 * c3) - 9.0 * c1 * c2 / (c3 * c3)) / 27.0;
    const double a1 = (c1 - c2 * c2 / (3.0 * c3)) / c3;
    const double m1 = 2.0 * std::sqrt(-a1 / 3.0);
    const double th1 = SafeArcCos(3.0 * d / (a1 * m1)) / 3.0;
    phi = kPi * (-m1 * std::cos(th1 + kPi / 3.0) - c2 / (3.0 * c3));
    if (Y < 0) phi = -phi;
    // lambda - lambda_c = pi (u + sqrt(u² + 4X²)) / (2X) with u = X² + Y² - 1;
    // inside the bounding circle (u <= 0) the same value is taken as
    // 2 pi X / (sqrt(u² + 4X²) - u), which loses no digits near the central
    // meridian. Only X = 0 itself is the central meridian.
    const double u = r - 1.0, w = std::sqrt(u * u + 4.0 * X2);
    if (X == 0) lam = F_L0;
    else if (u <= 0) lam = F_L0 + 2.0 * kPi * X / (w - u);
    else lam = F_L0 + kPi * (u + w) / (2.0 * X);
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjVanDerGrinten::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                    double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this, {{0, 0}, {0, lc + 179.999}, {0, lc - 179.999}, {90, lc}, {-90, lc}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

// ---- New Zealand Map Grid ----

namespace {

// The published constants of the method (EPSG guidance, method 9811).
constexpr double kA[10] = {0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                           -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};
constexpr TComplex kB[6] = {{0.7557853228, 0.0},        {0.249204646, 0.003371507},
                            {-0.001541739, 0.041058560}, {-0.10162907, 0.01727609},
                            {-0.26623489, -0.36249218},  {-0.6870983, -1.1651967}};
constexpr TComplex kC[6] = {{1.3231270439, 0.0},         {-0.577245789, -0.007809598},
                            {0.508307513, -0.112208952}, {-0.15094762, 0.18200602},
                            {1.01418179, 1.64497696},    {1.9660549, 2.5127645}};
constexpr double kD[9] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                          0.007317,     0.01220,      0.00394,     -0.0013};

// Σ c[k]·x^(k+1), Horner from the last coefficient.
template <int N>
double RealSeries(const double (&c)[N], double x) {
  double s = c[N - 1];
  for (int k = N - 2; k >= 0; --k) s = c[k] + x * s;
  return x * s;
}

}  // namespace

TProjNewZealandMapGrid::TProjNewZealandMapGrid(double ElpA, double ElpF,
                                               const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e)) FHasIniError = true;
  HasError = FHasIniError;
}

void TProjNewZealandMapGrid::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                        bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  if (FOnlyLocal) {
    if (std::fabs(NormLon180(Lam - FLnatorig)) > 30.000001 || Phi < FPnatorig - 15 - 1e-6 ||
        Phi > FPnatorig + 15 + 1e-6) {
      HasError = true;
      return;
    }
  }
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double dphi = RadToDeg(phi - F_P0) * 0.036;
  const double dpsi = RealSeries(kA, dphi);
  const TComplex zeta{dpsi, NormAnglePi(lam - F_L0)};
  const TComplex z = ComplexSeries(zeta, kB, 6);
  const double xn = FNFals + FElpA * z.r, ye = FEFals + FElpA * z.i;
  Xn = xn;
  Ye = ye;
}

void TProjNewZealandMapGrid::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                        bool& HasError) const {
  const TComplex z{(Xn - FNFals) / FElpA, (Ye - FEFals) / FElpA};
  TComplex zeta = ComplexSeries(z, kC, 6);
  for (int step = 0; step < 2; ++step) {
    // numerator z + Σ (k-1)·Bk·ζ^k, denominator Σ k·Bk·ζ^(k-1)
    TComplex num = z, den{0, 0};
    TComplex pw{1, 0};  // ζ^(k-1)
    for (int k = 1; k <= 6; ++k) {
      den = ComplexAdd(den, ComplexScale(ComplexMul(kB[k - 1], pw), double(k)));
      pw = ComplexMul(pw, zeta);  // now ζ^k
      num = ComplexAdd(num, ComplexScale(ComplexMul(kB[k - 1], pw), double(k - 1)));
    }
    bool fail = false;
    zeta = ComplexDiv(num, den, fail);
    if (fail) { HasError = true; return; }
  }
  const double lam = F_L0 + zeta.i;
  const double dpsi = zeta.r;
  const double dphi = RealSeries(kD, dpsi);
  const double phi = F_P0 + DegToRad(dphi / 0.036);
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjNewZealandMapGrid::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                        double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double p0 = FPnatorig, l0 = FLnatorig;
  box.AddSamples(*this, {{p0, l0}, {p0, l0 - 30}, {p0, l0 + 30}, {p0 - 15, l0}, {p0 + 15, l0}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 3;
  LmaxMerid_15d = (Nmax - Nmin) / 2;
}

COORDIX_PROJ_FAMILY(ProjFamMisc) {
  reg.Add(PJvandg, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjVanDerGrinten>(err, a, f, ep);
  });
  reg.Add(PJnzmg, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjNewZealandMapGrid>(err, a, f, ep);
  });
}

}  // namespace coordix
