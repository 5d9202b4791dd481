// Crossings between two vertex lists inserted into both as flagged vertices,
// and the cut of a closed list by a line segment or by a second list.
#include "VertexList.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

namespace {

// The start vertex of a straight segment counts as a crossing with the line
// a-b when it lies within 1e-7 of it; only where a-b reaches (a vertex on
// the line's extension beyond the cutting segment meets nothing).
bool CutVertexOnLine(const Point2& p, const Point2& a, const Point2& b) {
  Point2 foot;
  ProjectOnLine(p, a, b, kPointTol, 0, &foot);
  return Dist2D(p, foot) <= 1e-7 && PointOnSegment(p, a, b, 1e-7);
}

}  // namespace

int MarkedVertexList::CompareMarks(const CrossingMark& a, const CrossingMark& b) {
  if (a.start != b.start) return a.start < b.start ? -1 : 1;
  if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
  return 0;
}

void MarkedVertexList::SortMarks(int first, int last) {
  if (first < 0 || last >= MarkCount() || first >= last) return;
  std::stable_sort(marks.begin() + first, marks.begin() + last + 1,
                   [](const CrossingMark& a, const CrossingMark& b) { return CompareMarks(a, b) < 0; });
}

void MarkedVertexList::SortMarks() { SortMarks(0, MarkCount() - 1); }

int MarkedVertexList::FindMark(const CrossingMark& m, double tol) const {
  for (int i = MarkCount() - 1; i >= 0; --i) {
    const CrossingMark& k = marks[static_cast<size_t>(i)];
    if (k.start == m.start && k.end != m.end && Dist2D(k.x, k.y, m.x, m.y) <= tol) return i;
  }
  return -1;
}

void MarkedVertexList::AddMark(const CrossingMark& mark) {
  if (FindMark(mark, kPointTol) >= 0) return;
  marks.push_back(mark);
}

void MarkedVertexList::MarkCrossing(const Point2& p, int a, int b) {
  const int n = Count();
  if (a < 0 || b < 0 || a >= n || b >= n) return;
  CrossingMark m;
  m.x = p.x;
  m.y = p.y;
  if (Near(p, Pt(a), kPointTol)) {
    m.start = m.end = a;
  } else if (Near(p, Pt(b), kPointTol)) {
    m.start = m.end = b;
  } else {
    m.start = a;
    m.end = b;
    if (StraightBulge(V(a).bulge)) {
      m.distance = Dist2D(Pt(a), p);
    } else {
      ArcDef arc;
      if (ArcFromBulge(Pt(a), Pt(b), V(a).bulge, &arc)) {
        const double part = BulgeFromCenter(Pt(a), p, arc.centre, arc.sweep);
        m.distance = ArcLength(arc.radius, SweepFromBulge(Pt(a), p, part, arc.radius));
      }
    }
  }
  AddMark(m);
}

void MarkedVertexList::ClearMarked() {
  Clear();
  marks.clear();
}

void MarkedVertexList::ApplyMarks() {
  if (marks.empty() || vertices.empty()) return;
  SortMarks();
  for (int k = MarkCount() - 1; k >= 0; --k) {
    const CrossingMark m = marks[static_cast<size_t>(k)];
    const int n = Count();
    if (m.start < 0 || m.end < 0 || m.start >= n || m.end >= n) continue;
    const Point2 p{m.x, m.y};
    if (m.start != m.end && !NearEqual(m.distance, 0, kPointTol)) {
      if (StraightBulge(V(m.start).bulge)) {
        InsertVertex(m.start + 1, p, 0, 0, 1);
        continue;
      }
      ArcDef arc;
      const Point2 s = Pt(m.start), e = Pt(m.end);
      if (!ArcFromBulge(s, e, V(m.start).bulge, &arc)) continue;
      SetVertex(m.start, s, BulgeFromCenter(s, p, arc.centre, arc.sweep), 0, 0);
      InsertVertex(m.start + 1, p, BulgeFromCenter(p, e, arc.centre, arc.sweep), 0, 1);
      if (m.end == 0)
        for (int j = 0; j < k; ++j)
          if (marks[static_cast<size_t>(j)].end == 0) marks[static_cast<size_t>(j)].end = m.start + 1;
      continue;
    }
    const ListVertex& v = V(m.start);
    SetVertex(m.start, p, v.bulge, 0, 1);
  }
}

