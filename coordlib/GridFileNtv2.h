// NTv2 shift grids (".gsb"; the newer 24-byte-record layout too): an overview
// header, then sub-grids, each nested in a parent or top-level, read into a
// tree; a point is interpolated in the finest sub-grid that holds it. Nodes
// are read from the file on demand. Longitudes are given positive east.
// Velocity grids (".gvb", the newer layout) hold millimetres a year, turned
// into shifts over a time span. NTv1 files hold a single big-endian grid.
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
  // Velocity grids: the first three words (east, north, up, mm a year) over
  // dEpoch years at height H (m), as degrees of longitude and latitude and
  // metres of height. Nothing but zeros for a grid of the classic layout.
  void doInterpolation(double X, double Y, double H, double dEpoch, double& dX, double& dY, double& dH);
  int MsgErr() const { return FMsgErr; }
  // The code's place, for the front that puts back the code of the set-up.
  int& MsgErrSlot() { return FMsgErr; }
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

// NTv1: a 176-byte header of big-endian 16-byte records ("HEADER" at 0,
// "W GRID" at 96), then nodes of two 8-byte reals (latitude shift, longitude
// shift positive west, arc-seconds) row by row from the south, each row from
// the east.
class TGridFileNtv1 : public TGridDim2D {
 public:
  explicit TGridFileNtv1(TInterpolMeth m) : TGridDim2D(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double, double) const override { return true; }
  // (longitude shift positive west, latitude shift) in degrees.
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY) override;

 private:
  TGridStream FFileStream;
};

}  // namespace coordix::geogrid
