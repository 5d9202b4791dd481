#include "Registration.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <new>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "ModelSettings.h"
#include "ModelStream.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "QuotaVUD.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "ShortTextMemo.h"
#include "TextNormVUD.h"
#include "RegistrationForms.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

QString RegDateText(double d) { return DateToStrOrEmpty(d, FormatSettings()); }
QString RegAmountText(double v) {
  // No amount (most registrations) is one text, made once.
  if (v == 0 && !std::signbit(v)) {
    thread_local const QString zero = FormatRealFixNoDot0(0.0, 0, 2);
    return zero;
  }
  return FormatRealFixNoDot0(v, 0, 2);
}
QString RegU(const char* s) { return QString::fromUtf8(s); }
bool RegHasCode(const std::vector<uint8_t>& set, uint8_t v) {
  if (set.empty()) return true;
  for (uint8_t x : set)
    if (x == v) return true;
  return false;
}
QByteArray RegFoldUpper(const QString& s) { return UnicodeToAscii(s).toUpper(); }
// The code tables are constant: each short code is looked up once per
// thread (the checks' workers read registrations too), both ways. A memo
// holds at most a table's worth of texts, so that unknown codes cannot grow it.
constexpr qsizetype kRegMemoMax = 512;

QString RegShortMemo(qint64 key, const std::function<QString()>& make) {
  thread_local QHash<qint64, QString> memo;
  if (const auto it = memo.constFind(key); it != memo.cend()) return *it;
  const QString v = make();
  if (memo.size() < kRegMemoMax) memo.insert(key, v);
  return v;
}
QString RegShort(TCodeTable t, uint8_t v) {
  if (v == kRegNone) return QString();
  return RegShortMemo(qint64(t) * 256 + v, [&] { return GetItemShRec(t, v).idSh; });
}
QString RegRightShort(uint8_t part, int32_t right) {
  if (right < 0 || (part != 2 && part != 3)) return {};
  return RegShortMemo(-(qint64(part) << 32) - 1 - right, [&] { return GetRightTypeItem(part, right).idSh; });
}
// A code read from its short text (in any case), through find.
// The last text of each kind answers before the table is looked in: a list's
// records mostly repeat their codes (the answer is the table's, which never
// changes an entry once made).
uint8_t RegCodeOf(int kind, const QString& text, const std::function<uint8_t(const QString&)>& find) {
  thread_local std::array<QHash<QString, uint8_t>, 8> memo;
  thread_local std::array<TShortTextMemo<int>, 8> last;
  TShortTextMemo<int>& l = last[size_t(kind)];
  uint8_t v = 0;
  if (l.Find({kind, 0, 0}, 0, text, v)) return v;
  QHash<QString, uint8_t>& m = memo[size_t(kind)];
  if (const auto it = m.constFind(text); it != m.cend()) {
    v = *it;
  } else {
    v = find(text.toUpper());
    if (m.size() >= kRegMemoMax) return v;
    m.insert(text, v);
  }
  l.Keep({kind, 0, 0}, 0, text, v);
  return v;
}
// "C" followed only by digits: a whole building.
bool RegIsWholeBuilding(const QString& ref) {
  if (ref.size() < 2 || ref.at(0) != u'C') return false;
  for (int i = 1; i < ref.size(); ++i)
    if (!ref.at(i).isDigit()) return false;
  return true;
}

}  // namespace

QString LBPartLabel(uint8_t part) {
  if (part == 2) return RegU("Partea a 2-a");
  if (part == 3) return RegU("Partea a 3-a");
  return {};
}

bool TRegistration::IsEmpty() const {
  return LBPartType == kRegNone && RegType == kRegNone && TitleType == kRegNone && QuotaType == kRegNone &&
         CurrencyType == kRegNone && RightIndex == -1 && RightComment.isEmpty() && Notes.isEmpty() &&
         Quota.isEmpty() && Comments.isEmpty() && qAbs(CurrencyAmount) < 0.0001 && Position == 0 && AppNo == 0 &&
         qAbs(AppDate) < 1e-8 && LstRefParc.isEmpty() && LstRefPersIndex.empty() && RefDeedIndex < 0;
}

void TRegistration::CopyFrom(const TRegistration& src) {
  const int32_t id = RegistId, deedId = DeedId;
  const bool imp = RegImpAllPers;
  *this = src;
  RegistId = id, DeedId = deedId, RegImpAllPers = imp;
}

