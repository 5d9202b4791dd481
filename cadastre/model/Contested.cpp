#include "Contested.h"

#include <QBuffer>
#include <algorithm>
#include <QFileInfo>
#include <new>

#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "ModelStream.h"
#include "MyIniFis.h"
#include "PersonList.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "RegistrationForms.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

namespace {

QString ContU(const char* s) { return QString::fromUtf8(s); }
QString ContDateText(double d) { return DateToStrOrEmpty(d, FormatSettings()); }
double ContDateRead(const QString& s) { return StrToDateOr0(s, FormatSettings()); }
QString ContNrDate(int32_t nr, double date) {
  return nr > 0 && date > 1e-8 ? QString::number(nr) + u'/' + ContDateText(date) : QString();
}
QString ContLower(const QString& s) { return LowerFirstUnless(s, QStringLiteral("ID ")); }
QString ContDropSuffix(QString s, const QString& suffix) {
  if (s.endsWith(suffix)) s.chop(suffix.size());
  return TrimBlanks(s);
}
TClipFormat ContClipFormat() { return RegisterClipboardFormat(QString::fromUtf16(kClipFormatContested)); }

}  // namespace

QString OperObjectName(int8_t kind) {
  static const char* const names[] = {"Date",        "ID teren",     "Nr. IE",  "Nr. CF",      "Nr. cad.",
                                      "Suprafaţa",   "Tarla",        "Parcela", "Titlu",       "Nr. poştal",
                                      "Menţiune",    "Persoana",     "Act",     "Construcţie", "Construcţii",
                                      "Teren",       "Amplasament",  "Limită de proprietate",   "Vecinătăţi",
                                      "Deces"};
  return kind >= 0 && kind < 20 ? ContU(names[kind]) : QString();
}

QString OperUseName(int8_t use) {
  static const char* const names[] = {"singulară", "de la ... la ...", "între ... şi ..."};
  return use >= 0 && use < 3 ? ContU(names[use]) : QString();
}

// ------------------------------------------------------------ operations
bool TOperContested::IsEqualWith(const TOperContested& o) const {
  return StrTipOper == o.StrTipOper && TipObiectOper == o.TipObiectOper && UseObiectOper == o.UseObiectOper &&
         StrVal == o.StrVal && StrVal1 == o.StrVal1 && StrVal2 == o.StrVal2 && StrConform == o.StrConform;
}

QString TOperContested::GetElemDifWith(const TOperContested& o) const {
  ClearJoinList2();
  auto add = [](bool differs, const char* text) {
    if (differs) AddToJoinList2(ContU(text), true, false);
  };
  add(StrTipOper != o.StrTipOper, "tipul operaţiei");
  add(TipObiectOper != o.TipObiectOper, "tipul obiectului operaţiei");
  add(UseObiectOper != o.UseObiectOper, "tipul utilizării");
  add(StrVal != o.StrVal, "valoarea");
  add(StrVal1 != o.StrVal1, "prima valoare");
  add(StrVal2 != o.StrVal2, "a doua valoare");
  add(StrConform != o.StrConform, "textul conform");
  const QString out = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return out;
}

QString TOperContested::GetText(bool addTipOper) const {
  if (StrTipOper.isEmpty()) return {};
  QString out = addTipOper ? StrTipOper : QString();
  if (TipObiectOper != -1) {
    const QString k = ContLower(OperObjectName(TipObiectOper));
    auto pair = [&](const char* mid, const char* last) {
      if (!StrVal1.isEmpty() && !StrVal2.isEmpty())
        out += u' ' + k + ContU(mid) + StrVal1 + ContU(last) + StrVal2;
      else if (!StrVal1.isEmpty() || !StrVal2.isEmpty())
        out += u' ' + k + u' ' + (StrVal1.isEmpty() ? StrVal2 : StrVal1);
    };
    if (TipObiectOper >= 15 && TipObiectOper <= 19) {
      out += u' ' + k;
    } else if (UseObiectOper == 0) {
      out += u' ' + k + u' ' + StrVal;
      if (TipObiectOper == 12) {
        if (!StrVal1.isEmpty() && !StrVal2.isEmpty()) out += ContU(" nr. ") + StrVal1 + u'/' + StrVal2;
        else if (!StrVal1.isEmpty()) out += ContU(" nr. ") + StrVal1;
        else if (!StrVal2.isEmpty()) out += ContU(" din ") + StrVal2;
      }
    } else if (UseObiectOper == 1) {
      pair(" de la ", " la ");
    } else if (UseObiectOper == 2) {
      pair(" între ", " şi ");
    } else {
      out += u' ' + k;
    }
  }
  if (!TrimBlanks(StrConform).isEmpty()) out += ContU(" conform ") + ContLower(StrConform);
  return TrimBlanks(out);
}

void TOperContested::Write(TRecWriter& w) const {
  w.Str(StrTipOper);
  w.U8(uint8_t(TipObiectOper));
  w.U8(uint8_t(UseObiectOper));
  w.Str(StrVal), w.Str(StrVal1), w.Str(StrVal2), w.Str(StrConform);
}