int MarkMutualCrossings(VertexList& a, VertexList& b) {
  MarkedVertexList ma, mb;
  ma.CopyFrom(a);
  mb.CopyFrom(b);
  const int na = ma.Count(), nb = mb.Count();
  if (na > 1 && nb > 1) {
    const int segA = ma.closed ? na : na - 1;
    const int segB = mb.closed ? nb : nb - 1;
    for (int i = 0; i < segA; ++i) {
      const int d = (i + 1) % na;
      const Point2 a1 = ma.Pt(i), a2 = ma.Pt(d);
      ArcDef arcA;
      const bool bulgedA = !StraightBulge(ma.V(i).bulge) && ArcFromBulge(a1, a2, ma.V(i).bulge, &arcA);
      for (int j = 0; j < segB; ++j) {
        const int c = (j + 1) % nb;
        const Point2 b1 = mb.Pt(j), b2 = mb.Pt(c);
        ArcDef arcB;
        const bool bulgedB = !StraightBulge(mb.V(j).bulge) && ArcFromBulge(b1, b2, mb.V(j).bulge, &arcB);
        Point2 xs[2];
        int count = 0;
        if (!bulgedA && !bulgedB) {
          Point2 x;
          if (LineLineIntersect(a1, a2, b1, b2, kPointTol, 1, &x)) {
            if (!Near(x, a2, 1e-7)) xs[count++] = x;
          } else if (CutVertexOnLine(a1, b1, b2)) {
            xs[count++] = a1;
          }
        } else if (!bulgedA) {
          count = SegmentArcIntersect(a1, a2, arcB, 1, &xs[0], &xs[1]);
        } else if (!bulgedB) {
          count = SegmentArcIntersect(b1, b2, arcA, 1, &xs[0], &xs[1]);
        } else {
          count = ArcArcIntersect(arcA, arcB, &xs[0], &xs[1]);
        }
        for (int k = 0; k < count; ++k) {
          ma.MarkCrossing(xs[k], i, d);
          mb.MarkCrossing(xs[k], j, c);
        }
      }
    }
  }
  const int found = ma.MarkCount();
  ma.ApplyMarks();
  mb.ApplyMarks();
  auto rebuild = [](VertexList& target, const MarkedVertexList& from) {
    target.Clear();
    target.CopyPropertiesFrom(from);
    for (const ListVertex& v : from.vertices) target.AppendVertex(v.x, v.y, v.bulge, v.param, v.crossing);
  };
  rebuild(a, ma);
  rebuild(b, mb);
  return found;
}

int VertexList::CutByLine(const Point2& a, const Point2& b, int keep, int* count, VertexList& out) const {
  out.Clear();
  const int n = Count();
  if (!closed || n < 2) return 0;
  out.closed = 1;
  bool keeping = keep != 0;
  int crossings = 0;
  for (int i = 0; i < n; ++i) {
    const Point2 s = Pt(i), e = Pt((i + 1) % n);
    const double bulge = V(i).bulge;
    ArcDef arc;
    if (StraightBulge(bulge)) {
      Point2 x;
      bool crossed = false;
      if (LineLineIntersect(s, e, a, b, kPointTol, 1, &x)) {
        crossed = !Near(x, e, 1e-7);
      } else if (CutVertexOnLine(s, a, b)) {
        x = s;
        crossed = true;
      }
      if (crossed) {
        if (keeping) out.AppendVertex(s, 0);
        out.AppendVertex(x, 0);
        ++crossings;
        keeping = !keeping;
      } else if (keeping) {
        out.AppendVertex(s, bulge);
      }
      continue;
    }
    if (!ArcFromBulge(s, e, bulge, &arc)) {
      if (keeping) out.AppendVertex(s, bulge);
      continue;
    }
    Point2 xs[2];
    const int found = SegmentArcIntersect(a, b, arc, 1, &xs[0], &xs[1]);
    Point2 kept[2];
    int k = 0;
    for (int j = 0; j < found; ++j)
      if (!Near(xs[j], e, kPointTol)) kept[k++] = xs[j];
    if (k == 0) {
      if (keeping) out.AppendVertex(s, bulge);
    } else if (k == 1) {
      if (keeping) {
        out.AppendVertex(s, BulgeFromCenter(s, kept[0], arc.centre, arc.sweep));
        out.AppendVertex(kept[0], 0);
      } else {
        out.AppendVertex(kept[0], BulgeFromCenter(kept[0], e, arc.centre, arc.sweep));
      }
      ++crossings;
      keeping = !keeping;
    } else {
      if (keeping) {
        out.AppendVertex(s, BulgeFromCenter(s, kept[0], arc.centre, arc.sweep));
        out.AppendVertex(kept[0], 0);
        out.AppendVertex(kept[1], BulgeFromCenter(kept[1], e, arc.centre, arc.sweep));
      } else {
        out.AppendVertex(kept[0], BulgeFromCenter(kept[0], kept[1], arc.centre, arc.sweep));
        out.AppendVertex(kept[1], 0);
      }
      crossings += 2;
    }
  }
  if (crossings > 0 && crossings % 2 == 0) {
    if (count) *count = crossings;
    return 1;
  }
  out.Clear();
  return 0;
}

