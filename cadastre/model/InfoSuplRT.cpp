// The technical-report and individual-unit supplements.
#include <QBuffer>
#include <memory>
#include <new>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSupl.h"
#include "InfoSuplKit.h"
#include "ModelStream.h"
#include "Parcela.h"
#include "RecordOps.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

using infosupl::PutQ;
using infosupl::TakeP;
using infosupl::TakeQ;
using infosupl::U;

QString InfoSuplDots(int n) { return infosupl::Dots(n); }

namespace {

bool RtIsDash(const QString& s) { return s.isEmpty() || s == u"-"; }
QString RtOr(const QString& v, int n) { return v.isEmpty() ? infosupl::Dots(n) : v; }

// The points of the study zone, count-bounded by the text they come from: a
// point that cannot be read empties the list and gives false.
bool RtReadPoints(QString& str, int32_t count, TLstParcPoint& pts) {
  pts.clear();
  for (int32_t i = 0; i < count && !str.isEmpty(); ++i) {
    TParcPoint p;
    if (!p.LoadFromCsvString(str, i, u',')) {
      pts.clear();
      return false;
    }
    pts.append(p);
  }
  return true;
}

QString RtPointsCsv(const TLstParcPoint& pts) {
  QString s;
  for (const TParcPoint& p : pts) s += p.SaveToCsvString(u',');
  return s;
}

// The notes of a sub-parcel in 7-bit capitals with / \ _ , ; . read as blanks.
QString RtNotesWords(const QString& notes) {
  QString t = UpperStr(QString::fromLatin1(UnicodeToAscii(notes)));
  for (QChar& c : t)
    if (c == u'/' || c == u'\\' || c == u'_' || c == u',' || c == u';' || c == u'.') c = u' ';
  return t;
}

}  // namespace

// ======================================================================= RT
bool TInfoSuplRT::IsEmpty() const {
  return TipProi.isEmpty() && TipLucr.isEmpty() && ObiectLucr.isEmpty() && ProiInv.isEmpty() &&
         CalitPers.isEmpty() && LimGard.isEmpty() && ConstrExist.isEmpty() && ConstrVec.isEmpty() &&
         RetExist.isEmpty() && RtIsDash(ConstrProi) && RtIsDash(TermenExec) && !HasZonaStud;
}

bool TInfoSuplRT::HasValue(uint8_t operType) const {
  if (operType != 9) return false;
  const bool texts = !TipProi.isEmpty() || !TipLucr.isEmpty() || !ObiectLucr.isEmpty() || !ProiInv.isEmpty() ||
                     !CalitPers.isEmpty() || !LimGard.isEmpty() || !ConstrExist.isEmpty() ||
                     !ConstrVec.isEmpty() || !RetExist.isEmpty();
  return texts || !RtIsDash(ConstrProi) || !RtIsDash(TermenExec) ||
         (HasZonaStud && (!DescrZona.isEmpty() || LstPointZS.size() > 2));
}

bool TInfoSuplRT::IsEqualWith(const TInfoSuplRT& o) const {
  return TipProi == o.TipProi && TipLucr == o.TipLucr && ObiectLucr == o.ObiectLucr && ProiInv == o.ProiInv &&
         TermenExec == o.TermenExec && CalitPers == o.CalitPers && LimGard == o.LimGard &&
         ConstrExist == o.ConstrExist && ConstrVec == o.ConstrVec && ConstrProi == o.ConstrProi &&
         RetExist == o.RetExist && HasZonaStud == o.HasZonaStud && DescrZona == o.DescrZona &&
         SameParcPointArrays(LstPointZS, o.LstPointZS);
}

