#include "FiltruNrAct.h"

#include "FilterRowsIni.h"

#include <algorithm>

#include "ConvVal.h"
#include "DeedNormData.h"
#include "DeedTypes.h"
#include "MyIniFis.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

QString DeedNormFold(const QString& text) {
  return QString::fromLatin1(UpperAsciiA(UnicodeToAscii(text)));
}

namespace {

// The fixed tables of the number normaliser.
const TDblStrArray& FiltruNrSpacingPairs() {
  static const TDblStrArray v = MakeDblStrArray({{QStringLiteral(" ,"), QStringLiteral(",")}, {QStringLiteral(" ;"), QStringLiteral(";")}, {QStringLiteral(","), QStringLiteral(", ")},
                                                 {QStringLiteral(";"), QStringLiteral(", ")}, {QStringLiteral("-"), QStringLiteral(" - ")}, {QStringLiteral("+"), QStringLiteral(" + ")},
                                                 {QStringLiteral("/"), QStringLiteral(" / ")}, {QStringLiteral("( "), QStringLiteral("(")}, {QStringLiteral(" )"), QStringLiteral(")")}});
  return v;
}
const TDblStrArray& FiltruNrTighteningPairs() {
  static const TDblStrArray v =
      MakeDblStrArray({{QStringLiteral(" - "), QStringLiteral("-")}, {QStringLiteral(" + "), QStringLiteral("+")}, {QStringLiteral(" / "), QStringLiteral("/")}});
  return v;
}
const TStringsArray& FiltruNrCourtWords() {
  static const TStringsArray v{QStringLiteral("JUDECAT"), QStringLiteral("TRIBUNAL"), QStringLiteral("CURTEA "), QStringLiteral("CURTII "), QStringLiteral("JUSTITIE"),
                               QStringLiteral("INSTANTA"), QStringLiteral("JUD "),    QStringLiteral("JUD."),    QStringLiteral("TRIB "),   QStringLiteral("TRIB.")};
  return v;
}

QString FiltruNrReplaceAll(QString text, const TDblStrArray& pairs, Qt::CaseSensitivity cs) {
  for (const TDblStrRec& p : pairs) text.replace(p.Str1, p.Str2, cs);
  return text;
}

QString FiltruNrPadded(const QString& text) { return u' ' + CollapseSpaces(text) + u' '; }

// Drops a leading "nr" (any case).
QString FiltruNrDelNr(const QString& text) {
  return text.startsWith(QStringLiteral("nr"), Qt::CaseInsensitive) ? text.mid(2) : text;
}

bool FiltruNrIsLonePunct(const QString& t) {
  static const QString kLone = u"/\\.,;`'\""_qs;
  return (t.size() == 1 && kLone.contains(t.at(0))) || t.compare(QStringLiteral("din"), Qt::CaseInsensitive) == 0;
}

QString FiltruNrDropLeadPunct(QString t) {
  static const QString kLead = QStringLiteral("+,-./:;\\`");
  if (!t.isEmpty() && kLead.contains(t.at(0))) t = TrimBlanks(t.mid(1));
  return t;
}

int16_t FiltruNrCode(const QString& code) { return static_cast<int16_t>(GetDeedTypeIndexByCode(code)); }

// A deed-type row's abbreviation as it is searched: "-" as blanks, folded.
QString FiltruNrAbbrev(const QString& a) { return DeedNormFold(QString(a).replace(u'-', u' ')); }

}  // namespace

TFiltruNrAct::TFiltruNrAct(const TIniFis* ini) {
  if (!cadastre::GFiltruNrActCGxml) return;
  FActive = true;
  QList<QPair<QString, QString>> ante;
  ReadRows(ini, ante);
  for (int i = 0; i < kDeedTypeCount; ++i) {
    const TItemDeedShRec r = GetDeedTypeItem(i);
    const QString name = CollapseSpaces(QString(r.idName).replace(QStringLiteral(","), QStringLiteral(" ,")));
    if (name.isEmpty()) continue;
    ante.append({name, r.idSh});
    if (name.contains(QStringLiteral(" DE "))) ante.append({CollapseSpaces(QString(name).replace(QStringLiteral(" DE "), QStringLiteral(" "))), r.idSh});
  }
  SetAnteTypes(ante);
}

QList<TStringsArray> TFiltruNrAct::DefaultRows(int kind) {
  QList<TStringsArray> out;
  for (int i = 0; i < deednormdata::kNrDefRowCount; ++i) {
    const auto& r = deednormdata::kNrDefRows[i];
    if (r.kind != kind) continue;
    TStringsArray v{QString::fromUtf16(r.v1)};
    if (kind != 8) v.append(QString::fromUtf16(r.v2));
    if (kind == 5 || kind == 6) v.append(QString::fromUtf16(r.v3));
    out.append(v);
  }
  return out;
}

