#include "SubParcela.h"

#include "CodesVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

#include <QBuffer>
#include <QStringBuilder>
#include <cmath>
#include <new>

namespace plovit::cadastre {


QString JoinModelWords(const QStringList& words, const QString& sep, const QString& lastSep) {
  QString r;
  for (int i = 0; i < words.size(); ++i) {
    if (i > 0) r += (i == words.size() - 1) ? lastSep : sep;
    r += words.at(i);
  }
  return r;
}

QString NormEscapedNotes(const QString& text) { return ReplaceCtrlChars(RestoreCtrlChars(text)); }

QString ModelCooToStr(double v) {
  return cadastre::RoundCoo ? FormatRealFix(v, 0, NrZecCoo) : RealToStrGen(v);
}

// ------------------------------------------------------------------ TParcPoint

QString TParcPoint::GetStrNoPt() const {
  return cadastre::GWorkWithPts ? FNoPt : QString::number(FIdxTab);
}

bool TParcPoint::IsEqual(double AX, double AY, double Eps) const {
  return SameReal(X, AX, Eps) && SameReal(Y, AY, Eps);
}

void TParcPoint::SaveToStream(TRecWriter& w) const {
  w.Str(FNoPt);
  w.I32(FIdxTab);
  w.F64(X);
  w.F64(Y);
}
void TParcPoint::SaveToStream(QIODevice& stream) const {
  TRecWriter w(stream);
  SaveToStream(w);
}

bool TParcPoint::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TParcPoint");
  if (r.Str(FNoPt, "FNoPt") && r.I32(FIdxTab, "FIdxTab") && r.F64(X, "X") && r.F64(Y, "Y"))
    return true;
  Clear();
  return false;
}
bool TParcPoint::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}

QString TParcPoint::SaveToCsvString(QChar ChCsv) const {
  return QString(QuoteCsvField(GetStrNoPt(), ChCsv) % ChCsv % ModelCooToStr(X) % ChCsv % ModelCooToStr(Y) %
                 ChCsv);
}

bool TParcPoint::LoadFromCsv(TCsvReader& r, int32_t AIdxTab) {
  Clear();
  TCsvScope scope(r, "TParcPoint");
  if (r.Empty()) return r.Ended("FNoPt");
  FIdxTab = AIdxTab + 1;
  if (r.Quoted(FNoPt, "FNoPt") && r.Real(X, "X") && r.Real(Y, "Y")) return true;
  Clear();
  return false;
}
bool TParcPoint::LoadFromCsvString(QString& Str, int32_t AIdxTab, QChar ChCsv) {
  return ReadCsvFront(Str, ChCsv, nullptr, [&](TCsvReader& r) { return LoadFromCsv(r, AIdxTab); });
}

void TParcPoint::SaveToPointsValues(const QString& PoinId, const QString& LandOrBuildId,
                                    bool IsTeren, TPointsValues& values) const {
  values[pntPOINTID] = PoinId;
  values[pntIMMOVABLEID] = IsTeren ? LandOrBuildId : QStringLiteral("0");
  values[pntBUILDINGID] = IsTeren ? QStringLiteral("0") : LandOrBuildId;
  values[pntNO] = EllipsisCut(GetStrNoPt(), 50);
  values[pntX] = FormatRealFix(X, 0, GetNrZecCooRound());
  values[pntY] = FormatRealFix(Y, 0, GetNrZecCooRound());
}
void TParcPoint::LoadFromPointsValues(const TPointsValues& values, int32_t AIdxTab) {
  Clear();
  FIdxTab = AIdxTab + 1;
  FNoPt = values[pntNO];
  X = StrToRealOr0(values[pntX]);
  Y = StrToRealOr0(values[pntY]);
}

void CopyParcPointArray(const TLstParcPoint& source, TLstParcPoint& target) { target = source; }

bool SameParcPointArrays(const TLstParcPoint& a, const TLstParcPoint& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!a.at(i).IsEqual(b.at(i).X, b.at(i).Y, kPointTol)) return false;
  return true;
}

