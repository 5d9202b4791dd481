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
