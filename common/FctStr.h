// Text routines of the program (module FctStr).
//
// Plain functions on UTF-16 texts (QString): they take texts by value, return
// new texts, keep no state and never throw. Positions count UTF-16 code units
// from 1, as the rest of the program expects; 0 means "not found". A character
// argument is one UTF-16 code unit. The routines ending in "A" work on 8-bit
// texts of the ANSI code page (QByteArray, see ConvVal.h).
//
// Comparison options shared by several routines:
//  - ignore case: only the ASCII letters a..z are folded (to A..Z);
//  - ignore diacritics: both texts folded to 7 bits first (UnicodeToAscii), which
//    keeps one character per character, so positions still match the original.
// A blank is U+0020 only; tab and other white space are not blanks.
//
// Contents: message placeholders and one-line escapes; case, trimming and
// removal; fields, separators and string arrays; replacement and fixed width;
// the program number format and value texts; escapes, checksum and masks;
// searches and word tests; word lists, message blocks and text widths.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>


namespace plovit {

struct TFormatSettings;
class TStringList;

// ---------------------------------------------------------------- shared types
using TStringsArray = QStringList;            // dynamic array of texts
using TAnsiStringsArray = QList<QByteArray>;  // the same for 8-bit texts
using TStringsGrid = QList<QStringList>;      // rows of cells
using TIntegerArray = QList<int32_t>;
using TBoolArray = QList<uint8_t>;            // one byte per flag
using TGenBoolArray = QList<bool>;

struct TDblStrRec {
  QString Str1;
  QString Str2;
  bool operator==(const TDblStrRec&) const = default;
};
using TDblStrArray = QList<TDblStrRec>;

struct TStrAnsiWideRec {
  QByteArray StrA;
  QString StrW;
  bool operator==(const TStrAnsiWideRec&) const = default;
};
using TStrAnsiWideArray = QList<TStrAnsiWideRec>;

// The internal split mark of field lines (U+222B; the byte 0xA6 in 8-bit
// texts). Other modules use it as the separator of their own internal lines.
// The field splitters below find separators by position and never put the mark
// into the text, so a mark that stands in user data is kept as it is.
inline constexpr char16_t kSplitMark = 0x222B;
inline constexpr char kSplitMarkA = '\xA6';
// A straight double quote inside a field written by QuoteCsvField.
inline constexpr char16_t kDoublePrime = 0x2033;
inline constexpr char16_t kEllipsis = 0x2026;

// ------------------------------------------------- placeholders and escapes
// Case-sensitive replacement; an empty text or old text gives the text back.
QString ReplaceAll(const QString& text, const QString& oldStr, const QString& newStr);
QString ReplaceFirst(const QString& text, const QString& oldStr, const QString& newStr);
QString ReplaceOnce(const QString& text, const QString& oldStr, const QString& newStr);
// The last occurrence met by a left-to-right scan without overlap.
QString ReplaceLast(const QString& text, const QString& oldStr, const QString& newStr);

// Placeholders are "..." (three full stops); the n-th value goes to the first
// placeholder still open.
QString FillMsg(const QString& msg, const QString& value);
QString FillMsgIf(const QString& msg, const QString& value);
QString FillMsgAll(const QString& msg, const QString& value);
QString FillMsgSecond(const QString& msg, const QString& value);
QString FillMsgLast(const QString& msg, const QString& value);
// Without fillEmpty an empty value keeps its own placeholder open.
QString FillMsgArgs(const QString& msg, const TStringsArray& values, bool fillEmpty);

// One-line escapes: tab, line feed and carriage return written as "\t", "\n",
// "\r". A run of backslashes that stands before the letter t, n or r (or before
// one of the three characters) is written doubled, so every text comes back
// exactly: RestoreCtrlChars(ReplaceCtrlChars(s)) == s. Reading: a run of an odd
// number of backslashes before t, n or r is half the run (rounded down) and the
// control character; an even run is half the run and the letter. A single
// backslash before t, n or r, which is all older files hold, reads as before.
QString ReplaceCtrlChars(const QString& text);
QString RestoreCtrlChars(const QString& text);

// ------------------------------------------------------------------- case
// Case changes work code unit by code unit: a text keeps its length.
QString UpperStr(const QString& text);
QString LowerStr(const QString& text);
// A character's case changed (ASCII directly, the rest by the Unicode tables;
// half of a surrogate pair stays as it is).
inline QChar UpperChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u >= u'a' && u <= u'z' ? QChar(char16_t(u - 32)) : c;
  return c.isSurrogate() ? c : c.toUpper();
}
inline QChar LowerChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 32)) : c;
  return c.isSurrogate() ? c : c.toLower();
}
QString ProperCase(const QString& text);
QString SentenceCase(const QString& text);
QString UpperFirst(const QString& text);
QString LowerFirst(const QString& text);
QString LowerFirstUnless(const QString& text, const QString& prefix);
// ASCII-only upper case (the ignore-case option).
QString UpperAscii(const QString& text);
QByteArray UpperAsciiA(const QByteArray& text);

