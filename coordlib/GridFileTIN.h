// Transformations on a triangulated irregular network, read from a JSON
// "triangulation_file": a horizontal file moves a point by the affine map of
// the triangle holding it (source triangle to target triangle), a vertical
// one gives the height correction of the triangle's plane at the point.
#pragma once

#include <array>
#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

class TFileTIN : public TGridBaseProp {
 public:
  struct TVertex { double X = 0, Y = 0, Z = 0; };
  using TTriangle = std::array<int, 3>;

  void InitGridFile(const QString& FileName, bool ReadOnlyHeader = false);
  // Horizontal shift of (X, Y): Sign > 0 from source to target, otherwise from
  // target to source. A point outside the triangulation is not moved (code 18).
  void doInterpolation(double X, double Y, double& dX, double& dY, double Sign);
  // Vertical correction at (X, Y).
  void doInterpolation(double X, double Y, double& dH);

  TGridDimension GridDimension() const { return FGridDimension; }
  TGridStructure GridStructure() const { return FGridStructure; }
  const std::vector<TVertex>& VerticesA() const { return FA; }
  const std::vector<TVertex>& VerticesB() const { return FB; }
  const std::vector<TTriangle>& Triangles() const { return FTri; }
  double AminX = 0, AmaxX = 0, AminY = 0, AmaxY = 0;
  double BminX = 0, BmaxX = 0, BminY = 0, BmaxY = 0;

 private:
  // First triangle (in stored order) of the vertices vs holding (X, Y), -1 when none.
  int FindTriangle(const std::vector<TVertex>& vs, double X, double Y) const;
  TGridDimension FGridDimension = gdNone;
  TGridStructure FGridStructure = gsH;
  std::vector<TVertex> FA, FB;
  std::vector<TTriangle> FTri;
  // Affine coefficients of the last triangle and direction:
  // X' = c[0] + c[1] X + c[2] Y, Y' = c[3] + c[4] X + c[5] Y.
  int FLastIdxTri = -1;
  bool FLastForward = true;
  std::array<double, 6> FCoef{};
};

}  // namespace coordix::geogrid
