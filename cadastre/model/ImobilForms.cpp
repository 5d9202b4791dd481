// TImobil: the exchange-XML land values, the stream, the CSV string of the
// grids, the clipboard, the copies and the DXF export inside a ZIP archive.
//
// The writers change nothing in the property. The exchange values leave out
// the IE, land-book, cadastral and topographic numbers of a new property when
// the operation type does not take them; the CSV string keeps what the
// property holds.
//
// Notes and lot in the CSV string: the lot has its own field (the tenth).
// Older strings carried it in the notes field as "LOT:<lot>"; that form is
// still read as the lot. A note of this writer that begins with "LOT:" (or
// with "\" and "LOT:") is written with one more leading "\", which the reader
// takes away again, so every note and lot of this writer reads back as written.
#include "Imobil.h"

#include "AnsiCodec.h"
#include "CodesVUD.h"
#include "FctStr.h"
#include "FisDxf.h"
#include "TextNormVUD.h"
#include "FisUtil.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QFileInfo>

#include <cstdio>

namespace plovit::cadastre {

namespace {

const TClipFormat& ImobilClipFormat() {
  static const TClipFormat format = RegisterClipboardFormat(kClipFormatImobil);
  return format;
}

const QString kImobilLotMark = QStringLiteral("LOT:");

// Letters a to z in capitals, the others as they are.
// ASCII letters only; a text without a lower-case one is given back shared.
QString ImobilUpperAZ(const QString& s) { return UpperAscii(s); }

QString ImobilNum(double v, int decimals) { return FormatRealFixNoDot0(v, 0, decimals); }

QString ImobilBoolSetting(uint8_t v) {
  return v == 0 ? QStringLiteral("true") : v == 1 ? QStringLiteral("false") : QString();
}
uint8_t ImobilBoolSettingFrom(const QString& s) {
  const QString u = ImobilUpperAZ(s);
  return u == QLatin1String("TRUE") ? 0 : u == QLatin1String("FALSE") ? 1 : 255;
}

}  // namespace

QString ImobNeimprejCode(uint8_t v) {
  return v == 0 ? QStringLiteral("\u00CE") : v == 1 ? QStringLiteral("N") : QString();
}
QString ZonaCoopCode(uint8_t v) {
  return v == 0 ? QStringLiteral("Co") : v == 1 ? QStringLiteral("Nco") : QString();
}
uint8_t ImobNeimprejFromCode(const QString& code) {
  const QString u = ImobilUpperAZ(code);
  return u == QStringLiteral("\u00CE") ? 0 : u == QLatin1String("N") ? 1 : 255;
}
uint8_t ZonaCoopFromCode(const QString& code) {
  const QString u = ImobilUpperAZ(code);
  return u == QLatin1String("CO") ? 0 : u == QLatin1String("NCO") ? 1 : 255;
}

// ---------------------------------------------------------------- land values

void TImobil::LoadFromLandValues(bool IsCPxml, const TLandValues& v) {
  const bool cg = !IsCPxml;
  if (cg && cadastre::IsSystematicMode)
    FImobilType = kImobCadGen;
  else
    FImobilType = StrToBoolTF(v[ltISNEW], false) ? kImobNou : kImobVechi;
  FNrCF = v[ltPAPERLANDBOOKNO];
  FNrCad = v[ltPAPERCADNO];
  FNrTopo = v[ltTOPONO];
  FHasSlegTeren = !v[ltPARCELLEGALAREA].isEmpty();
  FSlegTeren = StrToRealOr0(v[ltPARCELLEGALAREA]);
  if (cg && std::fabs(FSlegTeren) < kAreaTol) FHasSlegTeren = false;
  FSlegConstr = StrToRealOr0(v[ltBUILDINGLEGALAREA]);
  FNrLot = v[ltLOTNO];
  FNrIE = v[ltE2IDENTIFIER];
  if (cg) {
    const QString& landId = v[ltLANDID];
    const QString& cadGen = v[ltCADGENNO];
    if (landId == cadGen) FIdTeren = landId;
    else if (!cadGen.isEmpty() && cadGen != QLatin1String("0")) FIdTeren = cadGen;
    else FIdTeren = landId == QLatin1String("10001") ? v[ltE2IDENTIFIER] : landId;
    FSectCad = v[ltCADSECTOR];
    FNrCF = v[ltPAPERLBNO];
    FObservatii = DropIgnoredNote(CollapseSpaces(v[ltNOTES]));
    FImobNeimprej = ImobilBoolSettingFrom(v[ltENCLOSED]);
    FZonaCoop = ImobilBoolSettingFrom(v[ltCOAREA]);
  }
  FScanFileFisaDate.clear();
}

void TImobil::SaveToLandValues(bool IsCPxml, uint8_t OperType, TLandValues& v) const {
  const bool cg = !IsCPxml;
  // A new property takes these numbers only where the operation type does.
  const bool ids = !(FImobilType == kImobNou && !HasNrIeCfCadTopo(OperType));
  const QString ie = ids ? FNrIE : QString(), cf = ids ? FNrCF : QString();
  const QString cad = ids ? FNrCad : QString(), topo = ids ? FNrTopo : QString();
  v[ltISNEW] = FImobilType == kImobNou || FImobilType == kImobCadGen ? QStringLiteral("true")
                                                                      : QStringLiteral("false");
  if (!cg) v[ltPAPERLANDBOOKNO] = cf;
  v[ltPAPERCADNO] = cad;
  v[ltTOPONO] = topo;
  v[ltMEASUREDAREA] = ImobilNum(GetSmasTeren(), cadastre::NrZecSup);
  v[ltPARCELLEGALAREA] = FHasSlegTeren ? ImobilNum(FSlegTeren, cadastre::NrZecSup) : QString();
  v[ltBUILDINGLEGALAREA] =
      Parcele.CountConstr() > 0 ? ImobilNum(FSlegConstr, KeptAreaDecimals(FSlegConstr, cadastre::NrZecSupConstr))
                                : QString();
  v[ltLOTNO] = HasNrLot(OperType) ? FNrLot : QString();
  v[ltE2IDENTIFIER] = ie;
  if (cg) {
    v[ltCADGENNO] = FIdTeren;
    v[ltCADSECTOR] = FSectCad;
    v[ltPAPERLBNO] = cf;
    v[ltNOTES] = FObservatii;
    v[ltENCLOSED] = ImobilBoolSetting(FImobNeimprej);
    v[ltCOAREA] = ImobilBoolSetting(FZonaCoop);
  }
  for (int e : {ltXMIN, ltYMIN, ltXMAX, ltYMAX}) v[e].clear();
  const TParcela* t = GetParcelaTeren();
  if (!cg && !cadastre::IsSystematicMode && t && !t->FUsePointsSize) {
    v[ltXMIN] = ImobilNum(t->FXmin, NrZecCoo);
    v[ltYMIN] = ImobilNum(t->FYmin, NrZecCoo);
    v[ltXMAX] = ImobilNum(t->FXmax, NrZecCoo);
    v[ltYMAX] = ImobilNum(t->FYmax, NrZecCoo);
  }
}

// ---------------------------------------------------------------- stream

void TImobil::SaveToStream(QIODevice* Stream) const {
  if (!Stream) return;
  TRecWriter w(*Stream);
  SaveToStream(w);
}

void TImobil::SaveToStream(TRecWriter& w) const {
  w.U8(FImobilType);
  w.Str(FNrIE);
  w.Str(FNrCF);
  w.Str(FNrCad);
  w.Str(FNrTopo);
  w.Str(FNrLot);
  w.Str(FObservatii);
  w.F64(FValImpozit);
  w.U8(FImobNeimprej);
  w.U8(FZonaCoop);
  w.Bool(FHasSlegTeren);
  w.F64(FSlegTeren);
  w.F64(FSlegConstr);
  w.Str(FScanFileFisaDate);
  FAddress.SaveToStream(&w.Device());
  Parcele.SaveToStream(w);
}

bool TImobil::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TImobil");
  Clear();
  auto fail = [&]() {
    Clear();
    return false;
  };
  uint8_t kind = 0, fence = 0, coop = 0;
  if (!(r.U8(kind, "FImobilType") && r.Str(FNrIE, "FNrIE") && r.Str(FNrCF, "FNrCF") &&
        r.Str(FNrCad, "FNrCad") && r.Str(FNrTopo, "FNrTopo") && r.Str(FNrLot, "FNrLot") &&
        r.Str(FObservatii, "FObservatii") && r.F64(FValImpozit, "FValImpozit") &&
        r.U8(fence, "FImobNeimprej") && r.U8(coop, "FZonaCoop") && r.Bool(FHasSlegTeren, "FHasSlegTeren") &&
        r.F64(FSlegTeren, "FSlegTeren") && r.F64(FSlegConstr, "FSlegConstr") &&
        r.Str(FScanFileFisaDate, "FScanFileFisaDate")))
    return fail();
  // Kinds and settings outside their tables read as "not chosen".
  FImobilType = kind <= 2 ? kind : 255;
  FImobNeimprej = fence <= 1 ? fence : 255;
  FZonaCoop = coop <= 1 ? coop : 255;
  bool oom = false;
  QString why;
  if (!FAddress.LoadFromStream(&r.Device(), oom, &why)) {
    r.OutOfMem = r.OutOfMem || oom;
    r.Fail("FAddress", why.isEmpty() ? QStringLiteral("the address cannot be read") : why);
    return fail();
  }
  FAddress.IsForPerson = false;
  if (!Parcele.LoadFromStream(r)) {
    if (!r.Failed()) r.Fail("Parcele", QStringLiteral("the parcels cannot be read"));
    return fail();
  }
  FConstrSameAdr = AllConstrHasSameAdr();
  FConstrSameCadCF = AllConstrHasSameCadCF();
  return true;
}