// ------------------------------------------------------ characters, counts
bool CharInArray(QChar c, std::initializer_list<QChar> chars);
bool CharInStr(QChar c, const QString& text);
int CountChar(const QString& text, QChar c);
int CharCount(const QString& text, QChar c);
int CountCharA(const QByteArray& text, char c);
bool IsDigitChar(QChar c);
bool IsAllDigits(const QString& text);
QChar FirstCharDef(const QString& text, QChar def);
QChar FirstChar(const QString& text, QChar def);
QChar LastChar(const QString& text, QChar def);
bool FirstCharIs(QChar c, const QString& text, bool ignoreCase);
bool LastCharIs(QChar c, const QString& text, bool ignoreCase);

// -------------------------------------------------------- trimming, removal
QString TrimBlanks(const QString& text);  // U+0020 only
QByteArray TrimBlanksA(const QByteArray& text);
QString DelChar(const QString& text, QChar c);
QString DelFirstChar(const QString& text);
QString DelFirstCharIf(const QString& text, QChar c);
QString DelLastChar(const QString& text);
QString DelLastCharIf(const QString& text, QChar c);
QString DelTrailingChars(const QString& text, QChar c);
QString DelCtrlCharsAll(const QString& text);
QString DelDigits(const QString& text);
QString KeepDigits(const QString& text);
QString DelSubStr(const QString& text, const QString& sub, bool ignoreCase, bool ignoreDiacritics);
QString DelPrefix(const QString& text, const QString& prefix, bool ignoreCase, bool ignoreDiacritics);
QString DelPrefixAny(const QString& text, const TStringsArray& prefixes, bool ignoreCase,
                     bool ignoreDiacritics);
QString ReplacePrefix(const QString& text, const QString& prefix, const QString& newPrefix,
                      bool ignoreCase, bool ignoreDiacritics);
QString DelSuffix(const QString& text, const QString& suffix, bool ignoreCase);
QString DelSuffixAll(const QString& text, const QString& suffix, bool ignoreCase);
QString DelSubNoCase(const QString& text, const QString& sub);
QString CutAtSubNoCase(const QString& text, const QString& sub);
QString CollapseRepeats(const QString& text, const QString& sep);
QString CollapseRepeatChar(const QString& text, QChar c);
QString CollapseSpaces(const QString& text);
QString JoinLines(const QString& text, bool collapse);
QString EllipsisCut(const QString& text, int width);

// ----------------------------------------------- replacement and fixed width
QString ReplaceChar(const QString& text, QChar oldC, QChar newC);
QByteArray ReplaceCharA(const QByteArray& text, char oldC, char newC);
QString ReplaceChars2(const QString& text, QChar c1, QChar c2, QChar newC);
QString ReplaceCharByStr(const QString& text, QChar c, const QString& repl);
QString ReplaceCharsByStrs(const QString& text, QChar c1, QChar c2, QChar c3,
                           const QString& r1, const QString& r2, const QString& r3);
