// The Delaunay triangulation over a rectangle that the image warp cuts into
// triangles: the four corners take the ids 0 (lower left), 1 (lower right),
// 2 (upper right) and 3 (upper left); every point inserted after them takes
// the next id, so that ids count the points actually inserted. A point
// outside the rectangle, or within 1e-8 of a vertex already there, is
// dropped and takes no id; callers match their points to the vertices by
// coordinates, never by the order of insertion.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace plovit::imagery {

class TMesh {
 public:
  struct TPt {
    double x = 0, y = 0, z = 0;
  };

  // Code of the last failure: 1000 point not inserted, 1002 point not
  // located, 1003 out of memory; 0 after Initialize.
  int32_t MsgErr = 0;
  // The ids GetContur fills.
  std::vector<int32_t> FTS;

  void Initialize(double minX, double minY, double maxX, double maxY);
  // The id the point took, or -1 when it was dropped.
  int32_t InsertSite(double x, double y, double z);
  // The recorded error points, "(x , y)" with 5 decimals, " - " between two.
  QString GetTextMsgErr() const;

  // The triangles that have at least one inserted point as a vertex (with
  // an inserted point inside, they cover the whole rectangle).
  void LoadTriangles();
  int GetFTSize() const { return int(FTri.size()); }
  int32_t GetFTA(int i) const { return FTri[size_t(i)][0]; }
  int32_t GetFTB(int i) const { return FTri[size_t(i)][1]; }
  int32_t GetFTC(int i) const { return FTri[size_t(i)][2]; }
  int PointCount() const { return int(FPts.size()); }
  TPt GetPT(int32_t id) const { return FPts[size_t(id)]; }

  // FTS := the outer boundary of the inserted points, counter-clockwise,
  // from the point nearest corner 3; kind 2 with more than three boundary
  // points keeps the ones nearest the corners 3, 2, 1 and 0.
  void GetContur(int kind);

 private:
  using Tri = std::array<int32_t, 3>;  // counter-clockwise
  bool InCircle(const Tri& t, double x, double y) const;
  double Orient(int32_t a, int32_t b, double x, double y) const;

  double FMinX = 0, FMinY = 0, FMaxX = 0, FMaxY = 0;
  std::vector<TPt> FPts;
  std::vector<Tri> FMesh;  // the whole triangulation
  std::vector<Tri> FTri;   // the loaded list
  std::vector<TPt> FErrPts;
};

}  // namespace plovit::imagery
