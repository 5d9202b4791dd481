#include "CoordixLib.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLibrary>

#include "MsgSink.h"

namespace plovit::frame {

namespace {

QString& FolderOverride() {
  static QString f;
  return f;
}

QString FromOut(const char16_t* p, int32_t n) {
  return p && n > 0 ? QString::fromUtf16(p, n) : QString();
}

struct LoadedApi {
  TCoordixApi api;
  bool tried = false, ok = false;
};
LoadedApi& Loaded() {
  static LoadedApi l;
  return l;
}

std::function<int()>& LangSource() {
  static std::function<int()> f;
  return f;
}

TMakeTransformEntitiesGE& EntitiesMaker() {
  static TMakeTransformEntitiesGE m;
  return m;
}

}  // namespace

void SetCoordixLanguage(std::function<int()> langIndex) { LangSource() = std::move(langIndex); }

std::unique_ptr<TTransformEntitiesGE> MakeTransformEntitiesGE(const QString& ModelFileName, int ModelIndex,
                                                              int PlainUnits, bool UseReversed,
                                                              const QString& GridFilesPath) {
  if (EntitiesMaker()) return EntitiesMaker()(ModelFileName, ModelIndex, PlainUnits, UseReversed, GridFilesPath);
  return std::make_unique<TTransformEntitiesGE>(ModelFileName, ModelIndex, PlainUnits, UseReversed, GridFilesPath);
}

void SetTransformEntitiesGEMaker(TMakeTransformEntitiesGE maker) { EntitiesMaker() = std::move(maker); }

QString CoordixProgramFolder() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  return QCoreApplication::applicationDirPath();
}

void SetCoordixProgramFolder(const QString& folder) {
  FolderOverride() = folder;
  Loaded() = LoadedApi();
}

const TCoordixApi* CoordixApi() {
  LoadedApi& l = Loaded();
  if (l.tried) return l.ok ? &l.api : nullptr;
  l.tried = true;
  static QLibrary lib;
  lib.setFileName(CoordixProgramFolder() + QStringLiteral("/libCoordix.so"));
  if (!lib.load()) {
    MsgSink().ShowErrMsg(QStringLiteral("The coordinate library cannot be loaded: ") + lib.errorString(),
                         false, false, false);
    return nullptr;
  }
  bool all = true;
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
    all = all && fn != nullptr;
  };
#define CXGET(name) get(l.api.name, #name);
  CXGET(SetErrMsgFileName)
  CXGET(InitTrPntModel) CXGET(DoneTrPntModel) CXGET(GetTrPntModelDescription)
  CXGET(SetTrPntEpochT0) CXGET(SetTrPntEpochT) CXGET(GetTrPntEpochT0) CXGET(GetTrPntEpochT)
  CXGET(AddPoint) CXGET(SetPoint) CXGET(GetPoint) CXGET(GetPointFormated) CXGET(DeletePoint)
  CXGET(DeleteAllPoints) CXGET(GetCountPoints) CXGET(LoadPointsFromFile) CXGET(SavePointsToFile)
  CXGET(TransformPoints)
  CXGET(ClearGEEntities) CXGET(DoneTrGEModel) CXGET(InitTrGEModel) CXGET(GetTrGEModelDescription)
  CXGET(SetTrGEEpochT0) CXGET(SetTrGEEpochT) CXGET(GetTrGEEpochT0) CXGET(GetTrGEEpochT)
  CXGET(AddGEEntity) CXGET(SetGEEntity) CXGET(DeleteGEEntity) CXGET(GetGEEntity)
  CXGET(GetCountGEEntites) CXGET(AddPointToGEEntity) CXGET(SetPointToGEEntity)
  CXGET(GetPointFromGEEntity) CXGET(GetPointFromGEEntityFormated) CXGET(GetCountPointsOfGEEntity)
  CXGET(DeleteAllPointsOfGEEntity) CXGET(CalculateAreaAndLengthToGEEntity)
  CXGET(LoadGEEntitiesFromFile) CXGET(SaveGEEntitiesToFile) CXGET(DrawGEEntitiesToGoogleEarth)
  CXGET(SaveGEZoomToFile) CXGET(DrawGEZoomToGoogleEarth) CXGET(ClearTempFilesGE)
  CXGET(TransformPointsOfAllGEEntities)
#undef CXGET
  if (!all) {
    MsgSink().ShowErrMsg(QStringLiteral("The coordinate library in the program folder is of another version."),
                         false, false, false);
    return nullptr;
  }
  l.ok = true;
  return &l.api;
}

