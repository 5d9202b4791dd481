// NTv2 shift grids (".gsb"; the newer 24-byte-record layout too): an overview
// header, then sub-grids, each nested in a parent or top-level, read into a
// tree; a point is interpolated in the finest sub-grid that holds it. Nodes
// are read from the file on demand. Longitudes are given positive east.
#pragma once

#include <memory>
#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

class TNodeGridNtv {
 public:
  TGridBaseProp GridBaseProp;
  TNodeGridNtv* Parent = nullptr;
  int NodeIdx = -1;
  std::vector<std::unique_ptr<TNodeGridNtv>> Children;

  TNodeGridNtv* FindChild(const QString& name);
  TNodeGridNtv* FindChildFromPoint(double X, double Y);
  bool PointIsInside(double X, double Y) const;
};

class TGridFileNtv2 {
 public:
  TGridFileNtv2(TInterpolMeth m, TGridDimension d) : FInterpolMeth(m), FGridDimension(d) {}
  void InitGridFile(const QString& FileName);
  // X longitude (east), Y latitude, degrees; dX, dY the shifts in degrees,
  // east and north positive.
  void doInterpolation(double X, double Y, double& dX, double& dY);
  // One-component grids (the first word of a node).
  void doInterpolation(double X, double Y, double& dH);
  int MsgErr() const { return FMsgErr; }
  std::int64_t ElemCount() const { return FElemCount; }
  int TotNoOfGrids() const { return FTotNoOfGrids; }
  const TNodeGridNtv& NodeGrid() const { return FRoot; }
  bool IsVersionNew() const { return FWordPerValue == 6; }

 private:
  int Interp(double X, double Y, int ncomp, double* out);
  TGridStream FFileStream;
  TInterpolMeth FInterpolMeth;
  TGridDimension FGridDimension;
  TNodeGridNtv FRoot;
  TGridWindowCache FCache;
  int FMsgErr = 0;
  std::int64_t FElemCount = 0;
  int FTotNoOfGrids = 0;
  int FWordPerValue = 4;
  double FFactToUnit = 1;
};

}  // namespace coordix::geogrid
