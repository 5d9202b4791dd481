#include "ProjFamLotOfPseCyl.h"

#include <cmath>

#include "ProjAll.h"
#include "ProjGridUtil.h"
#include "ProjMath.h"
#include "ProjUtil.h"

namespace coordix {

namespace {

// Newton's method: at most MaxSteps steps, done when a step is at most tol.
// Returns false when all steps were taken (theta keeps the last value).
template <class Step>
bool Newton(double& theta, int maxSteps, double tol, Step step) {
  for (int i = 0; i < maxSteps; ++i) {
    const double d = step(theta);
    theta -= d;
    if (!std::isfinite(theta)) return false;
    if (std::fabs(d) <= tol) return true;
  }
  return false;
}

}  // namespace

TProjLotOfPseCyl::TProjLotOfPseCyl(TProjections ProjType, double ElpA, double,
                                   const TElemProj& ElemProj, bool& HasError)
    : TProjFamilyRecord(ElpA, 0, ElemProj) {
  FNweight = ElemProj.Nweight;
  const double B304 = 0.3039635509270133;
  auto e3 = [&](double cx, double cy, double a, double b) {
    FFamily = fmE3; F_CX = cx; F_CY = cy; F_A = a; F_B = b;
  };
  auto st = [&](double cx, double cy, double a, bool useTan) {
    FFamily = fmST; F_CX = cx; F_CY = cy; F_A = a; F_UseTan = useTan;
  };
  switch (ProjType) {
    case PJeck3: e3(0.8444764006315424, 0.4222382003157712, 1, 0.4052847345693511); break;
    case PJkav7: e3(1, 0.8660254037844, 0, B304); break;
    case PJputp1: e3(0.94745, 1.8949, -0.5, B304); break;
    case PJwag6: e3(0.94745, 0.94745, 0, B304); break;
    case PJfahey: FFamily = fmFA; F_CX = 1.819152; F_CY = 0.819152; break;
    case PJfouc: st(2, 1, 0.5, true); break;
    case PJqua_aut: st(2, 1, 0.5, false); break;
    case PJkav5: st(1.50488, 1.35439 / 1.50488, 0.7383397691949881, false); break;
    case PJmbt_s: st(1.48875, 1.36509 / 1.48875, 0.732552432440352, false); break;
    case PJfouc_s: FFamily = fmFS; F_CXY = 1; F_n = FNweight; break;
    case PJhatano:
      FFamily = fmHA; F_CY = 0.85; F_CX1 = 1.75859; F_CX2 = 1.93052; F_A = 2.67595;
      F_B = 2.43763;
      break;
    case PJmbt_fps:
      FFamily = fmMS; F_CX = 1.44492; F_CY = 0.22248; F_A = 0.45503; F_B = 1.36509;
      F_C = 1.41546;
      break;
    case PJmbtfpp:
      FFamily = fmMP; F_CX = 3.401680257083045; F_CY = 0.9258200997725514;
      F_A = 0.9525793444156804;
      break;
    case PJmbtfpq:
      FFamily = fmMQ; F_CX = 1.874758284622695; F_CY = 0.3124597141037825;
      F_A = 1.7071067811865475;
      break;
    case PJmbtfps:
      FFamily = fmGS; F_n = 1.7853981633974483; F_m = 0.5;
      F_CX = std::sqrt((F_m + 1.0) / F_n); F_CY = F_CX / (F_m + 1.0);
      break;
    case PJnell: FFamily = fmNE; F_CX = 1; F_CY = 0.5; break;
    case PJnell_h: FFamily = fmNH; F_CX = 2; F_CY = 0.5; break;
    case PJputp2: FFamily = fmP2; F_CX = 1.71848; F_CY = 1.8949; F_A = 0.6141848493043784; break;
    case PJputp3: FFamily = fmP3; F_CXY = 0.79788456; F_A = 0.4052847344; break;
    case PJputp3p: FFamily = fmP3; F_CXY = 0.79788456; F_A = 0.2026423672; break;
    case PJputp4: FFamily = fmCP; F_CX = 3.0699801238394655; F_CY = 0.9772050238058398; break;
    case PJputp4p: FFamily = fmP4; F_CX = 3.883251825; F_CY = 0.874038744; break;
    case PJweren: FFamily = fmP4; F_CX = 4.442882938; F_CY = 1; break;
    case PJputp5: FFamily = fmP5; F_CXY = 1.01346; F_A = 2; F_B = 1; F_D = 1.2158542; break;
    case PJputp5p: FFamily = fmP5; F_CXY = 1.01346; F_A = 1.5; F_B = 0.5; F_D = 1.2158542; break;
    case PJputp6:
      FFamily = fmP6; F_CX = 0.9191; F_CY = 1.01346; F_A = 4; F_B = 2.147143718212938; F_D = 2;
      break;
    case PJputp6p:
      FFamily = fmP6; F_CX = 0.80404; F_CY = 0.44329; F_A = 6; F_B = 5.61125; F_D = 3;
      break;
    case PJwag1:
      // Equal-area needs CX·CY·n = 1: the northing coefficient is 1.139753528477/n.
      FFamily = fmW1; F_n = 0.8660254037844386; F_CX = 1.139753528477 / F_n;
      F_CY = 0.8773826753;
      break;
    case PJwag2: FFamily = fmW2; F_CX = 1.38725; F_CY = 0.92483; F_A = 0.88022; F_B = 0.8855; break;
    default: FHasIniError = true; break;
  }
  // The coefficients are for the unit sphere: scale them by the radius.
  F_CX *= ElpA; F_CY *= ElpA; F_CXY *= ElpA; F_CX1 *= ElpA; F_CX2 *= ElpA;
  HasError = FHasIniError;
}

// Forward, the families whose parametric angle comes from Newton's method:
// false when FFamily is not one of them; ok is false when Newton's method did
// not settle.
bool TProjLotOfPseCyl::ForwardByNewton(double phi, double dl, double& x, double& y,
                                       bool& ok) const {
  switch (FFamily) {
    case fmHA: {
      const double k = (phi >= 0 ? F_A : F_B) * std::sin(phi);
      double th = phi;
      ok = Newton(th, 30, 1e-10,
                  [k](double t) { return (t + std::sin(t) - k) / (1.0 + std::cos(t)); });
      const double h = th / 2.0;
      x = F_CY * dl * std::cos(h);
      y = (h >= 0 ? F_CX1 : F_CX2) * std::sin(h);
      break;
    }
    case fmMS: {
      const double k = F_C * std::sin(phi);
      const double a = F_A, b = F_B;
      double th = phi;
      ok = Newton(th, 30, 1e-10, [k, a, b](double t) {
        return (a * std::sin(t / b) + std::sin(t) - k) / (std::cos(t / b) / 3.0 + std::cos(t));
      });
      const double t = th / b;
      x = F_CY * dl * (1.0 + 3.0 * std::cos(th) / std::cos(t));
      y = F_CX * std::sin(t);
      break;
    }
    case fmMQ: {
      const double k = F_A * std::sin(phi);
      double th = phi;
      ok = Newton(th, 30, 1e-10, [k](double t) {
        return (std::sin(t / 2.0) + std::sin(t) - k) / (0.5 * std::cos(t / 2.0) + std::cos(t));
      });
      x = F_CY * dl * (1.0 + 2.0 * std::cos(th) / std::cos(th / 2.0));
      y = F_CX * std::sin(th / 2.0);
      break;
    }
    case fmGS: {
      const double k = F_n * std::sin(phi);
      const double m = F_m;
      double th = phi;
      ok = Newton(th, 30, 1e-10,
                  [k, m](double t) { return (m * t + std::sin(t) - k) / (m + std::cos(t)); });
      x = F_CY * dl * (m + std::cos(th));
      y = F_CX * th;
      break;
    }
    case fmNE: {
      const double k = 2.0 * std::sin(phi);
      const double p2 = phi * phi;
      double th = phi * (1.00371 + p2 * (-0.0935382 - 0.011412 * p2));
      ok = Newton(th, 30, 1e-10,
                  [k](double t) { return (t + std::sin(t) - k) / (1.0 + std::cos(t)); });
      x = F_CY * dl * (1.0 + std::cos(th));
      y = F_CX * th;
      break;
    }
    case fmP2: {
      const double k = F_A * std::sin(phi);
      const double p2 = phi * phi;
      double th = phi * (0.615709 + p2 * (0.00909953 + 0.0046292 * p2));
      ok = Newton(th, 30, 1e-10, [k](double t) {
        const double s = std::sin(t), c = std::cos(t);
        return (t + s * (c - 1.0) - k) / (1.0 + c * (c - 1.0) - s * s);
      });
      x = F_CY * dl * (std::cos(th) - 0.5);
      y = F_CX * std::sin(th);
      break;
    }
    case fmP6: {
      const double p = F_B * std::sin(phi);
      const double a = F_A;
      double th = 1.10265779 * phi;
      ok = Newton(th, 30, 1e-10, [p, a](double t) {
        const double r = std::sqrt(1.0 + t * t);
        return ((a - r) * t - std::log(t + r) - p) / (a - 2.0 * r);
      });
      x = F_CY * dl * (F_D - std::sqrt(1.0 + th * th));
      y = F_CX * th;
      break;
    }
    default:
      return false;
  }
  return true;
}

// Forward, the families in closed form: false when FFamily is none of them.
bool TProjLotOfPseCyl::ForwardClosedForm(double phi, double dl, double& x, double& y) const {
  switch (FFamily) {
    case fmE3: {
      const double w = 1.0 - F_B * phi * phi;
      x = F_CY * dl * (F_A + (w < 0 ? 0.0 : std::sqrt(w)));
      y = F_CX * phi;
      break;
    }
    case fmFA: {
      const double t = std::tan(phi / 2.0);
      const double w = 1.0 - t * t;
      x = F_CY * dl * (w < 0 ? 0.0 : std::sqrt(w));
      y = F_CX * t;
      break;
    }
    case fmST: {
      x = F_CY * dl * std::cos(phi);
      const double psi = F_A * phi;
      const double c = std::cos(psi);
      if (F_UseTan) {
        x *= c * c;
        y = F_CX * std::sin(psi) / c;
      } else {
        x /= c;
        y = F_CX * std::sin(psi);
      }
      break;
    }
    case fmFS: {
      const double c = std::cos(phi);
      x = F_CXY * dl * c / (F_n + (1.0 - F_n) * c);
      y = F_CXY * (F_n * phi + (1.0 - F_n) * std::sin(phi));
      break;
    }
    case fmMP: {
      const double th = SafeArcSin(F_A * std::sin(phi)) / 3.0;
      x = F_CY * dl * (2.0 * std::cos(2.0 * th) - 1.0);
      y = F_CX * std::sin(th);
      break;
    }
    case fmNH:
      x = F_CY * dl * (1.0 + std::cos(phi));
      y = F_CX * (phi - std::tan(phi / 2.0));
      break;
    case fmP3:
      x = F_CXY * dl * (1.0 - F_A * phi * phi);
      y = F_CXY * phi;
      break;
    case fmCP: {
      const double th = phi / 3.0;
      x = F_CY * dl * (2.0 * std::cos(2.0 * th) - 1.0);
      y = F_CX * std::sin(th);
      break;
    }
    case fmP4: {
      const double th = SafeArcSin(0.883883476 * std::sin(phi));
      x = F_CY * dl * std::cos(th) / std::cos(th / 3.0);
      y = F_CX * std::sin(th / 3.0);
      break;
    }
    case fmP5:
      x = F_CXY * dl * (F_A - F_B * std::sqrt(1.0 + F_D * phi * phi));
      y = F_CXY * phi;
      break;
    case fmW1: {
      const double th = SafeArcSin(F_n * std::sin(phi));
      x = F_CY * dl * std::cos(th);
      y = F_CX * th;
      break;
    }
    case fmW2: {
      const double th = SafeArcSin(F_A * std::sin(F_B * phi));
      x = F_CY * dl * std::cos(th);
      y = F_CX * th;
      break;
    }
    default:
      return false;
  }
  return true;
}

void TProjLotOfPseCyl::CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye,
                                  bool& HasError) const {
  double lat, lon;
  NormLatLon(Phi, Lam, lat, lon);
  const double phi = DegToRad(lat);
  const double dl = NormAnglePi(DegToRad(lon) - F_L0);
  double x = 0, y = 0;
  bool ok = true;
  if (!ForwardByNewton(phi, dl, x, y, ok)) ok = ForwardClosedForm(phi, dl, x, y);
  if (!ok) { HasError = true; return; }
  const double ye = FEFals + FKoFact * x, xn = FNFals + FKoFact * y;
  Xn = xn;
  Ye = ye;
}