void TInfoSuplRT::AddElemDifWith(const TInfoSuplRT& o) const {
  infosupl::AddDif(TipProi != o.TipProi, "tipul proiectului");
  infosupl::AddDif(TipLucr != o.TipLucr, "tipul lucrării");
  infosupl::AddDif(ObiectLucr != o.ObiectLucr, "obiectul lucrării");
  infosupl::AddDif(ProiInv != o.ProiInv, "proiecantul investiţiei");
  infosupl::AddDif(TermenExec != o.TermenExec, "termenul de execuţie");
  infosupl::AddDif(CalitPers != o.CalitPers, "calitatea persoanelor");
  infosupl::AddDif(LimGard != o.LimGard, "tipul împrejmuirii");
  infosupl::AddDif(ConstrExist != o.ConstrExist, "construcţiile existente");
  infosupl::AddDif(ConstrVec != o.ConstrVec, "construcţiile vecine");
  infosupl::AddDif(ConstrProi != o.ConstrProi, "construcţiile propuse în proiect");
  infosupl::AddDif(RetExist != o.RetExist, "reţelele existente în zona studiată");
  infosupl::AddDif(HasZonaStud != o.HasZonaStud, "existenţa zonei studiate");
  infosupl::AddDif(DescrZona != o.DescrZona, "descrierea zonei studiate");
  infosupl::AddDif(!SameParcPointArrays(LstPointZS, o.LstPointZS), "punctele zonei studiate");
}

QString TInfoSuplRT::GetTipProi() const { return RtOr(TipProi, 12); }
QString TInfoSuplRT::GetTipLucr() const { return RtOr(TipLucr, 25); }
QString TInfoSuplRT::GetObiectLucr() const { return RtOr(ObiectLucr, 75); }
QString TInfoSuplRT::GetProiInv() const { return RtOr(ProiInv, 50); }
QString TInfoSuplRT::GetCalitPers() const { return RtOr(CalitPers, 30); }
QString TInfoSuplRT::GetLimGard() const { return RtOr(LimGard, 20); }
QString TInfoSuplRT::GetConstrExist() const { return RtOr(ConstrExist, 15); }
QString TInfoSuplRT::GetConstrVec() const { return RtOr(ConstrVec, 15); }
QString TInfoSuplRT::GetRetExist() const { return RtOr(RetExist, 50); }

QString TInfoSuplRT::GetDescrZonaStud(const TImobile* imobile, bool addCategFol, bool addAdrTarPar,
                                      bool addAdrExtrav, bool addAdrIntrav) const {
  if (!HasZonaStud) return {};
  const QString& sep = cadastre::SepEnum;
  const int count = imobile ? imobile->Count() : 0;
  ClearJoinList2();
  AddToJoinList2(DescrZona.isEmpty() ? U("Zona studiată") : U("Zona studiată este situată în ") + DescrZona, false,
                 false);
  if (LstPointZS.size() > 2) {
    TParcela zone;
    zone.LoadFromLstPoint(LstPointZS, true, 0, 0xFF00FF);
    const double area = zone.Area();
    if (area > 0)
      AddToJoinList2(U(" are o suprafaţă de ") + SupToStrUnit(area) + U(" (") + SupToStr(area) + u' ' + UMSup +
                         u')',
                     false, false);
  }
  if (count > 0) AddToJoinList2(U("este formată din:"), false, false);
  QString out = GetJoinList2Text(sep, cadastre::SepFinEnum);
  ClearJoinList2();
  if (count == 0) return out;
  out += QStringLiteral("\\n");
  for (int i = 0; i < count; ++i) {
    const TImobil* im = imobile->GetImobil(i);
    if (!im) continue;
    bool street = false, part = false;
    if (i > 0) {
      const TParcela* land = im->GetParcelaTeren();
      if (land && land->SubParceleList.Count() == 1) {
        const TSubParcela sp = land->GetSubParcela(0);
        street = GetCategFolIndex(sp.CategFol) == 4 && im->FAddress.StreetType >= 0 &&
                 !im->FAddress.StreetName().isEmpty();
        const QString words = RtNotesWords(sp.FMentiuni);
        part = HasWord(words, QStringLiteral("PARTIAL"), false, false, false) ||
               HasWord(words, QStringLiteral("PARTE"), false, false, false);
      }
    }
    QString desig;
    if (i == 0)
      desig = U("Imobilul ce face obiectul lucrării ");
    else if (street && part)
      desig = U("Parte din ") + im->FAddress.GetTextStrada() + u' ';
    else if (street)
      desig = im->FAddress.GetTextStrada() + u' ';
    else if (part)
      desig = U("Parte din imobilul ");
    else
      desig = U("Imobilul ");
    if (!im->FNrCad.isEmpty()) desig += U("cu numărul cadastral ") + im->FNrCad + sep;
    out += QStringLiteral("\\t- ") + desig + (street ? U("situată în ") : U("situat în ")) +
           im->GetTextDescr(sep, QStringLiteral(" "),
                            {.AddCategFol = addCategFol,
                             .AddTarPar = addAdrTarPar,
                             .AddExtrav = addAdrExtrav,
                             .AddIntrav = addAdrIntrav,
                             .AddLoc = true,
                             .AddUat = true,
                             .AddJud = true}) +
           U(". Suprafaţa totală măsurată este de ") + SupToStr(im->GetSmasTeren()) + u' ' + UMSup +
           (i + 1 < count ? QStringLiteral(";\\n") : QStringLiteral("."));
  }
  return out;
}

