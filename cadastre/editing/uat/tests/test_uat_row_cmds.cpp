// The row buttons of the UAT table over a store with its undo history: add
// below the current row or only move the cursor for a taller selection,
// delete with its question (none for empty rows), the last data row kept,
// one undo step for a delete of several rows, moves refused at the ends.
#include <gtest/gtest.h>

#include <QStringList>

#include "UATRowCmds.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

// The rows of a fresh store (its history starts clean).
void Table(TMemRowStore& t, std::initializer_list<const char*> sectors) {
  TMemRowStore s(13, int(sectors.size()) + 1);
  int r = 1;
  for (const char* nr : sectors) s.SetCell(2, r++, nr);
  t.SetColCount(13);
  t.TakeRows(s);
}

QStringList Col2(const TWorkRowStore& s) {
  QStringList out;
  for (int r = 1; r < s.RowCount(); ++r) out << s.Cell(2, r);
  return out;
}

TEST(UatRowCmds, AddBelowTheCurrentRowOrMoveTheCursor) {
  TMemRowStore t;
  Table(t, {"1", "2", "3"});
  // Three rows selected: nothing inserted, the cursor to the bottom one.
  TUATRowCmd c = UATRowAdd(t, {1, 3, 1});
  EXPECT_FALSE(c.Changed);
  EXPECT_EQ(c.Row, 3);
  c = UATRowAdd(t, {3, 3, 3});
  EXPECT_TRUE(c.Changed && c.Modified);
  EXPECT_EQ(c.Row, 4);
  EXPECT_EQ(Col2(t), (QStringList{"1", "2", "3", ""}));
  c = UATRowAdd(t, {1, 1, 1});
  EXPECT_EQ(Col2(t), (QStringList{"1", "", "2", "3", ""}));
  EXPECT_EQ(t.UndoStack()->Count(), 2);
}

TEST(UatRowCmds, DeleteAsksUnlessEmptyAndKeepsOneRow) {
  TMemRowStore t;
  Table(t, {"1", "2", "3"});
  QList<int> asked;
  const auto no = [&](int n) { return asked << n, false; };
  const auto yes = [&](int n) { return asked << n, true; };
  EXPECT_FALSE(UATRowDelete(t, {2, 2, 2}, no).Changed);
  EXPECT_FALSE(UATRowDelete(t, {1, 2, 1}, no).Changed);
  EXPECT_EQ(asked, (QList<int>{302, 3020}));
  EXPECT_EQ(Col2(t), (QStringList{"1", "2", "3"}));
  // Two rows in one step; Undo brings both back.
  TUATRowCmd c = UATRowDelete(t, {1, 2, 1}, yes);
  EXPECT_TRUE(c.Changed);
  EXPECT_EQ(Col2(t), QStringList{"3"});
  const int steps = t.UndoStack()->Count();
  t.UndoStack()->Undo();
  EXPECT_EQ(Col2(t), (QStringList{"1", "2", "3"}));
  t.UndoStack()->Redo();
  EXPECT_EQ(t.UndoStack()->Count(), steps);
  // The only data row: an empty row stays.
  c = UATRowDelete(t, {1, 1, 1}, yes);
  EXPECT_TRUE(c.Changed);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_TRUE(t.RowIsEmpty(1));
  // Empty rows go without a question.
  TMemRowStore e;
  Table(e, {"", "", "5"});
  asked.clear();
  EXPECT_TRUE(UATRowDelete(e, {1, 2, 1}, no).Changed);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(Col2(e), QStringList{"5"});
}

TEST(UatRowCmds, MovesWithinTheDataRows) {
  TMemRowStore t;
  Table(t, {"1", "2", "3"});
  EXPECT_FALSE(UATRowCanMove(t, 1, true));
  EXPECT_FALSE(UATRowCanMove(t, 3, false));
  EXPECT_TRUE(UATRowCanMove(t, 2, true) && UATRowCanMove(t, 2, false));
  EXPECT_FALSE(UATRowMove(t, {1, 1, 1}, true).Changed);
  EXPECT_FALSE(UATRowMove(t, {3, 3, 3}, false).Changed);
  TUATRowCmd c = UATRowMove(t, {3, 3, 3}, true);
  EXPECT_EQ(c.Row, 2);
  EXPECT_EQ(Col2(t), (QStringList{"1", "3", "2"}));
  c = UATRowMove(t, {1, 1, 1}, false);
  EXPECT_EQ(Col2(t), (QStringList{"3", "1", "2"}));
  // A taller selection moves the cursor only.
  c = UATRowMove(t, {1, 3, 2}, true);
  EXPECT_FALSE(c.Changed);
  EXPECT_EQ(c.Row, 1);
  EXPECT_EQ(UATRowMove(t, {1, 3, 2}, false).Row, 3);
  t.UndoStack()->Undo();
  t.UndoStack()->Undo();
  EXPECT_EQ(Col2(t), (QStringList{"1", "2", "3"}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