void TFiltruNrAct::ReadRows(const TIniFis* ini, QList<QPair<QString, QString>>& ante) {
  const QString sect = QString::fromUtf16(kSectGridFilterNrAct);
  const int count = (ini && ini->SectionExists(sect)) ? ini->ReadInteger(sect, QStringLiteral("Count"), -1) : -1;
  // Each row: kind, then up to three values.
  auto add = [&](int kind, const TStringsArray& v, int (&left)[9]) {
    auto at = [&](int i) { return i < v.size() ? v.at(i) : QString(); };
    if (kind < 1 || kind > 8) return;
    if (kind != 4) {
      if (left[kind] <= 0) return;
      --left[kind];
    }
    switch (kind) {
      case 1: FLstAddCharBeforeNumber.append({at(0), at(1)}); break;
      case 2: FLstDeedReplaceFirstWord.append({at(0), at(1)}); break;
      case 3: FLstDeedReplaceWord.append({at(0), at(1)}); break;
      case 4: ante.append({at(0), at(1)}); break;
      case 5: FLstDeedStrDependentTypes.append({DeedNormFold(at(0)), at(1), FiltruNrCode(at(2))}); break;
      case 6:
        FLstDeedDependentBaseTypes.append({DeedNormFold(at(0)), FiltruNrCode(at(1)), FiltruNrCode(at(2))});
        break;
      case 7: FLstDeedAlteTypes.append({DeedNormFold(at(0)), FiltruNrCode(at(1))}); break;
      case 8: FLstClearAutNr.append(at(0)); break;
    }
  };
  int left[9];
  if (count < 0) {
    std::fill(std::begin(left), std::end(left), 1 << 30);
    for (int k = 1; k <= 8; ++k)
      for (const TStringsArray& v : DefaultRows(k)) add(k, v, left);
    return;
  }
  if (count == 0) return;
  // Kind 4 has no fixed size: every row of it is taken.
  const TFilterRowsIni stored = ReadFilterRowsIni(*ini, sect, 2, kNrUnsizedFilters);
  std::fill(std::begin(left), std::end(left), 1 << 30);
  for (int k = 1; k <= kFilterTableCount; ++k)
    for (const TStringsArray& v : stored.rows[k - 1]) add(k, v, left);
}

void TFiltruNrAct::SetAnteTypes(QList<QPair<QString, QString>>& ante) {
  std::stable_sort(ante.begin(), ante.end(), [](const auto& a, const auto& b) {
    if (a.first.size() != b.first.size()) return a.first.size() > b.first.size();
    return (a.first + u'=' + a.second) > (b.first + u'=' + b.second);
  });
  FLstDeedAnteTypes.reserve(ante.size());
  for (const auto& p : ante) {
    const QString k = TrimBlanks(p.first);
    if (k.isEmpty()) continue;
    FLstDeedAnteTypes.append({DeedNormFold(k) + u' ', FiltruNrCode(p.second)});
  }
}

bool TFiltruNrAct::IsPlainNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!c.isDigit() && c != u'-' && c != u'.' && c != u'/' && c != u'\\') return false;
  return true;
}

QString TFiltruNrAct::TidyNumberStart(const QString& text, bool parens) {
  if (FiltruNrIsLonePunct(text)) return QStringLiteral("-");
  if (text.startsWith(QStringLiteral("./")) || text.startsWith(QStringLiteral("-/"))) return text;
  QString t = FiltruNrDropLeadPunct(text);
  if (parens && t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) t = TrimBlanks(t.mid(1, t.size() - 2));
  return FiltruNrDropLeadPunct(t);
}

QString TFiltruNrAct::CleanNumber(const QString& text) const {
  QString t = text;
  for (const QString& w : FLstClearAutNr) t = DelSubStr(t, w, true, false);
  t = TrimBlanks(FiltruNrDelNr(TrimBlanks(t)));
  t = FiltruNrDelNr(TidyNumberStart(t, false));
  return CollapseSpaces(FiltruNrReplaceAll(t, FiltruNrTighteningPairs(), Qt::CaseSensitive));
}

