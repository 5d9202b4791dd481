// Exports of the Google Earth model: the entity list, its transformation,
// entity files, KML and KMZ documents and the hand-over to the desktop's
// KML viewer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

#include "PrivateDir.h"

#include "CoordixState.h"
#include "CxUtil.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "SafeSave.h"
#include "UMconst.h"
#include "WinFct.h"
#include "ZipArchive.h"

using namespace coordix;
using namespace coordix::lib;

namespace {

TCalcModel* GE() { return State().TrGEModel.get(); }
TGEEntityList* List() { return State().GEEntityList.get(); }
TEntityGE* Ent(int i) {
  if (!GE() || !List() || i < 0 || i >= int(List()->size())) return nullptr;
  return (*List())[std::size_t(i)].second.get();
}

void EntityFromProperties(const TGEEntityProperties& p, TEntityGE& e) {
  e.EntityType = coordix::TEntityType(p.EntityType <= 2 ? p.EntityType : 0);
  e.Info1 = FromChars(p.Info1), e.Info2 = FromChars(p.Info2);
  e.InfoS = FromChars(p.InfoA), e.InfoL = FromChars(p.InfoL);
  e.InfoAd[0] = FromChars(p.InfoAd1), e.InfoAd[1] = FromChars(p.InfoAd2);
  e.InfoAd[2] = FromChars(p.InfoAd3), e.InfoAd[3] = FromChars(p.InfoAd4);
  e.InfoAd[4] = FromChars(p.InfoAd5), e.InfoAd[5] = FromChars(p.InfoAd6);
  e.IdxImgSymb = p.IdxImgSymb;
  e.HtmlColor = FromChars(p.HtmlColor), e.HtmlLineColor = FromChars(p.HtmlLineColor);
  e.LineWidth = p.LinesWidth;
  e.DrawLabel = coordix::TDrawLabelType(p.DrawLabel <= 2 ? p.DrawLabel : 0);
  e.HtmlLabelColor = FromChars(p.HtmlLabelColor);
  e.LabelScale = p.LabelScale, e.SymbolScale = p.SymbolScale;
  e.UseAddBox = p.UseAddBox != 0, e.UseAddInfo1 = p.UseAddInfo1 != 0;
  e.UseAddInfo2 = p.UseAddInfo2 != 0, e.UseAddInfoS = p.UseAddInfoA != 0;
  e.UseAddInfoL = p.UseAddInfoL != 0, e.UseAddAdr = p.UseAddAdr != 0;
  e.AddAdr = FromChars(p.AddAdr);
  e.UseAddDst = p.UseAddDest != 0, e.AddDst = FromChars(p.AddDest);
  e.UseAddFol = p.UseAddUsage != 0, e.AddFol = FromChars(p.AddUsage);
  e.UseAddLnk = p.UseAddLnk != 0;
  e.AddLnkNum = FromChars(p.AddLinkName), e.AddLnkURL = FromChars(p.AddLinkURL);
  e.SubFolder = FromChars(p.SubFolder);
}

void PropertiesFromEntity(const TEntityGE& e, TGEEntityProperties& p) {
  p.EntityType = e.EntityType;
  ToChars(p.Info1, e.Info1), ToChars(p.Info2, e.Info2);
  ToChars(p.InfoA, e.InfoS), ToChars(p.InfoL, e.InfoL);
  ToChars(p.InfoAd1, e.InfoAd[0]), ToChars(p.InfoAd2, e.InfoAd[1]);
  ToChars(p.InfoAd3, e.InfoAd[2]), ToChars(p.InfoAd4, e.InfoAd[3]);
  ToChars(p.InfoAd5, e.InfoAd[4]), ToChars(p.InfoAd6, e.InfoAd[5]);
  p.IdxImgSymb = e.IdxImgSymb;
  ToChars(p.HtmlColor, e.HtmlColor), ToChars(p.HtmlLineColor, e.HtmlLineColor);
  p.LinesWidth = e.LineWidth;
  p.DrawLabel = e.DrawLabel;
  ToChars(p.HtmlLabelColor, e.HtmlLabelColor);
  p.LabelScale = e.LabelScale, p.SymbolScale = e.SymbolScale;
  p.UseAddBox = B32(e.UseAddBox), p.UseAddInfo1 = B32(e.UseAddInfo1);
  p.UseAddInfo2 = B32(e.UseAddInfo2), p.UseAddInfoA = B32(e.UseAddInfoS);
  p.UseAddInfoL = B32(e.UseAddInfoL), p.UseAddAdr = B32(e.UseAddAdr);
  ToChars(p.AddAdr, e.AddAdr);
  p.UseAddDest = B32(e.UseAddDst), ToChars(p.AddDest, e.AddDst);
  p.UseAddUsage = B32(e.UseAddFol), ToChars(p.AddUsage, e.AddFol);
  p.UseAddLnk = B32(e.UseAddLnk);
  ToChars(p.AddLinkName, e.AddLnkNum), ToChars(p.AddLinkURL, e.AddLnkURL);
  ToChars(p.SubFolder, e.SubFolder);
}

void SetGECaptions(const TGECaptionBlock* c) {
  if (!c) return;
  TGETexts& t = GETexts();
  auto L = [&](int k) { return FromChars(c->Labels[k]); };
  t.Info1Plg = L(0), t.Info1Path = L(1), t.Info2Path = L(2), t.Info1Grp = L(3);
  t.Info2Plg = t.Info2Grp = L(4);
  t.Area = L(5), t.InfoLPlg = L(6), t.InfoLPath = t.InfoLGrp = L(7);
  for (int i = 0; i < 6; ++i) t.InfoAd[i] = L(8 + i);
  t.Heading = L(14), t.Address = L(15), t.Destination = L(16), t.Usage = L(17);
}

TGEDrawOpts OptsOf(const TGEDrawOptions* o) {
  TGEDrawOpts r;
  if (!o) return r;
  r.PlgLabelsHtmlColor = FromChars(o->PlgLabelsHtmlColor);
  r.PlgLinesHtmlColor = FromChars(o->PlgLinesHtmlColor);
  r.PlgDrawLabels = o->PlgDrawLabels != 0, r.PlgAddAreaToName = o->PlgAddAreaToName != 0;
  r.PathLabelsHtmlColor = FromChars(o->PathLabelsHtmlColor);
  r.PathDrawLabels = o->PathDrawLabels != 0, r.PathAddLengthToName = o->PathAddLengthToName != 0;
  r.PathIdxSymbIcon = o->PathIdxSymbIcon;
  r.PtsLabelsHtmlColor = FromChars(o->PtsLabelsHtmlColor);
  r.AddDescrToName = o->AddDescrToName != 0;
  r.LabelsDistToViewKm = o->LabelsDistToViewKm;
  r.FoldPlg = FromChars(o->FoldPlg), r.FoldPath = FromChars(o->FoldPath);
  r.FoldGrpPts = FromChars(o->FoldGrpPts);
  r.CorPhi = o->CorPhi, r.CorLam = o->CorLam;
  return r;
}

bool WriteWhole(const QString& file, const QByteArray& bytes) {
  return plovit::SaveFileSafely(file, bytes).Ok();
}

// A KML document goes out a piece at a time: the lines of its head, styles
// and entities become bytes once this many gathered, so the whole document
// is never held, as text or as bytes.
constexpr qsizetype kKmlPieceLines = 4096;
// The Deflate level of a KMZ: the fastest. The archive comes out about a
// third larger than at the smallest level, in a tenth of the time.
constexpr int kKmzLevel = 1;

template <class Write>
bool StreamEntityKml(const QString& ProgName, const QString& ProgVer, const QString& WebPage,
                     const QString& PlaceName, const TGEDrawOpts& opt, const TGEEntityList& list,
                     Write&& write, QString* error = nullptr) {
  TKmlBytes bytes;
  return WriteEntityKml(
      ProgName, ProgVer, WebPage, PlaceName, opt, list,
      [&](QStringList& L, bool last) {
        if (!last && L.size() < kKmlPieceLines) return true;
        const QByteArray piece = bytes.Encode(L);
        L.clear();
        return write(piece);
      },
      error);
}


bool SaveEntityListToFile(const QString& FileName, const QString& ProgName, const QString& ProgVer,
                          const QString& WebPage, const QString& PlaceName, int EncodingType,
                          QChar ChCsv, bool InvPL, const TGEDrawOpts& opt,
                          const TGEEntityList& list, bool& Failed, QString* Refused) {
  Failed = false;
  switch (EntityFileKindFromExt(FileName)) {
    case TEntityFileKind::Csv:
      return SaveEntityListCsv(FileName, PlaceName, EncodingType, ChCsv, InvPL, list);
    case TEntityFileKind::Xml: {
      QString why;
      const bool ok = SaveEntityListXml(FileName, list, &why);
      if (!ok && Refused) *Refused = why;  // the text refused, or why the file was not written
      return ok;
    }
    case TEntityFileKind::Kml: {
      plovit::TSafeSave save(FileName);
      if (!save.Open()) return false;
      if (!StreamEntityKml(ProgName, ProgVer, WebPage, PlaceName, opt, list,
                           [&](const QByteArray& piece) { return save.Write(piece); }, Refused))
        return false;
      return save.Commit().Ok();
    }
    case TEntityFileKind::Kmz: {
      // The document is packed into the archive's one entry as it is made;
      // a failed save leaves the old archive as it was (never removed).
      plovit::TZipEntryWriter zip(FileName, QStringLiteral("doc.kml"), kKmzLevel);
      if (zip.Open() && StreamEntityKml(ProgName, ProgVer, WebPage, PlaceName, opt, list,
                                        [&](const QByteArray& piece) { return zip.Write(piece); }, Refused) &&
          zip.Commit())
        return true;
      if (!Refused || Refused->isEmpty()) Failed = true;
      return false;
    }
  }
  return false;
}

// The private folder of this user for temporary KML files (checked: ours,
// no symbolic link, mode 0700); empty when no such folder can be had.
QString TempKmlDir() { return plovit::PrivateSubDir(QStringLiteral("Coordix")); }

QString MakeTempKmlName(const QString& stem, const QString& callerName, bool reuse) {
  if (!callerName.trimmed().isEmpty()) {
    const QFileInfo fi(callerName);
    QString dir = callerName.contains(u'/') ? fi.absolutePath() : QString();
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || !FolderIsWritable(dir)) dir = TempKmlDir();
    if (dir.isEmpty()) return {};
    const QString base = plovit::ReplaceBadFileChars(fi.completeBaseName(), u'_');
    return dir + u'/' + base + QStringLiteral(".kml");
  }
  const QString dir = TempKmlDir();
  if (dir.isEmpty()) return {};
  const QString name = dir + u'/' + plovit::ReplaceBadFileChars(stem, u'_') +
                       QStringLiteral("_EntitiesDGE.kml");
  if (reuse || !QFileInfo(name).exists() || !plovit::IsFileHeld(name)) return name;
  const QString noExt = name.left(name.size() - 4);
  for (int n = 1; n < 10000; ++n) {
    const QString c = noExt + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").kml");
    if (!QFileInfo(c).exists()) return c;
  }
  return name;
}

