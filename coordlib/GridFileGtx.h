// GTX height grids: a big-endian header (south latitude, west longitude,
// latitude step, longitude step as 8-byte reals, rows and columns as 4-byte
// integers) and single-precision big-endian values, rows from the south, each
// from the west. -88.8888 marks a node without data.
#pragma once

#include <cmath>

#include "GeoGridBase.h"

namespace coordix::geogrid {

class TGridFileGtx : public TGridGeoidal {
 public:
  explicit TGridFileGtx(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v + 88.8888) > 1e-5; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  TGridStream FFileStream;
};

}  // namespace coordix::geogrid

namespace coordix::geogrid {

// The raw global EGM2008 undulation grids: no header; the step (2.5' or 1')
// comes from the file name, whatever its letter case; rows from the north,
// each a 4-byte mark, the columns from longitude 0 eastward (the 360° column
// is column 0 again) and a 4-byte mark; big-endian unless the name has "_SE".
class TGridFileEGM2008 : public TGridGeoidal {
 public:
  explicit TGridFileEGM2008(TInterpolMeth m) : TGridGeoidal(m) { FIsAllLong = FIsAllLat = true; }
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v - 9999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;
  double AdjustX(double X) const override { return X < 0 ? X + 360 : X > 360 ? X - 360 : X; }

 private:
  TGridStream FFileStream;
  bool FIsBigEndian = true;
};

}  // namespace coordix::geogrid