QString TInfoSuplRT::SaveToCsvString(QChar chCsv) const {
  QString s;
  for (const QString* t : {&TipProi, &TipLucr, &ObiectLucr, &ProiInv, &TermenExec, &CalitPers, &LimGard,
                           &ConstrExist, &ConstrVec, &ConstrProi, &RetExist})
    s += PutQ(*t, chCsv);
  s += BoolToFT(HasZonaStud) + chCsv;
  s += PutQ(DescrZona, chCsv);
  s += QString::number(LstPointZS.size()) + chCsv;
  if (HasZonaStud)
    for (const TParcPoint& p : LstPointZS) s += p.SaveToCsvString(chCsv);
  return s;
}

bool TInfoSuplRT::LoadFromCsvString(QString& str, QChar chCsv) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    for (QString* t : {&TipProi, &TipLucr, &ObiectLucr, &ProiInv, &TermenExec, &CalitPers, &LimGard,
                       &ConstrExist, &ConstrVec, &ConstrProi, &RetExist})
      *t = TakeQ(str, chCsv);
    HasZonaStud = StrToBoolTF(TakeP(str, chCsv), false);
    DescrZona = TakeQ(str, chCsv);
    const int32_t n = StrToIntOr0(TakeP(str, chCsv));
    if (HasZonaStud && n > 0) return RtReadPoints(str, n, LstPointZS);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TInfoSuplRT::LoadFromCsvStringOld1(QString& str, QChar chCsv) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    for (QString* t : {&TipLucr, &ObiectLucr, &ProiInv, &CalitPers, &LimGard, &ConstrExist, &ConstrVec, &RetExist})
      *t = TakeQ(str, chCsv);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TInfoSuplRT::LoadFromCsvStringOld2(QString& str, QChar chCsv) {
  if (str.isEmpty()) return true;
  try {
    ConstrProi = TakeQ(str, chCsv);
    TermenExec = TakeQ(str, chCsv);
    HasZonaStud = StrToBoolTF(TakeP(str, chCsv), false);
    DescrZona = TakeQ(str, chCsv);
    const int32_t n = StrToIntOr0(TakeP(str, chCsv));
    if (HasZonaStud && n > 0 && !RtReadPoints(str, n, LstPointZS)) return false;
    TipProi = TakeQ(str, chCsv);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TInfoSuplRT::Write(TRecWriter& w) const {
  for (const QString* t : {&TipLucr, &ObiectLucr, &ProiInv, &CalitPers, &LimGard, &ConstrExist, &ConstrVec,
                           &RetExist, &TipProi, &ConstrProi, &TermenExec})
    w.Str(*t);
  w.Bool(HasZonaStud);
  w.Str(DescrZona);
  w.I32(int32_t(LstPointZS.size()));
  if (HasZonaStud)
    for (const TParcPoint& p : LstPointZS) p.SaveToStream(w);
}

bool TInfoSuplRT::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TInfoSuplRT");
  const char* names[] = {"TipLucr", "ObiectLucr", "ProiInv", "CalitPers", "LimGard", "ConstrExist",
                         "ConstrVec", "RetExist", "TipProi", "ConstrProi", "TermenExec"};
  QString* fields[] = {&TipLucr, &ObiectLucr, &ProiInv, &CalitPers, &LimGard, &ConstrExist,
                       &ConstrVec, &RetExist, &TipProi, &ConstrProi, &TermenExec};
  for (int i = 0; i < 11; ++i)
    if (!r.Str(*fields[i], names[i])) return false;
  int32_t n = 0;
  if (!(r.Bool(HasZonaStud, "HasZonaStud") && r.Str(DescrZona, "DescrZona") && r.I32(n, "CountPointZS")))
    return false;
  if (!HasZonaStud || n <= 0) return true;
  // A point takes at least 24 bytes: label length, table index, X and Y.
  if (qint64(n) > r.Left() / 24) {
    LstPointZS.clear();
    return r.Fail("LstPointZS", QStringLiteral("%1 points announced, %2 bytes left").arg(n).arg(r.Left()));
  }
  TLstParcPoint pts;
  for (int32_t i = 0; i < n; ++i) {
    TParcPoint p;
    if (!p.LoadFromStream(r)) {
      LstPointZS.clear();
      return false;
    }
    pts.append(p);
  }
  LstPointZS = pts;
  return true;
}

void TInfoSuplRT::SaveToStream(QIODevice& s) const { infosupl::WriteRecord(*this, s); }
bool TInfoSuplRT::LoadFromStream(QIODevice& s, bool& outOfMem) { return LoadRecordFromDevice(*this, &s, outOfMem); }

void TInfoSuplRT::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatInfoRT), SaveToCsvString(u','));
}
bool TInfoSuplRT::PasteFromClipboard() {
  return infosupl::PasteRecord(*this, kClipFormatInfoRT, [&](QString& text) { return LoadFromCsvString(text, u','); });
}

