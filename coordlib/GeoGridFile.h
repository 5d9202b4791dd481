// The grid front: one object per grid step. Detects the grid's format from the
// file name, extension and first bytes, creates its reader, checks it fits the
// step's coordinates, and applies the interpolated shifts forward or, for the
// inverse direction, by fixed-point iteration.
//
// Readers available: ANCPI GRD (one and two components), LLA, NADCON pairs,
// NADCON 5 / GEOCON sets, VERTCON 2.0 and 3.0, NTv2, GTX, EGM2008, NGS, BYN, GGF,
// NTv1, NTv2 velocity grids, the text height grids (SID, NGA GRD, GRI, ISG,
// GSF, ASC, Surfer), the point lists (CING11, DAT, NZLVD, BEV, GUGiK 1D and
// 3D), the national 1 km files, the French IGN and MNT texts, the deformation
// model grids and their ZIP package, TIN files. Every other
// detected format reports code 4 (format not available) with its name in
// MsgTxt.
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "GeoGridConst.h"

namespace coordix::geogrid {

class TGridFileGRD_1D;
class TGridFileGRD_2D;
class TGridFileNtv2;
class TGridFileGtx;
class TGridFileEGM2008;
class TGridBaseProp;
class TGridGeoidal;
class TGridDim2D;
class TGridDim3D;
class TFileTIN;
class TGridFileIGN;
class TGridFileNZGDcsv;
class TGridFileNZGD2000;

class TGeoGridFile {
 public:
  TGeoGridFile(TGridStructure AGridStructure, TInterpolMeth AInterpolMeth);
  ~TGeoGridFile();
  TGeoGridFile(const TGeoGridFile&) = delete;
  TGeoGridFile& operator=(const TGeoGridFile&) = delete;

  void InitGridFile(const QString& GridFileName, bool ReadOnlyHeader = false);
  // Forgets the code a refused point left (in the front and its readers):
  // the grid answers the next point as a grid just set up would, without
  // reading its file again. The codes of the set-up itself stay.
  void ClearPointError();
  // X, Y: latitude and longitude (degrees) for geographic structures, the two
  // plane coordinates otherwise; Sign +1 forward, -1 inverse.
  void doInterpolation(double X, double Y, double H, double dEpoch, double FactScaleToUM,
                       double Sign, double& Xout, double& Yout, double& Hout);
  // Points 0..m-1 in turn, each as doInterpolation gives it (the outputs of
  // a point start as its inputs); stops at the first point that sets the
  // grid code and returns its index, m when every point passes.
  int doInterpolationMany(int m, const double* X, const double* Y, const double* H, double dEpoch,
                          double FactScaleToUM, double Sign, double* Xout, double* Yout,
                          double* Hout);

  QString GridFormat() const { return FGridFormat; }
  TGridType GridType() const { return FGridType; }
  TGridDimension GridDimension() const { return FGridDimension; }
  TGridStructure GridStructure() const { return FGridStructure; }
  // Grid code (0 = none) and the message-file line (code + 136).
  int Code() const { return FMsgErr; }
  int MsgErr() const { return FMsgErr > 0 ? FMsgErr + kGridMsgBase : 0; }
  QString MsgTxt() const;
  int GetTotNoOfGrids() const;
  // Geometry of the active reader (none for NTv2 and the deformation package).
  const TGridBaseProp* ActiveGrid() const;
  // Node position and whether it holds data; a cleared record with an error
  // set and for NTv2, the deformation package and TIN files.
  TPointGrid GetNodePos(int Icol, int Jrow);
  // Top-level NTv2 sub-grids or the grids of a deformation package; else 0.
  int NodeGridCount() const;
  // Nodes of all sub-grids (NTv2), of all grids (deformation package), else
  // of the active reader.
  std::int64_t ElemCount() const;
  // The active reader's header texts and geometry (empty or 0 without one).
  QString Name() const;
  QString ModelName() const;
  QString ModelType() const;
  QString Reference() const;
  QString FormatVer() const;
  QString Units() const;
  const TFileTIN* FileTIN() const { return FFileTIN.get(); }
  const TGridFileNZGD2000* GridFileNZGD2000() const { return FGridFileNZGD2000.get(); }
  // The latitude, longitude and height file names (without folder and
  // extension) of a NADCON pair or a NADCON 5 / GEOCON set.
  QString NameLat() const { return FNameLat; }
  QString NameLon() const { return FNameLon; }
  QString NameEht() const { return FNameEht; }
  // Extent of a TIN file's source (IndexTIN 0) or target (1) triangulation;
  // all 0 for other grids.
  void GetMinMaxTIN(int IndexTIN, double& Xmin, double& Ymin, double& Xmax, double& Ymax) const;

