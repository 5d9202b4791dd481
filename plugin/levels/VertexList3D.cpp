// The 3D polyline of the draping and its drawing.
#include "VertexList3D.h"

#include "EntityAccess.h"

#include <cmath>

namespace plovit::plugin {

void VertexList3D::Reset() {
  vertices.clear();
  layer = std::u16string();
  linetype = std::u16string();
  ltScale = 1.0;
  colour = 256;
  plinegen = closed = hasArcs = 0;
}

void VertexList3D::Clear() {
  vertices.clear();
  hasArcs = 0;
}

void VertexList3D::CopyPropertiesFrom(const VertexList3D& o) {
  layer = o.layer;
  linetype = o.linetype;
  ltScale = o.ltScale;
  colour = o.colour;
  plinegen = o.plinegen;
  closed = o.closed;
}

void VertexList3D::CopyPropertiesFrom(const VertexList& o) {
  layer = o.layer;
  linetype = o.linetype;
  ltScale = o.ltScale;
  colour = o.colour;
  plinegen = o.plinegen;
  closed = o.closed;
}

void VertexList3D::NoteBulge(double bulge) {
  if (std::fabs(bulge) > kBulgeZero) hasArcs = 1;
}

void VertexList3D::AppendVertex(double x, double y, double z, double bulge) {
  if (hasArcs == 0) NoteBulge(bulge);
  if (!vertices.empty() && Near3D({x, y, z}, vertices.back().Pt(), kPointTol)) return;
  vertices.push_back({x, y, z, bulge});
}

void VertexList3D::InsertVertex(int index, const Point3& p, double bulge) {
  if (index < 0 || index > Count()) return;
  vertices.insert(vertices.begin() + index, Vertex3D{p.x, p.y, p.z, bulge});
  NoteBulge(bulge);
}

void VertexList3D::RemoveVertexAt(int index) {
  if (index < 0 || index >= Count()) return;
  vertices.erase(vertices.begin() + index);
}

int VertexList3D::AddSegmentToChain(const Point3& p, const Point3& q, double tol) {
  if (Near3D(p, q, tol)) return 1;
  const int n = Count();
  if (n == 0) {
    AppendVertex(p.x, p.y, p.z, 0);
    AppendVertex(q.x, q.y, q.z, 0);
    return 1;
  }
  if (n == 1) return 0;
  const Point3 last = Pt(n - 1), beforeLast = Pt(n - 2), first = Pt(0), second = Pt(1);
  if (Near3D(last, p, tol)) {
    if (!Near3D(beforeLast, q, tol)) AppendVertex(q.x, q.y, q.z, 0);
    return 1;
  }
  if (Near3D(last, q, tol)) {
    if (!Near3D(beforeLast, p, tol)) AppendVertex(p.x, p.y, p.z, 0);
    return 1;
  }
  if (Near3D(first, p, tol)) {
    if (!Near3D(second, q, tol)) InsertVertex(0, q, 0);
    return 1;
  }
  if (Near3D(first, q, tol)) {
    if (!Near3D(second, p, tol)) InsertVertex(0, p, 0);
    return 1;
  }
  return 0;
}

int VertexList3D::UpdateClosed() {
  if (vertices.empty()) return closed;
  closed = Near3D(Pt(0), Pt(Count() - 1), kClosedTol) ? 1 : 0;
  return closed;
}

void VertexList3D::RemoveRepeated(double tol) {
  for (;;) {
    const int n = Count();
    if (n < 2) return;
    int remove = -1;
    if (closed && Near3D(Pt(n - 1), Pt(0), tol)) remove = n - 1;
    for (int i = 1; remove < 0 && i < n; ++i)
      if (Near3D(Pt(i - 1), Pt(i), tol)) remove = i - 1;
    if (remove < 0) return;
    RemoveVertexAt(remove);
  }
}

void VertexList3D::RotateStartTo(const Point3& p, bool threeD) {
  if (!closed || Count() < 2) return;
  const int at = threeD ? FindVertex(p) : FindVertexPlan({p.x, p.y});
  if (at <= 0) return;
  std::vector<Vertex3D> turned(vertices.begin() + at, vertices.end());
  turned.insert(turned.end(), vertices.begin(), vertices.begin() + at);
  vertices = turned;
}

int VertexList3D::FindVertex(const Point3& p) const {
  for (int i = 0; i < Count(); ++i)
    if (Near3D(Pt(i), p, kPointTol)) return i;
  return -1;
}

int VertexList3D::FindVertexPlan(const Point2& p) const {
  for (int i = 0; i < Count(); ++i)
    if (Near(V(i).Plan(), p, kPointTol)) return i;
  return -1;
}

void VertexList3D::Transform(const double m[9], int direct) {
  for (Vertex3D& v : vertices) {
    const double x = v.x, y = v.y, z = v.z;
    if (direct == 1) {
      v.x = m[0] * x + m[1] * y + m[2] * z;
      v.y = m[3] * x + m[4] * y + m[5] * z;
      v.z = m[6] * x + m[7] * y + m[8] * z;
    } else {
      v.x = m[0] * x + m[3] * y + m[6] * z;
      v.y = m[1] * x + m[4] * y + m[7] * z;
      v.z = m[2] * x + m[5] * y + m[8] * z;
    }
  }
}

void VertexList3D::ArcsToChords() {
  const int n = Count();
  if (n < 2 || !hasArcs) return;
  std::vector<Point3> pts;
  for (int i = 0; i < n; ++i) {
    const Vertex3D& a = V(i);
    pts.push_back(a.Pt());
    if (StraightBulge(a.bulge) || (!closed && i == n - 1)) continue;
    const Vertex3D& e = V((i + 1) % n);
    const double l = Dist2D(a.Plan(), e.Plan());
    ArcDef arc;
    if (l <= 1e-6 || !ArcFromBulge(a.Plan(), e.Plan(), a.bulge, &arc)) continue;
    const int chords = ArcChordCount(arc.radius, arc.sweep);
    const double chordDir = AngleOf(a.Plan(), e.Plan());
    for (int k = 1; k < chords; ++k) {
      const Point2 b = ArcPointAt(arc, arc.start + k * arc.sweep / chords);
      double z = a.z;
      if (std::fabs(e.z - a.z) > 1e-8) {
        // the height of the point's projection onto the chord
        const double along = Dist2D(a.Plan(), b) * std::cos(AngleOf(a.Plan(), b) - chordDir);
        z = a.z + along * (e.z - a.z) / l;
      }
      pts.push_back({b.x, b.y, z});
    }
  }
  Clear();
  for (const Point3& p : pts) AppendVertex(p.x, p.y, p.z, 0);
}

void VertexList3D::AppendEllipseArc(double cx, double cy, double z, double a, double b, double rotation, double start,
                                    double end) {
  Clear();
  if (!(a > 0) || !(b > 0)) return;
  if (std::fabs(end - start - 2 * kGeoPi) <= 1e-10) closed = 1;
  double step = ArcStepAngle(a > b ? a : b, kChordAreaTol, kChordStepFallback);
  const double sweep = NormalizeAngle(end - 1e-10 - start);
  const double n = std::trunc(std::fabs(sweep / step));
  const int count = n > 1e6 ? 1000000 : static_cast<int>(n);
  if (count > 0) step = sweep / count;
  for (int k = 0; k <= count; ++k) {
    const double theta = start + k * step;
    const double r = a * b / std::sqrt(a * a * Sq(std::sin(theta)) + b * b * Sq(std::cos(theta)));
    AppendVertex(cx + r * std::cos(theta + rotation), cy + r * std::sin(theta + rotation), z, 0);
  }
}

void VertexList3D::Draw3DPolyline() const {
  int n = Count();
  if (n < 2) return;
  if (closed && Near3D(Pt(0), Pt(n - 1), kClosedTol)) --n;
  if (n < 2) return;
  PolyHeaderMake(layer, linetype, ltScale, colour, 0, 0, 0, closed != 0, true, plinegen != 0, 0);
  for (int i = 0; i < n; ++i) PolyVertexMake(V(i).x, V(i).y, V(i).z, 0, 0, 32);
  SeqEndMake();
}

}  // namespace plovit::plugin
