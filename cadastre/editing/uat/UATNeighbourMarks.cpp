#include "UATNeighbourMarks.h"

#include <cmath>

#include "FctMat.h"
#include "Geometry.h"
#include "Parcela.h"
#include "VecLimUAT.h"

namespace plovit::cadastre::editing {

namespace {

TPoly2D ClosedPoly(const TParcela& p) {
  TPoly2D poly;
  for (const TParcPoint& pt : p.LstPoint()) poly.AddPoint(pt.X, pt.Y);
  poly.SetClosed(true);
  return poly;
}

// Whether the box of a text centred at (x, y) crosses the outline.
bool TextBoxCrosses(const TPoly2D& outline, double x, double y, double h, double len, double angle) {
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double hx = len / 2 * ca, hy = len / 2 * sa;  // half the length along the text
  const double vx = -h / 2 * sa, vy = h / 2 * ca;     // half the height across it
  const double cx[4] = {x - hx - vx, x + hx - vx, x + hx + vx, x - hx + vx};
  const double cy[4] = {y - hy - vy, y + hy - vy, y + hy + vy, y - hy + vy};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (outline.IntersectsWithLine(cx[i], cy[i], cx[j], cy[j])) return true;
  }
  return false;
}

}  // namespace

std::vector<TNeighbourMarkUAT> NeighbourMarksUAT(const TParcela& outline, const TVecLimUAT& vec,
                                                 const std::function<double(const QString&)>& textLength) {
  std::vector<TNeighbourMarkUAT> out;
  const int n = outline.CountPoint();
  if (n < 3) return out;
  constexpr double kTick = kNeighbourTickUAT, kHtxt = kNeighbourTextHeightUAT, kStep = kNeighbourTextHeightUAT;
  const TPoly2D poly = ClosedPoly(outline);
  double cx = 0, cy = 0, co = 0;
  cx = outline.GetPoint(0).X, cy = outline.GetPoint(0).Y;
  poly.CalcCentroid(cx, cy, co);
  for (int s = 0; s < vec.GetCountVecLatUAT(); ++s) {
    const TVecLatUAT side = vec.GetVecLatUAT(s);
    if (side.IndexFrom < 0 || side.IndexFrom >= n) continue;
    TNeighbourMarkUAT mark;
    mark.Side = s;
    const TParcPoint p = outline.GetPoint(side.IndexFrom);
    // The tick along the bisector, away from the outline.
    double d = outline.GetOrientBisPoint(side.IndexFrom);
    if (poly.PointIsInside(PolarX(p.X, d, 1), PolarY(p.Y, d, 1), true, 1e-9)) d += M_PI;
    mark.TickX0 = p.X, mark.TickY0 = p.Y, mark.TickX1 = PolarX(p.X, d, kTick), mark.TickY1 = PolarY(p.Y, d, kTick);
    const auto name = [&]() -> bool {
      if (side.IndexVec < 0 || side.IndexVec >= vec.GetCountVecNumeUAT()) return false;
      if (side.IndexTo < 0 || side.IndexTo >= n) return false;
      mark.Name = vec.GetVecNumeUAT(side.IndexVec);
      if (mark.Name.isEmpty()) return false;
      const TParcPoint q = outline.GetPoint(side.IndexTo);
      mark.Angle = UprightAngle(OrientPoints(p.X, p.Y, q.X, q.Y));
      const double mx = (p.X + q.X) / 2, my = (p.Y + q.Y) / 2;
      // Outwards: from the centroid square onto the line of the side.
      if (Dist2D(p.X, p.Y, q.X, q.Y) < 1e-8) return false;
      double fx = 0, fy = 0;
      if (!ProjectPointOnLine(cx, cy, p.X, p.Y, q.X, q.Y, 1e-8, false, fx, fy)) return false;
      const double dist = Dist2D(cx, cy, fx, fy);
      if (dist < 1e-8) return false;
      const double u = OrientPoints(cx, cy, fx, fy);
      double ex = 0, ey = 0;
      if (poly.PointIsInside(mx, my, true, 1e-9))
        ex = PolarX(mx, u, 10 * dist), ey = PolarY(my, u, 10 * dist);
      else
        ex = PolarX(mx, u + M_PI, dist), ey = PolarY(my, u + M_PI, dist);
      double xx = 0, xy = 0;
      if (!poly.IntersectsWithLine(mx, my, ex, ey, xx, xy)) return false;
      double ax = PolarX(xx, u, kTick), ay = PolarY(xy, u, kTick);
      mark.Length = textLength(mark.Name);
      // Further out while the text would cross the outline (an outline folds
      // back at most a few times; the bound keeps a broken one from holding).
      for (int i = 0; i < 10000 && TextBoxCrosses(poly, ax, ay, kHtxt, mark.Length, mark.Angle); ++i)
        ax = PolarX(ax, u, kStep), ay = PolarY(ay, u, kStep);
      mark.X = ax, mark.Y = ay;
      return true;
    };
    mark.HasName = name();
    if (!mark.HasName) mark.Name.clear();
    out.push_back(mark);
  }
  return out;
}

}  // namespace plovit::cadastre::editing
