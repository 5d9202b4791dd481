#include "FiltruAutAct.h"

#include <QFileInfo>
#include <algorithm>

#include "ConvVal.h"
#include "DeedNormData.h"
#include "DeedTypes.h"
#include "FilterRowsIni.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

// The written forms of abbreviations of 2 to 6 characters: A to F stand for
// its characters, "_" for one blank; tried in this order.
const char* const kFiltruAutForms[5] = {
    "_AB_|_A.B.|_A._B.|_A._B_.|_A_B_.|_A_B.|_A_B_|_AB._.|_AB_.|_AB.|_AB_,|_A.B_,|_A.B_|_A_,_B.|_A,_B.|_A,B.|"
    "_AB_-|_AB-",
    "_A._B._C.|_A._B._C_.|_A._B._C_|_A.B.C.|_A.B.C_.|_A.B.C_|_A_B_C_.|_A_B_C_|_A_B_C.|_ABC_.|_ABC_|_ABC.|"
    "_ABC_-|_ABC_,|_ABC_;|_ABC-|_ABC,|_ABC;|_AB_C_.|_AB_C.|_AB_C_|_AB.C.|_A_.BC_|_A_BC_.|_A_BC_|_A_.B._C.|"
    "_A_.B._C_.|_A_.B_C.|_A._B_.C.|_A._B_.C_.|_A.B._C.|_A.B._C_|_A._B.C.|_A._B.C_|_A_B._C.|_A_B._C_.|"
    "_A_B._C_|_A_B_.C.|_A_B_.C_",
    "_A._B._C._D.|_A._B._C._D_.|_A._B._C._D_|_A.B.C._D_.|_A.B.C._D.|_A.B.C._D_|_A.B.C.D.|_A.B.C.D_.|"
    "_A.B.C.D_|_A_B_C_D_.|_A_B_C_D_|_A_B_C_D.|_ABC_D_|_ABCD_.|_ABCD_|_ABCD.|_AB.C.D.|_AB.C.D_.|_ABC._D_|"
    "_ABC._D.|_ABC.D.|_ABCD_-|_ABCD-|-ABCD_",
    "_A.B.C.D.E.|_A._B._C._D._E.|_A._B._C._D._E_.|_A._B._C._D._E_|_A_B_C_D_E_.|_A_B_C_D_E_|_A_B_C_D_E.|"
    "_A.B.C.D.E_|_ABCDE_.|_ABCDE_|_ABCDE.",
    "_A.B.C.D.E.F.|_A.B.C.D.E.F_.|_A.B.C.D.E.F_|_A._B._C._D._E._F.|_A._B._C._D._E._F_.|_A._B._C._D._E._F_|"
    "_A_B_C_D_E_F_.|_A_B_C_D_E_F_|_A_B_C_D_E_F.|_A_B_C.D._E_F_|_ABCDEF_.|_ABCDEF_|_ABCDEF.",
};

const TDblStrArray& FiltruAutSepBefore() {
  static const TDblStrArray v = MakeDblStrArray({{QStringLiteral(","), QStringLiteral(" , ")},
                                                 {QStringLiteral(";"), QStringLiteral(" ; ")},
                                                 {QStringLiteral("-"), QStringLiteral(" - ")},
                                                 {QStringLiteral("+"), QStringLiteral(" + ")},
                                                 {QStringLiteral("/"), QStringLiteral(" / ")}});
  return v;
}
const TDblStrArray& FiltruAutSepAfter() {
  static const TDblStrArray v = MakeDblStrArray(
      {{QStringLiteral(" + "), QStringLiteral("+")}, {QStringLiteral(" +"), QStringLiteral("+")},
       {QStringLiteral("+ "), QStringLiteral("+")},  {QStringLiteral(" - "), QStringLiteral("-")},
       {QStringLiteral(" -"), QStringLiteral("-")},  {QStringLiteral("- "), QStringLiteral("-")},
       {QStringLiteral(" ,"), QStringLiteral(",")},  {QStringLiteral(",,"), QStringLiteral(",")},
       {QStringLiteral(" ;"), QStringLiteral(";")},  {QStringLiteral(";;"), QStringLiteral(";")},
       {QStringLiteral(" / "), QStringLiteral("/")}, {QStringLiteral(" /"), QStringLiteral("/")},
       {QStringLiteral("/ "), QStringLiteral("/")},  {QStringLiteral("( "), QStringLiteral("(")},
       {QStringLiteral(" )"), QStringLiteral(")")}});
  return v;
}

