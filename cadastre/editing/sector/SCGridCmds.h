// What the sector table adds to the grid's own edit commands, without the
// window: the hints of its cells, the rows pasted from the other editors'
// tables adapted to the sector's columns, and the accepted messages a paste
// may carry. User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

#include "MsgVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The hint of a data cell (empty: none): a handle without an outline (1), a
// possession without deeds (3), a street or work note wider than its column
// (5, 16; fits tells), on the current row only the property's numbers (10),
// persons (11), deeds (12), registrations (13) and contests (14), and the
// accepted warnings with their texts (17).
QString SCCellHint(const TWorkRowStore& rows, int col, int row, int currentRow,
                   const std::function<bool(const QString&)>& fits);

// The rows top..bottom of a block pasted over columns left..right from a
// table of another kind brought to the sector's columns, in this order:
// from a multiple-cadastre table a description (10) becomes its first
// property of the sector kind, a supplementary-information cell (13) is
// emptied, its accepted messages (16) move to 17, its work notes (15) to 16,
// its file information (14) is emptied; from a UAT table the work notes (11)
// move to 16. A rule applies when the block spans its column. Recorded
// edits (the caller holds the undo step); the number of cells changed.
int AdaptPastedRowsSC(TWorkRowStore& rows, TClipMemType kind, int left, int top, int right, int bottom);

// A block of texts (cells by tabs, rows by line breaks; a last line break
// opens no row) written with its top-left cell at (col, row) as recorded
// edits: rows are added at the end when the block needs them, cells beyond
// the last column and in columns the user may not edit are left out.
// right and bottom get the block's last column and row in the table (left
// at col - 1 and row - 1 for an empty text). The number of cells changed.
int PasteTextBlockSC(TWorkRowStore& rows, int col, int row, const QString& text, int& right, int& bottom);

// Column 17 of the rows top..bottom keeps only the warnings 500 to 562 (the
// ones a sector row may accept). Recorded edits; the number of cells changed.
int FilterAcceptedMsgsSC(TWorkRowStore& rows, int top, int bottom);

}  // namespace plovit::cadastre::editing
