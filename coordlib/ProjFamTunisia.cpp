#include "ProjFamTunisia.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

namespace {
// Size of each plane unit in metres, in the order of TPlainUnits.
constexpr double kUnitMetres[] = {
    1000.0,             // km
    1.0,                // m
    0.1,                // dm
    0.01,               // cm
    0.001,              // mm
    1852.0,             // international nautical mile
    0.0254,             // inch
    0.3048,             // foot
    0.9144,             // yard
    1609.344,           // statute mile
    1.8288,             // fathom
    20.1168,            // chain
    0.201168,           // link
    0.0254000508001016, // US survey inch
    0.304800609601219,  // US survey foot
    0.914401828803658,  // US survey yard
    20.1168402336805,   // US survey chain
    1609.34721869444,   // US survey mile
    0.91439523,         // Indian yard
    0.30479841,         // Indian foot
    20.11669506,        // Indian chain
    0.201168402336805,  // US survey link
    0.3047972654,       // Clarke's foot
    0.9143917962,       // Clarke's yard
    0.201166195164,     // Clarke's link
    20.1166195164,      // Clarke's chain
};
static_assert(sizeof(kUnitMetres) / sizeof(kUnitMetres[0]) == puClarkeChain + 1);

double NorthFactor(bool north) { return north ? 0.010015 : 0.01002; }
}  // namespace

TProjTunisiaMinGrid::TProjTunisiaMinGrid(double ElpA, double ElpF, const TElemProj& ElemProj,
                                         bool& HasError)
    : TProjFamilyRecord(ElpA, ElpF, ElemProj) {
  FPfals = DegToGrad(ElemProj.Porigin);
  FLfals = DegToGrad(ElemProj.Lorigin);
  const unsigned u = ElemProj.plainUM;
  FFactSc = (u <= puClarkeChain ? kUnitMetres[u] : 1.0) / 1000.0;
  FEFals = ElemProj.EFals * FFactSc;
  FNFals = ElemProj.NFals * FFactSc;
  HasError = false;
}

void TProjTunisiaMinGrid::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                     bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  if (FOnlyLocal) {
    const double pf = GradToDeg(FPfals), lf = GradToDeg(FLfals);
    const double lim = 2 * FLimAng + 1e-6;
    if (std::fabs(NormLon180(lon - lf)) > lim || lat < pf - lim || lat > pf + lim) {
      HasError = true;
      return;
    }
  }
  const double pg = DegToGrad(lat), lg = DegToGrad(lon);
  const double ye = (FEFals + (lg - FLfals) / 0.012185) / FFactSc;
  const double xn = (FNFals + (pg - FPfals) / NorthFactor(pg > FPfals)) / FFactSc;
  Xn = xn;
  Ye = ye;
}

void TProjTunisiaMinGrid::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                     bool&) const {
  const double n = Xn * FFactSc, e = Ye * FFactSc;
  const double lg = FLfals + (e - FEFals) * 0.012185;
  const double pg = FPfals + (n - FNFals) * NorthFactor(n > FNFals);
  NormLatLon(GradToDeg(pg), GradToDeg(lg), Phi, Lam);
}

void TProjTunisiaMinGrid::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                     double& LmaxParal_15d, double& LmaxMerid_15d) const {
  const double p = GradToDeg(FPfals), l = GradToDeg(FLfals), d = 7.5;
  TMapBox box;
  box.AddSamples(*this,
                 {{p, l}, {p - d, l - d}, {p - d, l + d}, {p + d, l + d}, {p + d, l - d}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 2;
  LmaxMerid_15d = (Nmax - Nmin) / 2;
}

COORDIX_PROJ_FAMILY(ProjFamTunisia) {
  reg.Add(PJtungrid, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjTunisiaMinGrid>(err, a, f, ep);
  });
}

}  // namespace coordix
