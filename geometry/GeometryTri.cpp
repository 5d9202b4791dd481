// Plane triangle records, the border-first ordering of triangle arrays and the
// space triangle of the terrain model.
#include "Geometry.h"

#include "CellIndex.h"
#include "GeoPrim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace plovit {

using namespace geoprim;

namespace {

// Twice the signed area of (a, b, c), taken relative to a.
double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The side test shared by both triangle kinds: for each vertex k and the vertex
// before it, the point and the third vertex must not lie strictly on opposite
// sides of their line.
bool InsideSides(const double* X, const double* Y, double px, double py) {
  for (int k = 0; k < 3; ++k) {
    const int p = (k + 2) % 3, w = (k + 1) % 3;
    const double c1 = Cross(X[k], Y[k], X[p], Y[p], px, py);
    const double c2 = Cross(X[k], Y[k], X[p], Y[p], X[w], Y[w]);
    if (c1 * c2 < 0) return false;
  }
  return true;
}

double TriArea(const double* X, const double* Y) {
  return std::fabs(Cross(X[0], Y[0], X[1], Y[1], X[2], Y[2])) * 0.5;
}

}  // namespace

// ---------------------------------------------------------------- TTri2Drec

double TTri2Drec::Area() const { return TriArea(X, Y); }

bool TTri2Drec::IsEqual(const TTri2Drec& Tri) const {
  if (!SamePoint2D(CalcXmed(), CalcYmed(), Tri.CalcXmed(), Tri.CalcYmed(), EpsGeoPoint))
    return false;
  for (int i = 0; i < 3; ++i) {
    bool found = false;
    for (int j = 0; j < 3 && !found; ++j)
      found = SamePoint2D(Tri.X[i], Tri.Y[i], X[j], Y[j], EpsGeoPoint);
    if (!found) return false;
  }
  return true;
}

int TTri2Drec::FindSegmFrom(const TTri2Drec& Tri) const {
  static const int order[3] = {2, 0, 1};
  for (int k : order) {
    const int k1 = (k + 1) % 3;
    for (int m : order) {
      const int m1 = (m + 1) % 3;
      if (SameSegment2D(X[k], Y[k], X[k1], Y[k1], Tri.X[m], Tri.Y[m], Tri.X[m1], Tri.Y[m1],
                        EpsGeoPoint))
        return k;
    }
  }
  return -1;
}

bool TTri2Drec::PointIsInside2D(double PX, double PY) const {
  for (int k = 0; k < 3; ++k)
    if (SamePoint2D(PX, PY, X[k], Y[k], EpsGeoPoint)) return false;
  if (!InsideSides(X, Y, PX, PY)) return false;
  return !SameReal(Area(), 0, EpsGeoZero);
}

bool TTri2Drec::IntersectsWith(const TTri2Drec& Tri) const {
  if (IsEqual(Tri)) return true;
  for (int k = 0; k < 3; ++k)
    if (PointIsInside2D(Tri.X[k], Tri.Y[k]) || Tri.PointIsInside2D(X[k], Y[k])) return true;
  static const int order[3] = {2, 0, 1};
  for (int k : order) {
    const int k1 = (k + 1) % 3;
    for (int m : order) {
      const int m1 = (m + 1) % 3;
      double x = 0, y = 0;
      if (IntersectLines(X[k], Y[k], X[k1], Y[k1], Tri.X[m], Tri.Y[m], Tri.X[m1], Tri.Y[m1],
                         EpsGeoZero, true, x, y) &&
          !SamePoint2D(x, y, X[k], Y[k], EpsGeo7) && !SamePoint2D(x, y, X[k1], Y[k1], EpsGeo7))
        return true;
    }
  }
  return false;
}

