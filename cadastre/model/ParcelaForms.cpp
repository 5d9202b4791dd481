// Stored and exchanged forms of a parcel (TParcela, see Parcela.h): the
// binary stream, the CSV text, the private clipboard format, polygons,
// coordinate lists, copies and the coordinate table of a report.
#include "Parcela.h"

#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

#include <QBuffer>

#include <algorithm>
#include <type_traits>

namespace plovit::cadastre {

namespace {
constexpr int kParcelaPointMinBytes = 4 + 4 + 8 + 8;

const TClipFormat& ParcelaClipFormat() {
  static const TClipFormat format = RegisterClipboardFormat(kClipFormatParcela);
  return format;
}
}  // namespace

// ---------------------------------------------------------------- stream form

void TParcela::SaveToStream(TRecWriter& w) const {
  w.I32(FColor);
  w.I32(FTextColor);
  w.I32(FPenWidth);
  w.Str(FCadHnd);
  w.I32(FNumar);
  w.F64(FXmin);
  w.F64(FYmin);
  w.F64(FXmax);
  w.F64(FYmax);
  w.Bool(FUsePointsSize);
  Address().SaveToStream(&w.Device());
  SubParceleList.SaveToStream(w);
  ConstrInfo().SaveToStream(w);
  w.Bool(FHasXYeti);
  w.F64(FXeti);
  w.F64(FYeti);
  w.F64(FOeti);
  w.I32(CountPoint());
  for (const TParcPoint& p : FLstPoint) p.SaveToStream(w);
}
void TParcela::SaveToStream(QIODevice* Stream) const {
  if (!Stream) return;
  TRecWriter w(*Stream);
  SaveToStream(w);
}

bool TParcela::LoadFromStream(TRecReader& r) {
  ClearAll(true);
  TRecScope scope(r, "TParcela");
  bool ok = r.I32(FColor, "FColor") && r.I32(FTextColor, "FTextColor") &&
            r.I32(FPenWidth, "FPenWidth") && r.Str(FCadHnd, "FCadHnd") && r.I32(FNumar, "FNumar") &&
            r.F64(FXmin, "FXmin") && r.F64(FYmin, "FYmin") && r.F64(FXmax, "FXmax") &&
            r.F64(FYmax, "FYmax") && r.Bool(FUsePointsSize, "FUsePointsSize");
  if (ok) {
    bool oom = false;
    QString why;
    ok = EditAddress().LoadFromStream(&r.Device(), oom, &why);
    if (!ok) r.Fail("FAddress", why.isEmpty() ? QStringLiteral("the address cannot be read") : why);
    r.OutOfMem = r.OutOfMem || oom;
    EditAddress().IsForPerson = false;
  }
  ok = ok && SubParceleList.LoadFromStream(r) && EditConstrInfo().LoadFromStream(r) &&
       r.Bool(FHasXYeti, "FHasXYeti") && r.F64(FXeti, "FXeti") && r.F64(FYeti, "FYeti") &&
       r.F64(FOeti, "FOeti");
  int32_t n = 0;
  ok = ok && r.Count(n, kParcelaPointMinBytes, "FCountPoint");
  if (ok) ReservePoints(CountPoint() + n);
  for (int32_t i = 0; ok && i < n; ++i) {
    TParcPoint p;
    ok = p.LoadFromStream(r);
    if (ok) AddPoint(std::move(p));
  }
  if (!ok) {
    const int32_t color = FColor, text = FTextColor, pen = FPenWidth;
    ClearAll(true);
    FColor = color, FTextColor = text, FPenWidth = pen;
    return false;
  }
  SetCentroid(false);
  SetMinMaxForAllPoints();
  return true;
}

bool TParcela::LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why) {
  const int32_t color = FColor, text = FTextColor, pen = FPenWidth;
  const bool ok = LoadRecordFromDevice(*this, Stream, OutOfMem, Why);
  if (!ok && Stream && OutOfMem) ClearAll(true);
  if (!ok) FColor = color, FTextColor = text, FPenWidth = pen;
  return ok;
}

// ---------------------------------------------------------------- CSV form

