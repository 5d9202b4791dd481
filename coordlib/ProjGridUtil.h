// Arithmetic failures inside a projection's set-up or conversion are found by
// testing intermediate and final values for NaN or infinity, never by trapping
// floating-point exceptions; a failed value becomes the error flag.
//
// Small pieces shared by the projection families: the authalic function q of
// a latitude and its inversion (equal-area projections) and the grid box that
// GetMapSize widens with the forward images of its sample points.
#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>

#include "ProjAll.h"
#include "ProjMath.h"

namespace coordix {

// The grid box of GetMapSize: starts empty (minima 1.6e306, maxima -1.6e306)
// and is widened by every sample point that converts.
struct TMapBox {
  double Emin = kMissing, Nmin = kMissing, Emax = -kMissing, Nmax = -kMissing;
  void Add(double Xn, double Ye) {
    if (Ye < Emin) Emin = Ye;
    if (Ye > Emax) Emax = Ye;
    if (Xn < Nmin) Nmin = Xn;
    if (Xn > Nmax) Nmax = Xn;
  }
  // Converts each (latitude, longitude) forward through the dispatcher's
  // guard with a cleared flag and adds the ones that succeed.
  template <class P>
  void AddSamples(const P& proj, std::initializer_list<std::pair<double, double>> pts) {
    for (const auto& p : pts) {
      double xn, ye;
      bool err = false;
      ProjGuardedForward(proj, p.first, p.second, xn, ye, err);
      if (!err) Add(xn, ye);
    }
  }
  // The box of the square of half-side R around the grid image of (lat, lon);
  // stays empty when that point does not convert.
  template <class P>
  void AroundPoint(const P& proj, double lat, double lon, double R) {
    double xn, ye;
    bool err = false;
    ProjGuardedForward(proj, lat, lon, xn, ye, err);
    if (err) return;
    Add(xn - R, ye - R);
    Add(xn + R, ye + R);
  }
  void Out(double& emin, double& nmin, double& emax, double& nmax) const {
    emin = Emin; nmin = Nmin; emax = Emax; nmax = Nmax;
  }
};

// q(phi) = (1 - e²)(sin φ/(1 - e² sin² φ) - (1/(2e)) ln((1 - e sin φ)/(1 + e sin φ))).
// Only for e > 0; a sphere has no use for it.
inline double AuthalicQ(double e, double sinPhi) {
  const double es = e * sinPhi;
  return (1.0 - e * e) *
         (sinPhi / (1.0 - es * es) - (1.0 / (2.0 * e)) * std::log((1.0 - es) / (1.0 + es)));
}

// q at the pole.
inline double AuthalicQPole(double e) {
  return (1.0 - e * e) * (1.0 / (1.0 - e * e) - (1.0 / (2.0 * e)) * std::log((1.0 - e) / (1.0 + e)));
}

// The latitude whose q is the given value, by the fixed-point rule started at
// asin(q/2): φ ← φ + (1 - e² sin² φ)²/(2 cos φ)·(q/(1 - e²) - sin φ/(1 - e² sin² φ)
// + (1/(2e)) ln((1 - e sin φ)/(1 + e sin φ))), at most 30 times, until a change
// is at most tol. Returns false when all 30 were used (phi holds the last value).
inline bool LatFromAuthalicQ(double q, double e, double tol, double& phi) {
  const double e2 = e * e;
  double x = q / 2.0;
  if (x > 1.0 && x - 1.0 < 1e-14) x = 1.0;
  if (x < -1.0 && -1.0 - x < 1e-14) x = -1.0;
  phi = std::asin(x);
  for (int i = 0; i < 30; ++i) {
    const double s = std::sin(phi);
    const double es = e * s;
    const double w = 1.0 - es * es;
    const double d = (w * w / (2.0 * std::cos(phi))) *
                     (q / (1.0 - e2) - s / w + (1.0 / (2.0 * e)) * std::log((1.0 - es) / (1.0 + es)));
    phi += d;
    if (!std::isfinite(phi)) return false;
    if (std::fabs(d) <= tol) return true;
  }
  return false;
}

}  // namespace coordix
