// The program number format and value texts of FctStr: reals, integers,
// Booleans, versions, dates, Roman numerals and observation fields.
#include "FctStr.h"

#include <QDate>
#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "WinFct.h"

namespace plovit {

namespace {

// A finite value rounded to 16 significant digits: value = 0.d1d2... × 10^exp,
// digits without trailing zeros; no digits for zero. Held in place: the
// number writers allocate nothing.
struct Dec16 {
  bool neg = false;
  char digits[17] = {};
  int n = 0;  // digits used
  int exp = 0;
};

constexpr uint64_t kPow10u[] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull};

// Round16 for 1 <= |x| < 1e15 (coordinates, lengths, areas) in integer
// arithmetic: |x| = m * 2^k exactly, with 10^(e-1) <= |x| < 10^e, so the 16
// significant digits are |x| * 10^(16-e) rounded to an integer, halves to
// even, as the correctly rounded conversion of the general case gives them.
// The product m * 10^(16-e) stays below 2^103.
// The 16 digits as an integer q (10^15 <= q <= 10^16, 10^16 when they round
// up to the next power of ten) and e, the count of integer digits of |x|.
uint64_t Round16Q(double ax, int& e) {
  const uint64_t bits = std::bit_cast<uint64_t>(ax);
  const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
  const int shift = 1075 - int((bits >> 52) & 0x7FF);  // |x| = m / 2^shift, 3 <= shift <= 52
  e = 1;
  while (ax >= double(kPow10u[e])) ++e;
  const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10u[16 - e];
  uint64_t q = uint64_t(p >> shift);
  const unsigned __int128 rest = p & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest > half || (rest == half && (q & 1))) ++q;
  return q;
}

void Round16Int(double ax, Dec16& d) {
  int e = 1;
  const uint64_t q = Round16Q(ax, e);
  if (q == kPow10u[16]) {  // rounded up to the next power of ten
    d.digits[0] = '1';
    d.n = 1;
    d.exp = e + 1;
    return;
  }
  // Two halves of eight digits, each written two digits at a time.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint32_t halves[2] = {uint32_t(q / 100000000), uint32_t(q % 100000000)};
  for (int h = 0; h < 2; ++h)
    for (int i = 6; i >= 0; i -= 2) {
      const uint32_t pair = halves[h] % 100;
      halves[h] /= 100;
      d.digits[h * 8 + i] = kPairs[2 * pair];
      d.digits[h * 8 + i + 1] = kPairs[2 * pair + 1];
    }
  d.n = 16;
  d.exp = e;
  while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
}

Dec16 Round16(double x) {
  Dec16 d;
  d.neg = std::signbit(x);
  if (x == 0) return d;
  if (const double ax = std::fabs(x); ax >= 1 && ax < 1e15) {
    Round16Int(ax, d);
    return d;
  }
  char buf[64];
  // Correctly rounded: d.ddddddddddddddde±XX with 16 significant digits.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 15);
  const char* p = buf;
  d.digits[d.n++] = *p++;
  if (p < res.ptr && *p == '.') ++p;
  while (p < res.ptr && *p != 'e') d.digits[d.n++] = *p++;
  int e = 0;
  bool eneg = false;
  if (p < res.ptr) ++p;  // 'e'
  if (p < res.ptr && (*p == '-' || *p == '+')) eneg = *p++ == '-';
  for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');
  d.exp = (eneg ? -e : e) + 1;
  while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
  return d;
}

QString GeneralForm(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  const Dec16 d = Round16(x);
  if (d.n == 0) return QStringLiteral("0");
  const QChar sep = FormatSettings().DecimalSeparator;
  QString r;
  if (d.neg) r += u'-';
  const QString digits = QString::fromLatin1(d.digits, qsizetype(d.n));
  if (d.exp > 16 || d.exp < -3) {
    r += digits.at(0);
    if (digits.size() > 1) r += sep + digits.mid(1);
    r += u'E';
    r += QString::number(d.exp - 1);
    return r;
  }
  if (d.exp <= 0) {
    r += u'0';
    r += sep;
    r += QString(-d.exp, u'0');
    r += digits;
  } else if (digits.size() <= d.exp) {
    r += digits + QString(d.exp - digits.size(), u'0');
  } else {
    r += digits.left(d.exp) + sep + digits.mid(d.exp);
  }
  return r;
}

