#include "TextNormVUD.h"

#include <QHash>

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>

#include "CodesVUD.h"
#include "ConstVUD.h"
#include "ConvVal.h"
#include "UtilLstStr.h"

namespace plovit::cadastre {


namespace {

const QChar kTextNormComma(ChSepComma);
const QChar kTextNormSemicolon(ChSepSemicolon);

// Runs of blanks made one, then no blank on either side of ",".
QString TextNormCommaRule(const QString& text) {
  if (!text.contains(u' ')) return text;
  QString t = CollapseSpaces(text);
  t.replace(QStringLiteral(" ,"), QStringLiteral(","));
  t.replace(QStringLiteral(", "), QStringLiteral(","));
  return t;
}

QString TextNormJoined(const QString& text) { return TrimBlanks(JoinLines(text, true)); }

// A number of ASCII digits and slashes alone: the cleaners of numbers below
// give it back as it is (no blank, line break, comma or prefix letter in it).
bool TextNormPlainNumber(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || c == u'/')) return false;
  return true;
}

}  // namespace

QString CleanNrTarla(const QString& text) {
  if (TextNormPlainNumber(text)) return text;
  QString t = TextNormJoined(text);
  if (t.isEmpty()) return t;
  t = DelPrefixAny(t, {QStringLiteral("TARLAUA:"), QStringLiteral("TARLAUA"), QStringLiteral("TARLA:"),
                       QStringLiteral("TARLA"), QStringLiteral("T:"), QStringLiteral("T."),
                       QStringLiteral("T ")},
                   true, false);
  return TextNormCommaRule(TrimBlanks(t));
}

QString CleanNrParcela(const QString& text) {
  QString t = TextNormJoined(text);
  if (t.isEmpty()) return t;
  // The use-category codes (constant data), last first.
  static const QStringList codes = [] {
    QStringList l;
    for (int i = CodeTableSize(ctCategFol) - 1; i >= 0; --i) l << CodeText(ctCategFol, i, 1);
    return l;
  }();
  // No code is taken from the front of a plain number unless a code could
  // begin it.
  static const bool codesAreWords = std::all_of(codes.begin(), codes.end(), [](const QString& c) {
    return !c.isEmpty() && !TextNormPlainNumber(c.left(1));
  });
  if (codesAreWords && TextNormPlainNumber(t)) return t;
  QString upper = UpperAscii(t);
  for (const QString& code : codes) {
    if (!upper.startsWith(code) || t.size() <= code.size()) continue;
    const QChar next = t.at(code.size());
    if ((next.isDigit() && next.unicode() < 128) || next == u' ') {
      t = t.mid(code.size());
      upper = UpperAscii(t);
    }
  }
  return TextNormCommaRule(TrimBlanks(t));
}

QString CleanNrTitlu(const QString& text) {
  if (TextNormPlainNumber(text)) return text;
  QString t = TextNormJoined(text);
  if (t.isEmpty()) return t;
  t = DelPrefixAny(t, {QStringLiteral("T.P."), QStringLiteral("T. P."), QStringLiteral("TP:"),
                       QStringLiteral("TP."), QStringLiteral("TP")},
                   true, false);
  return TextNormCommaRule(TrimBlanks(t));
}

QString CleanNrText(const QString& text) {
  QString t = CollapseSpaces(DelChar(TrimBlanks(text), u'"'));
  for (const char16_t* p : {u"NR.", u"NR ", u"NR", u"NUMARUL", u"NUM\u0102RUL", u"NUM\u0103RUL", u"NUMAR",
                            u"NUM\u0102R", u"NUM\u0103R"})
    t = DelPrefix(t, QString::fromUtf16(p), true, false);
  return TrimBlanks(t);
}

QString CompactListText(const QString& text) {
  QString t = DelChar(text, u' ');
  return CollapseRepeatChar(CollapseRepeatChar(t, kTextNormComma), kTextNormSemicolon);
}

QString CompactListBlanks(const QString& text) {
  return CollapseRepeatChar(CollapseRepeatChar(CollapseSpaces(text), kTextNormComma), kTextNormSemicolon);
}