bool TOperContested::Read(TRecReader& r) {
  TRecScope scope(r, "TOperContested");
  uint8_t kind = 0, use = 0;
  if (!(r.Str(StrTipOper, "StrTipOper") && r.U8(kind, "TipObiectOper") && r.U8(use, "UseObiectOper") &&
        r.Str(StrVal, "StrVal") && r.Str(StrVal1, "StrVal1") && r.Str(StrVal2, "StrVal2") &&
        r.Str(StrConform, "StrConform")))
    return false;
  TipObiectOper = int8_t(kind), UseObiectOper = int8_t(use);
  return true;
}

QString TOperContested::SaveToCsvString(QChar sep) const {
  QString out;
  auto text = [&](const QString& v) { out += QuoteCsvField(v, sep) + sep; };
  text(StrTipOper);
  out += QString::number(TipObiectOper) + sep + QString::number(UseObiectOper) + sep;
  text(StrVal), text(StrVal1), text(StrVal2), text(StrConform);
  return out;
}

bool TOperContested::LoadFromCsvString(QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return false;
  StrTipOper = TakeCsvTextField(str, sep);
  TipObiectOper = int8_t(StrToIntOr0(TakeFieldChar(str, sep, false, false)));
  UseObiectOper = int8_t(StrToIntOr0(TakeFieldChar(str, sep, false, false)));
  StrVal = TakeCsvTextField(str, sep);
  StrVal1 = TakeCsvTextField(str, sep);
  StrVal2 = TakeCsvTextField(str, sep);
  StrConform = TakeCsvTextField(str, sep);
  return true;
}

namespace {
// "StrVal1_12": the separator keeps the keys of operations 1 and 11 of the
// field "StrVal1" (and so on) apart.
QString ContOperKey(const char* field, int index) { return QString::fromLatin1(field) + u'_' + QString::number(index); }
}  // namespace

void TOperContested::WriteToIniFile(TIniFis* ini, const QString& section, int index) const {
  if (!ini) return;
  ini->WriteString(section, ContOperKey("StrTipOper", index), StrTipOper);
  ini->WriteInteger(section, ContOperKey("TipObiectOper", index), TipObiectOper);
  ini->WriteInteger(section, ContOperKey("UseObiectOper", index), UseObiectOper);
  ini->WriteString(section, ContOperKey("StrVal", index), StrVal);
  ini->WriteString(section, ContOperKey("StrVal1", index), StrVal1);
  ini->WriteString(section, ContOperKey("StrVal2", index), StrVal2);
  ini->WriteString(section, ContOperKey("StrConform", index), StrConform);
}

void TOperContested::ReadFromIniFile(const TIniFis* ini, const QString& section, int index) {
  Clear();
  if (!ini) return;
  StrTipOper = ini->ReadString(section, ContOperKey("StrTipOper", index), QString());
  TipObiectOper = int8_t(ini->ReadInteger(section, ContOperKey("TipObiectOper", index), -1));
  UseObiectOper = int8_t(ini->ReadInteger(section, ContOperKey("UseObiectOper", index), -1));
  StrVal = ini->ReadString(section, ContOperKey("StrVal", index), QString());
  StrVal1 = ini->ReadString(section, ContOperKey("StrVal1", index), QString());
  StrVal2 = ini->ReadString(section, ContOperKey("StrVal2", index), QString());
  StrConform = ini->ReadString(section, ContOperKey("StrConform", index), QString());
}

QString TextOfOperContestedList(const TLstOperContested& ops) {
  if (ops.empty()) return {};
  ClearJoinList();
  ClearJoinList2();
  QString sep = cadastre::SepEnum, lastSep = cadastre::SepFinEnum;
  QString curType, heading;
  int inGroup = 0;
  auto join = [&](const TOperContested& o) {
    AddToJoinList2(o.GetText(false), false, false);
    ++inGroup;
  };
  auto start = [&](const TOperContested& o) {
    curType = o.StrTipOper;
    heading = o.StrTipOper;
    inGroup = 0;
    join(o);
  };
  auto close = [&]() {
    const QString joined = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
    // A group of several texts: the groups are set apart by "; " from now on.
    if (inGroup > 1) sep = lastSep = QStringLiteral("; ");
    AddToJoinList(ContLower(TrimBlanks(heading + u' ' + joined)), false, false);
    ClearJoinList2();
  };
  if (ops.size() == 1) {
    AddToJoinList(ContLower(ops[0].GetText(true)), false, false);
  } else {
    start(ops[0]);
    for (size_t i = 1; i + 1 < ops.size(); ++i) {
      if (ops[i].StrTipOper == curType) {
        join(ops[i]);
      } else {
        close();
        start(ops[i]);
      }
    }
    const TOperContested& last = ops.back();
    if (last.StrTipOper == curType) {
      join(last);
      close();
    } else {
      close();
      AddToJoinList(ContLower(last.GetText(true)), false, false);
    }
  }
  QString out = TrimBlanks(GetJoinListText(sep, lastSep));
  ClearJoinList();
  ClearJoinList2();
  return UpperFirst(out + u'.');
}

// ------------------------------------------------------------ the record
void TContested::Clear() { *this = TContested(); }

