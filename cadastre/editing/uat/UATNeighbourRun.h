// What the neighbouring UATs dialog of a UAT limit decides without its
// widgets: a row command on its two tables (add below, delete, move up or
// down, the current row after it), the item a side cell keeps of its list
// (a point by its label, a neighbour by its row), the request for a point of
// the CAD drawing and the point its answer names, the hover text of a point,
// and whether the outline's points changed since the sides were given.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "UATVecTables.h"

namespace plovit::cadastre {
class TParcela;
}

namespace plovit::cadastre::editing {

// The row commands of the tables (table 0 the neighbours, 1 the sides).
enum TVecRowKindUAT { vrAdd = 0, vrDelete = 1, vrUp = 2, vrDown = 3 };

// The command on row (1-based, as the numbering column shows it): a row
// added below it (a table with no row gets its empty one first), the row
// deleted (a non-empty one only when confirmDelete says yes) or swapped
// with the one above or below; the sides keep their neighbour. The current
// row after it, 0 when nothing changed.
int VecRowCommandUAT(TVecUATTables& t, int table, int kind, int row, const std::function<bool()>& confirmDelete);

// The item of items a side cell showing text keeps: kept (0-based, -1:
// none) while it is one of the items and, unless byRow, still shows text;
// else the first item that is text (trimmed when byRow); -1 when none. A
// neighbour is kept by its row, renamed or not; a point while its label
// stands in the cell.
int KeptSideItemUAT(const QStringList& items, const QString& text, int kept, bool byRow);
// The item a list editor leaves in a side cell: the one kept before when
// the user left without choosing and it still shows text, else the item
// chosen when it is text, else the first item that is text; -1 for an
// empty text or a text of no item.
int ChosenSideItemUAT(const QStringList& items, const QString& text, int chosen, int keptBefore, bool userChose);

// The lines of a point request to the CAD: the main window's handle, the
// dialog's own, then, for a point of the outline, its label, Y and X.
QStringList VecPointRequestUAT(quint64 mainHandle, quint64 own, const TParcela* outline, int index);
// The CAD's answer to a point request, read from the exchange file, which
// is emptied: nothing when it is not a point ("POINT" then the point's
// line) or there is no outline; else the index of the outline's vertex
// within 0.01 of it, -1 when none is.
std::optional<int> TakePickedPointUAT(const QString& exchFile, const TParcela* outline);

// "(X, Y)" of the outline's point index with 3 decimals, the enumeration
// separator between them (", " when it is not set); empty for no point.
QString VecPointHintUAT(const TParcela* outline, int index);

// The record as received carries a checksum of other points than the
// outline's own: the points changed since the sides were given (a record
// without a checksum never says so).
bool VecPointsChangedUAT(const TVecLimUAT& received, const TParcela* outline);

}  // namespace plovit::cadastre::editing
