// Cleaners of cadastral designations and other documentation texts (module
// TextNormVUD): tarla, parcel, title and number texts as users type them or
// exchange files bring them, street names with their standard abbreviations,
// the configured letter case of names, list splitting and joining with the
// documentation separators, the caption of an immovable search, small amounts
// in Romanian words and a few one-line helpers. Stateless: they read the
// separators and settings of VudGlobals.h and the code tables of CodesVUD.h.
// None raises. "Ignoring case" upper-cases the letters a to z only. The
// width factor of a label text (GetTextWidthFactor) measures fonts and so
// lives with the text measuring of the CAD link (cadlink/FontMeasure.h).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "FctStr.h"
#include "StrList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

// ---- designation cleaners (an input empty after the first step gives empty)
QString CleanNrTarla(const QString& text);    // ‘Tarlaua: 12 , 14’ -> ‘12,14’
QString CleanNrParcela(const QString& text);  // ‘PD 1/2’ -> "1/2"
QString CleanNrTitlu(const QString& text);    // ‘T.P. 45’ -> "45"
QString CleanNrText(const QString& text);     // ‘Nr. 25’ -> "25"
// All blanks removed, runs of "," and then of ";" collapsed to one.
QString CompactListText(const QString& text);
// As CompactListText, but runs of blanks become one blank.
QString CompactListBlanks(const QString& text);
// The escapes \t \n \r restored, TAB made a blank, the lines joined with one blank.
QString CleanMultilineText(const QString& text);
// The note, or empty when it holds one of the lines of the ignored notes
// (GFiltrMentParc), both folded to 7-bit upper case.
QString DropIgnoredNote(const QString& text);

// ---- street names and case
QString FormatStreetName(const QString& text);  // ‘strada mihai viteazu’ -> ‘Str. Mihai Viteazu’
// The type's abbreviation, a blank, and the name in the street-name case (255:
// no abbreviation, so the result begins with a blank).
QString FormatStreetWithType(uint8_t streetType, const QString& name);
// The name without its leading type word; the type (13 "Str." when the first
// word is none, the whole text kept; 255 for an empty text).
QString SplitStreetType(const QString& text, uint8_t& streetType);
QString NormAddressNameCase(const QString& text);
QString FormatTextCase(const QString& text, cadastre::TTextFormatType kind, bool perWord);
QString BlanksToUnderscore(const QString& text, bool upper, bool keepBlanks);
QString FirstLetterCaseNoDots(const QString& text, bool lowerFirst);

// ---- lists
// "," and blanks become ";", the text is split there (quote-aware) and every
// non-empty field not yet in the list is added.
void SplitListToStrings(const QString& text, TStringList* list, bool clearFirst);
int SplitListToArray(const QString& text, TStringsArray& fields);
QString JoinStringsWithSep(const QStringList& strings);
QString JoinLinesWithSep(const QString& text);
QString JoinThreeUnlessSame(const QString& a, const QString& b, const QString& c, const QString& sep);
QString JoinWithDash(const QString& a, const QString& b);
QString JoinParcRefsShort(const QString& landName, const QStringList& items);
QString JoinParcRefs(const QStringList& items);
QString JoinParcRefsWithId(const QString& id, const QString& landName, const QStringList& items);
// The Romanian order of the agency's documents (A Ă Â B … Î … Ș … Ț …),
// case-sensitive, whatever the desktop's locale; a stable sort.
void SortRomanian(QStringList& texts);

// ---- other helpers
int StrToIntAfterComma(const QString& text, int def);  // ‘x,17.3’ -> 17300
// 0 to 1000 in Romanian words (masculine false: 2 is "două"); other values in
// digits; withDigits appends " (n)".
QString IntToWordsRo(int n, bool masculine, bool withDigits);
QString GetTextFindCriteria(const QString& cadNo, const QString& tarlas, const QString& parcels,
                            const QString& titles, double areaMin, double areaMax,
                            const QString& unit, int decimals);
// A deed text "number DIN date" (or "number/date", "number\date"); the date is a
// day count since 30 December 1899 (a year alone gives 1 January of that year).
// The outputs stay as they were when nothing is found.
void SplitNrAndDate(const QString& text, QString& nr, double& date, bool& found);
QString PrefixWithDash(const QString& text, const QString& head);
bool IsDeedCodePrivate(const QString& code);  // "IS", "ISL", "ISI", "IST", "ISN" before the first ","
bool IsIdMarker(const QString& code);         // "ID" before the first ","
bool IsInfoSuplMarkerExt(const QString& code);
int GetIndexIfSet(bool flag, int index);
QString NonEmptyStr(const QString& text);  // one blank for an empty text
QString GetHintErrAlipire(uint8_t operType);
bool MatchTextMask(const QString& text, const QString& mask);
// The digits after prefix in the deepest component of the path that begins with
// it (ignoring case) and continues with digits only; "/" separates components
// (a stored "\" reads as "/").
QString GetNumberAfterPrefixInPath(const QString& prefix, const QString& path);

}  // namespace plovit::cadastre
