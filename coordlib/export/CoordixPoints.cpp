// Exports of the library state, the model-file queries and the point model.
#include <QFileInfo>

#include <pugixml.hpp>

#include "CoordixState.h"
#include "FctConv.h"
#include "FctStr.h"
#include "ModelFis.h"
#include "MyIniFis.h"
#include "WinFct.h"

using namespace coordix;
using namespace coordix::lib;

namespace {

// One model of a model file, found as the queries need it.
struct ModelRef {
  bool xml = false;
  std::unique_ptr<plovit::TIniFis> ini;
  pugi::xml_document doc;
  pugi::xml_node node;
  QString section;
};

// 0 when model n was found, else the message number (already reported).
int FindModel(const QString& file, int n, ModelRef& r, ErrTriple& err) {
  err.Reset();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return err.Set(186, file), 186;
  if (HasXmlExt(file)) {
    r.xml = true;
    if (!LoadModelXml(r.doc, file)) return err.Set(231, QStringLiteral("3.1"), VersionToText(0)), 231;
    int count = 0;
    const int v = FindXmlModelNode(&r.doc, n, count, r.node);
    if (v <= 0 || v > kModelFileVersionMax)
      return err.Set(231, QStringLiteral("3.1"), VersionToText(v)), 231;
    if (n < 1 || n > count || !r.node || QString::fromUtf8(r.node.name()) != QStringLiteral("model"))
      return err.Set(191, file, QString::number(n)), 191;
    return 0;
  }
  r.ini = std::make_unique<plovit::TIniFis>(file, true);
  const int v = ReadModelFileVersion(r.ini.get());
  if (v != 3000 && v != 3100) return err.Set(231, QStringLiteral("3.1"), VersionToText(v)), 231;
  r.section = QStringLiteral("Model%1").arg(n);
  if (!r.ini->SectionExists(r.section)) return err.Set(191, file, QString::number(n)), 191;
  return 0;
}

TElemModel HeaderOf(ModelRef& r) {
  TElemModel m;
  if (r.xml) ReadElemModelFromXml(r.node, &m);
  else ReadElemModelFromIni(r.ini.get(), &m, r.section);
  return m;
}

inline TCalcModel* Pnt() { return State().TrPntModel.get(); }

QString Fixed(double v, int dec) { return plovit::RealToStrFix(v, std::clamp(dec, 0, 20)); }

}  // namespace

namespace coordix::lib {

QString FormatGeo(double v, bool lat, const TCooFormatRec* f) {
  if (!f) return Fixed(v, 12);
  if (f->UseDecDeg) return Fixed(v, f->DecNoSec + 6);
  const bool nsew = f->UseNSEW != 0;
  QString s = plovit::FormatDMSFix(v, !nsew, QChar(f->ChDeg), QChar(f->ChMin), QChar(f->ChSec),
                                   lat ? QChar(u'N') : QChar(u'E'), lat ? QChar(u'S') : QChar(u'W'),
                                   std::clamp(int(f->DecNoSec), 0, 12));
  s.remove(QChar(0));
  return s;
}

}  // namespace coordix::lib

extern "C" {

COORDIX_API CxBool SetErrMsgFileName(const char16_t* FileName) {
  CX_GUARD(0, {
    const QString f = InText(FileName);
    if (f.isEmpty() || !QFileInfo(f).isFile()) return 0;
    const std::lock_guard<std::mutex> hold(State().ErrMsgLock);
    State().ErrMsgFileName = f;
    State().ErrMsgFileNameText = f.toStdU16String();
    State().ErrMsgRead = false;
    return 1;
  })
}

COORDIX_API int32_t GetErrMsgFileName(const char16_t** Text, int32_t* Len) {
  const std::u16string& s = State().ErrMsgFileNameText;
  if (Text) *Text = s.c_str();
  if (Len) *Len = int32_t(s.size());
  return int32_t(s.size());
}

COORDIX_API CxBool ModelFileIsCompatible(const char16_t* ModelFileName) {
  CX_GUARD(0, { return ModelFileVersionIsCompatible(InText(ModelFileName)) ? 1 : 0; })
}

COORDIX_API int32_t GetCountModels(const char16_t* ModelFileName) {
  CX_GUARD(0, { return CountModelsInFile(InText(ModelFileName)); })
}

COORDIX_API CxBool ModelHasCooOperations(const char16_t* ModelFileName, int32_t ModelIndex,
                                         uint32_t* ErrCode, const char16_t** ErrText,
                                         int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    ModelRef r;
    if (FindModel(InText(ModelFileName), ModelIndex, r, err)) return 0;
    if (r.xml) return r.node.first_child() ? 1 : 0;
    return r.ini->ReadInteger(r.section, QStringLiteral("Step1"), 0) != 0 ? 1 : 0;
  })
}

