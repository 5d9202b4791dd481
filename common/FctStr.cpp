// Message placeholders, one-line escapes, case, trimming, removal,
// replacement and fixed width.
#include "FctStr.h"

#include "ConvVal.h"
#include <algorithm>

namespace plovit {

namespace {
const QString kDots = QStringLiteral("...");

// Working copy for the comparison options: folded to 7 bits first, then ASCII
// upper case.
QString Prepare(const QString& s, bool ignoreCase, bool ignoreDiacritics) {
  QString r = ignoreDiacritics ? QString::fromLatin1(UnicodeToAscii(s)) : s;
  return ignoreCase ? UpperAscii(r) : r;
}

bool IsCtrlLetter(QChar c) { return c == u't' || c == u'n' || c == u'r'; }
bool IsCtrlChar(QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; }
}  // namespace

// ------------------------------------------------------------ replacement
QString ReplaceAll(const QString& text, const QString& oldStr, const QString& newStr) {
  if (text.isEmpty() || oldStr.isEmpty()) return text;
  QString r = text;
  return r.replace(oldStr, newStr, Qt::CaseSensitive);
}

QString ReplaceFirst(const QString& text, const QString& oldStr, const QString& newStr) {
  if (text.isEmpty() || oldStr.isEmpty()) return text;
  const qsizetype p = text.indexOf(oldStr);
  if (p < 0) return text;
  QString r = text;
  return r.replace(p, oldStr.size(), newStr);
}

QString ReplaceOnce(const QString& text, const QString& oldStr, const QString& newStr) {
  return ReplaceFirst(text, oldStr, newStr);
}

QString ReplaceLast(const QString& text, const QString& oldStr, const QString& newStr) {
  if (text.isEmpty() || oldStr.isEmpty()) return text;
  qsizetype last = -1;
  for (qsizetype p = text.indexOf(oldStr); p >= 0; p = text.indexOf(oldStr, p + oldStr.size()))
    last = p;
  if (last < 0) return text;
  QString r = text;
  return r.replace(last, oldStr.size(), newStr);
}

// ----------------------------------------------------------- placeholders
QString FillMsg(const QString& msg, const QString& value) { return ReplaceFirst(msg, kDots, value); }

QString FillMsgIf(const QString& msg, const QString& value) {
  return value.isEmpty() ? msg : FillMsg(msg, value);
}

QString FillMsgAll(const QString& msg, const QString& value) { return ReplaceAll(msg, kDots, value); }

QString FillMsgSecond(const QString& msg, const QString& value) {
  const qsizetype p = msg.indexOf(kDots);
  if (p < 0) return msg;
  const qsizetype cut = p + kDots.size();
  return msg.left(cut) + FillMsg(msg.mid(cut), value);
}

QString FillMsgLast(const QString& msg, const QString& value) { return ReplaceLast(msg, kDots, value); }

QString FillMsgArgs(const QString& msg, const TStringsArray& values, bool fillEmpty) {
  // Each value takes the first placeholder left after the values before it:
  // a "..." inside a value filled in is text, never a placeholder.
  QString r = msg;
  qsizetype from = 0;
  for (const QString& v : values) {
    const qsizetype at = r.indexOf(kDots, from);
    if (at < 0) break;
    if (fillEmpty || !v.isEmpty()) {
      r.replace(at, kDots.size(), v);
      from = at + v.size();
    } else {
      from = at + kDots.size();
    }
  }
  return r;
}

// ------------------------------------------------------- one-line escapes
QString ReplaceCtrlChars(const QString& text) {
  // A text with no backslash and no tab or line break comes out as it is.
  const QChar* c = text.constData();
  const QChar* const end = c + text.size();
  while (c != end && *c != u'\\' && *c != u'\t' && *c != u'\n' && *c != u'\r') ++c;
  if (c == end) return text;
  QString out;
  out.reserve(text.size() + 8);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = text.at(i);
    if (c == u'\\') {
      qsizetype k = 0;
      while (i + k < n && text.at(i + k) == u'\\') ++k;
      const bool beforeEscape =
          i + k < n && (IsCtrlLetter(text.at(i + k)) || IsCtrlChar(text.at(i + k)));
      out += QString(beforeEscape ? 2 * k : k, u'\\');
      i += k;
      continue;
    }
    if (c == u'\t') out += QStringLiteral("\\t");
    else if (c == u'\n') out += QStringLiteral("\\n");
    else if (c == u'\r') out += QStringLiteral("\\r");
    else out += c;
    ++i;
  }
  return out;
}