bool TContested::IsEmpty() const {
  return ContestNr == 0 && SolutionNr == 0 && qAbs(ContestDate) < 1e-8 && qAbs(SolutionDate) < 1e-8 &&
         Notes.isEmpty() && ActeDepuse.isEmpty() && Stare.isEmpty() && ScanFileContest.isEmpty() &&
         ScanFileSolution.isEmpty() && LstRefParc.isEmpty() && LstOper.empty() && RefPersIndex < 0 &&
         RefPersChkSum == 0 && AltaPers.IsEmpty();
}

bool TContested::IsValid() const {
  return ContestNr > 0 && ContestDate > 1e-8 && SolutionNr > 0 && SolutionDate > 1e-8 && !LstRefParc.isEmpty();
}

bool TContested::IsValidAll(bool checkScan, int& errNo, QString& strErr1, QString& strErr2) const {
  errNo = -1, strErr1.clear(), strErr2.clear();
  auto fail = [&](int no) {
    errNo = no;
    return false;
  };
  if (IsEmpty()) return true;
  if (ContestNr == 0) return fail(232);
  if (ContestDate <= 1e-8) return fail(234);
  if (LstRefParc.isEmpty()) return fail(194);
  if (LstOper.size() > 1) {
    QStringList seen;
    for (const TOperContested& o : LstOper) {
      if (!o.HasValue()) continue;
      const QString t = o.GetText(true);
      if (seen.contains(t)) return fail(2360);
      seen.append(t);
    }
  }
  for (const QString* f : {&ScanFileContest, &ScanFileSolution})
    if (checkScan && !f->isEmpty()) {
      const QString full = ExpandModelFileName(*f);
      if (!QFileInfo::exists(full)) {
        strErr1 = full;
        return fail(126);
      }
    }
  if (checkScan && !ScanFileSolution.isEmpty() && ScanFileSolution == ScanFileContest) return fail(148);
  if (SolutionNr == 0) return fail(233);
  if (SolutionDate <= 1e-8) return fail(235);
  if (Notes.size() > 4000) {
    strErr1 = ContU("Observaţii"), strErr2 = QStringLiteral("4000");
    return fail(261);
  }
  return true;
}

bool TContested::HasPart2() const {
  return (RefPersIndex >= 0 && RefPersChkSum >= 1) || !AltaPers.IsEmpty() || !ActeDepuse.isEmpty() ||
         !LstOper.empty() || !Stare.isEmpty();
}

void TContested::CopyFrom(const TContested& src) {
  const int32_t id = ContestId;
  *this = src;
  ContestId = id;
}

int TContested::FindOperContested(const TOperContested& op) const {
  for (size_t i = 0; i < LstOper.size(); ++i)
    if (LstOper[i].IsEqualWith(op)) return int(i);
  return -1;
}

bool TContested::IsEqualWith(const TContested& c) const {
  if (ContestNr != c.ContestNr || SolutionNr != c.SolutionNr || RefPersIndex != c.RefPersIndex ||
      RefPersChkSum != c.RefPersChkSum || !SameReal(ContestDate, c.ContestDate, 1e-8) ||
      !SameReal(SolutionDate, c.SolutionDate, 1e-8))
    return false;
  if (Notes != c.Notes || ActeDepuse != c.ActeDepuse || Stare != c.Stare || ScanFileContest != c.ScanFileContest ||
      ScanFileSolution != c.ScanFileSolution || !AltaPers.IsEqualWith(c.AltaPers))
    return false;
  if (LstOper.size() != c.LstOper.size() || LstRefParc.size() != c.LstRefParc.size()) return false;
  for (size_t i = 0; i < LstOper.size(); ++i)
    if (!LstOper[i].IsEqualWith(c.LstOper[i])) return false;
  for (const QString& p : LstRefParc)
    if (!c.LstRefParc.contains(p)) return false;
  return true;
}

QString TContested::GetElemDifWith(const TContested& c) const {
  ClearJoinList2();
  auto add = [](bool differs, const QString& text) {
    if (differs) AddToJoinList2(text, true, false);
  };
  add(ContestNr != c.ContestNr, ContU("număr contestaţie"));
  add(!SameReal(ContestDate, c.ContestDate, 1e-8), ContU("data contestaţiei"));
  add(SolutionNr != c.SolutionNr, ContU("număr proces verbal de soluţionare"));
  add(!SameReal(SolutionDate, c.SolutionDate, 1e-8), ContU("data procesului verbal de soluţionare"));
  add(Notes != c.Notes, ContU("observaţiile"));
  add(RefPersIndex != c.RefPersIndex || RefPersChkSum != c.RefPersChkSum || !AltaPers.IsEqualWith(c.AltaPers),
      ContU("contestatarul"));
  add(ActeDepuse != c.ActeDepuse, ContU("actele depuse"));
  add(LstOper.size() != c.LstOper.size(), ContU("numărul de operaţii"));
  for (size_t i = 0; i < LstOper.size(); ++i)
    add(c.FindOperContested(LstOper[i]) < 0,
        ContU("operaţia numărul ") + QString::number(i + 1) + ContU(" nu a fost identificată"));
  add(Stare != c.Stare, ContU("starea contestaţiei"));
  add(ScanFileContest != c.ScanFileContest, ContU("fişierul ataşat pentru contestaţie"));
  add(ScanFileSolution != c.ScanFileSolution, ContU("fişierul ataşat pentru soluţionare"));
  add(LstRefParc.size() != c.LstRefParc.size(), ContU("numărul de referinţe către imobile"));
  for (const QString& p : LstRefParc)
    add(!c.LstRefParc.contains(p), ContU("referinţa ") + p + ContU(" nu a fost identificată"));
  const QString out = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return out;
}

