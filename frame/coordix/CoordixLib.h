// The main program's side of the coordinate library: the library loaded from
// the program folder, the point-transformation object and the Google Earth
// entities object over its exports, the choice of its message file by the
// program's language, and the texts every Google Earth drawing hands to it.
// Qt Core only: the work files reach it without widgets; the frame tells it
// the program's language (SetCoordixLanguage).
#pragma once

#include <QString>

#include "../../coordlib/include/coordix.h"

#include <functional>
#include <memory>

namespace plovit::frame {

// ---------------------------------------------------------------- library
// The exports the program uses, resolved by name from libCoordix.so in the
// program folder on first use. Null when the library or an export is missing
// (the user is told once).
struct TCoordixApi {
#define CXFN(name) decltype(&::name) name = nullptr;
  CXFN(SetErrMsgFileName)
  CXFN(InitTrPntModel) CXFN(DoneTrPntModel) CXFN(GetTrPntModelDescription)
  CXFN(SetTrPntEpochT0) CXFN(SetTrPntEpochT) CXFN(GetTrPntEpochT0) CXFN(GetTrPntEpochT)
  CXFN(AddPoint) CXFN(SetPoint) CXFN(GetPoint) CXFN(GetPointFormated) CXFN(DeletePoint)
  CXFN(DeleteAllPoints) CXFN(GetCountPoints) CXFN(LoadPointsFromFile) CXFN(SavePointsToFile)
  CXFN(TransformPoints)
  CXFN(ClearGEEntities) CXFN(DoneTrGEModel) CXFN(InitTrGEModel) CXFN(GetTrGEModelDescription)
  CXFN(SetTrGEEpochT0) CXFN(SetTrGEEpochT) CXFN(GetTrGEEpochT0) CXFN(GetTrGEEpochT)
  CXFN(AddGEEntity) CXFN(SetGEEntity) CXFN(DeleteGEEntity) CXFN(GetGEEntity)
  CXFN(GetCountGEEntites) CXFN(AddPointToGEEntity) CXFN(SetPointToGEEntity)
  CXFN(GetPointFromGEEntity) CXFN(GetPointFromGEEntityFormated) CXFN(GetCountPointsOfGEEntity)
  CXFN(DeleteAllPointsOfGEEntity) CXFN(CalculateAreaAndLengthToGEEntity)
  CXFN(LoadGEEntitiesFromFile) CXFN(SaveGEEntitiesToFile) CXFN(DrawGEEntitiesToGoogleEarth)
  CXFN(SaveGEZoomToFile) CXFN(DrawGEZoomToGoogleEarth) CXFN(ClearTempFilesGE)
  CXFN(TransformPointsOfAllGEEntities)
#undef CXFN
};
const TCoordixApi* CoordixApi();

// The program folder the library, its message files and Transformations/
// are taken from: the executable's folder unless set (tests, diagnosis).
QString CoordixProgramFolder();
void SetCoordixProgramFolder(const QString& folder);

// Shows a library error text (copied with its length) in the program's error box.
void ShowLibraryError(const char16_t* text, int32_t len);
void SetLibraryMsgFile(const QString& path);
// Chooses the message file beside the library by the program's language
// (English when the language's file is missing).
void SelectLibraryMsgFile();
// Where the program's language comes from: the language kind of its language
// file (0 de, 1 en, 2 es, 3 fr, 4 it, 5 pt, 6 ro; any other: English).
// Without a source the library speaks English.
void SetCoordixLanguage(std::function<int()> langIndex);
// The transformations folder followed by the name's file part ("..." for an empty name).
QString GetTransformationsFilePath(const QString& name);

// -------------------------------------------------------- point transformation
class TTransformPoints {
 public:
  TTransformPoints(const QString& ModelFileName, int ModelIndex, int PlainUnits, bool UseReversed,
                   const QString& GridFilesPath);
  ~TTransformPoints();
  TTransformPoints(const TTransformPoints&) = delete;
  TTransformPoints& operator=(const TTransformPoints&) = delete;

