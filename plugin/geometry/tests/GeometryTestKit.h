// Building vertex lists in tests, and a host that records what the lists
// make and show.
#pragma once

#include "VertexList.h"

#include <initializer_list>
#include <vector>

namespace plovit::plugin::testkit {

struct V {
  double x, y, bulge = 0;
};

inline VertexList MakeList(std::initializer_list<V> pts, bool closed) {
  VertexList l;
  l.Reset();
  l.closed = closed ? 1 : 0;
  for (const V& v : pts) l.AppendVertex(v.x, v.y, v.bulge);
  return l;
}

inline VertexList MakeList(const std::vector<V>& pts, bool closed) {
  VertexList l;
  l.Reset();
  l.closed = closed ? 1 : 0;
  for (const V& v : pts) l.AppendVertex(v.x, v.y, v.bulge);
  return l;
}

struct RecordingHost : VertexListHost {
  struct Poly {
    PolylineProps props;
    std::vector<ListVertex> vertices;
    bool linked = false;
  };
  std::vector<Poly> polylines;
  std::vector<std::pair<Point2, Point2>> vectors;
  bool refuse = false;
  bool MakeLwPolyline(const PolylineProps& props, const std::vector<ListVertex>& vertices,
                      const EntityLinks* links) override {
    if (refuse) return false;
    polylines.push_back({props, vertices, links != nullptr});
    return true;
  }
  void DrawVector(const Point2& a, const Point2& b, int, int) override { vectors.emplace_back(a, b); }
  bool OffsetPolyline(const std::vector<ListVertex>&, bool, double, std::vector<ListVertex>&, bool&) override {
    return false;
  }
};

}  // namespace plovit::plugin::testkit
