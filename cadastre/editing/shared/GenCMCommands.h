// The table commands of the multiple-cadastre editor that work on the
// records of a selection: renumbering a column, addresses given to the
// persons that have none, persons sorted by name, a deed added to every
// selected row; the attached-file paths re-expressed against the two
// attachment base folders and the count of distinct attached files; the
// enabled states of the commands and menus that follow the table, and the
// step the check button takes. Each command that changes the table is one
// undo step, closed on every way out (TCMUndoStep).
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plovit::cadastre {
class TWorkRowStore;
class TWorkProgress;
class TAddress;
class TDeed;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// A selection of the table (columns and rows, inclusive).
struct TCMSel {
  int left = 1, top = 1, right = 1, bottom = 1;
};

// The service-contract numbers of the work information (column 13) of rows
// top..bottom, top to bottom, from start: its prefix, a running number (the
// start's number, 1 when it has none) and its suffix. One undo step; a cell
// whose record does not read is left alone. The count of cells changed.
int RenumContrServCM(TWorkRowStore& rows, int top, int bottom, const QString& start);

// The rows top..bottom of column col numbered from start: its prefix, a
// running number from its number (1 when it has none) and its suffix
// ("H2b" gives H2b, H3b …); then the descriptions of those rows rebuilt. A
// start of blanks changes nothing. One undo step; the number of cells changed.
int RenumSelCellsCM(TWorkRowStore& rows, int col, int top, int bottom, const QString& start);
// Renumbering is offered for a selection of more than one row whose left
// column is not column 1, is not locked and has no button editor.
bool CanRenumSelCM(const TCMSel& sel, bool colLocked, bool colHasButton);
// Deleting the selection's entities from the drawing is offered when the
// selection lies in column 1 only and one of its cells holds text.
bool HasEntInSelCM(const TWorkRowStore& rows, const TCMSel& sel);

// The message that refuses a persons command on the selection (0: none):
// 155 column 11 empty in every row, 185 the selection not in column 11, 247
// its cells all empty. The selection is meant reduced to its left column.
int CMPersSelFault(const TWorkRowStore& rows, const TCMSel& sel);
// Every person of rows top..bottom without an address takes a copy of
// address; the lists changed are written back (the persons' kinds
// recomputed). One undo step; the number of addresses added.
int AddAdrPersCM(TWorkRowStore& rows, int top, int bottom, const TAddress& address);
// The persons of each row of top..bottom with more than one person sorted
// by full name; a list whose text does not change is not counted. One undo
// step; changedRows gets the rows written. The number of rows written.
int SortPersAZCM(TWorkRowStore& rows, int top, int bottom, QList<int>* changedRows = nullptr,
                 TWorkProgress* progress = nullptr);
// The deed appended to the deeds of every row of top..bottom (a cell that
// does not read starts an empty list); accNoData sets the list's
// accept-without-date flag; eachRow, when given, is told each row before
// it is written. One undo step; the number of rows changed.
int AddDeedCM(TWorkRowStore& rows, int top, int bottom, const TDeed& deed, bool accNoData,
              const std::function<void(int row)>& eachRow = {});

// The attached files of every row (persons' scans, deeds' scans, the land-book
// extract and all-deeds files, the three files of the supplementary
// information) re-expressed relative to base1, else base2 (each ending with
// "/" or empty). One undo step; the number of paths changed.
int UpdateAttachPathsCM(TWorkRowStore& rows, const QString& base1, const QString& base2);
// The attached files of the table resolved against the two base folders,
// each counted once.
int CountAttachedFilesCM(const TWorkRowStore& rows, const QString& base1, const QString& base2);

// What the check button does once the message window was opened when
// needed: nothing (no window, or a run flagged while the button does not
// show the running image), stop the run, or start one.
enum TCMCheckStep { csNothing, csStop, csStart };
TCMCheckStep CMCheckButtonStep(bool windowExists, bool stopEnabled, bool runFlagged, bool runningImage);

// The enabled items of the drawing menu: postal numbers (drawn, and to
// Google Earth shown and saved) while column 6 holds text; all properties to
// Google Earth while the table is not empty.
struct TCMDrawMenuStates {
  bool nrPost = false, imobTot = false;
};
TCMDrawMenuStates CMDrawMenuStates(const TWorkRowStore& rows);

// The data rows put into a new order (order[i]: the row, counted from the
// first data row, that comes i-th) as one step of the rows' history, undone
// by the inverse order; at once when the rows keep no history.
void ApplyRowOrder(TWorkRowStore& rows, std::vector<int> order);

// The hint both editors give a handle without an outline and a possession
// without deeds (empty: none, and for every other column).
QString LandCellHint(const TWorkRowStore& rows, int col, int row);

// The hint of a data cell (empty: none): a handle without an outline, a
// possession without deeds, a street or note wider than its column (fits
// tells), the persons, deeds and work information of the current row, the
// accepted warnings with their texts.
QString CMCellHint(const TWorkRowStore& rows, int col, int row, int currentRow,
                   const std::function<bool(const QString&)>& fits);

}  // namespace plovit::cadastre::editing
