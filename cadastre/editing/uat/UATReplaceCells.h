// Replace and fill in the UAT editor's sector table: the text found replaced
// in, or one text written into, the cells the user may type, each change
// recorded for undo.
#pragma once

#include "EditingNames.h"

#include <QString>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The cells to look in: columns left..right of rows top..bottom (clipped to
// the table's data rows and its columns 1..12).
struct TUATReplaceArea {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Every occurrence of find in the cells of the area whose column the user
// may edit (the columns the sector files fill stay as they are) replaced by
// repl; column 12 is kept as it is stored (FilterMsgAccept). Each changed
// cell is one recorded change of the store; the number of cells changed.
// An empty find changes nothing.
int UATReplaceCells(TWorkRowStore& store, const TUATReplaceArea& area, const QString& find, const QString& repl,
                    bool caseSensitive);

// text written into every cell of the area whose column the user may edit
// and that does not hold it already, each one recorded; the number of cells
// changed.
int UATFillCells(TWorkRowStore& store, const TUATReplaceArea& area, const QString& text);

}  // namespace plovit::cadastre::editing