// The fixed form with `decimals` decimals, an optional thousands separator
// and the decimal separator `sep`, written at out (room for kRealFixMaxChars
// units of CharT, ASCII separators for char): its length, or -1 for a value
// written in the general form (not finite, or beyond 16 integer digits).
template <class CharT>
int FixedFormDigits(double x, int decimals, char16_t thousands, char16_t sep, CharT* out) {
  if (!std::isfinite(x)) return -1;
  // Beyond 16 significant digits every decimal is a zero; 64 is more than any
  // format asks for and keeps a wild argument from allocating without end.
  decimals = qBound(0, decimals, 64);
  Dec16 d = Round16(x);
  if (d.exp > 16) return -1;
  // Round the decimal digit string at `decimals` decimals, halves away from zero.
  const long keep = long(d.exp) + decimals;  // digits kept
  if (keep < long(d.n)) {
    if (keep < 0) {
      d.n = 0;
    } else {
      const bool up = d.digits[keep] >= '5';
      d.n = int(keep);
      if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
          ++d.digits[i];
        } else {
          std::memmove(d.digits + 1, d.digits, std::size_t(d.n));
          d.digits[0] = '1';
          ++d.n;
          ++d.exp;
        }
      }
    }
    while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
  }
  auto digitAt = [&d](long k) { return k >= 0 && k < long(d.n) ? CharT(d.digits[k]) : CharT('0'); };
  int len = 0;
  if (d.neg && d.n > 0) out[len++] = CharT('-');
  if (d.exp <= 0 || d.n == 0) {
    out[len++] = CharT('0');
  } else {
    const bool group = thousands != 0 && d.exp > 3;
    for (long k = 0; k < d.exp; ++k) {
      if (group && k > 0 && (d.exp - k) % 3 == 0) out[len++] = CharT(thousands);
      out[len++] = digitAt(k);
    }
  }
  if (decimals > 0) {
    out[len++] = CharT(sep);
    const long base = d.n == 0 ? 0 : d.exp;
    for (int j = 1; j <= decimals; ++j) out[len++] = d.n == 0 ? CharT('0') : digitAt(base + j - 1);
  }
  return len;
}

// The fixed form with `decimals` decimals and an optional thousands
// separator, written at out (room for kRealFixMaxChars units): its length.
int FixedFormChars(double x, int decimals, QChar thousands, char16_t* out) {
  const int len = FixedFormDigits(x, decimals, thousands.unicode(), FormatSettings().DecimalSeparator.unicode(), out);
  if (len >= 0) return len;
  const QString g = GeneralForm(x);
  const int n = int(std::min<qsizetype>(g.size(), kRealFixMaxChars));
  std::copy_n(reinterpret_cast<const char16_t*>(g.utf16()), n, out);
  return n;
}

QString FixedForm(double x, int decimals, QChar thousands) {
  char16_t buf[kRealFixMaxChars];
  return QString::fromUtf16(buf, FixedFormChars(x, decimals, thousands, buf));
}

// ---- readers
const QChar* SkipBlanks(const QChar* p, const QChar* end) {
  while (p < end && *p == u' ') ++p;
  return p;
}

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// The integer syntax; the magnitude must fit below 2^63 + 1 (for -2^63).
bool ParseInteger(QStringView text, int64_t minV, int64_t maxV, int64_t& out) {
  const QChar* p = text.constData();
  const QChar* end = p + text.size();
  p = SkipBlanks(p, end);
  bool neg = false;
  if (p < end && (*p == u'-' || *p == u'+')) neg = *p++ == u'-';
  int base = 10;
  if (p < end && *p == u'$') {
    base = 16;
    ++p;
  } else if (p < end && (*p == u'x' || *p == u'X')) {
    base = 16;
    ++p;
  } else if (end - p >= 2 && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) {
    base = 16;
    p += 2;
  }
  if (p == end) return false;
  const uint64_t limit = neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  uint64_t v = 0;
  for (; p < end; ++p) {
    const int dv = base == 16 ? HexValue(*p) : (*p >= u'0' && *p <= u'9' ? p->unicode() - '0' : -1);
    if (dv < 0) return false;
    if (v > (limit - uint64_t(dv)) / uint64_t(base)) return false;
    v = v * uint64_t(base) + uint64_t(dv);
  }
  const int64_t s = neg ? (v == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(v)) : int64_t(v);
  if (s < minV || s > maxV) return false;
  out = s;
  return true;
}

