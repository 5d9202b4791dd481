#include "QuotaVUD.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "FctMat.h"
#include "FctStr.h"

namespace plovit::cadastre {

namespace {

constexpr double kQuotaMax = 1.6e306;
const QString kQuotaDin = QStringLiteral("din");

double QuotaReal(const QString& text) {
  double v = 0;
  return TryStrToReal(text, v) ? v : 0;
}

int QuotaDecimals(const QString& text) {
  const qsizetype dot = text.indexOf(u'.');
  return dot < 0 ? 0 : int(text.size() - dot - 1);
}

// The fraction in lowest terms, "a/b".
QString QuotaReduced(int64_t h, int64_t g) {
  const int64_t d = std::gcd(h, g);
  if (d > 1) h /= d, g /= d;
  return FractionToStr(h, g);
}

// A real rounded to a 64-bit integer; false when it does not fit.
bool QuotaToInt64(double x, int64_t& out) {
  const double r = std::round(x);
  if (!(r >= -9.2233720368547e18 && r <= 9.2233720368547e18)) return false;
  out = int64_t(r);
  return true;
}

QString QuotaPercentText(double v) { return FormatRealFixNoDot0(v, 0, 15); }

}  // namespace

uint8_t GetQuotaType(const QString& text, uint8_t def) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty()) return def;
  if (t.indexOf(u'/') >= 1) return kQuotaFraction;
  if (t.indexOf(kQuotaDin) >= 1) return kQuotaArea;
  if (IsRealInRange(t, 0, 100, false)) return kQuotaPercent;
  return def;
}

bool CheckQuotaStr(const QString& text, uint8_t kind, bool detect, int& errNo, uint8_t partsKind) {
  errNo = -1;
  if (partsKind != kQuotaNone) return true;
  const QString t = TrimBlanks(text);
  auto fail = [&errNo](int n) {
    errNo = n;
    return false;
  };
  if (t.isEmpty()) return fail(200);
  if (detect) kind = GetQuotaType(t, kind);
  if (kind == kQuotaPercent) {
    double v = 0;
    if (TryStrToReal(t, v) && v > 100) return fail(212);
    if (!IsRealInRange(t, 0, 100, false)) return fail(2122);
  } else if (kind == kQuotaArea) {
    const qsizetype pos = t.indexOf(kQuotaDin);
    if (pos < 0) return fail(2030);
    const QString part = TrimBlanks(t.left(pos)), whole = TrimBlanks(t.mid(pos + kQuotaDin.size()));
    if (!IsRealInRange(part, 0, kQuotaMax, false)) return fail(2040);
    if (!IsRealInRange(whole, 0.01, kQuotaMax, false)) return fail(2041);
    if (QuotaReal(part) > QuotaReal(whole)) return fail(212);
  } else if (kind == kQuotaFraction) {
    if (t == QLatin1String("0")) return true;
    const qsizetype pos = t.indexOf(u'/');
    if (pos < 0) return fail(203);
    const int64_t max = std::numeric_limits<int64_t>::max();
    const QString num = TrimBlanks(t.left(pos)), den = TrimBlanks(t.mid(pos + 1));
    if (!IsInt64InRange(num, 0, max, false)) return fail(204);
    if (!IsInt64InRange(den, 1, max, false)) return fail(205);
    int64_t n = 0, d = 0;
    TryStrToInt64(num, n);
    TryStrToInt64(den, d);
    if (d < n) return fail(212);
  }
  return true;
}

bool IsValidQuotaStr(const QString& text, uint8_t kind, bool detect) {
  int errNo = -1;
  return CheckQuotaStr(text, kind, detect, errNo, kQuotaNone);
}

bool ParseFractionInt(const QString& text, int64_t& num, int64_t& den) {
  num = 0, den = 1;
  if (text.isEmpty()) return false;
  const qsizetype pos = text.indexOf(u'/');
  const QString a = TrimBlanks(pos < 0 ? text : text.left(pos));
  const QString b = pos < 0 ? QString() : TrimBlanks(text.mid(pos + 1));
  if (!TryStrToInt64(a, num)) num = 0;
  if (!TryStrToInt64(b, den)) den = 0;
  return num >= 0 && den > 0;
}

QString FractionToStr(int64_t num, int64_t den) {
  if (num < 0 || den <= 0) return QString();
  return QString::number(num) + u'/' + QString::number(den);
}

