#include "GeoPrim.h"

#include <cmath>

namespace plovit::geoprim {

double NormRad(double a) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > 1e6) a = std::fmod(a, kTwoPi);
  while (a < 0 || a >= kTwoPi) {
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
  }
  return a;
}

double OrientDelta(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a = 0;  // -0 turned into 2pi by rounding
  return a;
}

double OrientPoints(double x1, double y1, double x2, double y2) {
  return OrientDelta(x2 - x1, y2 - y1);
}

bool IsAngleBetween(double a, double from, double to) {
  a = NormRad(a);
  from = NormRad(from);
  to = NormRad(to);
  if (from <= to) return from <= a && a <= to;
  return a >= from || a <= to;
}

double UprightAngle(double a) {
  if (IsAngleBetween(a, 4.71238899038469, 7.853981643974483)) return NormRad(a);
  return NormRad(a - kPi);
}

bool SameReal(double a, double b, double tol) {
  if (tol == 0) tol = 1e-12;
  return std::fabs(a - b) < tol;
}

bool SamePoint2D(double x1, double y1, double x2, double y2, double tol) {
  return SameReal(x1, x2, tol) && SameReal(y1, y2, tol);
}

bool SamePoint3D(double x1, double y1, double z1, double x2, double y2, double z2,
                 double tol) {
  return SameReal(x1, x2, tol) && SameReal(y1, y2, tol) && SameReal(z1, z2, tol);
}

bool SameSegment2D(double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4, double tol) {
  return (SamePoint2D(x1, y1, x3, y3, tol) && SamePoint2D(x2, y2, x4, y4, tol)) ||
         (SamePoint2D(x1, y1, x4, y4, tol) && SamePoint2D(x2, y2, x3, y3, tol));
}

bool SameSegment3D(double x1, double y1, double z1, double x2, double y2, double z2,
                   double x3, double y3, double z3, double x4, double y4, double z4,
                   double tol) {
  return (SamePoint3D(x1, y1, z1, x3, y3, z3, tol) &&
          SamePoint3D(x2, y2, z2, x4, y4, z4, tol)) ||
         (SamePoint3D(x1, y1, z1, x4, y4, z4, tol) &&
          SamePoint3D(x2, y2, z2, x3, y3, z3, tol));
}

double Dist2D(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double DistPointToLine(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l = std::hypot(dx, dy);
  if (l <= 0) return Dist2D(px, py, x1, y1);
  return std::fabs((py - y1) * dx - (px - x1) * dy) / l;
}

bool PointIsLeftOfLine(double px, double py, double x1, double y1, double x2, double y2) {
  return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1) > 0;
}

bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                    double tol) {
  const double dx = x2 - x1, dy = y2 - y1, ax = px - x1, ay = py - y1;
  const double cross = ay * dx - ax * dy;
  if (std::fabs(cross) > 100 * tol) return false;
  const double l = std::sqrt(dx * dx + dy * dy);
  const double perp = l > 0 ? std::fabs(cross / l) : std::fabs(ay);
  if (perp > tol) return false;
  const double t = l > 0 ? (ax * dx + ay * dy) / l : ax;
  return -tol <= t && t <= l + tol;
}

bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, double tol, bool onSegments, double& x,
                    double& y) {
  const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (std::fabs(d) <= 1e-20) return false;
  const double t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  x = x1 + t * (x2 - x1);
  y = y1 + t * (y2 - y1);
  if (!onSegments) return true;
  const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  const double l1 = Dist2D(x1, y1, x2, y2), l2 = Dist2D(x3, y3, x4, y4);
  const double e1 = l1 > 0 ? tol / l1 : tol;
  const double e2 = l2 > 0 ? tol / l2 : tol;
  return -e1 < t && t < 1 + e1 && -e2 < u && u < 1 + e2;
}

