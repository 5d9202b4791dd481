// A national deformation model published as CSV grids of displacements
// (east, north, up, metres) with time functions: one grid alone, or the whole
// model from a ZIP archive of component tables ("component.csv") and the
// grids they list. Horizontal displacements are returned as degrees of
// longitude and latitude on GRS80. X is the longitude, Y the latitude.
#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "GeoGridBase.h"

namespace coordix::geogrid {

enum TTimeFuncType : std::uint8_t { tftVelocity, tftStep, tftRamp, tftDecay };

// The text entries of a ZIP archive whose names end with ext (any letter
// case), sorted by name. Entries larger than maxEntry bytes, or more than
// maxTotal bytes together, are refused (code 15) before they are read; an
// archive that cannot be read gives code 3.
struct TZipTextEntry {
  QString Name;
  QByteArrayList Lines;
};
int ReadZipTextEntries(const QString& path, const QString& ext, std::vector<TZipTextEntry>& out,
                       std::int64_t maxEntry = std::int64_t(512) << 20,
                       std::int64_t maxTotal = std::int64_t(2) << 30);

class TGridFileNZGDcsv : public TGridDim3D {
 public:
  TGridFileNZGDcsv(TInterpolMeth m, TGridDimension d) : TGridDim3D(m, d) {}
  void InitGridFile(const QString& FileName);
  // Extent and counts from the data.
  void InitGridFile(const QByteArrayList& lines, const QString& GridName);
  // Extent and counts given (from a component table).
  void InitGridFile(const QByteArrayList& lines, const QString& GridName, double AminX, double AminY,
                    double AmaxX, double AmaxY, int AColCount, int ARowCount);
  bool IsValidValue(double, double, double) const override { return true; }
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) override;
  // The time factor at epoch t (decimal year).
  double TimeFactor(double t) const;
  // Displacement at (X, Y) at Epoch, times minus the time factor; with
  // ConvertNEtoBL the horizontal part in degrees. False when the point is
  // outside the grid or its window has no data (outputs 0).
  bool doInterpolationTimeFunc(double X, double Y, double Epoch, double& dX, double& dY, double& dH,
                               bool ConvertNEtoBL);
  // Metres east and north at latitude Y to degrees of longitude and latitude.
  static void CalcNEtoBL(double Y, double& dE, double& dN);

  int Fcompindex = -1, Fcomponent = -1, Fpriority = -1;
  TTimeFuncType Ftime_func = tftVelocity;
  double Ftime0 = 2000, Ffactor0 = -1, Ftime1 = 2000, Ffactor1 = 0;
  double Fdecay = 0;  // per year

 private:
  bool ReadNodeValues(const QByteArrayList& f, double& dE, double& dN, double& dU) const;
  std::vector<std::array<double, 3>> FPoints;  // rows from the south, each from the west
};

class TGridFileNZGD2000 {
 public:
  TGridFileNZGD2000(TInterpolMeth m, TGridDimension d) : FInterpolMeth(m), FGridDimension(d) {}
  void InitGridFile(const QString& FileName);
  // Sum of the grids' displacements at (X, Y) at Epoch (see the reader); the
  // outputs stay as they are when the model has nothing to give.
  void doInterpolation(double X, double Y, double Epoch, double& dX, double& dY, double& dH);
  int CountGrids() const { return int(FGrids.size()); }
  const TGridFileNZGDcsv* GridItem(int i) const {
    return i >= 0 && i < CountGrids() ? FGrids[size_t(i)].get() : nullptr;
  }
  std::int64_t ElemCount() const { return FElemCount; }
  int TotNoOfGrids() const { return FTotNoOfGrids; }
  int MsgErr() const { return FMsgErr; }
  const std::vector<int>& ComponentIds() const { return FLstComponentId; }
  const QStringList& ComponentNames() const { return FLstComponentName; }

 private:
  TInterpolMeth FInterpolMeth;
  TGridDimension FGridDimension;
  std::vector<std::unique_ptr<TGridFileNZGDcsv>> FGrids;
  int FMsgErr = 0;
  std::int64_t FElemCount = 0;
  int FTotNoOfGrids = 0;
  std::vector<int> FLstComponentId;
  QStringList FLstComponentName;
};

}  // namespace coordix::geogrid
