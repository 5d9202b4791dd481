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

// Why a ring gave no triangles.
enum class TTriangFault {
  None,
  TooFewVertices,  // fewer than three distinct vertices
  NotFinite,       // a coordinate that is no number or infinite
  SelfCrossing,    // two sides cross, overlap, or the ring passes through itself at a point
  NoTriangles,     // nothing came out (the triangles would not cover the ring)
};
struct TTriangRefusal {
  TTriangFault Fault = TTriangFault::None;
  // For SelfCrossing, the two sides met (side i runs from vertex i to the
  // next one, numbered in the ring as given); -1 otherwise.
  int SideA = -1, SideB = -1;
  // One line for the user, in English (callers show their own message).
  const char* Text() const;
};

// True with at least one triangle, each counter-clockwise (X right, Y up),
// covering the ring. A vertex repeated right after itself is left out (the
// triangles name the first of each run); the ring may touch itself at a
// vertex. False, with the reason in Why when given: fewer than three distinct
// vertices or a coordinate that is not a finite number (Triangles untouched
// both times), a ring that crosses itself (two sides that cross, sides that
// overlap along a stretch, a spike folding back over itself, or a vertex
// where the ring passes to the other side of a side or of itself), or when
// no triangle came out.
bool TriangulatePolygon(const TTriangPolygon& Polygon, TTriangTriangles& Triangles,
                        TTriangRefusal* Why = nullptr);

}  // namespace plovit
