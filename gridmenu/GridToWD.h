// The grid menu's export to the word processor: a grid's data columns handed
// to the document writer as a plain table, written as an RTF document and
// opened in the desktop's word processor.
#pragma once

#include <vector>

#include "ToWord.h"

namespace plovit {
class TXStringGrid;
}

namespace plovit::gridmenu {

// Decimals of each grid column: columnsZec when it has one entry per column,
// else those of the column's cell format (real columns their decimals,
// integer columns 0, the rest -1).
std::vector<int> GridColumnDecimals(const TXStringGrid& grid, const std::vector<int>& columnsZec);

// The data columns (those right of the fixed ones) with their header texts,
// alignments and decimals, and the data rows as plain and formatted texts.
documents::TGridDocTable GridToDocTable(const TXStringGrid& grid, const std::vector<int>& columnsZec);

// Writes the grid as "TempTable.rtf" in the program's temporary folder and
// opens it; false when the grid is empty or nothing could be opened.
bool ExportGridToWD(TXStringGrid* grid, const std::vector<int>& columnsZec);

}  // namespace plovit::gridmenu