void ShowLibraryError(const char16_t* text, int32_t len) {
  MsgSink().ShowErrMsg(FromOut(text, len), false, false, false);
}

void SetLibraryMsgFile(const QString& path) {
  const TCoordixApi* api = CoordixApi();
  if (!api) return;
  const std::u16string p = path.toStdU16String();
  api->SetErrMsgFileName(p.c_str());
}

void SelectLibraryMsgFile() {
  // Language kinds of the program's language files: 0 de, 1 en, 2 es, 3 fr,
  // 4 it, 5 pt, 6 ro.
  static const char* const kNames[7] = {"deutsch", "english", "espanol", "français",
                                        "italiano", "portugues", "româna"};
  const int idx = LangSource() ? LangSource()() : 1;
  const QString dir = CoordixProgramFolder() + u'/';
  QString file = dir + QStringLiteral("Coordix-english.err");
  if (idx >= 0 && idx < 7) {
    const QString f = dir + QStringLiteral("Coordix-") + QString::fromUtf8(kNames[idx]) + QStringLiteral(".err");
    if (QFileInfo(f).isFile()) file = f;
  }
  if (QFileInfo(file).isFile()) SetLibraryMsgFile(file);
}

QString GetTransformationsFilePath(const QString& name) {
  const QString dir = CoordixProgramFolder() + QStringLiteral("/Transformations/");
  if (name.isEmpty()) return dir + QStringLiteral("...");
  QString n = name;
  n.replace(u'\\', u'/');
  return dir + QFileInfo(n).fileName();
}

double TodayDecimalYear() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QDateTime start(QDate(d.year(), 1, 1), QTime(0, 0));
  return d.year() + double(start.msecsTo(now)) / 86400000.0 / d.daysInYear();
}

// --------------------------------------------------------------- points

TTransformPoints::TTransformPoints(const QString& ModelFileName, int ModelIndex, int PlainUnits,
                                   bool UseReversed, const QString& GridFilesPath)
    : FApi(CoordixApi()) {
  SetModelFile(ModelFileName, ModelIndex, PlainUnits, UseReversed, GridFilesPath);
}

TTransformPoints::~TTransformPoints() {
  if (FApi) FApi->DoneTrPntModel();
}

void TTransformPoints::SetModelFile(const QString& ModelFileName, int ModelIndex, int PlainUnits,
                                    bool UseReversed, const QString& GridFilesPath) {
  FModelDescription = TModelDescription{};
  FModelFileName.clear(), FGridFilesPath.clear();
  FPlainUnits = PlainUnits, FUseReversed = UseReversed;
  FModelIsLoaded = false;
  if (!FApi) return;
  const std::u16string m = ModelFileName.toStdU16String(), g = GridFilesPath.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  if (FApi->InitTrPntModel(m.c_str(), g.c_str(), ModelIndex, uint8_t(PlainUnits), UseReversed,
                           &code, &text, &len)) {
    if (FApi->GetTrPntModelDescription(&FModelDescription)) {
      FModelIsLoaded = true;
      FModelFileName = ModelFileName, FGridFilesPath = GridFilesPath;
      FIsTimeDependent = FModelDescription.IsTimeDependent != 0;
      FIsUseTimeEpochT0 = FModelDescription.IsUseTimeEpochT0 != 0;
    }
  } else if (code > 0) {
    ShowLibraryError(text, len);
  }
}

TCooFormatRec TTransformPoints::GetAsCooFormatRec() const {
  TCooFormatRec r{};
  r.UseDecDeg = UseDecDeg ? -1 : 0, r.UseNSEW = UseNSEW ? -1 : 0;
  r.ChDeg = ChDeg, r.ChMin = ChMin, r.ChSec = ChSec, r.DecNoSec = DecNoSec;
  return r;
}

void TTransformPoints::AddCooPoint(const QString& PntName, double a, double b, double c,
                                   const QString& PntCode) {
  if (!FApi) return;
  const std::u16string n = PntName.toStdU16String(), k = PntCode.toStdU16String();
  FApi->AddPoint(n.c_str(), a, b, c, k.c_str());
}

void TTransformPoints::SetCooPoint(int Index, const QString& PntName, double a, double b,
                                   double c, const QString& PntCode) {
  if (!FApi) return;
  const std::u16string n = PntName.toStdU16String(), k = PntCode.toStdU16String();
  FApi->SetPoint(Index, n.c_str(), a, b, c, k.c_str());
}