// Inverse, the families that need Newton's method (Foucaut sinusoidal with a
// positive weight, Nell-Hammer): false when FFamily is neither; HasError is set
// when the Foucaut sinusoidal's iteration did not settle.
bool TProjLotOfPseCyl::InverseByNewton(double x, double y, double& phi, double& lam,
                                       bool& HasError) const {
  switch (FFamily) {
    case fmFS: {
      const double t = y / F_CXY;
      if (F_n > 0) {
        phi = t;
        const double n = F_n;
        if (!Newton(phi, 30, 1e-10, [n, t](double f) {
              return (n * f + (1.0 - n) * std::sin(f) - t) / (n + (1.0 - n) * std::cos(f));
            }))
          HasError = true;  // the values are kept
      } else {
        phi = SafeArcSin(t);
      }
      const double c = std::cos(phi);
      lam = F_L0 + (x / F_CXY) * (F_n + (1.0 - F_n) * c) / c;
      break;
    }
    case fmNH: {
      const double t = y / F_CX;
      phi = 0;
      const bool conv = Newton(phi, 10, 1e-10, [t](double f) {
        const double c = std::cos(f / 2.0);
        return (f - std::tan(f / 2.0) - t) / (1.0 - 0.5 / (c * c));
      });
      if (conv) {
        lam = F_L0 + x / (F_CY * (1.0 + std::cos(phi)));
      } else {
        phi = t < 0 ? -kHalfPi : kHalfPi;
        lam = F_L0 + x / F_CY;
      }
      break;
    }
    default:
      return false;
  }
  return true;
}

