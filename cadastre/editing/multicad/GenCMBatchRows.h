// The rows a batch of the multiple-cadastre table runs over: the selected
// rows when the selection covers whole rows of data, else every data row.
#pragma once

#include "EditingNames.h"

namespace plovit::cadastre::editing {

// The table's selection (cells left..right, top..bottom) and its shape.
struct TCMSelection {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int FixedCols = 0, ColCount = 0;  // the table's columns
  int FixedRows = 0, RowCount = 0;  // the table's rows (data rows from FixedRows)
};

struct TCMBatchRows {
  int Top = 0, Bottom = -1;
  bool WholeRows = false;  // the selection's rows (else every data row)
  bool All = false;        // every data row
};

// The selection's rows when it reaches from the first data column (or
// before it) to the last column and starts on a data row, kept within the
// data rows; else every data row.
TCMBatchRows CMBatchRows(const TCMSelection& s);

}  // namespace plovit::cadastre::editing