COORDIX_API CxBool ModelIsReversible(const char16_t* ModelFileName, int32_t ModelIndex,
                                     uint32_t* ErrCode, const char16_t** ErrText,
                                     int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    ModelRef r;
    if (FindModel(InText(ModelFileName), ModelIndex, r, err)) return 0;
    return HeaderOf(r).ReversCalc ? 1 : 0;
  })
}

COORDIX_API CxBool ModelIsCompatibleToDrawInGoogleEarth(const char16_t* ModelFileName,
                                                        int32_t ModelIndex, uint32_t* ErrCode,
                                                        const char16_t** ErrText,
                                                        int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    ModelRef r;
    if (FindModel(InText(ModelFileName), ModelIndex, r, err)) return 0;
    return HeaderOf(r).IsCompToDrawInGE() ? 1 : 0;
  })
}

COORDIX_API CxBool GetModelDescriptionFromFile(const char16_t* ModelFileName, int32_t ModelIndex,
                                               TModelDescription* Description,
                                               uint32_t* ErrCode, const char16_t** ErrText,
                                               int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    ModelRef r;
    if (FindModel(InText(ModelFileName), ModelIndex, r, err) || !Description) return 0;
    FillDescription(HeaderOf(r), Description);
    return 1;
  })
}

COORDIX_API CxBool InitTrPntModel(const char16_t* ModelFileName, const char16_t* GridFilesPath,
                                  int32_t ModelIndex, uint8_t PlainUnits, CxBool UseReversed,
                                  uint32_t* ErrCode, const char16_t** ErrText, int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    bool missing = false;
    const QString file = InText(ModelFileName);
    // A missing model file leaves the loaded model as it is; otherwise the old
    // model goes before the new one is built.
    if (!file.isEmpty() && QFileInfo(file).isFile()) State().TrPntModel.reset();
    auto m = InitModelSlot(file, InText(GridFilesPath), ModelIndex, PlainUnits, UseReversed != 0,
                           err, missing);
    if (missing) return 0;
    State().TrPntModel = std::move(m);
    plovit::SetProgramFormat();
    return State().TrPntModel ? 1 : 0;
  })
}

COORDIX_API void DoneTrPntModel(void) { State().TrPntModel.reset(); }

COORDIX_API CxBool GetTrPntModelDescription(TModelDescription* Description) {
  CX_GUARD(0, {
    if (!Pnt() || !Description) return 0;
    FillDescription(Pnt()->ElemModel(), Description);
    return 1;
  })
}

COORDIX_API void SetTrPntEpochT0(double T0) {
  if (Pnt()) Pnt()->SetEpochT0(T0);
}
COORDIX_API double SetTrPntEpochT0_64bit(double T0) {
  SetTrPntEpochT0(T0);
  return T0;
}
COORDIX_API void SetTrPntEpochT(double T) {
  if (Pnt()) Pnt()->SetEpochT(T);
}
COORDIX_API double SetTrPntEpochT_64bit(double T) {
  SetTrPntEpochT(T);
  return T;
}
COORDIX_API CxBool GetTrPntEpochT0(double* T0) {
  if (T0) *T0 = Pnt() ? Pnt()->EpochT0() : 0;
  return Pnt() ? 1 : 0;
}
COORDIX_API CxBool GetTrPntEpochT0_64bit(double* T0) { return GetTrPntEpochT0(T0); }
COORDIX_API CxBool GetTrPntEpochT(double* T) {
  if (T) *T = Pnt() ? Pnt()->EpochT() : 0;
  return Pnt() ? 1 : 0;
}
COORDIX_API CxBool GetTrPntEpochT_64bit(double* T) { return GetTrPntEpochT(T); }

COORDIX_API void AddPoint(const char16_t* PntName, double C1, double C2, double C3,
                          const char16_t* PntCode) {
  CX_GUARD(, {
    if (TCalcModel* m = Pnt()) m->PntList().AddPointZ(0, PntName, C1, C2, C3, PntCode);
  })
}
COORDIX_API void AddPoint64bit(const char16_t* PntName, double C1, double C2, double C3,
                               const char16_t* PntCode) {
  AddPoint(PntName, C1, C2, C3, PntCode);
}

