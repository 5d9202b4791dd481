// Direction angles, tolerance comparisons, distances, rounding and the
// conversions between a bulged polyline segment and its circular arc.
#include "PlaneGeometry.h"

#include <cmath>
#include <limits>

namespace plovit::plugin {

const double kGeoPi = std::acos(-1.0);
const double kChordStepFallback = std::acos(-1.0) / 12;

namespace {
constexpr double kGeoTwoTurns = 64;  // beyond this many turns the reduction uses fmod
}

double AngleOf(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (dy == 0) return dx < 0 ? kGeoPi : 0;
  if (std::fabs(dy) >= std::fabs(dx)) {
    const double e = kGeoPi / 2 - std::atan(dx / dy);
    return dy < 0 ? kGeoPi + e : e;
  }
  const double a = std::atan(dy / dx);
  if (dx < 0) return kGeoPi + a;
  if (dy < 0) return 2 * kGeoPi + a;
  return a;
}

double NormalizeAngle(double angle) {
  if (!std::isfinite(angle)) return angle;  // nothing to reduce; a loop would not end
  const double turn = 2 * kGeoPi;
  if (std::fabs(angle) > kGeoTwoTurns * turn) angle = std::fmod(angle, turn);
  while (angle >= turn) angle -= turn;
  while (angle < 0) angle += turn;
  return angle;
}

double SweepBetween(double from, double to, double direction) {
  const double t = NormalizeAngle(to - from);
  return direction >= 0 ? t : t - 2 * kGeoPi;
}

bool AngleInRange(double angle, double from, double to) {
  angle = NormalizeAngle(angle);
  from = NormalizeAngle(from);
  to = NormalizeAngle(to);
  if (from > to) return angle >= from || angle <= to;
  return from <= angle && angle <= to;
}

double MidAngle(double a, double b) {
  a = NormalizeAngle(a);
  b = NormalizeAngle(b);
  const double m = std::fabs(a - b) <= kGeoPi ? (a + b) / 2 : (a + b + 2 * kGeoPi) / 2;
  return NormalizeAngle(m);
}

bool Near(const Point2& a, const Point2& b, double tol) { return Dist2D(a, b) <= tol; }
bool Near(double x, double y, const Point2& b, double tol) { return Dist2D(x, y, b.x, b.y) <= tol; }
bool Near3D(const Point3& a, const Point3& b, double tol) { return Dist3D(a, b) <= tol; }

double Dist2D(double x1, double y1, double x2, double y2) { return std::sqrt(Sq(x2 - x1) + Sq(y2 - y1)); }

double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt(Sq(x2 - x1) + Sq(y2 - y1) + Sq(z2 - z1));
}

double DistanceToLine(const Point2& p, const Point2& a, const Point2& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  if (!(l2 > 0)) return Dist2D(p, a);
  return std::fabs((p.y - a.y) * dx - (p.x - a.x) * dy) / std::sqrt(l2);
}

double PolarX(double x, double angle, double distance) { return x + distance * std::cos(angle); }
double PolarY(double y, double angle, double distance) { return y + distance * std::sin(angle); }

int ProjectOnLine(const Point2& p, const Point2& a, const Point2& b, double tol, int onSegment, Point2* foot) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  if (!(l2 > 0)) {
    if (foot) *foot = a;
    return 1;
  }
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
  const Point2 f{a.x + t * dx, a.y + t * dy};
  if (foot) *foot = f;
  if (onSegment == 1) return PointOnSegment(f, a, b, tol) ? 1 : 0;
  return 1;
}

bool IsLeftOf(const Point2& p, const Point2& a, const Point2& b) {
  return (p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x) > 0;
}

bool IsLeftOrOn(const Point2& p, const Point2& a, const Point2& b) {
  return std::sin(AngleOf(a, p) - AngleOf(a, b)) * Dist2D(a, p) >= 0;
}

double TriangleArea(const Point2& p, const Point2& q, const Point2& r) {
  return std::fabs((q.x - r.x) * p.y + (r.x - p.x) * q.y + (p.x - q.x) * r.y) / 2;
}

void TriangleCentroid(const Point3& a, const Point3& b, const Point3& c, Point3* out) {
  out->x = (a.x + b.x + c.x) / 3;
  out->y = (a.y + b.y + c.y) / 3;
  out->z = (a.z + b.z + c.z) / 3;
}

void PerpendicularAt(Point2& a, Point2& b) {
  const double theta = AngleOf(a, b);
  const double l = Dist2D(a, b);
  const Point2 old = a;
  b = Polar(old, theta + kGeoPi / 2, l);
  a = Polar(old, theta - kGeoPi / 2, l);
}

double RoundToIntReal(double x) {
  const double w = std::trunc(x);
  const double f = x - w;
  if (std::fabs(f) > 0.5) return x > 0 ? w + 1 : w - 1;
  return w;
}