QString ReplaceCharAt(const QString& text, int pos, QChar oldC, QChar newC);
QString FillCharRange(const QString& text, int first, int last, QChar c);
QString ReplaceCharInRange(const QString& text, int first, int last, QChar oldC, QChar newC);
QByteArray ReplaceCharInRangeA(const QByteArray& text, int first, int last, char oldC, char newC);
// Replaces in a text and its 8-bit twin (one byte per character) in step; the
// matches are searched in the twin.
QString ReplaceAllAnsiWide(const QString& text, QByteArray& twin, const QByteArray& oldA,
                           const QString& newStr);
QString OverwriteAt(const QString& text, const QString& sub, int pos);
QByteArray InsertMarkA(const QByteArray& text, const QByteArray& sub, int pos);
QString InsertAfterChar(const QString& text, QChar c, QChar inserted);
QString InsertBeforeDigit(const QString& sub, const QString& text, const QString& inserted,
                          bool ignoreCase);
QString SpaceBeforeChar(const QString& text, QChar c);
QString SpaceAfterChar(const QString& text, QChar c);
QString TidyCharSpacing(const QString& text, QChar c);
QString ReplaceListSeps(const QString& text, QChar c);
QString ReplaceSeparators(const QString& text, const QString& repl, bool withFullStop);
QByteArray ReplaceSeparatorsA(const QByteArray& text, const QByteArray& repl, bool withFullStop);
QString MakeDashName(const QString& text);
QString DoubleAmpersands(const QString& text);
QString IfEmptyStr(const QString& text, const QString& def);
QString StrElse(const QString& text, const QString& def);
QString StrOrDefault(const QString& text, const QString& def);
QString ReverseStr(const QString& text);
QString PadLeftCh(const QString& text, QChar c, int length);
QString PadRightCh(const QString& text, QChar c, int length);
QString AppendChar(const QString& text, QChar c, bool onlyWhenMissing);
QString CharStr(QChar c, int count);
QString RepeatStr(const QString& text, int count);
QString BlanksLike(const QString& text);
QString AlignLeftFix(const QString& text, int width);
QString AlignRightFix(const QString& text, int width);
void SplitInTwoLines(const QString& text, QString& first, QString& second);
// Copies at most maxChars characters of a zero-terminated source and a final
// zero; the buffer holds maxChars + 1 characters.
void StrToBuffer(char16_t* buffer, const char16_t* source, int maxChars);
void SwapStr(QString& a, QString& b);
void SwapInt32(int32_t& a, int32_t& b);

// ------------------------------------------- fields, separators and arrays
QString StrBefore(const QString& text, const QString& sep);
QString StrBeforeChar(const QString& text, QChar c);
QString StrBeforeTrim(const QString& text, const QString& sep, bool trim);
QString StrAfter(const QString& text, const QString& sep);
QString StrAfterChar(const QString& text, QChar c);
QString StrAfterTrim(const QString& text, const QString& sep, bool trim);
QString StrAfterLastChar(const QString& text, QChar c);
QString StrBeforeLastChar(const QString& text, QChar c);
QString StrBetweenChars(const QString& text, QChar c);
bool FindTaggedValue(const QString& text, const QString& key, QChar sep, int32_t& keyPos,
                     int32_t& keyLen, int32_t& valuePos, int32_t& valueLen);

// The first field of the line; the field and its separator leave the line.
QString TakeField(QString& line, const QString& sep, bool quoteAware, bool unquote);
QString TakeFieldChar(QString& line, QChar sep, bool quoteAware, bool unquote);
// TakeFieldChar on the text of line from pos, line left as it is: pos moves
// past the field and its separator (to line's end after the last field).
QString TakeFieldCharAt(QStringView line, qsizetype& pos, QChar sep, bool quoteAware, bool unquote);
// The next plain field (TakeFieldChar without quotes) of line from pos as a
// view into line; pos moves as TakeFieldCharAt moves it.
QStringView TakePlainFieldAt(QStringView line, qsizetype& pos, QChar sep);
// The first plain field of the line read as StrToIntOr0, StrToInt64Or0 and
// StrToRealOr0 read it (no copy of it made); it leaves the line with its
// separator, as TakeFieldChar takes it.
int32_t TakeIntFieldOr0(QString& line, QChar sep);
int64_t TakeInt64FieldOr0(QString& line, QChar sep);
double TakeRealFieldOr0(QString& line, QChar sep);