int VertexList::CutByList(VertexList cutter, int keep, int* count, VertexList& out) const {
  out.Clear();
  if (count) *count = 0;
  VertexList a;
  a.CopyFrom(*this);
  const int marks = MarkMutualCrossings(a, cutter);
  if (marks < 2 || Count() < 2 || !closed || cutter.Count() <= 1) {
    out.CopyFrom(*this);
    return 1;
  }
  auto atCrossing = [&a](const Point2& p) { return a.FindVertex(p, 1) >= 0; };
  if (cutter.Count() >= 3) {
    while (cutter.Count() > 2 && !atCrossing(cutter.Pt(cutter.Count() - 1))) cutter.RemoveVertexAt(cutter.Count() - 1);
    if (cutter.Count() >= 3)
      while (cutter.Count() > 2 && !atCrossing(cutter.Pt(0))) cutter.RemoveVertexAt(0);
  }
  // The kept boundary; a crossing where the kept part leaves the outline
  // (met while keeping) is marked 2: the cutting list runs on from it to the
  // next crossing. A crossing where the outline is taken up again (1) is
  // followed by the outline, even when the next crossing comes straight
  // after it, so a part held between two crossings and the cutting list
  // alone is built too.
  VertexList builder;
  builder.closed = 1;
  bool keeping = keep != 0;
  int crossings = 0;
  for (const ListVertex& v : a.vertices) {
    const bool nearLast = builder.Count() > 0 && Near(v.Pt(), builder.vertices.back().Pt(), kPointTol);
    if (v.crossing == 1) {
      ++crossings;
      if (!nearLast) builder.vertices.push_back({v.x, v.y, keeping ? 0.0 : v.bulge, 0, keeping ? 2 : 1});
      keeping = !keeping;
    } else if (keeping && !nearLast) {
      builder.vertices.push_back({v.x, v.y, v.bulge, 0, 0});
    }
  }
  if (builder.Count() >= 2) {
    out.closed = 1;
    const int nb = builder.Count();
    for (int i = 0; i < nb; ++i) {
      const ListVertex& v = builder.V(i);
      out.AppendVertex(v.x, v.y, v.bulge);
      const ListVertex& w = builder.V((i + 1) % nb);
      if (v.crossing != 2 || w.crossing == 0) continue;
      const int i1 = cutter.FindVertex(v.Pt(), 1);
      const int i2 = cutter.FindVertex(w.Pt(), 1);
      if (i1 < 0 || i2 < 0) return 0;
      if (std::abs(i1 - i2) >= 2) {
        const int step = i2 > i1 ? 1 : -1;
        for (int j = i1 + step; j != i2; j += step) {
          const ListVertex& c = cutter.V(j);
          out.AppendVertex(c.x, c.y, c.bulge, c.param);
        }
      }
    }
  }
  if (crossings == 0) {
    out.CopyFrom(*this);
    return 1;
  }
  if (crossings % 2 == 0) {
    if (count) *count = crossings;
    return 1;
  }
  out.Clear();
  return 0;
}

}  // namespace plovit::plugin