QString RestoreCtrlChars(const QString& text) {
  if (!text.contains(u'\\')) return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = text.at(i);
    if (c != u'\\') {
      out += c;
      ++i;
      continue;
    }
    qsizetype m = 0;
    while (i + m < n && text.at(i + m) == u'\\') ++m;
    if (i + m < n && IsCtrlLetter(text.at(i + m))) {
      const QChar letter = text.at(i + m);
      out += QString(m / 2, u'\\');
      if (m % 2) out += letter == u't' ? QChar(u'\t') : letter == u'n' ? QChar(u'\n') : QChar(u'\r');
      else out += letter;
      i += m + 1;
    } else {
      out += QString(m, u'\\');
      i += m;
    }
  }
  return out;
}

// ------------------------------------------------------------------ case

QString UpperStr(const QString& text) {
  QString r = text;
  for (QChar& c : r) c = UpperChar(c);
  return r;
}

QString LowerStr(const QString& text) {
  QString r = text;
  for (QChar& c : r) c = LowerChar(c);
  return r;
}

QString UpperAscii(const QString& text) {
  // A text without a lower-case letter is given back shared, not copied.
  const QChar* b = text.constData();
  const QChar* e = b + text.size();
  const QChar* first = std::find_if(b, e, [](QChar c) { return c >= u'a' && c <= u'z'; });
  if (first == e) return text;
  QString r = text;
  for (auto it = r.begin() + (first - b); it != r.end(); ++it)
    if (*it >= u'a' && *it <= u'z') *it = QChar(char16_t(it->unicode() - 32));
  return r;
}

QByteArray UpperAsciiA(const QByteArray& text) {
  QByteArray r = text;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

QString ProperCase(const QString& text) {
  // Every character lower case, the first one and each one after a blank,
  // ",", "-", ".", ";" or a digit upper case (case changes leave those
  // characters as they are, so the original text tells where). A text
  // already so is given back shared.
  const auto isBreak = [](QChar c) {
    return c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u';' || (c >= u'0' && c <= u'9');
  };
  const auto cased = [&](qsizetype i) {
    const QChar low = LowerChar(text.at(i));
    return i == 0 || isBreak(text.at(i - 1)) ? UpperChar(low) : low;
  };
  qsizetype i = 0;
  while (i < text.size() && cased(i) == text.at(i)) ++i;
  if (i == text.size()) return text;
  QString r = text;
  for (QChar* p = r.data(); i < r.size(); ++i) p[i] = cased(i);
  return r;
}

QString SentenceCase(const QString& text) { return UpperFirst(LowerStr(text)); }

QString UpperFirst(const QString& text) {
  if (text.isEmpty()) return text;
  QString r = text;
  r[0] = UpperChar(r.at(0));
  return r;
}

QString LowerFirst(const QString& text) {
  if (text.isEmpty()) return text;
  QString r = text;
  r[0] = LowerChar(r.at(0));
  return r;
}

QString LowerFirstUnless(const QString& text, const QString& prefix) {
  if (!prefix.isEmpty() && text.startsWith(prefix)) return text;
  return LowerFirst(text);
}

// ---------------------------------------------------- characters, counts
bool CharInArray(QChar c, std::initializer_list<QChar> chars) {
  for (QChar x : chars)
    if (x == c) return true;
  return false;
}

bool CharInStr(QChar c, const QString& text) { return text.contains(c); }
int CountChar(const QString& text, QChar c) { return int(text.count(c)); }
int CharCount(const QString& text, QChar c) { return CountChar(text, c); }
int CountCharA(const QByteArray& text, char c) { return int(text.count(c)); }

bool IsDigitChar(QChar c) {
  if (c >= u'0' && c <= u'9') return true;
  return c.unicode() > 0xFF && !c.isSurrogate() && c.category() == QChar::Number_DecimalDigit;
}

bool IsAllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!IsDigitChar(c)) return false;
  return true;
}