QString FiltruAutPad(const QString& t) { return u' ' + CollapseSpaces(t) + u' '; }
QByteArray FiltruAutTwin(const QString& t) { return UpperAsciiA(UnicodeToAscii(t)); }

QString FiltruAutReplaceFirst(const QString& text, const QString& key, const QString& repl, Qt::CaseSensitivity cs) {
  if (key.isEmpty()) return text;
  const qsizetype p = text.indexOf(key, 0, cs);
  if (p < 0) return text;
  QString r = text;
  return r.replace(p, key.size(), repl);
}

// The first written form that occurs (any case) replaced once; the text padded.
QString FiltruAutReplaceInitials(const QString& abbrev, const QString& repl, const QString& text) {
  for (const QString& form : TFiltruAutAct::WrittenForms(abbrev)) {
    const QString r = FiltruAutReplaceFirst(text, form, repl, Qt::CaseInsensitive);
    if (r != text) return FiltruAutPad(r);
  }
  return text;
}

bool FiltruAutOldPending = false;

}  // namespace

TStringsArray TFiltruAutAct::WrittenForms(const QString& abbrev) {
  TStringsArray out;
  const qsizetype n = abbrev.size();
  if (n < 2 || n > 6) return out;
  for (const QByteArray& f : QByteArray(kFiltruAutForms[n - 2]).split('|')) {
    QString s;
    for (char c : f) {
      if (c >= 'A' && c <= 'F') s += abbrev.at(c - 'A');
      else if (c == '_') s += u' ';
      else s += QChar::fromLatin1(c);
    }
    out.append(s);
  }
  return out;
}

TDblStrArray TFiltruAutAct::DefaultRows(int filter) {
  TDblStrArray out;
  for (int i = 0; i < deednormdata::kAutDefRowCount; ++i) {
    const auto& r = deednormdata::kAutDefRows[i];
    if (r.filter == filter) out.append({QString::fromUtf16(r.key), QString::fromUtf16(r.repl)});
  }
  return out;
}

const TDblStrArray& TFiltruAutAct::Filter(int k) const {
  switch (k) {
    case 1: return FLstFilterTitleKeepFirstWord;
    case 2: return FLstFilterWordCorect;
    case 4: return FLstFilterTitleFirstWord;
    case 5: return FLstFilterFirstWord;
    default: return FLstFilterAllWordCaseSens;
  }
}

const TStrAnsiWideArray& TFiltruAutAct::FilterAnsi(int k) const {
  return k == 3 ? FLstFilterInstitName : FLstFilterLocName;
}

TFiltruAutAct::TFiltruAutAct(const TIniFis* ini) {
  if (!cadastre::GFiltruAutCGxml) return;
  FActive = true;
  ReadRows(ini);
  for (int i = 0; i < FLstFilterTitleKeepFirstWord.size(); ++i) FLstKeepTempValue.append(KeepPlaceholder(i));
}

