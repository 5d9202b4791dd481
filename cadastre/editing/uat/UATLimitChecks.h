// What an action of the limits window may do with the rows of the limits
// table, without widgets: the checks of the selection and of the limit rows
// before the notations of a limit are asked or the intravilan limits are
// checked, and, when a row fails, the message and the cell made current; the
// rows' edits that follow a polyline taken from the CAD, a coordinates
// dialog, a block cleared or the CAD's answer of deleted entities.
// The window asks the texts, shows the message and hands the work on.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "QuerySC.h"
#include "VecLimUAT.h"

namespace plovit::cadastre {
class TImobile;
class TParcela;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// A refusal: the error message (0: none) with its arguments, and the cell
// made current (row 0: none).
struct TLimVerdictUAT {
  int MsgNo = 0;
  QString Arg1, Arg2;
  int Col = 0, Row = 0;
  bool Ok() const { return MsgNo == 0; }
};

// The SIRUTA code of a locality of the UAT by its name (0: not of the UAT).
using TLocalityOfUAT = std::function<int32_t(int32_t sirutaUAT, const QString& locality)>;

// The selected block of the limits table (its data columns 1 .. colCount-1)
// and the current row.
struct TLimSelUAT {
  int Left = 1, Top = 1, Right = 1, Bottom = 1;
  int Row = 1;
  int ColCount = 6;
  // The block spans every data column.
  bool WholeRows() const { return Left <= 1 && Right >= ColCount - 1; }
  bool OneWholeRow() const { return Top == Bottom && WholeRows(); }
};

// A command on the current row: one whole row selected when needRow (3003,
// no cell), and a kind in the row (3006 at its kind cell).
TLimVerdictUAT LimRowActionVerdictUAT(const TWorkRowStore& rows, const TLimSelUAT& sel, bool needRow);

// The locality of an intravilan row: named (3022), and one of the UAT's when
// the UAT's code is known (sirutaUAT > 0) and localityOf given (3023); both
// at the row's locality cell.
TLimVerdictUAT LimLocalityVerdictUAT(const TWorkRowStore& rows, int row, int32_t sirutaUAT,
                                     const TLocalityOfUAT& localityOf);

// ---- the notations of the current row's limit
struct TLimNotationPlanUAT {
  TLimVerdictUAT Verdict;
  int Kind = -1;
  // A UAT, intravilan or corridor limit with points: its two texts are asked.
  bool Takes = false;
  TVecLimUAT Vec;                     // a UAT limit: the neighbours of its sides
  QString Locality;                   // the row's cell 5, trimmed
  const TParcela* Outline = nullptr;  // the row's outline (points in it)
};
// In order: a row of a kind has points (3021 at its handle cell), an
// intravilan row its locality, a UAT limit its neighbours (3007 at the
// neighbours cell). A tarla or a selection takes no notations, and neither
// does a row without a kind.
TLimNotationPlanUAT LimNotationPlanUAT(const TWorkRowStore& rows, int row, int32_t sirutaUAT,
                                       const TLocalityOfUAT& localityOf);

// ---- the intravilan checks from the current row
struct TLimIntravPlanUAT {
  TLimVerdictUAT Verdict;
  // The outlines checked: every intravilan limit for the check of the
  // properties outside them, else the current row's (none: nothing to do).
  std::vector<const TParcela*> Limits;
  QString Locality;        // the current row's cell 5, trimmed
  bool IntravRow = false;  // the current row is an intravilan limit
};
// Every intravilan row of the table, in order, has points (3021) and its
// locality of the UAT, whatever the row the check starts from.
TLimIntravPlanUAT LimIntravPlanUAT(const TWorkRowStore& rows, int row, TLimCheckIntravType type, int32_t sirutaUAT,
                                   const TLocalityOfUAT& localityOf);

// The outlines with points of rows first..last, in order (rows outside the
// table left out).
std::vector<const TParcela*> LimOutlinesUAT(const TWorkRowStore& rows, int first, int last);

// ---- the rows' edits
// The area cell of an outline: its area with the program's decimals, empty
// without an outline or points.
QString LimAreaTextUAT(const TParcela* outline);
// The areas of every row written again from their outlines (not an undo
// step: what undo brought back).
void RefreshLimAreasUAT(TWorkRowStore& rows);
// The row's outline replaced, its area with it, and its handle when one is
// given, as one undo step; false (nothing changed) for a row outside the
// table or no outline.
bool SetLimOutlineUAT(TWorkRowStore& rows, int row, std::unique_ptr<TParcela> outline,
                      const QString* handle = nullptr);
// The cells of the block emptied, as one undo step; a handle cell emptied
// takes its row's outline too. The block is clipped to the table.
void ClearLimBlockUAT(TWorkRowStore& rows, int left, int top, int right, int bottom);
// The CAD's answer "DELETED" (more than one line, "DEL_ENTS" first): each
// identifier clears the first row of top..bottom whose handle it is
// (blanks and case aside, as handles are typed too): handle, outline and
// area, all one undo step. False for any other answer.
bool ApplyDeletedLimitsUAT(const QStringList& lines, TWorkRowStore& rows, int top, int bottom);

// ---- the parcel view of the properties found for a tarla
struct TParcelLabelUAT {
  double X = 0, Y = 0, Angle = 0;
  QString Text;  // the property's land identifier
};
// The land identifier of each property with a land parcel, at the parcel's
// label point, else at its centroid (computed again). The properties are
// readied for the view: each numbered by its place and left without an
// identifier or a label height of its own, so the view writes no second one.
std::vector<TParcelLabelUAT> TakeParcelLabelsUAT(TImobile& found);

}  // namespace plovit::cadastre::editing