QString TContested::GetTextContest() const { return ContNrDate(ContestNr, ContestDate); }
QString TContested::GetTextSolution() const { return ContNrDate(SolutionNr, SolutionDate); }

QString TContested::GetText(bool addPV, bool addRefParc) const {
  QString out = ContU("Cerere de rectificare / Contestaţie nr.: ") + QString::number(ContestNr) + u'/' +
                ContDateText(ContestDate) + QStringLiteral("; ");
  if (addPV)
    out += ContU("Proces verbal de soluţionare nr.: ") + QString::number(SolutionNr) + u'/' +
           ContDateText(SolutionDate) + QStringLiteral("; ");
  if (addRefParc && !LstRefParc.isEmpty()) {
    QStringList names;
    for (const QString& p : LstRefParc)
      if (!p.isEmpty()) names.append(p);
    out += u'(' + names.join(QStringLiteral(", ")) + u')';
  }
  return ContDropSuffix(out, QStringLiteral("; "));
}

QString TContested::GetTextRefParcSh() const {
  QStringList names;
  for (const QString& p : LstRefParc)
    if (!p.isEmpty()) names.append(p == QStringLiteral("TEREN") ? QStringLiteral("T") : p);
  return names.join(QStringLiteral(", "));
}

QString TContested::GetTextHintInfo() const {
  QString out;
  const QString refs = GetTextRefParcSh();
  if (!refs.isEmpty()) out += refs + QStringLiteral("; ");
  out += ContU("Contestaţie nr.: ") + QString::number(ContestNr) + u'/' + ContDateText(ContestDate) +
         QStringLiteral("; ") + ContU("P.V. soluţie nr.: ") + QString::number(SolutionNr) + u'/' +
         ContDateText(SolutionDate);
  return ContDropSuffix(out, QStringLiteral("; "));
}

QString TContested::GetTextActeDepuse(const QString& bullet, const QString& sep) const {
  if (ActeDepuse.isEmpty()) return {};
  QString out;
  for (QString line : RestoreCtrlChars(ActeDepuse).split(u'\n')) {
    line = line.trimmed();
    if (!line.isEmpty() && !bullet.isEmpty() && line.at(0) != bullet.at(0)) line = bullet + line;
    out += line + sep;
  }
  return ContDropSuffix(out, sep);
}

QString TContested::GetIdEntAssoc(const QString& idTeren) const {
  QStringList parts;
  for (const QString& r : LstRefParc) parts.append(r == QStringLiteral("TEREN") ? idTeren : idTeren + u'-' + r);
  return parts.join(QStringLiteral(", "));
}

bool TContested::HasContestObs(const QString& mask) const {
  if (mask.isEmpty() || Notes.isEmpty()) return false;
  QByteArray m = UpperNoDiacritics(mask);
  const uint8_t kind = ParseMaskA(m);
  return MatchMaskModeA(kind, UpperNoDiacritics(JoinLines(Notes, false)), m);
}

QString TContested::GetTextObiecte(const QString& sep, bool numeroteaza) const {
  QString out;
  int n = 0;
  for (const TOperContested& o : LstOper) {
    if (!o.HasValue()) continue;
    if (numeroteaza) out += QString::number(++n) + u'.' + QChar(0x202F);
    out += o.GetText(true) + sep;
  }
  return ContDropSuffix(out, sep);
}

int32_t TContested::GetIdChkSum() const { return StrChecksum(GetText(true, true)); }

TPerson TContested::GetPerson(const TPersonList& persons) const {
  if (RefPersIndex < 0 || RefPersIndex >= persons.Count() || RefPersChkSum <= 0) return AltaPers;
  const TPerson p = persons.GetPerson(RefPersIndex);
  return p.GetIdChkSum() == RefPersChkSum ? p : TPerson();
}

QString TContested::GetTextContestant(const TPersonList& persons) const {
  const TPerson p = GetPerson(persons);
  return p.IsValid() ? p.GetTextNume() : QString();
}

bool TContested::SetRefPers(int32_t persChkSum, int32_t newIndex) {
  if (persChkSum != RefPersChkSum) return false;
  RefPersIndex = newIndex;
  return true;
}

void TContested::CheckRefPers(const TPersonList& persons) {
  if (RefPersIndex < 0 || RefPersIndex >= persons.Count() || RefPersChkSum <= 0) return;
  if (persons.GetPerson(RefPersIndex).GetIdChkSum() != RefPersChkSum) RefPersIndex = -1, RefPersChkSum = 0;
}

