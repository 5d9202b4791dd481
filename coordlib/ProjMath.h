// Small angle and number routines used throughout the projection code:
// degree/radian conversions, longitude and latitude normalisation, the
// clamped arc sine and arc cosine, and tolerant comparisons. Plain inline
// functions over doubles, usable in the per-point conversions.
#pragma once

#include <cmath>
#include <limits>

namespace coordix {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kSecToRad = 4.84813681109536e-6;
inline constexpr double kInf = std::numeric_limits<double>::infinity();
// The value that marks a missing number (and bounds the initial map extents).
inline constexpr double kMissing = 1.6e306;

inline double DegToRad(double x) { return x * kDegToRad; }
inline double RadToDeg(double x) { return x / (kPi / 180.0); }
inline double SecToRad(double x) { return x * kSecToRad; }
inline double RadToSec(double x) { return x / kSecToRad; }
// m = cos(phi) / sqrt(1 - e^2 sin^2(phi)) of the conic projections.
inline double ConfM(double phi, double e) {
  const double s = std::sin(phi);
  return std::cos(phi) / std::sqrt(1 - e * e * s * s);
}
inline double DegToGrad(double x) { return x / 0.9; }
inline double GradToDeg(double x) { return x * 0.9; }

// Brings a longitude into [-180, 180] by at most three steps of 360; when
// three steps are not enough the argument is returned unchanged.
inline double NormLon180(double lon) {
  double r = lon;
  for (int i = 0; i < 3; ++i) {
    if (r < -180.0) r += 360.0;
    else if (r > 180.0) r -= 360.0;
    else return r;
  }
  return (r >= -180.0 && r <= 180.0) ? r : lon;
}

// The same rule in radians, into [-pi, pi].
inline double NormAnglePi(double a) {
  double r = a;
  for (int i = 0; i < 3; ++i) {
    if (r < -kPi) r += kTwoPi;
    else if (r > kPi) r -= kTwoPi;
    else return r;
  }
  return (r >= -kPi && r <= kPi) ? r : a;
}

// Folds a latitude into [-90, 90] by reflection, at most three folds; the
// argument is returned unchanged when three folds are not enough.
inline double NormLatitude(double lat) {
  double r = lat;
  for (int i = 0; i < 3; ++i) {
    if (r < -90.0) r = -180.0 - r;
    else if (r > 90.0) r = 180.0 - r;
    else return r;
  }
  return (r >= -90.0 && r <= 90.0) ? r : lat;
}

inline void NormLatLon(double lat, double lon, double& outLat, double& outLon) {
  outLat = NormLatitude(lat);
  outLon = NormLon180(lon);
}

// Latitude folded; longitude first moved by 360 towards the reference
// longitude, then brought into [-180, 180].
inline void NormLatLonNear(double lat, double lon, double refLon, double& outLat,
                           double& outLon) {
  outLat = NormLatitude(lat);
  double l = lon;
  if (refLon > 0 && l <= refLon - 180.0) l += 360.0;
  else if (refLon < 0 && l >= refLon + 180.0) l -= 360.0;
  outLon = NormLon180(l);
}

// Arc sine that takes an argument beyond +-1 by less than 1e-14 as +-1; a
// larger excess is an invalid operation and gives NaN, which the calling
// conversion's finiteness test turns into a failed point.
inline double SafeArcSin(double x) {
  if (x > 1.0) {
    if (x - 1.0 < 1e-14) return kHalfPi;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x < -1.0) {
    if (-1.0 - x < 1e-14) return -kHalfPi;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::asin(x);
}

inline double SafeArcCos(double x) {
  if (x > 1.0) {
    if (x - 1.0 < 1e-14) return 0.0;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x < -1.0) {
    if (-1.0 - x < 1e-14) return kPi;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::acos(x);
}

// True when |a - b| < tol; a tolerance of 0 means 1e-12.
inline bool SameReal(double a, double b, double tol = 0) {
  if (tol == 0) tol = 1e-12;
  return std::fabs(a - b) < tol;
}
inline bool IsNearZero(double x, double tol) { return std::fabs(x) < tol; }
inline double MaxReal(double a, double b) { return a > b ? a : b; }

inline double PowerInt(double base, int exponent) {
  if (exponent == 0) return 1.0;
  double r = 1.0, b = base;
  unsigned n = exponent < 0 ? unsigned(-(long long)exponent) : unsigned(exponent);
  while (n) {
    if (n & 1u) r *= b;
    b *= b;
    n >>= 1;
  }
  return exponent < 0 ? 1.0 / r : r;
}

inline double Dist2D(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

inline double PpmToScale(double ppm) { return ppm / 1000000.0 + 1.0; }
inline double SafeReciprocal(double x) { return x == 0 ? 1.0 : 1.0 / x; }

}  // namespace coordix
