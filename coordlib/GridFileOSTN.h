// The comma-separated national shift and geoid files on a 1 km grid of the
// national plane system: OSTN02/OSTN15 (easting shift, northing shift, geoid
// height) and the island geoid grids of OSGM02. The geometry comes from the
// file name; a line reads point number, easting, northing, the values, a
// flag. Rows from the south, each from the west. X easting, Y northing (m).
#pragma once

#include <QByteArrayList>

#include "GeoGridBase.h"

namespace coordix::geogrid {

// Sets the geometry of a known file name (upper-cased, without folder) into
// g; false when the name is not one of them.
bool OsGridGeometry(const QString& FileName, bool ostn, TGridBaseProp& g);

class TGridFileOSTN : public TGridDim3D {
 public:
  TGridFileOSTN(TInterpolMeth m, TGridDimension d) : TGridDim3D(m, d) {}
  void InitGridFile(const QString& FileName, bool ReadOnlyHeader = false);
  bool IsValidValue(double, double, double dH) const override { return std::abs(dH - 9999) > 1e-4; }
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) override;

 private:
  QByteArrayList FLstLines;
};

class TGridFileOSGM : public TGridGeoidal {
 public:
  explicit TGridFileOSGM(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName, bool ReadOnlyHeader = false);
  bool IsValidValue(double v) const override { return std::abs(v - 9999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  QByteArrayList FLstLines;
};

}  // namespace coordix::geogrid
