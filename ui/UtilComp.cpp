#include "UtilComp.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <charconv>
#include <cmath>

#include "FctConv.h"
#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit {

const QChar kAngleMarks[11] = {QChar(0x00B0), QChar(0x00BA), QChar(0x02DA), QChar('d'),
                               QChar('o'),    QChar('\''),   QChar(0x2019), QChar('"'),
                               QChar(0x201D), QChar('_'),    QChar('~')};
const char* const kCadColorNames[7] = {"red", "yellow", "green", "cyan",
                                       "blue", "magenta", "white"};

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' '); }

bool NoRange(double min, double max) { return std::fabs(min - max) < kNoRangeEps; }

bool IsControlKey(QChar ch) { return ch.unicode() < 0x20 && ch.unicode() != 0x0D; }

bool InLatin1Set(QChar ch, const char* set) {
  if (ch.unicode() > 0xFF) return false;
  for (const char* p = set; *p; ++p)
    if (ch.unicode() == static_cast<unsigned char>(*p)) return true;
  return false;
}

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool IsHexDigit(QChar c) {
  const ushort u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

QChar UpperAsciiLetter(QChar c) {
  return (c.unicode() >= 'a' && c.unicode() <= 'z') ? QChar(c.unicode() - 32) : c;
}

bool IsHemisphere(QChar c) {
  const ushort u = c.unicode();
  return u == 'E' || u == 'N' || u == 'S' || u == 'W';
}

// Reads a run of hexadecimal digits (at least one, nothing after them).
std::optional<uint64_t> ReadHexDigits(QStringView s, int maxDigits) {
  if (s.isEmpty() || s.size() > maxDigits) return std::nullopt;
  uint64_t v = 0;
  for (QChar c : s) {
    if (!IsHexDigit(c)) return std::nullopt;
    v = v * 16 + static_cast<uint64_t>(QString(c).toUInt(nullptr, 16));
  }
  return v;
}

}  // namespace

std::optional<double> ReadRealInvariant(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  const qsizetype start = i;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  qsizetype digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype expDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  QByteArray ascii = text.mid(start).toLatin1();
  const char* first = ascii.constData();
  if (*first == '+') ++first;
  double v = 0;
  auto r = std::from_chars(first, ascii.constData() + ascii.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is not a value.
    const bool huge = ascii.contains('e') || ascii.contains('E')
                          ? !ascii.contains("e-") && !ascii.contains("E-")
                          : true;
    if (huge) return std::nullopt;
    return *first == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc() || r.ptr != ascii.constData() + ascii.size()) return std::nullopt;
  return v;
}