bool TImobil::LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why) {
  return LoadRecordFromDevice(*this, Stream, OutOfMem, Why);
}

// ---------------------------------------------------------------- CSV string

QString TImobil::SaveToCsvString(QChar c, const TCsvContext& ctx) const {
  QString notes = FObservatii.isEmpty() ? QString() : ReplaceCtrlChars(FObservatii);
  if (notes.startsWith(kImobilLotMark) || (notes.startsWith(u'\\') && notes.mid(1).startsWith(kImobilLotMark)) ||
      notes.startsWith(QStringLiteral("\\\\")))
    notes.prepend(u'\\');
  // Built in a buffer this thread keeps, then copied out at its length: the
  // text is stored without room to spare, and growing it costs nothing.
  thread_local QString buf;
  buf.resize(0);
  QString& r = buf;
  const auto put = [&](const QString& v) {
    r += v;
    r += c;
  };
  put(ImobKindLetter(FImobilType));
  for (const QString* s : {&FNrIE, &FNrCF, &FNrCad, &FNrTopo}) put(QuoteCsvField(*s, c));
  put(QuoteCsvField(notes, c));
  // The numbers as ImobilNum writes them.
  AppendRealFixNoDot0(r, FValImpozit, 2);
  r += c;
  put(ImobNeimprejCode(FImobNeimprej));
  put(ZonaCoopCode(FZonaCoop));
  put(QuoteCsvField(FNrLot, c));
  if (FHasSlegTeren) AppendRealFixNoDot0(r, FSlegTeren, cadastre::NrZecSup);
  r += c;
  AppendRealFixNoDot0(r, FSlegConstr, cadastre::NrZecSupConstr);
  r += c;
  FAddress.AppendCsv(r, c);
  Parcele.AppendCsv(r, c, ctx);
  put(QuoteCsvField(FScanFileFisaDate, c));
  QString out(r.constData(), r.size());
  if (r.capacity() > (qsizetype(1) << 16)) r = QString();  // a very large one is not kept
  return out;
}

