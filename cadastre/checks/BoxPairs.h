// The pairs of polygons whose bounding boxes meet (BoxesMeet), found through
// a grid of cells instead of trying every pair: each box is entered in the
// cells it covers and meets only the boxes sharing one of them. For each
// polygon, the others it meets in ascending order, so that a loop over them
// visits the pairs in the order of a loop over all.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "CellIndex.h"
#include "CheckGeomUtil.h"

namespace plovit::cadastre {

class TBoxPairs {
 public:
  explicit TBoxPairs(const std::vector<const TPoly2D*>& polys) {
    const int n = int(polys.size());
    std::vector<TBox> box(static_cast<size_t>(n));
    std::vector<int> valid;
    valid.reserve(size_t(n));
    std::vector<double> sizes;
    sizes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
      const TPoly2D* p = polys[size_t(i)];
      if (!p) continue;
      TBox& b = box[size_t(i)];
      b.lo = p->Pmin();
      b.hi = p->Pmax();
      // A box with no number in it meets nothing.
      if (std::isnan(b.lo.X) || std::isnan(b.hi.X) || std::isnan(b.lo.Y) || std::isnan(b.hi.Y)) continue;
      b.valid = true;
      valid.push_back(i);
      const double s = std::max(b.hi.X - b.lo.X, b.hi.Y - b.lo.Y);
      if (std::isfinite(s) && s >= 0) sizes.push_back(s);
    }
    // Cells twice as wide as the middle box: most boxes cover one to four.
    double cell = 0;
    if (!sizes.empty()) {
      const auto mid = sizes.begin() + std::ptrdiff_t(sizes.size() / 2);
      std::nth_element(sizes.begin(), mid, sizes.end());
      cell = 2 * *mid;
    }
    if (!(cell > 0) || !std::isfinite(cell)) cell = PointCell(box, valid);
    // Not so fine that far from the origin the column numbers run out.
    cell = std::max(cell, FarthestCoord(box, valid) * 1e-13);

    // Boxes reversed, not finite or covering many cells (few, in a sector)
    // are tried against every other one instead.
    std::vector<int> wide;
    cellindex::TCellGroups cells;
    cells.Reserve(valid.size() * 2, valid.size() * 2);
    for (const int i : valid) {
      TBox& b = box[size_t(i)];
      const double x0 = std::floor(b.lo.X / cell), y0 = std::floor(b.lo.Y / cell);
      const double x1 = std::floor(b.hi.X / cell), y1 = std::floor(b.hi.Y / cell);
      constexpr double kFar = 1e15;  // well inside a 64-bit column number
      const bool inGrid = std::abs(x0) < kFar && std::abs(y0) < kFar && std::abs(x1) < kFar &&
                          std::abs(y1) < kFar && x0 <= x1 && y0 <= y1 && (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells;
      if (!inGrid) {
        b.wide = true;
        wide.push_back(i);
        continue;
      }
      b.c0 = {static_cast<long long>(x0), static_cast<long long>(y0)};
      b.c1 = {static_cast<long long>(x1), static_cast<long long>(y1)};
      for (long long cy = b.c0.y; cy <= b.c1.y; ++cy)
        for (long long cx = b.c0.x; cx <= b.c1.x; ++cx) cells.Add(Key(cx, cy), i);
    }
    cells.Build();

    FStart.assign(size_t(n) + 1, 0);
    std::vector<int> with;
    for (int i = 0; i < n; ++i) {
      FStart[size_t(i)] = int(FOther.size());
      const TBox& a = box[size_t(i)];
      if (!a.valid) continue;
      with.clear();
      if (a.wide) {
        for (const int j : valid)
          if (j != i && Meet(a, box[size_t(j)])) with.push_back(j);
      } else {
        for (long long cy = a.c0.y; cy <= a.c1.y; ++cy)
          for (long long cx = a.c0.x; cx <= a.c1.x; ++cx) {
            const auto [first, last] = cells.Find(Key(cx, cy));
            for (const int* q = first; q != last; ++q) {
              const int j = *q;
              if (j == i) continue;
              const TBox& b = box[size_t(j)];
              // A pair sharing several cells is taken in one: the cell of
              // the larger west and south edges, which both boxes cover
              // when they meet.
              if (std::max(a.c0.x, b.c0.x) != cx || std::max(a.c0.y, b.c0.y) != cy) continue;
              if (Meet(a, b)) with.push_back(j);
            }
          }
        for (const int j : wide)
          if (Meet(a, box[size_t(j)])) with.push_back(j);
      }
      std::sort(with.begin(), with.end());
      FOther.insert(FOther.end(), with.begin(), with.end());
    }
    FStart[size_t(n)] = int(FOther.size());
  }
  // The polygons whose boxes meet polygon i's, i itself left out, ascending.
  std::span<const int> Of(int i) const {
    return {FOther.data() + FStart[size_t(i)], size_t(FStart[size_t(i) + 1] - FStart[size_t(i)])};
  }

 private:
  static constexpr double kMaxCells = 64;
  struct TCell {
    long long x = 0, y = 0;
  };
  struct TBox {
    TPt2DRec lo, hi;
    TCell c0, c1;
    bool valid = false, wide = false;
  };
  static cellindex::TCellKey Key(long long x, long long y) { return {std::uint64_t(x), std::uint64_t(y)}; }
  // BoxesMeet on the boxes kept here.
  static bool Meet(const TBox& a, const TBox& b) {
    return a.lo.X <= b.hi.X && b.lo.X <= a.hi.X && a.lo.Y <= b.hi.Y && b.lo.Y <= a.hi.Y;
  }
  // Cells for boxes of no extent (points): the frame's side shared among
  // them, or 1 when they all lie in one place.
  static double PointCell(const std::vector<TBox>& box, const std::vector<int>& valid) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const int i : valid) {
      const TBox& b = box[size_t(i)];
      if (!std::isfinite(b.lo.X) || !std::isfinite(b.lo.Y)) continue;
      if (!any) x0 = x1 = b.lo.X, y0 = y1 = b.lo.Y;
      x0 = std::min(x0, b.lo.X), x1 = std::max(x1, b.lo.X);
      y0 = std::min(y0, b.lo.Y), y1 = std::max(y1, b.lo.Y);
      any = true;
    }
    const double c = std::max(x1 - x0, y1 - y0) / std::sqrt(double(std::max<size_t>(1, valid.size())));
    return c > 0 && std::isfinite(c) ? c : 1;
  }
  static double FarthestCoord(const std::vector<TBox>& box, const std::vector<int>& valid) {
    double far = 0;
    for (const int i : valid) {
      const TBox& b = box[size_t(i)];
      for (const double v : {b.lo.X, b.lo.Y, b.hi.X, b.hi.Y})
        if (std::isfinite(v)) far = std::max(far, std::abs(v));
    }
    return far;
  }
  std::vector<int> FStart, FOther;
};

}  // namespace plovit::cadastre
