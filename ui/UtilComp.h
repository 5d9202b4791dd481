// Typed cell texts of the grid and the edit controls: checks that tell whether a
// text is a valid real, integer, hexadecimal number, angle (degrees, minutes,
// seconds, hemisphere letters) or CAD colour; readers with a range and a default;
// the degree-minute-second writer; key filters; and the small text routines the
// grid uses (separated fields, layer names, caption splitting).
//
// Check results: 0 valid, 1 not a readable value, 2 readable but out of range.
// Real bounds closer than 3e-12 mean "no range". Number texts always use ".".
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QFont;
class QPainter;
class QRect;
class QColor;

namespace plovit {

using TStringsArray = QStringList;

inline constexpr double kNoRangeEps = 3e-12;

// The eleven angle marks, in the order the angle reader replaces them.
extern const QChar kAngleMarks[11];
// The CAD colour names of the indexes 1 to 7.
extern const char* const kCadColorNames[7];

// Readers of the program's invariant number forms. The real form: leading
// blanks, optional sign, digits with an optional "." (either side may be empty
// but not both), optional exponent; nothing may follow. The integer form: an
// optional sign and decimal digits, or hexadecimal digits after "$", "0x",
// "0X", "x" or "X".
std::optional<double> ReadRealInvariant(const QString& text);
std::optional<int64_t> ReadInt64Invariant(const QString& text);

// Checks.
int CheckRealText(const QString& text, double min, double max);
int CheckIntText(const QString& text, int min, int max);
int CheckHexText(const QString& text, int min, int max);
int CheckAngleText(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double min,
                   double max);
int CheckCadColorText(const QString& text);

// Conversions.
double StrToRealRange(const QString& text, double min, double max, double def);
double StrToRealZ(const QString& text);
int64_t HexStrToInt64Range(const QString& text, int min, int max, int def);
int64_t HexStrToInt64(const QString& text);
double StrToAngleEx(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double def,
                    int& code);
double StrToAngleRange(const QString& text, QChar chGrd, QChar chMin, QChar chSec, double min,
                       double max, double def);
// Degrees, minutes and seconds through the program's one writer (FormatDMSText
// of FctConv), the seconds cleared of trailing zeros down to one decimal.
QString FormatAngleDMS(double value, bool usePlusMinus, QChar chGrd, QChar chMin, QChar chSec,
                       QChar signPlus, QChar signMinus, int decimals, bool clearZeros);
QString CadColorText(const QString& text);
QString NormYN(const QString& text);

// Number-text routines.
QString StripNumberPrefix(const QString& text);
QString KeepNumberChars(const QString& text);
QString KeepHexChars(const QString& text);
QString TrimDecZerosAll(const QString& text);
QString TrimDecZerosDot(const QString& text);
QString FormatRealFixDot(double value, int width, int decimals);
bool HasDot(const QString& text);

// Key filters (one UTF-16 character; true: the key is accepted).
bool IsRealKeyChar(QChar ch);
// The decimal comma typed into a number: "," stands for "." while the text
// kept (the text less what the key replaces) holds no "."; with one there,
// U+0000 (the key is refused). Any other key comes back unchanged.
QChar DecimalCommaKey(QChar ch, const QString& keptText);
bool IsIntKeyChar(QChar ch);
bool IsHexKeyChar(QChar ch);
bool IsYesNoKeyChar(QChar ch);
bool IsAngleKeyChar(QChar ch, QChar chGrd, QChar chMin, QChar chSec);
bool IsAngleTextChar(QChar ch, QChar chGrd, QChar chMin, QChar chSec);
bool AngleTextOk(const QString& text, QChar chGrd, QChar chMin, QChar chSec);
QChar LowerAsciiChar(QChar ch);

// Grid text routines.
QString QuoteIfHasSep(const QString& text, QChar sep);
QString StripQuotes(const QString& text);
int SplitSepLine(const QString& line, QChar sep, TStringsArray& fields);
QString JoinSepFields(QChar sep, const TStringsArray& fields);
void SplitFields2Raw(const QString& text, QChar sep, QString& field1, QString& field2);
QString StrBeforeFirstSep(const QString& text);
void SplitInThreeLines(const QString& text, QString& line1, QString& line2, QString& line3);
QString MakeSafeNameChars(const QString& text);
int CountSubStr(const QString& subText, const QString& text);
bool StrArrayContains(const TStringsArray& items, const QString& text);
int TextWidthPx(const QString& text, const QFont& font);
int ScaleInt(int n, int den, int num);
void FillRectAlpha(QPainter& painter, const QRect& rect, const QColor& color, uint8_t opacity);

}  // namespace plovit
