// Triangulation of one simple polygon ring (no holes) into triangles given as
// vertex indexes, through its trapezoidal decomposition: every vertex is
// extended vertically to the nearest sides above and below it inside the
// ring; the vertices so seen by a side form a monotone mountain over it,
// which is cut into triangles ear by ear.
//
// The decomposition is found by a plane sweep over the vertices (the sides
// under the sweep line kept in order, in blocks searched through their top
// sides), O(n log n) for any simple ring and independent of the vertex
// order; the x coordinate is sheared by 1e-6 y so that no two distinct
// vertices share an x.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace plovit {

struct TTriangPoint {
  double x = 0, y = 0;
};
using TTriangPolygon = std::vector<TTriangPoint>;  // one ring, first vertex not repeated
using TTriangTriangle = std::array<int32_t, 3>;
using TTriangTriangles = std::vector<TTriangTriangle>;

// True with at least one triangle, each counter-clockwise (X right, Y up).
// A vertex repeated right after itself is left out (the triangles name the
// first of each run). False for fewer than three distinct vertices or a
// coordinate that is not a finite number (Triangles untouched both times),
// or when no triangle came out. Self-crossing rings are not detected as such: their
// triangles need not cover the ring (the caller compares areas).
bool TriangulatePolygon(const TTriangPolygon& Polygon, TTriangTriangles& Triangles);

}  // namespace plovit
