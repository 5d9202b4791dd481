#include "ProjFamLaborde.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

namespace {
// ln(tan(pi/4 + phi/2)·((1 - e sin phi)/(1 + e sin phi))^(e/2))
double IsoLat(double phi, double e) {
  const double es = e * std::sin(phi);
  return std::log(std::tan(kPi / 4 + phi / 2) * std::pow((1 - es) / (1 + es), e / 2));
}
}  // namespace

TProjLaborde::TProjLaborde(double ElpA, double ElpF, const TElemProj& ElemProj,
                           bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FPprojcentr = ElemProj.Porigin;
  FAzimLine = ElemProj.P1spOrAzim;
  F_Pc = DegToRad(FPprojcentr);
  F_P1 = std::fmin(F_Pc + DegToRad(30), kHalfPi);
  F_P2 = std::fmax(F_Pc - DegToRad(30), -kHalfPi);
  const double ac = DegToRad(FAzimLine);
  F_sin2Ac = std::sin(2 * ac);
  F_cos2Ac = std::cos(2 * ac);
  if (!SetUpEccentricity(HasError)) return;
  const double e2 = F_e * F_e;
  const double sp = std::sin(F_Pc), cp = std::cos(F_Pc);
  F_P = std::sqrt(1 + e2 * cp * cp * cp * cp / (1 - e2));
  const double fs = SafeArcSin(sp / F_P);
  F_sinFs = std::sin(fs);
  F_cosFs = std::cos(fs);
  F_R = FElpA * FKoFact * std::sqrt(1 - e2) / (1 - e2 * sp * sp);
  F_C = std::log(std::tan(kPi / 4 + fs / 2)) - F_P * IsoLat(F_Pc, F_e);
  FHasIniError = AnyNanOrInf(F_R, F_C);
  HasError = FHasIniError;
}

void TProjLaborde::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                              bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  if (FOnlyLocal && (std::fabs(dlam) > kPi / 4 + 1e-6 || phi < F_P2 - 1e-6 ||
                     phi > F_P1 + 1e-6)) {
    HasError = true;
    return;
  }
  const double L = F_P * dlam;
  double P;
  if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) P = phi;
  else P = 2 * std::atan(std::exp(F_C + F_P * IsoLat(phi, F_e))) - kHalfPi;
  const double U = std::cos(P) * std::cos(L) * F_cosFs + std::sin(P) * F_sinFs;
  const double V = std::cos(P) * std::cos(L) * F_sinFs - std::sin(P) * F_cosFs;
  const double W = std::cos(P) * std::sin(L);
  const double d = std::sqrt(U * U + V * V);
  double Lp, Pp;
  if (d < 1e-10) {
    Lp = 0;
    Pp = W >= 0 ? kHalfPi : -kHalfPi;
  } else {
    Lp = 2 * std::atan2(V, U + d);
    Pp = std::atan2(W, d);
  }
  const TComplex G{(1 - F_cos2Ac) / 12, F_sin2Ac / 12};
  const TComplex H{-Lp, std::log(std::tan(kPi / 4 + Pp / 2))};
  const TComplex Z = ComplexAdd(H, ComplexMul4(G, H, H, H));
  const double ye = FEFals + F_R * Z.i;
  const double xn = FNFals + F_R * Z.r;
  Xn = xn;
  Ye = ye;
}

void TProjLaborde::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                              bool& HasError) const {
  const TComplex G{(1 - F_cos2Ac) / 12, F_sin2Ac / 12};
  const TComplex H0{(Xn - FNFals) / F_R, (Ye - FEFals) / F_R};
  bool fail = false;
  TComplex H1 = ComplexMul(
      H0, ComplexInv(ComplexAdd(H0, ComplexMul4(G, H0, H0, H0)), fail));
  TComplex r = ComplexSub(ComplexSub(H0, H1), ComplexMul4(G, H1, H1, H1));
  int n = 0;
  while (std::fabs(r.r) > 1e-11 && n < 30) {
    ++n;
    const TComplex num = ComplexAdd(H0, ComplexScale(ComplexMul4(G, H1, H1, H1), 2));
    const TComplex den = ComplexAddReal(ComplexScale(ComplexMul3(G, H1, H1), 3), 1);
    H1 = ComplexMul(num, ComplexInv(den, fail));
    r = ComplexSub(ComplexSub(H0, H1), ComplexMul4(G, H1, H1, H1));
  }
  if (fail || (n == 30 && std::fabs(r.r) > 1e-11)) HasError = true;
  const double Lp = -H1.r;
  const double Pp = 2 * std::atan(std::exp(H1.i)) - kHalfPi;
  const double U = std::cos(Pp) * std::cos(Lp) * F_cosFs + std::cos(Pp) * std::sin(Lp) * F_sinFs;
  const double V = std::sin(Pp);
  const double W = std::cos(Pp) * std::cos(Lp) * F_sinFs - std::cos(Pp) * std::sin(Lp) * F_cosFs;
  const double d = std::sqrt(U * U + V * V);
  double L, P;
  if (d < 1e-10) {
    L = 0;
    P = W >= 0 ? kHalfPi : -kHalfPi;
  } else {
    L = 2 * std::atan2(V, U + d);
    P = std::atan2(W, d);
  }
  const double lam = F_L0 + L / F_P;
  double phi;
  if (std::fabs(std::fabs(P) - kHalfPi) < 1e-10) {
    phi = P;
  } else {
    const double q = (std::log(std::tan(kPi / 4 + P / 2)) - F_C) / F_P;
    const double eq = std::exp(q);
    phi = 2 * std::atan(eq) - kHalfPi;
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      const double es = F_e * std::sin(phi);
      const double next = 2 * std::atan(eq * std::pow((1 + es) / (1 - es), F_e / 2)) - kHalfPi;
      const double dd = next - phi;
      phi = next;
      if (!(std::fabs(dd) > 1e-13)) {
        converged = true;
        break;
      }
    }
    if (!converged) HasError = true;  // the last value is still delivered
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjLaborde::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                              double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double p1 = RadToDeg(F_P1), p2 = RadToDeg(F_P2), l = FLnatorig;
  TMapBox box;
  box.AddSamples(*this,
                 {{FPprojcentr, l}, {p1, l + 45}, {p1, l - 45}, {p2, l + 45}, {p2, l - 45}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 5;
  LmaxMerid_15d = (Nmax - Nmin) / 3;
}

COORDIX_PROJ_FAMILY(ProjFamLaborde) {
  reg.Add(PJlabrd, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjLaborde>(err, a, f, ep);
  });
}

}  // namespace coordix