COORDIX_API void SetPoint(int32_t Index, const char16_t* PntName, double C1, double C2,
                          double C3, const char16_t* PntCode) {
  CX_GUARD(, {
    if (!Pnt() || Index < 0 || Index >= Pnt()->CountPoint()) return;
    const PtCoorec old = Pnt()->PntList().GetPoint(Index);
    Pnt()->PntList().SetPoint(old.GridPos, InText(PntName), C1, C2, C3, InText(PntCode), Index);
  })
}
COORDIX_API void SetPoint64bit(int32_t Index, const char16_t* PntName, double C1, double C2,
                               double C3, const char16_t* PntCode) {
  SetPoint(Index, PntName, C1, C2, C3, PntCode);
}

COORDIX_API CxBool GetPoint(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                            double* C1, double* C2, double* C3, const char16_t** PntCode,
                            int32_t* CodeLen) {
  // Called once a point: the state is looked up once, and the outputs are
  // written once, with the point or with nothing.
  TLibState& st = State();
  if (!st.TextPool.empty()) st.TextPool.clear();  // as NewCall
  auto none = [&] {
    PutNoText(PntName, NameLen);
    PutNoText(PntCode, CodeLen);
    if (C1) *C1 = 0;
    if (C2) *C2 = 0;
    if (C3) *C3 = 0;
    return CxBool(0);
  };
  const TCalcModel* m = st.TrPntModel.get();
  if (!m || Index < 0 || Index >= m->CountPoint()) return none();
  try {
    // Straight from the list's storage into the texts handed out.
    const TPntList& l = m->PntList();
    std::u16string_view name, code;
    l.NameCode(Index, name, code);
    PutPointText(st.PointText[0], name, PntName, NameLen);
    PutPointText(st.PointText[1], code, PntCode, CodeLen);
    if (C1) *C1 = l.X(Index);
    if (C2) *C2 = l.Y(Index);
    if (C3) *C3 = l.Z(Index);
    return 1;
  } catch (...) {
    return none();
  }
}
COORDIX_API CxBool GetPoint64bit(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                                 double* C1, double* C2, double* C3, const char16_t** PntCode,
                                 int32_t* CodeLen) {
  return GetPoint(Index, PntName, NameLen, C1, C2, C3, PntCode, CodeLen);
}

COORDIX_API CxBool GetPointFormated(int32_t Index, const char16_t** PntName, int32_t* NameLen,
                                    const char16_t** S1, int32_t* Len1, const char16_t** S2,
                                    int32_t* Len2, const char16_t** S3, int32_t* Len3,
                                    const char16_t** PntCode, int32_t* CodeLen,
                                    const TCooFormatRec* Format, int32_t DecNoXYZ,
                                    int32_t DecNoNEH, int32_t DecNoGeoHe) {
  NewCall();
  PutText({}, PntName, NameLen), PutText({}, S1, Len1), PutText({}, S2, Len2);
  PutText({}, S3, Len3), PutText({}, PntCode, CodeLen);
  CX_GUARD(0, {
    if (!Pnt() || Index < 0 || Index >= Pnt()->CountPoint()) return 0;
    const PtCoorec p = Pnt()->GetPoint(Index);
    const TElemModel& m = Pnt()->ElemModel();
    const TCoordType kind = Pnt()->PointsIsChanged() ? m.CoordTypeFin : m.CoordTypeIni;
    QString a, b, c;
    if (kind == ctXYZ) a = Fixed(p.X, DecNoXYZ), b = Fixed(p.Y, DecNoXYZ), c = Fixed(p.Z, DecNoXYZ);
    else if (kind == ctNEH) a = Fixed(p.X, DecNoNEH), b = Fixed(p.Y, DecNoNEH), c = Fixed(p.Z, DecNoNEH);
    else a = FormatGeo(p.X, true, Format), b = FormatGeo(p.Y, false, Format), c = Fixed(p.Z, DecNoGeoHe);
    PutText(p.DP, PntName, NameLen);
    PutText(a, S1, Len1), PutText(b, S2, Len2), PutText(c, S3, Len3);
    PutText(p.Cod, PntCode, CodeLen);
    return 1;
  })
}