namespace {

// Points within the point tolerance (as SamePoint2D with EpsGeoPoint).
inline bool Near(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < EpsGeoPoint && std::fabs(y1 - y2) < EpsGeoPoint;
}

// TTri2Drec::FindSegmFrom with the point test inline.
int SegmFrom(const TTri2Drec& t, const TTri2Drec& o) {
  static const int order[3] = {2, 0, 1};
  for (int k : order) {
    const int k1 = (k + 1) % 3;
    for (int m : order) {
      const int m1 = (m + 1) % 3;
      if ((Near(t.X[k], t.Y[k], o.X[m], o.Y[m]) && Near(t.X[k1], t.Y[k1], o.X[m1], o.Y[m1])) ||
          (Near(t.X[k], t.Y[k], o.X[m1], o.Y[m1]) && Near(t.X[k1], t.Y[k1], o.X[m], o.Y[m])))
        return k;
    }
  }
  return -1;
}

// Triangles by the cells of their sides' midpoints: the candidates that may
// share a side with a given triangle, without comparing all pairs. Cells are
// wider than the point tolerance.
class SideCells {
 public:
  explicit SideCells(const TTri2Darray& tris) {
    if (!tris.empty()) {
      double x0 = tris[0].X[0], y0 = tris[0].Y[0], x1 = x0, y1 = y0;
      for (const TTri2Drec& t : tris)
        for (int k = 0; k < 3; ++k) {
          x0 = std::min(x0, t.X[k]);
          x1 = std::max(x1, t.X[k]);
          y0 = std::min(y0, t.Y[k]);
          y1 = std::max(y1, t.Y[k]);
        }
      const auto frame = cellindex::CellFrame(x0, y0, x1, y1, kCell);
      FCells.SetFrame(frame.first, frame.second);
    }
    // Sides mostly shared by two triangles: about two thirds as many cells
    // as sides, so that the table is not grown on the way.
    FCells.Reserve(tris.size() * 3, tris.size() * 2 + 1);
    cellindex::ReserveLarge(FSideGroup, tris.size() * 3);
    for (int i = 0; i < static_cast<int>(tris.size()); ++i)
      for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3;
        FSideGroup.push_back(FCells.Add(
            Key((tris[i].X[k] + tris[i].X[k1]) / 2, (tris[i].Y[k] + tris[i].Y[k1]) / 2), i));
      }
    FCells.Build();
  }
  // Appends the triangles other than i with a side whose midpoint lies near
  // one of i's, in ascending order.
  void Candidates(const TTri2Drec& t, int i, std::vector<int>& out) const {
    const std::size_t from = out.size();
    for (int k = 0; k < 3; ++k) {
      const int k1 = (k + 1) % 3;
      const double mx = (t.X[k] + t.X[k1]) / 2, my = (t.Y[k] + t.Y[k1]) / 2;
      const auto take = [&](std::pair<const int*, const int*> range) {
        for (const int* j = range.first; j != range.second; ++j)
          if (*j != i) out.push_back(*j);
      };
      // Mostly the search holds the midpoint's own cell alone: the cell
      // this side was entered in.
      if (cellindex::SearchStaysInColumn(mx, kCell, kShare) &&
          cellindex::SearchStaysInColumn(my, kCell, kShare)) {
        take(FCells.GroupValues(FSideGroup[std::size_t(i) * 3 + std::size_t(k)]));
        continue;
      }
      cellindex::ForSearchCells(mx, my, kCell, kShare,
                                [&](const cellindex::TCellKey& key) { take(FCells.Find(key)); });
    }
    std::sort(out.begin() + std::ptrdiff_t(from), out.end());
    out.erase(std::unique(out.begin() + std::ptrdiff_t(from), out.end()), out.end());
  }

 private:
  // The search around a midpoint covers the cells of the midpoint moved by
  // one cell width each way; of those only the cells that can hold a
  // midpoint within the point tolerance are looked into.
  static constexpr double kCell = 1e-6, kShare = 0.1;
  static cellindex::TCellKey Key(double x, double y) { return cellindex::CellOf(x, y, kCell); }
  cellindex::TCellGroups FCells;
  std::vector<std::uint32_t> FSideGroup;  // the group of each side (3 i + k)
};

}  // namespace