namespace {
// A coordinate as ModelCooToStr writes it, put straight at the end of out
// (no text of its own when the byte writer can write it).
void AppendCooCsv(QString& out, double v) {
  if (cadastre::RoundCoo) {
    char bytes[kRealFixMaxChars];
    if (const int n = RealToStrFixAscii(v, NrZecCoo, true, bytes); n >= 0) {
      out += QLatin1StringView(bytes, n);
      return;
    }
  }
  out += ModelCooToStr(v);
}

// TParcPoint::SaveToCsvString's text, put at the end of out.
void AppendPointCsv(QString& out, const TParcPoint& v, QChar c) {
  out += QuoteCsvField(v.GetStrNoPt(), c);
  out += c;
  AppendCooCsv(out, v.X);
  out += c;
  AppendCooCsv(out, v.Y);
  out += c;
}

// The parcel's CSV text, piece by piece, into a text or a checksum: the
// identity checksum is taken over the same pieces without joining them.
template <class Out>
void PutParcelCsv(const TParcela& p, QChar c, const TCsvContext& ctx, Out& out) {
  out += p.FCadHnd;
  out += c;
  out += QString::number(p.FNumar);
  out += c;
  if (!cadastre::IsSystematicMode && !p.FUsePointsSize) {
    out += FormatRealFix(p.FXmin, 0, NrZecCoo);
    out += ChCsvSec;
    out += FormatRealFix(p.FYmin, 0, NrZecCoo);
    out += ChCsvSec;
    out += FormatRealFix(p.FXmax, 0, NrZecCoo);
    out += ChCsvSec;
    out += FormatRealFix(p.FYmax, 0, NrZecCoo);
  }
  out += c;
  if constexpr (std::is_same_v<Out, QString>) {
    p.Address().AppendCsv(out, c);
    p.SubParceleList.AppendCsv(out, c);
    p.ConstrInfo().AppendCsv(out, c, ctx);
  } else {
    out += p.Address().SaveToCsvString(c);
    out += p.SubParceleList.SaveToCsvString(c);
    out += p.ConstrInfo().SaveToCsvString(c, ctx);
  }
  out += QString::number(p.CountPoint());
  out += c;
  if constexpr (std::is_same_v<Out, QString>) {
    for (const TParcPoint& v : p.LstPoint()) AppendPointCsv(out, v, c);
  } else {
    for (const TParcPoint& v : p.LstPoint()) out += v.SaveToCsvString(c);
  }
}
}  // namespace

QString TParcela::SaveToCsvString(QChar c, const TCsvContext& ctx) const {
  QString r;
  r.reserve(128 + 32 * qsizetype(CountPoint()));
  PutParcelCsv(*this, c, ctx, r);
  return r;
}

void TParcela::AppendCsv(QString& out, QChar c, const TCsvContext& ctx) const { PutParcelCsv(*this, c, ctx, out); }