int16_t TFiltruNrAct::AdjustDeedType(int16_t oldType, int16_t type, const QString& aut) {
  const bool court = ContainsAny(FiltruNrCourtWords(), aut, false, false);
  if (oldType == 5 && type == 330) return 331;
  if (oldType == 5 && type == 391) return 390;
  if (oldType != 5 && type == 390) return 391;
  if (oldType == 2 && type == 340) return 341;
  if (oldType != 2 && type == 341) return 340;
  if (oldType == 7 && type != 416 && court) return 414;
  if (type == 330 && court) return 331;
  if (type == 382 && court) return 383;
  if (type == 467 && BeginsWithAny({QStringLiteral("NP"), QStringLiteral("BN"), QStringLiteral("SPN "), QStringLiteral("BNS"), QStringLiteral("BIN"), QStringLiteral("BNP"), QStringLiteral("BNPA"),
                                    QStringLiteral("NOTARIAT")},
                                   aut, false))
    return 468;
  if (type == 127 && (aut.startsWith(QStringLiteral("ONRC")) || aut.startsWith(QStringLiteral("ORC")) || aut.contains(QStringLiteral(" ONRC ")) ||
                      aut.contains(QStringLiteral(" ORC "))))
    return 152;
  return type;
}

bool TFiltruNrAct::FindSaved(const QString& number, int16_t type, const QString& aut, QString& newNumber,
                             int16_t& result) const {
  for (qsizetype i = FSaved.size() - 1; i >= 0; --i) {
    const TSavedRec& s = FSaved.at(i);
    if (s.oldType != type || s.oldNumber != number || s.aut != aut) continue;
    newNumber = s.newNumber;
    result = s.newType;
    return true;
  }
  return false;
}

int16_t TFiltruNrAct::FindFirstNameDeedType(const QString& aNumberRef, const QString& aAuthority, int16_t aDeedType,
                                            QString& newNumber) {
  if (!FActive) return -1;
  // Callers pass one variable as both the number and the result.
  const QString aNumber = aNumberRef;
  const QString trimmed = TrimBlanks(aNumber);
  if (trimmed.isEmpty() || IsPlainNumber(trimmed)) return -1;
  const QString aut = DeedNormFold(aAuthority);
  int16_t result = -1;
  if (FindSaved(aNumber, aDeedType, aut, newNumber, result)) return result;
  QString autPart;
  result = Normalise(aNumber, aut, aDeedType, newNumber, autPart);
  FSaved.append({aNumber, aDeedType, aut, newNumber, result, autPart});
  return result;
}

