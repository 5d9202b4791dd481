// Point queries on a vertex list (nearest segment or vertex, inside, on the
// boundary, side) and the edits a pick drives: inserted points and
// crossings, a line spanned across the extents, the offset through a pick.
#include "VertexList.h"

#include <cmath>

namespace plovit::plugin {

namespace {

bool QryNearLine(const Point2& p, const Point2& a, const Point2& b, double tol) {
  Point2 foot;
  ProjectOnLine(p, a, b, kPointTol, 0, &foot);
  return Dist2D(p, foot) <= tol;
}

}  // namespace

int VertexList::FindVertex(const Point2& p) const {
  for (int i = 0; i < Count(); ++i)
    if (Near(Pt(i), p, kPointTol)) return i;
  return -1;
}

int VertexList::FindVertex(const Point2& p, int32_t flag) const {
  for (int i = 0; i < Count(); ++i)
    if (Near(Pt(i), p, kPointTol) && V(i).crossing == flag) return i;
  return -1;
}

int VertexList::FindVertexAfter(const Point2& p, int from, int32_t flag) const {
  if (from < 0 || from >= Count()) return -1;
  for (int i = from; i < Count(); ++i)
    if (Near(Pt(i), p, kPointTol) && V(i).crossing == flag) return i;
  return -1;
}

int VertexList::FindVertexBefore(const Point2& p, int from, int32_t flag) const {
  if (from < 0 || from >= Count()) return -1;
  for (int i = from; i >= 0; --i)
    if (Near(Pt(i), p, kPointTol) && V(i).crossing == flag) return i;
  return -1;
}

int VertexList::FindFlaggedVertexAfter(int from, int to, int32_t flag, const VertexList& other) const {
  const int n = Count();
  if (n == 0 || from < 0 || to < 0 || from >= n || to >= n) return -1;
  if (from != to) {
    const Point2 probe = Polar(Pt(from), AngleOf(Pt(from), Pt(to)), 0.03);
    if (other.PointInPolygon(probe, kPointTol) == -1) return -1;
  }
  for (int i = to; i < n; ++i)
    if (V(i).crossing == flag) return i;
  return -1;
}

int VertexList::FindFlaggedVertexBefore(int from, int to, int32_t flag, const VertexList& other) const {
  const int n = Count();
  if (n == 0 || from < 0 || to < 0 || from >= n || to >= n) return -1;
  if (from != to) {
    const Point2 probe = Polar(Pt(from), AngleOf(Pt(from), Pt(to)), 0.03);
    if (other.PointInPolygon(probe, kPointTol) == -1) return -1;
  }
  for (int i = to; i >= 0; --i)
    if (V(i).crossing == flag) return i;
  return -1;
}

int VertexList::NearestSegment(const Point2& p, int extend, double tol, Point2* foot) const {
  const int n = Count();
  if (n < 2) return -1;
  const int segments = closed ? n : n - 1;
  int best = -1;
  double bestDist = kBigValue;
  Point2 bestFoot;
  for (int i = 0; i < segments; ++i) {
    if (!StraightBulge(V(i).bulge)) continue;
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    Point2 f;
    bool ok;
    const bool extendStart = !closed && extend == 1 && i == 0;
    const bool extendEnd = !closed && extend == 1 && i == n - 2 && n > 2;
    if (extendStart || extendEnd) {
      ProjectOnLine(p, s, e, kPointTol, 0, &f);
      const double len = Dist2D(s, e);
      const bool outside = Dist2D(f, s) + Dist2D(f, e) > len + tol;
      const bool beyondEnd = Dist2D(f, e) < Dist2D(f, s);
      ok = !outside || (extendStart && !beyondEnd) || (extendEnd && beyondEnd);
    } else {
      ok = ProjectOnLine(p, s, e, kPointTol, 1, &f) == 1;
    }
    if (!ok) continue;
    const double d = Dist2D(p, f);
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
      bestFoot = f;
    }
  }
  if (best >= 0 && foot) *foot = bestFoot;
  return best;
}