  void SetModelFile(const QString& ModelFileName, int ModelIndex, int PlainUnits, bool UseReversed,
                    const QString& GridFilesPath);
  void AddCooPoint(const QString& PntName, double XorEorPhi, double YorNorLam, double ZorHorHe,
                   const QString& PntCode);
  void SetCooPoint(int Index, const QString& PntName, double XorEorPhi, double YorNorLam,
                   double ZorHorHe, const QString& PntCode);
  bool GetCooPoint(int Index, QString& PntName, double& XorEorPhi, double& YorNorLam,
                   double& ZorHorHe, QString& PntCode) const;
  bool GetCooPointFormated(int Index, QString& PntName, QString& StrXorEorPhi,
                           QString& StrYorNorLam, QString& StrZorHorHe, QString& PntCode) const;
  void DeleteCooPoint(int Index);
  void DeleteAllCooPoints();
  bool LoadCooPointsFromFile(const QString& FileName);
  bool SaveCooPointsToFile(const QString& FileName, bool FixCoo, int EncodingType);
  bool ApplyTransformation(::TProgressProc ProgressProc, bool Silent);
  // The library's text of the last failed transformation ("P2; (N,E)=*Error*").
  const QString& LastError() const { return FLastError; }
  double EpochT0() const;
  double EpochT() const;
  void SetEpochT0(double v);
  void SetEpochT(double v);
  int CountCooPoints() const;

  const QString& ModelFileName() const { return FModelFileName; }
  bool ModelIsLoaded() const { return FModelIsLoaded; }
  const TModelDescription& ModelDescription() const { return FModelDescription; }
  bool IsTimeDependent() const { return FIsTimeDependent; }
  bool IsUseTimeEpochT0() const { return FIsUseTimeEpochT0; }
  TCooFormatRec GetAsCooFormatRec() const;

  char16_t ChDeg = 0x00B0, ChMin = u'\'', ChSec = u'"', ChCsv = u',';
  bool UseDecDeg = false, UseNSEW = true;
  int DecNoXYZ = 4, DecNoNEH = 3, DecNoSec = 6, DecNoGeoHe = 3;
  bool InvertAxes12 = false;

 private:
  const TCoordixApi* FApi;
  QString FModelFileName, FGridFilesPath, FLastError;
  int FPlainUnits = 1;
  bool FUseReversed = false;
  TModelDescription FModelDescription{};
  bool FModelIsLoaded = false, FIsTimeDependent = false, FIsUseTimeEpochT0 = false;
};

// ------------------------------------------------------ Google Earth entities
// The texts every entities object hands to the library.
struct TGEUnitTexts {
  TGEDefaultNames DefaultNames{};
  TGECaptionBlock Captions{};
  QString FoldPlg, FoldPath, FoldGrpPts, OperationName;
  bool TempFilesMade = false;
};
TGEUnitTexts& GEUnitTexts();
// A text into a fixed array: a text that does not fit is cut and ends with "…".
void FitToCharArray(const QString& text, char16_t* dst, int n);

// The calls an output makes while it builds its entities are virtual, so a
// test can record them (MakeTransformEntitiesGE).
class TTransformEntitiesGE {
 public:
  TTransformEntitiesGE(const QString& ModelFileName, int ModelIndex, int PlainUnits,
                       bool UseReversed, const QString& GridFilesPath);
  virtual ~TTransformEntitiesGE();
  TTransformEntitiesGE(const TTransformEntitiesGE&) = delete;
  TTransformEntitiesGE& operator=(const TTransformEntitiesGE&) = delete;

