// Lines, segments, circles and arcs against each other; points on segments,
// arcs, in triangles and rotated boxes; elevations and level chords of 3D
// triangles.
#include "PlaneGeometry.h"

#include <cmath>

namespace plovit::plugin {

int LineLineIntersect(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2, double tol,
                      int segmentsOnly, Point2* out) {
  const double dax = a2.x - a1.x, day = a2.y - a1.y;
  const double dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double det = dby * dax - dbx * day;
  if (std::fabs(det) <= kBulgeZero) return 0;
  const double t = ((a1.y - b1.y) * dbx - (a1.x - b1.x) * dby) / det;
  if (out) *out = {a1.x + t * dax, a1.y + t * day};
  if (segmentsOnly != 1) return 1;
  const double u = ((a1.y - b1.y) * dax - (a1.x - b1.x) * day) / det;
  const double la = std::sqrt(dax * dax + day * day);
  const double lb = std::sqrt(dbx * dbx + dby * dby);
  const double ta = la == 0 ? tol : tol / la;
  const double tb = lb == 0 ? tol : tol / lb;
  return (-ta < t && t < 1 + ta && -tb < u && u < 1 + tb) ? 1 : 0;
}

int LineCircleIntersect(const Point2& p1, const Point2& p2, const Point2& c, double r, int segmentsOnly,
                        Point2* out1, Point2* out2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double a = dx * dx + dy * dy;
  if (a <= 1e-8) {
    *out1 = p1;
    return std::fabs(r - Dist2D(p1, c)) <= 1e-8 ? 1 : 0;
  }
  const double fx = p1.x - c.x, fy = p1.y - c.y;
  const double b = 2 * (fx * dx + fy * dy);
  const double cc = fx * fx + fy * fy - r * r;
  const double disc = b * b - 4 * a * cc;
  if (disc < -1e-8) return 0;
  if (std::fabs(disc) <= 1e-8) {
    const double t = -b / (2 * a);
    *out1 = {p1.x + t * dx, p1.y + t * dy};
    if (segmentsOnly == 1 && (t < 0 || t > 1)) return 0;
    return 1;
  }
  const double root = std::sqrt(disc);
  const double t1 = (root - b) / (2 * a);
  const double t2 = (-b - root) / (2 * a);
  *out1 = {p1.x + t1 * dx, p1.y + t1 * dy};
  *out2 = {p1.x + t2 * dx, p1.y + t2 * dy};
  if (segmentsOnly != 1) return 2;
  const bool in1 = t1 >= 0 && t1 <= 1;
  const bool in2 = t2 >= 0 && t2 <= 1;
  if (in1 && in2) return 2;
  if (in1) return 1;
  if (in2) {
    *out1 = *out2;
    return 1;
  }
  return 0;
}

namespace {

// Puts two points of one arc in the order they are met from its start.
void GeoOrderAlongArc(const ArcDef& arc, Point2* out1, Point2* out2) {
  const double a1 = AngleOf(arc.centre, *out1);
  const double a2 = AngleOf(arc.centre, *out2);
  const bool firstStays =
      arc.sweep > 0 ? AngleInRange(a1, arc.start, a2) : AngleInRange(a2, arc.start + arc.sweep, a1);
  if (!firstStays) SwapValues(*out1, *out2);
}

bool GeoInArcRange(const ArcDef& arc, const Point2& p) {
  return AngleInRange(AngleOf(arc.centre, p), ArcRangeStart(arc), ArcRangeEnd(arc));
}

// The crossings of two circles as CircleCircleIntersect finds them, into pts.
int GeoCircleCrossings(const Point2& c1, double r1, const Point2& c2, double r2, Point2 pts[2]) {
  const double d = Dist2D(c1, c2);
  if (std::fabs(d - (r1 + r2)) <= 1e-12) {
    pts[0] = Polar(c1, AngleOf(c1, c2), r1);
    return 1;
  }
  // Equal centres: no crossing (coincident circles have none defined).
  if (d > r1 + r2 || d < std::fabs(r1 - r2) || d == 0) return 0;
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
  const double ux = (c2.x - c1.x) / d, uy = (c2.y - c1.y) / d;
  pts[0] = {c1.x + a * ux - h * uy, c1.y + a * uy + h * ux};
  pts[1] = {c1.x + a * ux + h * uy, c1.y + a * uy - h * ux};
  return 2;
}

}  // namespace

int SegmentArcIntersect(const Point2& p1, const Point2& p2, const ArcDef& arc, int segmentsOnly, Point2* out1,
                        Point2* out2) {
  Point2 q1 = *out1, q2 = *out2;
  const int n = LineCircleIntersect(p1, p2, arc.centre, arc.radius, segmentsOnly, &q1, &q2);
  Point2 kept[2];
  int count = 0;
  if (n >= 1 && GeoInArcRange(arc, q1)) kept[count++] = q1;
  if (n == 2 && GeoInArcRange(arc, q2)) kept[count++] = q2;
  if (count == 2) GeoOrderAlongArc(arc, &kept[0], &kept[1]);
  if (count >= 1) *out1 = kept[0];
  if (count == 2) *out2 = kept[1];
  return count;
}

int CircleCircleIntersect(const Point2& c1, double r1, const Point2& c2, double r2, Point2* out1, Point2* out2) {
  Point2 pts[2];
  const int n = GeoCircleCrossings(c1, r1, c2, r2, pts);
  if (n >= 1) *out1 = pts[0];
  if (n == 2) *out2 = pts[1];
  return n;
}

int ArcArcIntersect(const ArcDef& arc1, const ArcDef& arc2, Point2* out1, Point2* out2) {
  Point2 pts[2];
  const int n = GeoCircleCrossings(arc1.centre, arc1.radius, arc2.centre, arc2.radius, pts);
  Point2 kept[2];
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (GeoInArcRange(arc1, pts[i]) && GeoInArcRange(arc2, pts[i])) kept[count++] = pts[i];
  if (count == 2) GeoOrderAlongArc(arc1, &kept[0], &kept[1]);
  if (count >= 1) *out1 = kept[0];
  if (count == 2) *out2 = kept[1];
  return count;
}

bool PointOnSegment(const Point2& p, const Point2& a, const Point2& b, double tol) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double wx = p.x - a.x, wy = p.y - a.y;
  const double cross = wy * dx - wx * dy;
  if (std::fabs(cross) > 100 * tol) return false;
  const double l = std::sqrt(dx * dx + dy * dy);
  double dist, proj;
  if (l == 0) {
    dist = std::fabs(wy);
    proj = wx;
  } else {
    dist = std::fabs((dx * wy - dy * wx) / l);
    proj = (dx * wx + dy * wy) / l;
  }
  return dist <= tol && proj >= -tol && proj <= l + tol;
}