void SortTrianglesFromBorder(TTri2Darray& Tri2Darray, const std::function<bool()>& Running) {
  auto running = [&] { return !Running || Running(); };
  const int n = static_cast<int>(Tri2Darray.size());
  if (n <= 3) return;
  const TTri2Darray& tris = Tri2Darray;  // read as given until the order is known
  // Each triangle's candidates, looked up once for both passes: those of
  // triangle i are candidates[first[i] .. first[i + 1]).
  std::vector<int> first;
  cellindex::AssignLarge(first, std::size_t(n) + 1, 0);
  std::vector<int> candidates;
  cellindex::ReserveLarge(candidates, std::size_t(n) * 4);
  {
    const SideCells cells(tris);
    for (int i = 0; i < n; ++i) {
      if ((i & 4095) == 0 && !running()) return;
      cells.Candidates(tris[i], i, candidates);
      first[std::size_t(i) + 1] = int(candidates.size());
    }
  }
  auto each = [&](int i) {
    return std::pair{candidates.data() + first[std::size_t(i)],
                     candidates.data() + first[std::size_t(i) + 1]};
  };
  std::vector<char> placed(n, 0);
  std::vector<int> source;  // the given position of each output position
  cellindex::ReserveLarge(source, std::size_t(n));
  // A stop leaves the triangles placed so far at the front, the others as given.
  auto stop = [&] {
    const TTri2Darray given = Tri2Darray;
    for (std::size_t k = 0; k < source.size(); ++k) Tri2Darray[k] = given[std::size_t(source[k])];
  };
  // Border pass: a triangle with a side that no other triangle shares. Each
  // triangle's candidates are narrowed to those that share a side with it
  // (in place, in the same order), which is all the waves ask of them.
  {
    std::size_t kept = 0;
    int from = first[0];
    for (int i = 0; i < n; ++i) {
      if (!running()) return stop();
      const int to = first[std::size_t(i) + 1];
      first[std::size_t(i)] = int(kept);
      bool mark[3] = {false, false, false};
      for (int j = from; j < to; ++j) {
        const int c = candidates[std::size_t(j)];
        const int k = SegmFrom(tris[i], tris[c]);
        if (k < 0) continue;
        mark[k] = true;
        candidates[kept++] = c;
      }
      from = to;
      if (!(mark[0] && mark[1] && mark[2])) {
        source.push_back(i);
        placed[i] = 1;
      }
    }
    first[std::size_t(n)] = int(kept);
  }
  // Waves inwards from the triangles placed last, each in the given order.
  std::size_t waveBegin = 0, waveEnd = source.size();
  while (waveBegin < waveEnd) {
    if (!running()) return stop();
    for (std::size_t w = waveBegin; w < waveEnd; ++w)
      for (auto [c, end] = each(source[w]); c != end; ++c) {
        if (placed[*c]) continue;
        source.push_back(*c);
        placed[*c] = 1;
      }
    waveBegin = waveEnd;
    waveEnd = source.size();
  }
  for (int c = 0; c < n; ++c)
    if (!placed[c]) source.push_back(c);
  std::vector<int>().swap(candidates);
  std::vector<int>().swap(first);
  // Output position k takes the given triangle source[k]: gathered into a
  // new list (the reads do not wait for one another, as they would walking
  // the permutation's cycles in place).
  TTri2Darray sorted;
  cellindex::ReserveLarge(sorted, std::size_t(n));
  for (int k = 0; k < n; ++k) sorted.push_back(Tri2Darray[std::size_t(source[std::size_t(k)])]);
  Tri2Darray.swap(sorted);
}

// ---------------------------------------------------------------- TTriangle3D

void TTriangle3D::Initialize(int32_t IDP0, double X0, double Y0, double Z0, int32_t IDP1,
                             double X1, double Y1, double Z1, int32_t IDP2, double X2,
                             double Y2, double Z2) {
  FP[0].Initialize(IDP0, X0, Y0, Z0);
  FP[1].Initialize(IDP1, X1, Y1, Z1);
  FP[2].Initialize(IDP2, X2, Y2, Z2);
}

void TTriangle3D::Initialize(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2) {
  FP[0] = P0;
  FP[1] = P1;
  FP[2] = P2;
}

void TTriangle3D::Assign(const TTriangle3D& Tri) {
  for (int k = 0; k < 3; ++k) FP[k] = Tri.FP[k];
}

double TTriangle3D::CalcXmed() const {
  return X(2) + ((X(0) - X(2)) + (X(1) - X(2))) / 3;
}
double TTriangle3D::CalcYmed() const {
  return Y(2) + ((Y(0) - Y(2)) + (Y(1) - Y(2))) / 3;
}
double TTriangle3D::CalcZmed() const { return (Z(0) + Z(1) + Z(2)) / 3; }
double TTriangle3D::CalcXmin() const { return std::min({X(0), X(1), X(2)}); }
double TTriangle3D::CalcXmax() const { return std::max({X(0), X(1), X(2)}); }
double TTriangle3D::CalcYmin() const { return std::min({Y(0), Y(1), Y(2)}); }
double TTriangle3D::CalcYmax() const { return std::max({Y(0), Y(1), Y(2)}); }
double TTriangle3D::CalcZmin() const { return std::min({Z(0), Z(1), Z(2)}); }
double TTriangle3D::CalcZmax() const { return std::max({Z(0), Z(1), Z(2)}); }