bool TRegistration::HasTeren() const {
  for (const QString& r : LstRefParc)
    if (r.startsWith(u'T')) return true;
  return false;
}
bool TRegistration::HasConstr() const {
  for (const QString& r : LstRefParc)
    if (r.startsWith(u'C')) return true;
  return false;
}
bool TRegistration::HasRefToUI(const QString& refParc) const {
  const QString key = refParc + QStringLiteral("-U");
  for (const QString& r : LstRefParc)
    if (r.contains(key)) return true;
  return false;
}

void TRegistration::AddRefPers(int32_t index, int32_t chkSum) {
  LstRefPersIndex.push_back(index);
  LstRefPersChkSum.push_back(chkSum);
}
void TRegistration::DelRefPers(int position) {
  if (position < 0 || size_t(position) >= LstRefPersIndex.size()) return;
  LstRefPersIndex.erase(LstRefPersIndex.begin() + position);
  LstRefPersChkSum.erase(LstRefPersChkSum.begin() + position);
}
void TRegistration::ClearRefPers() {
  LstRefPersIndex.clear();
  LstRefPersChkSum.clear();
}
bool TRegistration::SetRefPers(int32_t chkSum, int32_t newIndex) {
  bool changed = false;
  for (size_t i = 0; i < LstRefPersChkSum.size() && i < LstRefPersIndex.size(); ++i)
    if (LstRefPersChkSum[i] == chkSum) LstRefPersIndex[i] = newIndex, changed = true;
  return changed;
}
int TRegistration::FindRefPers(int32_t index, int32_t chkSum) const {
  for (size_t i = 0; i < LstRefPersIndex.size(); ++i)
    if (LstRefPersIndex[i] == index && RefPersChkSum(i) == chkSum) return int(i);
  return -1;
}

bool TRegistration::HasRightsPart2(const TRegTypes& regTypes, const TRightTypeParts2& rights) const {
  return LBPartType == 2 && RegHasCode(regTypes, RegType) && RegHasCode(rights, uint8_t(RightIndex & 0xFF));
}
bool TRegistration::HasRightsPart3(const TRegTypes& regTypes, const TRightTypeParts3& rights) const {
  return LBPartType == 3 && RegHasCode(regTypes, RegType) && RegHasCode(rights, uint8_t(RightIndex & 0xFF));
}
bool TRegistration::IsInPossession() const {
  if (HasRightsPart2({kRegPosesie}, {})) return true;
  return HasRightsPart2({kRegNotare}, {}) && RegFoldUpper(Notes).contains("SE NOTEAZA POSESIA FAPTICA");
}
bool TRegistration::IsAtDispComLoc() const {
  if (!HasRightsPart2({kRegNotare}, {})) return false;
  const QByteArray n = RegFoldUpper(Notes);
  return n.contains("REZERVA COMISIEI LOCALE DE FOND FUNCIAR") ||
         n.contains("SE NOTEAZA MENTIUNEA DE PROPRIETAR NEIDENTIFICAT") ||
         n.contains("SE NOTEAZA MENTIUNEA PROPRIETAR NEIDENTIFICAT");
}

namespace {
bool RegMaskIn(const QString& mask, const QString& field, bool withEmpty) {
  if (mask.isEmpty() || (field.isEmpty() && !withEmpty)) return false;
  QByteArray m = UpperNoDiacritics(mask);
  const uint8_t kind = ParseMaskA(m);
  if (withEmpty && kind == 1) return true;  // "*": every registration, an empty field too
  return MatchMaskModeA(kind, UpperNoDiacritics(JoinLines(field, false)), m);
}
bool RegPartIn(const QString& part, const QString& field) {
  return part.isEmpty() || RegFoldUpper(field).contains(RegFoldUpper(part));
}
}  // namespace

bool TRegistration::HasDetaliiDrept(const QString& mask, bool withEmpty) const {
  return RegMaskIn(mask, RightComment, withEmpty);
}
bool TRegistration::HasRegNota(const QString& mask, bool withEmpty) const { return RegMaskIn(mask, Notes, withEmpty); }
bool TRegistration::HasRegObs(const QString& mask, bool withEmpty) const { return RegMaskIn(mask, Comments, withEmpty); }
bool TRegistration::HasTextRightPartInside(const QString& partRightComment, const QString& partComments) const {
  return RegPartIn(partRightComment, RightComment) && RegPartIn(partComments, Comments);
}
bool TRegistration::HasTextNotesPartInside(const QString& partNotes, const QString& partComments) const {
  return RegPartIn(partNotes, Notes) && RegPartIn(partComments, Comments);
}

