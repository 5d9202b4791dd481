// VertexList: the plug-in's plan polyline with bulges, the entity properties
// it is made with again, its measures, markers and label gaps; and
// MarkedVertexList, the list with crossing marks that two lists are split
// at. Standard library only; drawing goes through a VertexListHost that the
// entity layer provides.
#pragma once

#include "PlaneGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plovit::plugin {

struct ListVertex {
  double x = 0;
  double y = 0;
  double bulge = 0;   // of the segment from this vertex to the next
  double param = 0;   // the producer's number, carried through edits
  int32_t crossing = 0;  // 1: a crossing with another list
  Point2 Pt() const { return {x, y}; }
};

struct MarkerPoint {
  double x = 0, y = 0, angle = 0;
};

struct GapPoint {
  double x = 0, y = 0;
  int16_t kind = 0;  // 0 vertex, 1 label centre, 2 pen toggle
};

struct LabelCrossing {
  double x = 0, y = 0, distance = 0;
  int16_t kind = 0;  // 1 label centre on the segment, 2 box edge crossing
  int32_t segment = 0;
  double param = 0;
};

// The entity properties a list is made with.
struct PolylineProps {
  std::u16string layer, linetype;
  double ltScale = 1.0;
  int32_t colour = 256;
  double thickness = 0;
  double elevation = 0;
  double width = 0;
  int32_t plinegen = 0;
  int32_t closed = 0;
};

// Four entity handles (texts) a parcel part links to; empty texts are no link.
using EntityLinks = std::array<std::u16string, 4>;

// What making and showing lists needs of the CAD; the entity layer
// implements it.
class VertexListHost {
 public:
  virtual ~VertexListHost() = default;
  // Makes one LWPOLYLINE of the vertices (each with the constant width as
  // start and end width); with links, their "PLOVIT" extended data. False
  // when the CAD refused the entity.
  virtual bool MakeLwPolyline(const PolylineProps& props, const std::vector<ListVertex>& vertices,
                              const EntityLinks* links) = 0;
  virtual void DrawVector(const Point2& from, const Point2& to, int colour, int highlight) = 0;
  // The CAD's offset of a lightweight polyline: true with the one curve it
  // gave (its vertices and closed state), false for none or several.
  virtual bool OffsetPolyline(const std::vector<ListVertex>& vertices, bool closed, double distance,
                              std::vector<ListVertex>& out, bool& outClosed) = 0;
};

class VertexList {
 public:
  // the gap sequence, properties, measures, vertices, markers, label crossings
  std::vector<GapPoint> gaps;
  std::u16string layer;
  std::u16string linetype;
  double ltScale = 1.0;
  int32_t colour = 256;
  double thickness = 0;
  double elevation = 0;
  double width = 0;
  int32_t plinegen = 0;
  int32_t closed = 0;
  int32_t hasArcs = 0;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Point2 centre;
  Point2 labelPoint;
  double labelAngle = 0;
  double length = 0;
  double area = 0;
  std::vector<ListVertex> vertices;
  std::vector<MarkerPoint> markers;
  std::vector<LabelCrossing> labelCrossings;

  int Count() const { return static_cast<int>(vertices.size()); }
  Point2 Pt(int i) const { return vertices[static_cast<size_t>(i)].Pt(); }
  ListVertex& V(int i) { return vertices[static_cast<size_t>(i)]; }
  const ListVertex& V(int i) const { return vertices[static_cast<size_t>(i)]; }
  PolylineProps Props() const;

  // ---- editing ----
  void Reset();
  void Clear();
  void CopyFrom(const VertexList& other);
  void CopyPropertiesFrom(const VertexList& other);
  void AppendVertex(double x, double y, double bulge, double param = 0, int32_t crossing = 0);
  void AppendVertex(const Point2& p, double bulge, double param = 0, int32_t crossing = 0) {
    AppendVertex(p.x, p.y, bulge, param, crossing);
  }
  void InsertVertex(int index, const Point2& p, double bulge, double param = 0, int32_t crossing = 0);
  void SetVertex(int index, const Point2& p, double bulge, double param = 0, int32_t crossing = 0);
  void Resize(int n);
  void RemoveVertexAt(int index);
  void AppendRange(const VertexList& other, int a, int b, bool clearFlags);
  int AddSegmentToChain(const Point2& p, const Point2& q, double tol);
  int UpdateClosed();
  void RemoveRepeated(double tol);
  void Simplify(double tol);
  void Reverse();
  void ReverseIfEndsHighest();
  void RotateStartTo(const Point2& p);
  void Translate(double dx, double dy);
  void Transform(const double m[9], int direct);
  int NextIndex(int i) const;
  int PreviousIndex(int i) const;
  void NoteBulge(double bulge);
  void ExtendExtents(const Point2& p);
  void DrawLwPolyline(VertexListHost& host, bool& drawError, const EntityLinks* links = nullptr) const;
  void DrawTemporary(VertexListHost& host, int highlight) const;

