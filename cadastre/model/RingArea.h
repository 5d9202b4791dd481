// The area of a ring of vertices as a parcel measures its own (module
// RingArea; TParcela::Area): one routine for every caller, so that an area
// measured without a parcel (an outline still kept as the texts of its file)
// is the parcel's to the last bit.
#pragma once

#include <cmath>

namespace plovit::cadastre {

// The ring of n vertices, at(i) giving vertex i (its X and Y); 0 below three
// vertices.
template <class TAt>
double RingArea(int n, const TAt& at) {
  double s = 0;
  if (n >= 3)
    for (int i = 0; i < n; ++i) {
      const auto& p1 = at((i + n - 1) % n);
      const auto& p2 = at((i + n - 2) % n);
      s += p1.Y * (at(i).X - p2.X);
    }
  return std::fabs(s / 2);
}

}  // namespace plovit::cadastre