void TRegistration::AddObsJuridic(const QString& value, int persCount) {
  if (value.isEmpty()) return;
  if (!Comments.isEmpty()) {
    QString c = Comments;
    if (c.endsWith(u'\n')) c.chop(1);
    if (c.endsWith(u';')) c.chop(1);
    if (c.endsWith(u',')) c.chop(1);
    Comments = c.trimmed() + QStringLiteral(", ") + value.trimmed();
  } else {
    Comments = value.trimmed();
  }
  TStringsArray items;
  SplitCsvLine(CleanMultilineText(Comments), u',', items);
  static const struct {
    const char* word;
    const char* plural;
  } plurals[] = {{"casat. cu", "casatoriti"}, {"casatorita cu", "casatoriti"}, {"casatorit cu", "casatoriti"},
                 {"casat.", "casatoriti"},    {"casatorita", "casatoriti"},    {"casatorit", "casatoriti"},
                 {"divortat", "divortati"},   {"divortata", "divortati"},      {"sotie", "soti"},
                 {"sot", "soti"}};
  QStringList out;
  for (QString item : items) {
    item = item.trimmed();
    if (persCount == 2 && !item.isEmpty())
      for (const auto& p : plurals) {
        const QString w = QString::fromLatin1(p.word);
        if (SameTextEx(item, w, true, true) || SameTextEx(item, u'(' + w + u')', true, true)) {
          item = QString::fromLatin1(p.plural);
          break;
        }
      }
    if (!item.isEmpty() && !out.contains(item)) out.append(item);
  }
  Comments = out.join(QStringLiteral(", "));
}

double TRegistration::GetQuotaValue() const { return ParseQuotaValue(Quota, QuotaType); }

QString TRegistration::MultipyQuota(int64_t num, int64_t den) const {
  if (Quota.isEmpty() || num == 0 || den == 0) return Quota;
  switch (QuotaType) {
    case kQuotaFraction: {
      int64_t a = 0, b = 0;
      if (!ParseFractionInt(Quota, a, b)) return Quota;
      int64_t n = 0, d = 0;
      if (__builtin_mul_overflow(num, a, &n) || __builtin_mul_overflow(den, b, &d)) return Quota;
      return n > 0 && d > 0 ? FractionToStr(n, d) : Quota;
    }
    case kQuotaPercent: {
      const QString t = TrimBlanks(Quota);
      const int dot = t.indexOf(u'.');
      const int decimals = dot < 0 ? 0 : int(t.size() - dot - 1);
      return RealToStrDec(StrToRealOr0(t) * double(num) / double(den), decimals);
    }
    case kQuotaArea: {
      double a = 0, b = 0;
      int d = 0;
      if (!ParseFraction(Quota, a, b, d)) return Quota;
      const double pa = a * double(num), pb = b * double(den);
      if (qAbs(pa - std::round(pa)) < 1e-8 && qAbs(pb - std::round(pb)) < 1e-8) d = 0;
      return RealToStrDec(pa, d) + QStringLiteral(" din ") + RealToStrDec(pb, d);
    }
    default:
      return Quota;
  }
}

bool TRegistration::CheckQuota(int& errNo) const {
  errNo = -1;
  if (QuotaPartsType != kRegNone) return true;
  return CheckQuotaStr(Quota, QuotaType, false, errNo, QuotaPartsType);
}

