// Bulk changes of the sector table: one observation given to (or taken
// from) the properties of the selected description cells, the land-book
// registrations of a selection sorted by position, and the contests of
// another sector file copied into the rows of the same land identifier.
//
// The observations and the sort are one undo step each. The contests copy
// is written without an undo record; it makes the table's saved state
// unreachable by undo, so the work stays modified until the next save
// whatever is undone afterwards.
#pragma once

#include "EditingNames.h"

#include <QString>

#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TWorkProgress;
}

namespace plovit::cadastre::editing {

class TSCEditor;

// The message that refuses an observation command on the selection (0:
// none): 155 column 10 empty everywhere, 1561 (add) or 1562 (delete) the
// selection not in column 10 alone.
int SCObsSelFault(const TWorkRowStore& rows, int left, int right, bool del);
// Rows top..bottom: each property whose observation differs from text takes
// it (an empty text empties it); with del, each non-empty observation is
// emptied. One undo step; the number of properties changed.
int SetObsSelImobSC(TWorkRowStore& rows, int top, int bottom, const QString& text, bool del = false);

// The registrations of the selection sorted by position. The selection is
// reduced to column 13 when it holds it; 155, 185 or 247 refuse (shown, the
// number returned as a negative). One undo step; the number of cells changed.
// progress (may be null) counts the selected rows and is hidden at the end.
int SortRegsSC(TWorkRowStore& rows, int left, int top, int right, int bottom, TWorkProgress* progress = nullptr);

struct TSCContestCopy {
  int ReadError = -1;  // 0: read; else the reader's message number (-1: none, or not read)
  int New = 0;         // rows that had no contests
  int Appended = 0;    // rows whose list grew
  int Unknown = 0;     // file rows whose land identifier the table lacks
  TCMReport Report;
};
// The contests of the sector file fileName copied by land identifier into
// the editor's table (30 for an empty table).
TSCContestCopy AddContestsFromFileSC(TSCEditor& editor, const QString& fileName);

}  // namespace plovit::cadastre::editing
