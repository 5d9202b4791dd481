// Grids published as text lists of nodes, one node a line with its latitude,
// longitude and value(s): CING11, DAT, NZLVD, BEV (Austria) and GUGiK (Poland)
// lists. The regular grid (extent, counts, steps) is rebuilt from the list,
// and each node is put at the row and column of its own position, whatever
// order the list has. X is the longitude and Y the latitude in degrees.
#pragma once

#include <array>
#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

// A listed node: longitude, latitude and up to three values.
struct TListNode {
  double Lon = 0, Lat = 0;
  std::array<double, 3> V{};
};

// Builds the grid of the listed nodes into g (extent, steps, counts) and
// returns each node's index in a grid stored rows from the south, each from
// the west (-1 for a node dropped). countRule: the counts come from the
// changes of latitude and longitude between consecutive lines (lists in row
// or column order without holes); otherwise the steps are the smallest
// differences between consecutive lines (lists in any order, with holes).
// Returns the grid code (24 when the list does not make a grid).
int BuildListGrid(const std::vector<TListNode>& nodes, bool countRule, TGridBaseProp& g,
                  std::vector<std::int64_t>& index);

class TGridFileCING : public TGridGeoidal {
 public:
  explicit TGridFileCING(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName, TGridType AGridType);
  bool IsValidValue(double v) const override { return std::abs(v - 9999) > 1e-4; }
  double GetNodeValue(int Icol, int Jrow) override;
  double UnitFactor() const { return FUnitFactor; }

 private:
  std::vector<double> FLstCorr;  // rows from the south, each from the west
  double FUnitFactor = 1;
};

class TGridFileGugik3D : public TGridDim3D {
 public:
  explicit TGridFileGugik3D(TInterpolMeth m) : TGridDim3D(m, gd3D) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double, double, double dH) const override { return std::abs(dH - 9999) > 1e-4; }
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) override;

 private:
  std::vector<std::array<double, 3>> FPoints;  // rows from the south, each from the west
};

}  // namespace coordix::geogrid
