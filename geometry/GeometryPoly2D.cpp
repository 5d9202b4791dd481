// TPoly2D: the container, area with arcs, length, orientation, extents,
// rectangle tests, the text form and the label point.
#include "Geometry.h"

#include "FctStr.h"
#include "GeoPrim.h"
#include "LstExtended.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace plovit {

using namespace geoprim;

namespace {

// R^2 (t - sin t) / 2 without the cancellation of t - sin t at small angles.
double SegmentAreaAccurate(double r, double t) {
  if (t < 1e-2) {
    const double t2 = t * t;
    const double d = t * t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72)));
    return r * r * d / 2;
  }
  return SegmentArea(r, t);
}

// Number of steps and the signed step of an arc stepped so that each chord
// cuts off a segment of the given area.
int ArcSteps(double radius, double sweep, double area, double fallback, bool round,
             double& step) {
  const double t = SegmentAngleFromArea(radius, area, fallback);
  const double q = std::fabs(sweep / t);
  double n = round ? std::nearbyint(q) : std::trunc(q);
  if (!(n >= 0) || !std::isfinite(n)) n = 0;  // not a number: no steps
  if (n > 1e7) n = 1e7;                        // a radius beyond any survey
  step = n > 0 ? sweep / n : t;
  return static_cast<int>(n);
}

}  // namespace

// ---------------------------------------------------------------- container

void TPoly2D::Clear() {
  FPts.clear();
  FHasCen = false;
  FPcen = TPt2DRec{};
  FOcen = 0;
  FPmin = FPmax = TPt2DRec{};
}

void TPoly2D::CopyFrom(const TPoly2D* APoly) {
  if (APoly == this) return;
  Clear();
  if (!APoly) return;
  FClosed = APoly->FClosed;
  FColor = APoly->FColor;
  FGenWidth = APoly->FGenWidth;
  FCotaPoly = APoly->FCotaPoly;
  FPts = APoly->FPts;
}

void TPoly2D::InsertPoint(int Index, double X, double Y, double Bul) {
  InsertPoint(Index, TPt2DRec{X, Y, Bul});
}

void TPoly2D::InsertPoint(int Index, const TPt2DRec& Pt) {
  if (Index < 0 || Index > Count()) return;
  FPts.insert(FPts.begin() + Index, Pt);
}

void TPoly2D::DeletePoint(int Index) {
  if (Index >= 0 && Index < Count()) FPts.erase(FPts.begin() + Index);
}

void TPoly2D::SetPoint(int Index, double X, double Y, double Bul) {
  SetPoint(Index, TPt2DRec{X, Y, Bul});
}

void TPoly2D::SetPoint(int Index, const TPt2DRec& Pt) {
  if (Index >= 0 && Index < Count()) FPts[Index] = Pt;
}

void TPoly2D::SetBulge(int Index, double Bul) {
  if (Index >= 0 && Index < Count()) FPts[Index].Bul = Bul;
}

double TPoly2D::GetBulge(int Index) const {
  return Index >= 0 && Index < Count() ? FPts[Index].Bul : 0;
}

int TPoly2D::GetPrevIndex(int Index) const {
  if (Index < 0 || Index > Count() || Count() == 0) return -1;
  if (Index > 0) return Index - 1;
  return FClosed ? Count() - 1 : -1;
}

int TPoly2D::GetNextIndex(int Index) const {
  if (Index < 0 || Index >= Count()) return -1;
  if (Index + 1 < Count()) return Index + 1;
  return FClosed ? 0 : -1;
}

// ---------------------------------------------------------------- measures

double TPoly2D::Area() const {
  const int n = Count();
  if (n < 2) return 0;
  // Shoelace taken relative to vertex 0: the sum of the X differences is 0, so
  // the shift changes nothing but the rounding at national-grid coordinates.
  const double y0 = FPts[0].Y;
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const auto& p1 = FPts[(i + n - 1) % n];
    const auto& p0 = FPts[i];
    const auto& p2 = FPts[(i + n - 2) % n];
    s += (p1.Y - y0) * (p0.X - p2.X);
  }
  s /= 2;
  const bool neg = s < 0;
  double a = std::fabs(s);
  for (int i = 0; i < n; ++i) {
    const auto& p = FPts[i];
    if (!NonZeroBulge(p.Bul)) continue;
    const auto& q = FPts[(i + 1) % n];
    double xc, yc, st, sw, r;
    if (!ArcFromBulge(p.X, p.Y, q.X, q.Y, p.Bul, xc, yc, st, sw, r)) continue;
    // The arc of a positive bulge turns counter-clockwise about a centre on the
    // chord's left, so the arc itself lies on the chord's right.
    const bool left = p.Bul < 0;
    const double seg = SegmentAreaAccurate(r, std::fabs(sw));
    if (neg == left)
      a -= seg;
    else
      a += seg;
  }
  return std::fabs(a);
}