// The real syntax: blanks, sign, digits with an optional "." fraction, an
// optional exponent; at least one digit; nothing after. Values beyond the
// range of a double are invalid; values below its smallest magnitude read as 0.
bool ParseReal(QStringView text, double& out) {
  const QChar* p = text.constData();
  const QChar* end = p + text.size();
  p = SkipBlanks(p, end);
  // The number's characters for from_chars: never more than the text's, so
  // a short text needs no allocation.
  char small[64];
  std::string big;
  char* s = small;
  if (end - p > qsizetype(sizeof small)) {
    big.resize(std::size_t(end - p));
    s = big.data();
  }
  std::size_t n = 0;
  if (p < end && (*p == u'-' || *p == u'+')) {
    if (*p == u'-') s[n++] = '-';
    ++p;
  }
  int intDigits = 0, fracDigits = 0;
  long firstNonZero = LONG_MIN;  // decimal exponent of the leading non-zero digit
  for (; p < end && *p >= u'0' && *p <= u'9'; ++p, ++intDigits) s[n++] = char(p->unicode());
  for (int i = 0; i < intDigits; ++i)
    if (s[n - std::size_t(intDigits) + std::size_t(i)] != '0') {
      firstNonZero = intDigits - i - 1;
      break;
    }
  if (p < end && *p == u'.') {
    s[n++] = '.';
    ++p;
    for (; p < end && *p >= u'0' && *p <= u'9'; ++p, ++fracDigits) {
      if (firstNonZero == LONG_MIN && *p != u'0') firstNonZero = -(fracDigits + 1);
      s[n++] = char(p->unicode());
    }
  }
  if (intDigits + fracDigits == 0) return false;
  long exp10 = 0;
  if (p < end && (*p == u'e' || *p == u'E')) {
    s[n++] = 'e';
    ++p;
    bool eneg = false;
    if (p < end && (*p == u'-' || *p == u'+')) eneg = *p++ == u'-';
    if (eneg) s[n++] = '-';
    int digits = 0;
    for (; p < end && *p >= u'0' && *p <= u'9'; ++p, ++digits) {
      s[n++] = char(p->unicode());
      if (exp10 < 100000) exp10 = exp10 * 10 + (p->unicode() - '0');
    }
    if (digits == 0) return false;
    if (eneg) exp10 = -exp10;
  }
  if (p != end) return false;
  if (firstNonZero == LONG_MIN) {  // all digits zero
    out = s[0] == '-' ? -0.0 : 0.0;
    return true;
  }
  double v = 0;
  const auto res = std::from_chars(s, s + n, v);
  if (res.ec == std::errc::result_out_of_range) {
    if (firstNonZero + exp10 > 0) return false;  // overflow
    out = s[0] == '-' ? -0.0 : 0.0;               // underflow
    return true;
  }
  if (res.ec != std::errc() || res.ptr != s + n || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// ------------------------------------------------------------ reals to text
QString RealToStrGen(double x) { return GeneralForm(x); }

QString RealToStrGen0(double x) { return x == 0 ? QStringLiteral("0.0") : GeneralForm(x); }

QString RealToStrFix(double x, int decimals) { return FixedForm(x, decimals, QChar()); }

namespace {

// RealToStrFix's text, its trailing zeros cut as TrimDecZeros cuts them when
// trimZeros, written by the byte writer where it can (one allocation).
QString FixedText(double x, int decimals, bool trimZeros) {
  char bytes[kRealFixMaxChars];
  const int n = RealToStrFixAscii(x, decimals, trimZeros, bytes);
  if (n >= 0) return QString::fromLatin1(bytes, n);
  const QString r = RealToStrFix(x, decimals);
  return trimZeros ? TrimDecZeros(r) : r;
}

}  // namespace

namespace {

// Eight digits of n < 10^8 at out, with leading zeros, two at a time.
void WriteEightDigits(uint32_t n, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const uint32_t a = n / 10000, b = n % 10000;
  std::memcpy(out, kPairs + 2 * (a / 100), 2);
  std::memcpy(out + 2, kPairs + 2 * (a % 100), 2);
  std::memcpy(out + 4, kPairs + 2 * (b / 100), 2);
  std::memcpy(out + 6, kPairs + 2 * (b % 100), 2);
}

// FixedFormDigits for 1 <= |x| < 1e15 in integer arithmetic, the same text:
// the 16 digits D (value D * 10^(exp - 16)) rounded half up at the digit
// `decimals` places after the point, as FixedFormDigits rounds the digit
// string; then the integer part and the decimals.
int FixedFormInteger(double x, int decimals, char sep, char* out) {
  decimals = qBound(0, decimals, 64);
  int e = 1;
  uint64_t d = Round16Q(std::fabs(x), e);
  int exp = e;
  if (d == kPow10u[16]) d = kPow10u[15], exp = e + 1;
  const int keep = exp + decimals;  // digits kept, 1 <= exp <= 16
  // kept: the digits that stay, fd of them after the point (beyond the 16th
  // digit the decimals are zeros).
  uint64_t kept = d;
  int fd = 16 - exp;
  if (keep < 16) {
    const uint64_t r = kPow10u[16 - keep];
    kept = d / r + (d % r >= r / 2 ? 1 : 0);  // up to 10^keep
    fd = decimals;
  }
  char digits[17];  // kept < 10^17, with leading zeros
  const uint64_t hi = kept / 100000000, lo = kept % 100000000;
  digits[0] = char('0' + hi / 100000000);
  WriteEightDigits(uint32_t(hi % 100000000), digits + 1);
  WriteEightDigits(uint32_t(lo), digits + 9);
  const int intEnd = 17 - fd;
  int first = 0;
  while (first < intEnd - 1 && digits[first] == '0') ++first;
  int len = 0;
  if (std::signbit(x)) out[len++] = '-';
  std::memcpy(out + len, digits + first, std::size_t(intEnd - first));
  len += intEnd - first;
  if (decimals > 0) {
    out[len++] = sep;
    std::memcpy(out + len, digits + intEnd, std::size_t(fd));
    len += fd;
    for (int j = fd; j < decimals; ++j) out[len++] = '0';
  }
  return len;
}

}  // namespace

int RealToStrFixChars(double x, int decimals, char16_t* out) {
  // From 1 up to 1e15 with an ASCII decimal separator: the same text in
  // integer arithmetic, widened.
  const char16_t sep = FormatSettings().DecimalSeparator.unicode();
  if (const double ax = std::fabs(x); sep < 0x80 && ax >= 1 && ax < 1e15) {
    char bytes[kRealFixMaxChars];
    const int n = FixedFormInteger(x, decimals, char(sep), bytes);
    for (int i = 0; i < n; ++i) out[i] = char16_t(bytes[i]);
    return n;
  }
  return FixedFormChars(x, decimals, QChar(), out);
}

int RealToStrFixAscii(double x, int decimals, bool trimZeros, char* out) {
  const char16_t sep = FormatSettings().DecimalSeparator.unicode();
  const double ax = std::fabs(x);
  int len = sep >= 0x80 ? -1
            : ax >= 1 && ax < 1e15 ? FixedFormInteger(x, decimals, char(sep), out)
                                   : FixedFormDigits(x, decimals, 0, sep, out);
  if (len < 0) {
    // The general form, or a decimal separator beyond ASCII: the text as
    // RealToStrFixChars writes it, trimmed by TrimDecZerosLength.
    char16_t wide[kRealFixMaxChars];
    len = RealToStrFixChars(x, decimals, wide);
    if (trimZeros) len = int(TrimDecZerosLength(QStringView(wide, len), 0));
    for (int i = 0; i < len; ++i)
      if (wide[i] >= 0x80) return -1;
    for (int i = 0; i < len; ++i) out[i] = char(wide[i]);
    return len;
  }
  if (!trimZeros || decimals <= 0) return len;
  // TrimDecZerosLength's rule: trailing zeros go, down to one decimal.
  while (len >= 2 && out[len - 1] == '0' && out[len - 2] != char(sep)) --len;
  return len;
}

QString FormatRealFix(double x, int width, int decimals) {
  if (width == 0) return FixedText(x, decimals, true);
  const QString r = FixedText(x, decimals, false);
  return width > 1 ? PadLeftCh(r, u' ', width) : r;
}

QString FormatRealFixNoDot0(double x, int width, int decimals) {
  QString r = FormatRealFix(x, width, decimals);
  // A last ",0" (the decimal separator and one zero) dropped.
  if (r.size() > 2 && r.back() == u'0' && r.at(r.size() - 2) == FormatSettings().DecimalSeparator) r.chop(2);
  return r;
}

void AppendRealFixNoDot0(QString& out, double x, int decimals) {
  // FormatRealFix's bytes with no text of their own, then the same cut.
  char bytes[kRealFixMaxChars];
  int n = RealToStrFixAscii(x, decimals, true, bytes);
  if (n < 0) {
    out += FormatRealFixNoDot0(x, 0, decimals);
    return;
  }
  if (n > 2 && bytes[n - 1] == '0' && QLatin1Char(bytes[n - 2]) == FormatSettings().DecimalSeparator) n -= 2;
  out += QLatin1StringView(bytes, n);
}

QString FormatRealFixMin(double x, int decimals, int minDecimals, bool trim) {
  const QString r = RealToStrFix(x, decimals);
  return trim ? TrimDecZerosMin(r, minDecimals) : r;
}

QString FormatRealNum(double x, int decimals, bool grouped) {
  return grouped ? FixedForm(x, decimals, FormatSettings().ThousandSeparator) : RealToStrFix(x, decimals);
}

QString FormatRealAuto(double x, int decimals, bool grouped, bool fixed) {
  if (fixed) return FormatRealNum(x, decimals, grouped);
  return TrimDecZerosMin(FixedForm(x, 16, FormatSettings().ThousandSeparator), decimals);
}

QString TrimDecZeros(const QString& text) { return TrimDecZerosMin(text, 0); }

QString TrimDecZerosMin(const QString& text, int minDecimals) {
  return text.left(TrimDecZerosLength(text, minDecimals));
}

qsizetype TrimDecZerosLength(QStringView text, int minDecimals) {
  const QChar sep = FormatSettings().DecimalSeparator;
  const qsizetype idx = text.indexOf(sep);
  if (idx < 0 || text.size() <= 1) return text.size();
  // A number with an exponent ("1.5E20") ends in the exponent's digits, not
  // in decimals: nothing is cut.
  if (text.indexOf(u'E', idx) >= 0 || text.indexOf(u'e', idx) >= 0) return text.size();
  // 1-based: P the separator, L the length kept; at least one decimal digit
  // stays, and at least minDecimals of them.
  const qsizetype p = idx + 1;
  qsizetype len = text.size();
  while (len >= 2 && text.at(len - 1) == u'0' && text.at(len - 2) != sep && len != p + minDecimals)
    --len;
  return len;
}

// ----------------------------------------------- integers, Booleans to text
QString IntStr(int32_t n) { return QString::number(n); }

void AppendInt(QString& out, int64_t n) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(QLatin1StringView(buf, r.ptr - buf));
}
QString Int64Str(int64_t n) { return QString::number(n); }
QString IntToStrPad(int32_t n, int width) { return PadLeftCh(IntStr(n), u' ', width); }
QString IntToStrZero(int32_t n, int width) { return PadLeftCh(IntStr(n), u'0', width); }

QString BoolToStrSel(bool b, const QString& falseText, const QString& trueText, bool lower) {
  QString r = b ? trueText : falseText;
  if (lower)
    for (QChar& c : r)
      if (c >= u'A' && c <= u'Z') c = QChar(char16_t(c.unicode() + 32));
  return r;
}

QString BoolTo01(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
QString BoolToFT(bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); }
QString BoolToTrueFalse(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
QString BoolToYesNo(bool b, bool lower) {
  return BoolToStrSel(b, QStringLiteral("No"), QStringLiteral("Yes"), lower);
}

// ------------------------------------------------------------ text to numbers
bool TryStrToInt(const QString& text, int32_t& value) {
  int64_t v;
  if (!ParseInteger(text, INT32_MIN, INT32_MAX, v)) return false;
  value = int32_t(v);
  return true;
}

bool TryStrToInt64(const QString& text, int64_t& value) {
  return ParseInteger(text, INT64_MIN, INT64_MAX, value);
}

bool TryStrToReal(const QString& text, double& value) { return ParseReal(text, value); }

bool TryStrToReal(QStringView text, double& value) { return ParseReal(text, value); }

bool IsRealStr(const QString& text, bool trim) {
  double v;
  return ParseReal(trim ? TrimBlanks(text) : text, v);
}

bool IsRealInRange(const QString& text, double min, double max, bool trim) {
  double v;
  return ParseReal(trim ? TrimBlanks(text) : text, v) && v >= min && v <= max;
}

bool IsIntInRange(const QString& text, int32_t min, int32_t max, bool trim) {
  int64_t v;
  return ParseInteger(trim ? TrimBlanks(text) : text, min, max, v);
}

bool IsInt64InRange(const QString& text, int64_t min, int64_t max, bool trim) {
  int64_t v;
  return ParseInteger(trim ? TrimBlanks(text) : text, min, max, v);
}

int32_t StrToIntDefRange(const QString& text, int32_t min, int32_t max, int32_t def) {
  int64_t v;
  return ParseInteger(text, min, max, v) ? int32_t(v) : def;
}

int32_t StrToIntD(const QString& text, int32_t def) {
  return StrToIntDefRange(text, -2147483647, 2147483647, def);
}

int32_t StrToIntOr0(const QString& text) { return StrToIntD(text, 0); }

int64_t StrToInt64Or0(const QString& text) {
  int64_t v;
  return ParseInteger(text, INT64_MIN, INT64_MAX, v) ? v : 0;
}

double StrToRealDefRange(const QString& text, double min, double max, double def) {
  double v;
  return ParseReal(text, v) && v >= min && v <= max ? v : def;
}

double StrToRealDef(const QString& text, double def) {
  double v;
  return ParseReal(text, v) ? v : def;
}

double StrToRealOr0(const QString& text) { return StrToRealDefRange(text, -kOpenBound, kOpenBound, 0); }

int32_t ViewToIntOr0(QStringView text) {
  int64_t v;
  return ParseInteger(text, -2147483647, 2147483647, v) ? int32_t(v) : 0;
}

int64_t ViewToInt64Or0(QStringView text) {
  int64_t v;
  return ParseInteger(text, INT64_MIN, INT64_MAX, v) ? v : 0;
}

double ViewToRealOr0(QStringView text) {
  double v;
  return ParseReal(text, v) && v >= -kOpenBound && v <= kOpenBound ? v : 0;
}

// ------------------------------------------------------- Booleans from text
bool StrToBool01(const QString& text, bool def) {
  if (text.isEmpty()) return def;
  if (text.at(0) == u'0') return false;
  if (text.at(0) == u'1') return true;
  return def;
}

bool StrToBoolTF(const QString& text, bool def) {
  if (text.isEmpty()) return def;
  const QChar c = text.at(0);
  if (c == u'F' || c == u'f') return false;
  if (c == u'T' || c == u't') return true;
  return def;
}

bool StrToBoolYN(const QString& text, bool def) {
  if (text.isEmpty()) return def;
  const QChar c = text.at(0);
  if (c == u'N' || c == u'n') return false;
  if (c == u'Y' || c == u'y') return true;
  return def;
}

bool StrToBoolByWords(const QString& text, bool def, const QString& falseWord,
                      const QString& trueWord) {
  const QString t = UpperAscii(text);
  if (t == UpperAscii(falseWord)) return false;
  if (t == UpperAscii(trueWord)) return true;
  return def;
}

// ----------------------------------------------------------- versions, dates
int32_t VersionToInt3(const QString& text) {
  if (text.isEmpty()) return 0;
  const QString t = StrBefore(TrimBlanks(text), QStringLiteral(" "));
  QString a, b, c;
  SplitFields3(t, u'.', a, b, c);
  return int32_t(int64_t(StrToIntOr0(a)) * 10000 + int64_t(StrToIntOr0(b)) * 100 + StrToIntOr0(c));
}

int64_t VersionToInt4(const QString& text) {
  if (text.isEmpty()) return 0;
  QString a, b, c, d;
  SplitFields4(text, u'.', a, b, c, d);
  // Checked: four 32-bit parts cannot overflow 64 bits with these factors.
  return int64_t(StrToIntOr0(a)) * 1000000000 + int64_t(StrToIntOr0(b)) * 1000000 +
         int64_t(StrToIntOr0(c)) * 1000 + StrToIntOr0(d);
}

int64_t StrToThousandths(const QString& text) {
  if (text.isEmpty()) return 0;
  const double v = std::nearbyint(StrToRealOr0(text) * 1000);
  // A value beyond the 64-bit range has no thousandths: 0.
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return int64_t(v);
}

namespace {
const QDate kDateZero(1899, 12, 30);
}

double StrToDateOr0(const QString& text, const TFormatSettings& format) {
  // Read where it stands: blanks trimmed, a time of day after the date cut off.
  QStringView t(text);
  while (!t.isEmpty() && t.front() == u' ') t = t.sliced(1);
  while (!t.isEmpty() && t.back() == u' ') t.chop(1);
  if (t.isEmpty()) return 0;
  if (const qsizetype blank = t.indexOf(u' '); blank >= 0) t = t.first(blank);
  // Exactly three parts between the date separators.
  QStringView parts[3];
  qsizetype from = 0;
  for (int k = 0; k < 3; ++k) {
    const qsizetype at = t.indexOf(format.DateSeparator, from);
    if ((k < 2) != (at >= 0)) return 0;
    parts[k] = k < 2 ? t.sliced(from, at - from) : t.sliced(from);
    from = at + 1;
  }
  // Order of day, month and year from the short date pattern.
  const QString pat = format.ShortDateFormat.toLower();
  struct Slot {
    qsizetype pos;
    char kind;
  };
  Slot order[3] = {{pat.indexOf(u'd'), 'd'}, {pat.indexOf(u'm'), 'm'}, {pat.indexOf(u'y'), 'y'}};
  for (const Slot& s : order)
    if (s.pos < 0) return 0;
  std::sort(std::begin(order), std::end(order), [](const Slot& a, const Slot& b) { return a.pos < b.pos; });
  int day = 0, month = 0, year = 0;
  for (int i = 0; i < 3; ++i) {
    // No blank is left in the parts: the first one cut the text.
    const QStringView part = parts[i];
    if (part.isEmpty() || part.size() > 4) return 0;
    bool ascii = true;
    for (const QChar c : part) {
      if (!IsDigitChar(c)) return 0;
      ascii = ascii && c <= u'9';
    }
    int v = 0;
    if (ascii)
      for (const QChar c : part) v = v * 10 + (c.unicode() - u'0');
    else
      v = part.toString().toInt();
    if (order[i].kind == 'd') day = v;
    else if (order[i].kind == 'm') month = v;
    else {
      year = v;
      if (part.size() <= 2) {  // two-digit years within 50 years of today
        const int now = QDate::currentDate().year();
        year += now / 100 * 100;
        if (year > now + 50) year -= 100;
        else if (year < now - 50) year += 100;
      }
    }
  }
  const QDate d(year, month, day);
  if (!d.isValid()) return 0;
  return double(kDateZero.daysTo(d));
}

namespace {

// v (not negative) in decimal, zeros before it up to width digits.
void AppendPadded(QString& out, int v, int width) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  for (auto k = r.ptr - buf; k < width; ++k) out += u'0';
  out.append(QLatin1StringView(buf, r.ptr - buf));
}

}  // namespace

QString DateToStrOrEmpty(double date, const TFormatSettings& format) {
  if (!(date > 1e-8) || date > 2958465.0) return QString();  // no date, or past 31.12.9999
  // The calendar parts worked out once, the separator put in place: the
  // text is the one allocation.
  int year = 0, month = 0, day = 0;
  kDateZero.addDays(qint64(std::floor(date))).getDate(&year, &month, &day);
  QString out;
  const QString& pat = format.ShortDateFormat;
  out.reserve(pat.size() + 2);
  for (qsizetype i = 0; i < pat.size();) {
    const QChar c = pat.at(i).toLower();
    qsizetype n = 1;
    while (i + n < pat.size() && pat.at(i + n).toLower() == c) ++n;
    if (c == u'd') {
      AppendPadded(out, day, n >= 2 ? 2 : 1);
    } else if (c == u'm') {
      AppendPadded(out, month, n >= 2 ? 2 : 1);
    } else if (c == u'y') {
      n <= 2 ? AppendPadded(out, year % 100, 2) : AppendPadded(out, year, 4);
    } else if (c == u'/') {
      for (qsizetype k = 0; k < n; ++k) out += format.DateSeparator;
    } else {
      out += QStringView(pat).sliced(i, n);
    }
    i += n;
  }
  return out;
}

// ------------------------------------------------------------ Roman numerals
int RomanDigitValue(QChar c, bool caseSensitive) {
  char16_t u = c.unicode();
  if (!caseSensitive && u >= 'a' && u <= 'z') u = char16_t(u - 32);
  switch (u) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: return 0;
  }
}