void TInfoSuplRT::SaveToAddrValues(int32_t addrId, TAddrValues& v) const {
  infosupl::AddrMarkerRow(v, addrId, "CVART", "FNDC");
  v[cpaDistrictName] = ProiInv;
  v[cpaStreetName] = ObiectLucr;
  v[cpaPostalNumber] = CalitPers;
  v[cpaBlock] = LimGard;
  if (HasZonaStud)
    v[cpaEntry] = PutQ(DescrZona, u',') + QString::number(LstPointZS.size()) + u',' + RtPointsCsv(LstPointZS);
  v[cpaFloor] = ConstrExist;
  v[cpaApNo] = ConstrVec;
  v[cpaZipCode] = QuoteCsvField(ConstrProi, u',') + u',' + QuoteCsvField(TermenExec, u',');
  // Both kinds quoted for the comma, so that a comma inside TipLucr survives.
  v[cpaDescription] = QuoteCsvField(TipLucr, u',');
  if (!TipProi.isEmpty()) v[cpaDescription] += u',' + QuoteCsvField(TipProi, u',');
  v[cpaSection] = RetExist;
}

void TInfoSuplRT::LoadFromAddress(const TAddress& a) {
  ProiInv = a.DistrictName();
  ObiectLucr = a.StreetName();
  CalitPers = a.PostalNumber;
  LimGard = a.Block;
  ConstrExist = a.Floor;
  ConstrVec = a.ApNo;
  RetExist = a.Section;
  QString zip = a.ZipCode;
  ConstrProi = TakeQ(zip, u',');
  TermenExec = TakeQ(zip, u',');
  HasZonaStud = !a.Entry.isEmpty();
  if (HasZonaStud) {
    QString e = a.Entry;
    DescrZona = TakeQ(e, u',');
    const int32_t n = StrToIntOr0(TakeP(e, u','));
    LstPointZS.clear();
    if (n > 0 && !RtReadPoints(e, n, LstPointZS)) return;
  }
  // TipLucr: the first field, quote-aware; TipProi: what follows, unquoted
  // when it is quoted (older rows hold it unquoted, commas and all).
  QString d = a.Description;
  TipLucr = TakeQ(d, u',').trimmed();
  d = d.trimmed();
  if (d.size() >= 2 && d.startsWith(u'"') && d.endsWith(u'"')) d = d.mid(1, d.size() - 2);
  TipProi = d.trimmed();
}