// Whether the desktop's KML viewer is the one this drawing is meant for.
bool GoogleEarthIsReady() {
  QProcess p;
  p.start(QStringLiteral("xdg-mime"),
          {QStringLiteral("query"), QStringLiteral("default"),
           QStringLiteral("application/vnd.google-earth.kml+xml")});
  if (!p.waitForStarted(3000)) return false;
  if (!p.waitForFinished(3000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).toLower();
  return out.contains(QStringLiteral("google-earth")) || out.contains(QStringLiteral("googleearth"));
}

// The file goes to the desktop's opener as one argument; no shell runs.
void ShellOpenFile(const QString& file) {
  QProcess::startDetached(QStringLiteral("xdg-open"), {file});
}

void AfterDraw(const QString& file, ErrTriple& err) {
  if (!State().GETempFileList) State().GETempFileList = std::make_unique<QStringList>();
  State().GETempFileList->append(file);
  if (!GoogleEarthIsReady()) {
    if (!MsgAlreadyShown(260)) {
      MarkMsgShown(260);
      err.Set(260, QStringLiteral("kml"));
    }
  }
  ShellOpenFile(file);
}

}  // namespace

extern "C" {

COORDIX_API void ClearGEEntities(void) { State().GEEntityList.reset(); }

COORDIX_API void DoneTrGEModel(void) {
  State().TrGEModel.reset();
  ClearGEEntities();
}

COORDIX_API CxBool InitTrGEModel(const char16_t* ModelFileName, const char16_t* GridFilesPath,
                                 int32_t ModelIndex, uint8_t PlainUnits, CxBool UseReversed,
                                 const TGEDefaultNames* DefaultNames, uint32_t* ErrCode,
                                 const char16_t** ErrText, int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    ClearGEEntities();
    bool missing = false;
    const QString file = InText(ModelFileName);
    if (!file.isEmpty() && QFileInfo(file).isFile()) State().TrGEModel.reset();
    auto m = InitModelSlot(file, InText(GridFilesPath), ModelIndex, PlainUnits, UseReversed != 0,
                           err, missing);
    if (missing) return 0;
    if (m && !m->ElemModel().IsCompToDrawInGE()) {
      m.reset();
      err.Set(242);
    }
    State().TrGEModel = std::move(m);
    if (GE() && DefaultNames) {
      TGETexts& t = GETexts();
      t.PlaceName = FromChars(DefaultNames->PlaceName);
      t.PolygonName = FromChars(DefaultNames->PolygonName);
      t.PathName = FromChars(DefaultNames->PathName);
      t.GroupName = FromChars(DefaultNames->GroupName);
    }
    plovit::SetProgramFormat();
    return GE() ? 1 : 0;
  })
}

