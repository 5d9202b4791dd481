// Measures of a vertex list: length, area, extents with arc extremes, label
// point and angle, width through a point, straightness, arcs to chords.
#include "VertexList.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

double VertexList::ComputeLength() {
  length = 0;
  const int n = Count();
  if (n < 2) return length;
  // the segments in the order of SegmentStartsClosingFirst, without its list
  auto add = [&](int i) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    const double c = Dist2D(s, e);
    const double b = V(i).bulge;
    if (StraightBulge(b)) {
      length += c;
    } else if (c > 1e-6) {
      const double d = c / 2;
      const double sag = std::fabs(d * b);
      const double r = (sag * sag + d * d) / (2 * sag);
      length += r * std::fabs(2 * AngleOf(0, 0, r - sag, d));
    }
  };
  if (closed) add(n - 1);
  for (int i = 0; i + 1 < n; ++i) add(i);
  return length;
}

double VertexList::ComputeArea() {
  area = 0;
  const int n = Count();
  if (n < 2) return area;
  double s = 0;
  for (int k = 0; k < n; ++k) s += (V((k + 1) % n).x - V((k + n - 1) % n).x) * V(k).y;
  const double a = s / 2;
  bool bulged = false;
  for (const ListVertex& v : vertices)
    if (!StraightBulge(v.bulge)) bulged = true;
  double result = std::fabs(a);
  if (bulged) {
    for (int k = 0; k < n; ++k) {
      const int from = (k + n - 1) % n;
      const double b = V(from).bulge;
      if (StraightBulge(b)) continue;
      ArcDef arc;
      if (!ArcFromBulge(Pt(from), Pt(k), b, &arc)) continue;
      const Point2 mid = ArcPointAt(arc, arc.start + arc.sweep / 2);
      const double seg = SegmentArea(arc.radius, std::fabs(arc.sweep));
      if ((a < 0) == IsLeftOf(mid, Pt(from), Pt(k))) result -= seg;
      else result += seg;
    }
  }
  area = std::fabs(result);
  return area;
}

void VertexList::ComputeExtents() {
  const int n = Count();
  if (n == 0) return;
  const Point2 first = closed ? Pt(n - 1) : Pt(0);
  minX = maxX = first.x;
  minY = maxY = first.y;
  for (const ListVertex& v : vertices) ExtendExtents(v.Pt());
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    ArcDef arc;
    if (!SegmentArc(i, &arc)) continue;
    const double from = ArcRangeStart(arc), to = ArcRangeEnd(arc);
    for (int q = 0; q < 4; ++q) {
      const double dir = q * kGeoPi / 2;
      if (AngleInRange(dir, from, to)) ExtendExtents(ArcPointAt(arc, dir));
    }
  }
  centre = {(minX + maxX) / 2, (minY + maxY) / 2};
}

namespace {

// Collects where the vertical and the horizontal line through c cross the
// chord s-e (the crossing's y for the vertical line, x for the horizontal).
void MeasCrossChord(const Point2& s, const Point2& e, const Point2& c, std::vector<double>& xs,
                    std::vector<double>& ys) {
  Point2 x;
  if (c.x >= std::min(s.x, e.x) && c.x <= std::max(s.x, e.x) &&
      LineLineIntersect(s, e, c, Point2{c.x, c.y + 100}, kPointTol, 0, &x) && !Near(x, e, 1e-16))
    ys.push_back(x.y);
  if (c.y >= std::min(s.y, e.y) && c.y <= std::max(s.y, e.y) &&
      LineLineIntersect(s, e, c, Point2{c.x + 100, c.y}, kPointTol, 0, &x) && !Near(x, e, 1e-16))
    xs.push_back(x.x);
}

// The middle inside interval of sorted crossings; false when there is none.
bool MeasMiddleInterval(std::vector<double>& v, double& mid) {
  if (v.empty() || v.size() % 2 != 0) return false;
  std::sort(v.begin(), v.end());
  const size_t k = v.size() / 2;
  const size_t j = (k - 1) / 2;
  mid = (v[2 * j] + v[2 * j + 1]) / 2;
  return true;
}

}  // namespace

