// A polygon as triangles whatever the order its vertices were drawn in.
#pragma once

#include "Geometry.h"

namespace plovit {

// The polygon's triangles in triangles (emptied first), tried on a copy as it
// stands, then reversed, oriented clockwise and reversed again: the first
// order whose triangles cover the polygon (TPoly2D::Triangulate) is kept.
// False when none of the four did; triangles then holds what the last gave.
inline bool TriangulateTryingOrders(const TPoly2D& poly, TTri2Darray& triangles) {
  triangles.clear();
  TPoly2D copy;
  copy.CopyFrom(&poly);
  bool ok = copy.Triangulate(true, triangles);
  for (int attempt = 0; !ok && attempt < 3; ++attempt) {
    triangles.clear();
    if (attempt == 1)
      copy.OrientCW();
    else
      copy.Reverse();
    ok = copy.Triangulate(true, triangles);
  }
  return ok;
}

}  // namespace plovit