double TPoly2D::Length() const {
  const int n = Count();
  if (n < 2) return 0;
  const int sides = FClosed ? n : n - 1;
  double len = 0;
  for (int i = 0; i < sides; ++i) {
    const auto& p = FPts[i];
    const auto& q = FPts[(i + 1) % n];
    const double chord = Dist2D(p.X, p.Y, q.X, q.Y);
    if (!NonZeroBulge(p.Bul)) {
      len += chord;
      continue;
    }
    if (!(chord > EpsGeo6)) continue;
    const double c = chord / 2, h = std::fabs(c * p.Bul);
    const double r = (c * c + h * h) / (2 * h);
    len += 2 * std::atan2(c, r - h) * r;
  }
  return len;
}

bool TPoly2D::NeedReversedOrientCW() const {
  const int n = Count();
  if (n < 3) return false;
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (FPts[i].Y > FPts[top].Y) top = i;
  const double ytop = FPts[top].Y;
  int best = -1;
  for (int i = 0; i < n; ++i) {
    if (!SameReal(FPts[i].Y, ytop, EpsGeoPoint)) continue;
    if (best < 0 || FPts[i].X > FPts[best].X) best = i;
  }
  top = best;
  int prev, next;
  if (FClosed) {
    prev = (top + n - 1) % n;
    next = (top + 1) % n;
  } else {
    if (top == 0 || top == n - 1) return false;
    prev = top - 1;
    next = top + 1;
  }
  auto bearing = [&](int i) {
    const double th = OrientPoints(FPts[top].X, FPts[top].Y, FPts[i].X, FPts[i].Y);
    return NormRad(5 * kPi / 2 - th);
  };
  return bearing(prev) < bearing(next);
}

void TPoly2D::OrientCW() {
  if (NeedReversedOrientCW()) Reverse();
}

void TPoly2D::Reverse() {
  const int n = Count();
  if (n < 2) return;
  std::reverse(FPts.begin(), FPts.end());
  const double first = FPts[0].Bul;
  for (int k = 0; k + 1 < n; ++k) FPts[k].Bul = -FPts[k + 1].Bul;
  FPts[n - 1].Bul = -first;
}

// ---------------------------------------------------------------- extents

void TPoly2D::GetMinMax(TPt2DRec& PtMin, TPt2DRec& PtMax) const {
  PtMin = PtMax = TPt2DRec{};
  const int n = Count();
  if (n == 0) return;
  PtMin = PtMax = TPt2DRec{FPts[0].X, FPts[0].Y, 0};
  if (n < 2) return;
  auto take = [&](double x, double y) {
    PtMin.X = std::min(PtMin.X, x);
    PtMin.Y = std::min(PtMin.Y, y);
    PtMax.X = std::max(PtMax.X, x);
    PtMax.Y = std::max(PtMax.Y, y);
  };
  for (int i = 0; i < n; ++i) {
    const auto& p = FPts[i];
    take(p.X, p.Y);
    if (!NonZeroBulge(p.Bul)) continue;
    const int j = GetNextIndex(i);
    if (j < 0) continue;
    const auto& q = FPts[j];
    double xc, yc, st, sw, r;
    if (!ArcFromBulge(p.X, p.Y, q.X, q.Y, p.Bul, xc, yc, st, sw, r)) continue;
    double step;
    const int steps = ArcSteps(r, sw, EpsGeo3, kPi / 120, true, step);
    for (int k = 1; k < steps; ++k)
      take(xc + r * std::cos(st + k * step), yc + r * std::sin(st + k * step));
  }
}