void TInfoSuplRT::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  const char* names[] = {"TipProi", "TipLucr", "ObiectLucr", "ProiInv", "TermenExec", "CalitPers",
                         "LimGard", "ConstrExist", "ConstrVec", "ConstrProi", "RetExist"};
  const QString* fields[] = {&TipProi, &TipLucr, &ObiectLucr, &ProiInv, &TermenExec, &CalitPers,
                             &LimGard, &ConstrExist, &ConstrVec, &ConstrProi, &RetExist};
  for (int i = 0; i < 11; ++i) XmlAddChildText(node, QString::fromLatin1(names[i]), *fields[i]);
  XmlAddChildBool(node, QStringLiteral("HasZonaStud"), HasZonaStud, false);
  XmlAddChildText(node, QStringLiteral("DescrZona"), DescrZona);
  XmlAddChildReal(node, QStringLiteral("CountPointZS"), double(LstPointZS.size()), false);
  if (HasZonaStud)
    for (int i = 0; i < LstPointZS.size(); ++i)
      XmlAddChildText(node, QStringLiteral("PointZS") + QString::number(i), LstPointZS[i].SaveToCsvString(u','));
}

void TInfoSuplRT::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  const char* names[] = {"TipProi", "TipLucr", "ObiectLucr", "ProiInv", "TermenExec", "CalitPers",
                         "LimGard", "ConstrExist", "ConstrVec", "ConstrProi", "RetExist"};
  QString* fields[] = {&TipProi, &TipLucr, &ObiectLucr, &ProiInv, &TermenExec, &CalitPers,
                       &LimGard, &ConstrExist, &ConstrVec, &ConstrProi, &RetExist};
  for (int i = 0; i < 11; ++i) *fields[i] = XmlChildText(node, QString::fromLatin1(names[i]));
  HasZonaStud = XmlChildBool(node, QStringLiteral("HasZonaStud"));
  DescrZona = XmlChildText(node, QStringLiteral("DescrZona"));
  const double count = XmlChildReal(node, QStringLiteral("CountPointZS"));
  if (!HasZonaStud || !(count >= 1)) return;
  // No more points than the element has children.
  const int n = int(std::min(count, double(infosupl::XmlElemCount(node))));
  for (int i = 0; i < n; ++i) {
    QString t;
    TParcPoint p;
    if (!XmlGetChildText(node, QStringLiteral("PointZS") + QString::number(i), t) ||
        !p.LoadFromCsvString(t, i, u',')) {
      LstPointZS.clear();
      return;
    }
    LstPointZS.append(p);
  }
}

// ======================================================================= UI1
bool TInfoSuplUI1::IsEmpty() const {
  return LocAmpl.isEmpty() && FelApartBloc.isEmpty() && ModNrApartBloc.isEmpty() && NrNivBloc.isEmpty() &&
         NrScBloc == 0 && NrBalc == 0 && std::fabs(SupBalc) < 1e-8 && !AreDepend && Obs.isEmpty();
}

