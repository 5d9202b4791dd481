// TPoly3D, TCircle and the small 3D point routines.
#include "Geometry.h"

#include "ApplyExtrusion.h"
#include "GeoPrim.h"

#include <algorithm>
#include <cmath>

namespace plovit {

using namespace geoprim;

void TPoly3D::Clear() {
  FPts.clear();
  FPmin = FPmax = TPt3DRec{};
}

void TPoly3D::InsertPoint(int Index, double X, double Y, double Z, double Bul) {
  if (Index < 0 || Index > Count()) return;
  FPts.insert(FPts.begin() + Index, TPt3DRec{X, Y, Z, Bul});
}

void TPoly3D::DeletePoint(int Index) {
  if (Index >= 0 && Index < Count()) FPts.erase(FPts.begin() + Index);
}

void TPoly3D::SetPoint(int Index, double X, double Y, double Z, double Bul) {
  if (Index >= 0 && Index < Count()) FPts[Index] = TPt3DRec{X, Y, Z, Bul};
}

void TPoly3D::SetMinMax() {
  FPmin = FPmax = TPt3DRec{};
  if (FPts.empty()) return;
  FPmin = FPmax = TPt3DRec{FPts[0].X, FPts[0].Y, FPts[0].Z, 0};
  for (const auto& p : FPts) {
    FPmin.X = std::min(FPmin.X, p.X);
    FPmin.Y = std::min(FPmin.Y, p.Y);
    FPmin.Z = std::min(FPmin.Z, p.Z);
    FPmax.X = std::max(FPmax.X, p.X);
    FPmax.Y = std::max(FPmax.Y, p.Y);
    FPmax.Z = std::max(FPmax.Z, p.Z);
  }
}

double TPoly3D::Length() const {
  const int n = Count();
  if (n < 2) return 0;
  double len = 0;
  auto side = [&](const TPt3DRec& a, const TPt3DRec& b) {
    const double l3 = Dist3D(a.X, a.Y, a.Z, b.X, b.Y, b.Z);
    if (!NonZeroBulge(a.Bul) || !(l3 > EpsGeo6)) {
      len += l3;
      return;
    }
    // A side that is vertical in plan has no arc in plan: only its rise.
    const double c = Dist2D(a.X, a.Y, b.X, b.Y) / 2;
    double arc = 0;
    if (c > 0) {
      const double h = std::fabs(c * a.Bul);
      const double r = (c * c + h * h) / (2 * h);
      arc = 2 * std::atan2(c, r - h) * r;
    }
    const double dz = b.Z - a.Z;
    len += std::sqrt(arc * arc + dz * dz);
  };
  if (FClosed) side(FPts[n - 1], FPts[0]);
  for (int i = 0; i + 1 < n; ++i) side(FPts[i], FPts[i + 1]);
  return len;
}

void TPoly3D::ExpandFromBulge() {
  const int n = Count();
  if (n < 2) return;
  if (std::none_of(FPts.begin(), FPts.end(), [](const TPt3DRec& p) { return NonZeroBulge(p.Bul); }))
    return;
  const std::vector<TPt3DRec> old = FPts;
  Clear();
  for (int i = 0; i < n; ++i) {
    const TPt3DRec& p = old[i];
    AddPoint(p.X, p.Y, p.Z, 0);
    if (!NonZeroBulge(p.Bul)) continue;
    if (i == n - 1 && !FClosed) continue;
    const TPt3DRec& q = old[(i + 1) % n];
    double xc, yc, st, sw, r;
    if (!ArcFromBulge(p.X, p.Y, q.X, q.Y, p.Bul, xc, yc, st, sw, r)) continue;
    const double t = SegmentAngleFromArea(r, EpsGeo3, kPi / 120);
    double steps = std::nearbyint(std::fabs(sw / t));
    if (!(steps > 0) || !std::isfinite(steps)) continue;
    steps = std::min(steps, 1e7);
    const double step = sw / steps;
    for (int k = 1; k < static_cast<int>(steps); ++k) {
      const double z = p.Z + (k * std::fabs(step) * r) * (q.Z - p.Z) / (std::fabs(sw) * r);
      AddPoint(xc + r * std::cos(st + k * step), yc + r * std::sin(st + k * step), z, 0);
    }
  }
}

void TPoly3D::ExpandClosed() {
  if (FClosed && !FPts.empty()) {
    TPt3DRec first = FPts[0];
    first.Bul = 0;
    FPts.push_back(first);
  }
  FClosed = false;
}

void TPoly3D::ApplyExtrusion(const TExtrusion& Extrusion) {
  if (!Extrusion.HasExtrusion() || FPts.empty()) return;
  for (auto& p : FPts) {
    Extrusion.Transform(p.X, p.Y, p.Z);
    p.Bul = 0;
  }
}

namespace {
// Sides of a 3D polyline (closing side first when closed) whose ends do not
// coincide in plan.
template <class F>
void ForEachPlanSide(const TPoly3D& poly, F&& f) {
  const int n = poly.Count();
  auto side = [&](int a, int b) {
    const TPt3DRec p = poly.GetPoint(a), q = poly.GetPoint(b);
    if (!SamePoint2D(p.X, p.Y, q.X, q.Y, EpsGeoPoint)) f(p, q);
  };
  if (poly.Closed()) side(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) side(i, i + 1);
}

double HeightAlong(const TPt3DRec& a, const TPt3DRec& b, double x, double y) {
  return a.Z + Dist2D(a.X, a.Y, x, y) * (b.Z - a.Z) / Dist2D(a.X, a.Y, b.X, b.Y);
}
}  // namespace

void TPoly3D::LoadPointsIntersWithPoly(const TPoly3D& IPoly) {
  if (Count() < 2 || IPoly.Count() < 2) return;
  ForEachPlanSide(IPoly, [&](const TPt3DRec& s, const TPt3DRec& e) {
    ForEachPlanSide(*this, [&](const TPt3DRec& a, const TPt3DRec& b) {
      double x, y;
      if (!IntersectLines(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y, EpsGeoZero, true, x, y))
        return;
      AuxPts.AddPoint(x, y, (HeightAlong(a, b, x, y) + HeightAlong(s, e, x, y)) / 2);
    });
  });
}

void TPoly3D::LoadPointsOnSegs(const TPoly3D& APoly) {
  if (Count() < 2 || APoly.Count() < 1) return;
  for (int i = 0; i < APoly.Count(); ++i) {
    const TPt3DRec v = APoly.GetPoint(i);
    ForEachPlanSide(*this, [&](const TPt3DRec& a, const TPt3DRec& b) {
      if (PointOnSegment(v.X, v.Y, a.X, a.Y, b.X, b.Y, EpsGeoZero))
        AuxPts.AddPoint(v.X, v.Y, (HeightAlong(a, b, v.X, v.Y) + v.Z) / 2);
    });
  }
}

// ---------------------------------------------------------------- TCircle

double TCircle::Area() const { return kPi * FRadius * FRadius; }

double TCircle::Perimeter() const { return 2 * kPi * FRadius; }

void TCircle::CalcFrom3Points(double X1, double Y1, double X2, double Y2, double X3,
                              double Y3) {
  FRadius = 0;
  if (SameReal(Dist2D(X1, Y1, X2, Y2), 0, EpsGeoZero) ||
      SameReal(Dist2D(X1, Y1, X3, Y3), 0, EpsGeoZero) ||
      SameReal(Dist2D(X2, Y2, X3, Y3), 0, EpsGeoZero))
    return;
  const double m1x = (X1 + X3) / 2, m1y = (Y1 + Y3) / 2;
  const double m2x = (X2 + X3) / 2, m2y = (Y2 + Y3) / 2;
  const double d1 = OrientPoints(X1, Y1, X3, Y3) + kPi / 2;
  const double d2 = OrientPoints(X2, Y2, X3, Y3) + kPi / 2;
  double x, y;
  if (!IntersectLines(m1x, m1y, m1x + 100 * std::cos(d1), m1y + 100 * std::sin(d1), m2x, m2y,
                      m2x + 100 * std::cos(d2), m2y + 100 * std::sin(d2), 0, false, x, y))
    return;
  FXC = x;
  FYC = y;
  FRadius = Dist2D(x, y, X1, Y1);
}

TPt3DRec MidPoint3D(const TPt3DRec& P1, const TPt3DRec& P2) {
  return {(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2, (P1.Z + P2.Z) / 2, 0};
}

TPt3DRec InterpolatePoint3D(const TPt3DRec& A, const TPt3DRec& B, double T) {
  return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T, A.Z + (B.Z - A.Z) * T, 0};
}

}  // namespace plovit
