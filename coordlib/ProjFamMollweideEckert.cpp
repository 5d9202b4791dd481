#include "ProjFamMollweideEckert.h"

#include <algorithm>
#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

namespace {

// Newton's method for the auxiliary angle: at most 60 steps, done when a
// step is at most 1e-11. Returns false when all 60 were taken.
template <class Step>
bool Newton60(double& theta, Step step) {
  for (int i = 0; i < 60; ++i) {
    const double d = step(theta);
    theta -= d;
    if (!std::isfinite(theta)) return false;
    if (std::fabs(d) <= 1e-11) return true;
  }
  return false;
}

constexpr double kEck4P = 3.5707963267948966;  // 2 + pi/2
constexpr double kEck6P = 2.5707963267948966;  // 1 + pi/2

// Where Eckert IV leaves Newton's method on theta for the form counted from
// the pole: latitudes beyond 75 degrees; on the grid, |sin theta| beyond the
// value at 75 degrees (theta = 1.2523 there).
constexpr double kEck4ThetaLimit = 1.3089969389957472;  // 75 degrees
constexpr double kEck4SinThetaLimit = 0.9497;

// Eckert IV counted from the pole. With t = pi/2 - |theta| and s = pi/2 - |phi|
// the equation theta + sin theta cos theta + 2 sin theta = (2 + pi/2) sin phi
// reads D(t) = (2 + pi/2)(1 - cos s), with D(t) = t - sin t cos t + 4 sin²(t/2).
// D grows as t² from the pole, so sqrt(D) has a slope near 1 there, where
// the derivative in theta vanishes; both sides keep their digits near the pole.
double Eck4PoleGap(double t) {
  const double h = std::sin(t / 2);
  return t - std::sin(t) * std::cos(t) + 4 * h * h;
}

// t for a latitude phi (radians); false when Newton's method did not settle.
bool Eck4PoleAngle(double phi, double& t) {
  const double hs = std::sin((kHalfPi - std::fabs(phi)) / 2);
  const double r = std::sqrt(2 * kEck4P) * std::fabs(hs);  // sqrt(C (1 - sin|phi|))
  t = 0;
  if (r == 0) return true;
  t = kHalfPi;
  if (phi == 0) return true;
  // Near the pole sqrt(D) is about t + t²/3: the start solves that.
  t = std::min(kHalfPi, 1.5 * (std::sqrt(1.0 + 4.0 * r / 3.0) - 1.0));
  for (int i = 0; i < 60; ++i) {
    const double D = Eck4PoleGap(t), st = std::sin(t);
    const double g = std::sqrt(D) - r;
    const double dg = st * (1 + st) / std::sqrt(D);  // d sqrt(D)/dt
    const double d = g / dg;
    t -= d;
    if (!(t > 0)) t = r / 2;
    if (t > kHalfPi) t = kHalfPi;
    if (!std::isfinite(t)) return false;
    // Quadratic convergence: after a step of 1e-9 what is left is below 1e-17.
    if (std::fabs(d) <= 1e-9) return true;
  }
  return false;
}

}  // namespace

// ---- Mollweide, Wagner IV, Wagner V ----

TProjMollweideWag45::TProjMollweideWag45(TProjections ProjType, double ElpA, double,
                                         const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  switch (ProjType) {
    case PJmoll:
      F_CX = std::sqrt(2.0) * ElpA;
      F_CY = std::sqrt(8.0) * ElpA / kPi;
      F_P = kPi;
      break;
    case PJwag4: {
      F_P = std::sin(2.0 * kPi / 3.0) + 2.0 * kPi / 3.0;
      const double r = std::sqrt(2.0 * kPi * std::sin(kPi / 3.0) / F_P);
      F_CX = ElpA * r / std::sin(kPi / 3.0);
      F_CY = 2.0 * ElpA * r / kPi;
      break;
    }
    case PJwag5:
      F_CX = 1.65014 * ElpA;
      F_CY = 0.90977 * ElpA;
      F_P = 3.00896;
      break;
    default:
      FHasIniError = true;
      break;
  }
  HasError = FHasIniError;
}

void TProjMollweideWag45::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                     bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  const double k = F_P * std::sin(phi);
  double theta = phi;
  if (!Newton60(theta, [k](double t) { return (t + std::sin(t) - k) / (1.0 + std::cos(t)); })) {
    HasError = true;
    return;
  }
  const double x = F_CY * dlam * std::cos(theta / 2.0);
  const double y = F_CX * std::sin(theta / 2.0);
  const double xn = FNFals + FKoFact * y, ye = FEFals + FKoFact * x;
  Xn = xn;
  Ye = ye;
}

