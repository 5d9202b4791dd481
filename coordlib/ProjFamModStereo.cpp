#include "ProjFamModStereo.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "TranGeo.h"

namespace coordix {

namespace {

// The published coefficient sets (real, imaginary), lowest power first.
const TComplexArray kLeeOs = {{0.721316, 0}, {0, 0}, {-0.00881625, -0.00617325}};
const TComplexArray kMilOs = {{0.9245, 0}, {0, 0}, {0.01943, 0}};
const TComplexArray kGs48 = {{0.98879, 0}, {0, 0}, {-0.050909, 0}, {0, 0}, {0.075528, 0}};
const TComplexArray kGs50Ell = {
    {0.9827497, 0},           {0.0210669, 0.0053804},   {-0.1031415, -0.0571664},
    {-0.0323337, -0.0322847}, {0.0502303, 0.1211983},   {0.0251805, 0.0895678},
    {-0.0012315, -0.1416121}, {0.0072202, -0.1317091},  {-0.0194029, 0.0759677},
    {-0.0210072, 0.0834037}};
const TComplexArray kGs50Sph = {
    {0.984299, 0},            {0.0211642, 0.0037608},   {-0.1036018, -0.0575102},
    {-0.0329095, -0.0320119}, {0.0499471, 0.1223335},   {0.026046, 0.0899805},
    {0.0007388, -0.1435792},  {0.0075848, -0.1334108},  {-0.0216473, 0.0776645},
    {-0.0225161, 0.0853673}};
const TComplexArray kAlskEll = {{0.9945303, 0},           {0.0052083, -0.0027404},
                                {0.0072721, 0.0048181},   {-0.0151089, -0.1932526},
                                {0.0642675, -0.1381226},  {0.3582802, -0.2884586}};
const TComplexArray kAlskSph = {{0.9972523, 0},           {0.0052513, -0.0041175},
                                {0.0074606, 0.0048125},   {-0.0153783, -0.1968253},
                                {0.0636871, -0.1408027},  {0.3660976, -0.2937382}};

// Conformal latitude of a geodetic latitude (identity on the sphere, e = 0).
double ConformalLat(double phi, double e) {
  const double es = e * std::sin(phi);
  return 2.0 * std::atan(std::tan((phi + kHalfPi) / 2.0) *
                         std::pow((1.0 - es) / (1.0 + es), e / 2.0)) -
         kHalfPi;
}

}  // namespace

TProjModStereo::TProjModStereo(int Varianta, double ElpA, double ElpF,
                               const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FVarianta = Varianta;
  F_dP = kPi / 3.0;
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  switch (Varianta) {
    case 1: FAB = kLeeOs; break;
    case 2: FAB = kMilOs; break;
    case 3: FAB = kGs48; F_dP = kPi / 4.0; break;
    case 4: FAB = FIsSphere ? kGs50Sph : kGs50Ell; F_dP = kPi / 6.0; break;
    case 5: FAB = FIsSphere ? kAlskSph : kAlskEll; F_dP = 0.46199891964555784; break;
    default: break;
  }
  FCount = int(FAB.size());
  double chi0 = F_P0;
  if (!FIsSphere) {
    if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    chi0 = ConformalLat(F_P0, F_e);
  }
  F_sinC = std::sin(chi0);
  F_cosC = std::cos(chi0);
  if (!std::isfinite(F_sinC) || !std::isfinite(F_cosC)) FHasIniError = true;
  HasError = FHasIniError;
}

void TProjModStereo::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = DegToRad(lon) - F_L0;
  if (FOnlyLocal) {
    if (std::fabs(NormAnglePi(dlam)) > kPi / 3.0 + 1e-6 ||
        phi < std::max(F_P0 - F_dP, -kHalfPi) - 1e-6 ||
        phi > std::min(F_P0 + F_dP, kHalfPi) + 1e-6) {
      HasError = true;
      return;
    }
  }
  const double chi = FIsSphere ? phi : ConformalLat(phi, F_e);
  const double sinChi = std::sin(chi), cosChi = std::cos(chi);
  const double cosDl = std::cos(dlam);
  const double s = 2.0 / (1.0 + F_sinC * sinChi + F_cosC * cosChi * cosDl);
  const TComplex z{s * cosChi * std::sin(dlam), s * (F_cosC * sinChi - F_sinC * cosChi * cosDl)};
  const TComplex w = ComplexSeries(z, FAB, FCount);
  Ye = FEFals + FElpA * FKoFact * w.r;
  Xn = FNFals + FElpA * FKoFact * w.i;
}

