#include "CalcFormula.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace coordix {

namespace {

// Markers of the functions, in function-number order 1..20, and pi.
const char16_t kMarkers[21] = {u'\u0158', u'\u010E', u'\u0102', u'\u0141', u'\u221A', u'\u015C',
                               u'\u0108', u'\u0164', u'\u0160', u'\u00C7', u'\u2020', u'\u0161',
                               u'\u00E7', u'\u00DD', u'\u0106', u'\u0150', u'\u0143', u'\u017A',
                               u'\u01A4', u'\u017D', u'\u03C0'};
constexpr char16_t kPiLetter = u'\u03C0';

int FunctionOf(QChar c) {
  for (int i = 0; i < 20; ++i)
    if (c.unicode() == kMarkers[i]) return i + 1;
  return 0;
}

bool IsSign(QChar c) { return c == u'+' || c == u'-'; }
bool IsOp(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }

// A real number with "." as separator, nothing else allowed (no "inf"/"nan").
bool ReadNumber(const QString& t, double& v) {
  if (t.isEmpty()) return false;
  const std::string s = t.toStdString();
  const char* b = s.data();
  const char* e = b + s.size();
  const char* d = *b == '-' ? b + 1 : b;
  if (d == e || !((*d >= '0' && *d <= '9') || *d == '.')) return false;
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

QString NumberText(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::general, 16);
  QString s = QString::fromLatin1(buf, int(r.ptr - buf));
  return v < 0 ? QStringLiteral("_") + s : s;
}

struct Entry {
  double v;
  QChar op;
};

// Steps 1 to 4: the signs folded (a pair of signs into one, a leading or
// a function's or a factor's minus into the negation mark _).
void NormaliseSigns(QString& s) {
  // 1. pairs of signs
  if (s.size() > 1)
    for (int i = 0; i + 1 < s.size(); ++i)
      if (IsSign(s[i]) && IsSign(s[i + 1])) {
        s[i] = s[i] == s[i + 1] ? u'+' : u'-';
        s[i + 1] = u'0';
      }
  // 2. leading sign
  if (!s.isEmpty() && s[0] == u'-') s[0] = u'_';
  if (!s.isEmpty() && s[0] == u'+') s.remove(0, 1);
  // 3. and 4. a sign after a function marker or after * and /
  for (int i = 0; i + 1 < s.size(); ++i) {
    const QChar c = s[i];
    if (FunctionOf(c) && IsSign(s[i + 1])) {
      s[i + 1] = s[i + 1] == u'-' ? QChar(u'_') : QChar(u'0');
    } else if ((c == u'*' || c == u'/') && IsSign(s[i + 1])) {
      if (s[i + 1] == u'-')
        s[i + 1] = u'_';
      else
        s.remove(i + 1, 1);
    }
  }
}

// A term's value: a number, a variable or a constant, with its sign; false
// for anything else.
bool TermValue(const QString& term, double x, double y, double z, double& v) {
  if (!ReadNumber(term, v)) {
    if (term == QStringLiteral("x")) v = x;
    else if (term == QStringLiteral("-x")) v = -x;
    else if (term == QStringLiteral("y")) v = y;
    else if (term == QStringLiteral("-y")) v = -y;
    else if (term == QStringLiteral("z")) v = z;
    else if (term == QStringLiteral("-z")) v = -z;
    else if (term == QString(QChar(kPiLetter))) v = M_PI;
    else if (term == QStringLiteral("-") + QString(QChar(kPiLetter))) v = -M_PI;
    else if (term == QStringLiteral("e")) v = M_E;
    else if (term == QStringLiteral("-e")) v = -M_E;
    else return false;
  }
  return true;
}

// Function fn (0: none, 1 to 17) of the term's value v, times the function's sign f:
// 0, or the error number when v is outside the function's domain.
int ApplyFunction(int fn, double f, double& v) {
  switch (fn) {
    case 0: break;
    case 1: v = f * v * 180.0 / M_PI; break;
    case 2: v = f * v * M_PI / 180.0; break;
    case 3: v = f * std::fabs(v); break;
    case 4:
      if (v < 0 || std::fabs(v) < 1e-10) return 10;
      v = f * std::log(v);
      break;
    case 5:
      if (v < 0) return 5;
      v = f * std::sqrt(v);
      break;
    case 6: v = f * std::sin(v); break;
    case 7: v = f * std::cos(v); break;
    case 8:
      if (std::fabs(std::cos(v)) < 1e-10) return 7;
      v = f * std::sin(v) / std::cos(v);
      break;
    case 9:
    case 10:
      if (std::fabs(v) > 1 + 1e-14) return fn == 9 ? 8 : 9;
      if (v > 1) v = 1;
      if (v < -1) v = -1;
      v = f * (fn == 9 ? std::asin(v) : std::acos(v));
      break;
    case 11: v = f * std::atan(v); break;
    case 12: v = f * std::sinh(v); break;
    case 13: v = f * std::cosh(v); break;
    case 14: v = f * std::tanh(v); break;
    case 15: v = f * std::asinh(v); break;
    case 16: v = f * std::acosh(v); break;
    case 17: v = f * std::atanh(v); break;
  }
  return 0;
}

// Steps 7 and 8: the entries' products and quotients, then their sums and
// differences, left to right; 0, or the error number.
int Reduce(const std::vector<Entry>& ent, double& r) {
  // 7. products and quotients, left to right
  std::vector<Entry> sum;
  sum.reserve(ent.size());
  for (const Entry& e : ent) {
    if (!sum.empty() && (sum.back().op == u'*' || sum.back().op == u'/')) {
      Entry& l = sum.back();
      if (l.op == u'/') {
        if (std::fabs(e.v) < 1e-10) return 6;
        l.v /= e.v;
      } else {
        l.v *= e.v;
      }
      l.op = e.op;
    } else {
      sum.push_back(e);
    }
  }
  if (sum.back().op != u' ') {  // a trailing operator
    return 3;
  }
  // 8. sums and differences, left to right
  r = sum[0].v;
  for (std::size_t i = 1; i < sum.size(); ++i) r = sum[i - 1].op == u'-' ? r - sum[i].v : r + sum[i].v;
  if (!std::isfinite(r)) return 3;
  return 0;
}

}  // namespace

TCalcFormula::TCalcFormula(const QString& sform) {
  if (sform.isEmpty()) {
    FErrNr = 1;
    return;
  }
  for (QChar c : sform)
    for (char16_t m : kMarkers)
      if (c.unicode() == m) {
        FErrNr = 3;
        return;
      }
  if (sform.size() > kMaxLength) {
    FErrNr = 4;
    return;
  }
  static const struct {
    const char16_t* from;
    const char16_t* to;
  } kRepl[] = {{u"sqrt", u"\u221A"}, {u"pi", u"\u03C0"},  {u"pow(", u"\u01A4("},
               {u"atan2(", u"\u017A("}, {u",", u")*\u017D("}, {u"asinh", u"\u0106"},
               {u"asin", u"\u0160"}, {u"acosh", u"\u0150"}, {u"acos", u"\u00C7"},
               {u"atanh", u"\u0143"}, {u"atan", u"\u2020"}, {u"sinh", u"\u0161"},
               {u"cosh", u"\u00E7"}, {u"sin", u"\u015C"},   {u"cos", u"\u0108"},
               {u"tanh", u"\u00DD"}, {u"tan", u"\u0164"},   {u"ln", u"\u0141"},
               {u"abs", u"\u0102"},  {u"rtod", u"\u0158"},  {u"dtor", u"\u010E"},
               {u"X", u"x"},         {u"Y", u"y"},          {u"Z", u"z"}};
  QString s = sform;
  for (const auto& r : kRepl)
    s.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to));
  Fsform = s;
}

double TCalcFormula::Calculate(double x, double y, double z) {
  if (FErrNr == 1 || (FErrNr >= 3 && Fsform.isEmpty())) return 0;
  FErrNr = 0;
  QString s = Fsform;
  for (;;) {
    const int open = s.size() > 1 ? s.lastIndexOf(u'(', s.size() - 2) : -1;
    if (open < 0) break;
    const int close = s.indexOf(u')', open + 1);
    if (close < 0) {
      FErrNr = 2;
      return 0;
    }
    const QString inner = s.mid(open + 1, close - open - 1);
    QString value;
    if (!inner.isEmpty()) {
      const double v = EvalFlat(inner, x, y, z);
      if (FErrNr) return 0;
      value = NumberText(v);
    }
    s.replace(open, close - open + 1, value);
  }
  if (s.contains(u')')) {
    FErrNr = 2;
    return 0;
  }
  const double v = EvalFlat(s, x, y, z);
  return FErrNr ? 0 : v;
}

double TCalcFormula::EvalFlat(QString s, double x, double y, double z) {
  NormaliseSigns(s);
  // 5. terms
  s += u' ';
  std::vector<Entry> ent;
  ent.reserve(16);
  int openAtan2 = -1, openPow = -1;
  double atan2Sign = 1, powSign = 1;
  bool tooMany = false;
  QString term;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    const bool end = i == s.size() - 1;
    if (!end && !IsOp(c)) {
      term += c;
      continue;
    }
    if (!end && IsSign(c) && i >= 2 && (s[i - 1] == u'e' || s[i - 1] == u'E') &&
        s[i - 2].isDigit()) {
      term += c;
      continue;
    }
    const QChar op = end ? QChar(u' ') : c;
    if (term.isEmpty()) {
      if (!end) {  // an operator without a term before it
        FErrNr = 3;
        return 0;
      }
      continue;
    }
    int fn = 0;
    double f = 1;
    if (FunctionOf(term[0])) {
      fn = FunctionOf(term[0]);
      term.remove(0, 1);
    } else if (term.size() > 1 && term[0] == u'_' && FunctionOf(term[1])) {
      fn = FunctionOf(term[1]);
      f = -1;
      term.remove(0, 2);
    }
    if (!term.isEmpty() && term[0] == u'_') term[0] = u'-';
    // A negated bracket whose value was negative ("-(x)" with x < 0): the
    // two signs cancel.
    if (term.size() > 2 && term[0] == u'-' && term[1] == u'_') term.remove(0, 2);
    if (ent.size() >= 999) {
      tooMany = true;
      term.clear();
      continue;
    }
    double v;
    if (!TermValue(term, x, y, z, v)) {
      FErrNr = 3;
      return 0;
    }
    term.clear();
    switch (fn) {
      case 18:
        openAtan2 = int(ent.size());
        atan2Sign = f;
        break;
      case 19:
        openPow = int(ent.size());
        powSign = f;
        break;
      case 20: {
        const int prev = int(ent.size()) - 1;
        if (prev >= 0 && prev == openAtan2) {
          v = std::atan2(ent[prev].v, f * v);
          ent[prev].v = atan2Sign;
          openAtan2 = -1;
        } else if (prev >= 0 && prev == openPow) {
          v = std::pow(ent[prev].v, f * v);
          ent[prev].v = powSign;
          openPow = -1;
        } else {
          FErrNr = 3;
          return 0;
        }
        break;
      }
      default:
        if (const int err = ApplyFunction(fn, f, v)) {
          FErrNr = err;
          return 0;
        }
        break;
    }
    // A function without a finite value (pow of a negative base with a
    // fractional exponent, acosh below 1, atanh at ±1, overflow) is an error.
    if (!std::isfinite(v)) {
      FErrNr = 3;
      return 0;
    }
    ent.push_back({v, op});
  }
  if (openAtan2 >= 0) {
    FErrNr = 11;
    return 0;
  }
  if (openPow >= 0) {
    FErrNr = 12;
    return 0;
  }
  if (tooMany) {
    FErrNr = 4;
    return 0;
  }
  if (ent.empty()) {
    FErrNr = 3;
    return 0;
  }
  double r = 0;
  if (const int err = Reduce(ent, r)) {
    FErrNr = err;
    return 0;
  }
  return r;
}

}  // namespace coordix
