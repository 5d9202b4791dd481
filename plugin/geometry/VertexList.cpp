// The vertex list: editing, chaining, simplifying, reversing, transforming
// and making it as an entity or as temporary vectors.
#include "VertexList.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

PolylineProps VertexList::Props() const {
  PolylineProps p;
  p.layer = layer;
  p.linetype = linetype;
  p.ltScale = ltScale;
  p.colour = colour;
  p.thickness = thickness;
  p.elevation = elevation;
  p.width = width;
  p.plinegen = plinegen;
  p.closed = closed;
  return p;
}

void VertexList::Reset() {
  Clear();
  layer.clear();
  linetype.clear();
  ltScale = 1.0;
  colour = 256;
  thickness = elevation = width = 0;
  plinegen = closed = 0;
  minX = minY = maxX = maxY = 0;
  centre = labelPoint = Point2{};
}

void VertexList::Clear() {
  vertices.clear();
  markers.clear();
  labelCrossings.clear();
  gaps.clear();
  hasArcs = 0;
  labelAngle = length = area = 0;
}

void VertexList::CopyPropertiesFrom(const VertexList& o) {
  layer = o.layer;
  linetype = o.linetype;
  ltScale = o.ltScale;
  colour = o.colour;
  thickness = o.thickness;
  elevation = o.elevation;
  width = o.width;
  plinegen = o.plinegen;
  closed = o.closed;
}

void VertexList::CopyFrom(const VertexList& o) {
  if (&o == this) return;
  Clear();
  CopyPropertiesFrom(o);
  for (const ListVertex& v : o.vertices) AppendVertex(v.x, v.y, v.bulge, v.param, v.crossing);
}

void VertexListAssign(VertexList& target, const VertexList& source) {
  if (&target == &source) return;
  target = source;
}

void VertexList::NoteBulge(double bulge) {
  if (std::fabs(bulge) > kBulgeZero) hasArcs = 1;
}

void VertexList::AppendVertex(double x, double y, double bulge, double param, int32_t crossing) {
  if (hasArcs == 0) NoteBulge(bulge);
  if (!vertices.empty() && Near(x, y, vertices.back().Pt(), kPointTol)) return;
  vertices.push_back({x, y, bulge, param, crossing});
}

void VertexList::InsertVertex(int index, const Point2& p, double bulge, double param, int32_t crossing) {
  if (index < 0 || index > Count()) return;
  vertices.insert(vertices.begin() + index, ListVertex{p.x, p.y, bulge, param, crossing});
  NoteBulge(bulge);
}

void VertexList::SetVertex(int index, const Point2& p, double bulge, double param, int32_t crossing) {
  if (index < 0 || index >= Count()) return;
  vertices[static_cast<size_t>(index)] = {p.x, p.y, bulge, param, crossing};
  NoteBulge(bulge);
}

void VertexList::Resize(int n) {
  if (n < 0) n = 0;
  vertices.resize(static_cast<size_t>(n));
}

void VertexList::RemoveVertexAt(int index) {
  if (index < 0 || index >= Count()) return;
  vertices.erase(vertices.begin() + index);
}

void VertexList::AppendRange(const VertexList& o, int a, int b, bool clearFlags) {
  const int n = o.Count();
  if (n == 0 || a < 0 || b < 0 || a >= n || b >= n) return;
  const int step = b < a ? -1 : 1;
  for (int i = a;; i += step) {
    ListVertex v = o.V(i);
    if (clearFlags) v.crossing = 0;
    vertices.push_back(v);
    NoteBulge(v.bulge);
    if (i == b) break;
  }
}

int VertexList::AddSegmentToChain(const Point2& p, const Point2& q, double tol) {
  if (Near(p, q, tol)) return 1;
  const int n = Count();
  if (n == 0) {
    AppendVertex(p, 0);
    AppendVertex(q, 0);
    return 1;
  }
  if (n == 1) return 0;
  const Point2 last = Pt(n - 1), beforeLast = Pt(n - 2), first = Pt(0), second = Pt(1);
  if (Near(last, p, tol)) {
    if (!Near(beforeLast, q, tol)) AppendVertex(q, 0);
    return 1;
  }
  if (Near(last, q, tol)) {
    if (!Near(beforeLast, p, tol)) AppendVertex(p, 0);
    return 1;
  }
  if (Near(first, p, tol)) {
    if (!Near(second, q, tol)) InsertVertex(0, q, 0);
    return 1;
  }
  if (Near(first, q, tol)) {
    if (!Near(second, p, tol)) InsertVertex(0, p, 0);
    return 1;
  }
  return 0;
}

int VertexList::UpdateClosed() {
  if (vertices.empty()) return closed;
  closed = Near(Pt(0), Pt(Count() - 1), kClosedTol) ? 1 : 0;
  return closed;
}

void VertexList::RemoveRepeated(double tol) {
  for (;;) {
    const int n = Count();
    if (n < 2) return;
    int remove = -1;
    if (closed && Near(Pt(n - 1), Pt(0), tol)) remove = n - 1;
    for (int i = 1; remove < 0 && i < n; ++i)
      if (Near(Pt(i - 1), Pt(i), tol)) remove = i - 1;
    if (remove < 0) return;
    RemoveVertexAt(remove);
  }
}