bool TParcela::LoadFromCsv(TCsvReader& r, TCsvContext& ctx) {
  const int32_t color = FColor, text = FTextColor, pen = FPenWidth;
  ClearAll(true);
  TCsvScope scope(r, "TParcela");
  auto fail = [&]() {
    ClearAll(true);
    FColor = color, FTextColor = text, FPenWidth = pen;
    return false;
  };
  if (r.Empty()) return r.Ended("FCadHnd"), fail();
  QString box;
  if (!(r.Plain(FCadHnd, "FCadHnd") && r.Int(FNumar, "FNumar") && r.Plain(box, "box"))) return fail();
  TStringsArray parts;
  if (!cadastre::IsSystematicMode && !box.isEmpty() && SplitCsvLine(box, ChCsvSec, parts) == 4) {
    FUsePointsSize = false;
    FXmin = StrToRealOr0(parts.at(0));
    FYmin = StrToRealOr0(parts.at(1));
    FXmax = StrToRealOr0(parts.at(2));
    FYmax = StrToRealOr0(parts.at(3));
  }
  QString why;
  if (!r.ReadAt([&](QStringView t, qsizetype& pos) { return EditAddress().LoadFromCsvAt(t, pos, r.Sep(), &why); })) {
    r.Fail("FAddress", why.isEmpty() ? QStringLiteral("the address cannot be read") : why);
    return fail();
  }
  EditAddress().IsForPerson = false;
  const bool usePoints = FUsePointsSize;
  const double x0 = FXmin, y0 = FYmin, x1 = FXmax, y1 = FYmax;
  if (!SubParceleList.LoadFromCsv(r) || !EditConstrInfo().LoadFromCsv(r, FNumar, ctx)) return fail();
  int32_t n = 0;
  if (!r.Int(n, "FCountPoint")) return fail();
  // The count comes from the text itself: room is made ahead for at most
  // 4096 points.
  ReservePoints(CountPoint() + int(std::min<int64_t>(std::max(n, 0), 4096)));
  for (int32_t i = 0; i < n; ++i) {
    TParcPoint p;
    if (!p.LoadFromCsv(r, i)) return fail();
    AddPoint(std::move(p));
  }
  FUsePointsSize = usePoints;
  FXmin = x0, FYmin = y0, FXmax = x1, FYmax = y1;
  FColor = color, FTextColor = text, FPenWidth = pen;
  SetDefaultColor(false);
  SetCentroid(false);
  SetMinMaxForAllPoints();
  return true;
}

bool TParcela::LoadFromCsvString(QString& Str, QChar ChCsv, TCsvContext& ctx, QString* Why) {
  TCsvContext work = ctx;
  if (!ReadCsvFront(Str, ChCsv, Why, [&](TCsvReader& r) { return LoadFromCsv(r, work); })) return false;
  ctx = work;
  return true;
}
bool TParcela::LoadFromCsvString(QString& Str, QChar ChCsv, QString* Why) {
  TCsvContext ctx = ProgramCsvContext();
  return LoadFromCsvString(Str, ChCsv, ctx, Why);
}
bool TParcela::LoadFromCsvStringConst(const QString& Str, QChar ChCsv, QString* Why) {
  QString copy = Str;
  return LoadFromCsvString(copy, ChCsv, Why);
}
int32_t TParcela::IdChkSum(const TCsvContext& ctx) const {
  TStrChecksum sum;
  PutParcelCsv(*this, ChCsvGrid, ctx, sum);
  return sum.Value();
}

// ---------------------------------------------------------------- clipboard

void TParcela::CopyToClipboard() const {
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  SaveToStream(&buf);
  ClipboardSetData(&buf, ParcelaClipFormat(), SaveToCsvString(ChCsvGrid));
}

bool TParcela::PasteFromClipboard(QString* Why) {
  if (ClipboardHasFormat(ParcelaClipFormat())) {
    QBuffer buf;
    if (!ClipboardGetData(&buf, ParcelaClipFormat())) {
      if (Why) *Why = QStringLiteral("the clipboard's parcel data cannot be fetched");
      return false;
    }
    buf.seek(0);
    bool oom = false;
    return LoadFromStream(&buf, oom, Why);
  }
  return LoadFromCsvStringConst(ClipboardGetText(), ChCsvGrid, Why);
}

// ---------------------------------------------------------------- conversions

void TParcela::SaveToPoly2D(TPoly2D* Poly2D) const {
  if (!Poly2D) return;
  Poly2D->Clear();
  Poly2D->SetColor(FColor);
  if (FLstPoint.isEmpty()) return;
  for (const TParcPoint& p : FLstPoint) Poly2D->AddPoint(p.X, p.Y, 0);
  Poly2D->SetClosed(true);
  if (FHasXYeti) {
    Poly2D->SetHasCen(true);
    Poly2D->SetPcen(TPt2DRec{FXeti, FYeti, 0});
    Poly2D->SetOcen(FOeti);
  }
}

void TParcela::LoadFromPoly2D(const TPoly2D* Poly2D) {
  ClearPoints();
  if (!Poly2D) return;
  for (int i = 0; i < Poly2D->Count(); ++i) {
    const TPt2DRec v = Poly2D->GetPoint(i);
    TParcPoint p;
    p.FNoPt = QString::number(i + 1);
    p.X = v.X;
    p.Y = v.Y;
    AddPoint(p);
  }
}