QChar FirstCharDef(const QString& text, QChar def) { return text.isEmpty() ? def : text.at(0); }
QChar FirstChar(const QString& text, QChar def) { return FirstCharDef(text, def); }
QChar LastChar(const QString& text, QChar def) { return text.isEmpty() ? def : text.back(); }

bool FirstCharIs(QChar c, const QString& text, bool ignoreCase) {
  if (text.isEmpty()) return false;
  return ignoreCase ? UpperChar(text.at(0)) == UpperChar(c) : text.at(0) == c;
}

bool LastCharIs(QChar c, const QString& text, bool ignoreCase) {
  if (text.isEmpty()) return false;
  return ignoreCase ? UpperChar(text.back()) == UpperChar(c) : text.back() == c;
}

// ------------------------------------------------------ trimming, removal
QString TrimBlanks(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text.at(b) == u' ') ++b;
  while (e > b && text.at(e - 1) == u' ') --e;
  if (b == 0 && e == text.size()) return text;
  return text.mid(b, e - b);
}

QByteArray TrimBlanksA(const QByteArray& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text.at(b) == ' ') ++b;
  while (e > b && text.at(e - 1) == ' ') --e;
  return text.mid(b, e - b);
}

QString DelChar(const QString& text, QChar c) {
  QString r = text;
  return r.remove(c);
}

QString DelFirstChar(const QString& text) { return text.isEmpty() ? text : text.mid(1); }
QString DelFirstCharIf(const QString& text, QChar c) {
  return !text.isEmpty() && text.at(0) == c ? text.mid(1) : text;
}
QString DelLastChar(const QString& text) { return text.isEmpty() ? text : text.left(text.size() - 1); }
QString DelLastCharIf(const QString& text, QChar c) {
  return !text.isEmpty() && text.back() == c ? text.left(text.size() - 1) : text;
}
QString DelTrailingChars(const QString& text, QChar c) {
  qsizetype e = text.size();
  while (e > 0 && text.at(e - 1) == c) --e;
  return text.left(e);
}

QString DelCtrlCharsAll(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (QChar c : text)
    if (c.unicode() >= 32) r += c;
  return r;
}

QString DelDigits(const QString& text) {
  QString r;
  for (QChar c : text)
    if (!IsDigitChar(c)) r += c;
  return r;
}

QString KeepDigits(const QString& text) {
  QString r;
  for (QChar c : text)
    if (IsDigitChar(c)) r += c;
  return r;
}

QString DelSubStr(const QString& text, const QString& sub, bool ignoreCase, bool ignoreDiacritics) {
  if (text.isEmpty() || sub.isEmpty()) return text;
  const QString t = Prepare(text, ignoreCase, ignoreDiacritics);
  const QString s = Prepare(sub, ignoreCase, ignoreDiacritics);
  const qsizetype p = t.indexOf(s);
  if (p < 0) return text;
  QString r = text;
  return r.remove(p, s.size());
}

QString DelPrefix(const QString& text, const QString& prefix, bool ignoreCase, bool ignoreDiacritics) {
  if (text.isEmpty() || prefix.isEmpty()) return text;
  const QString t = Prepare(text, ignoreCase, ignoreDiacritics);
  const QString s = Prepare(prefix, ignoreCase, ignoreDiacritics);
  if (!t.startsWith(s)) return text;
  return text.mid(s.size());
}

QString DelPrefixAny(const QString& text, const TStringsArray& prefixes, bool ignoreCase,
                     bool ignoreDiacritics) {
  for (const QString& p : prefixes) {
    const QString r = DelPrefix(text, p, ignoreCase, ignoreDiacritics);
    if (r.size() != text.size()) return r;
  }
  return text;
}

QString ReplacePrefix(const QString& text, const QString& prefix, const QString& newPrefix,
                      bool ignoreCase, bool ignoreDiacritics) {
  const QString r = DelPrefix(text, prefix, ignoreCase, ignoreDiacritics);
  return r.size() != text.size() ? newPrefix + r : text;
}