QString CleanMultilineText(const QString& text) {
  return JoinLines(ReplaceChar(RestoreCtrlChars(text), u'\t', u' '), true);
}

QString DropIgnoredNote(const QString& text) {
  if (TrimBlanks(GFiltrMentParc).isEmpty()) return text;
  const QByteArray note = UnicodeToAscii(text).toUpper();
  const QByteArray filter = UnicodeToAscii(GFiltrMentParc).toUpper();
  for (const QByteArray& line : filter.split('\n')) {
    QByteArray l = line;
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty() && note.contains(l)) return QString();
  }
  return text;
}

// ---------------------------------------------------------------- streets

namespace {

// The street type of a first word: the full names ignoring case, then the
// abbreviations folded, then the word with a "." added; 255 when none.
uint8_t TextNormStreetWord(const QString& word) {
  uint8_t t = StreetTypeFromFullName(word);
  if (t == kCodeNone) t = GetStreetTypeIndex(word);
  if (t == kCodeNone && !word.isEmpty()) t = GetStreetTypeIndex(word + QLatin1Char('.'));
  return t;
}

}  // namespace

QString FormatStreetName(const QString& text) {
  if (text.isEmpty()) return text;
  const QString clean = CleanTitleText(text);
  if (clean.isEmpty()) return clean;
  const qsizetype blank = clean.indexOf(u' ');
  const QString word = blank < 0 ? clean : clean.left(blank);
  const uint8_t type = TextNormStreetWord(word);
  if (type != kCodeNone) {
    const QString rest = TrimBlanks(clean.mid(word.size()));
    if (!rest.isEmpty()) return CodeText(ctStreetType, type, 3) + u' ' + NormAddressNameCase(rest);
  }
  return NormAddressNameCase(clean);
}

QString FormatStreetWithType(uint8_t streetType, const QString& name) {
  return CodeText(ctStreetType, streetType, 3) + u' ' + NormAddressNameCase(name);
}

QString SplitStreetType(const QString& text, uint8_t& streetType) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty()) {
    streetType = kCodeNone;
    return t;
  }
  const qsizetype blank = t.indexOf(u' ');
  const QString word = blank < 0 ? t : t.left(blank);
  const uint8_t type = TextNormStreetWord(word);
  if (type == kCodeNone) {
    streetType = 13;
    return t;
  }
  streetType = type;
  return TrimBlanks(t.mid(word.size()));
}

QString NormAddressNameCase(const QString& text) {
  // A unit's addresses name the same few streets many times: the names met
  // by this thread under the present case setting, to their forms.
  struct TMemo {
    QHash<QString, QString> Forms;
    int Tft = -1;
  };
  thread_local TMemo memo;
  if (memo.Tft != int(GNumeStrTFT) || memo.Forms.size() > 4096) {
    memo.Forms.clear();
    memo.Tft = int(GNumeStrTFT);
  }
  if (const auto it = memo.Forms.constFind(text); it != memo.Forms.cend()) return *it;
  // Cleaned before its case is set (a word that a quote or a comma opened
  // takes its case as a word), so that a name set again stays as it is.
  const QString clean = CleanTitleText(text);
  const bool road = clean.startsWith(QLatin1String("DN")) || clean.startsWith(QLatin1String("DJ")) ||
                    clean.startsWith(QLatin1String("DC"));
  QString r = CleanTitleText(FormatTextCase(clean, GNumeStrTFT, true));
  if (road && r.size() > 1)
    for (int i = 0; i < 2; ++i)
      if (r[i] >= u'a' && r[i] <= u'z') r[i] = QChar(char16_t(r[i].unicode() - 32));
  memo.Forms.insert(text, r);
  return r;
}

namespace {

bool TextNormIsRoman(const QString& word) { return RomanToInt(word, true) > 0; }

}  // namespace

