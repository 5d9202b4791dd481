// Simple rings of any size at national-grid coordinates (about 20 km across,
// rounded to the millimetre), for the triangulation tests and benchmarks:
//  - smooth star: a wavy circle, few sides under any vertical;
//  - jagged star: random angles and radii about a centre, many sides under
//    every vertical;
//  - double spiral band: a band along the S-shaped double spiral
//    (t cos t, |t| sin t), t in [-T, T] (two interleaved arms of up to 20
//    turns), long chains side by side.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "PolyTriangulation.h"

namespace plovit::triangrings {

enum class TRingFamily { SmoothStar, JaggedStar, DoubleSpiral };

inline const char* FamilyName(TRingFamily f) {
  switch (f) {
    case TRingFamily::SmoothStar: return "smooth star";
    case TRingFamily::JaggedStar: return "jagged star";
    case TRingFamily::DoubleSpiral: return "double spiral band";
  }
  return "";
}

inline TTriangPoint AtGrid(double x, double y) {
  return {std::round((585000 + x) * 1000) / 1000, std::round((412000 + y) * 1000) / 1000};
}

inline TTriangPolygon MakeRing(TRingFamily f, int n, unsigned seed = 7) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  TTriangPolygon ring;
  ring.reserve(std::size_t(n));
  if (f == TRingFamily::SmoothStar) {
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i + 0.4 * (u(rng) - 0.5)) / n;
      const double r =
          20000 * (1 + 0.15 * std::sin(17 * a) + 0.05 * std::sin(331 * a)) + 20 * (u(rng) - 0.5);
      ring.push_back(AtGrid(r * std::cos(a), r * std::sin(a)));
    }
  } else if (f == TRingFamily::JaggedStar) {
    // Angles jittered over 80 % of their slot, so that they stay in order
    // after the rounding; radii anywhere from 30 % to 100 %.
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i + 0.8 * u(rng)) / n;
      const double r = 20000 * (0.3 + 0.7 * u(rng));
      ring.push_back(AtGrid(r * std::cos(a), r * std::sin(a)));
    }
  } else {
    // At least 100 vertices a turn on each side, so that the chords stay
    // far inside the gap between the arms.
    const double turns = std::clamp(n / 400, 1, 20), T = 2 * M_PI * turns;
    const double a = 20000 / T;  // metres of radius per radian
    const double w = 0.2 * a;    // half width (arms are pi * a apart)
    const int half = n / 2;
    // c(t) = a (t cos t, |t| sin t): for t < 0 the arm of t > 0 turned by
    // half a turn, so that the two arms lie pi * a apart.
    auto side = [&](double t, double sgn) {
      const double at = std::fabs(t), st = t < 0 ? -1.0 : 1.0;
      const double x = a * t * std::cos(t), y = a * at * std::sin(t);
      const double dx = a * (std::cos(t) - t * std::sin(t)), dy = a * (st * std::sin(t) + at * std::cos(t));
      const double len = std::hypot(dx, dy);
      return AtGrid(x - sgn * w * dy / len, y + sgn * w * dx / len);
    };
    for (int i = 0; i < half; ++i) ring.push_back(side(-T + 2 * T * i / (half - 1), 1));
    for (int i = 0; i < n - half; ++i) ring.push_back(side(T - 2 * T * i / (n - half - 1), -1));
  }
  return ring;
}

// Twice the signed area, relative to the first vertex.
inline double RingArea2(const TTriangPolygon& r) {
  double s = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    s += (a.x - r[0].x) * (b.y - r[0].y) - (b.x - r[0].x) * (a.y - r[0].y);
  }
  return s;
}

// Sum of the triangles' areas; allCcw false when one is clockwise beyond
// rounding (a flat triangle of collinear vertices may come out at -1e-11).
inline double TrianglesArea(const TTriangPolygon& r, const TTriangTriangles& t, bool* allCcw = nullptr) {
  double s = 0;
  bool ccw = true;
  for (const auto& k : t) {
    const auto &a = r[k[0]], &b = r[k[1]], &c = r[k[2]];
    const double d = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    ccw = ccw && d >= -1e-9;
    s += d / 2;
  }
  if (allCcw) *allCcw = ccw;
  return s;
}

}  // namespace plovit::triangrings