bool TTransformPoints::GetCooPoint(int Index, QString& PntName, double& a, double& b, double& c,
                                   QString& PntCode) const {
  if (!FApi) return false;
  const char16_t *n = nullptr, *k = nullptr;
  int32_t nl = 0, kl = 0;
  const bool ok = FApi->GetPoint(Index, &n, &nl, &a, &b, &c, &k, &kl) != 0;
  PntName = FromOut(n, nl), PntCode = FromOut(k, kl);
  return ok;
}

bool TTransformPoints::GetCooPointFormated(int Index, QString& PntName, QString& S1, QString& S2,
                                           QString& S3, QString& PntCode) const {
  if (!FApi) return false;
  const char16_t *n, *a, *b, *c, *k;
  int32_t nl, al, bl, cl, kl;
  const TCooFormatRec f = GetAsCooFormatRec();
  const bool ok = FApi->GetPointFormated(Index, &n, &nl, &a, &al, &b, &bl, &c, &cl, &k, &kl, &f,
                                         DecNoXYZ, DecNoNEH, DecNoGeoHe) != 0;
  PntName = FromOut(n, nl), S1 = FromOut(a, al), S2 = FromOut(b, bl), S3 = FromOut(c, cl);
  PntCode = FromOut(k, kl);
  return ok;
}

void TTransformPoints::DeleteCooPoint(int Index) {
  if (FApi) FApi->DeletePoint(Index);
}
void TTransformPoints::DeleteAllCooPoints() {
  if (FApi) FApi->DeleteAllPoints();
}
int TTransformPoints::CountCooPoints() const { return FApi ? FApi->GetCountPoints() : 0; }

bool TTransformPoints::LoadCooPointsFromFile(const QString& FileName) {
  if (!FApi) return false;
  const std::u16string f16 = FileName.toStdU16String();
  const TCooFormatRec f = GetAsCooFormatRec();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->LoadPointsFromFile(f16.c_str(), InvertAxes12, &f, uint8_t(FPlainUnits),
                                           ChCsv, &code, &text, &len) != 0;
  if (!ok && code > 0) ShowLibraryError(text, len);
  return ok;
}

bool TTransformPoints::SaveCooPointsToFile(const QString& FileName, bool FixCoo, int EncodingType) {
  if (!FApi) return false;
  const std::u16string f16 = FileName.toStdU16String();
  const TCooFormatRec f = GetAsCooFormatRec();
  return FApi->SavePointsToFile(f16.c_str(), FixCoo, InvertAxes12, &f, uint8_t(FPlainUnits), ChCsv,
                                DecNoXYZ, DecNoNEH, DecNoGeoHe, uint8_t(EncodingType)) != 0;
}

bool TTransformPoints::ApplyTransformation(::TProgressProc ProgressProc, bool Silent) {
  if (!FApi) return false;
  const std::u16string op = GEUnitTexts().OperationName.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->TransformPoints(ProgressProc, op.c_str(), &code, &text, &len) != 0;
  FLastError = ok ? QString() : FromOut(text, len);
  if (!ok && code > 0 && !Silent) ShowLibraryError(text, len);
  return ok;
}

double TTransformPoints::EpochT0() const {
  double v = 0;
  if (FApi) FApi->GetTrPntEpochT0(&v);
  return v;
}
double TTransformPoints::EpochT() const {
  double v = 0;
  if (FApi) FApi->GetTrPntEpochT(&v);
  return v;
}
void TTransformPoints::SetEpochT0(double v) {
  if (FApi) FApi->SetTrPntEpochT0(v);
}
void TTransformPoints::SetEpochT(double v) {
  if (FApi) FApi->SetTrPntEpochT(v);
}

// ------------------------------------------------------------- entities

void FitToCharArray(const QString& text, char16_t* dst, int n) {
  if (n <= 0) return;
  QString t = text;
  if (t.size() > n - 1) t = t.left(qMax(0, n - 2)) + QChar(0x2026);
  const int m = qMin<int>(int(t.size()), n - 1);
  for (int i = 0; i < m; ++i) dst[i] = char16_t(t[i].unicode());
  dst[m] = 0;
}