QString FormatTextCase(const QString& text, TTextFormatType kind, bool perWord) {
  switch (kind) {
    case tftUpcase: return UpperStr(text);
    case tftTitle: {
      QString r;
      if (!perWord || !text.contains(u' ')) {
        r = ProperCase(text);
      } else {
        QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        for (QString& w : words)
          if (!TextNormIsRoman(w)) w = ProperCase(w);
        r = words.join(u' ');
      }
      if (!r.contains(u'-')) return r;  // none of the abbreviations below
      r.replace(QStringLiteral("G-Ral"), QStringLiteral("G-ral"));
      r.replace(QStringLiteral("C-Dor"), QStringLiteral("C-dor"));
      r.replace(QStringLiteral("D-Tru"), QStringLiteral("D-tru"));
      return r;
    }
    case tftSentence: {
      if (!perWord) return SentenceCase(text);
      QStringList words = text.split(u' ', Qt::SkipEmptyParts);
      if (words.size() == 1 && TextNormIsRoman(words.first())) return text;
      for (QString& w : words)
        if (!TextNormIsRoman(w)) w = LowerStr(w);
      return UpperFirst(words.join(u' '));
    }
    default: return text;
  }
}

QString BlanksToUnderscore(const QString& text, bool upper, bool keepBlanks) {
  QString r = upper ? UpperStr(text) : text;
  if (!keepBlanks) r.replace(u' ', QChar(ChBlankReplacement));
  return r;
}

QString FirstLetterCaseNoDots(const QString& text, bool lowerFirst) {
  QString r = CleanMultilineText(text);
  if (r.isEmpty() || r == QLatin1String("-")) return QString();
  r = lowerFirst ? LowerFirst(r) : UpperFirst(r);
  while (r.endsWith(u'.')) r.chop(1);
  return r;
}

// ------------------------------------------------------------------ lists

namespace {

QString TextNormListSeps(const QString& text) {
  QString t = text;
  t.replace(kTextNormComma, kTextNormSemicolon);
  t.replace(u' ', kTextNormSemicolon);
  return t;
}

}  // namespace

void SplitListToStrings(const QString& text, TStringList* list, bool clearFirst) {
  if (!list || text.isEmpty()) return;
  if (clearFirst) list->Clear();
  TStringsArray fields;
  SplitCsvLine(TextNormListSeps(text), kTextNormSemicolon, fields);
  for (const QString& f : fields) ListAddStr(f, list, false, false);
}

int SplitListToArray(const QString& text, TStringsArray& fields) {
  fields.clear();
  if (text.isEmpty()) return 0;
  return SplitCsvLine(TextNormListSeps(text), kTextNormSemicolon, fields);
}

QString JoinStringsWithSep(const QStringList& strings) {
  const QString sep = TrimBlanks(SepAdr);
  QString r;
  for (const QString& s : strings) {
    QString line = TrimBlanks(s);
    if (line.isEmpty() || line == sep) continue;
    if (!sep.isEmpty() && line.endsWith(sep)) line = TrimBlanks(line.chopped(sep.size()));
    r += line + SepAdr;
  }
  if (!SepAdr.isEmpty() && r.endsWith(SepAdr)) r.chop(SepAdr.size());
  return TrimBlanks(r);
}

QString JoinLinesWithSep(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  return JoinStringsWithSep(t.split(u'\n'));
}

QString JoinThreeUnlessSame(const QString& a, const QString& b, const QString& c, const QString& sep) {
  if (!a.isEmpty() && b == a && c == a) return a;
  if (!a.isEmpty() || !b.isEmpty() || !c.isEmpty()) return a + sep + b + sep + c;
  return QString();
}

QString JoinWithDash(const QString& a, const QString& b) {
  return a.isEmpty() ? QString() : a + u'-' + b;
}

namespace {

QString TextNormJoinRefs(const QStringList& items, const std::function<QString(const QString&)>& form) {
  QString r;
  for (const QString& it : items)
    if (!it.isEmpty()) r += form(it) + QString::fromUtf16(TxtCommaBlank);
  if (r.endsWith(QString::fromUtf16(TxtCommaBlank))) r.chop(2);
  return TrimBlanks(r);
}

}  // namespace