COORDIX_API void DeletePoint(int32_t Index) {
  if (Pnt()) Pnt()->PntList().DeletePoint(Index);
}
COORDIX_API void DeleteAllPoints(void) {
  if (Pnt()) Pnt()->PntList().Clear();
}
COORDIX_API int32_t GetCountPoints(void) { return Pnt() ? Pnt()->CountPoint() : 0; }

COORDIX_API CxBool LoadPointsFromFile(const char16_t* FileName, CxBool InvertAxes,
                                      const TCooFormatRec* Format, uint8_t PlainUnits,
                                      char16_t ChCsv, uint32_t* ErrCode,
                                      const char16_t** ErrText, int32_t* ErrLen) {
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!Pnt()) return 0;
    const QString name = InText(FileName);
    const QString full = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
    if (full.isEmpty() || !QFileInfo(full).isFile()) {
      err.Set(188, full);
      return 0;
    }
    const TCoordType kind = Pnt()->ElemModel().CoordTypeIni;
    const bool swap = kind == ctGeo ? InvertAxes != 0 : kind == ctNEH ? InvertAxes == 0 : false;
    ApplyCooFormat(Format);
    bool oom = false;
    const auto units = TPlainUnits(PlainUnits < plovit::kPlainUnitCount ? PlainUnits : 1);
    const bool ok = Pnt()->PntList().LoadFromCooFile(full, kind, units, QChar(ChCsv), true, swap, oom);
    // A point out of its domain is never transformed: the file is refused.
    if (const QString why = Pnt()->PntList().LastError(); ok && !oom && !why.isEmpty()) {
      Pnt()->PntList().Clear();
      err.Set(254, name);  // the code of an unreadable point file, with the reason
      err.SetText(why);
      return 0;
    }
    if (ok && !oom && Pnt()->HasPointsWithCoo()) {
      Pnt()->SetPointsIsChanged(false);
      return 1;
    }
    if (oom) err.Set(236);
    else err.Set(254, name);
    return 0;
  })
}

COORDIX_API CxBool SavePointsToFile(const char16_t* FileName, CxBool FixCoo, CxBool InvertAxes,
                                    const TCooFormatRec* Format, uint8_t PlainUnits,
                                    char16_t ChCsv, int32_t DecNoXYZ, int32_t DecNoNEH,
                                    int32_t DecNoGeoHe, uint8_t EncodingType) {
  CX_GUARD(0, {
    if (!Pnt()) return 0;
    const TElemModel& m = Pnt()->ElemModel();
    const TCoordType kind = m.CoordTypeFin;
    const bool swap = kind == ctGeo ? InvertAxes != 0 : kind == ctNEH ? InvertAxes == 0 : false;
    ApplyCooFormat(Format);
    plovit::TCoordConvParams cp;
    cp.NrZecXYZ = DecNoXYZ, cp.NrZecHe = DecNoGeoHe, cp.NrZecNEH = DecNoNEH;
    plovit::SharedCoordConv().SetCoordConvParams(cp);
    const auto units = TPlainUnits(PlainUnits < plovit::kPlainUnitCount ? PlainUnits : 1);
    return Pnt()->PntList().SaveToCooFile(InText(FileName), m.DenSysFin, kind, units, QChar(ChCsv),
                                          Format && Format->UseDecDeg != 0, swap,
                                          m.CoordDimFin == cd3D, FixCoo != 0, EncodingType & 0xFF)
               ? 1
               : 0;
  })
}

COORDIX_API CxBool TransformPoints(::TProgressProc ProgressProc, const char16_t* OperationName,
                                   uint32_t* ErrCode, const char16_t** ErrText,
                                   int32_t* ErrLen) {
  plovit::SetProgramFormat();
  NewCall();
  ErrTriple err{ErrCode, ErrText, ErrLen};
  err.Reset();
  CX_GUARD(0, {
    if (!Pnt()) return 0;
    if (!Pnt()->HasPointsWithCoo()) {
      err.Set(256);
      return 0;
    }
    coordix::TProgressProc cb;
    if (ProgressProc) cb = [ProgressProc](int p) { ProgressProc(p); };
    Pnt()->Calculate(cb, nullptr, nullptr, false);
    if (Pnt()->MsgErr() == 0) return 1;
    ReportCalcError(*Pnt(), OperationName, err);
    return 0;
  })
}

}  // extern "C"