COORDIX_API CxBool GetTrGEModelDescription(TModelDescription* Description) {
  CX_GUARD(0, {
    if (!GE() || !Description) return 0;
    FillDescription(GE()->ElemModel(), Description);
    return 1;
  })
}

COORDIX_API void SetTrGEEpochT0(double T0) {
  if (GE()) GE()->SetEpochT0(T0);
}
COORDIX_API double SetTrGEEpochT0_64bit(double T0) {
  SetTrGEEpochT0(T0);
  return T0;
}
COORDIX_API void SetTrGEEpochT(double T) {
  if (GE()) GE()->SetEpochT(T);
}
COORDIX_API double SetTrGEEpochT_64bit(double T) {
  SetTrGEEpochT(T);
  return T;
}
COORDIX_API CxBool GetTrGEEpochT0(double* T0) {
  if (T0) *T0 = GE() ? GE()->EpochT0() : 0;
  return GE() ? 1 : 0;
}
COORDIX_API CxBool GetTrGEEpochT0_64bit(double* T0) { return GetTrGEEpochT0(T0); }
COORDIX_API CxBool GetTrGEEpochT(double* T) {
  if (T) *T = GE() ? GE()->EpochT() : 0;
  return GE() ? 1 : 0;
}
COORDIX_API CxBool GetTrGEEpochT_64bit(double* T) { return GetTrGEEpochT(T); }

