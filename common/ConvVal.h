// Code pages and Romanian diacritics (module ConvVal).
//
// The program's 8-bit texts ("ANSI") are Windows-1250 unless a caller names
// another code page. This is the one place that turns UTF-16 text into 8-bit
// text and back:
//  - 1250 and 1252 through exact 128-entry tables for the bytes 0x80..0xFF (the
//    five bytes each code page leaves undefined map to the control character of
//    the same code, both ways);
//  - 20127 (US-ASCII) keeps the code units below 128;
//  - a code unit that the target code page cannot hold is folded to one byte:
//    the Romanian letters with comma below become the cedilla letters where the
//    code page has them (1250) and S s T t otherwise; another letter becomes its
//    canonical decomposed base letter (ă -> a, é -> e, ǖ -> u) when the code page
//    holds that, a few letters without a decomposition get their obvious base
//    letter (ł -> l, đ -> d, ø -> o, ı -> i, ħ -> h); anything else becomes "?".
// Encoding always writes one byte per UTF-16 code unit, so a position found in
// the 8-bit text is the same position in the UTF-16 text.
#pragma once

#include <QByteArray>
#include <QString>

namespace plovit {

inline constexpr int kCodePageAnsi = 1250;   // the program's "ANSI" code page
inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageAscii = 20127;

// True for the code pages this helper knows: 1250, 1252 and 20127 (437 is read
// as 20127). Any other code page is handled as 1250.
bool IsKnownCodePage(int codePage);

// UTF-16 text to 8-bit text, one byte per code unit, folding as described above.
QByteArray EncodeCodePage(const QString& text, int codePage = kCodePageAnsi);
// 8-bit text to UTF-16, one code unit per byte (bytes above 0x7F of 20127 give "?").
QString DecodeCodePage(const QByteArray& bytes, int codePage = kCodePageAnsi);
// The byte of one code unit in the code page (folded when the page lacks it).
char EncodeCodeUnit(char16_t unit, int codePage = kCodePageAnsi);
// The code unit of one byte.
char16_t DecodeByte(unsigned char byte, int codePage = kCodePageAnsi);
// The base letter of a letter with diacritics (canonical decomposition, then the
// small table of letters without one); the code unit itself when there is none.
char16_t BaseLetter(char16_t unit);

// Ș ș Ț ț (comma below) replaced by Ş ş Ţ ţ (cedilla).
QString CommaToCedilla(const QString& text);
// 7-bit folding: Ș ș Ț ț to S s T t, then US-ASCII with the folding above, so
// other letters with diacritics become their base letters and a character with
// no 7-bit form becomes "?". One byte per code unit.
QByteArray UnicodeToAscii(const QString& text);
// The ASCII letters upper-cased, then Â â Ă ă -> A, Î î -> I, Ş ş Ș ș -> S,
// Ţ ţ Ț ț -> T; other characters left; the result in the ANSI code page.
QByteArray UpperNoDiacritics(const QString& text);
// The first byte of UnicodeToAscii of one code unit (0 when that gives nothing).
char AsciiFallbackChar(char16_t unit);
// Code units below 128 kept; every other one written as "\uc2\u", its value as a
// signed 16-bit number (RTF readers take \u values above 32767 as negative),
// its ASCII fallback and a blank.
QString EncodeRtfUnicode(const QString& text);
// The one way plain text enters an RTF document: "\", "{" and "}" get a
// backslash, so a label or a name never acts as RTF syntax; line breaks (CR LF,
// LF CR, CR or LF) become a blank, "\line " or "\par " as asked, tabs a blank
// or "\tab " ("\tab\tab " with doubleTab); other control characters are
// dropped; the result goes through EncodeRtfUnicode (7-bit text).
enum TRtfBreaks : int { rbBlank = 0, rbLine = 1, rbPar = 2 };
QString EscapeRtfText(const QString& text, TRtfBreaks breaks = rbBlank, bool doubleTab = false);
// 1-based position of Sub in Text after both are folded to 7 bits (and, with
// ignoreCase, ASCII upper-cased); 0 when absent or Sub is empty.
int PosNoDiacritics(const QString& sub, const QString& text, bool ignoreCase);

}  // namespace plovit