int VertexList::NearestElement(const Point2& p) const {
  if (Count() == 0) return -1;
  Point2 foot;
  int best = NearestSegment(p, 0, kPointTol, &foot);
  double bestDist = best >= 0 ? Dist2D(p, foot) : kBigValue;
  for (int i = 0; i < Count(); ++i) {
    const double d = Dist2D(p, Pt(i));
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

int VertexList::NearestVertexOnSegment(const Point2& r, const Point2& a, const Point2& b, double minDist,
                                       Point2* out) const {
  int best = -1;
  double bestDist = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!PointOnSegment(Pt(i), a, b, kPointTol)) continue;
    const double d = Dist2D(r, Pt(i));
    if (d < minDist) continue;
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  if (best < 0) return 0;
  *out = Pt(best);
  return 1;
}

int VertexList::FindSegmentAt(const Point2& p, double tol, int arcs, Point2* out1, Point2* out2) const {
  const int n = Count();
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    if (Dist2D(s, e) <= kPointTol) continue;
    if (arcs == 0) {
      if (!StraightBulge(V(i).bulge)) continue;
      if (Near(p, s, kPointTol) || PointOnSegment(p, s, e, tol)) {
        *out1 = s;
        *out2 = e;
        return 1;
      }
    } else {
      ArcDef arc;
      if (StraightBulge(V(i).bulge) || !ArcFromBulge(s, e, V(i).bulge, &arc)) continue;
      if (Near(p, s, kPointTol) || PointOnArc(p, arc, 1, tol)) {
        *out1 = ArcPointAt(arc, AngleOf(arc.centre, p));
        *out2 = arc.centre;
        return 1;
      }
    }
  }
  return 0;
}

int16_t VertexList::PointInPolygon(const Point2& p, double tol) const {
  VertexList c;
  c.CopyFrom(*this);
  c.ArcsToChords();
  const int n = c.Count();
  if (!c.closed || n < 3) return -1;
  if (c.PointOnBoundary(p)) return 0;
  bool inside = false;
  for (int k = 0; k < n; ++k) {
    const Point2 prev = c.Pt((k + n - 1) % n), cur = c.Pt(k);
    if (Near(p, prev, kPointTol)) return 0;
    if ((p.y - cur.y) * (prev.y - p.y) > tol) {
      const double x = prev.x + (p.y - prev.y) * (cur.x - prev.x) / (cur.y - prev.y);
      if (std::fabs(x - p.x) <= 1000 * tol) return 0;
      if (x > p.x) inside = !inside;
    } else if (NearEqual(p.y, cur.y, tol) && !NearEqual(p.y, prev.y, tol) && cur.x > p.x) {
      for (int step = 1; step < n; ++step) {
        const Point2 q = c.Pt((k + step) % n);
        if (std::fabs(q.y - p.y) > tol) {
          if ((prev.y - p.y) * (q.y - p.y) < 0) inside = !inside;
          break;
        }
      }
    } else if (NearEqual(p.y, cur.y, tol) && NearEqual(p.y, prev.y, tol) &&
               p.x >= std::fmin(cur.x, prev.x) && p.x <= std::fmax(cur.x, prev.x)) {
      return 0;
    }
  }
  return inside ? 1 : -1;
}

int VertexList::PointOnBoundary(const Point2& p) const {
  const int n = Count();
  if (n < 2) return 0;
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    if (Near(p, s, kPointTol)) return 1;
    ArcDef arc;
    if (!StraightBulge(V(i).bulge) && ArcFromBulge(s, e, V(i).bulge, &arc)) {
      if (PointOnArc(p, arc, 1, kPointTol)) return 1;
    } else if (PointOnSegment(p, s, e, kPointTol)) {
      return 1;
    }
  }
  return 0;
}

