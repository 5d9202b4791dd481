#include "CellFormat.h"

#include <algorithm>
#include <cmath>

#include "DateText.h"
#include "FctStr.h"
#include "UtilComp.h"

namespace plovit {

namespace {
constexpr double kOpenBoundShift = 1e-12;

QString AsciiUpper(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
  return r;
}
QString AsciiLower(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = LowerAsciiChar(c);
  return r;
}
}  // namespace

TCellFormat::TCellFormat(QObject* component)
    : FSForDate(FormatSettings()), FComponent(component) {}

double TCellFormat::EffMinReal() const { return IncludeMin ? MinReal : MinReal + kOpenBoundShift; }
double TCellFormat::EffMaxReal() const { return IncludeMax ? MaxReal : MaxReal - kOpenBoundShift; }
int64_t TCellFormat::EffMinInt() const {
  return IncludeMin ? int64_t(MinInteger) : int64_t(MinInteger) + 1;
}
int64_t TCellFormat::EffMaxInt() const {
  return IncludeMax ? int64_t(MaxInteger) : int64_t(MaxInteger) - 1;
}

namespace {
int ClampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

int TCellFormat::IsValidFormat(const QString& text) const {
  if (text.isEmpty()) return 0;
  const QString t = TrimBlanks(text);
  switch (CellType) {
    case ctString:
    case ctOnOff:
      return 0;
    case ctReal:
      if (text == QLatin1String("*")) return 0;
      return CheckRealText(t, EffMinReal(), EffMaxReal());
    case ctAngle:
      return CheckAngleText(t, AngCharGrd, AngCharMin, AngCharSec, EffMinReal(), EffMaxReal());
    case ctInteger:
      return CheckIntText(t, ClampInt(EffMinInt()), ClampInt(EffMaxInt()));
    case ctHexa:
      return CheckHexText(t, ClampInt(EffMinInt()), ClampInt(EffMaxInt()));
    case ctCadColor:
      return CheckCadColorText(text);
    case ctColor:
      return CheckIntText(text, INT32_MIN, INT32_MAX);
    case ctDate:
      return ReadDateLenient(text, FSForDate.ShortDateFormat, FSForDate.DateSeparator) ? 0 : 1;
  }
  return 0;
}

bool TCellFormat::IsValidFormatAndSetText(QString& text) const {
  const int code = IsValidFormat(text);
  if (code == 0) return true;
  switch (CellType) {
    case ctReal:
    case ctAngle:
    case ctInteger:
    case ctHexa:
      text = code == 1 ? QStringLiteral("#NUM") : QStringLiteral("#RANGE");
      break;
    case ctCadColor: text = QStringLiteral("#CADCOLOR"); break;
    case ctColor: text = QStringLiteral("#COLOR"); break;
    case ctDate: text = QStringLiteral("#DATE"); break;
    default: break;
  }
  return false;
}

QString TCellFormat::FormatText(const QString& text) const {
  if (IsValidFormat(text) != 0) return text;
  if (text.isEmpty()) return text;
  switch (CellType) {
    case ctString: {
      QString s = DelSpIniFin ? TrimBlanks(text) : text;
      if (StringCase == scUpperCase) s = AsciiUpper(s);
      else if (StringCase == scLowerCase) s = AsciiLower(s);
      if (StringType == stLayer) s = MakeSafeNameChars(s);
      else if (StringType == stCodPct) s = MakeDashName(s);
      if (MaxLengthStr > 0) s = s.left(MaxLengthStr);
      return s;
    }
    case ctReal: {
      if (text == QLatin1String("*")) return text;
      const double lo = EffMinReal(), hi = EffMaxReal();
      const bool noRange = std::fabs(lo - hi) < kNoRangeEps;
      auto inRange = [&](double x) { return noRange || (lo <= x && x <= hi); };
      const double v = StrToRealRange(TrimBlanks(text), lo, hi, IniReal);
      QString s = RealToStrFix(v, NrZecReal);
      double again = StrToRealZ(s);
      if (inRange(again)) {
        s = RealToStrFix(again, NrZecReal);
      } else if (inRange(v)) {
        // A valid value whose rounding lands past an open bound keeps the
        // decimals it needs instead of turning into the initial value.
        for (int dec = NrZecReal + 1; dec <= 17; ++dec) {
          const QString longer = RealToStrFix(v, dec);
          if (inRange(StrToRealZ(longer))) {
            s = longer;
            again = StrToRealZ(s);
            break;
          }
        }
      }
      if (UseShortZero && std::fabs(again) < 1e-18) s = QStringLiteral("0.0");
      if (ClearLastZero) s = TrimDecZerosAll(s);
      return s;
    }
    case ctAngle: {
      const double v = StrToAngleRange(TrimBlanks(text), AngCharGrd, AngCharMin, AngCharSec,
                                       EffMinReal(), EffMaxReal(), IniReal);
      return FormatAngleDMS(v, AngUsePlusMinus, AngCharGrd, AngCharMin, AngCharSec, AngSignPlus,
                            AngSignMinus, NrZecReal, false);
    }
    case ctInteger:
      return QString::number(StrToIntDefRange(TrimBlanks(text), ClampInt(EffMinInt()),
                                              ClampInt(EffMaxInt()), IniInteger));
    case ctHexa: {
      const int64_t v = HexStrToInt64Range(TrimBlanks(text), ClampInt(EffMinInt()),
                                           ClampInt(EffMaxInt()), IniInteger);
      // Negative values are written as 64-bit two's complement.
      QString s = QString::number(static_cast<qulonglong>(v), 16).toUpper();
      s = s.rightJustified(std::max(MaxLengthStr, 1), QLatin1Char('0'));
      return StringCase == scLowerCase ? s.toLower() : s;
    }
    case ctCadColor:
      return CadColorText(text);
    case ctColor:
      return QString::number(StrToIntDefRange(text, INT32_MIN, INT32_MAX, 0));
    case ctOnOff: {
      // On/off values are read by their first character: Y(es), T(rue) or 1 is on.
      const QString u = AsciiUpper(TrimBlanks(text));
      const QChar first = u.isEmpty() ? QChar() : u[0];
      return (first == QLatin1Char('Y') || first == QLatin1Char('T') || first == QLatin1Char('1'))
                 ? QStringLiteral("Y")
                 : QStringLiteral("N");
    }
    case ctDate: {
      const auto d = ReadDateLenient(text, FSForDate.ShortDateFormat, FSForDate.DateSeparator);
      return d ? FormatDateText(*d, FSForDate.ShortDateFormat, FSForDate.DateSeparator) : text;
    }
  }
  return text;
}

void TCellFormat::SetCellFormatReal(int nrZec, double minRl, double maxRl) {
  CellType = ctReal;
  NrZecReal = static_cast<uint8_t>(nrZec);
  MinReal = minRl;
  MaxReal = maxRl;
}

void TCellFormat::SetCellFormatAngle(bool useAsReal, bool isLatitude, bool useNSEW, int nrZecGrd,
                                     int nrZecSec, QChar chGrd, QChar chMin, QChar chSec,
                                     double minAng, double maxAng) {
  MinReal = minAng;
  MaxReal = maxAng;
  if (useAsReal) {
    CellType = ctReal;
    NrZecReal = static_cast<uint8_t>(nrZecGrd);
    return;
  }
  CellType = ctAngle;
  NrZecReal = static_cast<uint8_t>(nrZecSec);
  AngUsePlusMinus = !useNSEW;
  if (!useNSEW) {
    AngSignPlus = QLatin1Char('+');
    AngSignMinus = QLatin1Char('-');
  } else if (isLatitude) {
    AngSignPlus = QLatin1Char('N');
    AngSignMinus = QLatin1Char('S');
  } else {
    AngSignPlus = QLatin1Char('E');
    AngSignMinus = QLatin1Char('W');
  }
  AngCharGrd = chGrd.isNull() ? QChar(0x00B0) : chGrd;
  AngCharMin = chMin.isNull() ? QLatin1Char('\'') : chMin;
  AngCharSec = chSec;
}

void TCellFormat::AssignTo(TCellFormat& dest) const {
  const TFormatSettings keep = dest.FSForDate;
  QObject* owner = dest.FComponent;
  dest = *this;
  dest.FSForDate = keep;
  dest.FComponent = owner;
}

QChar CellKeyFilter(QChar key, const QString& editorText, QChar chGrd, QChar chMin, QChar chSec,
                    TCellType cellType, TStringCase stringCase) {
  switch (cellType) {
    case ctString:
      if (stringCase == scUpperCase && key.unicode() >= 'a' && key.unicode() <= 'z')
        return QChar(key.unicode() - 32);
      if (stringCase == scLowerCase) return LowerAsciiChar(key);
      return key;
    case ctReal:
      key = DecimalCommaKey(key, editorText);
      return IsRealKeyChar(key) ? key : QChar();
    case ctInteger: return IsIntKeyChar(key) ? key : QChar();
    case ctHexa: return IsHexKeyChar(key) ? key : QChar();
    case ctOnOff: return IsYesNoKeyChar(key) ? key : QChar();
    case ctAngle: {
      key = DecimalCommaKey(key, editorText);
      if (!IsAngleKeyChar(key, chGrd, chMin, chSec)) return QChar();
      if (key == QLatin1Char(' ')) {
        if (editorText.isEmpty()) return QChar();
        for (QChar mark : {chGrd, chMin, chSec})
          if (!mark.isNull() && !editorText.contains(mark)) return mark;
        return QChar();
      }
      switch (key.unicode()) {
        case 'e': case 'n': case 's': case 'w': return QChar(key.unicode() - 32);
        default: return key;
      }
    }
    default:
      return key;
  }
}

}  // namespace plovit