int RomanToInt(const QString& text, bool caseSensitive) {
  int result = 0, previous = 0;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const int v = RomanDigitValue(text.at(i), caseSensitive);
    if (v == 0) return 0;
    if (v < previous) result -= v;
    else result += v;
    previous = v;
    if (result > 100000000 || result < -100000000) return 0;  // no numeral is that long
  }
  return result;
}

QString DelRomanWords(const QString& text, bool caseSensitive) {
  TStringsArray words;
  SplitCsvLine(text, u' ', words);
  QString r = text;
  for (const QString& w : words) {
    if (w.isEmpty() || RomanToInt(w, caseSensitive) <= 0) continue;
    // Remove the word where it stands whole (between blanks or text ends).
    qsizetype from = 0;
    while (true) {
      const qsizetype p = r.indexOf(w, from);
      if (p < 0) break;
      const bool startOk = p == 0 || r.at(p - 1) == u' ';
      const bool endOk = p + w.size() == r.size() || r.at(p + w.size()) == u' ';
      if (startOk && endOk) {
        r.remove(p, w.size());
        break;
      }
      from = p + 1;
    }
  }
  return TrimBlanks(CollapseSpaces(r));
}

// ------------------------------------------------ point and observation texts
bool IsReservedPointName(const QString& name) {
  return name == QLatin1String("PLACES_NAME") || name == QLatin1String("ENT_POLYGON") ||
         name == QLatin1String("ENT_PATHLIN") || name == QLatin1String("ENT_GRP_PTS");
}