QString QuoteStr(const QString& text);
QString Unquote(const QString& text);
QByteArray UnquoteA(const QByteArray& text);
// Straight quotes become U+2033; a field holding the separator is quoted.
QString QuoteCsvField(const QString& field, QChar sep);
bool DetectSeparator(const QString& line, QChar preferred, QChar& sep);

// Quote-aware splitting: double quotes pair up in order of appearance and
// protect the separators between them; a field that begins and ends with a
// quote loses them. Every field is followed by a separator (one is added at the
// end when missing), so a trailing separator gives no extra empty field. An
// empty line returns 0 and leaves the array as it was.
int SplitCsvLine(const QString& line, QChar sep, TStringsArray& fields);
int SplitCsvLineA(const QByteArray& line, char sep, TAnsiStringsArray& fields);
int SplitByStr(const QString& line, const QString& sep, TStringsArray& fields);
int SplitByStrToStrings(const QString& line, const QString& sep, TStringList* list);
// Short positional lines, not quote-aware: trimmed fields, missing ones empty.
void SplitFields2(const QString& line, QChar sep, QString& f1, QString& f2);
void SplitFields3(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3);
void SplitFields4(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4);
void SplitFields5(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5);
void SplitFields6(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6);
void SplitFields7(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6, QString& f7);
void SplitFields9(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6, QString& f7, QString& f8,
                  QString& f9);
// The general form behind SplitFieldsN: fills `count` fields.
TStringsArray SplitFieldsN(const QString& line, QChar sep, int count);

QString JoinStrArray(QChar sep, const TStringsArray& arr, bool dropLast);
QString JoinCsvFields(QChar sep, const TStringsArray& arr);
QString JoinCsvFieldsOpenArray(QChar sep, std::initializer_list<QString> fields);
bool IsInSepList(const QString& list, const QString& sep, const QString& value);
QString UniqueSepList(const QString& text, QChar sep);
// `allowDuplicates` false: a field the list already holds is skipped.
void AddSplitToList(const QString& line, const QString& sep, TStringList* list,
                    bool allowDuplicates, bool keepEmpty);
int ListCountNonEmpty(const TStringList* list);

void InitStrArray(TStringsArray& arr, int count, const QString& text);
void GrowStrArray(TStringsArray& arr, const QString& text, int count);
void AddToStrArray(TStringsArray& arr, const QString& text);
void DeleteFromStrArray(int index, TStringsArray& arr);
void ClearStrArray(TStringsArray& arr);
void FillStrArray(TStringsArray& arr, const QString& text);
void CopyStrArray(const TStringsArray& src, TStringsArray& dest);
TStringsArray MakeStrArray(std::initializer_list<QString> texts);
TDblStrArray MakeDblStrArray(std::initializer_list<TDblStrRec> recs);
TStrAnsiWideArray MakeStrAnsiWideArray(std::initializer_list<TStrAnsiWideRec> recs);
int IndexInStrArray(const QString& text, const TStringsArray& arr);
bool IsStrArrayEmpty(const TStringsArray& arr);
int CountNonEmpty(const TStringsArray& arr);
void FillIntArray(TIntegerArray& arr, int32_t value);
void FillBoolArray(TGenBoolArray& arr, bool value);
void InitBoolArray(TGenBoolArray& arr, int length, bool value);
void FillByteArray(TBoolArray& arr, bool value);
void InitByteArray(TBoolArray& arr, int length, bool value);

// Point names: prefix, number and suffix ("P007" -> "P", "007", "").
void SplitNameNumber(const QString& name, QString& prefix, QString& number, QString& suffix);
QString IncNameNumber(const QString& name, int step);

