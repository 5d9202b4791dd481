// Horizontal shift grids of the NADCON family and their relatives: the ".lla"
// text grid, the classic ".las"/".los" pair, the NADCON 5 and GEOCON sets of
// ".b" files (latitude, longitude and ellipsoidal-height shifts) and the
// VERTCON 3 ".b" height grid. X is the longitude and Y the latitude.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

// The 52-byte header of a ".b" file: a length word, south latitude, west
// longitude, latitude and longitude spacing, rows, columns, element kind, a
// closing length word (44, else the file has the other byte order).
struct TBGridHeader {
  bool Swap = false;
  double minY = 0, minX = 0, stepY = 0, stepX = 0;
  std::int32_t Rows = 0, Cols = 0, Kind = 0;
  int ElemSize = 4;         // bytes of one element
  std::int64_t DataSize = 0;  // bytes of all rows with their length words
};
bool ReadBGridHeader(const TGridStream& s, TBGridHeader& h);
// One element of the kind at pos; false on a read failure.
bool ReadBGridValue(const TGridStream& s, const TBGridHeader& h, std::int64_t pos, double& v);

// ".lla": name line, columns, rows, a number, then minX, stepX, minY, stepY,
// then rows "label:" followed by pairs of shifts in millionths of an
// arc-second, the first pair absolute, the others differences.
class TGridFileLLA : public TGridDim2D {
 public:
  explicit TGridFileLLA(TInterpolMeth m) : TGridDim2D(m) {}
  void InitGridFile(const QString& FileName, bool ReadOnlyHeader = false);
  bool IsValidValue(double, double) const override { return true; }
  // (longitude shift positive west, latitude shift) in degrees.
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY) override;

 private:
  std::vector<std::array<double, 2>> FNodes;
};

class TGridFileLasLos : public TGridDim2D {
 public:
  explicit TGridFileLasLos(TInterpolMeth m) : TGridDim2D(m) {}
  void InitGridFile(const QString& FileNameLas, const QString& FileNameLos);
  bool IsValidValue(double, double) const override { return true; }
  // (longitude shift positive west, latitude shift) in degrees.
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY) override;
  QString NameLas, NameLos;

 private:
  TGridStream FLas, FLos;
};

class TGridFileVertCon3 : public TGridGeoidal {
 public:
  explicit TGridFileVertCon3(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v + 999) > 1e-4 && std::abs(v - 9999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  TGridStream FFileStream;
  TBGridHeader FHead;
};

class TGridFileNadCon5 : public TGridDim3D {
 public:
  TGridFileNadCon5(TInterpolMeth m, TGridDimension d) : TGridDim3D(m, d) {}
  void InitGridFile(const QString& FileNameLat, const QString& FileNameLon, const QString& FileNameEht,
                    bool IsGeoCon);
  bool IsValidValue(double, double, double) const override { return true; }
  // (longitude shift positive east, latitude shift) in degrees, height in metres.
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) override;
  QString NameLat, NameLon;
  const TGridFileVertCon3* VertGrid() const { return FVertCon3.get(); }

 private:
  TGridStream FLat, FLon;
  TBGridHeader FHLat, FHLon;
  std::unique_ptr<TGridFileVertCon3> FVertCon3;
  double FHfactToM = 1, FAfactToDeg = 1.0 / 3600;
};

}  // namespace coordix::geogrid
