#include "ProjFamBipolarConic.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

namespace {

constexpr double kLamB = -0.3489497672625068;  // longitude of pole B
constexpr double kR110 = 1.9198621771937625;   // 110 degrees
constexpr double kR104 = 1.8151424220741028;   // 104 degrees
constexpr double kN = 0.6305584488127469;      // cone constant
constexpr double kF = 1.8972474256746104;      // cone radius factor
constexpr double kAzab = 0.8165004367468637;   // azimuth from pole A to pole B
constexpr double kAzba = 1.8226184385618593;   // azimuth from pole B to pole A
constexpr double kT = 1.27246578267089;        // divisor of the seam correction
constexpr double kRhoc = 1.2070912152156872;   // apex distance from the centre
constexpr double kCAzc = 0.6969152303867837, kSAzc = 0.7171535133114361;
constexpr double kC45 = 0.7071067811865476, kS45 = 0.7071067811865476;
constexpr double kC20 = 0.9396926207859084, kS20 = -0.3420201433256687;

// The seam angle of a polar distance z; NaN (an invalid power) beyond 104
// degrees from the pole.
double SeamAngle(double z) {
  return SafeArcCos((std::pow(std::tan(z / 2.0), kN) + std::pow(std::tan((kR104 - z) / 2.0), kN)) /
                    kT);
}

}  // namespace

TProjBipolarConicW::TProjBipolarConicW(bool NoSkew, double ElpA, double,
                                       const TElemProj& ElemProj, bool&)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  FOnlyLocal = false;
  FNoSkew = NoSkew;
}

void TProjBipolarConicW::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                    bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  if (FOnlyLocal) {
    const double lowLon = lat > -1 ? -178.0 : -105.00000001;
    if (lon < lowLon || lon > -20.0 || lat < -89.0) { HasError = true; return; }
  }
  const double phi = DegToRad(lat), lam = DegToRad(lon);
  const double R = FElpA;
  const double sphi = std::sin(phi), cphi = std::cos(phi);
  double dl = kLamB - lam;
  double Az = std::atan2(std::sin(dl) * cphi, (sphi - cphi * std::cos(dl)) * kC45);
  double x, y;
  if (Az > kAzba) {
    // pole A's cone
    dl = lam + kR110;
    const double z = SafeArcCos(kS20 * sphi + kC20 * cphi * std::cos(dl));
    Az = std::atan2(std::sin(dl) * cphi, kC20 * sphi - kS20 * cphi * std::cos(dl));
    const double t = std::pow(std::tan(z / 2.0), kN);
    double r = R * kF * t;
    const double al = SeamAngle(z);
    if (!std::isfinite(al)) { HasError = true; return; }  // z beyond 104 degrees
    const double th = kN * (kAzab - Az);
    if (std::fabs(th) < al) r = r / std::cos(al + th);
    x = r * std::sin(th);
    y = R * kRhoc - r * std::cos(th);
  } else {
    const double z = SafeArcCos((sphi + cphi * std::cos(dl)) * kS45);
    const double t = std::pow(std::tan(z / 2.0), kN);
    double r = R * kF * t;
    const double al = SeamAngle(z);
    if (!std::isfinite(al)) { HasError = true; return; }  // z beyond 104 degrees
    const double th = kN * (kAzba - Az);
    if (std::fabs(th) < al) r = r / std::cos(al - th);
    x = r * std::sin(th);
    y = r * std::cos(th) - R * kRhoc;
  }
  double xs = x, ys = y;
  if (FNoSkew) {
    xs = -x * kCAzc - y * kSAzc;
    ys = -y * kCAzc + x * kSAzc;
  }
  const double ye = FEFals + xs, xn = FNFals + ys;
  Xn = xn;
  Ye = ye;
}

void TProjBipolarConicW::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                    bool& HasError) const {
  const double R = FElpA;
  const double x0 = Ye - FEFals, y0 = Xn - FNFals;
  double x = x0, y = y0;
  if (FNoSkew) {
    x = -x0 * kCAzc + y0 * kSAzc;
    y = -x0 * kSAzc - y0 * kCAzc;
  }
  const bool poleA = x < 0;
  const double s = poleA ? -1.0 : 1.0;
  const double Av = poleA ? kAzab : kAzba;
  const double S = poleA ? kS20 : kS45, C = poleA ? kC20 : kC45;
  const double lamOff = poleA ? kR110 : -kLamB;
  const double yy = R * kRhoc + s * y;
  double r = std::hypot(x, yy);
  double Az = std::atan2(x, yy);
  double z = 2.0 * std::atan(std::pow(r / (R * kF), 1.0 / kN));
  double al = SeamAngle(z);
  if (!std::isfinite(al)) { HasError = true; return; }
  if (std::fabs(Az) < al) {
    const double r0 = r;
    r = r0 * std::cos(al - s * Az);
    bool converged = false;
    for (int i = 0; i < 30; ++i) {
      z = 2.0 * std::atan(std::pow(r / (R * kF), 1.0 / kN));
      al = SeamAngle(z);
      if (!std::isfinite(al)) { HasError = true; return; }
      const double rn = r0 * std::cos(al - s * Az);
      const double change = std::fabs(rn - r);
      r = rn;
      if (!std::isfinite(r)) break;
      if (change <= 1e-10) { converged = true; break; }
    }
    if (!converged) HasError = true;  // the last values are used
  }
  const double Azp = Av - Az / kN;
  const double phi = SafeArcSin(S * std::cos(z) + C * std::sin(z) * std::cos(Azp));
  const double lam =
      -s * std::atan2(std::sin(Azp), C * std::cos(z) / std::sin(z) - S * std::cos(Azp)) - lamOff;
  const double lat = RadToDeg(phi), lon = RadToDeg(lam);
  Phi = lat;
  Lam = lon;
}

void TProjBipolarConicW::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                    double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  box.AddSamples(*this, {{90, -65}, {0, -178}, {0, -20}, {-88.999, -65}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 9;
  LmaxMerid_15d = (Nmax - Nmin) / 11.8;
}

COORDIX_PROJ_FAMILY(ProjFamBipolarConic) {
  reg.Add(PJbipc, [](TProjections, double a, double f, const TElemProj& ep, bool& err) {
    return MakeProj<TProjBipolarConicW>(err, true, a, f, ep);
  });
}

}  // namespace coordix
