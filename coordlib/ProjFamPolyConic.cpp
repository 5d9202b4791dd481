#include "ProjFamPolyConic.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

// ---- American polyconic ----

TProjAmerPolycon::TProjAmerPolycon(double ElpA, double ElpF, const TElemProj& ElemProj,
                                   bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (!FIsSphere) {
    if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e) ||
        !PrimeVerticalRadius(ElpA, F_e, std::sin(F_P0), F_n0)) {
      FHasIniError = true;
    } else {
      MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
      F_M0 = M(F_P0);
    }
  }
  HasError = FHasIniError;
}

double TProjAmerPolycon::M(double phi) const {
  return MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
}

void TProjAmerPolycon::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                  bool& HasError) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double L = dlam * std::sin(phi);
  double x, y;
  if (FIsSphere) {
    if (std::fabs(phi) < 1e-10) {
      x = FElpA * dlam;
      y = -FElpA * F_P0;
    } else {
      const double cot = 1.0 / std::tan(phi);
      x = FElpA * cot * std::sin(L);
      y = FElpA * (phi - F_P0 + cot * (1.0 - std::cos(L)));
    }
  } else {
    if (std::fabs(phi) < 1e-10) {
      x = FElpA * dlam;
      y = -F_M0;
    } else {
      double nu = 0;
      if (!PrimeVerticalRadius(FElpA, F_e, std::sin(phi), nu)) { HasError = true; return; }
      const double cot = 1.0 / std::tan(phi);
      x = nu * cot * std::sin(L);
      y = M(phi) - F_M0 + nu * cot * (1.0 - std::cos(L));
    }
  }
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjAmerPolycon::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                  bool& HasError) const {
  const double x = Ye - FEFals, y = Xn - FNFals;
  const double a = FElpA;
  double phi, lam;
  bool exhausted = false;
  if (FIsSphere) {
    if (SameReal(y, -a * F_P0, 1e-5)) {
      phi = 0;
      lam = x / a + F_L0;
    } else {
      const double A = F_P0 + y / a, B = x * x / (a * a) + A * A;
      phi = A;
      int it = 0;
      double change = 1;
      while (std::fabs(change) > 1e-13 && it < 30) {
        const double tp = std::tan(phi);
        change = (A * (phi * tp + 1.0) - phi - 0.5 * (phi * phi + B) * tp) / ((phi - A) / tp - 1.0);
        phi -= change;
        ++it;
        if (!std::isfinite(phi)) break;
      }
      exhausted = std::fabs(change) > 1e-13;
      lam = std::fabs(std::sin(phi)) < 1e-10 ? F_L0
                                             : F_L0 + SafeArcSin(x * std::tan(phi) / a) / std::sin(phi);
    }
  } else {
    if (SameReal(y, -F_M0, 1e-5)) {
      phi = 0;
      lam = x / a + F_L0;
    } else {
      const double e2 = F_e * F_e;
      const double A = (F_M0 + y) / a, B = x * x / (a * a) + A * A;
      phi = A;
      double C = 0;
      int it = 0;
      double change = 1;
      while (std::fabs(change) > 1e-13 && it < 30) {
        const double s = std::sin(phi);
        const double Ma = M(phi) / a;
        const double Mpa = F_c1 - 2.0 * F_c2 * std::cos(2.0 * phi) + 4.0 * F_c3 * std::cos(4.0 * phi) -
                           6.0 * F_c4 * std::cos(6.0 * phi);
        C = std::sqrt(1.0 - e2 * s * s) * std::tan(phi);
        const double s2 = std::sin(2.0 * phi);
        change = (A * (C * Ma + 1.0) - Ma - 0.5 * (Ma * Ma + B) * C) /
                 (e2 * s2 * (Ma * Ma + B - 2.0 * A * Ma) / (4.0 * C) + (A - Ma) * (C * Mpa - 2.0 / s2) -
                  Mpa);
        phi -= change;
        ++it;
        if (!std::isfinite(phi)) break;
      }
      exhausted = std::fabs(change) > 1e-13;
      lam = std::fabs(std::sin(phi)) < 1e-10 ? F_L0 : F_L0 + SafeArcSin(x * C / a) / std::sin(phi);
    }
  }
  if (exhausted) HasError = true;  // the last estimate is still returned
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjAmerPolycon::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                  double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double p0 = FPnatorig, l0 = FLnatorig;
  box.AddSamples(*this, {{p0, l0}, {90, l0}, {-90, l0}, {0, l0 - 179.99999},
                         {0, l0 + 179.99999}, {p0, l0 - 179.99999}, {p0, l0 + 179.99999},
                         {-p0, l0 - 179.99999}, {-p0, l0 + 179.99999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 24;
  LmaxMerid_15d = (Nmax - Nmin) / 24;
}

// ---- International Map of the World modified polyconic ----

TProjIMW_Polycon::TProjIMW_Polycon(double ElpA, double ElpF, const TElemProj& ElemProj,
                                   bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FLmeridcen = ElemProj.Porigin;
  FLmeridscale = ElemProj.Lorigin;
  FP2Nquad = ElemProj.P1spOrAzim;
  FP1Squad = ElemProj.P2spOrAngSkw;
  if (FP2Nquad < FP1Squad) std::swap(FP2Nquad, FP1Squad);
  FPmed = (FP1Squad + FP2Nquad) / 2.0;
  double lim1 = std::min(FPmed + 30.0, 90.0);
  if (FP2Nquad > lim1) lim1 = FP2Nquad;
  double lim2 = std::max(FPmed - 30.0, -90.0);
  if (FP1Squad < lim2) lim2 = FP1Squad;
  F_Plim1 = DegToRad(lim1);
  F_Plim2 = DegToRad(lim2);
  F_L0 = DegToRad(FLmeridcen);
  F_L1 = DegToRad(FLmeridscale);
  F_P1 = DegToRad(FP1Squad);
  F_P2 = DegToRad(FP2Nquad);
  F_sinP1 = std::sin(F_P1);
  F_sinP2 = std::sin(F_P2);
  const double lam1 = NormAnglePi(F_L1 - F_L0);
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e)) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  // A sheet needs two distinct bounding parallels: with equal ones the linear
  // functions of meridian distance below would divide by zero.
  if (std::fabs(F_P2 - F_P1) < 1e-10) {
    FHasIniError = true;
    HasError = true;
    return;
  }
  MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
  const double M1 = M(F_P1), M2 = M(F_P2);
  const double e2 = F_e * F_e;
  if (std::fabs(F_P1) < 1e-10) {
    F_x1 = ElpA * lam1;
    F_y1 = 0;
  } else {
    F_R1 = ElpA * (std::cos(F_P1) / F_sinP1) / std::sqrt(1.0 - e2 * F_sinP1 * F_sinP1);
    F_F1 = lam1 * F_sinP1;
    F_x1 = F_R1 * std::sin(F_F1);
    F_y1 = F_R1 * (1.0 - std::cos(F_F1));
  }
  double T2 = 0;
  if (std::fabs(F_P2) < 1e-10) {
    F_x2 = ElpA * lam1;
  } else {
    F_R2 = ElpA * (std::cos(F_P2) / F_sinP2) / std::sqrt(1.0 - e2 * F_sinP2 * F_sinP2);
    F_F2 = lam1 * F_sinP2;
    F_x2 = F_R2 * std::sin(F_F2);
    T2 = F_R2 * (1.0 - std::cos(F_F2));
  }
  F_y2 = std::sqrt((M2 - M1) * (M2 - M1) - (F_x2 - F_x1) * (F_x2 - F_x1)) + F_y1;
  F_CT2 = F_y2 - T2;
  const double dm = M2 - M1;
  F_P = (M2 * F_y1 - M1 * F_y2) / dm;
  F_Q = (F_y2 - F_y1) / dm;
  F_Pp = (M2 * F_x1 - M1 * F_x2) / dm;
  F_Qp = (F_x2 - F_x1) / dm;
  HasError = FHasIniError;
}

double TProjIMW_Polycon::M(double phi) const {
  return MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
}

void TProjIMW_Polycon::SheetPoint(double phi, double lam, double& x, double& y,
                                  double& yc) const {
  const double a = FElpA;
  const double s = phi < 0 ? -1.0 : 1.0;
  const double dlam = NormAnglePi(lam - F_L0);
  const double m = M(phi);
  const double xa = F_Pp + F_Qp * m;
  const double ya = F_P + F_Q * m;
  double xb, yb;
  if (std::fabs(F_P2) < 1e-10) {
    xb = a * dlam;
    yb = F_CT2;
  } else {
    const double t = dlam * F_sinP2;
    xb = F_R2 * std::sin(t);
    yb = F_CT2 + F_R2 * (1.0 - std::cos(t));
  }
  double xc;
  if (std::fabs(F_P1) < 1e-10) {
    xc = a * dlam;
    yc = 0;
  } else {
    const double t = dlam * F_sinP1;
    xc = F_R1 * std::sin(t);
    yc = F_R1 * (1.0 - std::cos(t));
  }
  const double D = (xb - xc) / (yb - yc);
  if (std::fabs(phi) < 1e-10) {
    x = xc + D * (ya - yc);
    y = ya;
    return;
  }
  const double sp = std::sin(phi);
  const double R = a * (std::cos(phi) / sp) / std::sqrt(1.0 - F_e * F_e * sp * sp);
  const double C = ya - R + s * std::sqrt(std::fabs(R * R - xa * xa));
  if (std::fabs(R) < 0.001) {
    x = 0;
    y = C;
    return;
  }
  const double B = xc + D * (C + R - yc);
  x = (B - s * D * std::sqrt(std::fabs(R * R * (1.0 + D * D) - B * B))) / (1.0 + D * D);
  y = C + R - s * std::sqrt(std::fabs(R * R - x * x));
}

void TProjIMW_Polycon::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                  bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  if (FOnlyLocal) {
    if (std::fabs(NormAnglePi(lam - F_L0)) > 1.0471985511965975 || phi < F_Plim2 - 1e-6 ||
        phi > F_Plim1 + 1e-6) {
      HasError = true;
      return;
    }
  }
  double x, y, yc;
  SheetPoint(phi, lam, x, y, yc);
  const double ye = FEFals + x, xn = FNFals + y;
  Xn = xn;
  Ye = ye;
}