QString JoinParcRefsShort(const QString& landName, const QStringList& items) {
  return TextNormJoinRefs(items, [&](const QString& it) { return it == landName ? QStringLiteral("T") : it; });
}

void SortRomanian(QStringList& texts) {
  QCollator col{QLocale(QLocale::Romanian, QLocale::Romania)};
  col.setCaseSensitivity(Qt::CaseSensitive);
  col.setNumericMode(false);
  col.setIgnorePunctuation(false);
  std::stable_sort(texts.begin(), texts.end(),
                   [&col](const QString& a, const QString& b) { return col.compare(a, b) < 0; });
}

QString JoinParcRefs(const QStringList& items) {
  return TextNormJoinRefs(items, [](const QString& it) { return it; });
}

QString JoinParcRefsWithId(const QString& id, const QString& landName, const QStringList& items) {
  return TextNormJoinRefs(items, [&](const QString& it) { return it == landName ? id : id + u'-' + it; });
}

// ------------------------------------------------------------------ other

int StrToIntAfterComma(const QString& text, int def) {
  const qsizetype comma = text.indexOf(kTextNormComma);
  if (comma < 0) return def;
  double v = 0;
  if (!TryStrToReal(TrimBlanks(text.mid(comma + 1)), v)) return def;
  const double scaled = std::round(v * 1000);
  if (scaled == 0 || !(std::fabs(scaled) < 2147483647.0)) return def;
  return int(scaled);
}

QString IntToWordsRo(int n, bool masculine, bool withDigits) {
  static const char16_t* const units[20] = {
      u"zero", u"unu", u"doi", u"trei", u"patru", u"cinci", u"\u015Fase", u"\u015Fapte", u"opt",
      u"nou\u0103", u"zece", u"unsprezece", u"doisprezece", u"treisprezece", u"patrusprezece",
      u"cincisprezece", u"\u015Faisprezece", u"\u015Faptesprezece", u"optsprezece", u"nou\u0103sprezece"};
  static const char16_t* const tens[10] = {u"", u"", u"dou\u0103zeci", u"treizeci", u"patruzeci",
                                           u"cincizeci", u"\u015Faizeci", u"\u015Faptezeci", u"optzeci",
                                           u"nou\u0103zeci"};
  static const char16_t* const hundreds[10] = {u"", u"o sut\u0103", u"dou\u0103 sute", u"trei sute",
                                               u"patru sute", u"cinci sute", u"\u015Fase sute",
                                               u"\u015Fapte sute", u"opt sute", u"nou\u0103 sute"};
  const QString digits = QString::number(n);
  if (n < 0 || n > 1000) return digits;
  auto below20 = [&](int v) { return QString::fromUtf16(units[v]); };
  auto below100 = [&](int v) {
    if (v < 20) return below20(v);
    QString r = QString::fromUtf16(tens[v / 10]);
    if (v % 10) r += QStringLiteral(" si ") + below20(v % 10);
    return r;
  };
  QString r;
  if (n == 2 && !masculine) r = QStringLiteral("dou\u0103");
  else if (n == 1000) r = QStringLiteral("o mie");
  else if (n >= 100) {
    r = QString::fromUtf16(hundreds[n / 100]);
    if (n % 100) r += u' ' + below100(n % 100);
  } else r = below100(n);
  if (r.isEmpty()) r = digits;
  if (withDigits) r += QStringLiteral(" (") + digits + u')';
  return r;
}

QString GetTextFindCriteria(const QString& cadNo, const QString& tarlas, const QString& parcels,
                            const QString& titles, double areaMin, double areaMax,
                            const QString& unit, int decimals) {
  auto lst = [](const QString& s) { return ReplaceAll(s, QString(kTextNormSemicolon), QString::fromUtf16(TxtSemicolonBlank)); };
  const bool single = !(areaMin < areaMax);
  QString r = QStringLiteral(
      "Num\u0103r cadastral: \u201E...\u201D, Tarla(le): \u201E...\u201D, Parcela(e): \u201E...\u201D, "
      "Num\u0103r titlu(ri): \u201E...\u201D, Suprafa\u0163a");
  r += single ? QStringLiteral(": ...") : QStringLiteral(" din intervalul: ...");
  // The placeholders are filled in order; a value that itself holds "..."
  // cannot take a later placeholder.
  const QString area = single ? RealToStrFix(areaMax, decimals) + unit
                              : u'[' + RealToStrFix(areaMin, decimals) + unit + QStringLiteral(", ") +
                                    RealToStrFix(areaMax, decimals) + unit + u']';
  return FillMsgArgs(r, {cadNo, lst(tarlas), lst(parcels), lst(titles), area}, true);
}

