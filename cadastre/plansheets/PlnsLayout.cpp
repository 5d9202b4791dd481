#include "PlnsLayout.h"

#include "FctMat.h"
#include "FctStr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace plovit::cadastre {

double RoundHalfEven(double v) { return std::nearbyint(v); }

namespace {

int ToCount(double v) {
  if (!(v > 0)) return 0;
  return v >= double(INT_MAX) ? INT_MAX : int(RoundHalfEven(v));
}

// The placement that starts from `from`: the end is the first cell edge at or
// above hi, the start the first edge at or below lo. Worked out in closed form
// so a small step over a long range cannot make a loop of billions of steps.
TFitRange Place(double from, double lo, double hi, double s) {
  TFitRange r;
  double end = from;
  if (hi > end) {
    end = from + std::ceil((hi - from) / s) * s;
    if (hi > end) end += s;  // rounding of the product
  }
  double start = end;
  if (start > lo) {
    start = end - std::ceil((end - lo) / s) * s;
    if (start > lo) start -= s;
  }
  r.Start = start;
  r.End = end;
  r.Count = ToCount((end - start) / s);
  return r;
}

// The first a = from + k·step (k >= 0) with a >= target.
double StepUpTo(double from, double target, double step) {
  double a = from + std::ceil((target - from) / step) * step;
  if (a < target) a += step;
  return a;
}

// RectIntersectPoly of one polygon for many frames, with the same answer:
// the polygon's sides and vertices in a grid of cells, so that a frame looks
// at the sides near it only, and its point test over bands of sides. Only a
// frame with sides within kNear of it, or a corner the bands cannot decide,
// takes the polygon's own tests for what they decide.
class TPreparedArea {
 public:
  explicit TPreparedArea(const TPoly2D& poly) : P(poly) {
    const int n = poly.Count();
    if (n < 3 || !poly.Closed()) return;
    TPt2DRec mn, mx;
    poly.GetMinMax(mn, mx);
    X0 = mn.X - kNear, Y0 = mn.Y - kNear, X1 = mx.X + kNear, Y1 = mx.Y + kNear;
    if (!(std::isfinite(X0) && std::isfinite(Y0) && std::isfinite(X1) && std::isfinite(Y1))) return;
    Usable = true;
    const int side = std::clamp(int(std::sqrt(double(n))), 1, 1024);
    NX = NY = side;
    CW = std::max((X1 - X0) / NX, 1e-9);
    CH = std::max((Y1 - Y0) / NY, 1e-9);
    Cells.resize(size_t(NX) * size_t(NY));
    NB = std::clamp(n / 2, 1, 4096);
    BH = std::max((Y1 - Y0) / NB, 1e-9);
    Bands.resize(size_t(NB));
    Ys.reserve(size_t(n));
    Sides.reserve(size_t(n));
    // Side i runs from vertex i - 1 to vertex i, as the point test takes them.
    for (int i = 0; i < n; ++i) {
      const TPt2DRec a = poly.GetPoint((i + n - 1) % n), b = poly.GetPoint(i);
      Ys.push_back(b.Y);
      TSide sd{a, b, std::min(a.X, b.X) - kNear, std::min(a.Y, b.Y) - kNear, std::max(a.X, b.X) + kNear,
               std::max(a.Y, b.Y) + kNear, {}};
      sd.Alone.AddPoint(a.X, a.Y);
      sd.Alone.AddPoint(b.X, b.Y);
      sd.Alone.SetClosed(false);
      for (int j = CellY(sd.y0); j <= CellY(sd.y1); ++j)
        for (int k = CellX(sd.x0); k <= CellX(sd.x1); ++k) Cells[size_t(j) * size_t(NX) + size_t(k)].push_back(i);
      for (int bnd = Band(sd.y0); bnd <= Band(sd.y1); ++bnd) Bands[size_t(bnd)].push_back(i);
      Sides.push_back(std::move(sd));
    }
    std::sort(Ys.begin(), Ys.end());
    Seen.assign(Sides.size(), 0);
  }