COORDIX_API void AddGEEntity(const TGEEntityProperties* Properties) {
  CX_GUARD(, {
    if (!GE() || !Properties) return;
    if (!State().GEEntityList) State().GEEntityList = std::make_unique<TGEEntityList>();
    auto e = std::make_unique<TEntityGE>();
    EntityFromProperties(*Properties, *e);
    const QString name = e->GetName(false, false, false);
    List()->emplace_back(name, std::move(e));
  })
}

COORDIX_API void SetGEEntity(int32_t EntIndex, const TGEEntityProperties* Properties) {
  CX_GUARD(, {
    if (TEntityGE* e = Ent(EntIndex); e && Properties) EntityFromProperties(*Properties, *e);
  })
}

COORDIX_API void DeleteGEEntity(int32_t EntIndex) {
  if (Ent(EntIndex)) List()->erase(List()->begin() + EntIndex);
}

COORDIX_API CxBool GetGEEntity(int32_t EntIndex, TGEEntityProperties* Properties) {
  CX_GUARD(0, {
    const TEntityGE* e = Ent(EntIndex);
    if (!e || !Properties) return 0;
    PropertiesFromEntity(*e, *Properties);
    return 1;
  })
}

COORDIX_API int32_t GetCountGEEntites(void) {
  return GE() && List() ? int32_t(List()->size()) : 0;
}