bool PointNearSegment3D(const Point3& p, const Point3& a, const Point3& b, double tol) {
  const double l = Dist3D(a, b);
  const double pa = Dist3D(p, a);
  if (l == tol) return pa <= tol;
  if (!(pa < l + tol)) return false;
  const double abx = b.x - a.x, aby = b.y - a.y, abz = b.z - a.z;
  const double t = ((p.x - a.x) * abx + (p.y - a.y) * aby + (p.z - a.z) * abz) / (l * l);
  if (!(-tol / l < t && t < 1 + tol / l)) return false;
  const Point3 f{a.x + t * abx, a.y + t * aby, a.z + t * abz};
  return Dist3D(p, f) < tol;
}

bool PointOnArc(const Point2& p, const ArcDef& arc, int endsIncluded, double tol) {
  if (std::fabs(Dist2D(p, arc.centre) - arc.radius) > tol) return false;
  if (endsIncluded == 0) {
    if (Dist2D(p, ArcPointAt(arc, arc.start)) < tol) return false;
    if (Dist2D(p, ArcPointAt(arc, arc.start + arc.sweep)) < tol) return false;
  }
  return GeoInArcRange(arc, p);
}

namespace {
double GeoCross(const Point2& a, const Point2& b, const Point2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
}  // namespace

bool PointInTriangle(const Point2& p, const Point2& t1, const Point2& t2, const Point2& t3) {
  const Point2* edges[3][3] = {{&t1, &t3, &t2}, {&t2, &t1, &t3}, {&t3, &t2, &t1}};
  for (auto& e : edges)
    if (GeoCross(*e[0], *e[1], p) * GeoCross(*e[0], *e[1], *e[2]) < 0) return false;
  return TriangleArea(t1, t2, t3) > 1e-8;
}

bool PointInRotatedBox(const Point2& c, const Point2& d, const Point2& b, const Point2& p) {
  const Point2 mid{(c.x + b.x) / 2, (c.y + b.y) / 2};
  if (!(Dist2D(p, mid) < Dist2D(c, b) / 2)) return false;
  const double t = AngleOf(c, d);
  const double ct = std::cos(t), st = std::sin(t);
  const double bx = (b.x - c.x) * ct + (b.y - c.y) * st;
  const double by = -(b.x - c.x) * st + (b.y - c.y) * ct;
  const double px = (p.x - c.x) * ct + (p.y - c.y) * st;
  const double py = -(p.x - c.x) * st + (p.y - c.y) * ct;
  return px > 0 && px < bx && py > 0 && py < by;
}

bool SameSegment(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2, double tol) {
  return (Dist2D(b1, a1) <= tol && Dist2D(b2, a2) <= tol) || (Dist2D(b2, a1) <= tol && Dist2D(b1, a2) <= tol);
}

bool SameSegment3D(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2, double tol) {
  return (Dist3D(b1, a1) <= tol && Dist3D(b2, a2) <= tol) || (Dist3D(b2, a1) <= tol && Dist3D(b1, a2) <= tol);
}

double TriangleZ(const Point3& p1, const Point3& p2, const Point3& p3, double x, double y) {
  const Point2 a{p1.x, p1.y}, xp{x, y}, b1{p2.x, p2.y}, b2{p3.x, p3.y};
  Point2 i;
  if (!LineLineIntersect(a, xp, b1, b2, 0, 0, &i)) return p1.z;
  const double l23 = Dist2D(b1, b2);
  const double zi = l23 > 0 ? p2.z + Dist2D(b1, i) * (p3.z - p2.z) / l23 : p2.z;
  const double l1i = Dist2D(a, i);
  if (!(l1i > 0)) return p1.z;
  return p1.z + Dist2D(a, xp) * (zi - p1.z) / l1i;
}

double SegmentZ(const Point3& p, const Point3& q, const Point2& x) {
  const double l = Dist2D(p.x, p.y, q.x, q.y);
  if (!(l > 0)) return p.z;
  return p.z + Dist2D(p.x, p.y, x.x, x.y) * (q.z - p.z) / l;
}

int ClipSegmentToTriangle(const Point3& t1, const Point3& t2, const Point3& t3, const Point3& s1, const Point3& s2,
                          Point3* out1, Point3* out2) {
  const Point2 a{t1.x, t1.y}, b{t2.x, t2.y}, c{t3.x, t3.y};
  const Point2 p{s1.x, s1.y}, q{s2.x, s2.y};
  const bool in1 = PointInTriangle(p, a, b, c);
  const bool in2 = PointInTriangle(q, a, b, c);
  const Point2* edges[3][2] = {{&c, &a}, {&a, &b}, {&b, &c}};
  Point2 e1, e2;
  if (in1 && in2) {
    e1 = p;
    e2 = q;
  } else if (in1 || in2) {
    const Point2 inside = in1 ? p : q;
    bool found = false;
    for (auto& e : edges) {
      Point2 x;
      if (LineLineIntersect(p, q, *e[0], *e[1], 1e-8, 1, &x) && Dist2D(x, inside) > 1e-8) {
        e1 = inside;
        e2 = x;
        found = true;
        break;
      }
    }
    if (!found) return 0;
  } else {
    Point2 xs[3];
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      Point2 x;
      if (!LineLineIntersect(p, q, *edges[k][0], *edges[k][1], 1e-8, 1, &x)) continue;
      if (n > 0 && Dist2D(x, xs[n - 1]) <= 1e-8) {
        if (k == 2 && n == 1) return 0;
        continue;
      }
      xs[n++] = x;
    }
    if (n < 2) return 0;
    e1 = xs[0];
    e2 = xs[1];
    if (n == 3) {
      const double d01 = Dist2D(xs[0], xs[1]), d02 = Dist2D(xs[0], xs[2]), d12 = Dist2D(xs[1], xs[2]);
      if (d02 > d01 && d02 >= d12) e2 = xs[2];
      else if (d12 > d01 && d12 > d02) e1 = xs[2];
    }
  }
  if (Dist2D(e1, e2) <= 1e-8) return 0;
  if (std::fabs(AngleOf(e1, e2) - AngleOf(p, q)) > 1e-5) SwapValues(e1, e2);
  *out1 = {e1.x, e1.y, TriangleZ(t1, t2, t3, e1.x, e1.y)};
  *out2 = {e2.x, e2.y, TriangleZ(t1, t2, t3, e2.x, e2.y)};
  return 1;
}

}  // namespace plovit::plugin
