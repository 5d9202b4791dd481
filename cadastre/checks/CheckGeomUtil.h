// Small geometry helpers the checkers' geometry workers share.
#pragma once

#include <cmath>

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

}  // namespace plovit::cadastre