 private:
  void InterpolateAndApply(double Xe, double Ye, double X, double Y, double H, double f,
                           double Sign, double& Xout, double& Yout, double& Hout);
  void SetErr(int code) { if (FMsgErr <= 0) FMsgErr = code; }
  void InitReaders(const QString& GridFileName, bool ReadOnlyHeader);
  // InitReaders's readers by kind of grid: roNotMine when FGridType is not of
  // the kind, roStopped after an error that ends the set-up; active is the
  // reader whose extent the set-up checks, when there is one.
  enum TReaderOpen { roNotMine, roOpened, roStopped };
  TReaderOpen Stop(int code) {
    SetErr(code);
    // A three-component set asked for other coordinates says what it needs.
    if (code == kGrid3D) FMsgTxt = QStringLiteral("3D");
    return roStopped;
  }
  TReaderOpen OpenHeightGrid(const QString& path, bool ReadOnlyHeader,
                             const TGridBaseProp*& active);
  TReaderOpen OpenPairedGrid(const QString& path, const TGridBaseProp*& active);
  TReaderOpen OpenOtherGrid(const QString& path, bool ReadOnlyHeader,
                            const TGridBaseProp*& active);
  // The codes of the front and of each reader as the set-up left them.
  int FSetupMsgErr = 0;
  QString FSetupMsgTxt;
  std::vector<std::pair<int*, int>> FSetupReaderErr;
  // The inverse of a two-value grid for n points (Y on 0..360 where the grid
  // needs it); returns the first point refused, n when none.
  int InverseMany(TGridDim2D* dim2, int n, const double* x, const double* y, const double* h,
                  double f, double Sign, double* Xout, double* Yout, double* Hout);

  QString FGridFormat;
  TGridDimension FGridDimension = gdNone;
  TGridStructure FGridStructure;
  TInterpolMeth FInterpolMeth;
  TGridType FGridType = gtNone;
  bool FNeedXto360 = false;
  double FEpoch = 0;
  QString FNameLat, FNameLon, FNameEht;  // the time span of the current evaluation (velocity grids)
  int FMsgErr = 0;
  QString FMsgTxt;
  std::unique_ptr<TGridFileGRD_1D> FGridFileGRD_1D;
  std::unique_ptr<TGridFileGRD_2D> FGridFileGRD_2D;
  std::unique_ptr<TGridFileNtv2> FGridFileNtv2;
  std::unique_ptr<TGridFileGtx> FGridFileGtx;
  std::unique_ptr<TGridFileEGM2008> FGridFileEGM2008;
  // The other one- and two-value readers, by their common base.
  std::unique_ptr<TGridGeoidal> FGeoidal;
  std::unique_ptr<TGridDim2D> FDim2D;
  std::unique_ptr<TGridDim3D> FDim3D;
  std::unique_ptr<TFileTIN> FFileTIN;
  std::unique_ptr<TGridFileIGN> FGridFileIGN;
  std::unique_ptr<TGridFileNZGDcsv> FGridFileNZGDcsv;
  std::unique_ptr<TGridFileNZGD2000> FGridFileNZGD2000;
};

// Detection alone: the type and format text of a file name for a structure
// (first bytes read where the rule needs them); code 4 when unknown.
struct TGridDetect {
  TGridType Type = gtNone;
  QString Format;
  int Code = 0;
};
TGridDetect DetectGridType(const QString& path, TGridStructure gs);

}  // namespace coordix::geogrid
