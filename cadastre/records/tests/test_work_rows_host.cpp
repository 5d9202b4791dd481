// The host a per-row window gets over an editor's work row store: nested
// groups make one undo step, an unchanged text is no write, the hidden
// column is neither read nor written, and once the editor is gone nothing
// is read or written.
#include <gtest/gtest.h>

#include "RowBinding.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre {
namespace {

TEST(WorkRowsHost, NestedGroupsAreOneStepAndOnlyChangesAreWritten) {
  TMemRowStore rows(6, 3);
  rows.SetCell(2, 1, QStringLiteral("a"));
  bool alive = true;
  int written = 0;
  QList<QPair<int, int>> current;
  const TRowHost h = WorkRowsHost([&]() -> TWorkRowStore* { return alive ? &rows : nullptr; },
                                  [&](int c, int r) { current.append({c, r}); }, [&] { ++written; }, 4);
  EXPECT_EQ(h.RowCount(), 3);
  EXPECT_EQ(h.Cell(2, 1), QStringLiteral("a"));
  EXPECT_EQ(h.Cell(9, 1), QString());  // outside the table: empty

  h.Group(true);
  h.WriteCell(2, 1, QStringLiteral("a"));  // the same text: no write
  h.Group(true);
  h.WriteCell(2, 2, QStringLiteral("b"));
  h.WriteCell(3, 2, QStringLiteral("c"));
  h.Group(false);
  EXPECT_TRUE(rows.UndoStack()->MacroOpen());  // the inner close leaves the step open
  h.Group(false);
  h.Group(false);  // one close too many changes nothing
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_EQ(written, 2);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(2, 2), QString());
  EXPECT_EQ(rows.Cell(3, 2), QString());

  // The hidden column reads empty and is never written.
  rows.SetCell(4, 1, QStringLiteral("kept"));
  EXPECT_EQ(h.Cell(4, 1), QString());
  h.WriteCell(4, 1, QStringLiteral("x"));
  EXPECT_EQ(rows.Cell(4, 1), QStringLiteral("kept"));

  h.SetCurrentCell(3, 2);
  alive = false;  // the editor closed
  h.SetCurrentCell(1, 1);
  h.WriteCell(2, 1, QStringLiteral("z"));
  h.Group(true);
  EXPECT_EQ(h.RowCount(), 0);
  EXPECT_EQ(h.Cell(2, 1), QString());
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("a"));
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_EQ(current, (QList<QPair<int, int>>{{3, 2}}));
  EXPECT_EQ(written, 2);
}

}  // namespace
}  // namespace plovit::cadastre