bool TInfoSuplUI1::HasValue(uint8_t operType) const { return IsOperTypeOnUI(operType) && !IsEmpty(); }

bool TInfoSuplUI1::IsEqualWith(const TInfoSuplUI1& o) const {
  return LocAmpl == o.LocAmpl && FelApartBloc == o.FelApartBloc && ModNrApartBloc == o.ModNrApartBloc &&
         NrNivBloc == o.NrNivBloc && NrScBloc == o.NrScBloc && NrBalc == o.NrBalc &&
         std::fabs(SupBalc - o.SupBalc) < 1e-8 && AreDepend == o.AreDepend && Obs == o.Obs;
}

void TInfoSuplUI1::AddElemDifWith(const TInfoSuplUI1& o) const {
  infosupl::AddDif(LocAmpl != o.LocAmpl, "locul amplasării blocului");
  infosupl::AddDif(FelApartBloc != o.FelApartBloc, "felul apartamentelor din bloc");
  infosupl::AddDif(ModNrApartBloc != o.ModNrApartBloc, "modul de numerotare a apartamentelor pe scări");
  infosupl::AddDif(NrNivBloc != o.NrNivBloc, "descrierea nivelelor blocului");
  infosupl::AddDif(NrScBloc != o.NrScBloc, "numărul de scări a blocului");
  infosupl::AddDif(NrBalc != o.NrBalc, "numărul de balcoane a apartamentului");
  infosupl::AddDif(!(std::fabs(SupBalc - o.SupBalc) < 1e-8), "suprafaţa balconului / balcoanelor");
  infosupl::AddDif(AreDepend != o.AreDepend, "dacă apartamentul are dependinţe");
  infosupl::AddDif(Obs != o.Obs, "observaţiile privind situaţia apartamentului");
}

QString TInfoSuplUI1::GetLocAmpl() const { return RtOr(LocAmpl, 70); }

QString TInfoSuplUI1::SaveToCsvString(QChar chCsv) const {
  SetProgramFormat();
  return PutQ(LocAmpl, chCsv) + PutQ(FelApartBloc, chCsv) + PutQ(ModNrApartBloc, chCsv) + PutQ(NrNivBloc, chCsv) +
         QString::number(NrScBloc) + chCsv + QString::number(NrBalc) + chCsv + RealToStrGen(SupBalc) + chCsv +
         BoolTo01(AreDepend) + chCsv + PutQ(ReplaceCtrlChars(Obs), chCsv);
}

bool TInfoSuplUI1::LoadFromCsvString(QString& str, QChar chCsv) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    LocAmpl = TakeQ(str, chCsv);
    FelApartBloc = TakeQ(str, chCsv);
    ModNrApartBloc = TakeQ(str, chCsv);
    NrNivBloc = TakeQ(str, chCsv);
    NrScBloc = StrToIntOr0(TakeP(str, chCsv));
    NrBalc = StrToIntOr0(TakeP(str, chCsv));
    SupBalc = StrToRealDef(TakeP(str, chCsv), 0);
    AreDepend = TakeP(str, chCsv).startsWith(u'1');
    Obs = RestoreCtrlChars(TakeQ(str, chCsv));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TInfoSuplUI1::Write(TRecWriter& w) const {
  w.Str(LocAmpl), w.Str(FelApartBloc), w.Str(ModNrApartBloc), w.Str(NrNivBloc);
  w.I32(NrScBloc), w.I32(NrBalc);
  w.F64(SupBalc);
  w.Bool(AreDepend);
  w.Str(Obs);
}

bool TInfoSuplUI1::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TInfoSuplUI1");
  return r.Str(LocAmpl, "LocAmpl") && r.Str(FelApartBloc, "FelApartBloc") &&
         r.Str(ModNrApartBloc, "ModNrApartBloc") && r.Str(NrNivBloc, "NrNivBloc") && r.I32(NrScBloc, "NrScBloc") &&
         r.I32(NrBalc, "NrBalc") && r.F64(SupBalc, "SupBalc") && r.Bool(AreDepend, "AreDepend") &&
         r.Str(Obs, "Obs");
}