void TFiltruAutAct::ReadRows(const TIniFis* ini) {
  const QString sect = QString::fromUtf16(kSectGridFilterAutAct);
  const bool has = ini && ini->SectionExists(sect);
  if (has) {
    FAplicaNumeUAT = ini->ReadBool(sect, QStringLiteral("AplicaNumeUAT"), true);
    FAddComisTP = ini->ReadBool(sect, QStringLiteral("AddComisTP"), true);
    FChgAutMaj = ini->ReadBool(sect, QStringLiteral("ChgAutMaj"), false);
  }
  const int count = has ? ini->ReadInteger(sect, QStringLiteral("Count"), -1) : -1;
  auto add = [this](int k, const QString& key, const QString& repl) {
    switch (k) {
      case 1: FLstFilterTitleKeepFirstWord.append({key, repl}); break;
      case 2: FLstFilterWordCorect.append({key, repl}); break;
      case 3: FLstFilterInstitName.append({EncodeCodePage(key, kCodePageAnsi), repl}); break;
      case 4: FLstFilterTitleFirstWord.append({key, repl}); break;
      case 5: FLstFilterFirstWord.append({key, repl}); break;
      case 6: FLstFilterAllWordCaseSens.append({key, repl}); break;
      case 7: FLstFilterLocName.append({EncodeCodePage(key, kCodePageAnsi), repl}); break;
    }
  };
  if (count < 0) {
    for (int k = 1; k <= 7; ++k)
      for (const TDblStrRec& r : DefaultRows(k)) add(k, r.Str1, r.Str2);
    return;
  }
  if (count == 0) return;
  struct NameRow {
    QString key, repl, title;
  };
  QList<NameRow> names;
  const TFilterRowsIni stored = ReadFilterRowsIni(*ini, sect, 3);
  for (int k = 1; k <= kFilterTableCount; ++k)
    for (const TStringsArray& f : stored.rows[k - 1]) {
      if (k == 8)
        names.append({f.at(0), f.at(1), f.size() > 2 ? f.at(2) : QString()});
      else
        add(k, f.at(0), f.at(1));
    }
  std::stable_sort(names.begin(), names.end(),
                   [](const NameRow& a, const NameRow& b) { return a.key.size() < b.key.size(); });
  for (const NameRow& n : names) {
    const QByteArray key = UpperAsciiA(UnicodeToAscii(TrimBlanks(QString(n.key).replace(u'-', u' '))));
    if (key.isEmpty()) continue;
    FLstFilterName.append({' ' + key + ' ', n.repl, n.title});
    TAnsiStringsArray words;
    SplitCsvLineA(key, ' ', words);
    words.removeAll(QByteArray());
    FGridFilterName.append(words);
  }
}

QString TFiltruAutAct::FilterAuthority(const QString& authority, const QString& numeUAT) {
  if (!FActive || authority.isEmpty()) return authority;
  // Remembered by (authority, unit): the unit's name is written into the result.
  for (qsizetype i = FSaved.size() - 1; i >= 0; --i)
    if (FSaved.at(i).authority == authority && FSaved.at(i).numeUAT == numeUAT) return FSaved.at(i).result;
  const QString r = Normalise(authority, numeUAT);
  FSaved.append({authority, numeUAT, r});
  return r;
}

QString TFiltruAutAct::Normalise(const QString& authority, const QString& numeUAT) const {
  QString t = authority;
  t.replace(QChar(0x2013), u'-');
  for (QChar c : {u'-', u',', u';'}) t = CollapseRepeatChar(TrimBlanks(t), c);
  t.replace(u'\t', u' ');
  for (const TDblStrRec& p : FiltruAutSepBefore()) t.replace(p.Str1, p.Str2, Qt::CaseInsensitive);
  t = FiltruAutPad(t);
  for (int i = 0; i < FLstFilterTitleKeepFirstWord.size(); ++i) {
    const QString& a = FLstFilterTitleKeepFirstWord.at(i).Str1;
    if (a.size() < 7 && !a.startsWith(u' ')) t = FiltruAutReplaceInitials(a, u' ' + FLstKeepTempValue.at(i) + u' ', t);
  }
  t = FiltruAutPad(t);
  for (const TDblStrRec& p : FLstFilterWordCorect)
    if (!p.Str1.isEmpty()) t.replace(p.Str1, p.Str2, Qt::CaseInsensitive);
  t = FiltruAutPad(t);
  QByteArray twin = FiltruAutTwin(t);
  for (const TStrAnsiWideRec& p : FLstFilterInstitName) t = ReplaceAllAnsiWide(t, twin, p.StrA, p.StrW);
  t = FiltruAutPad(t);
  for (const TDblStrRec& p : FLstFilterTitleFirstWord)
    if (p.Str1.size() < 7 && !p.Str1.startsWith(u' ')) t = FiltruAutReplaceInitials(p.Str1, p.Str2, t);
  t = FiltruAutPad(t);
  for (const TDblStrRec& p : FLstFilterFirstWord) t = FiltruAutReplaceFirst(t, p.Str1, p.Str2, Qt::CaseInsensitive);
  t = FiltruAutPad(t);
  for (const TDblStrRec& p : FLstFilterAllWordCaseSens)
    t = FiltruAutReplaceFirst(t, p.Str1, p.Str2, Qt::CaseSensitive);
  t = FiltruAutPad(t);
  twin = FiltruAutTwin(t);
  for (const TStrAnsiWideRec& p : FLstFilterLocName) t = ReplaceAllAnsiWide(t, twin, p.StrA, p.StrW);
  if (FAplicaNumeUAT && !numeUAT.isEmpty()) {
    t = FiltruAutPad(t);
    twin = FiltruAutTwin(t);
    for (QChar c : {u' ', u'.'}) {
      const QString w = u' ' + numeUAT + c;
      t = ReplaceAllAnsiWide(t, twin, FiltruAutTwin(w), w);
    }
  }
  t = FiltruAutPad(t);
  for (int i = 0; i < FLstKeepTempValue.size(); ++i)
    t.replace(FLstKeepTempValue.at(i), FLstFilterTitleKeepFirstWord.at(i).Str2, Qt::CaseSensitive);
  t = CollapseSpaces(t);
  for (const TDblStrRec& p : FiltruAutSepAfter()) t.replace(p.Str1, p.Str2, Qt::CaseSensitive);
  if (!FLstFilterName.isEmpty()) {
    t = FiltruAutPad(t);
    twin = FiltruAutTwin(QString(t).replace(u'-', u' '));
    for (int i = 0; i < FLstFilterName.size(); ++i) {
      const TStrAnsiWideNameRec& n = FLstFilterName.at(i);
      const qsizetype p = twin.indexOf(n.StrA);
      if (p >= 0) {
        const QString w = (!n.StrT.isEmpty() && p == 0) ? n.StrT + u' ' + n.StrW : n.StrW;
        t = ReplaceAllAnsiWide(t, twin, n.StrA, u' ' + w);
        continue;
      }
      const TAnsiStringsArray& words = FGridFilterName.at(i);
      QByteArray mask;
      if (words.size() > 1 && MarkWordPositionsA(words, twin, false, false, mask)) {
        const QByteArray run = ' ' + mask + ' ';
        if (twin.contains(run)) t = ReplaceAllAnsiWide(t, twin, run, u' ' + n.StrW);
      }
    }
  }
  t = CollapseSpaces(t);
  static const QString kCL = QStringLiteral("Consiliul Local");
  if (t.size() > 50 && t.indexOf(kCL) > 0) t.replace(kCL, QStringLiteral("C.L."), Qt::CaseInsensitive);
  return t;
}