  bool Intersects(const TRectReal& f) const {
    if (!Usable) return RectIntersectPoly(f, P);
    // The sides whose boxes, widened by kNear, reach the frame.
    std::vector<int>& near = Near;
    near.clear();
    ++Stamp;
    for (int j = CellY(f.Bottom); j <= CellY(f.Top); ++j)
      for (int k = CellX(f.Left); k <= CellX(f.Right); ++k)
        for (int i : Cells[size_t(j) * size_t(NX) + size_t(k)]) {
          if (Seen[size_t(i)] == Stamp) continue;
          Seen[size_t(i)] = Stamp;
          const TSide& sd = Sides[size_t(i)];
          if (sd.x1 < f.Left || sd.x0 > f.Right || sd.y1 < f.Bottom || sd.y0 > f.Top) continue;
          near.push_back(i);
        }
    for (int i = 0; i < 4; ++i) {
      const QPointF c = f.GetCorner(i);
      if (Inside(c.x(), c.y()) == 1) return true;
    }
    if (near.empty()) return false;  // no vertex in the frame, no side crossing it
    std::sort(near.begin(), near.end());
    for (int i : near) {
      const TPt2DRec& v = Sides[size_t(i)].b;
      if (f.Left <= v.X && v.X <= f.Right && f.Bottom <= v.Y && v.Y <= f.Top) return true;
    }
    for (int i = 0; i < 4; ++i) {
      const QPointF a = f.GetCorner(i), b = f.GetCorner((i + 1) % 4);
      for (int s : near)
        if (Sides[size_t(s)].Alone.IntersectsWithLine(a.x(), a.y(), b.x(), b.y())) return true;
    }
    return false;
  }

 private:
  static constexpr double kEps = 1e-8, kNear = 1e-3;
  struct TSide {
    TPt2DRec a, b;
    double x0, y0, x1, y1;  // the box widened by kNear
    TPoly2D Alone;          // the side as a polyline of its own
  };
  int CellX(double x) const { return std::clamp(int(std::floor((x - X0) / CW)), 0, NX - 1); }
  int CellY(double y) const { return std::clamp(int(std::floor((y - Y0) / CH)), 0, NY - 1); }
  int Band(double y) const { return std::clamp(int(std::floor((y - Y0) / BH)), 0, NB - 1); }

  // PointIsInsideLim(x, y, 1e-8) of the polygon: the same crossings taken
  // over the sides of the point's band (every side the test could count)
  // when no side comes within kNear of the point and no vertex lies at its
  // height; the polygon's own test otherwise. Above or below every side:
  // outside.
  int Inside(double x, double y) const {
    if (y < Y0 || y > Y1) return -1;
    const auto it = std::lower_bound(Ys.begin(), Ys.end(), y - 2 * kEps);
    if (it != Ys.end() && *it <= y + 2 * kEps) return P.PointIsInsideLim(x, y, kEps);
    bool parity = false;
    for (int i : Bands[size_t(Band(y))]) {
      const TSide& sd = Sides[size_t(i)];
      if (sd.x0 <= x && x <= sd.x1 && sd.y0 <= y && y <= sd.y1) {
        const double dx = sd.b.X - sd.a.X, dy = sd.b.Y - sd.a.Y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - sd.a.X) * dx + (y - sd.a.Y) * dy) / l2, 0.0, 1.0) : 0.0;
        if (std::hypot(x - sd.a.X - t * dx, y - sd.a.Y - t * dy) <= kNear) return P.PointIsInsideLim(x, y, kEps);
      }
      const TPt2DRec &p = sd.a, &q = sd.b;
      if ((p.Y - y) * (y - q.Y) > kEps) {
        const double cx = (y - p.Y) * (q.X - p.X) / (q.Y - p.Y) + p.X;
        if (SameReal(cx, x, 1000 * kEps)) return 0;
        if (cx > x) parity = !parity;
      }
    }
    return parity ? 1 : -1;
  }

  const TPoly2D& P;
  bool Usable = false;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, CW = 1, CH = 1, BH = 1;
  int NX = 1, NY = 1, NB = 1;
  std::vector<TSide> Sides;
  std::vector<std::vector<int>> Cells, Bands;
  std::vector<double> Ys;
  mutable std::vector<uint32_t> Seen;
  mutable std::vector<int> Near;
  mutable uint32_t Stamp = 0;
};