QString DelSuffix(const QString& text, const QString& suffix, bool ignoreCase) {
  if (text.isEmpty() || suffix.isEmpty() || text.size() < suffix.size()) return text;
  const QString tail = text.right(suffix.size());
  const bool same = ignoreCase ? UpperAscii(tail) == UpperAscii(suffix) : tail == suffix;
  return same ? text.left(text.size() - suffix.size()) : text;
}

QString DelSuffixAll(const QString& text, const QString& suffix, bool ignoreCase) {
  QString r = text;
  while (!r.isEmpty() && !suffix.isEmpty()) {
    const QString d = DelSuffix(r, suffix, ignoreCase);
    if (d.size() == r.size()) break;
    r = d;
  }
  return r;
}

QString DelSubNoCase(const QString& text, const QString& sub) {
  return TrimBlanks(DelSubStr(text, sub, true, false));
}

QString CutAtSubNoCase(const QString& text, const QString& sub) {
  if (sub.isEmpty()) return TrimBlanks(text);
  const qsizetype p = UpperAscii(text).indexOf(UpperAscii(sub));
  return TrimBlanks(p < 0 ? text : text.left(p));
}

QString CollapseRepeats(const QString& text, const QString& sep) {
  QString r = TrimBlanks(text);
  if (sep.isEmpty()) return r;
  const QString twice = sep + sep;
  while (r.contains(twice)) r.replace(twice, sep);
  return r;
}

QString CollapseRepeatChar(const QString& text, QChar c) {
  const QString t = TrimBlanks(text);
  bool repeated = false;
  for (qsizetype i = 1; i < t.size() && !repeated; ++i) repeated = t.at(i) == c && t.at(i - 1) == c;
  if (!repeated) return t;
  QString r;
  r.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i)
    if (!(t.at(i) == c && !r.isEmpty() && r.back() == c)) r += t.at(i);
  return r;
}

QString CollapseSpaces(const QString& text) { return CollapseRepeatChar(text, u' '); }

QString JoinLines(const QString& text, bool collapse) {
  if (!text.contains(u'\n') && !text.contains(u'\r')) return collapse ? CollapseSpaces(text) : text;
  QString r = text;
  r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  r.replace(u'\n', u' ');
  r.replace(u'\r', u' ');
  return collapse ? CollapseSpaces(r) : r;
}

QString EllipsisCut(const QString& text, int width) {
  if (width < 1 || width >= text.size()) return text;
  QString r = text.left(width);
  r[width - 1] = QChar(kEllipsis);
  return r;
}

// ---------------------------------------------------------- replacement
QString ReplaceChar(const QString& text, QChar oldC, QChar newC) {
  QString r = text;
  return r.replace(oldC, newC);
}

QByteArray ReplaceCharA(const QByteArray& text, char oldC, char newC) {
  QByteArray r = text;
  return r.replace(oldC, newC);
}

QString ReplaceChars2(const QString& text, QChar c1, QChar c2, QChar newC) {
  QString r = text;
  for (QChar& c : r)
    if (c == c1 || c == c2) c = newC;
  return r;
}

QString ReplaceCharByStr(const QString& text, QChar c, const QString& repl) {
  QString r = text;
  return r.replace(c, repl);
}

QString ReplaceCharsByStrs(const QString& text, QChar c1, QChar c2, QChar c3, const QString& r1,
                           const QString& r2, const QString& r3) {
  return ReplaceCharByStr(ReplaceCharByStr(ReplaceCharByStr(text, c1, r1), c2, r2), c3, r3);
}

QString ReplaceCharAt(const QString& text, int pos, QChar oldC, QChar newC) {
  if (pos < 1 || pos > text.size() || text.at(pos - 1) != oldC) return text;
  QString r = text;
  r[pos - 1] = newC;
  return r;
}

QString FillCharRange(const QString& text, int first, int last, QChar c) {
  if (first < 1 || first > last || last > text.size()) return text;
  QString r = text;
  for (int i = first - 1; i < last; ++i) r[i] = c;
  return r;
}

QString ReplaceCharInRange(const QString& text, int first, int last, QChar oldC, QChar newC) {
  if (first < 1 || first > last || last > text.size()) return text;
  QString r = text;
  for (int i = first - 1; i < last; ++i)
    if (r.at(i) == oldC) r[i] = newC;
  return r;
}

