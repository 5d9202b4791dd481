// What the option pages of the multiple-cadastre, sector and UAT works do
// with their values apart from the widgets: the message-filter mappings, the
// stored form of the sector annexes' texts, the contest vocabularies, the
// state list of the drawing page, the attribute-name rule and the figures
// the assigned-numbers table page shows.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "OptWorkVUD.h"

namespace plovit::cadastre::gui {

// The item of each check-message entry in a filter list, indexed by
// TOmitErrType; -1: the entry has no item on that page (it is saved off).
using TOmitErrItems = std::array<int, kOmitErrCount>;
const TOmitErrItems& OmitErrItemsCM();
const TOmitErrItems& OmitErrItemsUAT();
const TOmitErrItems& OmitErrItemsSC();

// The texts of the sector annexes are kept ready for RTF in the table
// layouts' stored form (CfgTabTextToStored: a backslash becomes "/", "{" and
// "}" get a backslash, a line break "\par ", a tab "\tab "; letters as typed)
// and shown through its reverse, the register writers' own reader, so a text
// loaded and saved again is stored as it was.
QString SectTextToStored(const QString& plain);
QString SectStoredToText(const QString& stored);

// A memo's text without its empty lines (CR LF between lines); with
// keepFinalBreak a final line break the text had is kept, else dropped.
QString MemoWithoutEmptyLines(const QString& text, bool keepFinalBreak);

// The lines of a contest vocabulary cleaned: characters below 32 removed,
// blanks trimmed, empty lines and repeated lines (exact comparison, the
// first kept) dropped.
QStringList CleanContestLines(const QStringList& lines);
// Cleaned lines into the record's one-line form: runs of blanks as one blank,
// the lines joined by LF, then TAB, LF and CR escaped (ReplaceCtrlChars).
QString ContestLinesToStored(const QStringList& cleaned);
// The record's form back into memo lines.
QStringList ContestStoredToLines(const QString& stored);

// The items of the drawing page's state combo: "Oricare", "Nealocată", then
// the contest states without empty lines and repeats.
QStringList StateComboItems(const QStringList& stateLines);

// The sector-number attribute name when its edit is left: trimmed, "NR" when
// empty, "," and ";" replaced by "_", trimmed again.
QString NormalizeAtribNrSC(const QString& text);

// A number with the given decimals, trailing zeros (and a bare point) dropped.
QString NumberTrimmed(double value, int decimals);
// The assigned-numbers table: the row height Htxt + 2 * MgTxtV, and the hint
// of the height edit ("Hmax = " and the effective height with the edit's
// decimals) for the frame height the dialog was opened with.
double NcaRowHeight(double htxt, double mgTxtV);
QString NcaHmaxHint(const TCfgTabNCA& tab, double frameHeight, int decimals);

}  // namespace plovit::cadastre::gui
