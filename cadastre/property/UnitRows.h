// The rows of a building's individual units as the units dialog edits them
// (module UnitRows): one row of 16 cell texts per unit, their exchange with
// the TIUinfo records, the sort key and the two sorts, the common parts, the
// totals row (areas, common quota type, the share totals as exact fractions
// or as reals), the changes of quota notation and the check of the units.
// No widget: the dialog (cadastre/gui/property, FrmIntUI) reads and writes
// its grids through these routines. The shares are legal data: nothing here
// rounds one away, and an exact sum that cannot be computed says so.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "IUinfo.h"

namespace plovit::cadastre {

// Columns of the units grid (0 is the row numbering).
enum TUnitCol : int {
  ucNo = 0, ucIdent, ucCfVeche, ucCadVechi, ucTopo, ucTronson, ucSc, ucEt, ucAp, ucSconstr, ucCamere,
  ucSutila, ucTipCota, ucCotaPC, ucCotaTI, ucMent, kUnitCols
};
using TUnitRow = std::array<QString, kUnitCols>;
using TUnitRows = QList<TUnitRow>;

// Columns of the totals row.
enum TUnitTotalCol : int { utcEmpty = 0, utcCaption, utcSconstr, utcCamere, utcSutila, utcTipCota, utcCotaPC,
                           utcCotaTI, kUnitTotalCols };

// The caption of a units column; sistematic: the captions of a systematic-
// cadastre work, else those of CP and multiple-cadastre works ("\r\n" breaks).
QString UnitColumnCaption(int col, bool sistematic);
// Whether the header of a column is bold.
bool UnitColumnBold(int col, bool sistematic);
// The caption as one line for messages (261): "-\r\n" removed, breaks as
// blanks, blanks collapsed, trimmed.
QString UnitColumnTitle(int col, bool sistematic);
// The caption as one line for the sorted-by hint and question: breaks as
// blanks, collapsed, trimmed, every "- " removed.
QString UnitColumnSortTitle(int col, bool sistematic);

// The three quota-type labels in order, and the label of a type (empty for -1).
QStringList QuotaTypeLabels();
QString QuotaTypeLabel(int8_t kind);
int8_t RowQuotaType(const TUnitRow& row);

// ---- records
TUnitRow UnitToRow(const TIUinfo& unit);
bool RowIsEmpty(const TUnitRow& row);  // every data cell blank
TIUinfo RowToUnit(const TUnitRow& row);
// One unit per row that holds any text, in row order; empty rows give none.
TLstIUinfo RowsToUnits(const TUnitRows& rows);

// ---- sorting
// The longest cell of the section, staircase, floor and apartment columns.
int UnitSortKeyLength(const TUnitRows& rows);
// The key of a row: the four cells, each replaced (empty: U+DBFF; "-":
// U+DBFF "-"; floors "S...", "D...", "P..." and "MEZ..." by "!", "#", "/"
// and "0", so that they come before the numbered floors in that order) and
// padded on the left with "0" to length.
QString UnitSortKey(const TUnitRow& row, int length);
// The new order of the rows (indexes into rows): by key, compared code unit
// by code unit, equal keys in their old order.
QList<int> UnitSortOrder(const TUnitRows& rows);
// By the identifier column as numbers (blank or unreadable cells as 0), stable.
QList<int> UnitIdentifierOrder(const TUnitRows& rows, bool ascending);
TUnitRows ReorderRows(const TUnitRows& rows, const QList<int>& order);

// The running numbering from a start text for count cells: its last run of
// digits counts up, keeping its width ("3456-C1-U1", "3456-C1-U2" ...); a
// text without digits gets " 1", " 2" ... appended from the second cell on.
QStringList RenumberTexts(const QString& start, int count);

// ---- common parts
// The labels of the common-part type table, in table order.
QStringList CommonPartLabels();
// Known types go to chosen (their table labels), the others to others.
void DistributeCommonParts(const TLstPartiComInfo& parts, QStringList& chosen, QStringList& others);
// The labels of the table not in chosen, in table order.
QStringList AvailableCommonParts(const QStringList& chosen);
// The chosen labels as plain lower-case text ("casa scarii"), then each
// non-blank other text trimmed and collapsed.
TLstPartiComInfo CollectCommonParts(const QStringList& chosen, const QStringList& others);

// ---- totals
// The sum of an area column with NrZecSupUI decimals; empty when no row holds text there.
QString TotalArea(const TUnitRows& rows, int col);
// -1 when column 12 is empty in every row or the rows differ; else the first row's type.
int8_t CommonQuotaType(const TUnitRows& rows);

struct TQuotaTotal {
  QString text;         // what the totals cell shows
  int8_t notation = -1; // 0 fraction, 1 percentage, 2 area share, -1 mixed
  bool overflow = false;  // the exact sum does not fit in 64-bit numbers
};
// The text an overflowing exact sum shows in its totals cell.
QString QuotaOverflowText();
// The total of the common-parts (col ucCotaPC, detect false) or land shares
// (ucCotaTI, detect true); area shares summed as such are rewritten in their
// normalised form in rows.
TQuotaTotal CalcTotalQuota(TUnitRows& rows, int col, bool detect, bool exact);

// ---- notation changes
// The row's type becomes to: both shares converted from their own notation,
// each with the denominator of its own share as base.
void ChangeRowQuotaType(TUnitRow& row, int8_t to);
// Every row to type x (the shares converted as in ChangeRowQuotaType) when
// the useful-area column holds text in some row; false (nothing changed)
// otherwise or for x -1.
bool ChangeAllQuotaType(TUnitRows& rows, int8_t x);
// A common-parts share typed in another notation than the row's type is
// converted into it (a row without type keeps it as typed).
void NormaliseTypedCommonShare(TUnitRow& row);

// ---- check
struct TUnitFault {
  int msgNo = -1;       // the MsgVUD number (0: text is the message itself)
  int row = -1;         // index into rows; -1 none
  int row2 = -1;        // 2191: the second unit of the pair, made current after the message
  int col = -1;         // units column, or totals column when inTotals
  bool inTotals = false;
  bool onAddButton = false;   // 2125: the pointer goes to the add-row button
  bool onCommonParts = false; // 231: the chosen common parts list
  QString arg1, arg2, arg3;
  QString Text() const;  // the filled message
};
struct TUnitCheckInput {
  uint8_t operType = 255;
  bool sistematic = true;
  bool exact = false;
  TQuotaTotal totalPC, totalTI;
  int commonParts = 0;  // the count CollectCommonParts gives
  QString nrImob, numeConstr;
};
// True when valid. Normalises every data cell of the rows it checks; rows
// without any text are no units and are not checked.
bool CheckUnits(TUnitRows& rows, const TUnitCheckInput& in, TUnitFault& fault);

}  // namespace plovit::cadastre