bool TImobil::LoadFromCsv(TCsvReader& r, TCsvContext& ctx) {
  TCsvScope scope(r, "TImobil");
  // Nothing to read leaves the property as it was.
  if (r.Empty()) return r.Ended("FImobilType"), false;
  Clear();
  auto fail = [&]() {
    Clear();
    return false;
  };
  QString kind, notes, tax, fence, coop, lot, sleg, slegc;
  if (!(r.Plain(kind, "FImobilType") && r.Quoted(FNrIE, "FNrIE") && r.Quoted(FNrCF, "FNrCF") &&
        r.Quoted(FNrCad, "FNrCad") && r.Quoted(FNrTopo, "FNrTopo") && r.Quoted(notes, "FObservatii") &&
        r.Plain(tax, "FValImpozit") && r.Plain(fence, "FImobNeimprej") && r.Plain(coop, "FZonaCoop") &&
        r.Quoted(lot, "FNrLot") && r.Plain(sleg, "FSlegTeren") && r.Plain(slegc, "FSlegConstr")))
    return fail();
  const QString k = ImobilUpperAZ(kind);
  FImobilType = k.isEmpty() ? 255 : k == QLatin1String("V") ? 0 : k == QLatin1String("N") ? 1 : 2;
  if (notes.startsWith(kImobilLotMark)) {
    FNrLot = notes.mid(kImobilLotMark.size());  // the older form: the lot field is dropped
  } else {
    if (notes.startsWith(u'\\') &&
        (notes.mid(1).startsWith(kImobilLotMark) || notes.mid(1).startsWith(u'\\')))
      notes.remove(0, 1);
    FObservatii = RestoreCtrlChars(notes);
    FNrLot = lot;
  }
  FValImpozit = StrToRealOr0(tax);
  FImobNeimprej = ImobNeimprejFromCode(fence);
  FZonaCoop = ZonaCoopFromCode(coop);
  FHasSlegTeren = !sleg.isEmpty();
  FSlegTeren = StrToRealOr0(sleg);
  FSlegConstr = StrToRealOr0(slegc);
  if (!r.Empty()) {
    QString why;
    if (!r.ReadAt([&](QStringView t, qsizetype& pos) { return FAddress.LoadFromCsvAt(t, pos, r.Sep(), &why); }))
      return r.Fail("FAddress", why.isEmpty() ? QStringLiteral("the address cannot be read") : why), fail();
    FAddress.IsForPerson = false;
    if (!Parcele.LoadFromCsv(r, ctx)) return fail();
    if (!r.Empty() && !r.Quoted(FScanFileFisaDate, "FScanFileFisaDate")) return fail();
  }
  FConstrSameAdr = AllConstrHasSameAdr();
  FConstrSameCadCF = AllConstrHasSameCadCF();
  return true;
}

