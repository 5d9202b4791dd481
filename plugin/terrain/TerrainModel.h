// The terrain model: the 3D faces of a drawing reduced to vertices and faces
// (a quadrilateral a-b-c-d is used as the triangles a-b-d and b-c-d), its
// heights, and the level lines of one level traced through every face,
// chained into plan vertex lists, with the outlines of faces lying flat at
// the level. One module-wide model serves the LISP functions.
#pragma once

#include "PlaneGeometry.h"
#include "VertexList.h"

#include <cstdint>
#include <vector>

namespace plovit::plugin {

struct ModelFace {
  int32_t a = 0, b = 0, c = 0, d = 0;
  bool IsTriangle() const { return c == d; }
};

struct PlanSegment {
  Point2 p, q;
};

class TerrainModel {
 public:
  static constexpr double kNoLevelLow = 3.4e38;

  std::vector<Point3> vertices;
  std::vector<ModelFace> faces;
  std::vector<PlanSegment> levelSegments;
  std::vector<PlanSegment> flatEdges;
  std::vector<VertexList> traced;
  double minLevel = 0, maxLevel = 0;
  double level = 0;
  double viewTwist = 0;

  void AddVertex(double x, double y, double z);
  // Appends a face; a fourth vertex equal to (or within 1e-6 of) the first or
  // the third makes a triangle. False, nothing appended, when an index does
  // not name a loaded vertex.
  bool AddFace(int32_t a, int32_t b, int32_t c, int32_t d);
  // Empties the lists; minimum, maximum and the level stay.
  void Clear();
  // Clear, then minimum 3.4e38, maximum -3.4e38, level 0, view twist 0.
  void Reset();
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  int FaceCount() const { return static_cast<int>(faces.size()); }
  // The height on the first triangle (load order; a quadrilateral as a-b-d
  // then b-c-d) holding the plan point, boundary included.
  bool HeightAt(double x, double y, double& z) const;

  // The chords of the current level through every face and the edges of faces
  // lying flat at it (the traced lines, level segments and flat edges emptied first).
  void TraceLevelSegments();
  // Joins the level segments into traced lines (appended), then empties them.
  void ChainLevelSegments();
  // The flat edges no second flat face shares, chained as outlines.
  void TraceFlatOutlines();
  // The three steps in order for one level.
  void TraceLevel(double at);

 private:
  const Point3& V(int32_t i) const { return vertices[static_cast<size_t>(i)]; }
};

// The plug-in's one model.
TerrainModel& Terrain();

}  // namespace plovit::plugin