// Inverse, the families in closed form: false when FFamily is none of them.
bool TProjLotOfPseCyl::InverseClosedForm(double x, double y, double& phi, double& lam) const {
  switch (FFamily) {
    case fmE3: {
      phi = y / F_CX;
      const double w = 1.0 - F_B * phi * phi;
      lam = F_L0 + x / (F_CY * (F_A + (w < 0 ? 0.0 : std::sqrt(w))));
      break;
    }
    case fmFA: {
      const double t = y / F_CX;
      phi = 2.0 * std::atan(t);
      const double w = 1.0 - t * t;
      lam = std::fabs(w) < 1e-10 ? F_L0 : F_L0 + x / (F_CY * std::sqrt(w));
      break;
    }
    case fmST: {
      const double psi = F_UseTan ? std::atan(y / F_CX) : SafeArcSin(y / F_CX);
      const double c = std::cos(psi);
      phi = psi / F_A;
      const double w = x / (F_CY * std::cos(phi));
      lam = F_UseTan ? F_L0 + w / (c * c) : F_L0 + w * c;
      break;
    }
    case fmHA: {
      const double t = SafeArcSin(y / (y >= 0 ? F_CX1 : F_CX2));
      lam = F_L0 + x / (F_CY * std::cos(t));
      phi = SafeArcSin((2.0 * t + std::sin(2.0 * t)) / (y >= 0 ? F_A : F_B));
      break;
    }
    case fmMS: {
      const double t = SafeArcSin(y / F_CX);
      const double th = F_B * t;
      lam = F_L0 + x / (F_CY * (1.0 + 3.0 * std::cos(th) / std::cos(t)));
      phi = SafeArcSin((F_A * std::sin(t) + std::sin(th)) / F_C);
      break;
    }
    case fmMP: {
      const double psi = 3.0 * SafeArcSin(y / F_CX);
      lam = F_L0 + x / (F_CY * (2.0 * std::cos(2.0 * psi / 3.0) - 1.0));
      phi = SafeArcSin(std::sin(psi) / F_A);
      break;
    }
    case fmMQ: {
      const double t = y / F_CX;
      const double th = 2.0 * SafeArcSin(t);
      lam = F_L0 + x / (F_CY * (1.0 + 2.0 * std::cos(th) / std::cos(th / 2.0)));
      phi = SafeArcSin((t + std::sin(th)) / F_A);
      break;
    }
    case fmGS: {
      const double t = y / F_CX;
      if (std::fabs(F_m) < 1e-10)
        phi = std::fabs(F_n - 1.0) < 1e-10 ? t : SafeArcSin(std::sin(t) / F_n);
      else
        phi = SafeArcSin((F_m * t + std::sin(t)) / F_n);
      lam = F_L0 + x / (F_CY * (F_m + std::cos(t)));
      break;
    }
    case fmNE: {
      const double t = y / F_CX;
      lam = F_L0 + x / (F_CY * (1.0 + std::cos(t)));
      phi = SafeArcSin((t + std::sin(t)) / 2.0);
      break;
    }
    case fmP2: {
      const double th = SafeArcSin(y / F_CX);
      const double c = std::cos(th);
      lam = F_L0 + x / (F_CY * (c - 0.5));
      phi = SafeArcSin((th + std::sin(th) * (c - 1.0)) / F_A);
      break;
    }
    case fmP3:
      phi = y / F_CXY;
      lam = F_L0 + x / (F_CXY * (1.0 - F_A * phi * phi));
      break;
    case fmCP:
      phi = 3.0 * SafeArcSin(y / F_CX);
      lam = F_L0 + x / (F_CY * (2.0 * std::cos(2.0 * phi / 3.0) - 1.0));
      break;
    case fmP4: {
      const double t = SafeArcSin(y / F_CX);
      const double w = x * std::cos(t) / F_CY;
      const double th = 3.0 * t;
      lam = F_L0 + w / std::cos(th);
      phi = SafeArcSin(1.13137085 * std::sin(th));
      break;
    }
    case fmP5:
      phi = y / F_CXY;
      lam = F_L0 + x / (F_CXY * (F_A - F_B * std::sqrt(1.0 + F_D * phi * phi)));
      break;
    case fmP6: {
      const double t = y / F_CX;
      const double r = std::sqrt(1.0 + t * t);
      phi = SafeArcSin(((F_A - r) * t - std::log(t + r)) / F_B);
      lam = F_L0 + x / (F_CY * (F_D - r));
      break;
    }
    case fmW1: {
      const double t = y / F_CX;
      phi = SafeArcSin(std::sin(t) / F_n);
      lam = F_L0 + x / (F_CY * std::cos(t));
      break;
    }
    case fmW2: {
      const double t = y / F_CX;
      phi = SafeArcSin(std::sin(t) / F_A) / F_B;
      lam = F_L0 + x / (F_CY * std::cos(t));
      break;
    }
    default:
      return false;
  }
  return true;
}

