// A limit outline made ready for many tests against it: the point test looks
// only at the sides of the point's horizontal band, the sides near a box come
// from a grid of cells, and the vertices are sorted by Y. Every answer is the
// one the outline itself gives (TParcela::PointIsInsideLim and the tests
// built on it); the outline must stay unchanged while the prepared form is
// used. Queries change nothing, so threads may share one prepared limit.
#pragma once

#include <vector>

#include "Parcela.h"

namespace plovit::cadastre {

class TPreparedLimit {
 public:
  explicit TPreparedLimit(const TParcela& limit);
  TPreparedLimit(const TPreparedLimit&) = delete;
  TPreparedLimit& operator=(const TPreparedLimit&) = delete;

  const TParcela& Limit() const { return FLimit; }
  int Count() const { return int(FPts.size()); }
  // The extent of the vertices (not the stored box); none without vertices.
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;

  // As Limit().PointIsInsideLim(x, y).
  int PointIsInsideLim(double x, double y) const;
  // Whether some vertex of the limit lies strictly inside the outline, as
  // outline.PointInsideFromParcela(&Limit(), false).
  bool AnyVertexInside(const TParcela& outline) const;
  // Calls f(k) for each side k (vertex k - 1, or the last for k = 0, to
  // vertex k) whose box may meet the box (x0, y0)-(x1, y1), each at most
  // once; every side whose box meets it is among them. Stops at the first
  // true and returns it.
  template <class F>
  bool AnySideNear(double x0, double y0, double x1, double y1, F f) const;

 private:
  struct TXY {
    double X, Y;
  };
  struct TBox {
    double X0, Y0, X1, Y1;
  };
  struct TBandSide {
    double XMax;  // the side's X range with the margin (XMin a float at or below)
    float XMin;
    int K;
  };
  // The band or cell of a coordinate, those beyond the ends (or no number)
  // in the first or the last.
  static int Clamp(double v, int n) {
    if (!(v > 0)) return 0;
    if (v >= double(n - 1)) return n - 1;
    return int(v);
  }
  int BandOf(double y) const { return Clamp((y - FBandY0) * FBandInv, FBands); }
  int CellCol(double x) const { return Clamp((x - FCellX0) * FCellInv, FCols); }
  int CellRow(double y) const { return Clamp((y - FCellY0) * FCellInv, FRows); }

  const TParcela& FLimit;
  std::vector<TXY> FPts;
  double FMargin = 0;
  // Horizontal bands: the sides whose Y range (with the margin) meets each.
  double FBandY0 = 0, FBandInv = 0;
  int FBands = 0;
  std::vector<int> FBandStart;
  std::vector<TBandSide> FBandSides;
  bool FBandsByReach = false;  // each band's sides by XMax, the largest first
  // Grid cells: the sides whose box (with the margin) meets each.
  std::vector<TBox> FSideBox;
  double FCellX0 = 0, FCellY0 = 0, FCellInv = 0;
  int FCols = 0, FRows = 0;
  std::vector<int> FCellStart, FCellSides;
  // The vertices by Y.
  std::vector<double> FSortedY;
  std::vector<int> FSortedK;
  // By band, where its vertices begin among them (FBands + 1 entries).
  std::vector<int> FBandFirst;
};

template <class F>
bool TPreparedLimit::AnySideNear(double x0, double y0, double x1, double y1, F f) const {
  if (FPts.size() < 2 || FCols == 0) return false;
  const int c0 = CellCol(x0), c1 = CellCol(x1), r0 = CellRow(y0), r1 = CellRow(y1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const int cell = r * FCols + c;
      for (int e = FCellStart[size_t(cell)]; e < FCellStart[size_t(cell) + 1]; ++e) {
        const int k = FCellSides[size_t(e)];
        const TBox& b = FSideBox[size_t(k)];
        if (b.X1 < x0 || b.X0 > x1 || b.Y1 < y0 || b.Y0 > y1) continue;
        // Once: in the cell of the lower left corner of the two boxes' overlap.
        if (CellCol(std::max(b.X0, x0)) != c || CellRow(std::max(b.Y0, y0)) != r) continue;
        if (f(k)) return true;
      }
    }
  return false;
}

}  // namespace plovit::cadastre