void TProjIMW_Polycon::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                  bool& HasError) const {
  const double E = Ye - FEFals, N = Xn - FNFals;
  double phi = F_P2;
  double lam = E / (FElpA * std::cos(phi)) + F_L0;
  double d = 1;
  int it = 0;
  while (d > 0.001 && it < 300) {
    double x, y, yc;
    SheetPoint(phi, lam, x, y, yc);
    phi = std::fabs(y - yc) < 1e-5 ? F_P1 : (phi - F_P1) * (N - yc) / (y - yc) + F_P1;
    lam = std::fabs(x) < 1e-5 ? F_L0 : (lam - F_L0) * E / x + F_L0;
    d = std::hypot(E - x, N - y);
    ++it;
    if (!std::isfinite(d)) break;
  }
  if (d > 0.001) HasError = true;  // the last estimate is still returned
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjIMW_Polycon::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                  double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double N = RadToDeg(F_Plim1) - 0.001, S = RadToDeg(F_Plim2) + 0.001;
  const double lc = FLmeridcen;
  box.AddSamples(*this, {{FPmed, lc}, {N, lc}, {S, lc}, {S, lc - 59.999}, {N, lc - 59.999},
                         {S, lc + 59.999}, {N, lc + 59.999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 3;
  LmaxMerid_15d = (Nmax - Nmin) / 3;
}

COORDIX_PROJ_FAMILY(ProjFamPolyConic) {
  reg.Add(PJpoly, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjAmerPolycon>(err, a, f, ep);
  });
  reg.Add(PJimw_p, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjIMW_Polycon>(err, a, f, ep);
  });
}

}  // namespace coordix
