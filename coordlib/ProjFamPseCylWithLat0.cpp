#include "ProjFamPseCylWithLat0.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

// ---- Collignon ----

TProjCollignon::TProjCollignon(double ElpA, double, const TElemProj& ElemProj,
                               bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  F_CX = 1.772453850905516 * ElpA;   // sqrt(pi)
  F_CY = 1.1283791670955126 * ElpA;  // 2/sqrt(pi)
  HasError = false;
}

void TProjCollignon::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double w = 1.0 - std::sin(phi);
  const double s = w <= 0 ? 0.0 : std::sqrt(w);
  const double ye = FEFals + FKoFact * F_CY * dlam * s;
  const double xn = FNFals + FKoFact * F_CX * (1.0 - s);
  Xn = xn;
  Ye = ye;
}

void TProjCollignon::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                bool&) const {
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  const double t = y / F_CX - 1.0;
  const double phi = SafeArcSin(1.0 - t * t);
  const double w = 1.0 - std::sin(phi);
  const double lam = w <= 0 ? F_L0 : F_L0 + x / (F_CY * std::sqrt(w));
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjCollignon::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this, {{90, lc}, {-90, lc}, {90, lc + 179.999}, {90, lc - 179.999},
                         {-90, lc + 179.999}, {-90, lc - 179.999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

// ---- loximuthal, Wagner III, Winkel I, Winkel II ----

TProjPseCylWithLat0::TProjPseCylWithLat0(TProjections ProjType, double ElpA, double,
                                         const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj), FProjType(ProjType) {
  switch (ProjType) {
    case PJloxim:
      F_cosP0 = std::cos(F_P0);
      if (std::fabs(F_cosP0) < 1e-10) FHasIniError = true;
      F_tanP0 = std::tan((F_P0 + kHalfPi) / 2.0);
      break;
    case PJwag3:
      F_cosP0 = std::cos(F_P0) / std::cos(2.0 * F_P0 / 3.0);
      break;
    case PJwink1:
    case PJwink2:
      F_cosP0 = std::cos(F_P0);
      break;
    default:
      FHasIniError = true;
      break;
  }
  HasError = FHasIniError;
}

void TProjPseCylWithLat0::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                     bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  double x = 0, y = 0;
  switch (FProjType) {
    case PJloxim: {
      y = phi - F_P0;
      if (std::fabs(y) < 1e-10) {
        x = dlam * F_cosP0;
      } else {
        const double t = (phi + kHalfPi) / 2.0;
        if (std::fabs(t) < 1e-10 || std::fabs(std::fabs(t) - kHalfPi) < 1e-10) x = 0;
        else x = dlam * y / std::log(std::tan(t) / F_tanP0);
      }
      break;
    }
    case PJwag3:
      x = F_cosP0 * dlam * std::cos(2.0 * phi / 3.0);
      y = phi;
      break;
    case PJwink1:
      x = dlam * (F_cosP0 + std::cos(phi)) / 2.0;
      y = phi;
      break;
    case PJwink2: {
      const double k = kPi * std::sin(phi);
      double theta = 1.8 * phi;
      bool converged = false;
      for (int i = 0; i < 60; ++i) {
        const double d = (theta + std::sin(theta) - k) / (1.0 + std::cos(theta));
        theta -= d;
        if (!std::isfinite(theta)) break;
        if (std::fabs(d) <= 1e-10) { converged = true; break; }
      }
      if (!converged) { HasError = true; return; }
      x = dlam * (std::cos(theta / 2.0) + F_cosP0) / 2.0;
      y = (std::sin(theta / 2.0) + phi * 0.6366197723675814) * 0.7853981633974483;
      break;
    }
    default:
      break;
  }
  const double ye = FEFals + FKoFact * FElpA * x;
  const double xn = FNFals + FKoFact * FElpA * y;
  Xn = xn;
  Ye = ye;
}

void TProjPseCylWithLat0::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                     bool& HasError) const {
  if (FProjType == PJwink2) { HasError = true; return; }
  const double x = (Ye - FEFals) / (FKoFact * FElpA);
  const double y = (Xn - FNFals) / (FKoFact * FElpA);
  double phi = 0, lam = 0;
  switch (FProjType) {
    case PJloxim: {
      phi = y + F_P0;
      if (std::fabs(y) < 1e-10) {
        lam = F_L0 + x / F_cosP0;
      } else {
        const double t = (phi + kHalfPi) / 2.0;
        if (std::fabs(t) < 1e-10 || std::fabs(std::fabs(t) - kHalfPi) < 1e-10) lam = F_L0;
        else lam = F_L0 + x * std::log(std::tan(t) / F_tanP0) / y;
      }
      break;
    }
    case PJwag3:
      phi = y;
      lam = F_L0 + x / (F_cosP0 * std::cos(2.0 * phi / 3.0));
      break;
    case PJwink1:
      phi = y;
      lam = F_L0 + 2.0 * x / (F_cosP0 + std::cos(phi));
      break;
    default:
      break;
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjPseCylWithLat0::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                     double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this, {{FPnatorig, lc}, {0, lc + 179.999}, {0, lc - 179.999}, {90, lc},
                         {-90, lc}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 2;
}

COORDIX_PROJ_FAMILY(ProjFamPseCylWithLat0) {
  reg.Add(PJcollg, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjCollignon>(err, a, f, ep);
  });
  for (TProjections k : {PJloxim, PJwag3, PJwink1, PJwink2}) {
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjPseCylWithLat0>(err, kind, a, f, ep);
    });
  }
}

}  // namespace coordix
