// Small geometry helpers the checkers' geometry workers share.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "Geometry.h"

namespace plovit::cadastre {

// Whether the (grown) bounding boxes of two polygons overlap, tested both ways.
inline bool BoxesMeet(const TPoly2D& a, const TPoly2D& b) {
  return a.IsMinMaxRectIntersectWith(b) || b.IsMinMaxRectIntersectWith(a);
}

// The middle of side k (on the arc for a bulge).
inline TPt2DRec SideMiddle(const TPoly2D& p, int k) {
  const TPt2DRec a = p.GetPoint(k), b = p.GetPoint((k + 1) % p.Count());
  TPt2DRec m{(a.X + b.X) / 2, (a.Y + b.Y) / 2, 0};
  if (std::abs(a.Bul) > 1e-12) {
    // The arc's sagitta from the chord's middle, to the right of a -> b for a
    // positive bulge (counter-clockwise arc).
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double s = a.Bul / 2;  // sagitta / chord
    m.X += dy * s;
    m.Y -= dx * s;
  }
  return m;
}

// Whether two straight sides lie on one line and overlap along a stretch of
// positive length (a common part of a boundary, whether or not the two sides
// end at the same vertices). Touching at one end only is no overlap.
inline bool SidesOverlap(const TPt2DRec& a1, const TPt2DRec& a2, const TPt2DRec& b1, const TPt2DRec& b2,
                         double eps = 1e-6) {
  if (std::abs(a1.Bul) > 1e-12 || std::abs(b1.Bul) > 1e-12) return false;
  const double dx = a2.X - a1.X, dy = a2.Y - a1.Y;
  const double len = std::hypot(dx, dy);
  if (len <= eps || std::hypot(b2.X - b1.X, b2.Y - b1.Y) <= eps) return false;
  // The distances of b's ends from a's line, and their positions along it.
  const auto off = [&](const TPt2DRec& p) { return std::abs((p.X - a1.X) * dy - (p.Y - a1.Y) * dx) / len; };
  if (off(b1) > eps || off(b2) > eps) return false;
  const auto along = [&](const TPt2DRec& p) { return ((p.X - a1.X) * dx + (p.Y - a1.Y) * dy) / len; };
  double t1 = along(b1), t2 = along(b2);
  if (t1 > t2) std::swap(t1, t2);
  return std::min(t2, len) - std::max(t1, 0.0) > eps;
}

}  // namespace plovit::cadastre
