// cadsim's offset of a lightweight polyline kept outside the drawing (the
// host's offset curves of an in-memory polyline): straight sides are moved
// in parallel and joined where their lines cross, arcs keep their centre and
// change their radius. A positive distance moves an open polyline to the
// right of its direction and a closed one inward. When the sides cannot be
// joined (parallel lines that do not continue each other, a circle the next
// side no longer meets, an arc shrunk to nothing, a side turned round) there
// is no single curve and the offset fails.
#include "PolylineOffset.h"

#include "PluginHost.h"

#include <cmath>

namespace plovit::cadsim {

namespace {

constexpr double kOffZero = 1e-10;
const double kOffPi = std::acos(-1.0);

struct OffPt {
  double x = 0, y = 0;
};

// One side after the offset: a line (a, b) or an arc (centre, radius, turning sense).
struct OffSide {
  bool arc = false;
  OffPt a, b;
  OffPt centre;
  double radius = 0;
  double sense = 1;  // +1 counter-clockwise
};

double OffDist(const OffPt& p, const OffPt& q) { return std::hypot(q.x - p.x, q.y - p.y); }

bool OffLineLine(const OffPt& a1, const OffPt& a2, const OffPt& b1, const OffPt& b2, OffPt& out) {
  const double dax = a2.x - a1.x, day = a2.y - a1.y, dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double det = dax * dby - day * dbx;
  const double scale = std::hypot(dax, day) * std::hypot(dbx, dby);
  if (std::fabs(det) <= kOffZero * (scale > 0 ? scale : 1)) return false;
  const double t = ((b1.x - a1.x) * dby - (b1.y - a1.y) * dbx) / det;
  out = {a1.x + t * dax, a1.y + t * day};
  return true;
}

// The crossings of a line and a circle (0, 1 or 2).
int OffLineCircle(const OffPt& p, const OffPt& q, const OffPt& c, double r, OffPt out[2]) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double a = dx * dx + dy * dy;
  if (a <= 0) return 0;
  const double fx = p.x - c.x, fy = p.y - c.y;
  const double b = 2 * (fx * dx + fy * dy), cc = fx * fx + fy * fy - r * r;
  double disc = b * b - 4 * a * cc;
  if (disc < -1e-9 * a * r * r) return 0;
  if (disc < 0) disc = 0;
  const double root = std::sqrt(disc);
  const double t1 = (-b + root) / (2 * a), t2 = (-b - root) / (2 * a);
  out[0] = {p.x + t1 * dx, p.y + t1 * dy};
  out[1] = {p.x + t2 * dx, p.y + t2 * dy};
  return 2;
}

int OffCircleCircle(const OffPt& c1, double r1, const OffPt& c2, double r2, OffPt out[2]) {
  const double d = OffDist(c1, c2);
  if (d <= kOffZero || d > r1 + r2 + 1e-9 || d < std::fabs(r1 - r2) - 1e-9) return 0;
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
  const double ux = (c2.x - c1.x) / d, uy = (c2.y - c1.y) / d;
  out[0] = {c1.x + a * ux - h * uy, c1.y + a * uy + h * ux};
  out[1] = {c1.x + a * ux + h * uy, c1.y + a * uy - h * ux};
  return 2;
}

// Where two consecutive offset sides meet: the crossing nearest to the
// original vertex moved by the distance (near).
bool OffJoin(const OffSide& s, const OffSide& t, const OffPt& near, OffPt& out) {
  OffPt pts[2];
  int n = 0;
  if (!s.arc && !t.arc) {
    if (OffLineLine(s.a, s.b, t.a, t.b, out)) return true;
    // parallel: they continue each other only when the lines coincide
    if (OffDist(s.b, t.a) > 1e-9) return false;
    out = s.b;
    return true;
  }
  if (!s.arc) n = OffLineCircle(s.a, s.b, t.centre, t.radius, pts);
  else if (!t.arc) n = OffLineCircle(t.a, t.b, s.centre, s.radius, pts);
  else n = OffCircleCircle(s.centre, s.radius, t.centre, t.radius, pts);
  if (n == 0) {
    // tangent sides (a line continuing an arc): the moved vertex itself
    const bool onS = !s.arc || std::fabs(OffDist(near, s.centre) - s.radius) <= 1e-9;
    const bool onT = !t.arc || std::fabs(OffDist(near, t.centre) - t.radius) <= 1e-9;
    if (!onS || !onT) return false;
    out = near;
    return true;
  }
  out = OffDist(pts[0], near) <= OffDist(pts[1], near) ? pts[0] : pts[1];
  return true;
}

double OffBulge(const OffSide& s, const OffPt& p, const OffPt& q) {
  double a0 = std::atan2(p.y - s.centre.y, p.x - s.centre.x);
  double a1 = std::atan2(q.y - s.centre.y, q.x - s.centre.x);
  double sweep = a1 - a0;
  if (s.sense > 0) {
    while (sweep <= 0) sweep += 2 * kOffPi;
  } else {
    while (sweep >= 0) sweep -= 2 * kOffPi;
  }
  return std::tan(sweep / 4);
}

}  // namespace