bool TRegistration::IsValidAll(int& errNo, QString& strErr1, QString& strErr2) const {
  errNo = -1, strErr1.clear(), strErr2.clear();
  auto fail = [&](int no) {
    errNo = no;
    return false;
  };
  if (IsEmpty()) return fail(199);
  if (RefDeedIndex < 0) return fail(192);
  if (LstRefParc.isEmpty()) return fail(194);
  if (LBPartType == kRegNone) return fail(195);
  if (RegType == kRegNone) return fail(196);
  bool needsPersons = true;
  const bool hasValue = qAbs(CurrencyAmount) > 0.0001;
  if (RegType == kRegIntab || RegType == kRegPosesie || RegType == kRegProvizorie) {
    if (RightIndex < 0) return fail(197);
    if (LBPartType == 2) {
      if (RightIndex == 3) {
        if (TitleType == kRegNone) return fail(198);
        if (QuotaType == kRegNone) return fail(201);
        int q = -1;
        if (!CheckQuota(q)) return fail(q);
      } else if (RightIndex == 4) {
        needsPersons = false;
      }
    } else if (RightIndex == 6 || RightIndex == 9) {
      if (CurrencyType == kRegNone) return fail(206);
      if (!hasValue) return fail(207);
    } else if (RightIndex == 13 || RightIndex == 14) {
      if (QuotaType == kRegNone) return fail(201);
      int q = -1;
      if (!CheckQuota(q)) return fail(q);
    } else if (RightIndex == 10) {
      needsPersons = false;
    } else if (hasValue && CurrencyType == kRegNone) {
      return fail(206);
    }
  } else if (RegType == kRegNotare) {
    if (Notes.trimmed().isEmpty()) return fail(208);
    needsPersons = false;
  }
  if (RegType != kRegNotare || IsInPossession()) {
    if (HasRefToUI(QString()))
      for (const QString& r : LstRefParc)
        if ((r.size() > 1 && r.startsWith(u'T')) || RegIsWholeBuilding(r)) return fail(1940);
    if (needsPersons) {
      if (LstRefPersIndex.empty()) return fail(210);
      for (size_t i = 0; i < LstRefPersIndex.size(); ++i)
        for (size_t j = i + 1; j < LstRefPersIndex.size(); ++j)
          if (LstRefPersIndex[i] == LstRefPersIndex[j]) return fail(211);
    }
  }
  const struct {
    const QString* text;
    int max;
    const char* name;
  } lengths[] = {{&Quota, 255, "Cota"}, {&RightComment, 2000, "Detalii drept"}, {&Notes, 4000, "Nota"},
                 {&Comments, 2000, "Observaţii"}};
  for (const auto& l : lengths)
    if (l.text->size() > l.max) {
      strErr1 = RegU(l.name), strErr2 = QString::number(l.max);
      return fail(261);
    }
  return true;
}

bool TRegistration::IsValid() const {
  int no = -1;
  QString a, b;
  return IsValidAll(no, a, b);
}

bool TRegistration::IsEqualWith(const TRegistration& r) const {
  if (LBPartType != r.LBPartType || RegType != r.RegType || RightIndex != r.RightIndex || TitleType != r.TitleType ||
      QuotaType != r.QuotaType || CurrencyType != r.CurrencyType || Position != r.Position || AppNo != r.AppNo)
    return false;
  if (RightComment != r.RightComment || Notes != r.Notes || Quota != r.Quota || Comments != r.Comments) return false;
  if (!SameReal(CurrencyAmount, r.CurrencyAmount, 0.0001) || !SameReal(AppDate, r.AppDate, 1e-8)) return false;
  if (LstRefParc.size() != r.LstRefParc.size() || LstRefPersIndex.size() != r.LstRefPersIndex.size()) return false;
  if (RefDeedIndex != r.RefDeedIndex) return false;
  for (const QString& p : LstRefParc)
    if (!r.LstRefParc.contains(p)) return false;
  for (size_t i = 0; i < LstRefPersIndex.size(); ++i)
    if (r.FindRefPers(LstRefPersIndex[i], RefPersChkSum(i)) < 0) return false;
  return true;
}

bool TRegistration::IsEgualWith(const TRegistration& r, bool onlySavedPart) const {
  if (LBPartType != r.LBPartType || RegType != r.RegType || RightIndex != r.RightIndex || TitleType != r.TitleType ||
      QuotaType != r.QuotaType || QuotaPartsType != r.QuotaPartsType || CurrencyType != r.CurrencyType ||
      AppNo != r.AppNo)
    return false;
  if (RightComment != r.RightComment || Notes != r.Notes || Quota != r.Quota || Comments != r.Comments) return false;
  if (!SameReal(CurrencyAmount, r.CurrencyAmount, 0.0001) || !SameReal(AppDate, r.AppDate, 1e-8)) return false;
  if (LstRefParc != r.LstRefParc) return false;
  if (onlySavedPart) return true;
  return RefDeedIndex == r.RefDeedIndex && RefDeedChkSum == r.RefDeedChkSum && LstRefPersIndex == r.LstRefPersIndex &&
         LstRefPersChkSum == r.LstRefPersChkSum;
}