bool VertexList::IsLeftOfNearest(const Point2& p) const {
  const int n = Count();
  const int i = NearestElement(p);
  if (i < 0 || n < 2) return false;
  if (!closed && i == n - 1) return IsLeftOrOn(p, Pt(n - 2), Pt(n - 1));
  return IsLeftOrOn(p, Pt(i), Pt((i + 1) % n));
}

bool VertexList::HasOverlapAlong(const Point2& a, const Point2& b) const {
  const int n = Count();
  if (n < 2) return false;
  struct Seg {
    Point2 s, e;
  };
  std::vector<Seg> on;
  const int segments = closed ? n : n - 1;
  size_t longest = 0;
  for (int i = 0; i < segments; ++i) {
    if (!StraightBulge(V(i).bulge)) continue;
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    if (!PointOnSegment(s, a, b, kPointTol) || !PointOnSegment(e, a, b, kPointTol)) continue;
    on.push_back({s, e});
    if (Dist2D(s, e) > Dist2D(on[longest].s, on[longest].e)) longest = on.size() - 1;
  }
  if (on.size() < 2) return false;
  for (size_t k = 0; k < on.size(); ++k) {
    if (k == longest) continue;
    const Point2 mid{(on[k].s.x + on[k].e.x) / 2, (on[k].s.y + on[k].e.y) / 2};
    if (PointOnSegment(mid, on[longest].s, on[longest].e, kPointTol)) return true;
  }
  return false;
}

void VertexList::PerpendicularPoint(double d, int side, Point2* out) const {
  const int n = Count();
  if (n == 0) {
    *out = {0, 0};
    return;
  }
  if (n == 1) {
    *out = Pt(0);
    return;
  }
  const double theta = NormalizeAngle(AngleOf(Pt(0), Pt(1)) + (side == 1 ? kGeoPi / 2 : -kGeoPi / 2));
  *out = Polar(Pt(0), theta, d);
}

void VertexList::SpanAcrossExtents(Point2& p, Point2& q, Point2* outerP, Point2* outerQ) const {
  const Point2 corners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
  Point2 found[2];
  int count = 0;
  for (int k = 0; k < 4 && count < 2; ++k) {
    const Point2 a = corners[k], b = corners[(k + 1) % 4];
    Point2 x;
    if (!LineLineIntersect(p, q, a, b, kPointTol, 0, &x)) continue;
    if (!PointOnSegment(x, a, b, 1e-5) && !Near(x, a, kPointTol)) continue;
    if (count == 1 && Dist2D(x, found[0]) <= kPointTol) continue;
    found[count++] = x;
  }
  if (count >= 1) p = found[0];
  if (count == 2) q = found[1];
  const double d = Diagonal();
  const double theta = AngleOf(p, q);
  q = Polar(q, theta, d / 8);
  *outerQ = Polar(q, theta, d / 4);
  p = Polar(p, theta + kGeoPi, d / 8);
  *outerP = Polar(p, theta + kGeoPi, d / 4);
}

int VertexList::SegmentLineCrossing(const Point2& s, const Point2& e, const Point2& a, const Point2& b,
                                    Point2* out) {
  Point2 x;
  if (LineLineIntersect(s, e, a, b, kPointTol, 1, &x)) {
    if (Near(x, e, 1e-7)) return 0;
    *out = x;
    return 1;
  }
  if (QryNearLine(s, a, b, 1e-7)) {
    *out = s;
    return 1;
  }
  return 0;
}

int VertexList::SegmentLineCrossing(int i, const Point2& a, const Point2& b, Point2* out) const {
  const int n = Count();
  if (i < 0 || i >= n || n < 2) return 0;
  return SegmentLineCrossing(Pt(i), Pt((i + 1) % n), a, b, out);
}