QString TFiltruAutAct::ReplaceAuthority(const QString& authority, const QString& deedTypeCode,
                                        const QString& numeJud, int16_t deedType) const {
  static const QString kComisia = QStringLiteral("Comisia Jude\u0163ean\u0103");
  static const QString kCJ = QStringLiteral("CJPSDPAT");
  QString r = authority;
  const bool oldTitle = deedType == 0 && DeedTypeFromOldCode(deedTypeCode) == 469;
  if (!authority.isEmpty()) {
    if ((deedType == 469 || deedType == 470 || oldTitle) && authority.contains(kComisia)) r.replace(kComisia, kCJ);
  } else if (FAddComisTP && (deedType == 469 || deedType == 470 || oldTitle)) {
    r = kCJ;
  }
  if (r == kCJ && !numeJud.isEmpty()) r = kCJ + u' ' + numeJud;
  if (FChgAutMaj) r = UpperStr(r);
  return r;
}

void CheckOldGridFilterAutAct(const TIniFis* ini) {
  const QString old = QString::fromUtf16(kSectGridFilterAutActOld);
  if (ini && ini->SectionExists(old) && ini->ReadInteger(old, QStringLiteral("Count"), -1) >= 0)
    FiltruAutOldPending = true;
}

void CheckOldGridFilterAutActInFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
  const TIniFis ini(fileName, true);
  CheckOldGridFilterAutAct(&ini);
}

bool OldGridFilterAutActPending() { return FiltruAutOldPending; }
void ResetOldGridFilterAutAct() { FiltruAutOldPending = false; }

bool ConvertOldGridFilterAutAct(const QString& fileName, bool withCancel) {
  if (!FiltruAutOldPending) return false;
  const QString old = QString::fromUtf16(kSectGridFilterAutActOld);
  TIniFis ini(fileName, false);
  if (ini.SectionExists(old) && ini.ReadInteger(old, QStringLiteral("Count"), -1) >= 0) {
    const int a = AskQuestionVUD(388, QString(), QString(), QString(), QString(), withCancel);
    if (a == mrCancel) return true;
    if (a == mrYes) ini.CopySection(old, QString::fromUtf16(kSectGridFilterAutAct), true);
    if (AskQuestionVUD(389) == mrYes) ini.EraseSection(old);
  }
  ini.UpdateFile();
  return false;
}

}  // namespace plovit::cadastre