bool ParseFraction(const QString& text, double& part, double& whole, int& decimals) {
  part = 0, whole = 0, decimals = 0;
  qsizetype pos = text.indexOf(kQuotaDin);
  qsizetype len = kQuotaDin.size();
  if (pos < 0) pos = text.indexOf(u'/'), len = 1;
  if (pos < 0) return false;
  const QString a = TrimBlanks(text.left(pos)), b = TrimBlanks(text.mid(pos + len));
  if (!IsRealInRange(a, 0, kQuotaMax, false) || !IsRealInRange(b, 0.01, kQuotaMax, false)) return false;
  part = QuotaReal(a), whole = QuotaReal(b);
  decimals = std::max(QuotaDecimals(a), QuotaDecimals(b));
  return true;
}

QString ConvertQuotaStr(const QString& text, uint8_t fromKind, uint8_t toKind, double total) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty() || fromKind == kQuotaNone || toKind == kQuotaNone || fromKind == toKind) return t;
  if (fromKind == kQuotaPercent) {
    if (t == QLatin1String("0") || !IsRealInRange(t, 0, 100, false)) return t;
    const double e = QuotaReal(t);
    if (e == 0) return toKind == kQuotaFraction ? QStringLiteral("0/100") : QStringLiteral("0 din 100");
    const bool isInt = IsNearInteger(e, 1e-10);
    int d = isInt ? 0 : QuotaDecimals(t);
    int64_t h = 0, g = 0;
    const int64_t tot = total > 0 ? int64_t(std::llround(total)) : 0;
    if (isInt) {
      if (total <= 0) h = std::llround(e), g = 100;
      else h = std::llround(e * total / 100), g = tot;
    } else if (IsNearInteger(100 / e, 1e-10)) {
      if (total <= 0) g = std::llround(100 / e), h = 1;
      else g = tot, h = std::llround(total / (100 / e));
    } else if (total > 0 && IsNearInteger(e * total / 100, 1e-4)) {
      h = std::llround(e * total / 100), g = tot;
    } else {
      d = std::min(d, 4);
      const double p = std::pow(10.0, d);
      h = std::llround(e * p), g = std::llround(100 * p);
    }
    if (toKind == kQuotaFraction) return QuotaReduced(h, g);
    return QString::number(h) + QStringLiteral(" din ") + QString::number(g);
  }
  if (fromKind == kQuotaArea) {
    double part = 0, whole = 0;
    int d = 0;
    if (!ParseFraction(t, part, whole, d) || !(whole > 0)) return t;
    if (toKind == kQuotaFraction) {
      if (IsNearInteger(part, 1e-10) && IsNearInteger(whole, 1e-10)) d = 0;
      const double p = std::pow(10.0, d);
      int64_t a = 0, b = 0;
      if (!QuotaToInt64(part * p, a) || !QuotaToInt64(whole * p, b) || b <= 0) return t;
      return QuotaReduced(a, b);
    }
    return QuotaPercentText(part / whole * 100);
  }
  if (fromKind == kQuotaFraction) {
    int64_t num = 0, den = 1;
    if (!ParseFractionInt(t, num, den)) return t;
    if (toKind == kQuotaPercent) return QuotaPercentText(double(num) / double(den) * 100);
    return QString::number(num) + QStringLiteral(" din ") + QString::number(den);
  }
  return t;
}

QString FormatQuotaStr(const QString& text, const QString& unit, uint8_t kind, const QString& zeroText) {
  const QString t = TrimBlanks(text);
  if (t.isEmpty()) return zeroText;
  if (kind == kQuotaNone) return t;
  if (!zeroText.isEmpty() && IsNearZero(ParseQuotaValue(t, kind), 1e-10)) return zeroText;
  if (kind == kQuotaPercent) return t + u'%';
  if (kind == kQuotaArea) {
    qsizetype pos = t.indexOf(kQuotaDin);
    qsizetype len = kQuotaDin.size();
    if (pos < 0) pos = t.indexOf(u'/'), len = 1;
    if (pos < 0) return t;
    return TrimBlanks(t.left(pos)) + unit + QStringLiteral(" din ") + TrimBlanks(t.mid(pos + len)) + unit;
  }
  return t;
}

double ParseQuotaValue(const QString& text, uint8_t kind) {
  if (text.isEmpty()) return 0;
  switch (kind) {
    case kQuotaFraction: {
      int64_t n = 0, d = 1;
      return ParseFractionInt(text, n, d) ? double(n) / double(d) : 0;
    }
    case kQuotaPercent: {
      double v = 0;
      return TryStrToReal(TrimBlanks(text), v) ? v / 100 : 0;
    }
    case kQuotaArea: {
      double p = 0, w = 0;
      int d = 0;
      return ParseFraction(text, p, w, d) && w > 0 ? p / w : 0;
    }
    default: return 0;
  }
}

}  // namespace plovit::cadastre