// ------------------------------------------------------------ stored forms
QString TContested::SaveToCsvStringPart1(QChar sep) const {
  QString out;
  auto put = [&](const QString& v) { out += v + sep; };
  put(QString::number(ContestNr));
  put(ContDateText(ContestDate));
  put(QString::number(SolutionNr));
  put(ContDateText(SolutionDate));
  put(QuoteCsvField(ReplaceCtrlChars(Notes), sep));
  put(QuoteCsvField(ScanFileContest, sep));
  put(QuoteCsvField(ScanFileSolution, sep));
  regforms::PutCsvParcRefs(out, LstRefParc, sep);
  return out;
}

QString TContested::SaveToCsvStringPart2(QChar sep) const {
  QString out;
  auto put = [&](const QString& v) { out += v + sep; };
  put(QuoteCsvField(ActeDepuse, sep));
  put(QuoteCsvField(Stare, sep));
  put(QString::number(LstOper.size()));
  for (const TOperContested& o : LstOper) out += o.SaveToCsvString(sep);
  put(QString::number(RefPersIndex));
  put(QString::number(RefPersChkSum));
  if (RefPersIndex < 0 || RefPersChkSum == 0) out += AltaPers.SaveToCsvStringName(sep) + AltaPers.SaveToCsvStringRest(sep);
  return out;
}

bool TContested::LoadFromCsvStringPart1(QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    auto plain = [&]() { return TakeFieldChar(str, sep, false, false); };
    ContestNr = StrToIntOr0(plain());
    ContestDate = ContDateRead(plain());
    SolutionNr = StrToIntOr0(plain());
    SolutionDate = ContDateRead(plain());
    Notes = RestoreCtrlChars(TakeCsvTextField(str, sep));
    ScanFileContest = TakeCsvTextField(str, sep);
    ScanFileSolution = TakeCsvTextField(str, sep);
    regforms::TakeCsvParcRefs(str, LstRefParc, sep);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TContested::LoadFromCsvStringPart2(QString& str, QChar sep) {
  if (str.isEmpty()) return true;
  try {
    ActeDepuse = TakeCsvTextField(str, sep);
    Stare = TakeCsvTextField(str, sep);
    const int32_t n = StrToIntOr0(TakeFieldChar(str, sep, false, false));
    LstOper.clear();
    for (int32_t i = 0; i < n; ++i) {
      TOperContested o;
      if (!o.LoadFromCsvString(str, sep)) return false;
      LstOper.push_back(o);
    }
    RefPersIndex = StrToIntOr0(TakeFieldChar(str, sep, false, false));
    RefPersChkSum = int32_t(StrToInt64Or0(TakeFieldChar(str, sep, false, false)));
    if (RefPersIndex < 0 || RefPersChkSum == 0) {
      const bool name = AltaPers.LoadFromCsvStringName(str, sep);
      const bool rest = AltaPers.LoadFromCsvStringRest(str, sep);
      return name && rest;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TContested::Write(TRecWriter& w) const {
  w.I32(ContestNr);
  w.F64(ContestDate);
  w.I32(SolutionNr);
  w.F64(SolutionDate);
  w.Str(Notes);
  w.I32(RefPersIndex);
  w.I32(RefPersChkSum);
  AltaPers.SaveToStream(w.Device());
  w.Str(ActeDepuse), w.Str(Stare), w.Str(ScanFileContest), w.Str(ScanFileSolution);
  w.I32(int32_t(LstOper.size()));
  for (const TOperContested& o : LstOper) o.Write(w);
  regforms::WriteParcRefs(w, LstRefParc);
}

bool TContested::Read(TRecReader& r) {
  TRecScope scope(r, "TContested");
  if (!(r.I32(ContestNr, "ContestNr") && r.F64(ContestDate, "ContestDate") && r.I32(SolutionNr, "SolutionNr") &&
        r.F64(SolutionDate, "SolutionDate") && r.Str(Notes, "Notes") && r.I32(RefPersIndex, "RefPersIndex") &&
        r.I32(RefPersChkSum, "RefPersChkSum")))
    return false;
  bool oom = false;
  if (!AltaPers.LoadFromStream(r.Device(), oom)) {
    if (oom) throw std::bad_alloc();
    return r.Fail("AltaPers", QStringLiteral("the person cannot be read"));
  }
  if (!(r.Str(ActeDepuse, "ActeDepuse") && r.Str(Stare, "Stare") && r.Str(ScanFileContest, "ScanFileContest") &&
        r.Str(ScanFileSolution, "ScanFileSolution")))
    return false;
  // Counts are checked against the bytes left before anything is read: an
  // operation takes at least 26 bytes (five text lengths, two codes), a
  // reference its 4-byte length (RegistrationForms.h).
  int32_t n = 0;
  if (!r.Count(n, 26, "LstOper", true)) return false;
  LstOper.clear();
  for (int32_t i = 0; i < n; ++i) {
    TOperContested o;
    if (!o.Read(r)) return false;
    LstOper.push_back(o);
  }
  return regforms::ReadParcRefs(r, LstRefParc);
}

void TContested::SaveToStream(QIODevice& s) const {
  TRecWriter w(s);
  Write(w);
}

bool TContested::LoadFromStream(QIODevice& s, bool& outOfMem) { return regforms::LoadRecStream(*this, s, outOfMem); }

void TContested::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  ini->WriteInteger(section, QStringLiteral("ContestNr"), ContestNr);
  ini->WriteDate(section, QStringLiteral("ContestDate"), ContestDate);
  ini->WriteInteger(section, QStringLiteral("SolutionNr"), SolutionNr);
  ini->WriteDate(section, QStringLiteral("SolutionDate"), SolutionDate);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("Notes"), Notes);
  ini->WriteInteger(section, QStringLiteral("RefPersIndex"), RefPersIndex);
  ini->WriteInt64(section, QStringLiteral("RefPersChkSum"), RefPersChkSum);
  AltaPers.WriteToIniFile(ini, section);
  ini->WriteString(section, QStringLiteral("Stare"), Stare);
  ini->WriteString(section, QStringLiteral("ScanFileContest"), ScanFileContest);
  ini->WriteString(section, QStringLiteral("ScanFileSolution"), ScanFileSolution);
  ini->WriteInteger(section, QStringLiteral("OperCount"), int32_t(LstOper.size()));
  for (size_t i = 0; i < LstOper.size(); ++i) LstOper[i].WriteToIniFile(ini, section, int(i));
  regforms::WriteIniParcRefs(ini, section, LstRefParc);
}

void TContested::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  ContestNr = ini->ReadInteger(section, QStringLiteral("ContestNr"), 0);
  ContestDate = ini->ReadDate(section, QStringLiteral("ContestDate"), 0);
  SolutionNr = ini->ReadInteger(section, QStringLiteral("SolutionNr"), 0);
  SolutionDate = ini->ReadDate(section, QStringLiteral("SolutionDate"), 0);
  Notes = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("Notes"), QString());
  RefPersIndex = ini->ReadInteger(section, QStringLiteral("RefPersIndex"), -1);
  RefPersChkSum = int32_t(ini->ReadInt64(section, QStringLiteral("RefPersChkSum"), 0));
  AltaPers.ReadFromIniFile(ini, section);
  Stare = ini->ReadString(section, QStringLiteral("Stare"), QString());
  ScanFileContest = ini->ReadString(section, QStringLiteral("ScanFileContest"), QString());
  ScanFileSolution = ini->ReadString(section, QStringLiteral("ScanFileSolution"), QString());
  // Hand-edited counts read no further than the keys the section has.
  const int32_t n = ini->ReadInteger(section, QStringLiteral("OperCount"), 0);
  for (int32_t i = 0; i < n && ini->ValueExists(section, ContOperKey("StrTipOper", i)); ++i) {
    TOperContested o;
    o.ReadFromIniFile(ini, section, i);
    LstOper.push_back(o);
  }
  regforms::ReadIniParcRefs(ini, section, LstRefParc);
}