// ------------------------------------------------- program number format
// Reals are written from a correctly rounded 16-significant-digit decimal form.
// The general form: plain from 0.0001 up to below 1e16, else scientific ("1E16",
// "-1E-5", "1.5E20"); "NAN", "INF", "-INF". The fixed form rounds the 16-digit
// decimal string to the requested decimals with halves away from zero (2.675
// with 2 decimals gives "2.68", -0.5 with 0 gives "-1"); a value that rounds to
// zero has no minus sign; an integer part of more than 16 digits falls back to
// the general form. The separators are those of the format in force (WinFct.h).
QString RealToStrGen(double x);
QString RealToStrGen0(double x);
QString RealToStrFix(double x, int decimals);
QString FormatRealFix(double x, int width, int decimals);
QString FormatRealFixNoDot0(double x, int width, int decimals);
// FormatRealFixNoDot0(x, 0, decimals)'s text put at the end of out.
void AppendRealFixNoDot0(QString& out, double x, int decimals);
QString FormatRealFixMin(double x, int decimals, int minDecimals, bool trim);
QString FormatRealNum(double x, int decimals, bool grouped);
QString FormatRealAuto(double x, int decimals, bool grouped, bool fixed);
QString TrimDecZeros(const QString& text);
QString TrimDecZerosMin(const QString& text, int minDecimals);
// The same without a QString, for writers of many numbers: RealToStrFix's
// text at out (room for kRealFixMaxChars units), its length; the length of
// text that TrimDecZerosMin keeps.
inline constexpr int kRealFixMaxChars = 96;
int RealToStrFixChars(double x, int decimals, char16_t* out);
// The same text as ASCII bytes (trimZeros: cut as TrimDecZerosLength with no
// minimum cuts it), for writers of byte files; -1 when it is not ASCII (a
// decimal separator beyond ASCII).
int RealToStrFixAscii(double x, int decimals, bool trimZeros, char* out);
qsizetype TrimDecZerosLength(QStringView text, int minDecimals);

// QString::number(n)'s text put at the end of out (no text of its own made).
void AppendInt(QString& out, int64_t n);
QString IntStr(int32_t n);
QString Int64Str(int64_t n);
QString IntToStrPad(int32_t n, int width);
QString IntToStrZero(int32_t n, int width);
QString BoolToStrSel(bool b, const QString& falseText, const QString& trueText, bool lower);
QString BoolTo01(bool b);
QString BoolToFT(bool b);
QString BoolToTrueFalse(bool b);
QString BoolToYesNo(bool b, bool lower);

// Readers: integers accept leading blanks, a sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; reals accept leading
// blanks, a sign, digits with "." and an exponent. Nothing may follow; invalid
// or out-of-range text gives false or the caller's default.
bool TryStrToInt(const QString& text, int32_t& value);
bool TryStrToInt64(const QString& text, int64_t& value);
bool TryStrToReal(const QString& text, double& value);
// The same over a part of a text.
bool TryStrToReal(QStringView text, double& value);
bool IsRealStr(const QString& text, bool trim);
bool IsRealInRange(const QString& text, double min, double max, bool trim);
bool IsIntInRange(const QString& text, int32_t min, int32_t max, bool trim);
bool IsInt64InRange(const QString& text, int64_t min, int64_t max, bool trim);
int32_t StrToIntDefRange(const QString& text, int32_t min, int32_t max, int32_t def);
int32_t StrToIntD(const QString& text, int32_t def);
int32_t StrToIntOr0(const QString& text);
int64_t StrToInt64Or0(const QString& text);
double StrToRealDefRange(const QString& text, double min, double max, double def);
double StrToRealDef(const QString& text, double def);
double StrToRealOr0(const QString& text);
// StrToIntOr0 and StrToRealOr0 of a view (a field not copied out of its text).
int32_t ViewToIntOr0(QStringView text);
int64_t ViewToInt64Or0(QStringView text);
double ViewToRealOr0(QStringView text);

// The open bound of range checks and the angle bound in grads.
inline constexpr double kOpenBound = 1.6e306;
inline constexpr double kGradBound = 400 - 1e-12;