QString TRegistration::GetElemDifWith(const TRegistration& r, const QStringList& lstRefPersReg) const {
  ClearJoinList2();
  auto add = [](bool differs, const QString& text) {
    if (differs) AddToJoinList2(text, true, false);
  };
  add(LBPartType != r.LBPartType, RegU("partea"));
  add(RegType != r.RegType, RegU("tipul înscrierii"));
  add(RightIndex != r.RightIndex, RegU("tipul dreptului"));
  add(RightComment != r.RightComment, RegU("detaliile dreptului"));
  add(Notes != r.Notes, RegU("nota"));
  add(TitleType != r.TitleType, RegU("modul de dobândire"));
  add(QuotaType != r.QuotaType, RegU("tipul cotei"));
  add(Quota != r.Quota, RegU("cota"));
  add(CurrencyType != r.CurrencyType, RegU("moneda"));
  add(!SameReal(CurrencyAmount, r.CurrencyAmount, 0.0001), RegU("valoarea"));
  add(Comments != r.Comments, RegU("observaţiile"));
  add(Position != r.Position, RegU("poziţia"));
  add(AppNo != r.AppNo, RegU("numărul cererii"));
  add(!SameReal(AppDate, r.AppDate, 1e-8), RegU("data cererii"));
  add(LstRefParc.size() != r.LstRefParc.size(), RegU("numărul de referinţe către imobile"));
  add(RefDeedIndex != r.RefDeedIndex, RegU("actul înscris"));
  add(LstRefPersIndex.size() != r.LstRefPersIndex.size(), RegU("numărul de persoane"));
  if (!LstRefParc.isEmpty() && !r.LstRefParc.isEmpty())
    for (const QString& p : LstRefParc)
      add(!r.LstRefParc.contains(p), RegU("referinţa ") + p + RegU(" nu a fost identificată"));
  if (!LstRefPersIndex.empty() && !r.LstRefPersIndex.empty())
    for (size_t i = 0; i < LstRefPersIndex.size(); ++i) {
      const int32_t k = LstRefPersIndex[i];
      if (k >= 0 && k < lstRefPersReg.size() && r.FindRefPers(k, RefPersChkSum(i)) < 0)
        add(true, RegU("persoana [") + lstRefPersReg.at(k) + RegU("] nu a fost identificată"));
    }
  const QString out = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return out;
}

QString TRegistration::GetTextRefParcSh() const {
  QStringList parts;
  for (const QString& r : LstRefParc)
    if (!r.isEmpty()) parts.append(r == QStringLiteral("TEREN") ? QStringLiteral("T") : r);
  return parts.join(QStringLiteral(", "));
}

QString TRegistration::GetTextHintInfo() const {
  QString out;
  auto part = [&](const QString& s) {
    if (!s.isEmpty()) out += s + QStringLiteral("; ");
  };
  part(GetTextRefParcSh());
  if (LBPartType != kRegNone) part(RegU("CF ") + LBPartLabel(LBPartType));
  if (RegType != kRegNone) part(GetItemShRec(ctRegType, RegType).Name);
  part(CleanMultilineText(RightComment));
  if (RightIndex != -1) part(GetRightTypeItem(LBPartType, RightIndex).Name);
  if (TitleType != kRegNone) part(GetItemShRec(ctAcqMode, TitleType).Name);
  if (QuotaType != kRegNone && !Quota.isEmpty())
    part(RegU("Cota: ") + FormatQuotaStr(Quota, UMSup, QuotaType, QStringLiteral("-")));
  if (!Notes.isEmpty()) part(RegU("Nota: ") + CleanMultilineText(Notes));
  if (out.endsWith(QStringLiteral("; "))) out.chop(2);
  return out.trimmed();
}

QString TRegistration::GetTextAllPers(const QStringList& lstRefPersReg, const std::vector<int32_t>& chk) const {
  QStringList names;
  for (size_t i = 0; i < LstRefPersIndex.size(); ++i) {
    const int32_t k = LstRefPersIndex[i];
    if (k < 0 || k >= lstRefPersReg.size() || size_t(k) >= chk.size() || chk[size_t(k)] != RefPersChkSum(i))
      continue;
    names.append(lstRefPersReg.at(k).section(u';', 0, 0).trimmed());
  }
  return names.join(QStringLiteral(", "));
}

QString TRegistration::GetIdEntAssoc(const QString& idTeren) const {
  QStringList parts;
  for (const QString& r : LstRefParc)
    parts.append(r == QStringLiteral("TEREN") ? idTeren : idTeren + u'-' + r);
  return parts.join(QStringLiteral(", "));
}