COORDIX_API void AddPointToGEEntity(int32_t EntIndex, const char16_t* PntName, double EorPhi,
                                    double NorLam) {
  CX_GUARD(, {
    if (TEntityGE* e = Ent(EntIndex)) e->AddPoint(InText(PntName), EorPhi, NorLam);
  })
}
COORDIX_API void AddPointToGEEntity64bit(int32_t EntIndex, const char16_t* PntName,
                                         double EorPhi, double NorLam) {
  AddPointToGEEntity(EntIndex, PntName, EorPhi, NorLam);
}

COORDIX_API void SetPointToGEEntity(int32_t EntIndex, int32_t PntIndex, const char16_t* PntName,
                                    double EorPhi, double NorLam) {
  CX_GUARD(, {
    if (TEntityGE* e = Ent(EntIndex)) e->SetPoint(PntIndex, InText(PntName), EorPhi, NorLam);
  })
}
COORDIX_API void SetPointToGEEntity64bit(int32_t EntIndex, int32_t PntIndex,
                                         const char16_t* PntName, double EorPhi, double NorLam) {
  SetPointToGEEntity(EntIndex, PntIndex, PntName, EorPhi, NorLam);
}

COORDIX_API CxBool GetPointFromGEEntity(int32_t EntIndex, int32_t PntIndex,
                                        const char16_t** PntName, int32_t* NameLen,
                                        double* EorPhi, double* NorLam) {
  NewCall();
  PutText({}, PntName, NameLen);
  if (EorPhi) *EorPhi = 0;
  if (NorLam) *NorLam = 0;
  CX_GUARD(0, {
    const TEntityGE* e = Ent(EntIndex);
    if (!e || PntIndex < 0 || PntIndex >= e->Count()) return 0;
    const TPlgPoint& p = e->Point(PntIndex);
    PutText(p.Name(), PntName, NameLen);
    if (EorPhi) *EorPhi = p.phi;
    if (NorLam) *NorLam = p.lam;
    return 1;
  })
}
COORDIX_API CxBool GetPointFromGEEntity64bit(int32_t EntIndex, int32_t PntIndex,
                                             const char16_t** PntName, int32_t* NameLen,
                                             double* EorPhi, double* NorLam) {
  return GetPointFromGEEntity(EntIndex, PntIndex, PntName, NameLen, EorPhi, NorLam);
}

COORDIX_API CxBool GetPointFromGEEntityFormated(int32_t EntIndex, int32_t PntIndex,
                                                const char16_t** PntName, int32_t* NameLen,
                                                const char16_t** S1, int32_t* Len1,
                                                const char16_t** S2, int32_t* Len2,
                                                CxBool CoordIsGeog, const TCooFormatRec* Format,
                                                int32_t DecNoNEH) {
  NewCall();
  PutText({}, PntName, NameLen), PutText({}, S1, Len1), PutText({}, S2, Len2);
  CX_GUARD(0, {
    const TEntityGE* e = Ent(EntIndex);
    if (!e || PntIndex < 0 || PntIndex >= e->Count()) return 0;
    const TPlgPoint& p = e->Point(PntIndex);
    PutText(p.Name(), PntName, NameLen);
    if (CoordIsGeog) {
      PutText(FormatGeo(p.phi, true, Format), S1, Len1);
      PutText(FormatGeo(p.lam, false, Format), S2, Len2);
    } else {
      const int d = std::clamp(int(DecNoNEH), 0, 20);
      PutText(plovit::RealToStrFix(p.phi, d), S1, Len1);
      PutText(plovit::RealToStrFix(p.lam, d), S2, Len2);
    }
    return 1;
  })
}

COORDIX_API int32_t GetCountPointsOfGEEntity(int32_t EntIndex) {
  const TEntityGE* e = Ent(EntIndex);
  return e ? e->Count() : 0;
}

COORDIX_API void DeleteAllPointsOfGEEntity(int32_t EntIndex) {
  if (TEntityGE* e = Ent(EntIndex)) e->ClearPoints();
}

