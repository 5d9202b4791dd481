// Text grids of the French national mapping agency: the "GR1D"/"GR3D" grid
// texts and the ".MNT" texts (one header line). A one-value grid gives a
// height correction; a three-value grid gives geocentric translations
// applied by the NTF-RGF93 procedure (geographic to geocentric, translate,
// back to geographic on the other ellipsoid). X is the longitude and Y the
// latitude in degrees.
#pragma once

#include <QByteArrayList>

#include "GeoGridBase.h"

namespace coordix::geogrid {

struct TIgnNode {
  double dX = 0, dY = 0, dH = 0;
  bool HasValue = false;
};

class TGridFileIGN : public TGridBaseProp {
 public:
  TGridFileIGN(TInterpolMeth m, TGridDimension d) : FInterpolMeth(m), FGridDim(d) {}
  void InitGridFile(const QString& FileName);
  TPointGrid GetNodePos(int Icol, int Jrow);
  // gd1D: dH, the stored correction with its sign reversed. gd3D: Sign > 0
  // from RGF93 to NTF, otherwise from NTF to RGF93; dX, dY are Sign times the
  // change of longitude and latitude (degrees).
  void doInterpolation(double X, double Y, double& dX, double& dY, double& dH, double Sign);
  TIgnNode ReadNode(int Icol, int Jrow) const;
  // Geocentric to geographic (degrees) on the ellipsoid (a, e) by the
  // procedure's iteration; false (code 25) when it does not converge.
  bool CalcXYZtoBL(double a, double e, double X, double Y, double Z, double& Lon, double& Lat);
  TGridDirection GridDirection() const { return FGridDirection; }

 private:
  // Interpolates ncomp node values at (X, Y); false on an error (MsgErr set).
  bool Interp(double X, double Y, int ncomp, double* out);
  QByteArrayList FLstLines;
  TInterpolMeth FInterpolMeth;
  TGridDimension FGridDim;
  int FNrLinAnt = 1;
  TGridDirection FGridDirection = gdYsjXsd;
  bool FHasValPrecs = true;
  int FPosStartNod = 0;
  TGridWindowCache FCache;
};

}  // namespace coordix::geogrid