QString TRegistration::GetText() const {
  QString out;
  auto part = [&](const QString& s) { out += s + QStringLiteral("; "); };
  if (AppNo > 0 && AppDate > 1e-8) part(RegU("Nr. cerere: ") + QString::number(AppNo) + u'/' + RegDateText(AppDate));
  if (!LstRefParc.isEmpty()) part(RegU("Referinţe imobile: ") + GetTextRefParcSh());
  if (LBPartType != kRegNone) part(RegU("CF ") + LBPartLabel(LBPartType));
  if (RegType != kRegNone) part(RegU("Tip înscriere: ") + GetItemShRec(ctRegType, RegType).Name);
  if (!RightComment.isEmpty()) part(RegU("Detalii drept: ") + RightComment);
  if (RightIndex != -1) part(RegU("Tip drept: ") + GetRightTypeItem(LBPartType, RightIndex).Name);
  if (TitleType != kRegNone) part(RegU("Mod de dobândire: ") + GetItemShRec(ctAcqMode, TitleType).Name);
  if (QuotaType != kRegNone && !Quota.isEmpty())
    part(RegU("Cota: ") + FormatQuotaStr(Quota, UMSup, QuotaType, QStringLiteral("-")));
  if (CurrencyType != kRegNone && CurrencyAmount > 0.0001)
    part(RegU("Valoare: ") + RegAmountText(CurrencyAmount) + u' ' + CodeText(ctCurrency, CurrencyType, 0));
  if (!Notes.isEmpty()) part(RegU("Nota: ") + Notes);
  if (out.endsWith(QStringLiteral("; "))) out.chop(2);
  return out.trimmed();
}

QString TRegistration::GetTextIdentif(const QString& textDeed) const {
  if (AppNo > 0 && AppDate > 1e-8) return RegU("Cerere nr. ") + QString::number(AppNo) + u'/' + RegDateText(AppDate);
  if (!textDeed.isEmpty()) return RegU("Act ") + textDeed;
  return {};
}

int32_t TRegistration::GetIdChkSum() const { return StrChecksum(GetText()); }

// ------------------------------------------------------------ stored forms
QString TRegistration::SaveToCsvString(QChar sep) const {
  QString out;
  out.reserve(96 + 16 * qsizetype(LstRefParc.size() + 2 * LstRefPersIndex.size()));
  AppendCsv(out, sep);
  return out;
}

void TRegistration::AppendCsv(QString& out, QChar sep) const {
  regforms::TCsvOut o;
  o.B.reserve(128);
  regforms::AppendRegCsv(*this, o, sep);
  o.AppendTo(out);
}

void regforms::AppendRegCsv(const TRegistration& g, TCsvOut& out, QChar sep) {
  auto put = [&](const QString& v) {
    out.Str(v);
    out.Ch(sep);
  };
  auto num = [&](qint64 v) {
    out.Num(v);
    out.Ch(sep);
  };
  // An empty text is an empty field (nothing to escape or quote).
  auto text = [&](const QString& v) {
    if (v.isEmpty())
      out.Ch(sep);
    else
      put(QuoteCsvField(ReplaceCtrlChars(v), sep));
  };
  num(int8_t(g.LBPartType));
  put(RegShort(ctRegType, g.RegType));
  put(RegRightShort(g.LBPartType, g.RightIndex));
  text(g.RightComment);
  text(g.Notes);
  put(RegShort(ctAcqMode, g.TitleType));
  put(RegShort(ctQuotaType, g.QuotaType));
  // Quoted like a text, so that a quota holding the separator cannot shift
  // the fields behind it.
  put(QuoteCsvField(g.Quota, sep));
  if (g.CurrencyType == kRegNone)
    out.Ch(sep);
  else
    put(CodeText(ctCurrency, g.CurrencyType, 0));
  put(RegAmountText(g.CurrencyAmount));
  text(g.Comments);
  num(g.Position);
  num(g.AppNo);
  put(RegDateText(g.AppDate));
  num(g.RefDeedIndex);
  num(g.RefDeedChkSum);
  num(g.LstRefParc.size());
  for (const QString& p : g.LstRefParc) put(QuoteCsvField(p, sep));
  num(qint64(g.LstRefPersIndex.size()));
  for (size_t i = 0; i < g.LstRefPersIndex.size(); ++i) {
    num(g.LstRefPersIndex[i]);
    num(g.RefPersChkSum(i));
  }
}