// ------------------------------------------------------------------ TSubParcela

namespace {
QString SubParcCategCode(uint8_t index) { return CodeText(ctCategFol, index, 1); }
}  // namespace

void TSubParcela::SetTitluProp(const QString& v) { FTitluProp = CleanNrTitlu(v); }
void TSubParcela::SetNrTarla(const QString& v) { FNrTarla = CleanNrTarla(v); }
void TSubParcela::SetNrParcela(const QString& v) { FNrParcela = CleanNrParcela(v); }
void TSubParcela::SetMentiuni(const QString& v) { FMentiuni = ReplaceCtrlChars(v); }
uint8_t TSubParcela::GetCategFolIndex() const { return cadastre::GetCategFolIndex(CategFol); }
int32_t TSubParcela::GetIdChkSum() const { return StrChecksum(SaveToCsvString(ChCsvGrid)); }

QString TSubParcela::GetNrParcelaCuCateg(const QString& Space) const {
  return FNrParcela.isEmpty() ? QString() : CategFol + Space + FNrParcela;
}

QString TSubParcela::GetText(bool AddMent) const {
  const QString& sep = SepEnum;
  QString r = QStringLiteral("Parcela ") + Nr + u' ';
  if (Smas > kAreaTol)
    r += QStringLiteral("cu o suprafa\u0163\u0103 de ") + SupToStr(Smas) + u' ' + UMSup + sep;
  if (!CategFol.isEmpty())
    r += QStringLiteral("cu categoria de folosin\u0163\u0103 ") + SubParcCategCode(GetCategFolIndex()) +
         QStringLiteral(" (") + CategFolCaptionFromCode(CategFol) + u')' + sep;
  const QString dest = DestTerenName(DestTerenType);
  if (!dest.isEmpty() && !UpperStr(FMentiuni).contains(UpperStr(dest)))
    r += QStringLiteral("teren ") + LowerStr(dest) + sep;
  if (AddMent) r += FirstLetterCaseNoDots(FMentiuni, true);
  if (!sep.isEmpty() && r.endsWith(sep)) r.chop(sep.size());
  return TrimBlanks(r);
}

bool TSubParcela::IsEqualWith(const TSubParcela& o) const {
  return FTitluProp == o.FTitluProp && FNrTarla == o.FNrTarla && FNrParcela == o.FNrParcela &&
         Nr == o.Nr && CategFol == o.CategFol && NrTopo == o.NrTopo && FMentiuni == o.FMentiuni &&
         DestTerenType == o.DestTerenType && SameReal(Smas, o.Smas, kAreaTol) &&
         SameReal(ValImpozit, o.ValImpozit, kAreaTol);
}

void TSubParcela::AddElemDifWith(const TSubParcela& o, QStringList& words) const {
  auto add = [&](bool differs, const char16_t* text) {
    if (differs) words.append(QString::fromUtf16(text) + Nr);
  };
  add(FTitluProp != o.FTitluProp, u"număr titlu parcela nr. ");
  add(FNrTarla != o.FNrTarla, u"tarlaua pentru parcela nr. ");
  add(FNrParcela != o.FNrParcela, u"parcela pentru parcela cu nr. ");
  add(Nr != o.Nr, u"numărul parcelei ");
  add(!SameReal(Smas, o.Smas, kAreaTol), u"suprafaţa măsurată a parcelei nr. ");
  add(DestTerenType != o.DestTerenType, u"destinaţia terenului a parcelei nr. ");
  add(CategFol != o.CategFol, u"categoria de folosinţă a parcelei nr. ");
  add(!SameReal(ValImpozit, o.ValImpozit, kAreaTol), u"valoarea de impozitare a parcelei nr. ");
  add(NrTopo != o.NrTopo, u"număr topografic a parcelei nr. ");
  add(FMentiuni != o.FMentiuni, u"menţiunile parcelei nr. ");
}

