#include "ProjFamCylindrical.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

// ---------------------------------------------------------------- equidistant

TProjEquidistCyl::TProjEquidistCyl(double ElpA, double ElpF, const TElemProj& ElemProj,
                                   bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FP1sp = ElemProj.P1spOrAzim;
  const double p1 = DegToRad(FP1sp);
  double b;
  SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
  if (FIsSphere) {
    F_n1cosP1 = FElpA * std::cos(p1);
  } else {
    double nu1 = 0;
    if (!FirstEccentricity(FElpA, b, F_e) ||
        !PrimeVerticalRadius(FElpA, F_e, std::sin(p1), nu1)) {
      FHasIniError = true;
      HasError = true;
      return;
    }
    F_n1cosP1 = nu1 * std::cos(p1);
    MeridianArc8Coefs(F_e, F_c);
    RectifyingLatCoefs7(F_e, F_k);
  }
  FHasIniError = !std::isfinite(F_n1cosP1) || AnyNanOrInf(F_c[0], F_k[6]);
  HasError = FHasIniError;
}

void TProjEquidistCyl::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                  bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double ye = FEFals + F_n1cosP1 * dlam;
  const double xn = FNFals + (FIsSphere ? FElpA * phi : MeridianArc8(FElpA, phi, F_c));
  Xn = xn;
  Ye = ye;
}

void TProjEquidistCyl::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                  bool&) const {
  const double lam = F_L0 + (Ye - FEFals) / F_n1cosP1;
  const double phi = FIsSphere ? (Xn - FNFals) / FElpA
                               : LatFromRectifying7((Xn - FNFals) / (FElpA * F_c[0]), F_k);
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjEquidistCyl::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                  double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double l = FLnatorig, d = 179.99999;
  TMapBox box;
  box.AddSamples(*this, {{FP1sp, l}, {90, l + d}, {90, l - d}, {-90, l + d}, {-90, l - d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 23.8;
  LmaxMerid_15d = (Nmax - Nmin) / 11.8;
}

// ---------------------------------------------------------------- Miller

TProjMillerCyl::TProjMillerCyl(double ElpA, double, const TElemProj& ElemProj,
                               bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  HasError = false;
}

void TProjMillerCyl::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double s = std::sin(0.8 * phi);
  const double ye = FEFals + FKoFact * FElpA * dlam;
  const double xn = FNFals + FKoFact * (FElpA / 1.6) * std::log((1 + s) / (1 - s));
  Xn = xn;
  Ye = ye;
}

void TProjMillerCyl::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                bool&) const {
  const double lam = F_L0 + (Ye - FEFals) / FKoFact / FElpA;
  const double phi =
      2.5 * std::atan(std::exp(0.8 * (Xn - FNFals) / (FKoFact * FElpA))) - 1.9634954084936207;
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjMillerCyl::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double l = FLnatorig, d = 179.99999;
  TMapBox box;
  box.AddSamples(*this, {{0, l}, {90, l + d}, {90, l - d}, {-90, l + d}, {-90, l - d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 23.8;
  LmaxMerid_15d = (Nmax - Nmin) / 11.8;
}

// ---------------------------------------------------------------- central, Gall

TProjLotOfCylindrical::TProjLotOfCylindrical(TProjections ProjType, double ElpA, double,
                                             const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj), FProjType(ProjType) {
  if (FProjType == PJcc) {
    F_CX = FElpA;
    F_CY = FElpA;
  } else if (FProjType == PJgall) {
    F_CX = FElpA * 1.7071067811865475;
    F_CY = FElpA * 0.7071067811865476;
  } else {
    FHasIniError = true;
  }
  HasError = FHasIniError;
}

void TProjLotOfCylindrical::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                       bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat), dlam = NormAnglePi(DegToRad(lon) - F_L0);
  double t;
  if (FProjType == PJcc) {
    if (std::fabs(std::fabs(phi) - kHalfPi) < 1e-10) {
      HasError = true;
      return;
    }
    t = std::tan(phi);
  } else {
    t = std::tan(phi / 2);
  }
  const double ye = FEFals + F_CY * dlam * FKoFact;
  const double xn = FNFals + F_CX * t * FKoFact;
  Xn = xn;
  Ye = ye;
}

void TProjLotOfCylindrical::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                       bool&) const {
  const double X = (Xn - FNFals) / FKoFact, Y = (Ye - FEFals) / FKoFact;
  const double lam = F_L0 + Y / F_CY;
  const double phi = FProjType == PJcc ? std::atan(X / FElpA) : 2 * std::atan(X / F_CX);
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjLotOfCylindrical::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                       double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double l = FLnatorig, d = 179.99999, p = FProjType == PJcc ? 80.0 : 90.0;
  TMapBox box;
  box.AddSamples(*this, {{0, l}, {p, l + d}, {p, l - d}, {-p, l + d}, {-p, l - d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 23.8;
  LmaxMerid_15d = (Nmax - Nmin) / 10;
}

COORDIX_PROJ_FAMILY(ProjFamCylindrical) {
  reg.Add(PJeqc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjEquidistCyl>(err, a, f, ep);
  });
  reg.Add(PJmill, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjMillerCyl>(err, a, f, ep);
  });
  for (TProjections k : {PJcc, PJgall})
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjLotOfCylindrical>(err, kind, a, f, ep);
    });
}

}  // namespace coordix
