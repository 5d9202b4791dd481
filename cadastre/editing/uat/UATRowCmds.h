// The four row buttons of the UAT table without widgets: add an empty row
// below the current one, delete the selected rows (asked 302 or 3020 unless
// every selected cell is empty; one data row always stays), move the current
// row up or down. Each change is one undo step of the table's store. A
// selection taller than one row adds or moves nothing: the cursor goes to
// its bottom row (add, move down) or top row (move up).
#pragma once

#include "EditingNames.h"

#include <functional>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TUATRowSel {
  int Top = 1, Bottom = 1;  // the selected rows
  int Row = 1;              // the current row
};

struct TUATRowCmd {
  bool Changed = false;   // the table changed
  bool Modified = false;  // the work is marked modified
  int Row = 1;            // where the cursor goes
};

TUATRowCmd UATRowAdd(TWorkRowStore& rows, const TUATRowSel& sel);
// ask(number) is true for Yes.
TUATRowCmd UATRowDelete(TWorkRowStore& rows, const TUATRowSel& sel, const std::function<bool(int number)>& ask);
TUATRowCmd UATRowMove(TWorkRowStore& rows, const TUATRowSel& sel, bool up);
// Whether the row buttons apply at the row (move up not on the first data
// row, move down not on the last).
bool UATRowCanMove(const TWorkRowStore& rows, int row, bool up);

}  // namespace plovit::cadastre::editing