int16_t TFiltruNrAct::Normalise(const QString& aNumber, const QString& aut, int16_t aDeedType, QString& newNumber,
                                QString& autPart) const {
  // A leading type name or abbreviation with a plain number after it.
  const QString up0 = DeedNormFold(TrimBlanks(aNumber));
  for (int row = kDeedTypeCount - 1; row >= 0; --row) {
    const TItemDeedShRec r = GetDeedTypeItem(row);
    qsizetype len = 0;
    if (!r.idName.isEmpty() && up0.startsWith(r.idName)) {
      len = r.idName.size();
    } else {
      const QString a = !r.nmPresc.isEmpty() ? FiltruNrAbbrev(r.nmPresc) : FiltruNrAbbrev(r.nmPrescSh);
      if (!a.isEmpty() && up0.startsWith(a)) len = a.size();
    }
    if (len == 0) continue;
    const QString rest = CleanNumber(newNumber.mid(len));
    if (IsPlainNumber(rest)) {
      newNumber = rest;
      return AdjustDeedType(aDeedType, static_cast<int16_t>(row), aut);
    }
  }
  // The number text brought to one spelling.
  QString nr = TrimBlanks(aNumber);
  if (nr.startsWith(u'/')) nr = TrimBlanks(nr.mid(1));
  nr.replace(QChar(0x2013), u'-');
  for (QChar c : {u'-', u',', u';'}) nr = TrimBlanks(CollapseRepeatChar(nr, c));
  nr.replace(u'\t', u' ');
  nr = CollapseSpaces(QString::fromLatin1(UnicodeToAscii(nr)));
  nr = FiltruNrPadded(FiltruNrReplaceAll(nr, FiltruNrSpacingPairs(), Qt::CaseSensitive));
  for (const TDblStrRec& p : FLstAddCharBeforeNumber) nr = InsertBeforeDigit(p.Str1, nr, p.Str2, true);
  nr = FiltruNrPadded(nr);
  for (const TDblStrRec& p : FLstDeedReplaceFirstWord)
    if (!p.Str1.isEmpty() && nr.startsWith(p.Str1, Qt::CaseInsensitive)) nr = p.Str2 + nr.mid(p.Str1.size());
  nr = u' ' + TrimBlanks(nr) + u' ';
  for (const TDblStrRec& p : FLstDeedReplaceWord)
    if (!p.Str1.isEmpty()) nr.replace(p.Str1, p.Str2, Qt::CaseInsensitive);
  nr = CollapseSpaces(nr);
  // A copy's mark stays in front of the number.
  QString prefix;
  const QString upc = DeedNormFold(nr);
  if (upc.startsWith(QStringLiteral("COPIE XEROX"))) {
    prefix = QStringLiteral("Copie xerox ");
    nr = TrimBlanks(nr.mid(11));
  } else if (upc.startsWith(QStringLiteral("COPIE FIDELA"))) {
    prefix = QStringLiteral("Copie fidel\u0103 ");
    nr = TrimBlanks(nr.mid(12));
  } else if (upc.startsWith(QStringLiteral("COPIE"))) {
    prefix = QStringLiteral("Copie ");
    nr = TrimBlanks(nr.mid(5));
  }
  nr = CollapseSpaces(nr.replace(QStringLiteral(","), QStringLiteral(" ,"))) + u' ';
  newNumber = nr;
  QString up = DeedNormFold(nr).replace(u'-', u' ');
  for (const TItemDeedAlteRec& k : FLstDeedAnteTypes) {
    if (!up.startsWith(k.idName)) continue;
    newNumber = prefix + CleanNumber(newNumber.mid(k.idName.size()));
    newNumber.replace(QStringLiteral(" ,"), QStringLiteral(","));
    return AdjustDeedType(aDeedType, k.idDT, aut);
  }
  nr.replace(QStringLiteral(" ,"), QStringLiteral(","));
  newNumber = nr;
  up = DeedNormFold(nr).replace(u'-', u' ');
  auto take = [&](qsizetype pos, qsizetype len, bool withPrefix) {
    newNumber = (withPrefix ? prefix : QString()) + CleanNumber(QString(newNumber).remove(pos, len));
  };
  for (int row = kDeedTypeCount - 1; row >= 0; --row) {
    const TItemDeedShRec r = GetDeedTypeItem(row);
    const QString a = FiltruNrAbbrev(!r.nmPresc.isEmpty() ? r.nmPresc : r.nmPrescSh);
    if (a.isEmpty() || !up.startsWith(a)) continue;
    take(0, a.size(), false);
    return AdjustDeedType(aDeedType, static_cast<int16_t>(row), aut);
  }
  for (int row = kDeedTypeCount - 1; row >= 0; --row) {
    const TItemDeedShRec r = GetDeedTypeItem(row);
    if (r.idName.isEmpty() || !up.startsWith(r.idName)) continue;
    take(0, r.idName.size(), false);
    return AdjustDeedType(aDeedType, static_cast<int16_t>(row), aut);
  }
  for (const TItemDeedDependentRec& k : FLstDeedStrDependentTypes) {
    if (k.idName.isEmpty() || !up.startsWith(k.idName) || !aut.contains(k.SubStrAut)) continue;
    take(0, k.idName.size(), true);
    autPart = k.SubStrAut;
    return AdjustDeedType(aDeedType, k.idDT, aut);
  }
  for (const TItemDeedDependentBaseRec& k : FLstDeedDependentBaseTypes) {
    if (k.idName.isEmpty() || k.idBaseDT != aDeedType) continue;
    const qsizetype pos = up.indexOf(k.idName);
    if (pos < 0) continue;
    take(pos, k.idName.size(), true);
    return AdjustDeedType(aDeedType, k.idDT, aut);
  }
  for (const TItemDeedAlteRec& k : FLstDeedAlteTypes) {
    if (k.idName.isEmpty() || !up.startsWith(k.idName)) continue;
    take(0, k.idName.size(), true);
    return AdjustDeedType(aDeedType, k.idDT, aut);
  }
  take(0, 0, true);
  return AdjustDeedType(aDeedType, aDeedType, aut);
}

QString TFiltruNrAct::ClearDeedDate(const QString& nrIn, double date) const {
  if (!FActive || date < 1e-8) return nrIn;
  const QString d = DateToStrOrEmpty(date, FormatSettings());
  if (d.isEmpty()) return nrIn;
  static const QString kPrefixes[4] = {QStringLiteral(" DIN "), QStringLiteral("/ "), QStringLiteral("/"), QString()};
  QString nr = nrIn;
  for (int k = 0; k < 4 && nr.contains(d); ++k) {
    if (k == 0) nr.prepend(u' ');
    const QString pat = kPrefixes[k] + d;
    const qsizetype p = nr.indexOf(pat, 0, k == 0 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (p >= 0) nr.remove(p, pat.size());
  }
  return TrimBlanks(nr);
}

}  // namespace plovit::cadastre