bool ProjectPointOnLine(double px, double py, double x1, double y1, double x2, double y2,
                        double tol, bool checkOnSegment, double& x, double& y) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  if (l2 == 0) {
    x = x1;
    y = y1;
    return true;
  }
  const double t = ((px - x1) * dx + (py - y1) * dy) / l2;
  x = x1 + t * dx;
  y = y1 + t * dy;
  if (!checkOnSegment) return true;
  return PointOnSegment(x, y, x1, y1, x2, y2, tol);
}

double InterpolateLinear(double length, double dist, double v1, double v2) {
  return length > 0 ? v1 + dist * (v2 - v1) / length : v1;
}

double SegmentArea(double r, double t) { return r * r * (t - std::sin(t)) / 2; }

double SegmentAngleFromArea(double r, double area, double def) {
  const double k = 2 * area / (r * r);
  double theta = std::exp(std::log(6 * k) / 3);
  if (!std::isfinite(theta)) return def;
  for (int steps = 0;; ++steps) {
    if (steps > 10000) return def;
    const double step = (theta - std::sin(theta) - k) / (1 - std::cos(theta));
    if (!std::isfinite(step)) return def;
    theta -= step;
    if (std::fabs(step) <= 1e-10) break;
  }
  return theta;
}

bool ArcFromBulge(double x1, double y1, double x2, double y2, double bulge, double& xc,
                  double& yc, double& startAngle, double& sweep, double& radius) {
  const double h = Dist2D(x1, y1, x2, y2) / 2;
  if (h <= 5e-5 || std::fabs(bulge) < 1e-10) return false;
  const double s = std::fabs(h * bulge);
  const double r = (h * h + s * s) / (2 * s);
  const double d = r - s;
  double sw = std::fabs(d) < 1e-8 ? kPi : NormRad(2 * std::atan(h / d));
  if (bulge < 0) sw = -sw;
  const double m = bulge < 0 ? -1 : 1;
  const double phi = OrientPoints(x1, y1, x2, y2) + kPi / 2;
  xc = (x1 + x2) / 2 + d * m * std::cos(phi);
  yc = (y1 + y2) / 2 + d * m * std::sin(phi);
  startAngle = OrientPoints(xc, yc, x1, y1);
  sweep = sw;
  radius = r;
  return true;
}

double SweepAngle(double start, double end, double sense) {
  const double s = NormRad(end - start);
  return sense < 0 ? s - kTwoPi : s;
}

double BulgeFrom3Points(double x1, double y1, double x2, double y2, double xm, double ym) {
  const double c = Dist2D(x1, y1, x2, y2);
  if (SameReal(c, 0, 1e-8) || SameReal(Dist2D(x1, y1, xm, ym), 0, 1e-8) ||
      SameReal(Dist2D(x2, y2, xm, ym), 0, 1e-8))
    return 0;
  const double m1x = (x1 + xm) / 2, m1y = (y1 + ym) / 2;
  const double m2x = (x2 + xm) / 2, m2y = (y2 + ym) / 2;
  const double d1 = OrientPoints(x1, y1, xm, ym) + kPi / 2;
  const double d2 = OrientPoints(x2, y2, xm, ym) + kPi / 2;
  double xc, yc;
  if (!IntersectLines(m1x, m1y, m1x + 100 * std::cos(d1), m1y + 100 * std::sin(d1), m2x, m2y,
                      m2x + 100 * std::cos(d2), m2y + 100 * std::sin(d2), 1e-8, false, xc, yc))
    return 0;
  const double as = OrientPoints(xc, yc, x1, y1), ae = OrientPoints(xc, yc, x2, y2),
               am = OrientPoints(xc, yc, xm, ym);
  const double d = NormRad(ae - as), g = NormRad(am - as);
  if (d == g) return 0;
  const double f = d < g ? -1 : 1;
  const double sweep = SweepAngle(as, ae, f);
  if (sweep == 0) return 0;
  const double r = Dist2D(xc, yc, x1, y1);
  const double gg = std::sqrt(std::fabs(r * r - (c / 2) * (c / 2)));
  return f * 2 * (std::fabs(sweep) > kPi ? gg + r : r - gg) / c;
}

}  // namespace plovit::geoprim
