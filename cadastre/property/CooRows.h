// The rows of the coordinate dialogs without their widgets (module CooRows):
// the parcel coordinates dialog and the coordinate inventory dialog keep
// their points as rows of texts (name, North, East); here are the filling of
// the rows from a parcel, the cell texts, the reading of typed and pasted
// numbers, the occupied zone, the checks of an accept in their order with the
// cell each fault points at, and the request lines to the CAD.
//
// Axes: North is the model's Y, East its X. A row's index is its index among
// the data rows (the grid's header row not counted).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "WindowBus.h"

namespace plovit::cadastre {

class TParcela;

// The program-wide parcel the coordinate dialogs edit: the caller points it
// at a parcel it fills before a dialog and reads back after OK.
extern TParcela* ParcelaCoo;

// Columns of the points grid and of the zone grid.
inline constexpr int kCooColName = 1;   // point name (zone grid: "Minim" / "Maxim")
inline constexpr int kCooColNorth = 2;  // "Nord (X)": the model's Y
inline constexpr int kCooColEast = 3;   // "Est (Y)": the model's X
inline constexpr double kCooColBound = 3.4e38;  // the real columns' range
inline constexpr double kCooReadBound = 1.6e306;

struct TCooRow {
  QString Name, North, East;
  bool IsEmpty() const { return Name.trimmed().isEmpty() && North.trimmed().isEmpty() && East.trimmed().isEmpty(); }
  bool operator==(const TCooRow&) const = default;
};
using TCooRows = QList<TCooRow>;

// A coordinate as the dialogs show it: NrZecCoo decimals when RoundCoo is on,
// else 8 decimals with trailing zeros dropped (one digit kept).
QString CooCellText(double v);
// As the coordinates panel shows it: the dialogs' decimals, trailing zeros
// dropped (one kept) unless fixed decimals are asked for (ImpFixCoo).
QString CooPanelText(double v, bool fixedDecimals);
// One row per point of the parcel, in outline order (label, North = Y, East = X).
TCooRows CooRowsFromParcela(const TParcela& p);

// A typed or pasted coordinate: blanks trimmed; "." is the decimal mark; a
// text with one "," and no "." takes the "," as its decimal mark (a Romanian
// spreadsheet); any other "," (thousands groups, both marks) is refused.
enum class TCooNum { Empty, Ok, Bad };
TCooNum ReadCooNumber(const QString& text, double bound, double& value);
// The text in the program's form when ReadCooNumber takes it (the comma
// made a point), else the text as it was.
QString NormCooNumberText(const QString& text);

// Clipboard text of a spreadsheet (tab-separated lines; empty lines
// skipped) as rows of three columns: name, North, East, or two columns
// North, East (the name left empty). A number with a decimal comma is written
// with a point. False with nothing taken when a line has another number of
// columns (fault: the line and its column count) or a number cell is not a
// number (fault: the line, the column and the text).
struct TCooPasteFault {
  int Line = -1;     // 0-based among the lines of the text
  int Col = -1;      // kCooColNorth or kCooColEast; -1 for a wrong column count
  int Columns = 0;   // the columns of that line
  QString Text;
};
bool PasteCooRows(const QString& text, TCooRows& rows, TCooPasteFault* fault);

// The occupied zone: row 0 the minima, row 1 the maxima.
struct TCooZone {
  double MinN = 0, MinE = 0, MaxN = 0, MaxE = 0;
  TCooRows ToRows() const;  // names "Minim" / "Maxim" left to the grid
};
// From the filled North and East cells of the rows (0 when none is filled).
TCooZone ZoneFromRows(const TCooRows& rows);
// The two points of a line picked in the CAD: the smaller and the larger.
TCooZone ZoneFromLine(double x1, double y1, double x2, double y2);

// Where a fault points: the points grid or the zone grid, a data row, a column.
struct TCooCell {
  bool Zone = false;
  int Row = -1, Col = -1;
};
using TCooSelect = std::function<void(const TCooCell&)>;

struct TCooParcOptions {
  bool AllowDblNr = false;  // points may share a name (question 330, else message 107)
  bool IsTeren = true;
  int NrConstr = 1;         // the building's number (spin box) when not the land
  bool ShowZone = false;
  bool UsePointsSize = true;  // the zone check box
  TCooRows ZoneRows;          // the two zone rows (North, East) when unchecked
};

// The accept of the parcel coordinates dialog: the rows are read into a
// copy of the target (cleared but for its CAD handle and colour), the checks
// run in their order (messages 101-107 end it; questions 330-334 and 339 go
// on only on Yes), each fault selecting its cell. Only when every check
// passed is the target rebuilt from the copy; else it stays as it was.
bool AcceptCooParc(const TCooRows& rows, const TCooParcOptions& o, TParcela& target, const TCooSelect& select);
// The accept of the coordinate inventory: the same rows; then questions 330,
// 331 (anywhere in the list), 333 and 334. No point or one point is accepted.
bool AcceptCooInv(const TCooRows& rows, TParcela& target, const TCooSelect& select);

// The request lines of the exchange file: the window that takes the answer
// and the requesting window (unsigned decimals), then the flag lines
// ("T"/"F" for named points, the fourth as given). An empty flag ends the list.
QStringList CooRequestLines(WindowHandle answerTo, WindowHandle requester, const QString& flag1 = QString(),
                            const QString& flag2 = QString());

// The exchange file of the CAD requests: the program's name with ".$$$" in
// its folder, or the file a test set.
QString CooExchangeFile();
void SetCooExchangeFile(const QString& fileName);

}  // namespace plovit::cadastre
