// One side's part in the crossing count of a point against a closed outline,
// shared by TParcela::PointIsInsideLim and its prepared form (TPreparedLimit)
// so that both answer alike. Tolerances as in ParcelaInside.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "ModelSettings.h"

namespace plovit::cadastre::inside {

inline constexpr double kInsideSideTol = 1e-5;

inline bool Near(double a, double b, double tol) { return std::fabs(a - b) < tol; }

// The float at or below v, and at or above it (beyond the float range, its
// largest value or an infinity): a box kept in floats still holds what it held.
inline float FloatAtOrBelow(double v) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax) return float(kMax);
  if (v < -kMax) return -kInf;
  const float f = float(v);
  return double(f) > v ? std::nextafter(f, -kInf) : f;
}
inline float FloatAtOrAbove(double v) { return -FloatAtOrBelow(-v); }

// The side k of the n vertices pts (from vertex k - 1, or n - 1 for k = 0, to
// vertex k) for the point (Xi, Yi): 0 the point lies on it (or on its first
// vertex), 1 it flips inside and outside, 2 neither. Pts gives pts[i].X and
// pts[i].Y.
template <class Pts>
int SideStep(const Pts& pts, int n, int k, double Xi, double Yi) {
  const auto& a = pts[k == 0 ? n - 1 : k - 1];
  const auto& b = pts[k];
  if (Near(a.X, Xi, kPointTol) && Near(a.Y, Yi, kPointTol)) return 0;
  const double t = (a.Y - Yi) * (Yi - b.Y);
  if (t > kPointTol) {
    const double x = (Yi - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X;
    if (Near(x, Xi, kInsideSideTol)) return 0;
    return x > Xi ? 1 : 2;
  }
  if (Near(Yi, b.Y, kPointTol) && !Near(Yi, a.Y, kPointTol) && b.X > Xi) {
    double d = 0;
    for (int s = 1; s < n; ++s) {
      const auto& c = pts[(k + s) % n];
      if (!Near(c.Y, Yi, kPointTol)) {
        d = c.Y - Yi;
        break;
      }
    }
    return (a.Y - Yi) * d < 0 ? 1 : 2;
  }
  if (Near(a.Y, Yi, kPointTol) && Near(b.Y, Yi, kPointTol) && std::min(a.X, b.X) <= Xi && Xi <= std::max(a.X, b.X))
    return 0;
  return 2;
}

}  // namespace plovit::cadastre::inside