void TPoly2D::SetMinMax(bool IgnoreBulge) {
  FPmin = FPmax = TPt2DRec{};
  if (Count() == 0) return;
  if (!IgnoreBulge) {
    GetMinMax(FPmin, FPmax);
    return;
  }
  FPmin = FPmax = TPt2DRec{FPts[0].X, FPts[0].Y, 0};
  for (const auto& p : FPts) {
    FPmin.X = std::min(FPmin.X, p.X);
    FPmin.Y = std::min(FPmin.Y, p.Y);
    FPmax.X = std::max(FPmax.X, p.X);
    FPmax.Y = std::max(FPmax.Y, p.Y);
  }
}

TPt2DRec TPoly2D::GetPtMed() const {
  TPt2DRec lo, hi;
  GetMinMax(lo, hi);
  return {(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, 0};
}

void TPoly2D::InflateMinMaxRect(double DX, double DY) {
  FPmin.X -= DX;
  FPmin.Y -= DY;
  FPmax.X += DX;
  FPmax.Y += DY;
}

bool TPoly2D::PtInMinMaxRect(double X, double Y) const {
  return FPmin.X <= X && X <= FPmax.X && FPmin.Y <= Y && Y <= FPmax.Y;
}

bool TPoly2D::IsMinMaxRectIntersectWith(const TPoly2D& APoly) const {
  return FPmin.X <= APoly.FPmax.X && APoly.FPmin.X <= FPmax.X && FPmin.Y <= APoly.FPmax.Y &&
         APoly.FPmin.Y <= FPmax.Y;
}

bool TPoly2D::IsRectangle() const {
  if (Count() != 4) return false;
  for (const auto& p : FPts)
    if (NonZeroBulge(p.Bul)) return false;
  const double d02 = Dist2D(FPts[0].X, FPts[0].Y, FPts[2].X, FPts[2].Y);
  const double d13 = Dist2D(FPts[1].X, FPts[1].Y, FPts[3].X, FPts[3].Y);
  return d02 > 0 && SameReal(d02, d13, EpsGeoZero);
}

bool TPoly2D::IsRectangleParallelToAxes() const {
  return IsRectangle() && (SameReal(FPts[0].X, FPts[1].X, EpsGeoPoint) ||
                           SameReal(FPts[0].Y, FPts[1].Y, EpsGeoPoint));
}

// ---------------------------------------------------------------- label point

void TPoly2D::CalcCentroid(double& Xcentr, double& Ycentr, double& OrCentr) const {
  const TPt2DRec c = GetPtMed();
  Xcentr = c.X;
  Ycentr = c.Y;
  OrCentr = 0;
  const int n = Count();
  if (n < 2) return;

  // Everything is taken relative to the extents' centre C: the probes are then
  // the two axes, and crossings keep their precision at national-grid values.
  TExtendedList xl, yl;
  auto piece = [&](double ax, double ay, double bx, double by) {
    if (std::min(ax, bx) <= 0 && 0 <= std::max(ax, bx)) {
      // Vertical probe x = 0. A crossing at the piece's end B is left to the
      // piece that starts there.
      if (!(std::fabs(100 * (bx - ax)) <= 1e-20) && bx != 0) {
        const double y = ax == 0 ? ay : ay + (by - ay) * (0 - ax) / (bx - ax);
        if (!SamePoint2D(0, y, bx, by, 1e-16)) yl.Add(y, false, 0);
      }
    }
    if (std::min(ay, by) <= 0 && 0 <= std::max(ay, by)) {
      if (!(std::fabs(100 * (by - ay)) <= 1e-20) && by != 0) {
        const double x = ay == 0 ? ax : ax + (bx - ax) * (0 - ay) / (by - ay);
        if (!SamePoint2D(x, 0, bx, by, 1e-16)) xl.Add(x, false, 0);
      }
    }
  };
  auto side = [&](int i, int j) {
    const double px = FPts[i].X - c.X, py = FPts[i].Y - c.Y;
    const double qx = FPts[j].X - c.X, qy = FPts[j].Y - c.Y;
    if (!NonZeroBulge(FPts[i].Bul)) {
      piece(px, py, qx, qy);
      return;
    }
    double xc, yc, st, sw, r;
    if (!ArcFromBulge(px, py, qx, qy, FPts[i].Bul, xc, yc, st, sw, r)) return;
    double step;
    int steps = ArcSteps(r, sw, EpsGeo3, kPi / 12, false, step);
    steps = std::min(steps, 12);
    if (steps <= 0) return;
    step = sw / steps;
    double ax = px, ay = py;
    for (int k = 1; k <= steps; ++k) {
      const double bx = xc + r * std::cos(st + k * step), by = yc + r * std::sin(st + k * step);
      piece(ax, ay, bx, by);
      ax = bx;
      ay = by;
    }
  };
  side(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) side(i, i + 1);

  auto middle = [](TExtendedList& l, double& mid) {
    if (l.Count() == 0 || l.Count() % 2 != 0) return false;
    l.Sort();
    const int k = l.Count() / 2, m = (k - 1) / 2;
    mid = (l[2 * m] + l[2 * m + 1]) / 2;
    return true;
  };
  double hx = 0, vy = 0;
  const bool hasH = middle(xl, hx), hasV = middle(yl, vy);
  double lx = 0, ly = 0;  // the chosen point, relative to C
  if (hasH && hasV) {
    if (std::fabs(hx) > std::fabs(vy))
      ly = vy;
    else
      lx = hx;
  } else if (hasH) {
    lx = hx;
  } else if (hasV) {
    ly = vy;
  }
  Xcentr = c.X + lx;
  Ycentr = c.Y + ly;

  double dir = 0;
  if (n == 2) {
    dir = OrientPoints(FPts[0].X, FPts[0].Y, FPts[1].X, FPts[1].Y);
  } else {
    // Each side's foot of the perpendicular from the point; the direction
    // and the side's length are worked out only for the sides chosen.
    struct TOrCenDist {
      double Fx, Fy, DstPerp, Px, Py, Qx, Qy;
      double OrCen(double lx, double ly) const { return OrientPoints(lx, ly, Fx, Fy) + kPi / 2; }
      double DstLat() const { return Dist2D(Px, Py, Qx, Qy); }
    };
    std::vector<TOrCenDist> recs;
    recs.reserve(size_t(n));
    auto note = [&](int i, int j) {
      const double px = FPts[i].X - c.X, py = FPts[i].Y - c.Y;
      const double qx = FPts[j].X - c.X, qy = FPts[j].Y - c.Y;
      double fx, fy;
      if (!ProjectPointOnLine(lx, ly, px, py, qx, qy, EpsGeo3, true, fx, fy)) return;
      recs.push_back({fx, fy, Dist2D(lx, ly, fx, fy), px, py, qx, qy});
    };
    note(n - 1, 0);
    for (int i = 0; i + 1 < n; ++i) note(i, i + 1);
    auto smallest = [&](int skip) {
      int best = -1;
      for (int i = 0; i < static_cast<int>(recs.size()); ++i) {
        if (i == skip) continue;
        if (best < 0 || recs[i].DstPerp < recs[best].DstPerp) best = i;
      }
      return best;
    };
    const int first = smallest(-1);
    if (first >= 0) {
      dir = recs[first].OrCen(lx, ly);
      const int second = recs.size() >= 2 ? smallest(first) : -1;
      if (second >= 0 && recs[second].DstLat() > recs[first].DstLat()) dir = recs[second].OrCen(lx, ly);
    }
  }
  OrCentr = UprightAngle(dir);
}

void TPoly2D::CalcCentroid(bool ForceRecalc) {
  if (!ForceRecalc && FHasCen) return;
  double x, y, o;
  CalcCentroid(x, y, o);
  FPcen = TPt2DRec{x, y, 0};
  FOcen = o;
  FHasCen = true;
}

// ---------------------------------------------------------------- text form

QString TPoly2D::SaveToString() const {
  QString s;
  for (const auto& p : FPts) {
    s += RealToStrGen(p.X);
    s += QLatin1Char(',');
    s += RealToStrGen(p.Y);
    s += QLatin1Char(',');
  }
  return s;
}

void TPoly2D::LoadFromString(const QString& Str) {
  Clear();
  if (Str.isEmpty()) return;
  QString text = Str;
  if (!text.endsWith(QLatin1Char(','))) text += QLatin1Char(',');
  QStringList pieces = text.split(QLatin1Char(','));
  pieces.removeLast();  // the empty text after the last comma
  for (int i = 0; i + 1 < pieces.size(); i += 2) {
    auto read = [](const QString& t) {
      bool ok = false;
      const double v = t.trimmed().toDouble(&ok);
      return ok && std::isfinite(v) && std::fabs(v) <= 1.6e306 ? v : 0.0;
    };
    AddPoint(read(pieces[i]), read(pieces[i + 1]));
  }
  if (Count() > 0) FClosed = true;
}

}  // namespace plovit