TGEUnitTexts& GEUnitTexts() {
  static TGEUnitTexts t = [] {
    TGEUnitTexts u;
    FitToCharArray(QStringLiteral("My Place"), u.DefaultNames.PlaceName, 32);
    FitToCharArray(QStringLiteral("Polygon - No name"), u.DefaultNames.PolygonName, 32);
    FitToCharArray(QStringLiteral("Path - No name"), u.DefaultNames.PathName, 32);
    FitToCharArray(QStringLiteral("Group points - No name"), u.DefaultNames.GroupName, 32);
    const char* caps[18] = {"Number", "Start", "End", "Group name", "Description", "Area",
                            "Perimeter", "Length", "Additional information", "Additional information",
                            "Additional information", "Additional information", "Additional information",
                            "Additional information", "Information", "Address", "Destination", "Usage"};
    for (int i = 0; i < 18; ++i) FitToCharArray(QString::fromLatin1(caps[i]), u.Captions.Labels[i], 32);
    u.FoldPlg = QStringLiteral("Polygons"), u.FoldPath = QStringLiteral("Paths");
    u.FoldGrpPts = QStringLiteral("Points Groups");
    u.OperationName = QStringLiteral("Coordinate Operation");
    return u;
  }();
  return t;
}

TTransformEntitiesGE::TTransformEntitiesGE(const QString& ModelFileName, int ModelIndex,
                                           int PlainUnits, bool UseReversed,
                                           const QString& GridFilesPath)
    : FApi(CoordixApi()) {
  auto& o = GEDrawOptions;
  // Colours are plain copies of their eight digits.
  auto colour = [](const char16_t* c, char16_t* dst) {
    for (int i = 0; i < 8; ++i) dst[i] = c[i];
  };
  colour(u"ff00aaff", o.PlgLabelsHtmlColor);
  colour(u"ff00ffff", o.PlgLinesHtmlColor);
  o.PlgDrawLabels = -1, o.PlgAddAreaToName = 0;
  colour(u"ffb88774", o.PathLabelsHtmlColor);
  o.PathDrawLabels = -1, o.PathAddLengthToName = -1, o.PathIdxSymbIcon = 0;
  colour(u"ffffffff", o.PtsLabelsHtmlColor);
  o.AddDescrToName = -1, o.LabelsDistToViewKm = 10;
  FitToCharArray(GEUnitTexts().FoldPlg, o.FoldPlg, 32);
  FitToCharArray(GEUnitTexts().FoldPath, o.FoldPath, 32);
  FitToCharArray(GEUnitTexts().FoldGrpPts, o.FoldGrpPts, 32);
  SetModelFile(ModelFileName, ModelIndex, PlainUnits, UseReversed, GridFilesPath);
}

TTransformEntitiesGE::~TTransformEntitiesGE() {
  if (FApi) FApi->DoneTrGEModel();
}

void TTransformEntitiesGE::SetModelFile(const QString& ModelFileName, int ModelIndex,
                                        int PlainUnits, bool UseReversed,
                                        const QString& GridFilesPath) {
  FModelDescription = TModelDescription{};
  FModelFileName.clear();
  FModelIsLoaded = false;
  if (!FApi) return;
  const std::u16string m = ModelFileName.toStdU16String(), g = GridFilesPath.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  if (FApi->InitTrGEModel(m.c_str(), g.c_str(), ModelIndex, uint8_t(PlainUnits), UseReversed,
                          &GEUnitTexts().DefaultNames, &code, &text, &len)) {
    if (FApi->GetTrGEModelDescription(&FModelDescription)) {
      FModelIsLoaded = true;
      FModelFileName = ModelFileName;
    }
  } else if (code > 0) {
    ShowLibraryError(text, len);
  }
}

TCooFormatRec TTransformEntitiesGE::GetAsCooFormatRec() const {
  TCooFormatRec r{};
  r.UseDecDeg = UseDecDeg ? -1 : 0, r.UseNSEW = UseNSEW ? -1 : 0;
  r.ChDeg = ChDeg, r.ChMin = ChMin, r.ChSec = ChSec, r.DecNoSec = DecNoSec;
  return r;
}

void TTransformEntitiesGE::SetPlaceName(const QString& name) {
  FPlaceName = name.trimmed();
  if (FPlaceName.isEmpty()) FPlaceName = QStringLiteral("My Place");
}

void TTransformEntitiesGE::AddEntity(const TGEEntityProperties& p) {
  if (FApi) FApi->AddGEEntity(&p);
}
bool TTransformEntitiesGE::GetEntity(int EntIndex, TGEEntityProperties& p) const {
  return FApi && FApi->GetGEEntity(EntIndex, &p) != 0;
}
int TTransformEntitiesGE::GetCountEntites() const { return FApi ? FApi->GetCountGEEntites() : 0; }

