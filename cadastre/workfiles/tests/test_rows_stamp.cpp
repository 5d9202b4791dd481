// The stamp of a row store: renewed by every kind of change the store tells
// its views of (cells, tags, outlines, rows, a load, the rows taken out by
// an adapter), kept while nothing changes, and never the same for two stores.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Parcela.h"
#include "WorkRowStore.h"

using namespace plovit::cadastre;

TEST(RowsStamp, EveryChangeRenewsItAndNoTwoStoresShareOne) {
  TMemRowStore rows(5, 4);
  TMemRowStore other(5, 4);
  std::set<uint64_t> seen{rows.RowsStamp(), other.RowsStamp()};
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_NE(rows.RowsStamp(), 0u);

  // Reading changes nothing.
  const uint64_t before = rows.RowsStamp();
  (void)rows.Cell(1, 1), (void)rows.Outline(1), (void)rows.CellTag(1, 1), (void)rows.RowIsEmpty(2);
  EXPECT_EQ(rows.RowsStamp(), before);

  TMemRowStore source(5, 3);
  source.SetCell(1, 1, "x");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a cell", [&] { rows.SetCell(1, 1, "a"); }},
      {"a recorded cell", [&] { rows.SetCellRecorded(2, 1, "b"); }},
      {"an undo", [&] { rows.UndoStack()->Undo(); }},
      {"a tag", [&] { rows.SetCellTag(0, 1, 1); }},
      {"an outline", [&] { rows.SetOutline(1, std::make_unique<TParcela>()); }},
      {"an outline taken", [&] { (void)rows.TakeOutline(1); }},
      {"a row inserted", [&] { rows.InsertRow(2); }},
      {"a row taken", [&] { (void)rows.TakeRow(2); }},
      {"a row moved", [&] { rows.MoveRow(1, 2); }},
      {"the row count", [&] { rows.SetRowCount(6); }},
      {"the column count", [&] { rows.SetColCount(6); }},
      {"the rows replaced", [&] { rows.TakeRows(source); }},
      {"the rows taken out by an adapter", [&] { (void)rows.Rows(); }},
  };
  for (const auto& [what, change] : changes) {
    const uint64_t was = rows.RowsStamp();
    change();
    EXPECT_NE(rows.RowsStamp(), was) << what;
    EXPECT_TRUE(seen.insert(rows.RowsStamp()).second) << what << ": a stamp given before";
  }
  EXPECT_NE(source.RowsStamp(), 0u);
  EXPECT_TRUE(seen.insert(source.RowsStamp()).second) << "the store whose rows were taken has a new stamp";
}