COORDIX_API void CalculateAreaAndLengthToGEEntity(int32_t EntIndex, int32_t AreaUnit,
                                                  int32_t AreaDecimals, int32_t LengthUnit,
                                                  int32_t LengthDecimals) {
  CX_GUARD(, {
    TEntityGE* e = Ent(EntIndex);
    if (!e || e->EntityType == etGrpPts) return;
    double area = 0, length = 0;
    e->GetAreaAndLenght(area, length);
    const int pu = GE()->PlainUnits();
    const double f = plovit::PlainUnitTable[pu].Scale;
    const int au = AreaUnit & 0xFF, lu = LengthUnit & 0xFF;
    if (e->EntityType == etPolygon) {
      double factor = 1;
      QString sym;
      if (AreaFactor(plovit::TPlainUnits(pu), au, factor)) sym = QString::fromUtf16(plovit::AreaUnitTable[au].id);
      e->InfoS = plovit::RealToStrFix(area * factor, std::clamp(int(AreaDecimals), 0, 20)) + sym;
    }
    double lf = 1;
    QString lsym;
    if (lu < plovit::kPlainUnitCount) {
      lf = f / plovit::PlainUnitTable[lu].Scale;
      lsym = QString::fromUtf16(plovit::PlainUnitTable[lu].id);
    }
    e->InfoL = plovit::RealToStrFix(length * lf, std::clamp(int(LengthDecimals), 0, 20)) + lsym;
  })
}

COORDIX_API CxBool TransformPointsOfAllGEEntities(::TProgressProc ProgressProc,
                                                  const char16_t* OperationName,
                                                  uint32_t* ErrCode, const char16_t** ErrText,
                                                  int32_t* ErrLen) {
  plovit::SetProgramFormat();
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  if (!GE()) return 0;
  TPntList& pl = GE()->PntList();
  CX_GUARD((pl.Clear(), CxBool(0)), {
    if (!List() || List()->empty()) {
      err.Set(257);
      return 0;
    }
    std::vector<int> start(List()->size(), -1);
    pl.Clear();
    for (std::size_t i = 0; i < List()->size(); ++i) {
      const TEntityGE& e = *(*List())[i].second;
      if (e.Count() == 0) continue;
      start[i] = pl.Count();
      for (int k = 0; k < e.Count(); ++k)
        pl.AddPoint(pl.Count() + 1, e.Point(k).Name(), e.Point(k).phi, e.Point(k).lam, 0, {},
                    false, {});
    }
    if (pl.Count() == 0) {
      err.Set(258);
      return 0;
    }
    GE()->SetPointsIsChanged(false);
    coordix::TProgressProc cb;
    if (ProgressProc) cb = [ProgressProc](int p) { ProgressProc(p); };
    GE()->Calculate(cb, nullptr, nullptr, false);
    if (GE()->MsgErr() != 0) {
      ReportCalcError(*GE(), OperationName, err);
      pl.Clear();
      return 0;
    }
    for (std::size_t i = 0; i < List()->size(); ++i) {
      if (start[i] < 0) continue;
      TEntityGE& e = *(*List())[i].second;
      for (int k = 0; k < e.Count(); ++k) {
        const PtCoorec r = pl.GetPoint(start[i] + k);
        e.SetPoint(k, r.DP.left(39), r.X, r.Y);
      }
    }
    pl.Clear();
    return 1;
  })
}

COORDIX_API CxBool LoadGEEntitiesFromFile(const char16_t* FileName, CxBool InvertAxes,
                                          const TCooFormatRec* Format, char16_t ChCsv,
                                          uint32_t* ErrCode, const char16_t** ErrText,
                                          int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!GE()) return 0;
    const QString name = InText(FileName);
    const QString full = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
    if (full.isEmpty() || !QFileInfo(full).isFile()) {
      err.Set(188, full);
      return 0;
    }
    if (!State().GEEntityList) State().GEEntityList = std::make_unique<TGEEntityList>();
    ApplyCooFormat(Format);
    QString place;
    bool grown = false, oom = false;
    if (LoadEntityListFromFile(full, QChar(ChCsv), InvertAxes != 0, false, false, false,
                               QStringLiteral("7fffaa00"), *List(), place, grown, oom))
      return 1;
    if (oom) err.Set(236);
    else err.Set(255, name);
    return 0;
  })
}

