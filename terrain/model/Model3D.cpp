#include "Model3D.h"

#include <cfloat>
#include <cmath>

#include "FctMat.h"
#include "Geometry.h"

namespace plovit::terrain {

void TModel3D::ClearModel() {
  Fpts.clear();
  Ftri.clear();
  Fpts.shrink_to_fit();
  Ftri.shrink_to_fit();
  FIndexPts = FIndexTri = 0;
}

void TModel3D::GrowLengthPts(int64_t nPts) {
  if (nPts > 0) Fpts.resize(Fpts.size() + size_t(nPts));
}

void TModel3D::GrowLengthTri(int64_t nTri) {
  if (nTri > 0) Ftri.resize(Ftri.size() + size_t(nTri));
}

void TModel3D::SetCountPts(int32_t value) {
  if (value < 0) {
    Fpts.clear();
    FIndexPts = 0;
    return;
  }
  Fpts.resize(size_t(value));
  if (FIndexPts > value) FIndexPts = value;
}

void TModel3D::SetCountTri(int32_t value) {
  if (value < 0) {
    Ftri.clear();
    FIndexTri = 0;
    return;
  }
  Ftri.resize(size_t(value));
  if (FIndexTri > value) FIndexTri = value;
}

void TModel3D::FixLength() {
  Fpts.resize(size_t(FIndexPts));
  Ftri.resize(size_t(FIndexTri));
  Fpts.shrink_to_fit();
  Ftri.shrink_to_fit();
}

void TModel3D::AddPts(double X, double Y, double Z) {
  if (size_t(FIndexPts) >= Fpts.size()) GrowLengthPts(FGrowList);
  Fpts[size_t(FIndexPts)] = {X, Y, Z};
  ++FIndexPts;
}

void TModel3D::AddTri(int32_t i1, int32_t i2, int32_t i3, int32_t cul) {
  // The array grows before the area test, as a reader that pre-allocated expects.
  if (size_t(FIndexTri) >= Ftri.size()) GrowLengthTri(FGrowList);
  const Point3Drec& a = Fpts[size_t(i1)];
  const Point3Drec& b = Fpts[size_t(i2)];
  const Point3Drec& c = Fpts[size_t(i3)];
  const double area = std::fabs(a.Y * (b.X - c.X) + b.Y * (c.X - a.X) + c.Y * (a.X - b.X)) / 2;
  if (!(area > kMinTriArea)) return;
  TriRec& t = Ftri[size_t(FIndexTri)];
  t.idx[0] = i1;
  t.idx[1] = i2;
  t.idx[2] = i3;
  t.cul = cul;
  t.utl = true;
  ++FIndexTri;
}

void TModel3D::GetMinMax(Point3Drec& ptMin, Point3Drec& ptMax) const {
  ptMin = ptMax = {};
  if (Fpts.empty()) return;
  ptMin = ptMax = Fpts.front();
  for (const Point3Drec& p : Fpts) {
    ptMin.X = std::min(ptMin.X, p.X);
    ptMin.Y = std::min(ptMin.Y, p.Y);
    ptMin.Z = std::min(ptMin.Z, p.Z);
    ptMax.X = std::max(ptMax.X, p.X);
    ptMax.Y = std::max(ptMax.Y, p.Y);
    ptMax.Z = std::max(ptMax.Z, p.Z);
  }
}

int TModel3D::FindNearTri(double X, double Y) const {
  if (CountTri() < 2) return 0;
  double best = DBL_MAX;
  int result = 0;
  for (int i = 0; i < CountTri(); ++i)
    for (int j = 0; j < 3; ++j) {
      const double d = Dist2D(X, Y, PtTriX(i, j), PtTriY(i, j));
      if (d < best) {
        best = d;
        result = i;
      }
    }
  return result;
}

bool TModel3D::PointInTri(int itri, double X, double Y) const {
  const double x0 = PtTriX(itri, 0), y0 = PtTriY(itri, 0);
  const double x1 = PtTriX(itri, 1), y1 = PtTriY(itri, 1);
  const double x2 = PtTriX(itri, 2), y2 = PtTriY(itri, 2);
  const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (std::fabs(area / 2) < 1e-8) return false;
  const double px[3] = {x0, x1, x2}, py[3] = {y0, y1, y2};
  for (int k = 0; k < 3; ++k) {
    // Corner P, Q the corner before it, R the remaining one.
    const int q = (k + 2) % 3, r = (k + 1) % 3;
    const double qx = px[q] - px[k], qy = py[q] - py[k];
    const double c1 = (X - px[k]) * qy - (Y - py[k]) * qx;
    const double c2 = (px[r] - px[k]) * qy - (py[r] - py[k]) * qx;
    if (c1 * c2 < 0) return false;
  }
  return true;
}

int TModel3D::GetTouchTri(double X, double Y) const {
  for (int i = 0; i < CountTri(); ++i)
    if (PointInTri(i, X, Y)) return i;
  return -1;
}

void TModel3D::FindMultiColor() {
  FUseGenCol = true;
  if (CountTri() < 2) return;
  const int32_t first = Ftri.front().cul;
  for (const TriRec& t : Ftri)
    if (t.cul != first) {
      FUseGenCol = false;
      return;
    }
  FCulGen = first;
}

int32_t TModel3D::GetCulTri(double X, double Y) const {
  if (FUseGenCol || Ftri.empty()) return FCulGen;
  for (int i = 0; i < CountTri(); ++i) {
    TTriangle3D tri;
    tri.Initialize(0, PtTriX(i, 0), PtTriY(i, 0), PtTriZ(i, 0), 0, PtTriX(i, 1), PtTriY(i, 1), PtTriZ(i, 1), 0,
                   PtTriX(i, 2), PtTriY(i, 2), PtTriZ(i, 2));
    if (tri.PointIsInside2D(X, Y)) return TriCul(i);
  }
  return FCulGen;
}

int TModel3D::FindPoint(double X, double Y) const {
  for (int i = 0; i < CountPts(); ++i)
    if (SamePoint2D(X, Y, Fpts[size_t(i)].X, Fpts[size_t(i)].Y, 1e-8)) return i;
  return -1;
}

}  // namespace plovit::terrain