// The zone and the cut zones of one layout, prepared once.
struct TPreparedLayout {
  explicit TPreparedLayout(const TPlnsLayoutInput& in) {
    if (in.Zona) Zone = std::make_unique<TPreparedArea>(*in.Zona);
    for (const TPoly2D* cut : in.Cut)
      if (cut) Cuts.push_back(std::make_unique<TPreparedArea>(*cut));
  }
  std::unique_ptr<TPreparedArea> Zone;
  std::vector<std::unique_ptr<TPreparedArea>> Cuts;
};

bool FrameInCut(const TPreparedLayout& prep, const TRectReal& f) {
  for (const auto& cut : prep.Cuts)
    if (cut->Intersects(f)) return true;
  return false;
}

void Advance(QString& nr, int step) {
  if (step != 0) nr = IncNameNumber(nr, step);
}

void Decide(const TPlnsLayoutInput& in, const TPreparedLayout& prep, TRectReal f, QString& nr, TRectRealList& out) {
  if (!prep.Zone->Intersects(f)) return;
  if (FrameInCut(prep, f)) {
    if (in.MakeNrPlns && in.UseKeepNr) Advance(nr, in.ValKeepNr);
    return;
  }
  if (in.MakeNrPlns) {
    f.id = nr;
    Advance(nr, 1);
  } else {
    f.id.clear();
  }
  out.AddRect(f);
}

bool Go(const TPlnsContinue& cont) { return !cont || cont(); }

}  // namespace

TFitRange FitRangeToStep(double origin, double lo, double hi, double step) {
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(origin) || !std::isfinite(lo) ||
      !std::isfinite(hi)) {
    TFitRange r;
    r.Start = r.End = origin;
    return r;
  }
  const TFitRange a = Place(origin, lo, hi, step);
  const TFitRange b = Place(origin - step / 2, lo, hi, step);
  return b.Count < a.Count ? b : a;
}

bool RectIntersectPoly(const TRectReal& f, const TPoly2D& poly) {
  if (poly.Count() < 3) return false;
  for (int i = 0; i < 4; ++i) {
    const QPointF c = f.GetCorner(i);
    if (poly.PointIsInsideLim(c.x(), c.y(), 1e-8) == 1) return true;
  }
  for (int i = 0; i < poly.Count(); ++i) {
    const TPt2DRec p = poly.GetPoint(i);
    if (f.Left <= p.X && p.X <= f.Right && f.Bottom <= p.Y && p.Y <= f.Top) return true;
  }
  for (int i = 0; i < 4; ++i) {
    const QPointF a = f.GetCorner(i), b = f.GetCorner((i + 1) % 4);
    if (poly.IntersectsWithLine(a.x(), a.y(), b.x(), b.y())) return true;
  }
  return false;
}

bool PreparePlnsLayout(const TPoly2D& zone, double Xorg, double Yorg, double W, double H,
                       TPlnsPrepared& out) {
  if (zone.Count() < 3 || std::fabs(W) < 1e-8 || std::fabs(H) < 1e-8) return false;
  TPt2DRec mn, mx;
  zone.GetMinMax(mn, mx);
  if (Xorg >= mx.X) Xorg = RoundHalfEven((mx.X + mn.X) / 2);
  if (Yorg >= mx.Y) Yorg = RoundHalfEven((mx.Y + mn.Y) / 2);
  const TFitRange fx = FitRangeToStep(Xorg, mn.X, mx.X, W);
  const TFitRange fy = FitRangeToStep(Yorg, mn.Y, mx.Y, H);
  out.Xorg = Xorg;
  out.Yorg = Yorg;
  out.Rtot.SetValues(fx.Start, fx.End, fy.Start, fy.End);
  out.nX = fx.Count;
  out.nY = fy.Count;
  return true;
}

void CalcPlnsGrid(const TPlnsLayoutInput& in, QString& nr, TRectRealList& out,
                  const TPlnsContinue& cont) {
  if (!in.Zona) return;
  const TPreparedLayout prep(in);
  // 64-bit counters: a count of INT_MAX still ends (and stays stoppable).
  for (qint64 r = 0; r <= in.nY; ++r) {
    if (!Go(cont)) return;
    const double top = in.Rtot.Top - r * in.H;
    const bool shifted = in.Mode == macCaramizi && r % 2 == 0;
    const double d = shifted ? in.W / 2 : 0;
    const qint64 k = shifted ? qint64(in.nX) + 1 : in.nX;
    for (qint64 c = 0; c <= k; ++c) {
      if (!Go(cont)) return;
      TRectReal f;
      f.Left = in.Rtot.Left + c * in.W - d;
      f.Right = f.Left + in.W;
      f.Top = top;
      f.Bottom = top - in.H;
      Decide(in, prep, f, nr, out);
    }
  }
}