int32_t RoundToInt(double x) {
  const double r = RoundToIntReal(x);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(r <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

double RoundDecimals(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return RoundToIntReal(x * scale) / scale;
}

int ArcFromBulge(const Point2& p, const Point2& q, double bulge, ArcDef* arc) {
  const double d = Dist2D(p, q) / 2;
  if (!(d > kHalfChordMin) || std::fabs(bulge) <= kBulgeZero) return 0;
  const double s = std::fabs(d * bulge);
  const double r = (s * s + d * d) / (2 * s);
  const double h = r - s;
  const double included = std::fabs(h) <= 1e-8 ? kGeoPi : NormalizeAngle(2 * std::atan(d / h));
  const double sign = bulge < 0 ? -1.0 : 1.0;
  const Point2 mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
  const Point2 centre = Polar(mid, AngleOf(p, q) + kGeoPi / 2, h * sign);
  arc->centre = centre;
  arc->radius = r;
  arc->sweep = included * sign;
  arc->start = AngleOf(centre, p);
  return 1;
}

double SweepFromBulge(const Point2& p, const Point2& q, double bulge, double radius) {
  const double d = Dist2D(p, q) / 2;
  if (!(d > kHalfChordMin) || std::fabs(bulge) <= kBulgeZero) return 0;
  const double h = radius - std::fabs(d * bulge);
  const double included = std::fabs(h) <= 1e-8 ? kGeoPi : NormalizeAngle(2 * std::atan(d / h));
  return included * (bulge < 0 ? -1.0 : 1.0);
}

double BulgeFromCenter(const Point2& a, const Point2& b, const Point2& c, double direction) {
  const double chord = Dist2D(a, b);
  const double r = Dist2D(a, c);
  if (chord <= 1e-8 || r <= 1e-8) return 0;
  const double t = SweepBetween(AngleOf(c, a), AngleOf(c, b), direction);
  if (t == 0) return 0;
  const double v = std::sqrt(std::fabs(r * r - Sq(chord / 2)));
  const double sagitta = std::fabs(t) > kGeoPi ? v + r : r - v;
  const double bulge = 2 * sagitta / chord;
  return direction < 0 ? -bulge : bulge;
}

double BulgeThroughPoint(const Point2& a, const Point2& b, const Point2& c) {
  const double ab = Dist2D(a, b);
  if (ab <= 1e-8 || Dist2D(a, c) <= 1e-8 || Dist2D(b, c) <= 1e-8) return 0;
  const Point2 m1{(a.x + c.x) / 2, (a.y + c.y) / 2};
  const Point2 m2{(b.x + c.x) / 2, (b.y + c.y) / 2};
  const Point2 m1d = Polar(m1, AngleOf(a, c) + kGeoPi / 2, 1);
  const Point2 m2d = Polar(m2, AngleOf(b, c) + kGeoPi / 2, 1);
  Point2 centre;
  if (!LineLineIntersect(m1, m1d, m2, m2d, 0, 0, &centre)) return 0;
  const double n = AngleOf(centre, a);
  const double q = NormalizeAngle(AngleOf(centre, b) - n);
  const double s = NormalizeAngle(AngleOf(centre, c) - n);
  if (q == s) return 0;
  const double sign = q > s ? 1.0 : -1.0;
  const double t = SweepBetween(n, AngleOf(centre, b), sign);
  if (t == 0) return 0;
  const double w = Dist2D(centre, a);
  const double y = std::sqrt(std::fabs(w * w - Sq(ab / 2)));
  return sign * 2 * (std::fabs(t) > kGeoPi ? y + w : w - y) / ab;
}

double StartTangentAngle(const Point2& p, const Point2& q, double bulge) {
  ArcDef arc;
  if (ArcFromBulge(p, q, bulge, &arc)) return (bulge < 0 ? -1.0 : 1.0) * kGeoPi / 2 + arc.start;
  return AngleOf(p, q);
}

double SegmentArea(double radius, double theta) { return (theta - std::sin(theta)) * radius * radius / 2; }

double ArcStepAngle(double radius, double areaTol, double fallback) {
  const double b = 2 * areaTol / (radius * radius);
  double theta = std::exp(std::log(6 * b) / 3);
  for (int step = 0; step < 10000; ++step) {
    const double next = theta - (theta - std::sin(theta) - b) / (1 - std::cos(theta));
    if (!(std::fabs(next) < kBigValue)) return fallback;
    if (std::fabs(next - theta) <= 1e-10) return next;
    theta = next;
  }
  return fallback;
}

int ArcChordCount(double radius, double sweep) {
  const double n = std::trunc(std::fabs(sweep / ArcStepAngle(radius, kChordAreaTol, kChordStepFallback)));
  if (!(n >= 0)) return 0;
  return n > 1e7 ? 10000000 : static_cast<int>(n);
}

double EllipseParamsToAngles(double cx, double cy, double a, double b, double* start, double* end) {
  if (std::fabs(*end - *start - 2 * kGeoPi) <= 1e-10) return 2 * kGeoPi;
  *start = AngleOf(cx, cy, cx + a * std::cos(*start), cy + b * std::sin(*start));
  *end = AngleOf(cx, cy, cx + a * std::cos(*end), cy + b * std::sin(*end));
  return *end;
}

double ReadableAngle(double angle, double twist, int mode) {
  const double from = NormalizeAngle(3 * kGeoPi / 2 + 1e-8 - twist);
  const double to = NormalizeAngle(5 * kGeoPi / 2 + 1e-8 - twist);
  if (!AngleInRange(angle, from, to)) angle = NormalizeAngle(angle - kGeoPi);
  if (mode == 1 && std::fabs(angle) <= 1e-10) angle = -1.5707e-5;
  return angle;
}

void ReadableAngleRange(double twist, double* to, double* from) {
  *to = NormalizeAngle(5 * kGeoPi / 2 + 1e-8 - twist);
  *from = NormalizeAngle(3 * kGeoPi / 2 + 1e-8 - twist);
}

Point2 ArcPointAt(const ArcDef& arc, double angle) { return Polar(arc.centre, angle, arc.radius); }

}  // namespace plovit::plugin