std::optional<int64_t> ReadInt64Invariant(const QString& text) {
  QStringView s(text);
  qsizetype i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  s = s.mid(i);
  bool neg = false;
  if (!s.isEmpty() && (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-'))) {
    neg = s[0] == QLatin1Char('-');
    s = s.mid(1);
  }
  if (s.isEmpty()) return std::nullopt;
  int base = 10;
  if (s.startsWith(QLatin1String("0x")) || s.startsWith(QLatin1String("0X"))) {
    base = 16;
    s = s.mid(2);
  } else if (s[0] == QLatin1Char('$') || s[0] == QLatin1Char('x') || s[0] == QLatin1Char('X')) {
    base = 16;
    s = s.mid(1);
  }
  if (s.isEmpty()) return std::nullopt;
  uint64_t v = 0;
  const uint64_t limit = neg ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  for (QChar c : s) {
    int d;
    if (base == 10) {
      if (!IsDigit(c)) return std::nullopt;
      d = c.unicode() - '0';
    } else {
      if (!IsHexDigit(c)) return std::nullopt;
      const ushort u = c.unicode();
      d = u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
    }
    if (v > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      // Hexadecimal forms wrap like the platform reader's 64-bit two's complement.
      if (base == 16 && !neg && v <= (UINT64_MAX - static_cast<uint64_t>(d)) / 16) {
        v = v * 16 + static_cast<uint64_t>(d);
        continue;
      }
      return std::nullopt;
    }
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  if (neg) return static_cast<int64_t>(0 - v);
  return static_cast<int64_t>(v);
}

int CheckRealText(const QString& text, double min, double max) {
  const auto v = ReadRealInvariant(TrimBlanks(text));
  if (!v) return 1;
  if (NoRange(min, max)) return 0;
  return (min <= *v && *v <= max) ? 0 : 2;
}

int CheckIntText(const QString& text, int min, int max) {
  const auto v = ReadInt64Invariant(TrimBlanks(text));
  if (!v) return 1;
  return (*v < min || *v > max) ? 2 : 0;
}

int CheckHexText(const QString& text, int min, int max) {
  QString s = StripNumberPrefix(text);
  bool neg = false;
  if (s.startsWith(QLatin1Char('-'))) {
    neg = true;
    s.remove(0, 1);
  }
  s = TrimBlanks(s);
  const auto raw = ReadHexDigits(s, 8);
  if (!raw) return 1;
  int64_t v = static_cast<int32_t>(static_cast<uint32_t>(*raw));
  if (neg) v = -v;
  if (max <= min) return 0;
  return (v < min || v > max) ? 2 : 0;
}

int CheckAngleText(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double min,
                   double max) {
  int code = 0;
  const double v = StrToAngleEx(text, chGrd, chMin, chSec, 0, code);
  if (code != 0) return 1;
  if (NoRange(min, max)) return 0;
  return (min <= v && v <= max) ? 0 : 2;
}

int CheckCadColorText(const QString& text) {
  if (CheckIntText(text, 1, 255) == 0) return 0;
  for (const char* name : kCadColorNames)
    if (text == QLatin1String(name)) return 0;
  return 1;
}

double StrToRealRange(const QString& text, double min, double max, double def) {
  const auto v = ReadRealInvariant(text);
  if (!v) return def;
  if (NoRange(min, max) || (min <= *v && *v <= max)) return *v;
  return def;
}

double StrToRealZ(const QString& text) { return ReadRealInvariant(text).value_or(0.0); }

int64_t HexStrToInt64Range(const QString& text, int min, int max, int def) {
  QString s = StripNumberPrefix(text);
  bool neg = false;
  if (s.startsWith(QLatin1Char('-'))) {
    neg = true;
    s.remove(0, 1);
  }
  const auto raw = ReadHexDigits(s, 16);
  if (!raw) return def;
  int64_t v = static_cast<int64_t>(*raw);
  if (neg) v = static_cast<int64_t>(0 - *raw);
  if (min == max) return v;
  return (v >= min && v <= max) ? v : def;
}

int64_t HexStrToInt64(const QString& text) {
  QString s = StripNumberPrefix(text);
  bool neg = false;
  if (s.startsWith(QLatin1Char('-'))) {
    neg = true;
    s.remove(0, 1);
  }
  const auto raw = ReadHexDigits(s, 16);
  if (!raw) return 0;
  return neg ? static_cast<int64_t>(0 - *raw) : static_cast<int64_t>(*raw);
}

double StrToAngleEx(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double def,
                    int& code) {
  QString s = TrimBlanks(text);
  bool negative = false;
  if (s.size() >= 2) {
    const QChar first = UpperAsciiLetter(s[0]);
    if (IsHemisphere(first)) {
      negative = first == QLatin1Char('S') || first == QLatin1Char('W');
      s.remove(0, 1);
      if (s.size() > 1 && (s[0] == QLatin1Char(' ') || s[0] == QLatin1Char(','))) s.remove(0, 1);
      s = TrimBlanks(s);
    } else {
      const QChar last = UpperAsciiLetter(s.back());
      if (IsHemisphere(last)) {
        negative = last == QLatin1Char('S') || last == QLatin1Char('W');
        s.chop(1);
        s = TrimBlanks(s);
        if (s.size() > 1 && (s.back() == QChar(0x00B0) || s.back() == QChar(0x00BA))) {
          s.chop(1);
          s = TrimBlanks(s);
        }
      }
    }
  }
  if (AngleTextOk(s, chGrd, chMin, chSec)) {
    const auto v = ReadRealInvariant(s);
    if (!v) {
      code = 1;
      return def;
    }
    code = 0;
    return negative ? -*v : *v;
  }
  code = 1;
  if (s.isEmpty()) return def;
  const QChar semi(';');
  for (QChar mark : {chGrd, chMin, chSec})
    if (!mark.isNull()) s.replace(mark, semi);
  for (QChar mark : kAngleMarks) s.replace(mark, semi);
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  s.remove(QLatin1Char(' '));
  s.replace(QLatin1String(";;"), QLatin1String(";"));
  if (s.endsWith(semi)) s.chop(1);
  while (s.count(semi) > 2) s.remove(s.lastIndexOf(semi), 1);
  QStringList f = s.split(semi);
  while (f.size() < 3) f.append(QString());
  QString d = TrimBlanks(f[0]), m = TrimBlanks(f[1]), sec = TrimBlanks(f[2]);
  if (m.isEmpty()) m = QStringLiteral("0");
  if (sec.isEmpty()) sec = QStringLiteral("0");
  const auto dv = ReadInt64Invariant(d);
  const auto mv = ReadInt64Invariant(m);
  const auto sv = ReadRealInvariant(sec);
  if (!dv || !mv || !sv) return def;
  code = 0;
  const double r = (std::fabs(double(*dv)) * 3600.0 + std::fabs(double(*mv)) * 60.0 +
                    std::fabs(*sv)) / 3600.0;
  return (negative || d.startsWith(QLatin1Char('-'))) ? -r : r;
}

double StrToAngleRange(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double min,
                       double max, double def) {
  int code = 0;
  const double v = StrToAngleEx(text, chGrd, chMin, chSec, def, code);
  if (code == 0 && (NoRange(min, max) || (min <= v && v <= max))) return v;
  return def;
}

QString FormatAngleDMS(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec,
                       QChar signPlus, QChar signMinus, int decimals, bool clearZeros) {
  return FormatDMSText(value, usePlusMinus, chGrd, chMin, chSec, signPlus, signMinus, decimals, clearZeros, 0);
}

QString CadColorText(const QString& text) {
  for (const char* name : kCadColorNames)
    if (text == QLatin1String(name)) return text;
  const int n = StrToIntDefRange(text, 1, 255, 7);
  if (n >= 1 && n <= 7) return QLatin1String(kCadColorNames[n - 1]);
  return QString::number(n);
}

QString NormYN(const QString& text) {
  return text == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
}

QString StripNumberPrefix(const QString& text) {
  QString s = text;
  bool neg = false;
  if (s.startsWith(QLatin1Char('-'))) {
    neg = true;
    s.remove(0, 1);
  }
  if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
  if (s.startsWith(QLatin1String("0x")) || s.startsWith(QLatin1String("0X")) ||
      s.startsWith(QLatin1String("0$")))
    s.remove(0, 2);
  else if (s.startsWith(QLatin1Char('$')))
    s.remove(0, 1);
  return neg ? QLatin1Char('-') + s : s;
}

QString KeepNumberChars(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (c == QLatin1Char(','))
      out += QLatin1Char('.');
    else if (c == QChar(0x2013))
      out += QLatin1Char('-');
    else if (InLatin1Set(c, "+-.0123456789Ee"))
      out += c;
  }
  return out;
}

QString KeepHexChars(const QString& text) {
  QString out;
  for (QChar c : StripNumberPrefix(text))
    if (InLatin1Set(c, "$+-0123456789ABCDEFabcdefx")) out += c;
  return out;
}

QString TrimDecZerosAll(const QString& text) {
  if (!text.contains(QLatin1Char('.')) || text.size() <= 1) return text;
  QString s = text;
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}

QString TrimDecZerosDot(const QString& text) {
  if (!text.contains(QLatin1Char('.')) || text.size() <= 1) return text;
  QString s = text;
  while (s.size() >= 2 && s.endsWith(QLatin1Char('0')) && s[s.size() - 2] != QLatin1Char('.'))
    s.chop(1);
  return s;
}

QString FormatRealFixDot(double value, int width, int decimals) {
  QString s = RealToStrFix(value, decimals);
  if (width > 1) return s.rightJustified(width, QLatin1Char(' '));
  if (width == 0) return TrimDecZerosDot(s);
  return s;
}

bool HasDot(const QString& text) { return text.contains(QLatin1Char('.')); }

QChar DecimalCommaKey(QChar ch, const QString& keptText) {
  if (ch != QLatin1Char(',')) return ch;
  return keptText.contains(QLatin1Char('.')) ? QChar() : QChar(QLatin1Char('.'));
}

bool IsRealKeyChar(QChar ch) { return InLatin1Set(ch, "+-.0123456789Ee") || IsControlKey(ch); }
bool IsIntKeyChar(QChar ch) { return InLatin1Set(ch, "+-0123456789Ee") || IsControlKey(ch); }
bool IsHexKeyChar(QChar ch) {
  return InLatin1Set(ch, "$+-0123456789ABCDEFabcdefx") || IsControlKey(ch);
}
bool IsYesNoKeyChar(QChar ch) {
  switch (ch.unicode()) {
    case 'Y': case 'N': case 'y': case 'n':
    case 0x03: case 0x08: case 0x0A: case 0x0D: case 0x16: case 0x18:
      return true;
    default:
      return false;
  }
}
bool IsAngleTextChar(QChar ch, QChar chGrd, QChar chMin, QChar chSec) {
  for (QChar m : kAngleMarks)
    if (ch == m) return true;
  return ch == chGrd || ch == chMin || ch == chSec;
}
bool IsAngleKeyChar(QChar ch, QChar chGrd, QChar chMin, QChar chSec) {
  return InLatin1Set(ch, " +-.0123456789ENSWensw") || IsAngleTextChar(ch, chGrd, chMin, chSec) ||
         IsControlKey(ch);
}
bool AngleTextOk(const QString& text, QChar chGrd, QChar chMin, QChar chSec) {
  for (QChar c : text)
    if (IsAngleTextChar(c, chGrd, chMin, chSec)) return false;
  return true;
}
QChar LowerAsciiChar(QChar ch) {
  return (ch.unicode() >= 'A' && ch.unicode() <= 'Z') ? QChar(ch.unicode() + 32) : ch;
}

QString QuoteIfHasSep(const QString& text, QChar sep) {
  return text.contains(sep) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

QString StripQuotes(const QString& text) {
  QString s = text;
  if (s.startsWith(QLatin1Char('"'))) s.remove(0, 1);
  if (s.endsWith(QLatin1Char('"'))) s.chop(1);
  return s;
}

int SplitSepLine(const QString& line, QChar sep, TStringsArray& fields) {
  if (line.isEmpty()) return 0;
  QString s = line;
  if (!s.endsWith(sep)) s += sep;
  fields.clear();
  qsizetype start = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == sep) {
      fields.append(StripQuotes(s.mid(start, i - start)));
      start = i + 1;
    }
  }
  return static_cast<int>(fields.size());
}