COORDIX_API CxBool SaveGEEntitiesToFile(const char16_t* FileName, const char16_t* ProgName,
                                        const char16_t* ProgVersion, const char16_t* WebPage,
                                        const char16_t* PlaceName, CxBool InvertAxes,
                                        const TCooFormatRec* Format, char16_t ChCsv,
                                        const TGEDrawOptions* DrawOptions,
                                        const TGECaptionBlock* Captions, uint8_t EncodingType,
                                        uint32_t* ErrCode, const char16_t** ErrText,
                                        int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!GE()) return 0;
    if (!List() || List()->empty()) {
      err.Set(257);
      return 0;
    }
    SetGECaptions(Captions);
    ApplyCooFormat(Format);
    bool failed = false;
    QString refused;
    const bool ok = SaveEntityListToFile(InText(FileName), InText(ProgName), InText(ProgVersion),
                                         InText(WebPage), InText(PlaceName), EncodingType,
                                         QChar(ChCsv), InvertAxes != 0, OptsOf(DrawOptions),
                                         *List(), failed, &refused);
    // A text the file cannot hold: the refusal names its place and character.
    if (!refused.isEmpty()) err.SetText(refused);
    else if (failed) err.Set(232);
    return ok ? 1 : 0;
  })
}

COORDIX_API CxBool DrawGEEntitiesToGoogleEarth(const char16_t* ProgName,
                                               const char16_t* ProgVersion,
                                               const char16_t* WebPage, const char16_t* PlaceName,
                                               const char16_t* TempFileName,
                                               const TGEDrawOptions* DrawOptions,
                                               const TGECaptionBlock* Captions,
                                               uint32_t* ErrCode, const char16_t** ErrText,
                                               int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!GE()) return 0;
    const QString file = MakeTempKmlName(InText(ProgName), InText(TempFileName), false);
    if (file.isEmpty() || !FolderIsWritable(QFileInfo(file).absolutePath()) || plovit::IsFileHeld(file))
      return 0;
    TCooFormatRec fmt{};
    fmt.UseDecDeg = -1, fmt.UseNSEW = 0, fmt.ChDeg = 0x00B0, fmt.ChMin = u'\'', fmt.ChSec = u'"';
    fmt.DecNoSec = 8;
    const std::u16string f16 = file.toStdU16String();
    const char16_t sep = u',';
    const CxBool ok = SaveGEEntitiesToFile(f16.c_str(), ProgName, ProgVersion, WebPage, PlaceName,
                                           0, &fmt, sep, DrawOptions, Captions, cxUnicode,
                                           ErrCode, ErrText, ErrLen);
    if (!ok || (ErrCode && *ErrCode)) return 0;
    AfterDraw(file, err);
    return 1;
  })
}

COORDIX_API CxBool SaveGEZoomToFile(const char16_t* FileName, const char16_t* FolderName,
                                    double PhiMin, double LamMin, double PhiMax, double LamMax) {
  CX_GUARD(0, {
    if (!GE()) return 0;
    const QString file = InText(FileName);
    if (EntityFileKindFromExt(file) != TEntityFileKind::Kml) return 0;
    return WriteWhole(file, KmlLinesToBytes(BuildZoomKml(InText(FolderName), PhiMin, LamMin,
                                                         PhiMax, LamMax)))
               ? 1
               : 0;
  })
}

COORDIX_API CxBool DrawGEZoomToGoogleEarth(const char16_t* TempFileName,
                                           const char16_t* FolderName, double PhiMin,
                                           double LamMin, double PhiMax, double LamMax,
                                           uint32_t* ErrCode, const char16_t** ErrText,
                                           int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!GE()) return 0;
    const QString file = MakeTempKmlName(QStringLiteral("CRDX"), InText(TempFileName), true);
    if (file.isEmpty() || !FolderIsWritable(QFileInfo(file).absolutePath()) || plovit::IsFileHeld(file))
      return 0;
    const std::u16string f16 = file.toStdU16String();
    if (!SaveGEZoomToFile(f16.c_str(), FolderName, PhiMin, LamMin, PhiMax, LamMax)) return 0;
    AfterDraw(file, err);
    return 1;
  })
}

COORDIX_API void ClearTempFilesGE(void) {
  CX_GUARD(, {
    if (State().GETempFileList)
      for (const QString& f : *State().GETempFileList)
        if (QFileInfo(f).isFile()) QFile::remove(f);
    State().GETempFileList.reset();
  })
}

}  // extern "C"