bool TImobil::LoadFromCsvStringVar(QString& Str, QChar ChCsv, QString* Why, TCsvFault* Fault) {
  TCsvContext ctx = ProgramCsvContext();
  return ReadCsvFront(Str, ChCsv, Why, [&](TCsvReader& r) { return LoadFromCsv(r, ctx); }, Fault);
}

bool TImobil::LoadFromCsvString(const QString& AStr, QChar ChCsv, QString* Why, TCsvFault* Fault) {
  QString s = AStr;
  return LoadFromCsvStringVar(s, ChCsv, Why, Fault);
}

// ---------------------------------------------------------------- clipboard

void TImobil::CopyToClipboard() const {
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  SaveToStream(&buf);
  ClipboardSetData(&buf, ImobilClipFormat(), SaveToCsvString(ChCsvGrid));
}

bool TImobil::PasteFromClipboard(QString* Why) {
  if (ClipboardHasFormat(ImobilClipFormat())) {
    QBuffer buf;
    if (!ClipboardGetData(&buf, ImobilClipFormat())) {
      if (Why) *Why = QStringLiteral("the clipboard's property data cannot be fetched");
      return false;
    }
    buf.seek(0);
    bool oom = false;
    return LoadFromStream(&buf, oom, Why);
  }
  return LoadFromCsvString(ClipboardGetText(), ChCsvGrid, Why);
}