void TTriangle3D::RotOXY(double sinRot, double cosRot) {
  for (auto& p : FP) p.RotOXY(sinRot, cosRot);
}
void TTriangle3D::RotOXZ(double sinRot, double cosRot) {
  for (auto& p : FP) p.RotOXZ(sinRot, cosRot);
}
void TTriangle3D::RotOYZ(double sinRot, double cosRot) {
  for (auto& p : FP) p.RotOYZ(sinRot, cosRot);
}

double TTriangle3D::CalcAria2D() const {
  const double xs[3] = {X(0), X(1), X(2)}, ys[3] = {Y(0), Y(1), Y(2)};
  return TriArea(xs, ys);
}

double TTriangle3D::CalcAria3D() const {
  const double a = FP[0].DistToPoint3D(FP[1]);
  const double b = FP[1].DistToPoint3D(FP[2]);
  const double c = FP[2].DistToPoint3D(FP[0]);
  const double s = (a + b + c) / 2;
  const double p = s * (s - a) * (s - b) * (s - c);
  return p > 0 ? std::sqrt(p) : 0;
}

bool TTriangle3D::PointIsInside2D(double PX, double PY) const {
  const double xs[3] = {X(0), X(1), X(2)}, ys[3] = {Y(0), Y(1), Y(2)};
  if (!InsideSides(xs, ys, PX, PY)) return false;
  return !SameReal(CalcAria2D(), 0, EpsGeoZero);
}

bool TTriangle3D::IsEqual2DAndOrd(const TTriangle3D& Tri) {
  if (!SamePoint2D(CalcXmed(), CalcYmed(), Tri.CalcXmed(), Tri.CalcYmed(), EpsGeoPoint))
    return false;
  bool found[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    for (int j = i; j < 3; ++j) {
      if (FP[j].IsEqual2D(Tri.FP[i])) {
        found[i] = true;
        if (j != i) std::swap(FP[i], FP[j]);
        break;
      }
    }
  }
  return found[0] && found[1] && found[2];
}

bool TTriangle3D::CutIntersection2DLine(TPoint3D& EP1, TPoint3D& EP2) const {
  const bool in1 = PointIsInside2D(EP1), in2 = PointIsInside2D(EP2);
  if (in1 && in2) return true;
  static const int sides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  if (!in1 && !in2) {
    TLine2D line;
    line.Initialize(EP1, EP2);
    TPoint2D found[2];
    int count = 0;
    for (const auto& s : sides) {
      TPoint2D i;
      if (!line.Intersect(FP[s[0]], FP[s[1]], i)) continue;
      if (!i.IsOnSegm(EP1, EP2, EpsGeoZero) || !i.IsOnSegm(FP[s[0]], FP[s[1]], EpsGeoZero))
        continue;
      if (count == 1 && i.IsEqual(found[0], EpsGeoPoint)) continue;
      found[count++] = i;
      if (count == 2) break;
    }
    if (count < 2) return false;
    EP1.SetX(found[0].X());
    EP1.SetY(found[0].Y());
    EP2.SetX(found[1].X());
    EP2.SetY(found[1].Y());
    return !SamePoint2D(EP1.X(), EP1.Y(), EP2.X(), EP2.Y(), EpsGeoZero);
  }
  // One end inside: the other end moves to the first side crossing.
  TPoint3D& inside = in1 ? EP1 : EP2;
  TPoint3D& moved = in1 ? EP2 : EP1;
  TLine2D line;
  line.Initialize(inside, moved);
  for (const auto& s : sides) {
    TPoint2D i;
    if (!line.Intersect(FP[s[0]], FP[s[1]], i)) continue;
    if (!i.IsOnSegm(FP[s[0]], FP[s[1]], EpsGeoZero) || !i.IsOnSegm(inside, moved, EpsGeoZero))
      continue;
    if (inside.IsEqual2D(i)) continue;
    moved.SetX(i.X());
    moved.SetY(i.Y());
    return true;
  }
  return false;
}

