#include "PolyAnnotation.h"

#include "FctMat.h"
#include "GeoPrim.h"

#include <cmath>
#include <limits>

namespace plovit {

namespace {

using geoprim::kPi;

double Norm2Pi(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

bool SameDir(double a, double b, double tol) { return std::fabs(std::remainder(a - b, 2 * kPi)) <= tol; }

// Crossing of the probe f-b with the straight side p-q, the side's ends
// excluded.
bool CrossStraight(const TPt2DRec& f, const TPt2DRec& b, const TPt2DRec& p, const TPt2DRec& q,
                   double& xi, double& yi) {
  const double rx = b.X - f.X, ry = b.Y - f.Y, sx = q.X - p.X, sy = q.Y - p.Y;
  const double d = rx * sy - ry * sx;
  if (std::hypot(sx, sy) <= EpsGeoPoint || std::fabs(d) <= EpsGeoParallel * std::hypot(rx, ry) * std::hypot(sx, sy))
    return false;
  const double t = ((p.X - f.X) * sy - (p.Y - f.Y) * sx) / d;
  const double u = ((p.X - f.X) * ry - (p.Y - f.Y) * rx) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  xi = f.X + t * rx;
  yi = f.Y + t * ry;
  return std::hypot(xi - p.X, yi - p.Y) > EpsGeo7 && std::hypot(xi - q.X, yi - q.Y) > EpsGeo7;
}

// The sides in order, the closing side of a closed polygon first.
template <class F>
void ForEachSide(const TPoly2D& poly, F&& f) {
  const int n = poly.Count();
  if (n < 2) return;
  if (poly.Closed()) f(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) f(i, i + 1);
}

}  // namespace

double GetLngLinTaiere(const TPoly2D& poly, double xmed, double ymed, double orLin) {
  if (!poly.Closed() || poly.Count() < 2) return 0;
  TPt2DRec mn, mx;
  poly.GetMinMax(mn, mx);
  const double d = 10 * std::hypot(mx.X - mn.X, mx.Y - mn.Y);
  const TPt2DRec f{xmed + d * std::cos(orLin), ymed + d * std::sin(orLin), 0};
  const TPt2DRec b{xmed - d * std::cos(orLin), ymed - d * std::sin(orLin), 0};
  const double inf = std::numeric_limits<double>::infinity();
  double ahead = inf, behind = inf;
  auto note = [&](double x, double y, double tol) {
    const double dist = std::hypot(x - xmed, y - ymed);
    if (SameDir(OrientPoints(xmed, ymed, x, y), orLin, tol)) ahead = std::min(ahead, dist);
    else behind = std::min(behind, dist);
  };
  ForEachSide(poly, [&](int i, int j) {
    const TPt2DRec p = poly.GetPoint(i), q = poly.GetPoint(j);
    if (std::fabs(p.Bul) < EpsGeoBulge) {
      double x = 0, y = 0;
      if (CrossStraight(f, b, p, q, x, y)) note(x, y, 0.001);
      return;
    }
    double xc = 0, yc = 0, start = 0, sweep = 0, radius = 0;
    if (!ArcFromBulge(p.X, p.Y, q.X, q.Y, p.Bul, xc, yc, start, sweep, radius)) return;
    TPoint2D i1, i2;
    const int k = IntersectSegmArc(TPoint2D(f.X, f.Y), TPoint2D(b.X, b.Y), TPoint2D(xc, yc), start, sweep,
                                   radius, true, i1, i2);
    if (k >= 1) note(i1.X(), i1.Y(), EpsGeoAngle);
    if (k >= 2) note(i2.X(), i2.Y(), EpsGeoAngle);
  });
  return ahead < inf && behind < inf ? ahead + behind : 0;
}

bool GetPointsForDim(const TPoly2D& poly, double doff, TPt2DRec& pext, TPt2DRec& pvx1, TPt2DRec& pvx2) {
  const int n = poly.Count();
  if (n < 2) return false;
  // Which side of a side is outside is judged beside its end vertex. At a right
  // (or sharper) corner the inner probe lands on the next side, which counts as
  // not inside, so no side of a rectangle qualified there; such an outline is
  // judged a second time beside the middle of each side. The dimension line
  // still starts from the end vertex.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i + 1 < n; ++i) {
      pvx1 = poly.GetPoint(i);
      pvx2 = poly.GetPoint(i + 1);
      const double th = OrientPoints(pvx1.X, pvx1.Y, pvx2.X, pvx2.Y) - kPi / 2;
      const double dx = doff * std::cos(th), dy = doff * std::sin(th);
      const double px = pass == 0 ? pvx2.X : (pvx1.X + pvx2.X) / 2;
      const double py = pass == 0 ? pvx2.Y : (pvx1.Y + pvx2.Y) / 2;
      const bool inA = poly.PointIsInside(px + dx, py + dy, false, EpsGeoZero);
      const bool inB = poly.PointIsInside(px - dx, py - dy, false, EpsGeoZero);
      if (inA != inB) {
        pext = inA ? TPt2DRec{pvx2.X - dx, pvx2.Y - dy, 0} : TPt2DRec{pvx2.X + dx, pvx2.Y + dy, 0};
        return true;
      }
    }
  }
  return false;
}