QByteArray ReplaceCharInRangeA(const QByteArray& text, int first, int last, char oldC, char newC) {
  if (first < 1 || first > last || last > text.size()) return text;
  QByteArray r = text;
  for (int i = first - 1; i < last; ++i)
    if (r.at(i) == oldC) r[i] = newC;
  return r;
}

QString ReplaceAllAnsiWide(const QString& text, QByteArray& twin, const QByteArray& oldA,
                           const QString& newStr) {
  if (oldA.isEmpty()) return text;
  qsizetype p = twin.indexOf(oldA);
  if (p < 0) return text;
  QString restW = text;
  QByteArray restA = twin;
  QString resW;
  QByteArray resA;
  const QByteArray newA = EncodeCodePage(newStr, kCodePageAnsi);
  while (p >= 0 && !restW.isEmpty() && !restA.isEmpty()) {
    resW += restW.left(p) + newStr;
    resA += restA.left(p) + newA;
    restW = restW.mid(p + oldA.size());
    restA = restA.mid(p + oldA.size());
    p = restA.indexOf(oldA);
  }
  twin = resA + restA;
  return resW + restW;
}

QString OverwriteAt(const QString& text, const QString& sub, int pos) {
  if (sub.isEmpty() || pos < 1) return text;
  QString r = text;
  const qsizetype need = qsizetype(pos) + sub.size() - 1;
  if (r.size() < need) r += QString(need - r.size(), u' ');
  r.replace(pos - 1, sub.size(), sub);
  return r;
}

QByteArray InsertMarkA(const QByteArray& text, const QByteArray& sub, int pos) {
  if (sub.isEmpty() || pos < 1) return text;
  QByteArray r = text;
  const qsizetype need = qsizetype(pos) + sub.size() - 1;
  if (r.size() < need) r += QByteArray(need - r.size(), ' ');
  r.replace(pos - 1, sub.size(), sub);
  return r;
}

QString InsertAfterChar(const QString& text, QChar c, QChar inserted) {
  QString r;
  r.reserve(text.size() + 4);
  for (QChar x : text) {
    r += x;
    if (x == c) r += inserted;
  }
  return r;
}

QString InsertBeforeDigit(const QString& sub, const QString& text, const QString& inserted,
                          bool ignoreCase) {
  if (sub.isEmpty() || text.isEmpty()) return text;
  const qsizetype p = ignoreCase ? UpperAscii(text).indexOf(UpperAscii(sub)) : text.indexOf(sub);
  if (p < 0) return text;
  const qsizetype after = p + sub.size();
  if (after >= text.size() || !IsDigitChar(text.at(after))) return text;
  QString r = text;
  return r.insert(after, inserted);
}

QString SpaceBeforeChar(const QString& text, QChar c) {
  QString r;
  r.reserve(text.size() + 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) == c && i > 0 && text.at(i - 1) != u' ') r += u' ';
    r += text.at(i);
  }
  return r;
}

QString SpaceAfterChar(const QString& text, QChar c) {
  QString r;
  r.reserve(text.size() + 4);
  for (qsizetype i = 0; i < text.size(); ++i) {
    r += text.at(i);
    if (text.at(i) == c && i + 1 < text.size()) {
      const QChar n = text.at(i + 1);
      if (n != u' ' && n != u',' && n != u'.' && n != u':' && n != u';') r += u' ';
    }
  }
  return r;
}

QString TidyCharSpacing(const QString& text, QChar c) {
  QString r = CollapseSpaces(text);
  r = ReplaceAll(r, QString(u' ') + c, QString(c));
  const qsizetype first = r.indexOf(c);
  if (first >= 0) {
    QString out = r.left(first);
    for (qsizetype i = first; i < r.size(); ++i) {
      out += r.at(i);
      if (r.at(i) == c && i + 1 < r.size() && r.at(i + 1) != u' ') out += u' ';
    }
    r = out;
  }
  return ReplaceAll(r, QString(c) + u' ' + c, QString(c) + c);
}

