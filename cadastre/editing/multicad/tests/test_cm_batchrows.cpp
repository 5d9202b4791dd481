// The rows a batch runs over: a selection of whole data rows gives its rows,
// kept within the data rows; any other selection gives every data row.
#include <gtest/gtest.h>

#include "GenCMBatchRows.h"

namespace plovit::cadastre::editing {
namespace {

TEST(CMBatchRows, WholeDataRowsGiveTheirRowsElseEveryRow) {
  // A table of 17 columns (1 fixed) and 6 rows (1 fixed): data rows 1..5.
  struct {
    int left, top, right, bottom;
    int wantTop, wantBottom;
    bool whole, all;
  } const cases[] = {
      {1, 2, 16, 3, 2, 3, true, false},   // rows 2 and 3, from the first data column
      {0, 1, 16, 5, 1, 5, true, true},    // every row, from the fixed column
      {1, 4, 16, 9, 4, 5, true, false},   // past the last row: kept within the table
      {2, 2, 16, 3, 1, 5, false, true},   // not from the first data column
      {1, 2, 15, 3, 1, 5, false, true},   // short of the last column
      {1, 0, 16, 3, 1, 5, false, true},   // from the header row
      {3, 3, 3, 3, 1, 5, false, true},    // one cell
  };
  for (const auto& c : cases) {
    TCMSelection s;
    s.Left = c.left, s.Top = c.top, s.Right = c.right, s.Bottom = c.bottom;
    s.FixedCols = 1, s.ColCount = 17, s.FixedRows = 1, s.RowCount = 6;
    const TCMBatchRows r = CMBatchRows(s);
    const std::string at = std::to_string(c.left) + "," + std::to_string(c.top) + "-" + std::to_string(c.right) +
                           "," + std::to_string(c.bottom);
    EXPECT_EQ(r.Top, c.wantTop) << at;
    EXPECT_EQ(r.Bottom, c.wantBottom) << at;
    EXPECT_EQ(r.WholeRows, c.whole) << at;
    EXPECT_EQ(r.All, c.all) << at;
  }
}

TEST(CMBatchRows, ATableWithoutDataRowsGivesNoRow) {
  TCMSelection s;
  s.Left = 0, s.Top = 0, s.Right = 16, s.Bottom = 0;
  s.FixedCols = 1, s.ColCount = 17, s.FixedRows = 1, s.RowCount = 1;
  const TCMBatchRows r = CMBatchRows(s);
  EXPECT_GT(r.Top, r.Bottom);
}

}  // namespace
}  // namespace plovit::cadastre::editing
