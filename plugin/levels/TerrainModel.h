// The terrain model: the 3D faces of a drawing reduced to vertices and faces
// (a quadrilateral a-b-c-d is used as the triangles a-b-d and b-c-d), its
// heights, and the level lines of one level traced through every face,
// chained into plan vertex lists, with the outlines of faces lying flat at
// the level. One module-wide model serves the LISP functions.
#pragma once

#include "PlaneGeometry.h"
#include "VertexList.h"
#include "VertexList3D.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plovit::plugin {

struct ModelFace {
  int32_t a = 0, b = 0, c = 0, d = 0;
  bool IsTriangle() const { return c == d; }
};

struct PlanSegment {
  Point2 p, q;
};

// A piece of a draped line over one face, with heights on the face.
struct DrapePiece {
  Point3 p, q;
  int32_t dropped = 0;
};

// Where DrapeVertexListEx found its point on a made polyline.
struct DrapeLocated {
  int index = -1;          // the vertex, -1 when on none
  Point3 point;            // the vertex's coordinates
  double before = 0, after = 0;  // 3D lengths from the first vertex and to the last
};

// The arguments of a level-line run, in their order.
struct LevelLineSettings {
  bool labelIndex = false;
  std::u16string textStyle;
  double widthFactor = 1, textHeight = 1, labelDistance = 0;
  double indexWidth = 0, intermediateWidth = 0;
  double step = 1, origin = 0;
  int indexInterval = 0;
  bool smooth = false, atLevel = false;
  int indexColour = 0, intermediateColour = 0, decimals = 0;
  int degree = 3, samples = 8, parametrisation = 0;
  bool endLabels = false;
  int turnAtBoundary = 0;
  // An interval of 0 labels nothing; degree below 2 is 3, 0 samples are 8,
  // an unknown parametrisation is uniform.
  void Validate();
};

// A label placed in the run: its box (counter-clockwise, c0-c1 along the text)
// and its point on the line.
struct PlacedLabel {
  Point2 box[4];
  Point2 at;
};

class TerrainModel {
 public:
  static constexpr double kNoLevelLow = 3.4e38;

  std::vector<Point3> vertices;
  std::vector<ModelFace> faces;
  std::vector<PlanSegment> levelSegments;
  std::vector<DrapePiece> drapePieces;
  std::vector<PlanSegment> flatEdges;
  std::vector<VertexList> traced;
  double minLevel = 0, maxLevel = 0;
  double level = 0;
  double viewTwist = 0;
  LevelLineSettings settings;
  // the current line kind
  double lineWidth = 0;
  int lineColour = 0;
  bool labelled = false;
  std::vector<PlacedLabel> placedBoxes;  // every label of the run
  std::vector<PlacedLabel> lineLabels;   // the labels of the line being drawn
  VertexList3D drapeList;                // the entity being draped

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
  // The indexes k of the levels k x step + origin drawn between the minimum
  // and the maximum: the nearest whole numbers to u + 0.5 and v - 0.5 (u, v
  // the two ends in steps from the origin), halves rounded toward zero as
  // everywhere in the module. False when the step is not above 0 or the
  // ends lie too far out to be counted.
  static bool LevelIndexRange(double minLevel, double maxLevel, double origin, double step, long& first,
                              long& last);

  // The traced lines of the current level as entities of the open block,
  // labelled when the line kind is; false when a make failed.
  bool DrawLevelLines();
  // The direction out of the model at a point of its boundary (first face
  // in load order that has the point on an outer edge or corner).
  bool BoundaryNormalAt(const Point2& p, double& angle) const;
  bool BoundaryNormalInTriangle(const Point2& v1, const Point2& v2, const Point2& v3, const Point2& p,
                                double& angle) const;

  // Lays the drape list onto the faces: its stretches over the model become
  // 3D POLYLINEs with the list's properties (nothing for fewer than 2 vertices).
  void DrapeVertexList();
  // The same with a progress meter over the segments (when progress), pieces
  // joined within 1e-6, and each made polyline searched for the plan point
  // (when locate); true when a polyline was made.
  bool DrapeVertexListEx(bool progress, bool locate, const Point2& at, DrapeLocated& found);
  // The parts of the plan segment over each face, with heights on the face.
  void ClipSegmentToModel(const Point3& s, const Point3& e);
  // Appended unless an equal piece (either direction, 1e-8) is present.
  void AddDrapePiece(const Point3& p, const Point3& q);

  // The lists the chaining of a level works in (the end grid's cells and
  // links, the marks, the meeting ends, positions, the starts' y by position
  // and by blocks, and the order by y), kept from level to level so that
  // their room is made once.
  struct ChainScratch {
    struct GridCell {
      int32_t first = -1;
      uint32_t tag = 0;
    };
    std::vector<GridCell> gridTable;
    std::vector<int32_t> gridNext, cellOf;
    std::vector<char> marked;
    std::vector<int32_t> meetFirst, meetIds, later;
    std::vector<uint32_t> posOf, idAt;
    std::vector<std::pair<double, size_t>> byY;
    std::vector<double> yLive, blockTop;
    std::vector<Point2> frontSide, backSide;
  };

 private:
  const Point3& V(int32_t i) const { return vertices[static_cast<size_t>(i)]; }
  // The faces by bands of height, each band's faces in load order: a level
  // looks at the faces of its band only. Built when a level is traced after
  // the vertices or faces changed (they change through AddVertex, AddFace,
  // Clear and Reset); count 0: every face is looked at.
  struct FaceBands {
    uint64_t generation = ~uint64_t(0);
    double low = 0, width = 0;
    int count = 0;
    std::vector<int32_t> first, faces;
  };
  const FaceBands& Bands();
  FaceBands bands_;
  uint64_t generation_ = 0;
  ChainScratch chain_;
};

// The plug-in's one model.
TerrainModel& Terrain();

}  // namespace plovit::plugin
