#include "ProjFamLotOfConic.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

TProjLotOfConic::TProjLotOfConic(TProjections ProjType, double ElpA, double,
                                 const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj), FProjType(ProjType) {
  FP1sp = ElemProj.P1spOrAzim;
  FP2sp = ElemProj.P2spOrAngSkw;
  const double p1 = DegToRad(FP1sp), p2 = DegToRad(FP2sp);
  const double del = (p2 - p1) / 2.0;
  const double sig = (p1 + p2) / 2.0;
  F_Pdif = del;
  F_Pmed = sig;
  bool rejected = std::fabs(del) < 1e-10 || std::fabs(sig) < 1e-10;
  if (!rejected) {
    switch (ProjType) {
      case PJeuler: {
        F_n = std::sin(sig) * std::sin(del) / del;
        // Euler's radius uses half of the half-difference of the parallels.
        const double dd = del / 2.0;
        F_ro = dd / (std::tan(dd) * std::tan(sig)) + sig;
        F_ro0 = F_ro - F_P0;
        break;
      }
      case PJmurd1:
        F_n = std::sin(sig);
        F_ro = std::sin(del) / (del * std::tan(sig)) + sig;
        F_ro0 = F_ro - F_P0;
        break;
      case PJmurd2: {
        const double cs = std::sqrt(std::cos(del));
        F_n = std::sin(sig) * cs;
        F_ro = cs / std::tan(sig);
        F_ro0 = F_ro + std::tan(sig - F_P0);
        break;
      }
      case PJmurd3:
        F_n = std::sin(sig) * std::sin(del) * std::tan(del) / (del * del);
        F_ro = del / (std::tan(sig) * std::tan(del)) + sig;
        F_ro0 = F_ro - F_P0;
        break;
      case PJpconic:
        F_n = std::sin(sig);
        F_c1 = std::cos(sig) / F_n;
        F_c2 = std::cos(del);
        F_Pdif = F_P0 - sig;
        if (std::fabs(F_Pdif) - 1e-10 >= kHalfPi) rejected = true;
        else F_ro0 = F_c2 * (F_c1 - std::tan(F_P0 - sig));
        break;
      case PJtissot: {
        F_n = std::sin(sig);
        const double cs = std::cos(del);
        F_ro = F_n / cs + cs / F_n;
        // Radii carry the sign of n (apex south for a southern cone).
        F_ro0 = std::copysign(std::sqrt((F_ro - 2.0 * std::sin(F_P0)) / F_n), F_n);
        break;
      }
      case PJvitk1:
        F_n = std::tan(del) * std::sin(sig) / del;
        F_ro = del / (std::tan(del) * std::tan(sig)) + sig;
        F_ro0 = F_ro - F_P0;
        break;
      default:
        rejected = true;
        break;
    }
  }
  FHasIniError = rejected || AnyNanOrInf(F_ro0, F_n);
  HasError = FHasIniError;
}

double TProjLotOfConic::Rho(double phi) const {
  switch (FProjType) {
    case PJmurd2: return F_ro + std::tan(F_Pmed - phi);
    case PJpconic: return F_c2 * (F_c1 - std::tan(phi - F_Pmed));
    default: return F_ro - phi;
  }
}

void TProjLotOfConic::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                 bool&) const {
  double lat, lon;
  NormLatLonNear(Phi, Lam, FLnatorig, lat, lon);
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double th = F_n * NormAnglePi(lam - F_L0);
  const double rho = Rho(phi);
  const double ye = FEFals + FElpA * rho * std::sin(th);
  const double xn = FNFals + FElpA * (F_ro0 - rho * std::cos(th));
  Xn = xn;
  Ye = ye;
}

void TProjLotOfConic::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                 bool&) const {
  const double x = (Ye - FEFals) / FElpA;
  const double y = F_ro0 - (Xn - FNFals) / FElpA;
  double rho = std::hypot(x, y);
  double th;
  if (F_n < 0) {
    th = std::atan2(-x, -y);
    rho = -rho;
  } else {
    th = std::atan2(x, y);
  }
  const double lam = F_L0 + th / F_n;
  double phi;
  switch (FProjType) {
    case PJmurd2: phi = F_Pmed - std::atan(rho - F_ro); break;
    case PJpconic: phi = std::atan(F_c1 - rho / F_c2) + F_Pmed; break;
    default: phi = F_ro - rho; break;
  }
  NormLatLonNear(RadToDeg(phi), RadToDeg(lam), FLnatorig, Phi, Lam);
}

void TProjLotOfConic::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                 double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double P = FProjType == PJmurd2 ? FPnatorig : (FProjType == PJpconic ? 75.0 : 90.0);
  const double l0 = FLnatorig, p0 = FPnatorig;
  box.AddSamples(*this, {{P, l0}, {-P, l0}, {P, l0 - 90}, {-P, l0 - 90}, {P, l0 + 90},
                         {-P, l0 + 90}, {P, l0 - 179.99999}, {-P, l0 - 179.99999},
                         {P, l0 + 179.99999}, {-P, l0 + 179.99999}, {p0 + 30, l0},
                         {p0 - 30, l0}, {p0, l0 + 30}, {p0, l0 - 30}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 20;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamLotOfConic) {
  for (TProjections k : {PJeuler, PJmurd1, PJmurd2, PJmurd3, PJpconic, PJtissot, PJvitk1}) {
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjLotOfConic>(err, kind, a, f, ep);
    });
  }
}

}  // namespace coordix