QString ReplaceListSeps(const QString& text, QChar c) {
  return TrimBlanks(ReplaceChar(ReplaceChar(text, u',', c), u';', c));
}

QString ReplaceSeparators(const QString& text, const QString& repl, bool withFullStop) {
  QString r = text;
  for (const char16_t s : {u'/', u'\\', u'_', u',', u';'}) r = ReplaceAll(r, QString(QChar(s)), repl);
  if (withFullStop) r = ReplaceAll(r, QStringLiteral("."), repl);
  return TrimBlanks(CollapseSpaces(r));
}

QByteArray ReplaceSeparatorsA(const QByteArray& text, const QByteArray& repl, bool withFullStop) {
  QByteArray r = text;
  const char* seps = withFullStop ? "/\\_,;." : "/\\_,;";
  for (const char* s = seps; *s; ++s) r.replace(*s, repl);
  qsizetype b = 0, e = r.size();
  while (b < e && static_cast<unsigned char>(r.at(b)) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(r.at(e - 1)) <= 32) --e;
  r = r.mid(b, e - b);
  while (r.contains("  ")) r.replace("  ", " ");
  return r;
}

QString MakeDashName(const QString& text) {
  if (text.isEmpty()) return text;
  QString r = TrimBlanks(text);
  QString out;
  out.reserve(r.size());
  for (QChar c : r) {
    if (c == u';' || c == u',' || c == u'*' || c == u' ') out += u'-';
    else if (!IsCtrlChar(c)) out += c;
  }
  return out;
}

QString DoubleAmpersands(const QString& text) { return ReplaceAll(text, QStringLiteral("&"), QStringLiteral("&&")); }
QString IfEmptyStr(const QString& text, const QString& def) { return text.isEmpty() ? def : text; }
QString StrElse(const QString& text, const QString& def) { return IfEmptyStr(text, def); }
QString StrOrDefault(const QString& text, const QString& def) { return IfEmptyStr(text, def); }

QString ReverseStr(const QString& text) {
  QString r = text;
  std::reverse(r.begin(), r.end());
  return r;
}

QString PadLeftCh(const QString& text, QChar c, int length) {
  return text.size() >= length ? text : QString(length - text.size(), c) + text;
}

QString PadRightCh(const QString& text, QChar c, int length) {
  return text.size() >= length ? text : text + QString(length - text.size(), c);
}

QString AppendChar(const QString& text, QChar c, bool onlyWhenMissing) {
  if (text.isEmpty()) return text;
  if (onlyWhenMissing && text.back() == c) return text;
  return text + c;
}

QString CharStr(QChar c, int count) { return count <= 0 ? QString() : QString(count, c); }

QString RepeatStr(const QString& text, int count) { return count <= 0 ? QString() : text.repeated(count); }

QString BlanksLike(const QString& text) { return QString(text.size(), u' '); }

QString AlignLeftFix(const QString& text, int width) {
  if (width <= 0) return QString();
  return PadRightCh(text, u' ', width).left(width);
}

QString AlignRightFix(const QString& text, int width) {
  if (width <= 0) return QString();
  return PadLeftCh(text, u' ', width).left(width);
}

void SplitInTwoLines(const QString& text, QString& first, QString& second) {
  const QString t = TrimBlanks(text);
  const int len = int(t.size());
  const int half = len / 2;
  int b = 0;
  for (int k = 0; half - k >= 1 && b == 0; ++k) {
    if (t.at(half - k - 1) == u' ') b = half - k;
    else if (half + k + 1 <= len && t.at(half + k) == u' ') b = half + k + 1;
  }
  if (b == 0) {
    first = t;
    second.clear();
  } else {
    first = t.left(b - 1);
    second = t.mid(b);
  }
}

void StrToBuffer(char16_t* buffer, const char16_t* source, int maxChars) {
  if (!buffer) return;
  int i = 0;
  if (source)
    for (; i < maxChars && source[i]; ++i) buffer[i] = source[i];
  buffer[i < 0 ? 0 : i] = 0;
}

void SwapStr(QString& a, QString& b) { a.swap(b); }
void SwapInt32(int32_t& a, int32_t& b) { std::swap(a, b); }

}  // namespace plovit
