// Markers along a vertex list, the crossings of label boxes with it, and
// the drawing of the line in pieces that stop at the boxes.
#include "VertexList.h"

#include <cmath>

namespace plovit::plugin {

void VertexList::PlaceMarkersEvery(double spacing, double minRest) {
  markers.clear();
  labelCrossings.clear();
  const double total = length;
  std::vector<double> targets;
  if (spacing > 0 && total >= 2 * spacing) {
    for (double d = spacing; d < total; d += spacing) targets.push_back(d);
    // The rest is what follows the last marker: on a length of whole
    // spacings the marker that would end the line is not placed, and the
    // one before it keeps a whole spacing after it.
    if (!closed && !targets.empty() && total - targets.back() <= minRest) targets.pop_back();
  } else if (total > 10 * minRest) {
    targets.push_back(total / 1.9);
  }
  size_t next = 0;
  double sum = 0;
  for (int i = 0; i + 1 < Count() && next < targets.size(); ++i) {
    const Point2 s = Pt(i), e = Pt(i + 1);
    const double seg = Dist2D(s, e);
    sum += seg;
    const double angle = AngleOf(s, e);
    while (next < targets.size() && targets[next] < sum) {
      const Point2 m = Polar(s, angle, targets[next] - (sum - seg));
      markers.push_back({m.x, m.y, angle});
      ++next;
    }
  }
}

void VertexList::PlaceEndMarkers() {
  markers.clear();
  labelCrossings.clear();
  const int n = Count();
  if (closed || n < 2 || Dist2D(Pt(0), Pt(n - 1)) <= kClosedTol) return;
  markers.push_back({V(0).x, V(0).y, AngleOf(Pt(0), Pt(1))});
  markers.push_back({V(n - 1).x, V(n - 1).y, AngleOf(Pt(n - 2), Pt(n - 1))});
}

void VertexList::CollectLabelCrossings(const Point2 corners[4], const Point2& boxCentre) {
  const int n = Count();
  if (n < 2) return;
  const double r = Dist2D(corners[0], boxCentre) + 0.001;
  const Point2 edges[4][2] = {{corners[0], corners[3]},
                              {corners[3], corners[2]},
                              {corners[2], corners[1]},
                              {corners[1], corners[0]}};
  for (int j = 0; j + 1 < n; ++j) {
    const Point2 s = Pt(j), e = Pt(j + 1);
    Point2 foot;
    const bool near = Dist2D(s, boxCentre) <= r || Dist2D(e, boxCentre) <= r ||
                      (ProjectOnLine(boxCentre, s, e, kPointTol, 1, &foot) && Dist2D(foot, boxCentre) <= r);
    if (!near) continue;
    const double param = V(j).param;
    if (PointOnSegment(boxCentre, s, e, 1e-5) || Near(boxCentre, s, kPointTol))
      labelCrossings.push_back({boxCentre.x, boxCentre.y, Dist2D(s, boxCentre), 1, j, param});
    int added = 0;
    for (int k = 0; k < 4 && added < 2; ++k) {
      Point2 x;
      if (!SegmentLineCrossing(s, e, edges[k][0], edges[k][1], &x)) continue;
      labelCrossings.push_back({x.x, x.y, Dist2D(s, x), 2, j, param});
      ++added;
    }
  }
}

int VertexList::BuildGapSequence() {
  gaps.clear();
  if (labelCrossings.empty() || markers.empty()) return 0;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 0; k + 1 < labelCrossings.size(); ++k) {
      LabelCrossing& a = labelCrossings[k];
      LabelCrossing& b = labelCrossings[k + 1];
      if (a.segment == b.segment && a.distance > b.distance) {
        SwapValues(a, b);
        swapped = true;
        break;
      }
    }
  }
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const int16_t kind = !closed && (i == 0 || i == n - 1) ? 2 : 0;
    gaps.push_back({V(i).x, V(i).y, kind});
    // Every crossing of the segment follows, so two labels on one long
    // segment each keep their gap.
    for (const LabelCrossing& c : labelCrossings)
      if (c.segment == i) gaps.push_back({c.x, c.y, c.kind});
  }
  return 1;
}

void VertexList::DrawWithGaps(VertexListHost& host, bool& drawError) const {
  PolylineProps props = Props();
  props.closed = 0;
  const int count = static_cast<int>(gaps.size());
  int a = 0;
  for (int k = 0; k < count; ++k)
    if (gaps[static_cast<size_t>(k)].kind == 1) {
      a = k;
      break;
    }
  std::vector<Point2> collected;
  bool inGap = true;
  auto make = [&](bool reversed) {
    std::vector<ListVertex> piece;
    for (size_t k = 0; k < collected.size(); ++k) {
      const Point2& p = reversed ? collected[collected.size() - 1 - k] : collected[k];
      piece.push_back({p.x, p.y, 0, 0, 0});
    }
    if (!host.MakeLwPolyline(props, piece, nullptr)) drawError = true;
    collected.clear();
  };
  auto visit = [&](int k, bool reversed) {
    const GapPoint& g = gaps[static_cast<size_t>(k)];
    if (g.kind == 2) inGap = !inGap;
    if (inGap) {
      if (!collected.empty()) {
        collected.push_back({g.x, g.y});
        make(reversed);
      }
    } else {
      collected.push_back({g.x, g.y});
    }
  };
  for (int k = a; k < count; ++k) visit(k, false);
  if (closed) {
    for (int k = 0; k < a; ++k) visit(k, false);
  } else {
    collected.clear();
    inGap = true;
    for (int k = a; k >= 0; --k) visit(k, true);
  }
}

}  // namespace plovit::plugin
