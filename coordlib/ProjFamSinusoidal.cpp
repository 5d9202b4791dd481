#include "ProjFamSinusoidal.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"
#include "TranGeo.h"

namespace coordix {

// ---- pseudo Plate Carrée ----

TProjPseudoPlateCarree::TProjPseudoPlateCarree(double, double, const TElemProj& ElemProj,
                                               bool& HasError) {
  FLprojcentr = ElemProj.Lorigin;
  FEFals = ElemProj.EFals;
  FNFals = ElemProj.NFals;
  FKoFact = ElemProj.KoFact;
  HasError = FHasIniError;
}

void TProjPseudoPlateCarree::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  Ye = FEFals + FKoFact * NormLon180(lon - FLprojcentr);
  Xn = FNFals + FKoFact * lat;
}

void TProjPseudoPlateCarree::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam) const {
  NormLatLon((Xn - FNFals) / FKoFact, FLprojcentr + (Ye - FEFals) / FKoFact, Phi, Lam);
}

void TProjPseudoPlateCarree::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                        double& Nmax, double& LmaxParal_15d,
                                        double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLprojcentr;
  for (auto [lat, lon] : {std::pair{0.0, lc}, {90.0, lc - 179.99999}, {90.0, lc + 179.99999},
                          {-90.0, lc - 179.99999}, {-90.0, lc + 179.99999}}) {
    double xn, ye;
    CalcPLtoNE(lat, lon, xn, ye);
    box.Add(xn, ye);
  }
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 23.8;
  LmaxMerid_15d = (Nmax - Nmin) / 11.8;
}

// ---- sinusoidal ----

TProjSinusoidal::TProjSinusoidal(double ElpA, double ElpF, const TElemProj& ElemProj,
                                 bool& HasError) {
  FElpA = ElpA;
  FElpF = ElpF;
  FLprojcentr = ElemProj.Lorigin;
  FEFals = ElemProj.EFals;
  FNFals = ElemProj.NFals;
  FKoFact = ElemProj.KoFact;
  F_Lc = DegToRad(FLprojcentr);
  double b = 0;
  SemiMinorAndSphere(ElpA, ElpF, b, FIsSphere);
  if (!FIsSphere) {
    if (!FirstEccentricity(ElpA, b, F_e) || !std::isfinite(F_e)) {
      FHasIniError = true;
    } else {
      MeridianArcCoefs(F_e, F_c1, F_c2, F_c3, F_c4);
      F_Cm = ElpA * F_c1;
      RectifyingLatCoefs(F_e, F_k1, F_k2, F_k3, F_k4);
      if (!std::isfinite(F_Cm) || !std::isfinite(F_k4)) FHasIniError = true;
    }
  }
  HasError = FHasIniError;
}

void TProjSinusoidal::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                 bool& HasError) const {
  Xn = Ye = kInf;
  if (FHasIniError) { HasError = true; return; }
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_Lc);
  double x, y;
  if (FIsSphere) {
    x = FElpA * dlam * std::cos(phi);
    y = FElpA * phi;
  } else {
    const double s = std::sin(phi);
    y = MeridianArc(FElpA, phi, F_c1, F_c2, F_c3, F_c4);
    x = FElpA * dlam * std::cos(phi) / std::sqrt(1.0 - F_e * F_e * s * s);
  }
  Ye = FEFals + FKoFact * x;
  Xn = FNFals + FKoFact * y;
  HasError = AnyNanOrInf(Xn, Ye);
}

void TProjSinusoidal::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                 bool& HasError) const {
  Phi = Lam = kInf;
  if (FHasIniError) { HasError = true; return; }
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  double phi, lam;
  if (FIsSphere) phi = y / FElpA;
  else phi = LatFromRectifying(y / F_Cm, F_k1, F_k2, F_k3, F_k4);
  if (SameReal(std::fabs(phi), kHalfPi, 1e-10)) {
    lam = F_Lc;
  } else if (FIsSphere) {
    lam = F_Lc + x / (FElpA * std::cos(phi));
  } else {
    const double s = std::sin(phi);
    lam = F_Lc + x * std::sqrt(1.0 - F_e * F_e * s * s) / (FElpA * std::cos(phi));
  }
  double lat, lon;
  NormLatLon(RadToDeg(phi), RadToDeg(lam), lat, lon);
  if (AnyNanOrInf(lat, lon)) { HasError = true; return; }
  Phi = lat;
  Lam = lon;
}

void TProjSinusoidal::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                 double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLprojcentr;
  box.AddSamples(*this, {{0, lc}, {0, lc + 179.999}, {0, lc - 179.999}, {90, lc}, {-90, lc}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

COORDIX_PROJ_FAMILY(ProjFamSinusoidal) {
  reg.Add(PJsinu, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjSinusoidal>(err, a, f, ep);
  });
  reg.Add(PJpsepc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjPseudoPlateCarree>(err, a, f, ep);
  });
}

}  // namespace coordix
