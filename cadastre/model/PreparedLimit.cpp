// The prepared limit (PreparedLimit.h). The margin taken around the sides'
// ranges exceeds every tolerance of the point test (at most 1e-5) and the
// rounding of its crossing abscissa, so that a side left out of a band or a
// cell never counts in the test.
#include "PreparedLimit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "InsideSide.h"

namespace plovit::cadastre {

TPreparedLimit::TPreparedLimit(const TParcela& limit) : FLimit(limit) {
  const int n = limit.CountPoint();
  FPts.reserve(size_t(n));
  for (const TParcPoint& p : limit.LstPoint()) FPts.push_back({p.X, p.Y});
  if (n == 0) return;
  X0 = Y0 = 1e300;
  X1 = Y1 = -1e300;
  for (const TXY& p : FPts) X0 = std::min(X0, p.X), Y0 = std::min(Y0, p.Y), X1 = std::max(X1, p.X), Y1 = std::max(Y1, p.Y);
  const double span = std::max({std::fabs(X0), std::fabs(X1), std::fabs(Y0), std::fabs(Y1), 1.0});
  FMargin = 1e-4 + span * 1e-9;

  FSortedK.resize(size_t(n));
  std::iota(FSortedK.begin(), FSortedK.end(), 0);
  std::stable_sort(FSortedK.begin(), FSortedK.end(), [&](int a, int b) { return FPts[size_t(a)].Y < FPts[size_t(b)].Y; });
  FSortedY.reserve(size_t(n));
  for (int k : FSortedK) FSortedY.push_back(FPts[size_t(k)].Y);
  if (n < 2) return;

  FSideBox.resize(size_t(n));
  double sumW = 0, sumH = 0;
  for (int k = 0; k < n; ++k) {
    const TXY& a = FPts[size_t(k == 0 ? n - 1 : k - 1)];
    const TXY& b = FPts[size_t(k)];
    FSideBox[size_t(k)] = {std::min(a.X, b.X) - FMargin, std::min(a.Y, b.Y) - FMargin, std::max(a.X, b.X) + FMargin,
                           std::max(a.Y, b.Y) + FMargin};
    sumW += std::fabs(a.X - b.X);
    sumH += std::fabs(a.Y - b.Y);
  }

  // Bands: about two per side, over the extent with the margin.
  const double y0 = Y0 - 2 * FMargin, y1 = Y1 + 2 * FMargin;
  FBands = std::max(1, std::min(2 * n, 1 << 20));
  FBandY0 = y0;
  FBandInv = double(FBands) / (y1 - y0);
  FBandStart.assign(size_t(FBands) + 1, 0);
  for (int k = 0; k < n; ++k)
    for (int b = BandOf(FSideBox[size_t(k)].Y0), e = BandOf(FSideBox[size_t(k)].Y1); b <= e; ++b)
      ++FBandStart[size_t(b) + 1];
  for (int b = 0; b < FBands; ++b) FBandStart[size_t(b) + 1] += FBandStart[size_t(b)];
  // By band, the first vertex (by Y) whose band is that one or a later one.
  FBandFirst.assign(size_t(FBands) + 1, n);
  for (int i = n - 1; i >= 0; --i) FBandFirst[size_t(BandOf(FSortedY[size_t(i)]))] = i;
  for (int b = FBands - 1; b >= 0; --b) FBandFirst[size_t(b)] = std::min(FBandFirst[size_t(b)], FBandFirst[size_t(b) + 1]);
  FBandSides.resize(size_t(FBandStart.back()));
  {
    std::vector<int> at(FBandStart.begin(), FBandStart.end() - 1);
    for (int k = 0; k < n; ++k)
      for (int b = BandOf(FSideBox[size_t(k)].Y0), e = BandOf(FSideBox[size_t(k)].Y1); b <= e; ++b)
        FBandSides[size_t(at[size_t(b)]++)] = {FSideBox[size_t(k)].X1, inside::FloatAtOrBelow(FSideBox[size_t(k)].X0), k};
  }
  // Each band's sides from the rightmost reach on: a point test stops at the
  // first side wholly to its left (the test's answer does not hang on the
  // order of the sides). Not with a coordinate that is no number.
  FBandsByReach = std::all_of(FPts.begin(), FPts.end(), [](const TXY& p) { return !std::isnan(p.X) && !std::isnan(p.Y); });
  if (FBandsByReach)
    for (int b = 0; b < FBands; ++b)
      std::sort(FBandSides.begin() + FBandStart[size_t(b)], FBandSides.begin() + FBandStart[size_t(b) + 1],
                [](const TBandSide& l, const TBandSide& r) { return l.XMax > r.XMax || (l.XMax == r.XMax && l.K < r.K); });

  // Cells: square, no smaller than the mean side, about four per side at most.
  const double w = X1 - X0 + 4 * FMargin, h = Y1 - Y0 + 4 * FMargin;
  double cell = std::max({sumW / n, sumH / n, std::sqrt(w * h / (4.0 * n)), 1e-6});
  FCols = std::max(1, int(std::min(4096.0, w / cell + 1)));
  FRows = std::max(1, int(std::min(4096.0, h / cell + 1)));
  cell = std::max(w / FCols, h / FRows);
  FCellX0 = X0 - 2 * FMargin;
  FCellY0 = Y0 - 2 * FMargin;
  FCellInv = 1 / cell;
  FCellStart.assign(size_t(FCols) * size_t(FRows) + 1, 0);
  const auto eachCell = [&](int k, auto g) {
    const TBox& b = FSideBox[size_t(k)];
    for (int r = CellRow(b.Y0), re = CellRow(b.Y1); r <= re; ++r)
      for (int c = CellCol(b.X0), ce = CellCol(b.X1); c <= ce; ++c) g(r * FCols + c);
  };
  for (int k = 0; k < n; ++k) eachCell(k, [&](int c) { ++FCellStart[size_t(c) + 1]; });
  for (size_t c = 0; c + 1 < FCellStart.size(); ++c) FCellStart[c + 1] += FCellStart[c];
  FCellSides.resize(size_t(FCellStart.back()));
  std::vector<int> at(FCellStart.begin(), FCellStart.end() - 1);
  for (int k = 0; k < n; ++k) eachCell(k, [&](int c) { FCellSides[size_t(at[size_t(c)]++)] = k; });
}

int TPreparedLimit::PointIsInsideLim(double x, double y) const {
  const int n = Count();
  if (n < 3) return -1;
  // Off the bands no side's Y range holds the point: no side counts.
  if (y < Y0 - FMargin || y > Y1 + FMargin) return -1;
  const int band = BandOf(y);
  bool inside = false;
  for (int e = FBandStart[size_t(band)], end = FBandStart[size_t(band) + 1]; e < end; ++e) {
    const TBandSide& s = FBandSides[size_t(e)];
    // A side wholly to the left of the point neither holds it nor flips
    // (nor do those after it, by reach).
    if (s.XMax < x) {
      if (FBandsByReach) break;
      continue;
    }
    // A side wholly to the right (by more than the tolerances and the
    // rounding of the crossing) that spans the point's Y flips, as the
    // general step finds.
    if (s.XMin > x + FMargin) {
      const TXY& a = FPts[size_t(s.K == 0 ? n - 1 : s.K - 1)];
      const TXY& b = FPts[size_t(s.K)];
      if ((a.Y - y) * (y - b.Y) > kPointTol) {
        inside = !inside;
        continue;
      }
    }
    const int r = inside::SideStep(FPts, n, s.K, x, y);
    if (r == 0) return 0;
    if (r == 1) inside = !inside;
  }
  return inside ? 1 : -1;
}

bool TPreparedLimit::AnyVertexInside(const TParcela& outline) const {
  const int m = outline.CountPoint();
  if (m < 3 || FPts.empty()) return false;
  double ox0 = 1e300, oy0 = 1e300, ox1 = -1e300, oy1 = -1e300;
  for (const TParcPoint& p : outline.LstPoint())
    ox0 = std::min(ox0, p.X), oy0 = std::min(oy0, p.Y), ox1 = std::max(ox1, p.X), oy1 = std::max(oy1, p.Y);
  const double span = std::max({std::fabs(ox0), std::fabs(ox1), std::fabs(oy0), std::fabs(oy1), 1.0});
  const double margin = 1e-4 + span * 1e-9;
  const auto test = [&](int k) {
    const TXY& v = FPts[size_t(k)];
    return outline.PointIsInsideLim(v.X, v.Y) > 0;
  };
  // The first vertex by Y at y or above: among those of y's band (a vertex
  // of an earlier band lies below y, one of a later band above it).
  const auto from = [&](double y) {
    auto lo = FSortedY.begin(), hi = FSortedY.end();
    if (!FBandFirst.empty()) {
      const int band = BandOf(y);
      lo = FSortedY.begin() + FBandFirst[size_t(band)];
      hi = FSortedY.begin() + FBandFirst[size_t(band) + 1];
    }
    return std::lower_bound(lo, hi, y) - FSortedY.begin();
  };
  // Within the outline's box (with the margin; to its right no side counts,
  // above and below none holds the point's Y). Vertex k ends side k, whose
  // box holds it: the grid's cells over the box name every vertex in it
  // (some more than once, which changes no answer).
  const double bx0 = ox0 - margin, by0 = oy0 - margin, bx1 = ox1 + margin, by1 = oy1 + margin;
  if (FCols > 0 && FBandsByReach) {
    for (int r = CellRow(by0), re = CellRow(by1); r <= re; ++r)
      for (int c = CellCol(bx0), ce = CellCol(bx1); c <= ce; ++c) {
        const int cell = r * FCols + c;
        for (int e = FCellStart[size_t(cell)]; e < FCellStart[size_t(cell) + 1]; ++e) {
          const int k = FCellSides[size_t(e)];
          const TXY& v = FPts[size_t(k)];
          if (v.X >= bx0 && v.X <= bx1 && v.Y >= by0 && v.Y <= by1 && test(k)) return true;
        }
      }
  } else {
    for (auto i = from(by0); i < ptrdiff_t(FSortedY.size()) && FSortedY[size_t(i)] <= by1; ++i) {
      const int k = FSortedK[size_t(i)];
      const double x = FPts[size_t(k)].X;
      if (x >= bx0 && x <= bx1 && test(k)) return true;
    }
  }
  // To its left, a point counts as inside only on the horizontal of one of
  // the outline's vertices (away from them every side across it flips, and a
  // closed outline is crossed an even number of times).
  const double near = 1e-3 + span * 1e-9;
  const TParcPoint* last = nullptr;
  for (const TParcPoint& p : outline.LstPoint()) {
    // A vertex level with the one before finds the same vertices of the limit.
    if (last && last->Y == p.Y) continue;
    last = &p;
    for (auto i = from(p.Y - near); i < ptrdiff_t(FSortedY.size()) && FSortedY[size_t(i)] <= p.Y + near; ++i) {
      const int k = FSortedK[size_t(i)];
      if (FPts[size_t(k)].X < ox0 - margin && test(k)) return true;
    }
  }
  return false;
}

}  // namespace plovit::cadastre