bool TSubParcela::IsValid() const {
  return !Nr.isEmpty() && StrToIntOr0(Nr) > 0 && std::fabs(Smas) >= kAreaTol &&
         DestTerenType >= 0 && DestTerenType <= 2 && GetCategFolIndexByCode(CategFol) != kCodeNone;
}

void TSubParcela::AddTPtoLst(TStringList* LstAllTP) const {
  if (!LstAllTP || FTitluProp.isEmpty()) return;
  TStringsArray items;
  SplitCsvLine(ReplaceChar(FTitluProp, u';', u','), u',', items);
  for (const QString& item : items) {
    const QString t = TrimBlanks(item);
    bool present = false;
    const Qt::CaseSensitivity cs = LstAllTP->CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < LstAllTP->Count() && !present; ++i)
      present = StrBefore(LstAllTP->Strings(i), QStringLiteral("=")).compare(t, cs) == 0;
    if (!present) LstAllTP->Add(t + QStringLiteral("=-"));
  }
}

void TSubParcela::SaveToStream(TRecWriter& w) const {
  w.Str(Nr);
  w.F64(Smas);
  w.U8(uint8_t(DestTerenType));
  w.Str(CategFol);
  w.F64(ValImpozit);
  w.Str(FTitluProp);
  w.Str(FNrTarla);
  w.Str(FNrParcela);
  w.Str(NrTopo);
  w.Str(FMentiuni);
}
void TSubParcela::SaveToStream(QIODevice& stream) const {
  TRecWriter w(stream);
  SaveToStream(w);
}

bool TSubParcela::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TSubParcela");
  uint8_t dest = 0;
  QString title, tarla, parcel;
  if (r.Str(Nr, "Nr") && r.F64(Smas, "Smas") && r.U8(dest, "DestTerenType") &&
      r.Str(CategFol, "CategFol") && r.F64(ValImpozit, "ValImpozit") &&
      r.Str(title, "FTitluProp") && r.Str(tarla, "FNrTarla") && r.Str(parcel, "FNrParcela") &&
      r.Str(NrTopo, "NrTopo") && r.Str(FMentiuni, "FMentiuni")) {
    DestTerenType = int8_t(dest);
    SetTitluProp(title);
    SetNrTarla(tarla);
    SetNrParcela(parcel);
    return true;
  }
  Clear();
  return false;
}
bool TSubParcela::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}

QString TSubParcela::SaveToCsvString(QChar c) const {
  QString r;
  AppendCsv(r, c);
  return r;
}

void TSubParcela::AppendCsv(QString& out, QChar c) const {
  // The record's fields joined straight onto out (the numbers as
  // RealToStrNoZeros writes them).
  out += QuoteCsvField(Nr, c);
  out += c;
  AppendRealFixNoDot0(out, Smas, cadastre::NrZecSup);
  out += c % DestTerenLetter(DestTerenType) % c % CategFol % c;
  AppendRealFixNoDot0(out, ValImpozit, 2);
  out += c % QuoteCsvField(FTitluProp, c) % c % QuoteCsvField(FNrTarla, c) % c % QuoteCsvField(FNrParcela, c) %
         c % QuoteCsvField(NrTopo, c) % c % QuoteCsvField(FMentiuni, c) % c;
}

bool TSubParcela::LoadFromCsv(TCsvReader& r) {
  Clear();
  TCsvScope scope(r, "TSubParcela");
  if (r.Empty()) return r.Ended("Nr");
  QString dest, title, tarla, parcel, notes;
  if (r.Quoted(Nr, "Nr") && r.Real(Smas, "Smas") && r.Plain(dest, "DestTerenType") &&
      r.Plain(CategFol, "CategFol") && r.Real(ValImpozit, "ValImpozit") &&
      r.Quoted(title, "FTitluProp") && r.Quoted(tarla, "FNrTarla") &&
      r.Quoted(parcel, "FNrParcela") && r.Quoted(NrTopo, "NrTopo") &&
      r.Quoted(notes, "FMentiuni")) {
    DestTerenType = dest == u"E" ? 0 : dest == u"I" ? 1 : dest == u"M" ? 2 : -1;
    SetTitluProp(title);
    SetNrTarla(tarla);
    SetNrParcela(parcel);
    FMentiuni = NormEscapedNotes(notes);
    return true;
  }
  Clear();
  return false;
}
bool TSubParcela::LoadFromCsvString(QString& Str, QChar ChCsv) {
  return ReadCsvFront(Str, ChCsv, nullptr, [&](TCsvReader& r) { return LoadFromCsv(r); });
}