void TProjMollweideWag45::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                     bool&) const {
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  const double t = SafeArcSin(y / F_CX);
  const double theta = 2.0 * t;
  const double phi = SafeArcSin((theta + std::sin(theta)) / F_P);
  const double lam = SameReal(std::fabs(phi), kHalfPi, 1e-10) ? F_L0
                                                              : F_L0 + x / (F_CY * std::cos(t));
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjMollweideWag45::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                     double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this,
                 {{0, lc}, {0, lc + 179.999}, {0, lc - 179.999}, {89.999, lc}, {-89.999, lc}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

// ---- Eckert I, II, IV, V, VI ----

TProjEckert::TProjEckert(TProjections EckertType, double ElpA, double,
                         const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj), FEckertType(EckertType) {
  switch (EckertType) {
    case PJeck1:
      F_CXY = 0.9213177319235613 * ElpA;
      F_R = 0.3183098861837907;
      break;
    case PJeck2:
      F_CX = 1.4472025091165353 * ElpA;
      F_CY = 0.46065886596178063 * ElpA;
      break;
    case PJeck4:
      F_CX = 2.0 * ElpA * std::sqrt(0.43990084648844263);
      F_CY = 2.0 * ElpA / std::sqrt(22.43597501544853);
      break;
    case PJeck5:
      F_CX = 0.882025543449103 * ElpA;
      F_CY = 0.4410127717245515 * ElpA;
      break;
    case PJeck6:
      F_CX = 2.0 * ElpA / std::sqrt(5.141592653589793);
      F_CY = ElpA / std::sqrt(5.141592653589793);
      break;
    default:
      FHasIniError = true;
      break;
  }
  HasError = FHasIniError;
}

void TProjEckert::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                             bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dlam = NormAnglePi(DegToRad(lon) - F_L0);
  double x = 0, y = 0;
  switch (FEckertType) {
    case PJeck1:
      x = F_CXY * dlam * (1.0 - F_R * std::fabs(phi));
      y = F_CXY * phi;
      break;
    case PJeck2: {
      const double g = std::sqrt(4.0 - 3.0 * std::sin(std::fabs(phi)));
      x = F_CY * dlam * g;
      y = F_CX * (2.0 - g);
      if (phi < 0) y = -y;
      break;
    }
    case PJeck4: {
      // Away from the pole Newton's method on theta itself; within 15 degrees
      // of it, where the derivative in theta vanishes, the form counted from
      // the pole.
      double theta;
      if (std::fabs(phi) <= kEck4ThetaLimit) {
        const double k = kEck4P * std::sin(phi);
        theta = phi / 2.0;
        if (!Newton60(theta, [k](double t) {
              const double s = std::sin(t), c = std::cos(t);
              return (t + s * c + 2.0 * s - k) / (2.0 * c * (1.0 + c));
            })) {
          HasError = true;
          return;
        }
      } else {
        double t;
        if (!Eck4PoleAngle(phi, t)) {
          HasError = true;
          return;
        }
        theta = std::copysign(kHalfPi - t, phi);
      }
      x = F_CY * dlam * (1.0 + std::cos(theta));
      y = F_CX * std::sin(theta);
      break;
    }
    case PJeck5:
      x = F_CY * dlam * (1.0 + std::cos(phi));
      y = F_CX * phi;
      break;
    case PJeck6: {
      const double k = kEck6P * std::sin(phi);
      double theta = phi;
      if (!Newton60(theta,
                    [k](double t) { return (t + std::sin(t) - k) / (1.0 + std::cos(t)); })) {
        HasError = true;
        return;
      }
      x = F_CY * dlam * (1.0 + std::cos(theta));
      y = F_CX * theta;
      break;
    }
    default:
      break;
  }
  const double xn = FNFals + FKoFact * y, ye = FEFals + FKoFact * x;
  Xn = xn;
  Ye = ye;
}

void TProjEckert::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                             bool&) const {
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  double phi = 0, lam = 0;
  switch (FEckertType) {
    case PJeck1:
      phi = y / F_CXY;
      lam = F_L0 + x / (F_CXY * (1.0 - F_R * std::fabs(phi)));
      break;
    case PJeck2: {
      const double g = 2.0 - std::fabs(y) / F_CX;
      lam = F_L0 + x / (F_CY * g);
      phi = SafeArcSin((4.0 - g * g) / 3.0);
      if (y < 0) phi = -phi;
      break;
    }
    case PJeck4: {
      const double v = y / F_CX;
      if (std::fabs(v) <= kEck4SinThetaLimit) {
        const double theta = SafeArcSin(v);
        const double s = std::sin(theta), c = std::cos(theta);
        phi = SafeArcSin((theta + s * c + 2.0 * s) / kEck4P);
        lam = F_L0 + x / (F_CY * (1.0 + c));
        break;
      }
      // Near the pole: 1 - |y|/CX = 1 - cos t gives t, D(t) gives s. A pole
      // line printed to the micrometre may lie up to half a micrometre beyond
      // it (1e-12 of CX keeps ten times that on the largest sphere): it is
      // the pole line.
      double v1 = 1.0 - std::fabs(v);
      if (v1 < 0 && v1 > -1e-12) v1 = 0;
      const double t = 2.0 * SafeArcSin(std::sqrt(v1 / 2));
      const double s = 2.0 * SafeArcSin(std::sqrt(Eck4PoleGap(t) / (2 * kEck4P)));
      phi = std::copysign(kHalfPi - s, y);
      lam = F_L0 + x / (F_CY * (1.0 + std::sin(t)));
      break;
    }
    case PJeck5:
      phi = y / F_CX;
      lam = F_L0 + x / (F_CY * (1.0 + std::cos(phi)));
      break;
    case PJeck6: {
      const double theta = y / F_CX;
      phi = SafeArcSin((theta + std::sin(theta)) / kEck6P);
      lam = F_L0 + x / (F_CY * (1.0 + std::cos(theta)));
      break;
    }
    default:
      break;
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjEckert::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                             double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this,
                 {{0, lc}, {0, lc + 179.999}, {0, lc - 179.999}, {89.999, lc}, {-89.999, lc}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

COORDIX_PROJ_FAMILY(ProjFamMollweideEckert) {
  for (TProjections k : {PJmoll, PJwag4, PJwag5}) {
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjMollweideWag45>(err, kind, a, f, ep);
    });
  }
  for (TProjections k : {PJeck1, PJeck2, PJeck4, PJeck5, PJeck6}) {
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjEckert>(err, kind, a, f, ep);
    });
  }
}

}  // namespace coordix
