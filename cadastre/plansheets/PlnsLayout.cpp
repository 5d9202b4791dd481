#include "PlnsLayout.h"

#include "FctStr.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

bool FrameInCut(const TPlnsLayoutInput& in, const TRectReal& f) {
  for (const TPoly2D* cut : in.Cut)
    if (cut && RectIntersectPoly(f, *cut)) return true;
  return false;
}

void Advance(QString& nr, int step) {
  if (step != 0) nr = IncNameNumber(nr, step);
}

void Decide(const TPlnsLayoutInput& in, TRectReal f, QString& nr, TRectRealList& out) {
  if (!RectIntersectPoly(f, *in.Zona)) return;
  if (FrameInCut(in, f)) {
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
      Decide(in, f, nr, out);
    }
  }
}

void CalcPlnsOffsetRows(const TPlnsLayoutInput& in, QString& nr, TRectRealList& out,
                        const TPlnsContinue& cont) {
  if (!in.Zona || in.Zona->Count() == 0) return;
  const TPoly2D& zone = *in.Zona;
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
      Decide(in, f, nr, out);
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
