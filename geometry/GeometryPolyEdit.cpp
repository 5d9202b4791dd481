// TPoly2D editing: chaining, ranges, transforms, cleaning, arc expansion,
// inserted crossings, growing by triangles, shared sides and triangulation.
#include "Geometry.h"

#include "ApplyExtrusion.h"
#include "GeoPrim.h"
#include "PolyTriangulation.h"

#include <algorithm>
#include <cmath>

namespace plovit {

using namespace geoprim;

namespace {
bool Coincide(const TPt2DRec& a, const TPt2DRec& b, double eps = EpsGeoPoint) {
  return SamePoint2D(a.X, a.Y, b.X, b.Y, eps);
}
}  // namespace

template <class F>
void TPoly2D::WalkSidesInserting(F&& f) {
  if (Count() < 2) return;
  if (FClosed) f(Count() - 1, 0);
  for (int i = 0; i + 1 < Count(); ++i) i += f(i, i + 1);
}

void TPoly2D::AddLine(const TPt2DRec& P1, const TPt2DRec& P2) {
  if (FPts.empty()) {
    FClosed = false;
    FPts.push_back(P1);
    FPts.push_back(P2);
    return;
  }
  if (FClosed) return;
  const TPt2DRec f = FPts.front(), l = FPts.back();
  if (Coincide(f, P1))
    FPts.insert(FPts.begin(), P2);
  else if (Coincide(f, P2))
    FPts.insert(FPts.begin(), P1);
  else if (Coincide(l, P1))
    FPts.push_back(P2);
  else if (Coincide(l, P2))
    FPts.push_back(P1);
}

void TPoly2D::DeletePoints(int FromIndex, int ToIndex) {
  if (FPts.empty()) return;
  if (FromIndex > ToIndex) std::swap(FromIndex, ToIndex);
  FromIndex = std::clamp(FromIndex, 0, Count() - 1);
  ToIndex = std::clamp(ToIndex, 0, Count() - 1);
  FPts.erase(FPts.begin() + FromIndex, FPts.begin() + ToIndex + 1);
}

void TPoly2D::CopyTo(TLine2DList* LstLine) const {
  if (!LstLine || Count() < 2) return;
  ForEachSide([&](int a, int b) {
    LstLine->AddLineNotDuplicate(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y);
  });
}

void TPoly2D::CopyTo(TPoint2DArray& PntLst) const {
  PntLst.resize(FPts.size());
  for (size_t i = 0; i < FPts.size(); ++i) PntLst[i] = {FPts[i].X, FPts[i].Y};
}

void TPoly2D::CopyTo(TPoint3DArray& PntLst, double Zpoly) const {
  PntLst.resize(FPts.size());
  for (size_t i = 0; i < FPts.size(); ++i) PntLst[i] = {FPts[i].X, FPts[i].Y, Zpoly};
}

void TPoly2D::Rotate(double Xcen, double Ycen, double AngleRad) {
  if (FPts.empty() || AngleRad == 0) return;
  const double c = std::cos(AngleRad), s = std::sin(AngleRad);
  for (auto& p : FPts) {
    const double dx = p.X - Xcen, dy = p.Y - Ycen;
    p.X = Xcen + dx * c - dy * s;
    p.Y = Ycen + dx * s + dy * c;
  }
}

void TPoly2D::Scale(double factX, double factY) {
  if (FPts.empty() || (factX == 1 && factY == 1)) return;
  for (auto& p : FPts) {
    p.X *= factX;
    p.Y *= factY;
  }
}

void TPoly2D::ApplyExtrusion(const TExtrusion& Extrusion) {
  if (!Extrusion.HasExtrusion() || FPts.empty()) return;
  for (auto& p : FPts) {
    double z = 0;
    Extrusion.Transform(p.X, p.Y, z);
  }
}

void TPoly2D::PurgeVx() {
  for (;;) {
    const int n = Count();
    if (n < 2) return;
    int del = -1;
    if (FClosed && Coincide(FPts[n - 1], FPts[0])) del = n - 1;
    for (int i = 0; del < 0 && i + 1 < n; ++i)
      if (Coincide(FPts[i], FPts[i + 1])) del = i;
    if (del < 0) return;
    FPts.erase(FPts.begin() + del);
  }
}

namespace {
// Consecutive triples (A, B, C) as the cleaning walks take them.
std::vector<std::array<int, 3>> Triples(int n, bool closed) {
  std::vector<std::array<int, 3>> t;
  if (n < 3) return t;
  if (closed) {
    t.push_back({n - 2, n - 1, 0});
    t.push_back({n - 1, 0, 1});
  }
  for (int i = 0; i + 2 < n; ++i) t.push_back({i, i + 1, i + 2});
  return t;
}

bool SameCurveBack(const TPt2DRec& a, const TPt2DRec& b) {
  if (!NonZeroBulge(a.Bul)) return !NonZeroBulge(b.Bul);
  return SameReal(a.Bul, -b.Bul, EpsGeoBulge);
}
}  // namespace

void TPoly2D::PurgeLatComune() {
  for (;;) {
    const int n = Count();
    if (n <= 2) return;
    bool changed = false;
    for (const auto& t : Triples(n, FClosed)) {
      const TPt2DRec &a = FPts[t[0]], &b = FPts[t[1]], &c = FPts[t[2]];
      if (!Coincide(c, a) || !SameCurveBack(a, b)) continue;
      int d1 = t[1], d2 = t[2];
      if (FClosed && t[2] == 0) d2 = t[0];
      if (d1 < d2) std::swap(d1, d2);
      FPts.erase(FPts.begin() + d1);
      FPts.erase(FPts.begin() + d2);
      changed = true;
      break;
    }
    if (!changed) return;
  }
}

void TPoly2D::ClearColinearVx(double EpsDist) {
  PurgeVx();
  bool removed = true;
  while (Count() > 2 && removed) {
    removed = false;
    for (const auto& t : Triples(Count(), FClosed)) {
      TPt2DRec &a = FPts[t[0]], &b = FPts[t[1]];
      const TPt2DRec& c = FPts[t[2]];
      bool drop = false;
      if (!NonZeroBulge(a.Bul) && !NonZeroBulge(b.Bul)) {
        drop = DistPointToLine(b.X, b.Y, a.X, a.Y, c.X, c.Y) < EpsDist &&
               SameReal(OrientPoints(a.X, a.Y, b.X, b.Y), OrientPoints(b.X, b.Y, c.X, c.Y),
                        100 * EpsDist);
        if (drop) a.Bul = 0;
      } else if (NonZeroBulge(a.Bul) && NonZeroBulge(b.Bul)) {
        double xc1, yc1, st1, sw1, r1, xc2, yc2, st2, sw2, r2;
        if (ArcFromBulge(a.X, a.Y, b.X, b.Y, a.Bul, xc1, yc1, st1, sw1, r1) &&
            ArcFromBulge(b.X, b.Y, c.X, c.Y, b.Bul, xc2, yc2, st2, sw2, r2) &&
            SameReal(r1, r2, EpsDist) && SameReal(st2, NormRad(st1 + sw1), 100 * EpsDist) &&
            SamePoint2D(xc1, yc1, xc2, yc2, EpsDist)) {
          drop = true;
          a.Bul = BulgeFrom3Points(a.X, a.Y, c.X, c.Y, b.X, b.Y);
        }
      }
      if (drop) {
        FPts.erase(FPts.begin() + t[1]);
        removed = true;
        break;
      }
    }
  }
}

void TPoly2D::ExpandFromBulge() {
  PurgeVx();
  const int n = Count();
  if (n < 2) return;
  if (std::none_of(FPts.begin(), FPts.end(), [](const TPt2DRec& p) { return NonZeroBulge(p.Bul); }))
    return;
  const std::vector<TPt2DRec> old = FPts;
  const bool closed = FClosed;
  Clear();
  FClosed = closed;
  for (int i = 0; i < n; ++i) {
    const TPt2DRec& p = old[i];
    AddPoint(p.X, p.Y);
    if (!NonZeroBulge(p.Bul) || (i == n - 1 && !closed)) continue;
    const TPt2DRec& q = old[(i + 1) % n];
    double xc, yc, st, sw, r;
    if (!ArcFromBulge(p.X, p.Y, q.X, q.Y, p.Bul, xc, yc, st, sw, r)) continue;
    const double t = SegmentAngleFromArea(r, EpsGeo3, kPi / 120);
    double steps = std::nearbyint(std::fabs(sw / t));
    if (!(steps > 0) || !std::isfinite(steps)) continue;
    steps = std::min(steps, 1e7);
    const double step = sw / steps;
    for (int k = 1; k < static_cast<int>(steps); ++k)
      AddPoint(xc + r * std::cos(st + k * step), yc + r * std::sin(st + k * step));
  }
  PurgeVx();
}

void TPoly2D::AddPointsOnSegs(const TPoly2D* APoly) {
  if (!APoly || Count() < 2 || APoly->Count() < 1) return;
  const std::vector<TPt2DRec> others = APoly->FPts;
  for (const TPt2DRec& v : others) {
    const TPoint2D pv(v.X, v.Y);
    WalkSidesInserting([&](int a, int b) {
      const TPt2DRec p = FPts[a], q = FPts[b];
      if (Coincide(v, p, EpsGeo7) || Coincide(v, q, EpsGeo7)) return 0;
      if (!pv.IsOnSegm(p.X, p.Y, q.X, q.Y, EpsGeo7)) return 0;
      if (b == 0) {
        FPts.push_back({v.X, v.Y, 0});
        return 0;
      }
      FPts.insert(FPts.begin() + b, TPt2DRec{v.X, v.Y, 0});
      return 0;  // the next side starts at the inserted vertex
    });
  }
}

void TPoly2D::AddPointsIntersWithPoly(const TPoly2D* IPoly, bool OnlyOnEdges) {
  if (!IPoly || Count() < 2 || IPoly->Count() < 2) return;
  PurgeVx();
  const std::vector<TPt2DRec> ip = IPoly->FPts;
  const int m = static_cast<int>(ip.size());
  auto side = [&](const TPt2DRec& c, const TPt2DRec& e) {
    if (Coincide(c, e)) return;
    TLine2D line;
    line.Initialize(c.X, c.Y, e.X, e.Y);
    TPointList fromC, fromE;
    if (!OnlyOnEdges) {
      fromC.AddPoint(c.X, c.Y, 0);
      fromE.AddPoint(e.X, e.Y, 0);
    }
    WalkSidesInserting([&](int a, int b) {
      const TPt2DRec p = FPts[a], q = FPts[b];
      if (Coincide(p, q)) return 0;
      TPoint2D x;
      if (!line.Intersect(p.X, p.Y, q.X, q.Y, x)) return 0;
      if (!x.IsOnSegm(p.X, p.Y, q.X, q.Y, EpsGeoZero)) return 0;
      if (x.IsOnSegm(c.X, c.Y, e.X, e.Y, EpsGeoZero) != OnlyOnEdges) return 0;
      if (Coincide({x.X(), x.Y(), 0}, p, EpsGeo7)) {
        x = TPoint2D(p.X, p.Y);
      } else if (Coincide({x.X(), x.Y(), 0}, q, EpsGeo7)) {
        x = TPoint2D(q.X, q.Y);
      } else if (b == 0) {
        FPts.push_back({x.X(), x.Y(), 0});
      } else {
        FPts.insert(FPts.begin() + b, TPt2DRec{x.X(), x.Y(), 0});
      }
      if (!OnlyOnEdges) {
        const double dc = Dist2D(x.X(), x.Y(), c.X, c.Y), de = Dist2D(x.X(), x.Y(), e.X, e.Y);
        if (dc < de)
          fromC.AddPoint(x.X(), x.Y(), dc);
        else
          fromE.AddPoint(x.X(), x.Y(), de);
      }
      return 0;
    });
    if (!OnlyOnEdges) {
      for (TPointList* l : {&fromC, &fromE}) {
        if (l->Count() <= 1) continue;
        l->SortByZ();
        for (int k = 0; k + 1 < l->Count(); ++k) {
          const TPt3DRec s = l->GetPoint(k), t = l->GetPoint(k + 1);
          AuxLine.AddLineNotDuplicate(s.X, s.Y, t.X, t.Y);
        }
      }
    }
  };
  if (IPoly->Closed()) side(ip[m - 1], ip[0]);
  for (int i = 0; i + 1 < m; ++i) side(ip[i], ip[i + 1]);
}

void TPoly2D::FindLines(const std::vector<double>& X, const std::vector<double>& Y,
                        std::vector<int>* IdxLin, double& Xn, double& Yn) const {
  if (FPts.empty() || !IdxLin || X.size() < 2 || Y.size() < 2 || X.size() != Y.size()) return;
  IdxLin->clear();
  Xn = X[0];
  Yn = Y[0];
  const int k = static_cast<int>(X.size());
  std::vector<std::vector<int>> at(k);
  for (int j = 0; j < k; ++j)
    for (int v = 0; v < Count(); ++v)
      if (std::fabs(FPts[v].X - X[j]) < EpsGeoPoint && std::fabs(FPts[v].Y - Y[j]) < EpsGeoPoint)
        at[j].push_back(v);
  std::vector<char> used(k, 0);
  auto laterPoint = [&](int j, int vertex) {
    for (int q = j + 1; q < k; ++q)
      if (std::fabs(FPts[vertex].X - X[q]) < EpsGeoPoint &&
          std::fabs(FPts[vertex].Y - Y[q]) < EpsGeoPoint)
        return q;
    return -1;
  };
  for (int j = 0; j + 1 < k; ++j) {
    for (int v : at[j]) {
      const int pv = GetPrevIndex(v);
      if (pv >= 0) {
        const int q = laterPoint(j, pv);
        if (q >= 0) {
          IdxLin->push_back(pv);
          used[j] = used[q] = 1;
        }
      }
      const int nv = GetNextIndex(v);
      if (nv >= 0) {
        const int q = laterPoint(j, nv);
        if (q >= 0) {
          IdxLin->push_back(v);
          used[j] = used[q] = 1;
        }
      }
    }
  }
  std::sort(IdxLin->begin(), IdxLin->end());
  for (int j = 0; j < k; ++j)
    if (!used[j]) {
      Xn = X[j];
      Yn = Y[j];
      break;
    }
}

bool TPoly2D::SameVertices(int Index1, int Index2, double Eps) const {
  if (Index1 < 0 || Index1 >= Count() || Index2 < 0 || Index2 >= Count()) return false;
  return SamePoint2D(FPts[Index1].X, FPts[Index1].Y, FPts[Index2].X, FPts[Index2].Y, Eps);
}

namespace {
// Which of three points lie on a vertex (within EpsGeoPoint), one bit each.
inline unsigned NearMask(const TPt2DRec& v, const double* X, const double* Y) {
  unsigned m = 0;
  for (int j = 0; j < 3; ++j)
    if (std::fabs(v.X - X[j]) < EpsGeoPoint && std::fabs(v.Y - Y[j]) < EpsGeoPoint) m |= 1u << j;
  return m;
}
}  // namespace

bool TPoly2D::AddTriangle(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                          bool WithTouch) {
  if (FPts.empty()) {
    AddPoint(X1, Y1);
    AddPoint(X2, Y2);
    AddPoint(X3, Y3);
    FClosed = true;
    return true;
  }
  // FindLines for the three corners, without its lists: the sides of the
  // outline whose ends are two of the corners (by their first vertex, in
  // ascending order) and the first corner that ends none of them.
  const double X[3] = {X1, X2, X3}, Y[3] = {Y1, Y2, Y3};
  const int n = Count();
  int found[4];
  int count = 0;
  unsigned used = 0;
  auto push = [&](int v) {
    if (count < 4) found[count] = v;
    ++count;
  };
  const TPt2DRec* pts = FPts.data();
  for (int v0 = 0; v0 < n; v0 += 8) {
    // Quick rejection of eight vertices at a time on X alone.
    const int v1 = std::min(n, v0 + 8);
    bool any = false;
    for (int v = v0; v < v1; ++v)
      any |= (std::fabs(pts[v].X - X1) < EpsGeoPoint) | (std::fabs(pts[v].X - X2) < EpsGeoPoint);
    if (!any) continue;
    for (int v = v0; v < v1; ++v) {
      const unsigned m = NearMask(pts[v], X, Y) & 3u;  // corners 0 and 1 start the searches
      if (!m) continue;
      const int pv = v > 0 ? v - 1 : (FClosed ? n - 1 : -1);
      const int nv = v + 1 < n ? v + 1 : (FClosed ? 0 : -1);
      const unsigned pm = pv >= 0 ? NearMask(pts[pv], X, Y) : 0;
      const unsigned nm = nv >= 0 ? NearMask(pts[nv], X, Y) : 0;
      for (int j = 0; j < 2; ++j) {
        if (!(m >> j & 1u)) continue;
        const unsigned later = ~((2u << j) - 1u);  // corners after j
        if (const unsigned q = pm & later) {
          push(pv);
          used |= 1u << j | (q & -q);
        }
        if (const unsigned q = nm & later) {
          push(v);
          used |= 1u << j | (q & -q);
        }
      }
    }
  }
  double xn = X1, yn = Y1;
  for (int j = 0; j < 3; ++j)
    if (!(used >> j & 1u)) {
      xn = X[j];
      yn = Y[j];
      break;
    }
  if (count <= 3) std::sort(found, found + count);
  const int* s = found;
  auto insertAfter = [&](int i, const TPt2DRec& p) {
    FPts.insert(FPts.begin() + i + 1, TPt2DRec{p.X, p.Y, 0});
  };
  switch (count) {
    case 1:
      insertAfter(s[0], TPt2DRec{xn, yn, 0});
      return true;
    case 2: {
      const int a = s[0], b = s[1];
      if (GetPrevIndex(b) == a) {
        DeletePoint(b);
        return true;
      }
      if (GetPrevIndex(a) == b) {
        DeletePoint(a);
        return true;
      }
      if (!WithTouch) return false;
      if (SameVertices(a, GetNextIndex(b), EpsGeoPoint)) {
        insertAfter(a, FPts[b]);
        return true;
      }
      if (SameVertices(GetNextIndex(a), b, EpsGeoPoint)) {
        const int nb = GetNextIndex(b);
        if (nb < 0) return false;
        insertAfter(a, FPts[nb]);
        return true;
      }
      return false;
    }
    case 3: {
      const int a = s[0], b = s[1], c = s[2];
      if (GetPrevIndex(b) == a && GetPrevIndex(c) == b) {
        DeletePoints(a, c);
        return true;
      }
      if (!WithTouch) return false;
      if (GetPrevIndex(b) == a)
        DeletePoint(b);
      else if (GetPrevIndex(c) == b)
        DeletePoint(c);
      else if (GetPrevIndex(a) == c)
        DeletePoint(a);
      else
        insertAfter(a, FPts[c]);
      return true;
    }
    default:
      return false;
  }
}

bool TPoly2D::GetOverlapPoly(const TPoly2D* WithPoly, TPoly2D* OutPoly) {
  if (!WithPoly || WithPoly->Count() < 2 || !OutPoly) return false;
  OutPoly->Clear();
  OutPoly->SetClosed(false);
  AuxLine.Clear();
  ForEachSide([&](int a, int b) {
    if (WithPoly->FindLine(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y) >= 0)
      AuxLine.AddLineNotDuplicate(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y);
  });
  if (AuxLine.Count() == 0) return false;
  AuxLine.MakeOpenPoly(*OutPoly);
  AuxLine.Clear();
  return OutPoly->Count() > 1;
}

bool TPoly2D::Triangulate(bool AddTriToList, TTri2Darray& Tri2Darray) const {
  if (Count() < 3) return false;
  TTriangPolygon ring(Count());
  for (int i = 0; i < Count(); ++i) ring[i] = {FPts[i].X, FPts[i].Y};
  TTriangTriangles tris;
  if (!TriangulatePolygon(ring, tris) || tris.empty()) return false;
  double sum = 0;
  for (const auto& t : tris) {
    TTri2Drec r;
    for (int k = 0; k < 3; ++k) {
      r.X[k] = FPts[t[k]].X;
      r.Y[k] = FPts[t[k]].Y;
    }
    sum += r.Area();
    if (AddTriToList) Tri2Darray.push_back(r);
  }
  // The check grows with the polygon: EpsGeo4 per hectare, at least EpsGeo4.
  const double area = Area();
  return SameReal(sum, area, EpsGeo4 * std::max(1.0, area / 1e4));
}

}  // namespace plovit
