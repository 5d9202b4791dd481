// The grid's two form hooks: a cell-drawing event that paints over each cell
// inside that cell only, and a cell-changed event that lets a form check the
// cells a paste changed, once the whole paste is in place.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "PlovitTest.h"

#include "XStringGrid.h"

using namespace plovit;

TEST(GridCellEvents, DrawCellPaintsInsideEachCellBeforeTheGridLines) {
  TXStringGrid g;  // one fixed row and column, 5 by 5
  g.resize(400, 200);
  g.OptionsEx &= ~unsigned(goExHilightRow);
  std::map<std::pair<int, int>, QRect> seen;
  g.OnDrawCell = [&](TXStringGrid* grid, int c, int r, const QRect& rc, QPainter& p) {
    EXPECT_EQ(grid, &g);
    seen[{c, r}] = rc;
    // Far larger than the cell: only the cell itself may take the colour.
    if (c == 2 && r == 2) p.fillRect(rc.adjusted(-50, -50, 50, 50), Qt::red);
  };
  const QImage img = g.viewport()->grab().toImage();
  ASSERT_FALSE(seen.empty());
  for (const auto& [cell, rc] : seen) EXPECT_EQ(rc, g.CellRect(cell.first, cell.second));
  EXPECT_TRUE(seen.count({0, 0}) && seen.count({2, 2}) && seen.count({4, 4}));
  const QRect rc = g.CellRect(2, 2);
  EXPECT_EQ(img.pixelColor(rc.center()), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(rc.topLeft()), QColor(Qt::red));
  // Neighbouring cells and the grid line drawn after the event keep their colours.
  EXPECT_NE(img.pixelColor(rc.left() - 3, rc.center().y()), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(rc.center().x(), rc.bottom() + 4), QColor(Qt::red));
  EXPECT_NE(img.pixelColor(rc.right() + 1, rc.center().y()), QColor(Qt::red));
}

TEST(GridCellEvents, PasteReportsChangedCellsOnceAllAreInPlace) {
  TXStringGrid g;
  g.Options |= goEditing;
  g.SetColCount(4);
  g.SetRowCount(2);
  g.SetCells(1, 1, "same");
  g.SetCells(2, 1, "old");
  g.MarkSelection(1, 1, 1, 1);
  QStringList log;
  g.OnCellTextChanged = [&](TXStringGrid*, int c, int r, const QString& old) {
    // The last pasted cell is already there when the first one is reported.
    EXPECT_EQ(g.Cells(2, 2), "d");
    log << QStringLiteral("%1,%2 %3>%4").arg(c).arg(r).arg(old, g.Cells(c, r));
    g.SetCells(c, r, g.Cells(c, r).toUpper());  // what a form's check may do
  };
  g.PasteAndSelect(QStringLiteral("same\tb\nc\td\n"), true);
  // The unchanged cell is not reported; the rows the paste added are.
  EXPECT_EQ(log, QStringList({"2,1 old>b", "1,2 >c", "2,2 >d"}));
  EXPECT_EQ(g.Cells(1, 1), "same");
  EXPECT_EQ(g.Cells(2, 1), "B");
  EXPECT_EQ(g.Cells(2, 2), "D");

  // Without a handler a paste works as before.
  g.OnCellTextChanged = nullptr;
  g.MarkSelection(1, 1, 1, 1);
  g.PasteAndSelect(QStringLiteral("x\n"), true);
  EXPECT_EQ(g.Cells(1, 1), "x");
}
