// TPoly2D point tests, crossings with segments and comparisons of polygons.
// Every side is taken as its chord here.
#include "Geometry.h"

#include "GeoPrim.h"

#include <cmath>

namespace plovit {

using namespace geoprim;

bool TPoly2D::IntersectSideWithLine(const TLine2D& Line, const TPt2DRec& P, const TPt2DRec& Q,
                                    double S1x, double S1y, double S2x, double S2y, double& Xi,
                                    double& Yi) const {
  if (SamePoint2D(P.X, P.Y, Q.X, Q.Y, EpsGeoPoint)) return false;
  TPoint2D i;
  if (!Line.Intersect(P.X, P.Y, Q.X, Q.Y, i)) return false;
  if (SamePoint2D(i.X(), i.Y(), P.X, P.Y, EpsGeo7) || SamePoint2D(i.X(), i.Y(), Q.X, Q.Y, EpsGeo7))
    return false;
  if (!i.IsOnSegm(P.X, P.Y, Q.X, Q.Y, EpsGeo7) || !i.IsOnSegm(S1x, S1y, S2x, S2y, EpsGeo7))
    return false;
  Xi = i.X();
  Yi = i.Y();
  return true;
}

// ---------------------------------------------------------------- point tests

int TPoly2D::PointIsInsideLim(double Xi, double Yi, double Eps) const {
  const int n = Count();
  if (!FClosed || n <= 2) return -1;
  if (PointIsOnLine(Xi, Yi, Eps) >= 0) return 0;
  bool parity = false;
  for (int i = 0; i < n; ++i) {
    const int ip = (i + n - 1) % n;
    const TPt2DRec& p = FPts[ip];
    const TPt2DRec& q = FPts[i];
    if (SamePoint2D(p.X, p.Y, Xi, Yi, Eps)) return 0;
    if ((p.Y - Yi) * (Yi - q.Y) > Eps) {
      const double x = (Yi - p.Y) * (q.X - p.X) / (q.Y - p.Y) + p.X;
      if (SameReal(x, Xi, 1000 * Eps)) return 0;
      if (x > Xi) parity = !parity;
    } else if (SameReal(q.Y, Yi, Eps) && !SameReal(p.Y, Yi, Eps)) {
      if (q.X > Xi) {
        double m = 0;
        for (int k = (i + 1) % n; k != i; k = (k + 1) % n) {
          if (std::fabs(FPts[k].Y - Yi) >= Eps) {
            m = FPts[k].Y - Yi;
            break;
          }
        }
        if ((p.Y - Yi) * m < 0) parity = !parity;
      }
    } else if (SameReal(q.Y, Yi, Eps) && SameReal(p.Y, Yi, Eps)) {
      if (std::min(p.X, q.X) <= Xi && Xi <= std::max(p.X, q.X)) return 0;
    }
  }
  return parity ? 1 : -1;
}

bool TPoly2D::PointIsInside(double Xi, double Yi, bool WithMargins, double Eps) const {
  const int r = PointIsInsideLim(Xi, Yi, Eps);
  return WithMargins ? r >= 0 : r > 0;
}

bool TPoly2D::PointIsOnLine(double X, double Y, double Eps, int& Index, TPt2DRec& P1,
                            TPt2DRec& P2) const {
  Index = -1;
  bool found = false;
  ForEachSide([&](int a, int b) {
    if (found) return;
    const TPt2DRec& p = FPts[a];
    const TPt2DRec& q = FPts[b];
    if (SamePoint2D(p.X, p.Y, q.X, q.Y, EpsGeoPoint)) return;
    if (!PointOnSegment(X, Y, p.X, p.Y, q.X, q.Y, Eps)) return;
    if (SamePoint2D(X, Y, p.X, p.Y, EpsGeoPoint) || SamePoint2D(X, Y, q.X, q.Y, EpsGeoPoint))
      return;
    found = true;
    Index = b;
    P1 = p;
    P2 = q;
  });
  return found;
}

bool TPoly2D::PointIsOnLine(double X, double Y, double Eps, TPt2DRec& P1, TPt2DRec& P2) const {
  int index;
  return PointIsOnLine(X, Y, Eps, index, P1, P2);
}

int TPoly2D::PointIsOnLine(double X, double Y, double Eps) const {
  int index;
  TPt2DRec p1, p2;
  PointIsOnLine(X, Y, Eps, index, p1, p2);
  return index;
}

// ---------------------------------------------------------------- crossings

bool TPoly2D::IntersectsWithLine(double X1, double Y1, double X2, double Y2,
                                 TLstPt2D& LstPt2D) const {
  LstPt2D.clear();
  if (Count() < 2) return false;
  TLine2D line;
  line.Initialize(X1, Y1, X2, Y2);
  ForEachSide([&](int a, int b) {
    double x, y;
    if (IntersectSideWithLine(line, FPts[a], FPts[b], X1, Y1, X2, Y2, x, y))
      LstPt2D.push_back({x, y, 0});
  });
  return !LstPt2D.empty();
}

bool TPoly2D::IntersectsWithLine(double X1, double Y1, double X2, double Y2, double& Xint,
                                 double& Yint) const {
  Xint = Yint = 0;
  if (Count() < 2) return false;
  TLine2D line;
  line.Initialize(X1, Y1, X2, Y2);
  bool found = false;
  ForEachSide([&](int a, int b) {
    if (!found) found = IntersectSideWithLine(line, FPts[a], FPts[b], X1, Y1, X2, Y2, Xint, Yint);
  });
  return found;
}

bool TPoly2D::IntersectsWithLine(double X1, double Y1, double X2, double Y2) const {
  double x, y;
  return IntersectsWithLine(X1, Y1, X2, Y2, x, y);
}

bool TPoly2D::IntersectsWithLineEx(double X1, double Y1, double X2, double Y2, double& Xint,
                                   double& Yint, bool& PntIsVertices) const {
  Xint = Yint = 0;
  PntIsVertices = false;
  if (Count() < 2) return false;
  TLine2D line;
  line.Initialize(X1, Y1, X2, Y2);
  bool found = false;
  ForEachSide([&](int a, int b) {
    if (found) return;
    if (!IntersectSideWithLine(line, FPts[a], FPts[b], X1, Y1, X2, Y2, Xint, Yint)) return;
    found = true;
    const bool atVertex = SamePoint2D(Xint, Yint, FPts[a].X, FPts[a].Y, EpsGeo5) ||
                          SamePoint2D(Xint, Yint, FPts[b].X, FPts[b].Y, EpsGeo5);
    const bool atProbeEnd =
        SamePoint2D(Xint, Yint, X1, Y1, EpsGeo5) || SamePoint2D(Xint, Yint, X2, Y2, EpsGeo5);
    PntIsVertices = atVertex && atProbeEnd;
  });
  return found;
}

bool TPoly2D::HaveSegsIntersInside(int& Idx1, int& Idx2, int& Idx3, int& Idx4, double& Xint,
                                   double& Yint) const {
  Idx1 = Idx2 = Idx3 = Idx4 = -1;
  Xint = Yint = 0;
  const int n = Count();
  if (n <= 3) return false;
  // Sides as (start, end) in side order.
  std::vector<std::pair<int, int>> sides;
  ForEachSide([&](int a, int b) { sides.emplace_back(a, b); });
  for (const auto& sa : sides) {
    if (sa.second > n - 2) break;
    TLine2D line;
    const TPt2DRec& a1 = FPts[sa.first];
    const TPt2DRec& a2 = FPts[sa.second];
    line.Initialize(a1.X, a1.Y, a2.X, a2.Y);
    for (const auto& sb : sides) {
      if (sb.second <= sa.second) continue;
      double x, y;
      if (IntersectSideWithLine(line, FPts[sb.first], FPts[sb.second], a1.X, a1.Y, a2.X, a2.Y,
                                x, y)) {
        Idx1 = sa.first;
        Idx2 = sa.second;
        Idx3 = sb.first;
        Idx4 = sb.second;
        Xint = x;
        Yint = y;
        return true;
      }
    }
  }
  return false;
}

bool TPoly2D::HaveAdiacentSegmOverlap(double& Xerr, double& Yerr) const {
  Xerr = Yerr = 0;
  const int n = Count();
  if (n <= 2) return false;
  auto test = [&](int ia, int ib, int ic) {
    const TPt2DRec& a = FPts[ia];
    const TPt2DRec& b = FPts[ib];
    const TPt2DRec& c = FPts[ic];
    if (!SamePoint2D(c.X, c.Y, a.X, a.Y, EpsGeoPoint)) return false;
    if (FindVertex(b.X, b.Y, ic) >= 0) return false;
    bool sameBack;
    if (std::fabs(a.Bul) < EpsGeoBulge)
      sameBack = std::fabs(b.Bul) < EpsGeoBulge;
    else
      sameBack = SameReal(a.Bul, -b.Bul, EpsGeoBulge);
    if (!sameBack) return false;
    Xerr = b.X;
    Yerr = b.Y;
    return true;
  };
  if (FClosed) {
    if (test(n - 2, n - 1, 0)) return true;
    if (test(n - 1, 0, 1)) return true;
  }
  for (int i = 0; i + 2 < n; ++i)
    if (test(i, i + 1, i + 2)) return true;
  return false;
}

// ---------------------------------------------------------------- polygon against polygon

bool TPoly2D::PolyHaveAllPointsInside(const TPoly2D* APoly, bool WithMargins) const {
  if (!APoly || Count() < 2 || APoly->Count() < 2) return false;
  for (const auto& p : APoly->FPts)
    if (!PointIsInside(p.X, p.Y, WithMargins, EpsGeoPoint)) return false;
  return true;
}

bool TPoly2D::PolyHavePointsInside(const TPoly2D* APoly, bool WithMargins) const {
  if (!APoly || Count() < 2 || APoly->Count() < 2) return false;
  for (const auto& p : APoly->FPts)
    if (PointIsInside(p.X, p.Y, WithMargins, EpsGeoPoint)) return true;
  return false;
}

bool TPoly2D::PolyHavePointsOutside(const TPoly2D* APoly, bool WithMargins) const {
  if (!APoly || Count() < 2 || APoly->Count() < 2) return false;
  for (const auto& p : APoly->FPts)
    if (!PointIsInside(p.X, p.Y, WithMargins, EpsGeoPoint)) return true;
  return false;
}

bool TPoly2D::HaveSegsIntersWithPolySegs(const TPoly2D* APoly) const {
  if (!APoly || Count() < 2 || APoly->Count() < 2) return false;
  bool found = false;
  ForEachSide([&](int a, int b) {
    if (!found)
      found = APoly->IntersectsWithLine(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y);
  });
  return found;
}

bool TPoly2D::HaveIntersWithPoly(const TPoly2D* APoly) const {
  if (!APoly) return false;
  return PolyHavePointsInside(APoly, true) || APoly->PolyHavePointsInside(this, true) ||
         HaveSegsIntersWithPolySegs(APoly);
}

int TPoly2D::FindLine(double X1, double Y1, double X2, double Y2) const {
  int found = -1;
  ForEachSide([&](int a, int b) {
    if (found < 0 && SameSegment2D(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y, X1, Y1, X2, Y2,
                                   EpsGeoPoint))
      found = a;
  });
  return found;
}

bool TPoly2D::HasEqualSegs(const TPoly2D* APoly) const {
  if (!APoly || Count() < 2) return false;
  bool found = false;
  ForEachSide([&](int a, int b) {
    if (!found) found = APoly->FindLine(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y) >= 0;
  });
  return found;
}

bool TPoly2D::IsOverlapWithPoly(const TPoly2D* WithPoly) const {
  if (!WithPoly || WithPoly->Count() < 2) return false;
  return HasEqualSegs(WithPoly);
}

bool TPoly2D::HasEqualAllSegs(const TPoly2D* APoly, int& IndexErr1, int& IndexErr2) const {
  IndexErr1 = IndexErr2 = -1;
  if (!APoly || Count() < 2) return false;
  bool all = true;
  ForEachSide([&](int a, int b) {
    if (!all) return;
    if (APoly->FindLine(FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y) < 0) {
      all = false;
      IndexErr1 = a;
      IndexErr2 = b;
    }
  });
  return all;
}

bool TPoly2D::HasEqualAllSegs(const TPoly2D* APoly) const {
  int e1, e2;
  return HasEqualAllSegs(APoly, e1, e2);
}

bool TPoly2D::HasSameSpace(const TPoly2D* APoly, int& IndexErr1, int& IndexErr2) const {
  IndexErr1 = IndexErr2 = -1;
  if (!APoly) return false;
  return SameReal(Area(), APoly->Area(), EpsGeo4) && Count() > 1 &&
         Count() == APoly->Count() && HasEqualAllSegs(APoly, IndexErr1, IndexErr2);
}

bool TPoly2D::HasSameSpace(const TPoly2D* APoly) const {
  int e1, e2;
  return HasSameSpace(APoly, e1, e2);
}

// ---------------------------------------------------------------- nearest elements

int TPoly2D::FindVertex(double X, double Y, int FromIndex) const {
  if (FromIndex < 0) FromIndex = 0;
  for (int i = FromIndex; i < Count(); ++i)
    if (SamePoint2D(FPts[i].X, FPts[i].Y, X, Y, EpsGeoPoint)) return i;
  return -1;
}

TPt2DRec TPoly2D::GetNearPoint(double X, double Y) const {
  if (FPts.empty()) return TPt2DRec{};
  int best = 0;
  double bestD = Dist2D(X, Y, FPts[0].X, FPts[0].Y);
  for (int i = 1; i < Count(); ++i) {
    const double d = Dist2D(X, Y, FPts[i].X, FPts[i].Y);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return FPts[best];
}

bool TPoly2D::GetNearSegm(double X, double Y, double& Xperp, double& Yperp) const {
  Xperp = Yperp = 0;
  if (Count() < 2) return false;
  bool found = false;
  double bestD = 0;
  ForEachSide([&](int a, int b) {
    double fx, fy;
    if (!ProjectPointOnLine(X, Y, FPts[a].X, FPts[a].Y, FPts[b].X, FPts[b].Y, EpsGeo3, true, fx,
                            fy))
      return;
    const double d = Dist2D(X, Y, fx, fy);
    if (!found || d < bestD) {
      found = true;
      bestD = d;
      Xperp = fx;
      Yperp = fy;
    }
  });
  return found;
}

// ---------------------------------------------------------------- crossing lists

void CopyLstPt2D(const TLstPt2D& Src, TLstPt2D& Dst) {
  Dst.assign(Src.size(), TPt2DRec{});
  for (size_t i = 0; i < Src.size(); ++i) {
    Dst[i].X = Src[i].X;
    Dst[i].Y = Src[i].Y;
  }
}

void JoinLstPt2D(const TLstPt2D& A, const TLstPt2D& B, TLstPt2D& Dst) {
  TLstPt2D out;
  out.reserve(A.size() + B.size());
  for (const auto& p : A) out.push_back({p.X, p.Y, 0});
  for (const auto& p : B) out.push_back({p.X, p.Y, 0});
  Dst = std::move(out);
}

void MinMaxXLstPt2D(const TLstPt2D& A, double& MinX, double& MaxX) {
  MinX = MaxX = 0;
  if (A.empty()) return;
  MinX = MaxX = A[0].X;
  for (const auto& p : A) {
    MinX = std::min(MinX, p.X);
    MaxX = std::max(MaxX, p.X);
  }
}

}  // namespace plovit