// ---------------------------------------------------------------- copies

std::vector<TAddress> TImobil::GetAddresses() const {
  std::vector<TAddress> out{FAddress};
  for (int j = 0; j < Parcele.Count(); ++j) out.push_back(GetParcela(j) ? GetParcela(j)->Address() : TAddress());
  return out;
}

void TImobil::SetAddresses(const std::vector<TAddress>& Addresses) {
  if (Addresses.size() != size_t(Parcele.Count()) + 1) return;
  FAddress.CopyFrom(Addresses[0]);
  for (int j = 0; j < Parcele.Count(); ++j)
    if (TParcela* p = GetParcela(j)) p->EditAddress().CopyFrom(Addresses[size_t(j) + 1]);
}

void TImobil::CopyFrom(const TImobil* Imob) {
  if (!Imob || Imob == this) return;
  FImobilType = Imob->FImobilType;
  FSectCad = Imob->FSectCad;
  FIdTeren = Imob->FIdTeren;
  FNrParcTitlu = Imob->FNrParcTitlu;
  FNrIE = Imob->FNrIE;
  FNrCF = Imob->FNrCF;
  FNrCad = Imob->FNrCad;
  FNrTopo = Imob->FNrTopo;
  FNrLot = Imob->FNrLot;
  FObservatii = Imob->FObservatii;
  FValImpozit = Imob->FValImpozit;
  FImobNeimprej = Imob->FImobNeimprej;
  FZonaCoop = Imob->FZonaCoop;
  FSlegTeren = Imob->FSlegTeren;
  FHasSlegTeren = Imob->FHasSlegTeren;
  FSlegConstr = Imob->FSlegConstr;
  FIdxTab = Imob->FIdxTab;
  FHtxteti = Imob->FHtxteti;
  FScanFileFisaDate = Imob->FScanFileFisaDate;
  FAddress.CopyFrom(Imob->FAddress);
  Parcele.CopyFrom(&Imob->Parcele);
}

void TImobil::AddPointsToCoo(TCoo* ACoo) const {
  if (!ACoo) return;
  for (int i = 0; i < Parcele.Count(); ++i)
    if (const TParcela* p = Parcele.GetParcela(i); p->CountPoint() > 0) p->AddPointsToCoo(ACoo);
}

QString SetScanFileNameInImobilCsv(const QString& ImobCsv, const QString& IdTeren) {
  if (ImobCsv.isEmpty() || IdTeren.isEmpty()) return ImobCsv;
  TImobil im;
  if (!im.LoadFromCsvString(ImobCsv, ChCsvGrid)) return ImobCsv;
  if (!im.SetNewNameToScanFileFisaDate(IdTeren)) return ImobCsv;
  return im.SaveToCsvString(ChCsvGrid);
}

// ---------------------------------------------------------------- DXF in ZIP

