// The pairs of polygons whose bounding boxes meet (BoxesMeet), found by one
// sweep over the boxes sorted by their west edge instead of trying every
// pair: for each polygon, the others it meets in ascending order, so that a
// loop over them visits the pairs in the order of a loop over all.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <vector>

#include "CheckGeomUtil.h"

namespace plovit::cadastre {

class TBoxPairs {
 public:
  explicit TBoxPairs(const std::vector<const TPoly2D*>& polys) {
    const int n = int(polys.size());
    std::vector<TPt2DRec> lo(static_cast<size_t>(n)), hi(static_cast<size_t>(n));
    std::vector<int> order;
    order.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
      if (!polys[size_t(i)]) continue;
      lo[size_t(i)] = polys[size_t(i)]->Pmin();
      hi[size_t(i)] = polys[size_t(i)]->Pmax();
      // A box with no number in it meets nothing.
      if (std::isnan(lo[size_t(i)].X) || std::isnan(hi[size_t(i)].X) || std::isnan(lo[size_t(i)].Y) ||
          std::isnan(hi[size_t(i)].Y))
        continue;
      order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lo[size_t(a)].X < lo[size_t(b)].X; });
    std::vector<std::vector<int>> with(static_cast<size_t>(n));
    for (size_t s = 0; s < order.size(); ++s) {
      const int i = order[s];
      const TPt2DRec li = lo[size_t(i)], hi_ = hi[size_t(i)];
      for (size_t t = s + 1; t < order.size() && lo[size_t(order[t])].X <= hi_.X; ++t) {
        const int j = order[t];
        // BoxesMeet, from the boxes kept here (the sweep has lo j <= hi i).
        const TPt2DRec lj = lo[size_t(j)], hj = hi[size_t(j)];
        if (!(li.X <= hj.X && li.Y <= hj.Y && lj.Y <= hi_.Y)) continue;
        with[size_t(i)].push_back(j);
        with[size_t(j)].push_back(i);
      }
    }
    FStart.assign(size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) FStart[size_t(i) + 1] = FStart[size_t(i)] + int(with[size_t(i)].size());
    FOther.reserve(size_t(FStart.back()));
    for (auto& w : with) {
      std::sort(w.begin(), w.end());
      FOther.insert(FOther.end(), w.begin(), w.end());
    }
  }
  // The polygons whose boxes meet polygon i's, i itself left out, ascending.
  std::span<const int> Of(int i) const {
    return {FOther.data() + FStart[size_t(i)], size_t(FStart[size_t(i) + 1] - FStart[size_t(i)])};
  }

 private:
  std::vector<int> FStart, FOther;
};

}  // namespace plovit::cadastre