double TTriangle3D::CotaPctIntCuPlanTri(double X, double Y) const {
  TLine2D line;
  line.Initialize(FP[0].X(), FP[0].Y(), X, Y);
  TPoint2D i;
  if (!line.Intersect(FP[1], FP[2], i)) return FP[0].Z();
  TLine3D side;
  side.Initialize(FP[1], FP[2]);
  const double zi = side.InterpoleazaCota(i);
  return InterpolateLinear(FP[0].DistToPoint2D(i), FP[0].DistToPoint2D(X, Y), FP[0].Z(), zi);
}

bool TTriangle3D::UrmaIntTri3DCuPlan(double Zplan, TPoint3D& EP1, TPoint3D& EP2) const {
  const double zmin = CalcZmin(), zmax = CalcZmax();
  if (!(zmin < zmax && zmin < Zplan && Zplan < zmax)) return false;
  int count = 0;
  for (int k = 0; k < 3 && count < 2; ++k) {
    const TPoint3D& s = FP[k];
    const TPoint3D& e = FP[(k + 1) % 3];
    const double dz = std::fabs(e.Z() - s.Z());
    if (!(dz > 0)) continue;
    if (!(std::min(s.Z(), e.Z()) <= Zplan && Zplan < std::max(s.Z(), e.Z()))) continue;
    const double d = s.DistToPoint2D(e);
    double x = s.X(), y = s.Y();
    if (d > 0) {
      const double t = std::fabs(Zplan - s.Z()) / dz;
      x += (e.X() - s.X()) * t;
      y += (e.Y() - s.Y()) * t;
    }
    TPoint3D& ep = count == 0 ? EP1 : EP2;
    ep.SetX(x);
    ep.SetY(y);
    ep.SetZ(Zplan);
    ++count;
  }
  return count == 2;
}

bool TTriangle3D::UrmaIntTri3DCuTri3D(TTriangle3D& Tri, TPoint3D& EP1, TPoint3D& EP2) {
  if (CalcXmax() < Tri.CalcXmin() || Tri.CalcXmax() < CalcXmin()) return false;
  if (CalcYmax() < Tri.CalcYmin() || Tri.CalcYmax() < CalcYmin()) return false;
  const double a = CalcZmin(), b = CalcZmax(), c = Tri.CalcZmin(), d = Tri.CalcZmax();
  if (!((c < a && a <= d) || (c < b && b <= d) || (a <= d && b >= d))) return false;
  if (SameReal(a, b, EpsGeoPoint) && SameReal(c, d, EpsGeoPoint)) return false;

  // The three rotations are found on a copy first, so that a side that is
  // vertical in plan or a triangle seen edge-on leaves both triangles as they are.
  TTriangle3D t;
  t.Assign(*this);
  const double l1 = t.FP[0].DistToPoint2D(t.FP[1]);
  if (!(l1 > 0)) return false;
  const double s1 = (t.Y(1) - t.Y(0)) / l1, c1 = (t.X(1) - t.X(0)) / l1;
  t.RotOXY(-s1, c1);
  const double l2 = t.FP[0].DistToPoint3D(t.FP[1]);
  if (!(l2 > 0)) return false;
  const double s2 = (t.Z(1) - t.Z(0)) / l2, c2 = (t.X(1) - t.X(0)) / l2;
  t.RotOXZ(-s2, c2);
  const double dy = t.Y(2) - t.Y(0), dz = t.Z(2) - t.Z(0);
  const double l3 = std::sqrt(dy * dy + dz * dz);
  if (!(l3 > 0)) return false;
  const double s3 = dz / l3, c3 = dy / l3;

  for (TTriangle3D* tri : {this, &Tri}) {
    tri->RotOXY(-s1, c1);
    tri->RotOXZ(-s2, c2);
    tri->RotOYZ(-s3, c3);
  }
  if (!Tri.UrmaIntTri3DCuPlan(Z(0), EP1, EP2)) return false;
  if (!CutIntersection2DLine(EP1, EP2)) return false;
  for (TPoint3D* p : {&EP1, &EP2}) {
    p->RotOYZ(s3, c3);
    p->RotOXZ(s2, c2);
    p->RotOXY(s1, c1);
  }
  return EP1.DistToPoint2D(EP2) > EpsGeo6;
}

}  // namespace plovit
