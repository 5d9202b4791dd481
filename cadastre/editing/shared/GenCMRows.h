// The row commands of the multiple-cadastre table that change its shape:
// rows deleted by kind, the entity list sent to the CAD side for deletion and
// the CAD side's answer applied to the rows, and the lock of the description
// columns. Each command that changes the table is one undo step of the
// table's history; the step is closed on every way out of the command
// (TCMUndoStep). Questions and messages go through the message sink.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit::cadastre {
class TWorkRowStore;
class TWorkProgress;
struct TRowSCInput;
}

namespace plovit::cadastre::editing {

// One undo step for the life of the object: every edit recorded between its
// making and its end is one step, whatever way the command leaves.
class TCMUndoStep {
 public:
  explicit TCMUndoStep(TWorkRowStore& rows);
  ~TCMUndoStep();
  TCMUndoStep(const TCMUndoStep&) = delete;
  TCMUndoStep& operator=(const TCMUndoStep&) = delete;

 private:
  TWorkRowStore& FRows;
};

// The kinds of rows the deletion by kind offers, in the order of its list.
enum TCMDelKind : int {
  dkNoGeometry = 0,
  dkGeometry = 1,
  dkIntravilan = 2,
  dkExtravilan = 3,
  dkDoubleRows = 4,
  dkEmptyRows = 5,
};
inline constexpr int kCMDelKindCount = 6;
// The list texts of the six kinds ("imobilele fără geometrie" …); empty
// outside 0..5.
QString CMDelKindText(int kind);

// The row's outline is there, or its first property's land parcel has points.
bool CMRowHasGeometry(const TWorkRowStore& rows, int row);
// Whether the data row is deleted by the kind.
bool CMRowIsOfKind(const TWorkRowStore& rows, int row, int kind);

// Deletes every data row of the kind after the question with their count
// (Yes deletes); the "none" message when there is none. All in one undo
// step; when no row stays one empty data row remains. The number of rows
// deleted (0: none, refused, or nothing to do). The marks of column 0 are
// cleared. Once the deletion is agreed, the current cell goes to the first
// data row, in column curCol (the first data column when negative).
int DelRowsByTypeCM(TWorkRowStore& rows, int kind, TWorkProgress* progress = nullptr, int curCol = -1);

// The words of the CAD side's delete command: the window handle twice, then
// for each row of rowFrom..rowTo the outline handle of column 1 (when given)
// and the entity handles of every property of column 10.
QStringList CMDelEntWords(const TWorkRowStore& rows, int rowFrom, int rowTo, int64_t windowHandle);
// The exchange-file text of those words (one per line, CRLF ends).
QString CMDelEntText(const QStringList& words);

// The words written into the CAD side's exchange file (UTF-16, waiting
// while the file is in use); false, told, when it could not be written.
bool WriteDelEntExchangeCM(const QString& exchFile, const QStringList& words);
// The handles of the CAD side's answer to the delete command: the lines after
// a first line "DEL_ENTS" in the exchange file (none when the file has fewer
// than two lines or another first line).
QStringList ReadDeletedHandlesCM(const QString& exchFile);

// The CAD side deleted the entities with these handles from the rows
// rowFrom..rowTo it was asked about: for each handle the first of those rows
// whose column 1 holds it loses column 1, its outline and the entity handles
// of its properties (column 10, rewritten only when a handle was cleared);
// a row outside the range is never touched. All in one undo step. The number
// of rows changed.
int ClearDeletedEntsCM(TWorkRowStore& rows, const QStringList& deletedHandles, int rowFrom, int rowTo);

// The first and last description column the lock freezes.
inline constexpr int kCMDescColFirst = 2;
inline constexpr int kCMDescColLast = 10;
// Locks the description columns 2 to 10 (locked: not editable) or unlocks
// them; unlocked, columns 5 and 6 are editable only when adrColsEnabled
// (the land destination is not extravilan).
void SetDescColsLockedCM(TWorkRowStore& rows, bool locked, bool adrColsEnabled);

// ---- row commands of the table (one undo step each, closed on every way out)
// A row inserted below row when the selection is that one row (top ==
// bottom); false (nothing inserted) for a selection of several rows.
bool AddRowCM(TWorkRowStore& rows, int row, int selTop, int selBottom);
// The data rows top..bottom deleted; when they hold any text question 302
// (one row) or 3020 (several) is asked first and only Yes deletes. The
// table keeps one data row. The number of rows deleted.
int DelRowsCM(TWorkRowStore& rows, int top, int bottom);
// The row swapped with the one above (up) or below; false at the edge.
bool MoveRowCM(TWorkRowStore& rows, int row, bool up);
// Every outline forgets the position of its label (the CAD places the
// labels again), each outline changed as a command of the history (inside
// the caller's step). The number of outlines changed.
int ForgetLabelPlacesCM(TWorkRowStore& rows);
// The cells a row gives its property's rebuild: the handle, the deeds text,
// street and postal number, tarla, parcel and title.
void RowCellsToRowSCInput(const TWorkRowStore& rows, int row, TRowSCInput& in);

}  // namespace plovit::cadastre::editing