void TContested::WriteToIniFile(const QString& fileName, const QString& section) const {
  recordops::WriteIniByName(*this, fileName, section);
}
void TContested::ReadFromIniFile(const QString& fileName, const QString& section) {
  recordops::ReadIniByName(*this, fileName, section);
}

void TContested::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatContested),
                                   SaveToCsvStringPart1(u',') + SaveToCsvStringPart2(u','));
}

bool TContested::PasteFromClipboard() {
  if (ClipboardHasFormat(ContClipFormat()))
    return recordops::PasteStreamFromClipboard(*this, QString::fromUtf16(kClipFormatContested));
  QString text = ClipboardGetText();
  if (!LoadFromCsvStringPart1(text, u',')) return false;
  return LoadFromCsvStringPart2(text, u',');
}

// ------------------------------------------------------------ the list
void TContestedList::Add(const TContested& c, bool avoidExisting) {
  if (avoidExisting)
    for (const TContested& x : FItems)
      if (x.IsEqualWith(c)) return;
  FItems.push_back(c);
}
void TContestedList::Add(const TContestedList& other, bool avoidExisting) {
  if (&other == this) {
    const TContestedList copy = other;
    Add(copy, avoidExisting);
    return;
  }
  for (const TContested& c : other.FItems) Add(c, avoidExisting);
}
void TContestedList::Add(const QString& strContested, bool avoidExisting) {
  if (strContested.isEmpty()) return;
  TContestedList read;
  if (read.LoadFromCsvString(strContested, u',')) Add(read, avoidExisting);
}
void TContestedList::Delete(int index) { recordops::Delete(FItems, index); }
TContested TContestedList::GetContested(int index) const { return recordops::Get(FItems, index); }
void TContestedList::SetContested(int index, const TContested& c) { recordops::Set(FItems, index, c); }

void TContestedList::Delete(int fromIndex, int toIndex) { recordops::DeleteRange(FItems, fromIndex, toIndex); }
void TContestedList::Insert(int index, const TContested& c) { recordops::Insert(FItems, index, c); }
void TContestedList::SetNotes(int index, const QString& notes) {
  if (InRange(index)) FItems[size_t(index)].Notes = notes;
}
void TContestedList::AddRefParc(int index, const QString& name) {
  if (InRange(index)) FItems[size_t(index)].AddRefParc(name);
}