  // ---- measures ----
  double ComputeLength();
  double ComputeArea();
  void ComputeExtents();
  void ComputeLabelPlacement(double viewTwist);
  double WidthAlong(const Point2& p, double theta) const;
  int IsStraight(double tol);
  void ArcsToChords();
  double Diagonal() const { return Dist2D(minX, minY, maxX, maxY); }

  // ---- point queries and pick-driven edits ----
  int FindVertex(const Point2& p) const;
  int FindVertex(const Point2& p, int32_t flag) const;
  int FindVertexAfter(const Point2& p, int from, int32_t flag) const;
  int FindVertexBefore(const Point2& p, int from, int32_t flag) const;
  int FindFlaggedVertexAfter(int from, int to, int32_t flag, const VertexList& other) const;
  int FindFlaggedVertexBefore(int from, int to, int32_t flag, const VertexList& other) const;
  int NearestSegment(const Point2& p, int extend, double tol, Point2* foot) const;
  int NearestElement(const Point2& p) const;
  int NearestVertexOnSegment(const Point2& r, const Point2& a, const Point2& b, double minDist, Point2* out) const;
  int FindSegmentAt(const Point2& p, double tol, int arcs, Point2* out1, Point2* out2) const;
  int16_t PointInPolygon(const Point2& p, double tol) const;
  int PointOnBoundary(const Point2& p) const;
  bool IsLeftOfNearest(const Point2& p) const;
  bool HasOverlapAlong(const Point2& a, const Point2& b) const;
  void PerpendicularPoint(double d, int side, Point2* out) const;
  void SpanAcrossExtents(Point2& p, Point2& q, Point2* outerP, Point2* outerQ) const;
  void InsertLineCrossings(const Point2& a, const Point2& b);
  void InsertPointOnBoundary(const Point2& p);
  int OffsetThrough(VertexListHost& host, const Point2& pick, double d, VertexList& out) const;
  int SegmentLineCrossing(int i, const Point2& a, const Point2& b, Point2* out) const;
  static int SegmentLineCrossing(const Point2& s, const Point2& e, const Point2& a, const Point2& b, Point2* out);
  int FirstBoundaryCrossing(const Point2& a, const Point2& b, Point2* out) const;
  static int FirstCrossingWith(const Point2& a, const Point2& b, const VertexList& list, Point2* out);

  // ---- cutting ----
  int CutByLine(const Point2& a, const Point2& b, int keep, int* count, VertexList& out) const;
  int CutByList(VertexList cutter, int keep, int* count, VertexList& out) const;

  // ---- markers and label gaps ----
  void PlaceMarkersEvery(double spacing, double minRest);
  void PlaceEndMarkers();
  void CollectLabelCrossings(const Point2 corners[4], const Point2& boxCentre);
  int BuildGapSequence();
  void DrawWithGaps(VertexListHost& host, bool& drawError) const;

  // The arc of segment i (to the next vertex); false for a straight segment
  // or one ArcFromBulge refuses.
  bool SegmentArc(int i, ArcDef* arc) const;
  // The start vertices of the segments: the closing one first on a closed
  // list, then from vertex 0.
  std::vector<int> SegmentStartsClosingFirst() const;
};

// A mark where another list crosses one segment of this list.
struct CrossingMark {
  double x = 0, y = 0;
  double distance = 0;  // along the segment from its start vertex
  int32_t start = 0, end = 0;
};

class MarkedVertexList : public VertexList {
 public:
  std::vector<CrossingMark> marks;
  int MarkCount() const { return static_cast<int>(marks.size()); }

  void MarkCrossing(const Point2& p, int a, int b);
  void AddMark(const CrossingMark& mark);
  int FindMark(const CrossingMark& mark, double tol) const;
  void SortMarks();
  void SortMarks(int first, int last);
  static int CompareMarks(const CrossingMark& a, const CrossingMark& b);
  void ClearMarked();
  void ApplyMarks();
};

int MarkMutualCrossings(VertexList& a, VertexList& b);

// Every member of a list copied into another (nothing when both are one).
void VertexListAssign(VertexList& target, const VertexList& source);

}  // namespace plovit::plugin