void TTransformEntitiesGE::AddPointToEntity(int EntIndex, const QString& PntName, double a, double b) {
  if (!FApi) return;
  const std::u16string n = PntName.toStdU16String();
  FApi->AddPointToGEEntity(EntIndex, n.c_str(), a, b);
}

bool TTransformEntitiesGE::GetPointFromEntity(int EntIndex, int PntIndex, QString& PntName,
                                              double& a, double& b) const {
  if (!FApi) return false;
  const char16_t* n = nullptr;
  int32_t nl = 0;
  const bool ok = FApi->GetPointFromGEEntity(EntIndex, PntIndex, &n, &nl, &a, &b) != 0;
  PntName = FromOut(n, nl);
  return ok;
}

void TTransformEntitiesGE::SetEntity(int EntIndex, const TGEEntityProperties& p) {
  if (FApi) FApi->SetGEEntity(EntIndex, &p);
}
void TTransformEntitiesGE::DeleteEntity(int EntIndex) {
  if (FApi) FApi->DeleteGEEntity(EntIndex);
}
void TTransformEntitiesGE::ClearEntities() {
  if (FApi) FApi->ClearGEEntities();
}
void TTransformEntitiesGE::SetPointToEntity(int EntIndex, int PntIndex, const QString& PntName,
                                            double a, double b) {
  if (!FApi) return;
  const std::u16string n = PntName.toStdU16String();
  FApi->SetPointToGEEntity(EntIndex, PntIndex, n.c_str(), a, b);
}
bool TTransformEntitiesGE::GetPointFromEntityFormated(int EntIndex, int PntIndex, QString& PntName,
                                                      QString& S1, QString& S2,
                                                      bool CoordIsGeog) const {
  if (!FApi) return false;
  const char16_t *n, *a, *b;
  int32_t nl, al, bl;
  const TCooFormatRec f = GetAsCooFormatRec();
  const bool ok = FApi->GetPointFromGEEntityFormated(EntIndex, PntIndex, &n, &nl, &a, &al, &b, &bl,
                                                     CoordIsGeog, &f, DecNoNEH) != 0;
  PntName = FromOut(n, nl), S1 = FromOut(a, al), S2 = FromOut(b, bl);
  return ok;
}
int TTransformEntitiesGE::GetCountPointsOfEntity(int EntIndex) const {
  return FApi ? FApi->GetCountPointsOfGEEntity(EntIndex) : 0;
}
void TTransformEntitiesGE::DeleteAllPointsOfEntity(int EntIndex) {
  if (FApi) FApi->DeleteAllPointsOfGEEntity(EntIndex);
}
void TTransformEntitiesGE::CalculateAreaAndLengthToEntity(int EntIndex) {
  if (FApi) FApi->CalculateAreaAndLengthToGEEntity(EntIndex, AreaUnits, DecNoArea, LengthUnits, DecNoLength);
}
bool TTransformEntitiesGE::SaveZoomToFile(const QString& FileName, const QString& FolderName,
                                          double PhiMin, double LamMin, double PhiMax,
                                          double LamMax) {
  if (!FApi) return false;
  const std::u16string f = FileName.toStdU16String(), d = FolderName.toStdU16String();
  return FApi->SaveGEZoomToFile(f.c_str(), d.c_str(), PhiMin, LamMin, PhiMax, LamMax) != 0;
}
bool TTransformEntitiesGE::DrawZoomToGoogleEarth(double PhiMin, double LamMin, double PhiMax,
                                                 double LamMax, const QString& FolderName,
                                                 const QString& TempFileName) {
  if (!FApi) return false;
  const std::u16string t = TempFileName.toStdU16String(), d = FolderName.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->DrawGEZoomToGoogleEarth(t.c_str(), d.c_str(), PhiMin, LamMin, PhiMax,
                                                LamMax, &code, &text, &len) != 0;
  if (ok) GEUnitTexts().TempFilesMade = true;
  if (code > 0) ShowLibraryError(text, len);
  return ok;
}

void ClearTempFilesGEIfUsed() {
  if (GEUnitTexts().TempFilesMade)
    if (const TCoordixApi* api = CoordixApi()) api->ClearTempFilesGE();
  GEUnitTexts().TempFilesMade = false;
}