void TContestedList::SetPersStrList(const QString& strPers) {
  TPersonList persons;
  SetPersList(persons.LoadFromCsvString(strPers, u',') ? &persons : nullptr);
}
void TContestedList::SetPersList(const TPersonList* persons) {
  LstRefPersX.clear();
  LstRefPersChkSum.clear();
  LstRefPersType.clear();
  PersonList.Clear();
  if (!persons) return;
  PersonList = *persons;
  for (int i = 0; i < PersonList.Count(); ++i) {
    const TPerson p = PersonList.GetPerson(i);
    LstRefPersX.append(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false));
    LstRefPersChkSum.push_back(p.GetIdChkSum());
    LstRefPersType.push_back(p.PersType);
  }
}
TPerson TContestedList::GetContestant(int index) const {
  return InRange(index) ? FItems[size_t(index)].GetPerson(PersonList) : TPerson();
}
QString TContestedList::GetTextContestant(int index) const {
  return InRange(index) ? FItems[size_t(index)].GetTextContestant(PersonList) : QString();
}

template <typename Pred>
int TContestedList::FindFirstWith(Pred&& pred, int32_t* idChkSum) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (pred(FItems[i])) {
      if (idChkSum) *idChkSum = FItems[i].GetIdChkSum();
      return int(i);
    }
  return -1;
}
int TContestedList::FindContested(int32_t contestId) const {
  if (contestId <= 0) return -1;
  return FindFirstWith([&](const TContested& c) { return c.ContestId == contestId; }, nullptr);
}
int TContestedList::FindContested(const TContested& c) const {
  return FindFirstWith([&](const TContested& x) { return x.IsEqualWith(c); }, nullptr);
}
int TContestedList::FindContestedIdChkSum(int32_t idChkSum) const {
  if (idChkSum == 0) return -1;
  return FindFirstWith([&](const TContested& c) { return c.GetIdChkSum() == idChkSum; }, nullptr);
}
int TContestedList::FindNrCerRectif(const QString& nr, int32_t& idChkSum) const {
  if (nr.isEmpty()) return -1;
  return FindFirstWith([&](const TContested& c) { return c.HasNrCerRectif(nr); }, &idChkSum);
}
int TContestedList::FindNrCerRectif(int32_t nr, int32_t& idChkSum) const {
  return FindNrCerRectif(QString::number(nr), idChkSum);
}
int TContestedList::FindNrPVsol(const QString& nr, int32_t& idChkSum) const {
  if (nr.isEmpty()) return -1;
  return FindFirstWith([&](const TContested& c) { return c.HasNrPVsol(nr); }, &idChkSum);
}
int TContestedList::FindNrPVsol(int32_t nr, int32_t& idChkSum) const {
  return FindNrPVsol(QString::number(nr), idChkSum);
}
int TContestedList::FindContestObs(const QString& obs, int32_t& idChkSum) const {
  if (obs.isEmpty()) return -1;
  return FindFirstWith([&](const TContested& c) { return c.HasContestObs(obs); }, &idChkSum);
}
bool TContestedList::HasWithObs(int32_t& idChkSum) const {
  return FindFirstWith([](const TContested& c) { return !c.Notes.isEmpty(); }, &idChkSum) >= 0;
}
bool TContestedList::HasWithFileCR(int32_t& idChkSum) const {
  return FindFirstWith([](const TContested& c) { return !c.ScanFileContest.isEmpty(); }, &idChkSum) >= 0;
}
bool TContestedList::HasNoFileCR(int32_t& idChkSum) const {
  return FindFirstWith([](const TContested& c) { return c.ScanFileContest.isEmpty(); }, &idChkSum) >= 0;
}
bool TContestedList::HasWithFilePV(int32_t& idChkSum) const {
  return FindFirstWith([](const TContested& c) { return !c.ScanFileSolution.isEmpty(); }, &idChkSum) >= 0;
}
bool TContestedList::HasNoFilePV(int32_t& idChkSum) const {
  return FindFirstWith([](const TContested& c) { return c.ScanFileSolution.isEmpty(); }, &idChkSum) >= 0;
}

void TContestedList::SortByNumber() {
  // Compared, not subtracted: numbers far apart cannot overflow the order.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TContested& a, const TContested& b) { return a.ContestNr < b.ContestNr; });
}

QString TContestedList::GetAllTexts() const {
  QString out;
  for (const TContested& c : FItems) out += c.GetTextHintInfo() + QStringLiteral("\r\n");
  if (out.endsWith(QStringLiteral("\r\n"))) out.chop(2);
  return out.trimmed();
}

void TContestedList::SetImobStrList(const QString& strImob) {
  TImobil imob;
  SetImobList(imob.LoadFromCsvString(strImob, u',') ? &imob : nullptr);
}

void TContestedList::SetImobList(const TImobil* imob) {
  StrLstRefParc.clear();
  StrLstSupParc.clear();
  if (!imob) return;
  for (int i = 0; i < imob->Parcele.Count(); ++i) {
    const TParcela* p = imob->GetParcela(i);
    if (!p) continue;
    StrLstRefParc.append(p->Nume());
    StrLstSupParc.append(QStringLiteral("SM=") + SupToStr(p->Area()));
    if (p->IsTeren() || p->ConstrInfo().GetCountIU() <= 0) continue;
    for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
      if (!u.IsEmpty()) {
        StrLstRefParc.append(u.GetConstrName());
        StrLstSupParc.append(QStringLiteral("SU=") + SupToStr(u.Sutila));
      }
  }
}

