// Renumbering the land identifiers of a selection and the points of the
// whole sector, and deleting the rows of one kind, each one undo step.
//
// With the sector option RenFilesFise the data-sheet scan of each
// renumbered row is renamed on disk after its new land identifier. The
// renames belong to the undo step: undoing it renames the files back, so
// every link of the table resolves before and after the undo.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>

namespace plovit::cadastre {
class TWorkRowStore;
class TWorkProgress;
}

namespace plovit::cadastre::editing {

class TSCEditor;

struct TSCRenumCell {
  int row = 0;
  QString oldText, newText;
};
// The texts the rows top..bottom of column 2 get from start: its prefix, a
// running number from its trailing number (1 when it has none) and its
// suffix ("A7" gives A7, A8 …; "12b" gives 12b, 13b …). Empty for a start of
// blanks.
QList<TSCRenumCell> PlanRenumIdTerenSC(int top, int bottom, const QString& start,
                                       const QList<QString>& current);

struct TSCRenumRun {
  int Cells = 0;         // identifiers changed
  int Renamed = 0;       // data sheets renamed on disk
  QStringList NotRenamed;  // why a sheet kept its name (a missing file …)
};
// The plan written into the editor's table in one undo step, the
// descriptions rebuilt; the work marked modified when a cell changed.
TSCRenumRun RenumIdTerenSC(TSCEditor& editor, int top, int bottom, const QString& start);

// The points of every outline and description renumbered from start
// (message 30 for an empty table, 150 for a sector without points); true
// when something changed.
bool RenumPointsSC(TSCEditor& editor, const QString& start);

// Whether the data row is of the kind (below); an unreadable description
// counts as no geometry and is of neither address kind.
bool SCRowIsOfKind(const TWorkRowStore& rows, int row, int kind);

// The rows of the kind (0 without geometry, 1 with, 2 built-up area, 3
// outside it, 4 doubled rows, 5 empty rows) deleted after the question with
// their count, in one undo step that brings back rows and outlines; the
// total area recomputed. The number of rows deleted. progress (when given)
// counts the data rows while they are looked at.
int DelImobByKind(TSCEditor& editor, int kind, TWorkProgress* progress = nullptr);

}  // namespace plovit::cadastre::editing