bool OffsetPolyVertices(const std::vector<cadhost::PolyVertex>& in, bool closed, double distance,
                        std::vector<cadhost::PolyVertex>& out) {
  out.clear();
  const size_t n = in.size();
  if (n < 2 || !std::isfinite(distance)) return false;
  double d = distance;
  if (closed) {
    double twice = 0;
    for (size_t i = 0; i < n; ++i) twice += in[i].x * in[(i + 1) % n].y - in[(i + 1) % n].x * in[i].y;
    if (twice > 0) d = -d;  // counter-clockwise: the inside is on the left
  }
  const size_t sides = closed ? n : n - 1;
  std::vector<OffSide> off(sides);
  std::vector<OffPt> moved(n);  // each vertex moved along the normal of the side leaving it
  for (size_t i = 0; i < sides; ++i) {
    const OffPt p{in[i].x, in[i].y}, q{in[(i + 1) % n].x, in[(i + 1) % n].y};
    const double len = OffDist(p, q);
    if (len <= kOffZero) return false;
    const double bulge = in[i].bulge;
    OffSide& s = off[i];
    const double nx = (q.y - p.y) / len, ny = -(q.x - p.x) / len;  // right of p -> q
    if (std::fabs(bulge) <= kOffZero) {
      s.a = {p.x + d * nx, p.y + d * ny};
      s.b = {q.x + d * nx, q.y + d * ny};
      continue;
    }
    const double theta = 4 * std::atan(bulge);
    const double r = len / (2 * std::sin(std::fabs(theta) / 2));
    const double h = r * std::cos(std::fabs(theta) / 2);  // negative beyond a half turn
    const double side = bulge > 0 ? 1 : -1;               // the centre left of the chord for bulge > 0
    s.arc = true;
    s.sense = side;
    s.centre = {(p.x + q.x) / 2 - side * h * nx, (p.y + q.y) / 2 - side * h * ny};
    // moving right: away from a centre on the left (counter-clockwise arc)
    s.radius = r + side * d;
    if (s.radius <= kOffZero) return false;
    const double ka = s.radius / r;
    s.a = {s.centre.x + (p.x - s.centre.x) * ka, s.centre.y + (p.y - s.centre.y) * ka};
    s.b = {s.centre.x + (q.x - s.centre.x) * ka, s.centre.y + (q.y - s.centre.y) * ka};
  }
  std::vector<OffPt> pts(n);
  for (size_t i = 0; i < n; ++i) {
    if (!closed && i == 0) {
      pts[i] = off[0].a;
      continue;
    }
    if (!closed && i == n - 1) {
      pts[i] = off[sides - 1].b;
      continue;
    }
    const OffSide& prev = off[(i + sides - 1) % sides];
    const OffSide& next = off[i % sides];
    if (!OffJoin(prev, next, prev.b, pts[i])) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    double bulge = 0;
    if (i < sides && off[i].arc) bulge = OffBulge(off[i], pts[i], pts[(i + 1) % n]);
    if (i < sides && !off[i].arc) {
      // a straight side turned round by the offset: the curve falls apart
      const OffPt p{in[i].x, in[i].y}, q{in[(i + 1) % n].x, in[(i + 1) % n].y};
      const OffPt& a = pts[i];
      const OffPt& b = pts[(i + 1) % n];
      if ((b.x - a.x) * (q.x - p.x) + (b.y - a.y) * (q.y - p.y) <= 0) return false;
    }
    out.push_back({pts[i].x, pts[i].y, bulge});
  }
  return true;
}

int PluginHost::OffsetPolyline(const std::vector<cadhost::PolyVertex>& vertices, bool closed, double distance,
                               std::vector<std::vector<cadhost::PolyVertex>>& curves) noexcept {
  try {
    curves.clear();
    std::vector<cadhost::PolyVertex> curve;
    const bool ok = OffsetPolyVertices(vertices, closed, distance, curve);
    Log(QStringLiteral("offset %1 vertices by %2: %3").arg(vertices.size()).arg(distance).arg(ok ? 1 : 0));
    if (!ok) return cadhost::kRtError;
    curves.push_back(std::move(curve));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

}  // namespace plovit::cadsim