void TProjModStereo::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                bool& HasError) const {
  const TComplex t{(Ye - FEFals) / FKoFact / FElpA, (Xn - FNFals) / FKoFact / FElpA};
  TComplex p = t;
  // Newton's method on f(p) = series(p) - t; up to 30 steps.
  bool converged = false;
  for (int step = 1; step <= 30; ++step) {
    TComplex d;
    TComplex f = ComplexSeriesDeriv(p, FAB, FCount, d);
    f.r -= t.r;
    f.i -= t.i;
    const double l = d.r * d.r + d.i * d.i;
    const TComplex delta{-(f.r * d.r + f.i * d.i) / l, -(f.i * d.r - f.r * d.i) / l};
    p.r += delta.r;
    p.i += delta.i;
    if (!std::isfinite(p.r) || !std::isfinite(p.i)) break;
    if (std::fabs(delta.r) + std::fabs(delta.i) <= 1e-10) { converged = true; break; }
  }
  if (!converged) { HasError = true; return; }
  const double rho = std::hypot(p.r, p.i);
  if (rho <= 1e-5) {
    Phi = FPnatorig;
    Lam = FLnatorig;
    return;
  }
  const double c = 2.0 * std::atan(rho / 2.0);
  const double sinc = std::sin(c), cosc = std::cos(c);
  const double chi = SafeArcSin(cosc * F_sinC + p.i * sinc * F_cosC / rho);
  double phi = chi;
  converged = false;
  for (int step = 1; step <= 30; ++step) {
    const double es = F_e * std::sin(phi);
    const double dphi = 2.0 * std::atan(std::tan((chi + kHalfPi) / 2.0) *
                                        std::pow((1.0 + es) / (1.0 - es), F_e / 2.0)) -
                        kHalfPi - phi;
    phi += dphi;
    if (!std::isfinite(phi)) break;
    if (std::fabs(dphi) <= 1e-11) { converged = true; break; }
  }
  if (!converged) { HasError = true; return; }
  const double lam = F_L0 + std::atan2(p.r * sinc, rho * F_cosC * cosc - p.i * F_sinC * sinc);
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjModStereo::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double dPdeg = RadToDeg(F_dP);
  box.AddSamples(*this, {{FPnatorig, FLnatorig},
                         {FPnatorig, FLnatorig - 59.999},
                         {FPnatorig, FLnatorig + 59.999},
                         {std::min(FPnatorig + dPdeg - 0.001, 90.0), FLnatorig},
                         {std::max(FPnatorig - dPdeg + 0.001, -90.0), FLnatorig}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = LmaxMerid_15d = kMissing;
  if (box.Emax >= box.Emin) LmaxParal_15d = LmaxMerid_15d = MaxReal(Emax - Emin, Nmax - Nmin);
}

COORDIX_PROJ_FAMILY(ProjFamModStereo) {
  reg.Add(PJlee_os, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModStereo>(err, 1, a, f, ep);
  });
  reg.Add(PJmil_os, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModStereo>(err, 2, a, f, ep);
  });
  reg.Add(PJgs48, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModStereo>(err, 3, a, f, ep);
  });
  reg.Add(PJgs50, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModStereo>(err, 4, a, f, ep);
  });
  reg.Add(PJalsk, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjModStereo>(err, 5, a, f, ep);
  });
}

}  // namespace coordix