bool TRegistration::LoadFromCsvString(QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return false;
  // The fields are read at a moving place in the text, which loses what was
  // read once, at the end (as cutting each field off the front leaves it).
  const QStringView line(str);
  qsizetype pos = 0;
  const auto done = [&] {
    if (pos >= str.size())
      str.clear();
    else
      str.remove(0, pos);
  };
  try {
    auto plain = [&]() { return TakeFieldCharAt(line, pos, sep, false, false); };
    auto quoted = [&]() { return TakeFieldCharAt(line, pos, sep, true, true); };
    auto text = [&]() { return RestoreCtrlChars(quoted()); };
    auto number = [&]() { return TakePlainFieldAt(line, pos, sep); };
    LBPartType = uint8_t(ViewToIntOr0(number()));
    RegType = RegCodeOf(0, plain(), RegTypeFromShort);
    const QString right = plain();
    if (LBPartType == 2 || LBPartType == 3) {
      const int part = LBPartType;
      RightIndex = RegCodeOf(part == 2 ? 1 : 2, right, [part](const QString& t) { return RightTypeFromShort(part, t); });
    } else {
      RightIndex = kRegNone;
    }
    if (RightIndex == kRegNone) RightIndex = -1;
    RightComment = text();
    Notes = text();
    TitleType = RegCodeOf(3, plain(), AcquisitionModeFromShort);
    QuotaType = RegCodeOf(4, plain(), QuotaTypeFromShort);
    Quota = quoted();
    CurrencyType = RegCodeOf(5, plain(), GetCurrencyIndex);
    CurrencyAmount = ViewToRealOr0(number());
    Comments = text();
    Position = ViewToIntOr0(number());
    AppNo = ViewToIntOr0(number());
    AppDate = StrToDateOr0(plain(), FormatSettings());
    RefDeedIndex = ViewToIntOr0(number());
    RefDeedChkSum = int32_t(ViewToInt64Or0(number()));
    // The counts never size a list ahead of its fields: reading stops where
    // the text ends.
    const int32_t parcels = ViewToIntOr0(number());
    for (int32_t i = 0; i < parcels && pos < line.size(); ++i) LstRefParc.append(quoted());
    const int32_t m = ViewToIntOr0(number());
    // Reserved as far as a short list goes: the count sizes nothing more.
    LstRefPersIndex.reserve(size_t(std::clamp(m, 0, 16)));
    LstRefPersChkSum.reserve(size_t(std::clamp(m, 0, 16)));
    for (int32_t i = 0; i < m && pos < line.size(); ++i) {
      const int32_t idx = ViewToIntOr0(number());
      AddRefPers(idx, int32_t(ViewToInt64Or0(number())));
    }
  } catch (const std::bad_alloc&) {
    done();
    return false;
  }
  done();
  return true;
}

bool TRegistration::LoadFromCsvStringConst(const QString& str, QChar sep) {
  QString copy = str;
  return LoadFromCsvString(copy, sep);
}

void TRegistration::Write(TRecWriter& w) const {
  w.U8(LBPartType);
  w.U8(RegType);
  w.I32(RightIndex);
  w.Str(RightComment);
  w.Str(Notes);
  w.U8(TitleType);
  w.U8(QuotaType);
  w.Str(Quota);
  w.U8(QuotaPartsType);
  w.U8(CurrencyType);
  w.F64(CurrencyAmount);
  w.Str(Comments);
  w.I32(Position);
  w.I32(AppNo);
  w.F64(AppDate);
  w.I32(RefDeedIndex);
  w.I32(RefDeedChkSum);
  regforms::WriteParcRefs(w, LstRefParc);
  w.I32(int32_t(LstRefPersIndex.size()));
  for (size_t i = 0; i < LstRefPersIndex.size(); ++i) {
    w.I32(LstRefPersIndex[i]);
    w.I32(RefPersChkSum(i));
  }
}

