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
                                               bool& HasError)
    : TProjFamilyRecord(0, 0, ElemProj) {
  HasError = FHasIniError;
}

void TProjPseudoPlateCarree::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  Ye = FEFals + FKoFact * NormLon180(lon - FLnatorig);
  Xn = FNFals + FKoFact * lat;
}

void TProjPseudoPlateCarree::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam) const {
  NormLatLon((Xn - FNFals) / FKoFact, FLnatorig + (Ye - FEFals) / FKoFact, Phi, Lam);
}

void TProjPseudoPlateCarree::GetMapSize(double& Emin, double& Nmin, double& Emax,
                                        double& Nmax, double& LmaxParal_15d,
                                        double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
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
                                 bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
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
                                 bool&) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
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
}

void TProjSinusoidal::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                 bool&) const {
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  double phi, lam;
  if (FIsSphere) phi = y / FElpA;
  else phi = LatFromRectifying(y / F_Cm, F_k1, F_k2, F_k3, F_k4);
  if (SameReal(std::fabs(phi), kHalfPi, 1e-10)) {
    lam = F_L0;
  } else if (FIsSphere) {
    lam = F_L0 + x / (FElpA * std::cos(phi));
  } else {
    const double s = std::sin(phi);
    lam = F_L0 + x * std::sqrt(1.0 - F_e * F_e * s * s) / (FElpA * std::cos(phi));
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjSinusoidal::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                 double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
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