void VertexList::InsertLineCrossings(const Point2& a, const Point2& b) {
  const int n = Count();
  if (n < 2) return;
  std::vector<Point2> found;
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    ArcDef arc;
    if (StraightBulge(V(i).bulge) || !ArcFromBulge(s, e, V(i).bulge, &arc)) {
      Point2 x;
      if (SegmentLineCrossing(s, e, a, b, &x)) found.push_back(x);
      continue;
    }
    Point2 x1, x2;
    const int k = SegmentArcIntersect(a, b, arc, 1, &x1, &x2);
    if (k == 2) {
      if (Dist2D(x2, e) > kPointTol) {
        found.push_back(x1);
        found.push_back(x2);
      } else if (Dist2D(x1, e) > kPointTol) {
        found.push_back(x1);
      }
    } else if (k == 1 && Dist2D(x1, e) > kPointTol) {
      found.push_back(x1);
    }
  }
  for (const Point2& x : found) InsertPointOnBoundary(x);
}

void VertexList::InsertPointOnBoundary(const Point2& p) {
  const int n = Count();
  if (n < 2) return;
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    ArcDef arc;
    if (StraightBulge(V(i).bulge) || !ArcFromBulge(s, e, V(i).bulge, &arc)) {
      if (Dist2D(p, s) > kPointTol && Dist2D(p, e) > kPointTol && PointOnSegment(p, s, e, kPointTol)) {
        InsertVertex(i + 1, p, 0);
        return;
      }
      continue;
    }
    if (!PointOnArc(p, arc, 0, kPointTol)) continue;
    V(i).bulge = BulgeFromCenter(s, p, arc.centre, arc.sweep);
    const double after = BulgeFromCenter(p, e, arc.centre, arc.sweep);
    InsertVertex(closed && i == n - 1 ? 0 : i + 1, p, after);
    return;
  }
}

int VertexList::OffsetThrough(VertexListHost& host, const Point2& pick, double d, VertexList& out) const {
  const int n = Count();
  if (n < 2) return 0;
  const int i = NearestElement(pick);
  if (i < 0) return 0;
  double dist = std::fabs(d);
  if (!closed) {
    const int s = i == n - 1 ? n - 2 : i;
    if (IsLeftOrOn(pick, Pt(s), Pt(s + 1))) dist = -dist;
  } else if (PointInPolygon(pick, kPointTol) != 1) {
    dist = -dist;
  }
  out.Clear();
  std::vector<ListVertex> curve;
  bool curveClosed = false;
  if (host.OffsetPolyline(vertices, closed != 0, dist, curve, curveClosed)) {
    if (curve.size() > 1)
      for (const ListVertex& v : curve) out.AppendVertex(v.x, v.y, v.bulge);
    out.closed = curveClosed ? 1 : 0;
  }
  return out.Count() >= 1 ? 1 : 0;
}

int VertexList::FirstBoundaryCrossing(const Point2& a, const Point2& b, Point2* out) const {
  const int n = Count();
  for (int i : SegmentStartsClosingFirst()) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    ArcDef arc;
    if (StraightBulge(V(i).bulge) || !ArcFromBulge(s, e, V(i).bulge, &arc)) {
      Point2 x;
      if (LineLineIntersect(s, e, a, b, kPointTol, 1, &x)) {
        *out = x;
        return 1;
      }
      continue;
    }
    Point2 x1, x2;
    if (SegmentArcIntersect(a, b, arc, 1, &x1, &x2) >= 1) {
      *out = x1;
      return 1;
    }
  }
  return 0;
}

int VertexList::FirstCrossingWith(const Point2& a, const Point2& b, const VertexList& list, Point2* out) {
  for (int i = 0; i + 2 < list.Count(); ++i) {
    if (!StraightBulge(list.V(i).bulge)) continue;
    const Point2 s = list.Pt(i), e = list.Pt(i + 1);
    Point2 x;
    if (LineLineIntersect(a, b, s, e, kPointTol, 1, &x)) {
      if (Near(x, b, 1e-7)) continue;
      *out = x;
      return 1;
    }
    if (QryNearLine(a, s, e, 1e-7)) {
      *out = a;
      return 1;
    }
  }
  return 0;
}

}  // namespace plovit::plugin
