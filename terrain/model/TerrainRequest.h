// The terrain requests that the CAD side writes into the exchange file: a
// header naming the operation ("MAKEFILE", "VOLFILE", "TRIMFILE",
// "JOINFILE", "CHANGEFILE") and blocks of drawing entities (the limit
// "ENT_LIM", breaklines "ENT_BRK", single points "ENT_PNT", the models
// "ENT_M3D", "SRF_UP", "SRF_DOWN"), one value per line.
//
// The reader never trusts a count: a mesh's M × N, point and face counts are
// taken in 64 bits and refused when the lines that remain cannot hold them,
// before anything is allocated; a record cut short by the end of the file
// fails with its own message; polyface faces that address a point outside
// their own record are skipped and counted. A failed read names what was
// wrong (FailNo, FailText: a terrain message of TerrainRun.h).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "ApplyExtrusion.h"
#include "Geometry.h"
#include "Model3D.h"

namespace plovit::terrain {

// The first line of each mode's request (index: TerrainMode 1 to 5).
QString RequestHeaderOfMode(int mode);
// The mode a first line names, 0 when none.
int ModeOfRequestHeader(const QString& line);

class TTerrainRequest {
 public:
  TTerrainRequest();

  // Asked before each step of the long loops: true makes the read fail at once.
  std::function<bool()> StopRequested;
  // Called with the number of records before each pre-allocation (tests
  // make it throw std::bad_alloc to take the out-of-memory path).
  std::function<void(int64_t)> BeforeAllocate;

  // Reads a request from its lines. expectedMode 1 to 5 demands that
  // command's header; 0 takes the mode the header names. True when the
  // request was read and holds what its mode needs; FailNo 0 then. A read
  // stopped by the stop request fails with FailNo 0 and Stopped set.
  bool ReadLines(const QStringList& lines, int expectedMode);

  // What the request holds.
  int Mode = 0;
  TModel3D FMsus, FMjos;
  TPointList FPtLst;
  TLine3DList FLstLnBrk;
  TPoly2D FPlCnt;
  TPoint2D FPtrim;
  double FZplan = 0;
  int32_t FCazCalculVol = 1;
  int32_t FIdxTriSusMin = 0, FIdxTriJosMin = 0;
  double FXmin, FXmax, FYmin, FYmax, FZmin, FZmax;
  // Polyface faces skipped because an index addressed no point of their record.
  int64_t SkippedFaces = 0;

  int FailNo = 0;
  QString FailText;
  bool Stopped = false;

  // The extent routines: each widens the six extent fields.
  void UpdateExtentXY(double X, double Y);
  void UpdateExtentZ(double Z);
  void UpdateExtentXYZ(double X, double Y, double Z);
  void UpdateExtentRect(const TPt2DRec& p1, const TPt2DRec& p2);
  void UpdateExtentBox(const TPt3DRec& p1, const TPt3DRec& p2);

  // Every side of every triangle of the model as a breakline segment.
  void AddMeshEdgesAsBreaklines(const TModel3D& model);

 private:
  void Clear();
  QString NextRequestLine();
  int64_t Remaining() const { return FLines ? FLines->size() - FNextLst : 0; }
  bool UsedUp() const { return Remaining() <= 0; }
  bool Stop();
  bool Fail(int nrMsg, const QString& text);
  // The record of kind needs at least n more lines.
  bool Need(int64_t n, const char* kind);
  QString Where() const;

  // Values of a line.
  int32_t ReadColour();
  int64_t ReadCount();
  double ReadReal();
  bool ReadFlag();
  TExtrusion ReadExtrusion();

  bool ReadLimitPolyline();
  bool ReadLimitCircle();
  bool ReadLimitEllipse();
  bool ReadPointRecord();
  bool ReadBreakPolyline();
  bool ReadBreakLine();
  bool ReadBreakArc(bool isArc);
  bool ReadBreakEllipse();
  bool Read3DFaceBreaklines();
  bool ReadPolygonMesh(TModel3D& model, int64_t& offset, const char* kind);
  bool ReadPolyfaceMesh(TModel3D& model, int64_t& offset);
  bool Read3DFaceToModel(TModel3D& model, int64_t& offset);
  bool ReadModelBlock(TModel3D& model, const char* endWord, bool srfBlock);
  // The four corners of a 3D face mapped by the extrusion; false when the
  // fourth lies on the first or third in plan.
  bool Read3DFaceCorners(int32_t& colour, TPt3DRec c[4]);
  void AddLimitRing(TPoly2D& ring);
  void AddPolylineSides(TPoly3D& poly, int32_t colour);
  bool CheckMode();

  const QStringList* FLines = nullptr;
  int64_t FNextLst = 0;
};

}  // namespace plovit::terrain
