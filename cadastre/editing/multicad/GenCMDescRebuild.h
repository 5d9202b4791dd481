// Column 10 (the description of the properties) of a range of rows rebuilt
// from the row's cells and the panel's defaults, as one step of the work's
// history: a description that holds text is written over only after the
// question says so (Yes or No for one row or for all the rest; Cancel ends
// the command, keeping the rows already written).
#pragma once

#include "EditingNames.h"

#include <cstdint>
#include <functional>

#include "DescImobRows.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TCMDescsRebuilt {
  int Count = 0;           // rows whose description was worked out
  bool Changed = false;    // a description changed
  bool Cancelled = false;  // the question was cancelled
};

// Rows top..bottom (not past the table): visit(row) before each; ask(row,
// first, all) for a row whose description holds text (first: the first
// question of the command; all set: the answer holds for the rest) returns
// 6 Yes, 7 No or 2 Cancel. base: the panel's values every row takes.
TCMDescsRebuilt RebuildDescsFromCellsCM(TWorkRowStore& rows, int top, int bottom, const TRowSCInput& base,
                                       uint8_t operType, uint8_t imobType,
                                       const std::function<int(int row, bool first, bool& all)>& ask,
                                       const std::function<void(int row)>& visit = {});

// The other way: the area, street, postal number, tarla, parcel and title
// cells of rows top..bottom (not past the table) written from the first
// property of the row's description, as one step of the history (the area
// measured stays where the row has its outline; the street and the postal
// number only for a built-up address). Rows without a description that
// reads are passed over. visit(row, from) shows the row's cells from
// column from on before each; a row whose cells hold text is written over
// only after ask(row, from, first, all), as for the descriptions (No for
// all, like Cancel, ends the command).
struct TCMCellsFromDescs {
  int Count = 0;         // rows written
  bool Stopped = false;  // Cancel, or No for all the rest
};
TCMCellsFromDescs FillCellsFromDescsCM(TWorkRowStore& rows, int top, int bottom,
                                       const std::function<int(int row, int from, bool first, bool& all)>& ask,
                                       const std::function<void(int row, int from)>& visit = {});

// The street names of the table formatted as the options say (one step of the
// history each cell); the count of the cells changed.
int FormatStreetCellsCM(TWorkRowStore& rows);

// After the options that shape the names changed: the street names (when
// streets), the descriptions and the persons of every row written again as
// the options now say, in one step of the history; the count of the changes.
int ReformatRowsForOptionsCM(TWorkRowStore& rows, bool streets);

}  // namespace plovit::cadastre::editing