QString JoinSepFields(QChar sep, const TStringsArray& fields) {
  QString out;
  for (const QString& f : fields) out += QuoteIfHasSep(f, sep) + sep;
  if (!out.isEmpty()) out.chop(1);
  return out;
}

void SplitFields2Raw(const QString& text, QChar sep, QString& field1, QString& field2) {
  const QString s = text + sep;
  const qsizetype p1 = s.indexOf(sep);
  field1 = s.left(p1);
  if (p1 < s.size() - 1) {
    const qsizetype p2 = s.indexOf(sep, p1 + 1);
    field2 = s.mid(p1 + 1, p2 - p1 - 1);
  } else {
    field2.clear();
  }
}

QString StrBeforeFirstSep(const QString& text) {
  static const QString seps[4] = {QStringLiteral(" "), QStringLiteral(","), QStringLiteral(";"),
                                  QStringLiteral("\r\n")};
  qsizetype best = -1;
  for (const QString& sep : seps) {
    const qsizetype p = text.indexOf(sep);
    if (p >= 0 && p < text.size() - 1 && (best < 0 || p < best)) best = p;
  }
  return best < 0 ? text : text.left(best);
}

void SplitInThreeLines(const QString& text, QString& line1, QString& line2, QString& line3) {
  const QString s = TrimBlanks(text);
  const qsizetype n = s.size() / 3;
  qsizetype found = -1;  // 1-based position of the blank
  auto blankAt = [&](qsizetype pos) { return pos >= 1 && pos <= s.size() && s[pos - 1] == ' '; };
  for (qsizetype k = 0; k < n && found < 0; ++k) {
    if (blankAt(n - k))
      found = n - k;
    else if (blankAt(n + k + 1))
      found = n + k + 1;
  }
  if (found < 0) {
    line1 = s;
    line2.clear();
    line3.clear();
    return;
  }
  line1 = s.left(found - 1);
  SplitInTwoLines(s.mid(found), line2, line3);
}