void DrawGEZoomToBox(const QString& ModelFile, int ModelIndex, bool UseReversed,
                     const QString& GridFilesPath, double MinE, double MinN, double MaxE,
                     double MaxN, const QString& FolderName) {
  const QString model = GetTransformationsFilePath(ModelFile);
  TTransformEntitiesGE ge(model, ModelIndex, 1, UseReversed, GridFilesPath);
  if (!ge.ModelIsLoaded()) return;
  TTransformPoints tp(model, ModelIndex, 1, UseReversed, GridFilesPath);
  if (!tp.ModelIsLoaded()) return;
  tp.DecNoNEH = 8, tp.DecNoSec = 8, tp.DecNoGeoHe = 8;
  tp.AddCooPoint(QStringLiteral("Min"), MinE, MinN, 0, QString());
  tp.AddCooPoint(QStringLiteral("Max"), MaxE, MaxN, 0, QString());
  if (!tp.ApplyTransformation(nullptr, false)) return;
  QString n1, n2, c1, c2;
  double p1 = 0, l1 = 0, p2 = 0, l2 = 0, h = 0;
  if (!tp.GetCooPoint(0, n1, p1, l1, h, c1) || !tp.GetCooPoint(1, n2, p2, l2, h, c2)) return;
  ge.DrawZoomToGoogleEarth(p1, l1, p2, l2, FolderName, QStringLiteral("GE_ZOOM"));
}

bool TTransformEntitiesGE::LoadEntitiesFromFile(const QString& FileName) {
  if (!FApi) return false;
  const std::u16string f16 = FileName.toStdU16String();
  const TCooFormatRec f = GetAsCooFormatRec();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->LoadGEEntitiesFromFile(f16.c_str(), InvertAxes12, &f, ChCsv, &code, &text,
                                               &len) != 0;
  if (!ok && code > 0) ShowLibraryError(text, len);
  return ok;
}

bool TTransformEntitiesGE::SaveEntitiesToFile(const QString& FileName, int EncodingType) {
  if (!FApi) return false;
  const std::u16string f16 = FileName.toStdU16String(), pn = ProgName.toStdU16String(),
                       pv = ProgVer.toStdU16String(), wp = WebPage.toStdU16String(),
                       pl = FPlaceName.toStdU16String();
  const TCooFormatRec f = GetAsCooFormatRec();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->SaveGEEntitiesToFile(f16.c_str(), pn.c_str(), pv.c_str(), wp.c_str(),
                                             pl.c_str(), InvertAxes12, &f, ChCsv, &GEDrawOptions,
                                             &GEUnitTexts().Captions, uint8_t(EncodingType), &code,
                                             &text, &len) != 0;
  if (!ok && code > 0) ShowLibraryError(text, len);
  return ok;
}

bool TTransformEntitiesGE::DrawEntitiesToGoogleEarth(const QString& TempFileName) {
  if (!FApi) return false;
  const std::u16string t16 = TempFileName.toStdU16String(), pn = ProgName.toStdU16String(),
                       pv = ProgVer.toStdU16String(), wp = WebPage.toStdU16String(),
                       pl = FPlaceName.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->DrawGEEntitiesToGoogleEarth(pn.c_str(), pv.c_str(), wp.c_str(), pl.c_str(),
                                                    t16.c_str(), &GEDrawOptions,
                                                    &GEUnitTexts().Captions, &code, &text, &len) != 0;
  if (ok) GEUnitTexts().TempFilesMade = true;
  if (code > 0) ShowLibraryError(text, len);
  return ok;
}

bool TTransformEntitiesGE::TransformPointsOfAllEntities(::TProgressProc ProgressProc) {
  if (!FApi) return false;
  const std::u16string op = GEUnitTexts().OperationName.toStdU16String();
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  const bool ok = FApi->TransformPointsOfAllGEEntities(ProgressProc, op.c_str(), &code, &text, &len) != 0;
  if (!ok && code > 0) ShowLibraryError(text, len);
  return ok;
}

double TTransformEntitiesGE::EpochT0() const {
  double v = 0;
  if (FApi) FApi->GetTrGEEpochT0(&v);
  return v;
}
double TTransformEntitiesGE::EpochT() const {
  double v = 0;
  if (FApi) FApi->GetTrGEEpochT(&v);
  return v;
}
void TTransformEntitiesGE::SetEpochT0(double v) {
  if (FApi) FApi->SetTrGEEpochT0(v);
}
void TTransformEntitiesGE::SetEpochT(double v) {
  if (FApi) FApi->SetTrGEEpochT(v);
}

}  // namespace plovit::frame