bool TRegistration::Read(TRecReader& r) {
  TRecScope scope(r, "TRegistration");
  if (!(r.U8(LBPartType, "LBPartType") && r.U8(RegType, "RegType") && r.I32(RightIndex, "RightIndex") &&
        r.Str(RightComment, "RightComment") && r.Str(Notes, "Notes") && r.U8(TitleType, "TitleType") &&
        r.U8(QuotaType, "QuotaType") && r.Str(Quota, "Quota") && r.U8(QuotaPartsType, "QuotaPartsType") &&
        r.U8(CurrencyType, "CurrencyType") && r.F64(CurrencyAmount, "CurrencyAmount") &&
        r.Str(Comments, "Comments") && r.I32(Position, "Position") && r.I32(AppNo, "AppNo") &&
        r.F64(AppDate, "AppDate") && r.I32(RefDeedIndex, "RefDeedIndex") && r.I32(RefDeedChkSum, "RefDeedChkSum")))
    return false;
  // Counts are checked against the bytes left before anything is allocated
  // (a pair takes 8 bytes).
  if (!regforms::ReadParcRefs(r, LstRefParc)) return false;
  int32_t m = 0;
  if (!r.Count(m, 8, "LstRefPers", true)) return false;
  ClearRefPers();
  for (int32_t i = 0; i < m; ++i) {
    int32_t idx = 0, chk = 0;
    if (!r.I32(idx, "LstRefPersIndex") || !r.I32(chk, "LstRefPersChkSum")) return false;
    AddRefPers(idx, chk);
  }
  return true;
}

void TRegistration::SaveToStream(QIODevice& s) const {
  TRecWriter w(s);
  Write(w);
}

bool TRegistration::LoadFromStream(QIODevice& s, bool& outOfMem) { return regforms::LoadRecStream(*this, s, outOfMem); }

void TRegistration::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  auto code = [](uint8_t v) { return int32_t(int8_t(v)); };
  ini->WriteInteger(section, QStringLiteral("LBPartType"), code(LBPartType));
  ini->WriteInteger(section, QStringLiteral("RegType"), code(RegType));
  ini->WriteInteger(section, QStringLiteral("RightIndex"), RightIndex);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("RightComment"), RightComment);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("Notes"), Notes);
  ini->WriteInteger(section, QStringLiteral("TitleType"), code(TitleType));
  ini->WriteInteger(section, QStringLiteral("QuotaType"), code(QuotaType));
  ini->WriteString(section, QStringLiteral("Quota"), Quota);
  ini->WriteInteger(section, QStringLiteral("QuotaPartsType"), code(QuotaPartsType));
  ini->WriteInteger(section, QStringLiteral("CurrencyType"), code(CurrencyType));
  ini->WriteExtended(section, QStringLiteral("CurrencyAmount"), CurrencyAmount);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("Comments"), Comments);
  ini->WriteInteger(section, QStringLiteral("Position"), Position);
  ini->WriteInteger(section, QStringLiteral("AppNo"), AppNo);
  ini->WriteDate(section, QStringLiteral("AppDate"), AppDate);
  regforms::WriteIniParcRefs(ini, section, LstRefParc);
}

void TRegistration::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  auto code = [&](const char* key, uint8_t def) {
    return uint8_t(int8_t(ini->ReadInteger(section, QString::fromLatin1(key), int8_t(def))));
  };
  LBPartType = code("LBPartType", LBPartType);
  RegType = code("RegType", RegType);
  RightIndex = ini->ReadInteger(section, QStringLiteral("RightIndex"), RightIndex);
  RightComment = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("RightComment"), RightComment);
  Notes = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("Notes"), Notes);
  TitleType = code("TitleType", TitleType);
  QuotaType = code("QuotaType", QuotaType);
  Quota = ini->ReadString(section, QStringLiteral("Quota"), Quota);
  QuotaPartsType = code("QuotaPartsType", QuotaPartsType);
  CurrencyType = code("CurrencyType", CurrencyType);
  CurrencyAmount = ini->ReadExtended(section, QStringLiteral("CurrencyAmount"), CurrencyAmount);
  Comments = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("Comments"), Comments);
  Position = ini->ReadInteger(section, QStringLiteral("Position"), Position);
  AppNo = ini->ReadInteger(section, QStringLiteral("AppNo"), AppNo);
  AppDate = ini->ReadDate(section, QStringLiteral("AppDate"), AppDate);
  regforms::ReadIniParcRefs(ini, section, LstRefParc);
}

void TRegistration::WriteToIniFile(const QString& fileName, const QString& section) const {
  recordops::WriteIniByName(*this, fileName, section);
}
void TRegistration::ReadFromIniFile(const QString& fileName, const QString& section) {
  recordops::ReadIniByName(*this, fileName, section);
}

void TRegistration::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatRegistration), SaveToCsvString(u','));
}

bool TRegistration::PasteFromClipboard() {
  if (ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatRegistration))))
    return recordops::PasteStreamFromClipboard(*this, QString::fromUtf16(kClipFormatRegistration));
  return LoadFromCsvStringConst(ClipboardGetText(), u',');
}

}  // namespace plovit::cadastre