void VertexList::Simplify(double tol) {
  RemoveRepeated(kPointTol);
  bool merged = true;
  while (merged && Count() > 2) {
    merged = false;
    const int n = Count();
    std::vector<std::array<int, 3>> triples;
    if (closed) {
      triples.push_back({n - 2, n - 1, 0});
      triples.push_back({n - 1, 0, 1});
    }
    for (int i = 2; i < n; ++i) triples.push_back({i - 2, i - 1, i});
    for (const auto& t : triples) {
      const Point2 prev = Pt(t[0]), mid = Pt(t[1]), next = Pt(t[2]);
      const double b1 = V(t[0]).bulge, b2 = V(t[1]).bulge;
      const bool straight1 = std::fabs(b1) <= kBulgeZero, straight2 = std::fabs(b2) <= kBulgeZero;
      double bulge = 0;
      bool merge = false;
      if (straight1 && straight2) {
        merge = DistanceToLine(mid, prev, next) < tol &&
                std::fabs(AngleOf(prev, mid) - AngleOf(mid, next)) <= 100 * tol;
      } else if (!straight1 && !straight2) {
        ArcDef a1, a2;
        if (ArcFromBulge(prev, mid, b1, &a1) && ArcFromBulge(mid, next, b2, &a2) &&
            NearEqual(a1.radius, a2.radius, tol) &&
            NearEqual(NormalizeAngle(a1.start + a1.sweep), NormalizeAngle(a2.start), 100 * tol) &&
            Near(a1.centre, a2.centre, tol)) {
          merge = true;
          bulge = BulgeThroughPoint(prev, next, mid);
        }
      }
      if (merge) {
        V(t[0]).bulge = bulge;
        RemoveVertexAt(t[1]);
        merged = true;
        break;
      }
    }
  }
}

void VertexList::Reverse() {
  const int n = Count();
  if (n == 0) return;
  std::reverse(vertices.begin(), vertices.end());
  const double b0 = V(0).bulge;
  for (int k = 0; k + 1 < n; ++k) V(k).bulge = -V(k + 1).bulge;
  V(n - 1).bulge = -b0;
}

void VertexList::ReverseIfEndsHighest() {
  const int n = Count();
  if (closed || n < 2) return;
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (V(i).y > V(top).y) top = i;
  if (top == n - 1) Reverse();
}

void VertexList::RotateStartTo(const Point2& p) {
  const int n = Count();
  if (!closed || n < 2) return;
  const int k = FindVertex(p);
  if (k <= 0) return;
  std::rotate(vertices.begin(), vertices.begin() + k, vertices.end());
}

void VertexList::Translate(double dx, double dy) {
  for (ListVertex& v : vertices) {
    v.x += dx;
    v.y += dy;
  }
}

void VertexList::Transform(const double m[9], int direct) {
  if (vertices.empty()) return;
  const double z0 = elevation;
  double zSum = 0;
  for (ListVertex& v : vertices) {
    const double x = v.x, y = v.y;
    double nx, ny, nz;
    if (direct == 1) {
      nx = m[0] * x + m[1] * y + m[2] * z0;
      ny = m[3] * x + m[4] * y + m[5] * z0;
      nz = m[6] * x + m[7] * y + m[8] * z0;
    } else {
      nx = m[0] * x + m[3] * y + m[6] * z0;
      ny = m[1] * x + m[4] * y + m[7] * z0;
      nz = m[2] * x + m[5] * y + m[8] * z0;
    }
    v.x = nx;
    v.y = ny;
    zSum += nz;
  }
  elevation = zSum / static_cast<double>(vertices.size());
}

int VertexList::NextIndex(int i) const {
  const int n = Count();
  if (i < 0 || i >= n || n <= 1) return i;
  if (i == n - 1) return closed ? 0 : n;
  return i + 1;
}

int VertexList::PreviousIndex(int i) const {
  const int n = Count();
  if (i < 0 || i >= n || n <= 1) return i;
  if (i == 0) return closed ? n - 1 : -1;
  return i - 1;
}

void VertexList::ExtendExtents(const Point2& p) {
  minX = std::min(minX, p.x);
  minY = std::min(minY, p.y);
  maxX = std::max(maxX, p.x);
  maxY = std::max(maxY, p.y);
}

bool VertexList::SegmentArc(int i, ArcDef* arc) const {
  const int n = Count();
  if (i < 0 || i >= n || n < 2) return false;
  const double b = V(i).bulge;
  if (std::fabs(b) <= kBulgeZero) return false;
  return ArcFromBulge(Pt(i), Pt((i + 1) % n), b, arc) != 0;
}

std::vector<int> VertexList::SegmentStartsClosingFirst() const {
  std::vector<int> starts;
  const int n = Count();
  if (n < 2) return starts;
  if (closed) starts.push_back(n - 1);
  for (int i = 0; i + 1 < n; ++i) starts.push_back(i);
  return starts;
}

void VertexList::DrawLwPolyline(VertexListHost& host, bool& drawError, const EntityLinks* links) const {
  int n = Count();
  if (n < 2) return;
  if (closed && Near(Pt(0), Pt(n - 1), kClosedTol)) --n;
  if (n < 2) return;
  const std::vector<ListVertex> made(vertices.begin(), vertices.begin() + n);
  if (!host.MakeLwPolyline(Props(), made, links)) drawError = true;
}

void VertexList::DrawTemporary(VertexListHost& host, int highlight) const {
  const int n = Count();
  if (n < 2) return;
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    ArcDef arc;
    if (std::fabs(V(i).bulge) <= kBulgeZero) {
      host.DrawVector(s, e, colour, highlight);
    } else if (ArcFromBulge(s, e, V(i).bulge, &arc)) {
      const int chords = ArcChordCount(arc.radius, arc.sweep);
      Point2 from = s;
      for (int k = 1; k <= chords; ++k) {
        const Point2 to = ArcPointAt(arc, arc.start + k * arc.sweep / chords);
        host.DrawVector(from, to, colour, highlight);
        from = to;
      }
    }
  }
}

}  // namespace plovit::plugin