void SplitNrAndDate(const QString& text, QString& nr, double& date, bool& found) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty()) {
    found = false;
    return;
  }
  const QString up = UpperAscii(t);
  for (const char16_t* kw : {u"DIN ", u"/", u"\\"}) {
    const QString key = QString::fromUtf16(kw);
    const qsizetype pos = up.indexOf(key);
    if (pos <= 0) continue;
    if (key.size() > 1) {
      const QChar before = up.at(pos - 1);
      if (before != u' ' && !(before >= u'0' && before <= u'9')) continue;
    }
    const QString num = TrimBlanks(t.left(pos));
    const QString rest = TrimBlanks(t.mid(pos + key.size()));
    int year = 0;
    if (IsIntInRange(rest, 1801, 2499, false) && TryStrToInt(rest, year)) {
      date = double(QDate(1899, 12, 30).daysTo(QDate(year, 1, 1)));
      nr = num;
      found = true;
      return;
    }
    const double d = StrToDateOr0(rest, FmtSetVUD());
    if (d != 0) {
      date = d;
      nr = num;
      found = true;
      return;
    }
  }
}

QString PrefixWithDash(const QString& text, const QString& head) {
  if (text == head || text.startsWith(head + QStringLiteral(" - "))) return text;
  if (!text.isEmpty()) return head + QStringLiteral(" - ") + text;
  return head;
}

namespace {
QString TextNormBeforeComma(const QString& code) {
  const qsizetype comma = code.indexOf(kTextNormComma);
  return comma < 0 ? code : code.left(comma);
}
}  // namespace

bool IsDeedCodePrivate(const QString& code) {
  const QString c = TextNormBeforeComma(code);
  for (const char* k : {"IS", "ISL", "ISI", "IST", "ISN"})
    if (c == QLatin1String(k)) return true;
  return false;
}

bool IsIdMarker(const QString& code) { return TextNormBeforeComma(code) == QLatin1String("ID"); }

bool IsInfoSuplMarkerExt(const QString& code) {
  for (const char* k : {"ISL", "ISI", "IST", "ISN"})
    if (code == QLatin1String(k)) return true;
  return false;
}

int GetIndexIfSet(bool flag, int index) { return flag ? index : -1; }

QString NonEmptyStr(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

QString GetHintErrAlipire(uint8_t operType) {
  if (operType != 2) return QString();
  return QStringLiteral(
      "\u00CEn cazul alipirii pentru evitarea acestei erori debifa\u0163i op\u0163iunea \u201ELoturile "
      "ini\u0163iala sunt alipite\u201D ce se afl\u0103 sub c\u0103su\u0163a de selectare a tipului "
      "opera\u0163iunii cadastrale.");
}

bool MatchTextMask(const QString& text, const QString& mask) {
  if (text.isEmpty() || mask.isEmpty()) return false;
  const QByteArray t = UpperNoDiacritics(JoinLines(text, false));
  QByteArray m = UpperNoDiacritics(mask);
  const uint8_t mode = ParseMaskA(m);
  return MatchMaskModeA(mode, t, m);
}

QString GetNumberAfterPrefixInPath(const QString& prefix, const QString& path) {
  if (prefix.isEmpty() || path.isEmpty()) return QString();
  const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    const QString& part = parts.at(i);
    if (!BeginsWith(prefix, part, true)) continue;
    const QString rest = part.mid(prefix.size());
    if (!rest.isEmpty() && IsAllDigits(rest)) return rest;
  }
  return QString();
}

}  // namespace plovit::cadastre
