// The sort of the sector table by a column, worked out as the grid's sort of
// that column's kind orders the rows and applied to the rows as one undo
// step.
#pragma once

#include "XStringGrid.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// The sort kind of a column; second gets the column that decides between
// equal cells (tarla and parcel decide for each other), -1 for none.
TColSortType SCColSortKind(int col, int* second);

// The data rows ordered by col (ascending or descending; equal keys keep
// their order), as one undo step. False when no row moved.
bool SortRowsSC(TWorkRowStore& rows, int col, bool ascending);

}  // namespace plovit::cadastre::gui