  void SetModelFile(const QString& ModelFileName, int ModelIndex, int PlainUnits, bool UseReversed,
                    const QString& GridFilesPath);
  virtual void AddEntity(const TGEEntityProperties& p);
  bool GetEntity(int EntIndex, TGEEntityProperties& p) const;
  virtual int GetCountEntites() const;
  virtual void AddPointToEntity(int EntIndex, const QString& PntName, double EorPhi, double NorLam);
  bool GetPointFromEntity(int EntIndex, int PntIndex, QString& PntName, double& EorPhi,
                          double& NorLam) const;
  void SetEntity(int EntIndex, const TGEEntityProperties& p);
  void DeleteEntity(int EntIndex);
  void ClearEntities();
  void SetPointToEntity(int EntIndex, int PntIndex, const QString& PntName, double EorPhi,
                        double NorLam);
  bool GetPointFromEntityFormated(int EntIndex, int PntIndex, QString& PntName, QString& StrEorPhi,
                                  QString& StrNorLam, bool CoordIsGeog) const;
  int GetCountPointsOfEntity(int EntIndex) const;
  void DeleteAllPointsOfEntity(int EntIndex);
  void CalculateAreaAndLengthToEntity(int EntIndex);
  bool SaveZoomToFile(const QString& FileName, const QString& FolderName, double PhiMin,
                      double LamMin, double PhiMax, double LamMax);
  bool DrawZoomToGoogleEarth(double PhiMin, double LamMin, double PhiMax, double LamMax,
                             const QString& FolderName, const QString& TempFileName);
  bool LoadEntitiesFromFile(const QString& FileName);
  virtual bool SaveEntitiesToFile(const QString& FileName, int EncodingType);
  virtual bool DrawEntitiesToGoogleEarth(const QString& TempFileName);
  virtual bool TransformPointsOfAllEntities(::TProgressProc ProgressProc);
  double EpochT0() const;
  double EpochT() const;
  void SetEpochT0(double v);
  void SetEpochT(double v);
  virtual bool ModelIsLoaded() const { return FModelIsLoaded; }
  virtual void SetPlaceName(const QString& name);
  const QString& PlaceName() const { return FPlaceName; }
  TCooFormatRec GetAsCooFormatRec() const;

  char16_t ChDeg = 0x00B0, ChMin = u'\'', ChSec = u'"', ChCsv = u',';
  bool UseDecDeg = false, UseNSEW = true;
  int DecNoNEH = 3, DecNoSec = 6, DecNoArea = 2, DecNoLength = 2;
  int AreaUnits = 1 /* square metres */, LengthUnits = 1 /* metres */;
  bool InvertAxes12 = false;
  QString ProgName = QStringLiteral("My Application"), ProgVer = QStringLiteral("1.0"), WebPage;
  TGEDrawOptions GEDrawOptions{};

 private:
  const TCoordixApi* FApi;
  QString FModelFileName, FPlaceName = QStringLiteral("My Place");
  TModelDescription FModelDescription{};
  bool FModelIsLoaded = false;
};

// The Google Earth object the outputs of the work files make: the wrapper
// over the library unless a test set its own maker (a null maker restores it).
using TMakeTransformEntitiesGE = std::function<std::unique_ptr<TTransformEntitiesGE>(
    const QString& ModelFileName, int ModelIndex, int PlainUnits, bool UseReversed,
    const QString& GridFilesPath)>;
std::unique_ptr<TTransformEntitiesGE> MakeTransformEntitiesGE(const QString& ModelFileName, int ModelIndex,
                                                              int PlainUnits, bool UseReversed,
                                                              const QString& GridFilesPath);
void SetTransformEntitiesGEMaker(TMakeTransformEntitiesGE maker);

// Deletes the temporary KML files of the Draw calls when there were any
// (the cadastral editors call it when their window closes).
void ClearTempFilesGEIfUsed();

// Moves the viewer to a box of grid coordinates (minimum and maximum of the
// two coordinates) through the model.
void DrawGEZoomToBox(const QString& ModelFile, int ModelIndex, bool UseReversed,
                     const QString& GridFilesPath, double MinE, double MinN, double MaxE,
                     double MaxN, const QString& FolderName);

// Today as a decimal year (the epoch the library takes when none is given).
double TodayDecimalYear();

}  // namespace plovit::frame