bool StrToBool01(const QString& text, bool def);
bool StrToBoolTF(const QString& text, bool def);
bool StrToBoolYN(const QString& text, bool def);
bool StrToBoolByWords(const QString& text, bool def, const QString& falseWord,
                      const QString& trueWord);

int32_t VersionToInt3(const QString& text);
int64_t VersionToInt4(const QString& text);
int64_t StrToThousandths(const QString& text);
// Dates are days since 30 December 1899, the fraction the time of day.
double StrToDateOr0(const QString& text, const TFormatSettings& format);
QString DateToStrOrEmpty(double date, const TFormatSettings& format);

int RomanDigitValue(QChar c, bool caseSensitive);
int RomanToInt(const QString& text, bool caseSensitive);
QString DelRomanWords(const QString& text, bool caseSensitive);

bool IsReservedPointName(const QString& name);
bool ParseNameAngles(const QString& nameText, const QString& hzText, const QString& vText,
                     QString& name, double& hz, double& v);
bool ParseObservation(const QString& nameText, const QString& distText, const QString& hzText,
                      const QString& vText, const QString& heightText, const QString& codeText,
                      QString& name, double& dist, double& hz, double& v, double& height,
                      QString& code);

// ------------------------------------------- escapes, checksum and masks
// The record checksum: two running sums mod 255 over the UTF-16 code units
// (each unit whole, 0..65535); high byte the second sum. 0 for an empty text.
int32_t StrChecksum(const QString& text);
// The same checksum taken over a text given in pieces, so that a record's
// checksum needs no joined copy of its text: StrChecksum(a + b) equals
// TStrChecksum() += a, += b. The sums are reduced once per block of code units.
class TStrChecksum {
 public:
  TStrChecksum& operator+=(QChar c) {
    Unit(c.unicode());
    return *this;
  }
  TStrChecksum& operator+=(QStringView text);
  TStrChecksum& operator+=(const QString& text) { return *this += QStringView(text); }
  int32_t Value() const;

 private:
  void Unit(char16_t u) {
    FA += u;
    FB += FA;
    if (++FPending == kBlock) Reduce();
  }
  void Reduce() {
    FA %= 255;
    FB %= 255;
    FPending = 0;
  }
  // a < 255 + 65535 * kBlock and b < 255 + kBlock * a stay far below 2^64.
  static constexpr int kBlock = 4096;
  uint64_t FA = 0, FB = 0;
  int FPending = 0;
};
// Code units below 32 removed, except tab, line feed and carriage return.
QString DelCtrlChars(const QString& text);
// One character per byte, of the same code (no code-page conversion).
QString AnsiBytesToStr(const QByteArray& bytes);
QString CleanTitleText(const QString& text);

// LISP escapes: "\\U+" and four upper-case hex digits of the code unit.
QString EscapeNonAscii(const QString& text);
// Keeps 0..127 and Â â Î î Ă ă Ş ş Ţ ţ; the rest as "//U+" and four hex digits.
QString EscapeNonRomanian(const QString& text);
QString DecodeUEscapes(const QString& text);
QString DecodeUEscapesBoth(const QString& text);
// Escapes a text for one field or LISP string: backslash, double quote and ";"
// get a backslash; tab, line feed and carriage return become the one-line
// escapes, or "\\t" "\\n" "\\r" with lispControl. The input may already be
// escaped: its one-line escapes and its escaped backslashes, quotes and
// semicolons are undone first, so escaping twice changes nothing.
QString EscapeStr(const QString& text, bool lispControl);
// DecodeUEscapesBoth, then "\\" -> "\", backslash + quote -> quote,
// "\;" -> ";"; the one-line escapes stay (RestoreCtrlChars turns them back).
QString UnescapeStr(const QString& text);