void TParcela::LoadFromParcela(const TParcela* Value) {
  if (!Value) return;
  SetIsTeren(Value->IsTeren());
  FCadHnd = Value->FCadHnd;
  FNumar = Value->FNumar;
  FColor = Value->FColor;
  FTextColor = Value->FTextColor;
  FPenWidth = Value->FPenWidth;
  CopyMinMaxFrom(Value);
  FLstPoint.clear();
  MarkChanged();
  ReservePoints(Value->CountPoint());
  for (const TParcPoint& p : Value->FLstPoint) AddPoint(p);
  SetCentroid(false);
}

void TParcela::LoadFromLstPoint(const TLstParcPoint& Value, bool AIsTeren, int32_t ANumar, int32_t AColor) {
  FLstPoint.clear();
  MarkChanged();
  if (Value.isEmpty()) return;
  SetIsTeren(AIsTeren);
  FNumar = ANumar;
  FColor = AColor;
  ReservePoints(int(Value.size()));
  for (const TParcPoint& p : Value) AddPoint(p);
  SetCentroid(false);
}

void TParcela::CopyFrom(const TParcela* P) {
  if (!P || P == this) return;
  FColor = P->FColor;
  FTextColor = P->FTextColor;
  FPenWidth = P->FPenWidth;
  FCadHnd = P->FCadHnd;
  FNumar = P->FNumar;
  if (P->FAddressRec)
    EditAddress().CopyFrom(*P->FAddressRec);
  else
    FAddressRec.reset();
  FArea.store(P->Area(), std::memory_order_relaxed);
  FSelected = P->FSelected;
  FHasXYeti = P->FHasXYeti;
  FXeti = P->FXeti, FYeti = P->FYeti, FOeti = P->FOeti;
  FXcen = P->FXcen, FYcen = P->FYcen, FOcen = P->FOcen;
  FXmin = P->FXmin, FYmin = P->FYmin, FXmax = P->FXmax, FYmax = P->FYmax;
  FUsePointsSize = P->FUsePointsSize;
  SubParceleList.CopyFrom(P->SubParceleList);
  if (P->FConstrRec)
    EditConstrInfo() = *P->FConstrRec;
  else
    FConstrRec.reset();
  FLstPoint = P->FLstPoint;
  FExtX0.store(kExtentToMeasure, std::memory_order_relaxed);
}

void TParcela::AddPointsToCoo(TCoo* ACoo) const {
  if (!ACoo) return;
  const int start = ACoo->GetSize();
  ACoo->SetSize(start + CountPoint());
  for (int i = 0; i < CountPoint(); ++i) {
    TRecCoo rec;
    rec.Clear();
    rec.dp = GetPoint(i).GetStrNoPt();
    rec.x = FLstPoint.at(i).Y;
    rec.y = FLstPoint.at(i).X;
    rec.codOn = true;
    ACoo->SetE(start + i, rec);
  }
}

void TParcela::GetLinStrCoo(int Index, int ANrZecCoo, bool AInvCoo, bool AUseThousSep, bool AFixDecCoo,
                            QString& SNoPt, QString& SX, QString& SY, QString& SDst) const {
  const int n = CountPoint();
  if (Index < 0 || Index >= n) {
    SNoPt.clear(), SX.clear(), SY.clear(), SDst.clear();
    return;
  }
  const TParcPoint& p = FLstPoint.at(Index);
  const TParcPoint& q = FLstPoint.at((Index + 1) % n);
  SNoPt = GetPoint(Index).GetStrNoPt();
  SDst = FormatRealAuto(Dist2D(p.X, p.Y, q.X, q.Y), ANrZecCoo, AUseThousSep, AFixDecCoo);
  const QString x = FormatRealAuto(p.X, ANrZecCoo, AUseThousSep, AFixDecCoo);
  const QString y = FormatRealAuto(p.Y, ANrZecCoo, AUseThousSep, AFixDecCoo);
  SX = AInvCoo ? y : x;
  SY = AInvCoo ? x : y;
}

}  // namespace plovit::cadastre