void TProjLotOfPseCyl::CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam,
                                  bool& HasError) const {
  const double x = (Ye - FEFals) / FKoFact;
  const double y = (Xn - FNFals) / FKoFact;
  double phi = 0, lam = 0;
  if (!InverseByNewton(x, y, phi, lam, HasError) && !InverseClosedForm(x, y, phi, lam)) {
    HasError = true;
    return;
  }
  NormLatLon(RadToDeg(phi), RadToDeg(lam), Phi, Lam);
}

void TProjLotOfPseCyl::GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,
                                  double& LmaxParal_15d, double& LmaxMerid_15d) const {
  TMapBox box;
  const double lc = FLnatorig;
  box.AddSamples(*this, {{0, lc}, {0, lc + 179.999}, {0, lc - 179.999}, {-90, lc + 179.999},
                         {90, lc - 179.999}});
  box.Out(Emin, Nmin, Emax, Nmax);
  LmaxParal_15d = (Emax - Emin) / 12;
  LmaxMerid_15d = (Nmax - Nmin) / 6;
}

COORDIX_PROJ_FAMILY(ProjFamLotOfPseCyl) {
  for (TProjections k :
       {PJeck3, PJfahey, PJfouc, PJfouc_s, PJhatano, PJkav5, PJkav7, PJmbt_s, PJmbt_fps,
        PJmbtfpp, PJmbtfpq, PJmbtfps, PJnell, PJnell_h, PJputp1, PJputp2, PJputp3, PJputp3p,
        PJputp4, PJputp4p, PJputp5, PJputp5p, PJputp6, PJputp6p, PJqua_aut, PJwag1, PJwag2,
        PJwag6, PJweren}) {
    reg.Add(k, [](TProjections kind, double a, double f, const TElemProj& ep, bool& err) {
      return MakeProj<TProjLotOfPseCyl>(err, kind, a, f, ep);
    });
  }
}

}  // namespace coordix
