// VertexList3D: the plug-in's 3D polyline, vertices with x, y, z and a bulge
// and the entity properties it is made with as a 3D POLYLINE. The 3D
// counterparts of the plan list's edits (points compared in 3D), its arcs
// replaced by chords with heights along their chords, ellipse arcs, and the
// transformation of its vertices.
#pragma once

#include "PlaneGeometry.h"
#include "VertexList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plovit::plugin {

struct Vertex3D {
  double x = 0, y = 0, z = 0;
  double bulge = 0;  // of the segment to the next vertex
  Point3 Pt() const { return {x, y, z}; }
  Point2 Plan() const { return {x, y}; }
};

class VertexList3D {
 public:
  std::u16string layer;
  std::u16string linetype;
  double ltScale = 1.0;
  int32_t colour = 256;
  int32_t plinegen = 0;
  int32_t closed = 0;
  int32_t hasArcs = 0;
  std::vector<Vertex3D> vertices;

  int Count() const { return static_cast<int>(vertices.size()); }
  const Vertex3D& V(int i) const { return vertices[static_cast<size_t>(i)]; }
  Point3 Pt(int i) const { return V(i).Pt(); }

  void Reset();
  void Clear();
  void CopyPropertiesFrom(const VertexList3D& other);
  void CopyPropertiesFrom(const VertexList& other);
  // Skips a point within 1e-8 (3D) of the last one.
  void AppendVertex(double x, double y, double z, double bulge);
  void InsertVertex(int index, const Point3& p, double bulge);
  void RemoveVertexAt(int index);
  void NoteBulge(double bulge);
  // Joins the segment at either end of the chain (points within tol); 1 when
  // it was taken (a segment shorter than tol is taken without a change).
  int AddSegmentToChain(const Point3& p, const Point3& q, double tol);
  int UpdateClosed();
  void RemoveRepeated(double tol);
  // On a closed list, the first vertex matching the point becomes vertex 0;
  // in 3D within 1e-8, or (threeD false) by plan position.
  void RotateStartTo(const Point3& p, bool threeD);
  int FindVertex(const Point3& p) const;
  int FindVertexPlan(const Point2& p) const;
  // Each vertex times the matrix (rows m[0..2], m[3..5], m[6..8]), or its
  // transpose when direct is 0; bulges unchanged.
  void Transform(const double m[9], int direct);
  void ArcsToChords();
  // The vertices of an ellipse arc at polar angles of the ellipse's own frame.
  void AppendEllipseArc(double cx, double cy, double z, double a, double b, double rotation, double start,
                        double end);
  // Made as a 3D POLYLINE (a closed list's repeated last vertex left out).
  void Draw3DPolyline() const;
};

}  // namespace plovit::plugin