QByteArray TImobil::MakeDxfBytes(const QString& LayTeren, const QString& LayCladiri, int CulTeren,
                                 int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm,
                                 bool SaveConstr) const {
  const QString zero = QStringLiteral("0");
  const QString layT = !LayTeren.isEmpty() && LayTeren != zero && HasTeren() ? LayTeren : zero;
  const QString layC = !LayCladiri.isEmpty() && LayCladiri != zero && LayCladiri != layT &&
                               Parcele.CountConstr() > 0
                           ? LayCladiri
                           : zero;
  // The common extent of the parcels that have points: each by its points,
  // or by the study zone it keeps from the exchange file (its box not taken
  // from its points), as the parcel list's own extent has it.
  double xmin = kMaxValReal, ymin = kMaxValReal, xmax = -kMaxValReal, ymax = -kMaxValReal;
  auto grow = [&](double x0, double y0, double x1, double y1) {
    xmin = std::min(xmin, x0), ymin = std::min(ymin, y0);
    xmax = std::max(xmax, x1), ymax = std::max(ymax, y1);
  };
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* q = Parcele.GetParcela(i);
    if (q->CountPoint() == 0) continue;
    if (!q->FUsePointsSize) grow(q->FXmin, q->FYmin, q->FXmax, q->FYmax);
    else
      for (const TParcPoint& p : q->LstPoint()) grow(p.X, p.Y, p.X, p.Y);
  }
  if (xmin > xmax) xmin = ymin = xmax = ymax = 0;

  TDxfFile d;
  d.SetScara(AScara);
  d.SetHtxt_mm(AHtxt_mm);
  d.SetDpnt_mm(ADpnt_mm);
  d.WriteSection_Start();
  d.WriteHeader();
  d.WriteHeader_Limits(xmin, ymin, xmax, ymax);
  d.WriteSection_End();
  d.WriteSection_Start();
  d.WriteTables();
  d.WriteTable_Start();
  d.WriteTable_VPort(xmin, ymin, xmax, ymax);
  d.WriteTable_End();
  d.WriteTable_Start();
  d.WriteTable_LtypeCount(1);
  d.WriteTable_Ltype(QStringLiteral("CONTINUOUS"), QStringLiteral("Solid line"), 0, {});
  d.WriteTable_End();
  d.WriteTable_Start();
  const QString cont = QStringLiteral("CONTINUOUS");
  d.WriteTable_LayerCount(1 + (layT != zero ? 1 : 0) + (layC != zero ? 1 : 0));
  d.WriteTable_Layer(zero, 7, true, cont);
  if (layT != zero) d.WriteTable_Layer(layT, CulTeren, true, cont);
  if (layC != zero) d.WriteTable_Layer(layC, CulCladiri, true, cont);
  d.WriteTable_End();
  d.WriteSection_End();
  d.WriteSection_Start();
  d.WriteEntities();
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->CountPoint() == 0 || (!p->IsTeren() && !SaveConstr)) continue;
    const QString& lay = p->IsTeren() ? layT : layC;
    d.WritePolyLine(lay, QString(), 0, 0, 0, true);
    for (const TParcPoint& pt : p->LstPoint()) d.WriteVertex(lay, pt.X, pt.Y);
    d.WriteEndPoly(lay);
  }
  d.WriteSection_End();
  d.WriteEndOfFile();
  bool lossless = true;
  return AnsiEncode(d.Lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &lossless);
}

bool TImobil::SaveToZipDxfFile(const QString& FileName, const QString& LayTeren, const QString& LayCladiri,
                               int CulTeren, int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm,
                               bool SaveConstr, QString* Why) const {
  if (FileName.isEmpty()) {
    if (Why) *Why = QStringLiteral("no file name");
    return false;
  }
  const QFileInfo fi(FileName);
  const QString entry = fi.completeBaseName() + QStringLiteral(".dxf");
  const QString zip = BlankBadFileNameChars(fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".zip"));
  const QByteArray dxf =
      MakeDxfBytes(LayTeren, LayCladiri, CulTeren, CulCladiri, AScara, AHtxt_mm, ADpnt_mm, SaveConstr);
  QString err;
  if (!ZipAddToArchive(dxf, entry, zip, &err)) {
    // Said on the console too, as the archive routines of the program do.
    std::fprintf(stderr, "Error: %s\n", qPrintable(err));
    if (Why) *Why = err;
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre
