#include "FctConv.h"

#include "FctStr.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace plovit {

namespace {

QString Fixed(double v, int decimals) { return QString::number(v, 'f', std::max(0, decimals)); }

// Trailing zeros of the fraction removed while more than minDecimals remain
// (at least one decimal digit stays).
QString ClearTrailingZeros(QString s, int minDecimals) {
  const int dot = int(s.indexOf(u'.'));
  if (dot < 0) return s;
  const int keep = std::max(1, minDecimals);
  while (s.size() - dot - 1 > keep && s.endsWith(u'0')) s.chop(1);
  return s;
}

void AppendChar(QString& s, QChar c) {
  if (!c.isNull()) s += c;
}

bool StrToIntDot(const QString& s, long long& v) {
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
  if (!re.match(s).hasMatch()) return false;
  bool ok = false;
  v = s.toLongLong(&ok);
  return ok;
}

}  // namespace

// ---- converters ------------------------------------------------------------------

void TAngleConv::SetNrZecSec(int v) {
  P.NrZecSec = v;
  P.NrZecGrd = v + 6;
}

void TAngleConv::SetAngleConvParams(const TAngleConvParams& p) {
  SetUseNSEW(p.UseNSEW);
  SetChGrd(p.ChGrd);
  SetChMin(p.ChMin);
  SetChSec(p.ChSec);
  SetNrZecSec(p.NrZecSec);
}

static QString SignedDecimal(const QString& digits, double angle, bool letters, bool isLatitude) {
  QString s = digits;
  if (letters) {
    s += angle < 0 ? (isLatitude ? u'S' : u'W') : (isLatitude ? u'N' : u'E');
  } else if (angle < 0) {
    s.prepend(u'-');
  }
  return s;
}

QString TAngleConv::GetFixedValue(double angle, bool isLatitude) const {
  if (FWriteGrdDec)
    return SignedDecimal(Fixed(std::fabs(angle), P.NrZecGrd), angle, P.UseNSEW, isLatitude);
  return FormatDMSFix(angle, !P.UseNSEW, P.ChGrd, P.ChMin, P.ChSec, isLatitude ? u'N' : u'E',
                      isLatitude ? u'S' : u'W', P.NrZecSec);
}

QString TAngleConv::GetValue(double angle, bool isLatitude) const {
  if (FWriteGrdDec) {
    QString d = Fixed(std::fabs(angle), 15);
    if (FClearZeros) d = ClearTrailingZeros(d, P.NrZecGrd);
    return SignedDecimal(d, angle, P.UseNSEW, isLatitude);
  }
  return GetValueDMS(angle, isLatitude, !P.UseNSEW);
}

QString TAngleConv::GetValueDMS(double angle, bool isLatitude, bool usePlusMinus) const {
  return FormatDMS(angle, usePlusMinus, P.ChGrd, P.ChMin, P.ChSec, isLatitude ? u'N' : u'E',
                   isLatitude ? u'S' : u'W', P.NrZecSec, FClearZeros);
}

double TAngleConv::GetValue(const QString& strAngle, bool, int& er) const {
  return AngleFromText(strAngle, 0, er);
}

int TCoordConv::NrZec() const {
  switch (FCoordType) {
    case ctXYZ: return FCoordConvParams.NrZecXYZ;
    case ctGeo: return FCoordConvParams.NrZecHe;
    case ctNEH: return FCoordConvParams.NrZecNEH;
  }
  return FCoordConvParams.NrZecXYZ;
}

void TCoordConv::SetNrZec(int v) {
  switch (FCoordType) {
    case ctXYZ: FCoordConvParams.NrZecXYZ = v; break;
    case ctGeo: FCoordConvParams.NrZecHe = v; break;
    case ctNEH: FCoordConvParams.NrZecNEH = v; break;
  }
}

QString TCoordConv::GetFixedValue(double coord) const { return Fixed(coord, NrZec()); }

QString TCoordConv::GetValue(double coord) const {
  QString s = Fixed(coord, FCoordType == ctXYZ ? 9 : 8);
  if (FClearZeros) s = ClearTrailingZeros(s, NrZec());
  return s;
}

double TCoordConv::GetValue(const QString& strCoord) const {
  double v = 0;
  if (!StrToFloatDot(strCoord.trimmed(), v) || !std::isfinite(v) || std::fabs(v) > kOpenBound) return 0;
  return v;
}

TAngleConv& SharedAngleConv() {
  static TAngleConv conv;
  return conv;
}

TCoordConv& SharedCoordConv() {
  static TCoordConv conv;
  return conv;
}

// ---- character classes ---------------------------------------------------------

bool IsNameChar(QChar c) {
  if (c.isLetterOrNumber() && (c.isLetter() || c.category() == QChar::Number_DecimalDigit)) return true;
  switch (c.category()) {
    case QChar::Punctuation_Connector: case QChar::Punctuation_Dash: case QChar::Punctuation_Open:
    case QChar::Punctuation_Close: case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote: case QChar::Punctuation_Other:
      return true;
    default: break;
  }
  const char16_t u = c.unicode();
  if (u == 0x00AD || u == 0x0092) return true;
  return QStringView(u"!\"$'()+-./:<=>?[\\]_").contains(c);
}

bool IsNumberChar(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E';
}

bool IsAngleSepChar(QChar c) {
  const TAngleConv& a = SharedAngleConv();
  if ((!a.ChGrd().isNull() && c == a.ChGrd()) || (!a.ChMin().isNull() && c == a.ChMin()) ||
      (!a.ChSec().isNull() && c == a.ChSec()))
    return true;
  return QStringView(u"\u00B0\u00BA\u02DAdo'\u2019\"\u201D_~").contains(c);
}

bool IsPlainNumberText(const QString& s) {
  for (QChar c : s)
    if (IsAngleSepChar(c)) return false;
  return true;
}

bool StrToFloatDot(const QString& s, double& v) {
  static const QRegularExpression re(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  if (!re.match(s).hasMatch()) return false;
  bool ok = false;
  v = s.toDouble(&ok);
  if (!ok && std::isinf(v)) return false;
  return ok;
}

// ---- angles ----------------------------------------------------------------------

QString FormatDMSText(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec, QChar chPos,
                      QChar chNeg, int decimals, bool clearZeros, int minDecimals) {
  if (!std::isfinite(value)) return {};
  const int n = std::max(0, decimals);
  const double a = std::fabs(value);
  double d = std::floor(a);
  double m = std::floor((a - d) * 60);
  double s = ((a - d) * 60 - m) * 60;
  if (0.5 * std::pow(10.0, -n) > 60 - s) {
    s = std::max(0.0, s - 60);
    m += 1;
    if (m >= 60) {
      d += 1;
      m -= 60;
    }
  }
  QString sec = RealToStrFix(s, n);
  if (clearZeros) sec = ClearTrailingZeros(sec, minDecimals);
  if (sec.size() > 1 && sec.at(1) == u'.') sec.prepend(u'0');
  QString t;
  if (usePlusMinus && value < 0) t += u'-';
  // Degrees as text without an integer conversion (a huge angle stays defined).
  t += QString::number(d, 'f', 0);
  AppendChar(t, chGrd);
  t += QStringLiteral("%1").arg(qint64(m), 2, 10, QChar(u'0'));
  AppendChar(t, chMin);
  t += sec;
  AppendChar(t, chSec);
  if (!usePlusMinus) AppendChar(t, value < 0 ? chNeg : chPos);
  return t;
}

QString FormatDMSFix(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec,
                     QChar chPos, QChar chNeg, int decimals) {
  return FormatDMSText(value, usePlusMinus, chGrd, chMin, chSec, chPos, chNeg, decimals, false, 0);
}

QString FormatDMS(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec, QChar chPos,
                  QChar chNeg, int minDecimals, bool clearZeros) {
  return FormatDMSText(value, usePlusMinus, chGrd, chMin, chSec, chPos, chNeg, 9, clearZeros, minDecimals);
}

double AngleFromText(const QString& text, double def, int& er) {
  er = 1;
  QString s = text.trimmed();
  bool negative = false;
  auto isLetter = [](QChar c) {
    const QChar u = c.toUpper();
    return u == u'N' || u == u'S' || u == u'E' || u == u'W';
  };
  auto isNeg = [](QChar c) {
    const QChar u = c.toUpper();
    return u == u'S' || u == u'W';
  };
  if (s.size() > 1) {
    if (isLetter(s.at(0))) {
      negative = isNeg(s.at(0));
      s.remove(0, 1);
      if (s.size() > 1 && (s.at(0) == u' ' || s.at(0) == u',')) s.remove(0, 1);
      s = s.trimmed();
    } else if (isLetter(s.back())) {
      negative = isNeg(s.back());
      s.chop(1);
      s = s.trimmed();
      if (s.size() > 1 && (s.back() == QChar(0x00B0) || s.back() == QChar(0x00BA))) {
        s.chop(1);
        s = s.trimmed();
      }
    }
  }
  if (IsPlainNumberText(s)) {
    double v = 0;
    if (!StrToFloatDot(s, v) || !std::isfinite(v)) return def;
    er = 0;
    return negative ? -v : v;
  }
  QString t;
  for (QChar c : s) {
    if (IsAngleSepChar(c)) t += u';';
    else if (c == u',') t += u'.';
    else if (c != u' ') t += c;
  }
  t.replace(QStringLiteral(";;"), QStringLiteral(";"));
  if (t.endsWith(u';')) t.chop(1);
  while (t.count(u';') > 2) t.remove(t.lastIndexOf(u';'), 1);
  const QStringList parts = t.split(u';');
  const QString dp = parts.value(0);
  const QString mp = parts.size() > 1 && !parts[1].isEmpty() ? parts[1] : QStringLiteral("0");
  const QString sp = parts.size() > 2 && !parts[2].isEmpty() ? parts[2] : QStringLiteral("0");
  long long d = 0, m = 0;
  double sec = 0;
  if (!StrToIntDot(dp, d) || !StrToIntDot(mp, m) || !StrToFloatDot(sp, sec)) return def;
  er = 0;
  const double v = (std::fabs(double(d)) * 3600.0 + std::fabs(double(m)) * 60.0 + std::fabs(sec)) / 3600.0;
  if (!std::isfinite(v)) {
    er = 1;
    return def;
  }
  return (negative || dp.startsWith(u'-')) ? -v : v;
}

// ---- point lines ---------------------------------------------------------------

namespace {

// The free point line of plain and of geographic files: a name, two values
// (numbers, or angles with their signs and a hemisphere letter after them),
// an optional third number holding a decimal point, and the rest as code.
// The results are set only when the line is a point.
bool ParseFreeLine(const QString& line, bool angles, QString& name, double& first, double& second,
                   double& third, QString& code, bool recordInfoLine) {
  const QString s = line.trimmed();
  if (s.isEmpty()) return false;
  const int n = int(s.size());
  int i = 0;
  QString nm;
  if (s.at(0) == u'"') {
    const int q = int(s.indexOf(u'"', 1));
    if (q < 0) return false;
    nm = s.mid(1, q - 1);
    i = q + 1;
  } else {
    while (i < n && !IsNameChar(s.at(i))) ++i;
    if (i >= n) return false;
    const int b = i;
    while (i < n && IsNameChar(s.at(i))) ++i;
    if (i >= n) return false;
    nm = s.mid(b, i - b);
  }
  if (recordInfoLine && IsReservedPointName(nm)) return false;
  auto valueRun = [&](double& v) {
    while (i < n && !IsNumberChar(s.at(i))) ++i;
    if (i >= n) return false;
    const int b = i;
    if (!angles) {
      while (i < n && IsNumberChar(s.at(i))) ++i;
      return StrToFloatDot(s.mid(b, i - b), v);
    }
    while (i < n && (IsNumberChar(s.at(i)) || IsAngleSepChar(s.at(i)))) ++i;
    if (i < n && QStringView(u"NSEW").contains(s.at(i))) ++i;
    int er = 1;
    v = AngleFromText(s.mid(b, i - b), 0, er);
    return er == 0;
  };
  double a = 0, b = 0, c = 0;
  if (!valueRun(a) || i >= n) return false;
  if (!valueRun(b)) return false;
  const int afterSecond = i;
  while (i < n && !IsNameChar(s.at(i))) ++i;
  if (i < n) {
    const int st = i;
    while (i < n && IsNameChar(s.at(i))) ++i;
    const QString run = s.mid(st, i - st);
    double v = 0;
    if (run.contains(u'.') && StrToFloatDot(run, v)) c = v;
    else i = afterSecond;
  }
  while (i < n && !IsNameChar(s.at(i))) ++i;
  if (i >= n) {
    code = QStringLiteral(" ");
  } else {
    code = s.mid(i);
    code.replace(u' ', u'_');
    if (code.isEmpty()) code = QStringLiteral(" ");
  }
  name = nm;
  first = a;
  second = b;
  third = c;
  return true;
}

}  // namespace

bool ParseFreePointLine(const QString& line, QString& name, double& x, double& y, double& z,
                        QString& code, bool recordInfoLine) {
  name = line;
  x = y = z = 0;
  code.clear();
  return ParseFreeLine(line, false, name, x, y, z, code, recordInfoLine);
}

bool ParseFreePointLineOut(const QString& line, QString& name, double& x, double& y, double& z,
                           QString& code, bool recordInfoLine) {
  return ParseFreePointLine(line, name, x, y, z, code, recordInfoLine);
}

// The five fields of a delimited point line (name, three values, code).
static bool SplitPointLine(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                           QString& f4, QString& f5, bool recordInfoLine) {
  QString s = line.trimmed();
  s.replace(u'\t', u' ');
  s = s.trimmed();
  QChar sp;
  if (s.contains(sep)) sp = sep;
  else if (s.contains(u';')) sp = u';';
  else if (s.contains(u',')) sp = u',';
  else return false;
  QString quoted;
  bool hasQuoted = false;
  if (s.startsWith(u'"')) {
    s.remove(0, 1);
    if (s.isEmpty()) return false;
    const int q = int(s.indexOf(u'"'));
    if (q >= 0) {
      quoted = s.left(q).trimmed();
      s = s.mid(q + 1);
      hasQuoted = true;
    }
  }
  SplitFields5(s, sp, f1, f2, f3, f4, f5);
  if (hasQuoted) f1 = quoted;
  if (f1.isEmpty()) return false;
  return !(recordInfoLine && IsReservedPointName(f1));
}

bool ParsePointLine(const QString& line, QChar sep, QString& name, double& x, double& y, double& z,
                    QString& code, bool recordInfoLine) {
  name = line;
  x = y = z = 0;
  code.clear();
  QString f1, f2, f3, f4, f5;
  if (!SplitPointLine(line, sep, f1, f2, f3, f4, f5, recordInfoLine)) return false;
  if (!StrToFloatDot(f2, x) || !StrToFloatDot(f3, y)) {
    x = y = 0;
    return false;
  }
  double v = 0;
  z = StrToFloatDot(f4, v) ? v : 0;
  code = f5;
  name = f1;
  return true;
}

QString GeoDomainError(double phi, double lam, double h) {
  const auto num = [](double v) { return QString::number(v, 'g', 10); };
  if (!(phi >= -90 && phi <= 90))
    return QStringLiteral("the latitude %1 is outside -90..90 degrees").arg(num(phi));
  if (!(lam >= -360 && lam <= 360))
    return QStringLiteral("the longitude %1 is outside -360..360 degrees").arg(num(lam));
  if (!(std::fabs(h) <= kOpenBound)) return QStringLiteral("the height %1 is out of range").arg(num(h));
  return {};
}

// Keeps a parsed geographic point only within its domain.
static bool FctConvGeoInDomain(double& phi, double& lam, double& h, QString* refusal) {
  const QString why = GeoDomainError(phi, lam, h);
  if (why.isEmpty()) return true;
  if (refusal) *refusal = why;
  phi = lam = h = 0;
  return false;
}

bool ParseGeoPointLine(const QString& line, QChar sep, QString& name, double& phi, double& lam,
                       double& h, QString& code, bool swap, bool recordInfoLine, QString* refusal,
                       bool geoDomain) {
  if (refusal) refusal->clear();
  name = line;
  phi = lam = h = 0;
  code.clear();
  QString f1, f2, f3, f4, f5;
  if (!SplitPointLine(line, sep, f1, f2, f3, f4, f5, recordInfoLine)) return false;
  int e1 = 1, e2 = 1;
  const double a = AngleFromText(f2, 0, e1), b = AngleFromText(f3, 0, e2);
  if (e1 != 0 || e2 != 0) return false;
  phi = swap ? b : a;
  lam = swap ? a : b;
  double v = 0;
  h = StrToFloatDot(f4, v) ? v : 0;
  if (!geoDomain) {
    if (!std::isfinite(phi) || !std::isfinite(lam) || !std::isfinite(h)) {
      phi = lam = h = 0;
      return false;
    }
  } else if (!FctConvGeoInDomain(phi, lam, h, refusal)) {
    return false;
  }
  code = f5;
  name = f1;
  return true;
}

bool ParseFreeGeoPointLine(const QString& line, QString& name, double& phi, double& lam, double& h,
                           QString& code, bool swap, bool recordInfoLine, QString* refusal) {
  if (refusal) refusal->clear();
  name = line;
  phi = lam = h = 0;
  code.clear();
  if (!ParseFreeLine(line, true, name, phi, lam, h, code, recordInfoLine)) return false;
  if (swap) std::swap(phi, lam);
  if (!FctConvGeoInDomain(phi, lam, h, refusal)) {
    name = line;
    code.clear();
    return false;
  }
  return true;
}

bool ParsePointLine4(const QString& line, QChar sep, QString& name, double& x, double& y,
                     QString& code, bool recordInfoLine) {
  name = line;
  x = y = 0;
  code.clear();
  QString f1, f2, f3, f4, f5;
  if (!SplitPointLine(line, sep, f1, f2, f3, f4, f5, recordInfoLine)) return false;
  double a = 0, b = 0;
  if (!StrToFloatDot(f2, a) || !StrToFloatDot(f3, b)) return false;
  x = a;
  y = b;
  code = f4;
  name = f1;
  return true;
}

bool ParsePointLineSimple(const QString& line, QChar sep, QString& name, double& x, double& y) {
  QString code;
  return ParsePointLine4(line, sep, name, x, y, code, false);
}

bool ParsePointTexts(const QString& name, const QString& t1, const QString& t2, const QString& t3,
                     const QString& code, bool swap, bool thirdRequired, QString& outName,
                     double& v1, double& v2, double& v3, QString& outCode) {
  outName = name.trimmed();
  outCode = code.trimmed();
  v1 = v2 = v3 = 0;
  const QString a = t1.trimmed(), b = t2.trimmed(), c = t3.trimmed();
  auto inRange = [](const QString& t) {
    double v = 0;
    return StrToFloatDot(t, v) && std::isfinite(v) && std::fabs(v) <= kOpenBound;
  };
  if (outName.isEmpty() || !inRange(a) || !inRange(b) || (thirdRequired && !inRange(c))) return false;
  const TCoordConv& conv = SharedCoordConv();
  v1 = conv.GetValue(swap ? b : a);
  v2 = conv.GetValue(swap ? a : b);
  v3 = c.isEmpty() ? 0 : conv.GetValue(c);
  return true;
}

bool ParsePointTexts(const QString& name, const QString& t1, const QString& t2, const QString& code,
                     bool swap, QString& outName, double& v1, double& v2, QString& outCode) {
  double v3 = 0;
  return ParsePointTexts(name, t1, t2, QString(), code, swap, false, outName, v1, v2, v3, outCode);
}

bool ParseGeoPointTexts(const QString& name, const QString& latText, const QString& lonText,
                        const QString& hText, const QString& code, bool swap, QString& outName,
                        double& phi, double& lam, double& h, QString& outCode) {
  outName = name.trimmed();
  outCode = code.trimmed();
  phi = lam = h = 0;
  if (outName.isEmpty()) return false;
  int e1 = 1, e2 = 1;
  const double a = AngleFromText(latText.trimmed(), 0, e1);
  const double b = AngleFromText(lonText.trimmed(), 0, e2);
  if (e1 != 0 || e2 != 0) return false;
  const double la = swap ? b : a, lo = swap ? a : b;
  if (la < -90 || la > 90 || lo < -180 || lo > 180) return false;
  phi = la;
  lam = lo;
  const QString ht = hText.trimmed();
  h = ht.isEmpty() ? 0 : SharedCoordConv().GetValue(ht);
  return true;
}

bool ParseFourNumbers(const QString& text, double& a, double& b, double& c, double& d) {
  double* out[4] = {&a, &b, &c, &d};
  const int n = int(text.size());
  int i = 0;
  for (double* p : out) {
    *p = 0;
    while (i < n && !IsNumberChar(text.at(i))) ++i;
    if (i >= n) return false;
    const int s = i;
    while (i < n && IsNumberChar(text.at(i))) ++i;
    if (!StrToFloatDot(text.mid(s, i - s), *p)) return false;
  }
  return true;
}

}  // namespace plovit