bool GetSegmCardinal(const TPoly2D& poly, TCardinalPosition position, double& x1, double& y1,
                     double& x2, double& y2) {
  const int n = poly.Count();
  if (n == 0) return false;
  const bool ns = position == cpNord || position == cpSud;
  const double lo = ns ? 3 * kPi / 4 : kPi / 4, hi = ns ? 5 * kPi / 4 : 3 * kPi / 4;
  auto accepted = [&](double dir) { return IsAngleBetween(dir, lo, hi) || IsAngleBetween(dir + kPi, lo, hi); };
  const TPt2DRec mn = poly.Pmin(), mx = poly.Pmax();
  for (int i = 0; i < n; ++i) {
    const TPt2DRec v = poly.GetPoint(i);
    const double c = ns ? v.Y : v.X;
    const double extreme = position == cpNord ? mx.Y : position == cpSud ? mn.Y : position == cpEst ? mx.X : mn.X;
    if (std::fabs(c - extreme) > EpsGeoPoint) continue;
    const int in = poly.GetNextIndex(i);
    if (in >= 0) {
      const TPt2DRec w = poly.GetPoint(in);
      if (accepted(OrientPoints(v.X, v.Y, w.X, w.Y))) {
        x1 = v.X, y1 = v.Y, x2 = w.X, y2 = w.Y;
        return true;
      }
    }
    const int ip = i > 0 ? i - 1 : poly.Closed() ? n - 1 : -1;
    if (ip >= 0) {
      const TPt2DRec p = poly.GetPoint(ip);
      if (accepted(OrientPoints(v.X, v.Y, p.X, p.Y))) {
        x1 = p.X, y1 = p.Y, x2 = v.X, y2 = v.Y;
        return true;
      }
    }
  }
  return false;
}

bool GetOrientSegm(const TPoly2D& poly, const TPt2DRec& pntOnSegm, double& orSegm) {
  orSegm = 0;
  if (poly.Count() < 2) return false;
  bool found = false;
  const TPoint2D pt(pntOnSegm.X, pntOnSegm.Y);
  ForEachSide(poly, [&](int i, int j) {
    if (found) return;
    const TPt2DRec p = poly.GetPoint(i), q = poly.GetPoint(j);
    if (pt.IsEqual(p.X, p.Y, EpsGeo7) || pt.IsEqual(q.X, q.Y, EpsGeo7) || pt.IsOnSegm(p.X, p.Y, q.X, q.Y, EpsGeo7)) {
      orSegm = OrientPoints(p.X, p.Y, q.X, q.Y);
      found = true;
    }
  });
  return found;
}

double GetOrientBisPoint(const TPoly2D& poly, int index) {
  const int n = poly.Count();
  if (index < 0 || index >= n) return 0;
  const int ip = index > 0 ? index - 1 : poly.Closed() ? n - 1 : -1;
  const int in = poly.GetNextIndex(index);
  if (ip < 0 || in < 0 || ip == index || in == index) return 0;
  const TPt2DRec v = poly.GetPoint(index), p = poly.GetPoint(ip), q = poly.GetPoint(in);
  return Norm2Pi((OrientPoints(v.X, v.Y, p.X, p.Y) + OrientPoints(v.X, v.Y, q.X, q.Y)) / 2);
}

TPt2DRec GetPointMedSegm(const TPoly2D& poly, int index) {
  if (index < 0 || index >= poly.Count()) return {};
  const int in = poly.GetNextIndex(index);
  if (in < 0 || in == index) return {};
  const TPt2DRec p = poly.GetPoint(index), q = poly.GetPoint(in);
  return {(p.X + q.X) / 2, (p.Y + q.Y) / 2, 0};
}

}  // namespace plovit