bool TContestedList::AreDoubles(int& index1, int& index2, int32_t& idChkSum) const {
  idChkSum = 0;
  const bool found = recordops::FindFirstPair(
      FItems, [](const TContested& c) { return c.IsValid(); },
      [](const TContested& a, const TContested& b) { return a.IsEqualWith(b); }, index1, index2);
  if (found) idChkSum = FItems[size_t(index1)].GetIdChkSum();
  return found;
}

bool TContestedList::AreDoublesScanFile(int& index1, int& index2, int32_t& idChkSum, QString& strErr) const {
  idChkSum = 0;
  strErr.clear();
  QString match;
  auto same = [&](const TContested& a, const TContested& b) {
    for (const QString* own : {&a.ScanFileContest, &a.ScanFileSolution}) {
      if (own->isEmpty()) continue;
      for (const QString* other : {&b.ScanFileContest, &b.ScanFileSolution})
        if (own->toUpper() == other->toUpper()) {
          match = *own;
          return true;
        }
    }
    return false;
  };
  const bool found = recordops::FindFirstPair(
      FItems, [](const TContested& c) { return c.IsValid(); }, same, index1, index2);
  if (found) idChkSum = FItems[size_t(index1)].GetIdChkSum(), strErr = match;
  return found;
}

bool TContestedList::IsValidAll(bool checkScan, int& indexErr1, int& indexErr2, int& errNo, int32_t& idChkSum,
                                QString& strErr1, QString& strErr2) const {
  indexErr1 = indexErr2 = errNo = -1;
  idChkSum = 0;
  strErr1.clear(), strErr2.clear();
  for (size_t i = 0; i < FItems.size(); ++i)
    if (!FItems[i].IsValidAll(checkScan, errNo, strErr1, strErr2)) {
      indexErr1 = int(i), idChkSum = FItems[i].GetIdChkSum();
      return false;
    }
  if (!StrLstRefParc.isEmpty())
    for (size_t i = 0; i < FItems.size(); ++i)
      for (const QString& ref : FItems[i].LstRefParc)
        if (!StrLstRefParc.contains(ref)) {
          errNo = 239, strErr1 = ref, indexErr1 = int(i), idChkSum = FItems[i].GetIdChkSum();
          return false;
        }
  if (AreDoubles(indexErr1, indexErr2, idChkSum)) {
    errNo = 236;
    return false;
  }
  if (checkScan && AreDoublesScanFile(indexErr1, indexErr2, idChkSum, strErr1)) {
    errNo = 128;
    return false;
  }
  indexErr1 = indexErr2 = -1;
  idChkSum = 0;
  return true;
}

bool TContestedList::IsEqualWith(const TContestedList& other) const {
  if (Count() != other.Count()) return false;
  for (const TContested& c : FItems) {
    bool found = false;
    for (const TContested& o : other.FItems) found = found || c.IsEqualWith(o);
    if (!found) return false;
  }
  return true;
}

QString TContestedList::GetElemDifWith(const TContestedList& other) const {
  ClearJoinList();
  if (Count() != other.Count()) AddToJoinList(ContU("numărul de contestaţii"), true, false);
  for (const TContested& c : FItems) {
    bool found = false;
    for (const TContested& o : other.FItems) found = found || c.IsEqualWith(o);
    if (!found) AddToJoinList(ContU("contestaţia „") + c.GetTextContest() + ContU("” nu a fost identificată"), true, false);
  }
  const QString out = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return out;
}

bool TContestedList::HasWithPart2() const {
  for (const TContested& c : FItems)
    if (c.HasPart2()) return true;
  return false;
}

QString TContestedList::SaveToCsvString(QChar sep) const {
  if (FItems.empty()) return {};
  QString out = QString::number(Count()) + sep;
  for (const TContested& c : FItems) out += c.SaveToCsvStringPart1(sep);
  if (HasWithPart2())
    for (const TContested& c : FItems) out += c.SaveToCsvStringPart2(sep);
  return out;
}

bool TContestedList::LoadFromCsvString(const QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return true;
  try {
    QString rest = str;
    const int32_t n = StrToIntOr0(TakeFieldChar(rest, sep, false, false));
    for (int32_t i = 0; i < n; ++i) {
      TContested c;
      if (!c.LoadFromCsvStringPart1(rest, sep)) {
        Clear();
        return false;
      }
      FItems.push_back(c);
    }
    if (rest.size() < 2) return true;
    for (TContested& c : FItems)
      if (!c.LoadFromCsvStringPart2(rest, sep)) {
        Clear();
        return false;
      }
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
}

bool TContestedList::HasValuesInClipboard() const { return ClipboardHasFormat(ContClipFormat()); }

void TContestedList::SaveToClipboard(const QString& otherText) const {
  regforms::SaveListToClipboard(FItems, QString::fromUtf16(kClipFormatContested), otherText);
}

bool TContestedList::LoadFromClipboard() {
  return regforms::LoadListFromClipboard(FItems, QString::fromUtf16(kClipFormatContested), 0);
}

}  // namespace plovit::cadastre