void CalcPlnsOffsetRows(const TPlnsLayoutInput& in, QString& nr, TRectRealList& out,
                        const TPlnsContinue& cont) {
  if (!in.Zona || in.Zona->Count() == 0) return;
  const TPoly2D& zone = *in.Zona;
  const TPreparedLayout prep(in);
  const TRectReal& R = in.Rtot;
  std::vector<TRectReal> extent, place;
  TLstPt2D upper;
  zone.IntersectsWithLine(R.Left, R.Top, R.Right, R.Top, upper);
  for (qint64 r = 0; r <= in.nY; ++r) {
    if (!Go(cont)) return;
    const double top = R.Top - r * in.H, bottom = top - in.H;
    TLstPt2D lower;
    zone.IntersectsWithLine(R.Left, bottom, R.Right, bottom, lower);
    TLstPt2D pts = upper;
    pts.insert(pts.end(), lower.begin(), lower.end());
    upper = lower;
    if (pts.empty()) continue;
    double xmin = pts[0].X, xmax = pts[0].X;
    for (const TPt2DRec& p : pts) xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
    for (int i = 0; i < zone.Count(); ++i) {
      const TPt2DRec p = zone.GetPoint(i);
      if (p.X >= R.Left && p.X <= R.Right && p.Y >= bottom && p.Y <= top)
        xmin = std::min(xmin, p.X), xmax = std::max(xmax, p.X);
    }
    const TFitRange fr = FitRangeToStep(RoundHalfEven((xmin + xmax) / 2), xmin, xmax, in.W);
    TRectReal e, p;
    e.SetValues(xmin, xmax, bottom, top);
    p.SetValues(fr.Start, fr.End, bottom, top);
    extent.push_back(e);
    place.push_back(p);
  }
  const int n = int(place.size());
  if (n >= 2) {
    // A pass settles at least one more row from the bottom, so n passes
    // bring every row to rest; the bound also guards against rounding noise.
    for (int pass = 0; pass <= n; ++pass) {
      bool moved = false;
      for (int i = 0; i + 1 < n; ++i) {
        if (!Go(cont)) return;
        const double Li = place[i].Left, Lj = place[i + 1].Left;
        double shift = 0;
        if (Li > Lj) {
          const double a = StepUpTo(Lj, Li, in.W);
          const double right = a - Li, left = Li - (a - in.W);
          shift = left > right ? right : -left;
        } else if (Li < Lj) {
          const double a = StepUpTo(Li, Lj, in.W);
          const double up = a - Lj, down = Lj - (a - in.W);
          shift = up > down ? down : -up;
        }
        if (std::fabs(shift) > 1e-8) {
          TRectReal m = place[i];
          m.Offset(shift, 0);
          if (extent[i].IsInside(m)) {
            place[i] = m;
            moved = true;
          }
        }
      }
      if (!moved) break;
    }
  }
  for (const TRectReal& p : place) {
    const qint64 cnt = ToCount((p.Right - p.Left) / in.W);
    for (qint64 c = 0; c <= cnt; ++c) {
      if (!Go(cont)) return;
      TRectReal f;
      f.Left = p.Left + c * in.W;
      f.Right = f.Left + in.W;
      f.Top = p.Top;
      f.Bottom = p.Bottom;
      Decide(in, prep, f, nr, out);
    }
  }
}

QPointF PlnsOriginOf(double cx, double cy, double c, bool onGridCell) {
  if (onGridCell && c > 0 && std::isfinite(c))
    return {std::floor(cx / c) * c + c / 2, std::floor(cy / c) * c + c / 2};
  return {RoundHalfEven(cx), RoundHalfEven(cy)};
}

void CalcPlnsLayout(const TPlnsLayoutInput& in, TRectRealList& out, const TPlnsContinue& cont) {
  QString nr = in.NrStart;
  if (in.Mode == macGrila || in.Mode == macCaramizi)
    CalcPlnsGrid(in, nr, out, cont);
  else if (in.Mode == macRandDec)
    CalcPlnsOffsetRows(in, nr, out, cont);
}

}  // namespace plovit::cadastre
