// The area divider's picks, preparation and the searches of each kind.
#include "AreaDivider.h"

#include "ListHost.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

namespace {

constexpr int kDivBisectSteps = 300;
constexpr int kDivRounds = 90;

Point2 DivMid(const Point2& p, const Point2& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

}  // namespace

AreaDivider& Divider() {
  static AreaDivider divider;
  return divider;
}

AreaDivider::AreaDivider() { Reset(); }

VertexListHost& AreaDivider::Host() { return host ? *host : PluginListHost(); }

void AreaDivider::Reset() {
  kind = 0;
  frameSwitch = deleteSwitch = side = 0;
  a = b = c = d = e = Point2{};
  minFrameWidth = rayLength = 0;
  areaFactor = 1;
  decimals = 2;
  areaSuffix.clear();
  outline.Reset();
  path.Reset();
  path.closed = 0;
  part.Reset();
  remainder.Reset();
}

void AreaDivider::ClearLists() {
  outline.Clear();
  path.Clear();
  part.Clear();
  remainder.Clear();
}

void AreaDivider::SetRayLength() {
  outline.ComputeExtents();
  rayLength = 10 * outline.Diagonal();
  if (kind >= 5 && kind <= 8) rayLength += 2 * Dist2D(a, b);
}

void AreaDivider::CutLineThrough(const Point2& p, double angle, int bothWays) {
  l1 = Polar(p, angle, rayLength);
  l2 = bothWays == 1 ? Polar(p, angle + kGeoPi, rayLength) : p;
}

int AreaDivider::AddPathSide(const Point2& p, const Point2& q) {
  const int n = path.Count();
  if (n == 0) {
    path.AppendVertex(p, 0);
    path.AppendVertex(q, 0);
    return 1;
  }
  if (n == 1) return 0;
  const Point2 f = path.Pt(0), g = path.Pt(1), y = path.Pt(n - 2), z = path.Pt(n - 1);
  auto same = [](const Point2& u, const Point2& v) { return Near(u, v, kPointTol); };
  if (same(p, z)) {
    if (!same(q, y)) path.AppendVertex(q, 0);
    return 1;
  }
  if (same(q, z)) {
    if (same(p, y)) return 0;
    path.AppendVertex(p, 0);
    return 1;
  }
  if (same(p, f)) {
    if (same(q, g)) return 0;
    path.InsertVertex(0, q, 0);
    return 1;
  }
  if (same(q, f)) {
    if (same(p, g)) return 0;
    path.InsertVertex(0, p, 0);
    return 1;
  }
  return 0;
}

int AreaDivider::PreviewVectors(double tol, Point2 out[4]) {
  Point2 s1, s2;
  int answer = 0;
  switch (kind) {
    case 1:
      if (outline.FindSegmentAt(a, tol, 0, &s1, &s2)) {
        a = s1;
        b = s2;
      } else if (outline.FindSegmentAt(a, tol, 1, &s1, &s2)) {
        a = s1;
        b = s2;
        PerpendicularAt(a, b);
      } else {
        return 0;
      }
      answer = 1;
      break;
    case 2:
    case 3: {
      if (kind == 3) {
        if (outline.FindSegmentAt(a, tol, 0, &s1, &s2)) {
          b = Polar(a, AngleOf(s1, s2) + kGeoPi / 2, 100);
        } else if (outline.FindSegmentAt(a, tol, 1, &s1, &s2)) {
          a = s1;
          b = s2;
        } else {
          return 0;
        }
      }
      Point2 p = a, q = b, op, oq;
      outline.SpanAcrossExtents(p, q, &op, &oq);
      out[2] = p;
      out[3] = q;
      answer = 2;
      break;
    }
    case 4:
      if (!outline.FindSegmentAt(a, tol, 0, &s1, &s2)) return 0;
      a = s1;
      b = s2;
      answer = 1;
      break;
    case 5: {
      if (outline.FindSegmentAt(a, tol, 0, &s1, &s2)) {
        Point2 foot;
        ProjectOnLine(a, s1, s2, kPointTol, 0, &foot);
        if (!PointOnSegment(foot, s1, s2, kPointTol)) return 0;
        a = foot;
      } else if (outline.FindSegmentAt(a, tol, 1, &s1, &s2)) {
        a = s1;
      } else {
        return 0;
      }
      answer = 3;
      break;
    }
    case 6:
    case 7:
    case 8:
      if (!outline.FindSegmentAt(a, tol, 0, &s1, &s2) || !AddPathSide(s1, s2)) return 0;
      a = s1;
      b = s2;
      answer = 1;
      break;
    default:
      return 0;
  }
  out[0] = a;
  out[1] = b;
  return answer;
}

int AreaDivider::PreviewSecondSide(double tol, Point2 out[4]) {
  if (kind != 4) return 1;
  Point2 s1, s2;
  if (!outline.FindSegmentAt(c, tol, 0, &s1, &s2)) return 1;
  c = s1;
  d = s2;
  if (SameSegment(a, b, c, d, kPointTol)) return 2;
  out[0] = c;
  out[1] = d;
  out[2] = DivMid(a, b);
  out[3] = DivMid(c, d);
  return 0;
}

int AreaDivider::PathLength(double* length) {
  if (kind != 6 || path.Count() < 2) return 0;
  if (Near(e, path.Pt(path.Count() - 1), kPointTol)) path.Reverse();
  if (!Near(e, path.Pt(0), kPointTol)) return 0;
  *length = path.ComputeLength();
  return 1;
}

void AreaDivider::Prepare() {
  if ((kind == 7 || kind == 8) && path.IsStraight(1e-8)) {
    kind = 1;
    a = path.Pt(0);
    b = path.Pt(1);
  }
  const double ab = AngleOf(a, b);
  if (kind == 1) {
    outline.ComputeExtents();
    outline.ComputeLabelPlacement(0);
    if (AngleInRange(AngleOf(a, outline.labelPoint), ab + kGeoPi, ab)) std::swap(a, b);
  } else if (kind == 2 || kind == 3) {
    if (AngleInRange(AngleOf(a, e), ab, ab + kGeoPi)) std::swap(a, b);
  } else if (kind == 4) {
    Point2 m = DivMid(a, b), n = DivMid(c, d);
    if (IsLeftOf(e, m, n)) std::swap(m, n);
    if (IsLeftOf(a, m, n)) std::swap(a, b);
    if (IsLeftOf(c, m, n)) std::swap(c, d);
  } else if (kind == 6) {
    pathDistance = 0;
    if (path.Count() < 2) return;
    a = b = path.Pt(0);
    const int i0 = outline.FindVertex(path.Pt(0)), i1 = outline.FindVertex(path.Pt(1));
    if (i0 < 0) return;
    const int n = outline.Count();
    const int next = (i0 + 1) % n, prev = (i0 + n - 1) % n;
    const int away = next == i1 ? prev : next;
    const Point2 third = Polar(outline.Pt(i0), AngleOf(outline.Pt(i0), outline.Pt(away)),
                               Dist2D(outline.Pt(i0), outline.Pt(away)) / 3);
    if (outline.PointOnBoundary(third)) a = third;
  } else if (kind == 7 || kind == 8) {
    if (path.Count() < 2) return;
    s = path.Pt(0);
    path.ComputeExtents();
    outline.ComputeExtents();
    const double ext = 2 * std::max(path.Diagonal(), outline.Diagonal());
    const int n = path.Count();
    ListVertex& first = path.V(0);
    const Point2 f = Polar(path.Pt(0), AngleOf(path.Pt(1), path.Pt(0)), ext);
    first.x = f.x;
    first.y = f.y;
    const Point2 l = Polar(path.Pt(n - 1), AngleOf(path.Pt(n - 2), path.Pt(n - 1)), ext);
    path.V(n - 1).x = l.x;
    path.V(n - 1).y = l.y;
    if (kind == 8) {
      const int i = outline.NearestElement(e);
      Point2 foot;
      const int seg = outline.NearestSegment(e, 0, kPointTol, &foot);
      if (i >= 0 && seg == i && Dist2D(e, foot) <= Dist2D(e, outline.Pt(i))) c = foot;
      else if (i >= 0) c = outline.Pt(i);
      d = e;
      if (i >= 0) {
        const int on = outline.Count();
        const int si = !outline.closed && i == on - 1 ? on - 2 : i;
        side = IsLeftOrOn(e, outline.Pt(si), outline.Pt((si + 1) % on)) ? 1 : 0;
      }
    }
  }
}

void AreaDivider::AdvanceAlongPath(double distance) {
  if (path.Count() < 2) return;
  const double before = pathDistance;
  pathDistance += std::max(distance, 0.0);
  a = path.Pt(0);
  if (NearEqual(distance, 0, kPointTol)) return;
  const double total = path.ComputeLength();
  const int n = path.Count();
  if (pathDistance < total) {
    double sum = 0;
    int seg = 0, prevSeg = -1;
    for (int i = 0; i + 1 < n; ++i) {
      const double len = Dist2D(path.Pt(i), path.Pt(i + 1));
      if (prevSeg < 0 && before < sum + len) prevSeg = i;
      if (pathDistance < sum + len) {
        seg = i;
        b = Polar(path.Pt(i), AngleOf(path.Pt(i), path.Pt(i + 1)), pathDistance - sum);
        break;
      }
      sum += len;
    }
    if (prevSeg >= 0 && seg - prevSeg > 1) a = path.Pt(seg);
  } else {
    b = Polar(path.Pt(n - 1), AngleOf(path.Pt(n - 2), path.Pt(n - 1)), pathDistance - total);
  }
}

void AreaDivider::MakeStart(const Point2& p) {
  if (outline.FindVertex(p) < 0) outline.InsertPointOnBoundary(p);
  outline.RotateStartTo(p);
}

double AreaDivider::CutArea(int keep, VertexList& out, int* crossings) {
  out.Clear();
  int count = 0;
  if (!outline.CutByLine(l1, l2, keep, &count, out)) return -1;
  if (crossings) *crossings = count;
  return out.ComputeArea();
}

double AreaDivider::CutPathArea(const VertexList& cutPath, int keep, VertexList& out, int* crossings) {
  out.Clear();
  int count = 0;
  if (!outline.CutByList(cutPath, keep, &count, out)) return -1;
  if (crossings) *crossings = count;
  return out.ComputeArea();
}

bool AreaDivider::SearchParallel(double want) {
  const double alpha = AngleOf(a, b);
  const double j = outline.area;
  auto offset = [&](const Point2& p) { return (p.y - a.y) * std::cos(alpha) - (p.x - a.x) * std::sin(alpha); };
  Point2 f = outline.Pt(0), g = outline.Pt(0);
  double fy = kBigValue, gy = -kBigValue;
  auto consider = [&](const Point2& p) {
    const double y = offset(p);
    if (y < fy) {
      fy = y;
      f = p;
    }
    if (y > gy) {
      gy = y;
      g = p;
    }
  };
  const int n = outline.Count();
  for (int i = 0; i < n; ++i) {
    consider(outline.Pt(i));
    ArcDef arc;
    if (!outline.SegmentArc(i, &arc)) continue;
    for (double dir : {alpha - kGeoPi / 2, alpha + kGeoPi / 2})
      if (AngleInRange(dir, ArcRangeStart(arc), ArcRangeEnd(arc))) consider(ArcPointAt(arc, dir));
  }
  MakeStart(f);

  // brackets from the lines through the vertices (and points of arcs)
  VertexList cut;
  bool haveUpper = false, haveLower = false;
  double upperArea = 0, lowerArea = 0;
  Point2 upper, lower;
  auto tryAt = [&](const Point2& p) {
    CutLineThrough(p, alpha, 1);
    const double got = CutArea(1, cut, nullptr);
    if (got < 0 || got < areaTol || got > j - areaTol) return;
    if (got >= want && (!haveUpper || got < upperArea)) {
      haveUpper = true;
      upperArea = got;
      upper = p;
    }
    if (got <= want && (!haveLower || got > lowerArea)) {
      haveLower = true;
      lowerArea = got;
      lower = p;
    }
  };
  const int m = outline.Count();
  for (int i = 0; i < m; ++i) {
    ArcDef arc;
    if (!outline.SegmentArc(i, &arc)) {
      tryAt(outline.Pt(i));
      continue;
    }
    for (int k = 0; k < 12; ++k) tryAt(ArcPointAt(arc, arc.start + k * arc.sweep / 12));
  }
  if (!haveUpper || !haveLower) {
    upper = g;
    lower = f;
  }
  const Point2 f2 = Polar(f, alpha + kGeoPi / 2, 1);
  if (!LineLineIntersect(f, f2, upper, Polar(upper, alpha, 1), kPointTol, 0, &upper) ||
      !LineLineIntersect(f, f2, lower, Polar(lower, alpha, 1), kPointTol, 0, &lower))
    return false;
  Point2 mid = DivMid(lower, upper);
  for (int step = 0; step < kDivBisectSteps; ++step) {
    CutLineThrough(mid, alpha, 1);
    const double got = CutArea(1, part, &lastCrossings_);
    if (got >= 0 && Matches(got, want)) return true;
    if (got >= 0 && want < got) upper = mid;
    else lower = mid;
    mid = DivMid(lower, upper);
  }
  return false;
}

bool AreaDivider::SearchTwoSides(double want) {
  MakeStart(a);
  double lo = 0, hi = 1, f = 0.5;
  for (int step = 0; step < kDivBisectSteps; ++step) {
    p1 = Polar(a, AngleOf(a, b), f * Dist2D(a, b));
    p2 = Polar(c, AngleOf(c, d), f * Dist2D(c, d));
    CutLineThrough(DivMid(p1, p2), AngleOf(p1, p2), 1);
    const double got = CutArea(1, part, &lastCrossings_);
    if (got >= 0 && Matches(got, want)) return true;
    if (got >= 0 && want < got) hi = f;
    else lo = f;
    f = (lo + hi) / 2;
  }
  return false;
}

bool AreaDivider::SearchPivot(double want) {
  const double j = outline.area;
  MakeStart(a);
  const int bothWays = outline.PointInPolygon(b, kPointTol) == 1 ? 1 : 0;
  VertexList cut;
  auto areaAt = [&](double w, VertexList& out, int* crossings) {
    CutLineThrough(b, w, bothWays);
    return CutArea(1, out, crossings);
  };
  bool haveT = false, haveF = false;
  double tw = 0, fw = 0, tArea = 0, fArea = 0;
  auto round = [&](bool twoCrossings) {
    haveT = haveF = false;
    const int n = outline.Count();
    for (int i = 0; i < n; ++i) {
      const Point2 s0 = outline.Pt(i), s1 = outline.Pt((i + 1) % n);
      for (int k = 0; k <= 30; ++k) {
        const Point2 target = Polar(s0, AngleOf(s0, s1), Dist2D(s0, s1) * k / 30);
        const double w = AngleOf(b, target);
        int crossings = 0;
        const double got = areaAt(w, cut, &crossings);
        if (got < 0 || (twoCrossings && crossings > 2) || got < areaTol || got > j - areaTol) continue;
        if (got >= want && (!haveT || got < tArea)) {
          haveT = true;
          tArea = got;
          tw = w;
        }
        if (got <= want && (!haveF || got > fArea)) {
          haveF = true;
          fArea = got;
          fw = w;
        }
      }
    }
  };
  auto insertCrossingsOf = [&](double w) {
    CutLineThrough(b, w, bothWays);
    outline.InsertLineCrossings(l1, l2);
  };
  for (int r = 0; r < kDivRounds; ++r) {
    round(true);
    if (haveT == haveF) break;  // both found, or none (a further round finds none again)
    insertCrossingsOf(haveT ? tw : fw);
  }
  if (haveT != haveF) return false;
  if (!haveT) {
    for (int r = 0; r < kDivRounds; ++r) {
      round(false);
      if (!haveT && !haveF) return false;
      if (haveT && haveF) break;
      insertCrossingsOf(haveT ? tw : fw);
    }
    if (!haveT || !haveF) return false;
  }
  double w = MidAngle(fw, tw);
  const double first = areaAt(w, part, &lastCrossings_);
  if (!(first >= std::min(fArea, tArea) && first <= std::max(fArea, tArea))) {
    fw += kGeoPi;
    w = MidAngle(fw, tw);
  }
  for (int step = 0; step < kDivBisectSteps; ++step) {
    const double got = areaAt(w, part, &lastCrossings_);
    if (got >= 0 && Matches(got, want)) return true;
    if (got >= 0 && want < got) tw = w;
    else fw = w;
    w = MidAngle(fw, tw);
  }
  return false;
}

bool AreaDivider::MakeFrontagePath(double m, double beta, VertexList& cutPath) {
  if (kind == 7) {
    cutPath.CopyFrom(path);
    cutPath.Translate(m * std::cos(beta), m * std::sin(beta));
    return true;
  }
  Point2 toward;
  path.PerpendicularPoint(1, side, &toward);
  cutPath.Reset();
  if (NearEqual(m, 0, kPointTol)) {
    cutPath.CopyFrom(path);
    return true;
  }
  return path.OffsetThrough(Host(), toward, m, cutPath) == 1;
}

bool AreaDivider::SearchFrontage(double want, VertexList& cutPath) {
  const double beta = AngleOf(c, d);
  double h = -kBigValue, g = kBigValue;
  for (const ListVertex& v : outline.vertices) {
    const double along = (v.x - s.x) * std::cos(beta) + (v.y - s.y) * std::sin(beta);
    h = std::max(h, along);
    g = std::min(g, along);
  }
  const double w = h - g;
  MakeStart(s);
  if (path.Count() > 1 && outline.Count() > 1 && !Near(outline.Pt(1), path.Pt(1), kPointTol)) {
    outline.Reverse();
    outline.RotateStartTo(s);
  }
  double lo = 0, hi = w, m = w / 2;
  for (int step = 0; step < kDivBisectSteps; ++step) {
    double got = -1;
    if (MakeFrontagePath(m, beta, cutPath)) got = CutPathArea(cutPath, 1, part, &lastCrossings_);
    if (got >= 0 && Matches(got, want)) return true;
    if (got >= 0 && got > want) hi = m;
    else lo = m;
    m = (lo + hi) / 2;
  }
  return false;
}

bool AreaDivider::ComputePart(double want, double value, bool* touchesPart, bool* touchesRemainder) {
  part.Clear();
  remainder.Clear();
  *touchesPart = *touchesRemainder = false;
  if (outline.Count() < 2) return false;
  const double j = outline.ComputeArea();
  if (want - wholeTol <= j && j <= want + 10 * areaTol) {
    VertexListAssign(part, outline);
    outline.Clear();
    return true;
  }
  if (want > j) return false;
  lastCrossings_ = 0;
  VertexList cutPath;
  bool found = false;
  switch (kind) {
    case 1:
    case 2:
    case 3:
      found = SearchParallel(want);
      break;
    case 4:
      found = SearchTwoSides(want);
      break;
    case 5:
      found = SearchPivot(want);
      break;
    case 6:
      AdvanceAlongPath(value);
      found = SearchPivot(want);
      break;
    case 7:
    case 8:
      found = SearchFrontage(want, cutPath);
      break;
    default:
      return false;
  }
  if (!found || part.Count() < 2) {
    part.Clear();
    return false;
  }
  part.Simplify(1e-8);
  const bool many = lastCrossings_ > 2;
  auto overlaps = [&](const VertexList& l) {
    if (kind != 7 && kind != 8) return l.HasOverlapAlong(l1, l2);
    for (int i = 0; i + 1 < cutPath.Count(); ++i)
      if (l.HasOverlapAlong(cutPath.Pt(i), cutPath.Pt(i + 1))) return true;
    return false;
  };
  if (many) *touchesPart = overlaps(part);
  if (kind == 7 || kind == 8) {
    path.CopyFrom(cutPath);
    CutPathArea(path, 0, remainder, nullptr);
  } else {
    CutArea(0, remainder, nullptr);
  }
  remainder.Simplify(1e-8);
  if (remainder.Count() <= 1) remainder.Clear();
  if (many) *touchesRemainder = overlaps(remainder);
  return part.Count() >= 2;
}

int AreaDivider::NextRemainder() {
  outline.Clear();
  if (remainder.Count() <= 1) return 0;
  VertexList rest = remainder;
  if (NearEqual(rest.ComputeArea(), 0, areaTol)) return 0;
  outline.CopyFrom(remainder);
  outline.CopyPropertiesFrom(part);
  outline.closed = 1;
  switch (kind) {
    case 4:
      a = p1;
      c = p2;
      break;
    case 5: {
      Point2 v;
      if (outline.NearestVertexOnSegment(a, l1, l2, 0, &v)) {
        a = v;
        Point2 w;
        if (outline.NearestVertexOnSegment(a, l1, l2, 1e-5, &w)) a = Polar(a, AngleOf(a, w), 1e-5);
      } else {
        a = outline.Pt(0);
      }
      break;
    }
    case 6: {
      a = b;
      Point2 w;
      if (outline.NearestVertexOnSegment(a, l1, l2, 1e-5, &w)) {
        const Point2 moved = Polar(a, AngleOf(a, w), Dist2D(a, w) / 8);
        if (outline.PointOnBoundary(moved)) a = moved;
      }
      break;
    }
    case 7:
    case 8: {
      Point2 v;
      if (path.Count() >= 2 && outline.NearestVertexOnSegment(path.Pt(0), path.Pt(0), path.Pt(1), 1e-5, &v)) s = v;
      break;
    }
    default:
      break;
  }
  return 1;
}

void AreaDivider::ShowRemainder(int mode) {
  if (remainder.Count() < 2) return;
  remainder.CopyPropertiesFrom(outline);
  remainder.DrawTemporary(Host(), mode);
}

}  // namespace plovit::plugin