bool ParseNameAngles(const QString& nameText, const QString& hzText, const QString& vText,
                     QString& name, double& hz, double& v) {
  const QString n = TrimBlanks(nameText);
  if (n.isEmpty()) return false;
  name = n;
  hz = StrToRealDefRange(TrimBlanks(hzText), 0, kGradBound, 0);
  v = StrToRealDefRange(TrimBlanks(vText), 0, kGradBound, 100);
  return true;
}

bool ParseObservation(const QString& nameText, const QString& distText, const QString& hzText,
                      const QString& vText, const QString& heightText, const QString& codeText,
                      QString& name, double& dist, double& hz, double& v, double& height,
                      QString& code) {
  const QString n = TrimBlanks(nameText), d = TrimBlanks(distText), h = TrimBlanks(hzText),
                vv = TrimBlanks(vText);
  if (n.isEmpty() && d.isEmpty() && h.isEmpty() && vv.isEmpty()) return false;
  name = n;
  dist = StrToRealDefRange(d, 0, kOpenBound, 0);
  hz = StrToRealDefRange(h, 0, kGradBound, 0);
  v = StrToRealDefRange(vv, 0, kGradBound, 100);
  height = StrToRealDefRange(TrimBlanks(heightText), -kOpenBound, kOpenBound, 0);
  code = MakeDashName(TrimBlanks(codeText));
  return true;
}

}  // namespace plovit