void TSubParcela::SaveToParcelValues(bool IsCPxml, TParcelValues& v) const {
  v[ptNUMBER] = Nr;
  v[ptMEASUREDAREA] = RealToStrNoZeros(Smas, cadastre::NrZecSup);
  v[ptINTRAVILAN] = DestTerenType < 0 || DestTerenType > 2
                        ? QString()
                        : (DestTerenType == 1 ? QStringLiteral("true") : QStringLiteral("false"));
  v[ptUSECATEGORY] = CategFol;
  v[ptTAXVALUE] = RealToStrNoZeros(ValImpozit, 2);
  v[ptTITLENO] = FTitluProp;
  v[ptLANDPLOTNO] = FNrTarla;
  v[ptPARCELNO] = FNrParcela;
  v[ptTOPONO] = NrTopo;
  v[ptNOTES] = FMentiuni;
  if (!IsCPxml) {
    v[ptE2IDENTIFIER].clear();
    v[ptPAPERCADNO].clear();
    v[ptPAPERLBNO].clear();
    v[ptCADGENNO] = v[ptNUMBER];
  }
}

void TSubParcela::LoadFromParcelValues(bool /*IsCPxml*/, const TParcelValues& v) {
  Clear();
  Nr = v[ptNUMBER];
  Smas = StrToRealOr0(v[ptMEASUREDAREA]);
  const QString intra = v[ptINTRAVILAN];
  DestTerenType = intra.isEmpty() ? -1 : (intra.at(0) == u'T' || intra.at(0) == u't') ? 1 : 0;
  CategFol = v[ptUSECATEGORY];
  ValImpozit = StrToRealOr0(v[ptTAXVALUE]);
  SetTitluProp(ReplaceChar(v[ptTITLENO], u';', u','));
  SetNrTarla(ReplaceChar(v[ptLANDPLOTNO], u';', u','));
  SetNrParcela(ReplaceChar(v[ptPARCELNO], u';', u','));
  NrTopo = v[ptTOPONO];
  SetMentiuni(DropIgnoredNote(CollapseSpaces(v[ptNOTES])));
}

// ------------------------------------------------------- TSupCatFolDestTerList

void TSupCatFolDestTerList::Add(const TSupCatFolDestTer& rec) {
  FItems.push_back(std::make_unique<TSupCatFolDestTer>(rec));
}
void TSupCatFolDestTerList::Add(uint8_t cft, uint8_t dtt, double area) {
  const int i = IndexOf(cft, dtt);
  if (i >= 0)
    FItems[size_t(i)]->Smas += area;
  else
    Add(TSupCatFolDestTer{cft, dtt, area});
}
int TSupCatFolDestTerList::IndexOf(uint8_t cft, uint8_t dtt) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] && FItems[i]->cft == cft && FItems[i]->dtt == dtt) return int(i);
  return -1;
}
TSupCatFolDestTer TSupCatFolDestTerList::GetSupCatFolDestTer(int index) const {
  if (index < 0 || index >= Count() || !FItems[size_t(index)]) return {};
  return *FItems[size_t(index)];
}
void TSupCatFolDestTerList::SetSupCatFolDestTer(int index, const TSupCatFolDestTer& rec) {
  if (index < 0 || index >= Count()) return;
  if (!FItems[size_t(index)])
    FItems[size_t(index)] = std::make_unique<TSupCatFolDestTer>(rec);
  else
    *FItems[size_t(index)] = rec;
}

}  // namespace plovit::cadastre
