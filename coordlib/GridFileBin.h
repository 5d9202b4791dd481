// Binary one-value grids read node by node from the open file: NGS ".bin"
// geoid grids, BYN grids, GGF grids and VERTCON 2.0 ".94" files. X is the
// longitude and Y the latitude in degrees.
#pragma once

#include <cmath>

#include "GeoGridBase.h"

namespace coordix::geogrid {

// NGS: 44-byte header (south latitude, west longitude, steps as 8-byte reals,
// rows, columns, kind as 4-byte integers; kind 1: little-endian), then
// single-precision values, rows from the south, each from the west.
class TGridFileBin : public TGridGeoidal {
 public:
  explicit TGridFileBin(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v - 999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  TGridStream FFileStream;
  bool FSwap = false;
};

// BYN: an 80-byte header (extent and steps in arc-seconds as integers, a
// divisor, the size of a stored value, a byte-order word at 48: 1
// little-endian; a scale word at 50: 1 for thousandths of arc-seconds),
// then 2- or 4-byte integers, rows from the north, each from the west.
class TGridFileByn : public TGridGeoidal {
 public:
  explicit TGridFileByn(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v - 999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  TGridStream FFileStream;
  bool FSwap = false;
  double FFactor = 1;
  int FDataSize = 2;
};

// GGF: a 146-byte little-endian header ("TNL GRID FILE", name, extent,
// counts, no-data value), then single-precision values, rows from the north.
class TGridFileGgf : public TGridGeoidal {
 public:
  explicit TGridFileGgf(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v - FNoData) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;
  double NoData() const { return FNoData; }

 private:
  TGridStream FFileStream;
  double FNoData = 3.4028234663852886e+38;
};

// VERTCON 2.0: records of (columns + 1) 4-byte words; record 0 the header
// ("vertc2.0" at 56), record r + 1 row r from the south after one unused
// word; values in millimetres.
class TGridFileVertCon : public TGridGeoidal {
 public:
  explicit TGridFileVertCon(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v - 9.999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;

 private:
  TGridStream FFileStream;
};

}  // namespace coordix::geogrid