void TInfoSuplUI1::SaveToStream(QIODevice& s) const { infosupl::WriteRecord(*this, s); }
bool TInfoSuplUI1::LoadFromStream(QIODevice& s, bool& outOfMem) { return LoadRecordFromDevice(*this, &s, outOfMem); }

void TInfoSuplUI1::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatInfoUI1), SaveToCsvString(u','));
}
bool TInfoSuplUI1::PasteFromClipboard() {
  return infosupl::PasteRecord(*this, kClipFormatInfoUI1, [&](QString& text) { return LoadFromCsvString(text, u','); });
}

void TInfoSuplUI1::SaveToAddrValues(int32_t addrId, TAddrValues& v) const {
  SetProgramFormat();
  infosupl::AddrMarkerRow(v, addrId, "CVART", "PTA");
  v[cpaDistrictName] = LocAmpl;
  v[cpaStreetName] = FelApartBloc;
  v[cpaBlock] = QString::number(NrBalc);
  v[cpaEntry] = QString::number(NrScBloc);
  v[cpaFloor] = NrNivBloc;
  v[cpaApNo] = RealToStrGen(SupBalc);
  v[cpaZipCode] = BoolTo01(AreDepend);
  v[cpaDescription] = ModNrApartBloc;
  v[cpaSection] = ReplaceCtrlChars(Obs);
}

void TInfoSuplUI1::LoadFromAddress(const TAddress& a) {
  LocAmpl = a.DistrictName();
  FelApartBloc = a.StreetName();
  NrBalc = StrToIntOr0(a.Block);
  NrScBloc = StrToIntOr0(a.Entry);
  NrNivBloc = a.Floor;
  SupBalc = StrToRealDef(a.ApNo, 0);
  AreDepend = a.ZipCode.startsWith(u'1');
  ModNrApartBloc = a.Description;
  Obs = RestoreCtrlChars(a.Section);
}

void TInfoSuplUI1::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildText(node, QStringLiteral("LocAmpl"), LocAmpl);
  XmlAddChildText(node, QStringLiteral("FelApartBloc"), FelApartBloc);
  XmlAddChildText(node, QStringLiteral("ModNrApartBloc"), ModNrApartBloc);
  XmlAddChildText(node, QStringLiteral("NrNivBloc"), NrNivBloc);
  XmlAddChildInt(node, QStringLiteral("NrScBloc"), NrScBloc);
  XmlAddChildInt(node, QStringLiteral("NrBalc"), NrBalc);
  XmlAddChildReal(node, QStringLiteral("SupBalc"), SupBalc, false);
  XmlAddChildBool(node, QStringLiteral("AreDepend"), AreDepend, false);
  infosupl::XmlAddEsc(node, QStringLiteral("Obs"), Obs);
}

void TInfoSuplUI1::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  LocAmpl = XmlChildText(node, QStringLiteral("LocAmpl"));
  FelApartBloc = XmlChildText(node, QStringLiteral("FelApartBloc"));
  ModNrApartBloc = XmlChildText(node, QStringLiteral("ModNrApartBloc"));
  NrNivBloc = XmlChildText(node, QStringLiteral("NrNivBloc"));
  NrScBloc = XmlChildInt(node, QStringLiteral("NrScBloc"));
  NrBalc = XmlChildInt(node, QStringLiteral("NrBalc"));
  SupBalc = XmlChildReal(node, QStringLiteral("SupBalc"));
  AreDepend = XmlChildBool(node, QStringLiteral("AreDepend"));
  Obs = infosupl::XmlGetEsc(node, QStringLiteral("Obs"));
}

}  // namespace plovit::cadastre