// Mask kinds: 0 equal, 1 any non-empty text, 2 contains, 3 begins with, 4 ends with.
uint8_t ParseMask(QString& mask);
bool MatchMaskMode(uint8_t kind, const QString& text, const QString& mask);
bool MatchMask(const QString& text, const QString& mask);
uint8_t ParseMaskA(QByteArray& mask);
bool MatchMaskModeA(uint8_t kind, const QByteArray& text, const QByteArray& mask);

// ------------------------------------------------- searches and word tests
// Separators option: "/", "\", "_", ",", ";" and "." read as blanks, blanks
// collapsed and trimmed. A word is a piece between blanks (quote-aware).
int PosOpt(const QString& sub, const QString& text, bool ignoreCase, bool ignoreDiacritics);
bool FindStrEx(const QString& sub, const QString& text, bool ignoreCase, bool ignoreDiacritics,
               int32_t& pos);
bool ContainsStrEx(const QString& sub, const QString& text, bool ignoreCase,
                   bool ignoreDiacritics);
bool ContainsNoCase(const QString& sub, const QString& text);
bool ContainsAny(const TStringsArray& subs, const QString& text, bool ignoreCase,
                 bool ignoreDiacritics);
bool SameTextEx(const QString& a, const QString& b, bool ignoreCase, bool ignoreDiacritics);
bool BeginsWith(const QString& prefix, const QString& text, bool ignoreCase);
bool BeginsWithAny(std::initializer_list<QString> prefixes, const QString& text, bool ignoreCase);
bool EndsWith(const QString& suffix, const QString& text, bool ignoreCase);
bool HasWord(const QString& text, const QString& word, bool ignoreCase, bool ignoreDiacritics,
             bool separators);
bool ContainsAllWords(const QString& words, const QString& text, bool ignoreCase, bool separators);
bool MatchText(const QString& text, const QString& prefix, const QString& word, bool strict);
bool MatchTextPrefix(const QString& text, const QString& prefix, const QString& word, bool strict);
bool MatchTextAll(const QString& text, const TStringsArray& words, bool ignoreCase,
                  bool ignoreDiacritics, bool separators);
bool MarkWordPositionsA(const TAnsiStringsArray& words, const QByteArray& text, bool ignoreCase,
                        bool separators, QByteArray& mask);
void FindCharRun(const QString& text, QChar c, int32_t& pos, int32_t& len);

// ------------------------------ word lists, message blocks and text widths
// Two process-wide word lists (exact comparison) that build one enumeration
// at a time: clear, add, read the joined text. User-interface thread only.
void ClearJoinList();
void ClearJoinList2();
void AddToJoinList(const QString& word, bool allowDuplicates, bool allowEmpty);
void AddToJoinList2(const QString& word, bool allowDuplicates, bool allowEmpty);
QString GetJoinListText(const QString& sep, const QString& lastSep);
QString GetJoinList2Text(const QString& sep, const QString& lastSep);

QString MsgBlock1(const QString& line, const QString& value1, const QString& value2);
QString MsgBlock2(const QString& line1, const QString& line2, const QString& value1,
                  const QString& value2);
QString MsgBlock3(const QString& line1, const QString& line2, const QString& line3,
                  const QString& value1, const QString& value2, const QString& value3);
QString MsgBlockN(TStringsArray& lines, const TStringsArray& values);

// CAD font kinds: 0 STANDARD/TXT, 1 ROMANS, 2 ROMAND, 3 ROMANT, 4 any other.
int CadFontKind(const QString& fontName);
// Estimated width of a text in text heights.
double TextWidthFactor(int kind, const QString& text);
double ValueTextWidth(int format, int kind, int decimals, const QString& text, double value);

bool SameIntArrays(const TIntegerArray& a, const TIntegerArray& b);
void InitIntArray(TIntegerArray& a, int count, int32_t value);
int IndexInIntArray(int32_t value, const TIntegerArray& a);
void SetStrGridRows(TStringsGrid& grid, int rows);
void SetStrGridCols(TStringsGrid& grid, int cols);
int StrGridRowCount(const TStringsGrid& grid);
void SetStrGridCol(TStringsGrid& grid, int col, const QString& text);
int IncInt(int32_t& n);

}  // namespace plovit