void VertexList::ComputeLabelPlacement(double viewTwist) {
  labelPoint = centre;
  labelAngle = 0;
  const int n = Count();
  if (n < 2) return;
  std::vector<double> xs, ys;
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    if (StraightBulge(V(i).bulge)) {
      MeasCrossChord(s, e, centre, xs, ys);
      continue;
    }
    ArcDef arc;
    if (!ArcFromBulge(s, e, V(i).bulge, &arc)) continue;
    const int chords = std::min(ArcChordCount(arc.radius, arc.sweep), 12);
    Point2 from = s;
    for (int k = 1; k <= chords; ++k) {
      const Point2 to = ArcPointAt(arc, arc.start + k * arc.sweep / chords);
      MeasCrossChord(from, to, centre, xs, ys);
      from = to;
    }
  }
  double mx = 0, my = 0;
  const bool haveA = MeasMiddleInterval(xs, mx);
  const bool haveB = MeasMiddleInterval(ys, my);
  const Point2 a{mx, centre.y}, b{centre.x, my};
  if (haveA && haveB) labelPoint = Dist2D(a, centre) <= Dist2D(b, centre) ? a : b;
  else if (haveA) labelPoint = a;
  else if (haveB) labelPoint = b;

  double angle = 0;
  if (n == 2) {
    angle = AngleOf(Pt(0), Pt(1));
  } else {
    struct Entry {
      double angle, dist, len;
    };
    std::vector<Entry> entries;
    for (int i = n - 1, k = 0; k < n; i = k, ++k) {
      const Point2 s = Pt(i), e = Pt(k);
      Point2 foot;
      if (ProjectOnLine(labelPoint, s, e, 0.001, 1, &foot))
        entries.push_back({AngleOf(labelPoint, foot) + kGeoPi / 2, Dist2D(labelPoint, foot), Dist2D(s, e)});
    }
    if (!entries.empty()) {
      size_t best = 0;
      for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].dist < entries[best].dist) best = i;
      size_t second = entries.size();
      for (size_t i = 0; i < entries.size(); ++i)
        if (i != best && (second == entries.size() || entries[i].dist < entries[second].dist)) second = i;
      angle = entries[best].angle;
      if (second < entries.size() && entries[second].len > entries[best].len) angle = entries[second].angle;
    }
  }
  labelAngle = ReadableAngle(angle, viewTwist, 0);
}

double VertexList::WidthAlong(const Point2& p, double theta) const {
  const int n = Count();
  if (!closed || n < 2) return 0;
  const double l = 10 * Diagonal();
  const Point2 p1 = Polar(p, theta + kGeoPi, l), p2 = Polar(p, theta, l);
  // Compared with the direction reduced into [0, 2pi), as AngleOf answers.
  const double dir = NormalizeAngle(theta);
  double forward = -1, backward = -1;
  auto note = [&](const Point2& x) {
    const double d = Dist2D(p, x);
    double diff = std::fabs(AngleOf(p, x) - dir);
    diff = std::min(diff, 2 * kGeoPi - diff);
    double& slot = diff <= kPointTol ? forward : backward;
    if (slot < 0 || d < slot) slot = d;
  };
  for (int i = 0; i < n; ++i) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    if (StraightBulge(V(i).bulge)) {
      Point2 x;
      if (SegmentLineCrossing(s, e, p1, p2, &x)) note(x);
      continue;
    }
    ArcDef arc;
    if (!ArcFromBulge(s, e, V(i).bulge, &arc)) continue;
    Point2 x1, x2;
    const int k = SegmentArcIntersect(p1, p2, arc, 1, &x1, &x2);
    if (k >= 1) note(x1);
    if (k == 2) note(x2);
  }
  return forward >= 0 && backward >= 0 ? forward + backward : 0;
}

int VertexList::IsStraight(double tol) {
  const int n = Count();
  if (n < 2) return 0;
  if (n == 2) return 1;
  int last = -1;
  for (int i = n - 1; i > 0; --i)
    if (!Near(Pt(i), Pt(0), kPointTol)) {
      last = i;
      break;
    }
  if (last < 0) return 0;
  ComputeExtents();
  const double ext = 2 * Diagonal();
  const double dir = AngleOf(Pt(0), Pt(last));
  const Point2 a = Polar(Pt(0), dir + kGeoPi, ext), b = Polar(Pt(last), dir, ext);
  for (int i = 1; i < n; ++i)
    if (!PointOnSegment(Pt(i), a, b, tol)) return 0;
  return 1;
}

void VertexList::ArcsToChords() {
  const int n = Count();
  if (n < 2 || !hasArcs) return;
  std::vector<Point2> pts;
  for (int i = 0; i < n; ++i) {
    pts.push_back(Pt(i));
    if (StraightBulge(V(i).bulge) || (!closed && i == n - 1)) continue;
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    ArcDef arc;
    if (Dist2D(s, e) <= 1e-6 || !ArcFromBulge(s, e, V(i).bulge, &arc)) continue;
    const int chords = ArcChordCount(arc.radius, arc.sweep);
    for (int k = 1; k < chords; ++k) pts.push_back(ArcPointAt(arc, arc.start + k * arc.sweep / chords));
  }
  Clear();
  for (const Point2& p : pts) AppendVertex(p, 0);
}

}  // namespace plovit::plugin