QString MakeSafeNameChars(const QString& text) {
  QString s = TrimBlanks(text);
  for (QChar& c : s) {
    switch (c.unicode()) {
      case '<': c = QChar(0x00AB); break;
      case '>': c = QChar(0x00BB); break;
      case '/': case '\\': case '?': case '=': c = QLatin1Char('_'); break;
      case '"': case '`': c = QLatin1Char('\''); break;
      case ':': c = QLatin1Char('-'); break;
      case '*': c = QChar(0x00B7); break;
      case '|': c = QChar(0x00A6); break;
      case ',': case ';': c = QChar(0x00B8); break;
      default: break;
    }
  }
  return s.left(31);
}

int CountSubStr(const QString& subText, const QString& text) {
  if (subText.isEmpty()) return 0;
  int count = 0;
  qsizetype from = 0;
  while ((from = text.indexOf(subText, from)) >= 0) {
    ++count;
    from += subText.size();
  }
  return count;
}

bool StrArrayContains(const TStringsArray& items, const QString& text) {
  return items.contains(text, Qt::CaseSensitive);
}

int TextWidthPx(const QString& text, const QFont& font) {
  return QFontMetrics(font).horizontalAdvance(text);
}

int ScaleInt(int n, int den, int num) { return MulDiv(n, num, den); }

void FillRectAlpha(QPainter& painter, const QRect& rect, const QColor& color, uint8_t opacity) {
  QColor c = color;
  c.setAlpha(opacity);
  painter.fillRect(rect, c);
}

}  // namespace plovit
