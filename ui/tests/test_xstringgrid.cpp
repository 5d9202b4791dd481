// String grid core: columns in step with the count, stale cells, selection and
// its events, queries, row and column operations, sorting with objects, painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QToolTip>
#include <QHelpEvent>
#include <QWindow>
#include <QElapsedTimer>
#include <QCursor>

#include "PlovitTest.h"

#include "CellFormat.h"
#include "VclStyles.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {
QStringList ColTexts(const TXStringGrid& g, int c) {
  QStringList out;
  for (int r = g.FixedRows(); r < g.RowCount(); ++r) out << g.Cells(c, r);
  return out;
}
}  // namespace

// A table asked to keep five whole rows: its minimum height follows a taller
// header and taller rows, and at that height five rows fit under the header
// (with one data row only, the room is still for five).
TEST(XStringGrid, MinimumHeightKeepsRoomForWholeRows) {
  TXStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetFixedRows(1);
  g.SetDefaultRowHeight(20);
  g.SetMinWholeRows(5);
  const int first = g.minimumHeight();
  EXPECT_EQ(first, g.HeightForRows(5));
  g.SetRowHeights(0, 60);  // a header of three lines
  EXPECT_EQ(g.minimumHeight(), first + 40);
  g.SetDefaultRowHeight(30);
  EXPECT_EQ(g.minimumHeight(), g.HeightForRows(5));
  g.resize(400, g.minimumHeight());
  g.show();
  QCoreApplication::processEvents();
  EXPECT_GE(g.WholeRowsRoom(), 5);
  const int kept = g.minimumHeight();
  g.SetMinWholeRows(0);
  EXPECT_EQ(g.minimumHeight(), 0);
  g.resize(400, kept - 31);
  QCoreApplication::processEvents();
  EXPECT_LT(g.WholeRowsRoom(), 5);
}

TEST(XStringGrid, ColumnItemsFollowColumnCountAndNewCellsAreEmpty) {
  TXStringGrid g;
  EXPECT_EQ(g.OptionsEx, 217u);
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.Columns(4)->Index(), 4);
  g.SetColCount(7);
  EXPECT_EQ(g.Columns(6)->Index(), 6);
  g.SetCells(2, 3, "old");
  g.SetCells(1, 4, "row");
  g.SetColCount(2);
  EXPECT_THROW(g.Columns(2), std::out_of_range);
  g.SetRowCount(3);
  g.SetColCount(5);
  g.SetRowCount(5);
  EXPECT_TRUE(g.Cells(2, 3).isEmpty());
  EXPECT_TRUE(g.Cells(1, 4).isEmpty());
  EXPECT_TRUE(g.Modified);
  g.Columns(1)->SetCaption("Nr \\npunct");
  EXPECT_EQ(g.Cells(1, 0), "Nr\r\npunct");
  g.SetNumberingForCol(1);
  g.Columns(1)->SetLockedForChanges(false);
  EXPECT_TRUE(g.Columns(1)->LockedForChanges());
  EXPECT_EQ(ColTexts(g, 1), QStringList({"1", "2", "3", "4"}));
}

TEST(XStringGrid, SelectionCurrentCellAndEventOrder) {
  TXStringGrid g;
  QStringList log;
  g.OnSelectionMoved = [&](TXStringGrid*, const TGridRect& o, const TGridRect& n) {
    log << QString("moved %1,%2-%3,%4").arg(o.Left).arg(o.Top).arg(n.Right).arg(n.Bottom);
  };
  g.OnCellSelected = [&](TXStringGrid*, int c, int r) { log << QString("cell %1,%2").arg(c).arg(r); };
  g.MarkSelection(2, 2, 9, 9);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 2, 4, 4}));
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(log, QStringList({"moved 1,1-4,4"}));
  log.clear();
  g.UnSelect();
  EXPECT_EQ(log, QStringList({"moved 2,2-4,4", "cell 4,4"}));
  // With the cell-change notice off the current cell moves silently for the
  // form; the selection move itself is still told.
  log.clear();
  g.ChangeCell = false;
  g.SetRow(2);
  EXPECT_EQ(log, QStringList({"moved 4,4-4,2"}));
  g.ChangeCell = true;
  log.clear();
  g.SetRow(3);
  EXPECT_EQ(log, QStringList({"moved 4,2-4,3", "cell 4,3"}));
  log.clear();
  g.SelectAllCells();
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_TRUE(g.HasAllRowsSelected());
  EXPECT_FALSE(g.HasRowSelected());
  g.SelectRow(0);  // fixed row: nothing
  g.SelectRow(2);
  EXPECT_TRUE(g.HasRowSelected());
  EXPECT_TRUE(g.RowIsSelected(2));
  log.clear();
  g.MarkSelection(1, 1, 3, 3);
  log.clear();
  g.ReduceSelectionToCol(2);
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0], log[1]);  // same previous selection twice
  EXPECT_FALSE(g.ColIsSelected(2));  // not over the last data row
}

TEST(XStringGrid, QueriesOnEmptyAndFilledGrids) {
  TXStringGrid g;
  g.SetRowCount(1);
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_FALSE(g.RowIsEmpty(3));
  EXPECT_FALSE(g.ColIsEmpty(1));
  EXPECT_EQ(g.GetFirstEmptyRow(), -1);
  EXPECT_EQ(g.GetNotEmptyLastRow(), 0);
  g.SetRowCount(2);
  EXPECT_FALSE(g.GetPossibleToDelRow(1));
  g.SetCells(2, 1, "x");
  EXPECT_TRUE(g.GetPossibleToDelRow(1));
  g.SetMaxRowCount(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_FALSE(g.GetPossibleToAddRow(1));
  g.SetMaxRowCount(0);
  g.SetRowCount(6);
  for (int r = 1; r < 6; ++r) g.SetCells(1, r, r % 2 ? "a" : "b");
  std::vector<int> f, t;
  EXPECT_TRUE(g.CheckMultipleValuesOnCol(false, false, 1, 1, 5, {}, f, t));
  EXPECT_EQ(f, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(t, (std::vector<int>{3, 5, 4, 5}));
  EXPECT_FALSE(g.CheckMultipleValuesOnCol(false, false, 1, 2, 2, {}, f, t));
  // First-pair form: the earliest pair, skipping avoided texts; -1 when none.
  int a = 0, b = 0;
  EXPECT_TRUE(g.CheckMultipleValuesOnCol(false, false, 1, 1, 5, {}, a, b));
  EXPECT_EQ(std::pair(a, b), std::pair(1, 3));
  EXPECT_TRUE(g.CheckMultipleValuesOnCol(false, false, 1, 1, 5, {"a"}, a, b));
  EXPECT_EQ(std::pair(a, b), std::pair(2, 4));
  EXPECT_FALSE(g.CheckMultipleValuesOnCol(false, false, 1, 1, 5, {"a", "b"}, a, b));
  EXPECT_EQ(std::pair(a, b), std::pair(-1, -1));
  EXPECT_FALSE(g.CheckMultipleValuesOnCol(false, false, 1, 3, 3, {}, a, b));
  g.MarkSelection(1, 2, 1, 4);
  EXPECT_FALSE(g.GetPossibleToSwapRows(true));
  EXPECT_EQ(g.Row(), 4);
}

TEST(XStringGrid, RowOperations) {
  TXStringGrid g;
  g.SetRowCount(4);
  for (int r = 1; r < 4; ++r) g.SetCells(2, r, QString("r%1").arg(r));
  g.SetObjects(2, 2, TCellObject::Int(22));
  g.InsertRow(2);
  EXPECT_EQ(ColTexts(g, 2), QStringList({"r1", "", "r2", "r3"}));
  EXPECT_EQ(g.Objects(2, 3), TCellObject::Int(22));
  g.InsertRow(g.RowCount());
  EXPECT_EQ(g.RowCount(), 6);
  g.DeleteRow(2, false, true);
  g.DeleteRow(g.RowCount() - 1, false, true);
  EXPECT_EQ(ColTexts(g, 2), QStringList({"r1", "r2", "r3"}));
  EXPECT_FALSE(g.SwapRows(2, 2, false));
  EXPECT_TRUE(g.SwapRows(1, 3, true));
  EXPECT_EQ(g.Row(), 3);
  g.ReverseRows();
  EXPECT_EQ(ColTexts(g, 2), QStringList({"r1", "r2", "r3"}));
  g.SetRowCount(2);
  g.DeleteRow(1, false, false);  // only data row: cleared, kept
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_TRUE(g.Cells(2, 1).isEmpty());
  g.DeleteRow(1, true, false);
  EXPECT_EQ(g.RowCount(), 1);
  // Locked column: object cleared, text kept unless forced.
  g.SetRowCount(2);
  g.SetCells(3, 1, "keep");
  g.SetObjects(3, 1, TCellObject::Int(1));
  g.Columns(3)->SetLockedForChanges(true);
  g.ClearRow(1, false, false, true);
  EXPECT_EQ(g.Cells(3, 1), "keep");
  EXPECT_TRUE(g.Objects(3, 1).IsNone());
  // Empty-row removal keeps one empty row.
  g.SetRowCount(5);
  g.Columns(3)->SetLockedForChanges(false);
  g.ClearAllCells(false, false, true, false);
  g.DeleteEmptyRows();
  EXPECT_EQ(g.RowCount(), 2);
  // InvertColumns checks its indexes.
  g.SetCells(1, 1, "a");
  g.InvertColumns(1, 99, false);
  EXPECT_EQ(g.Cells(1, 1), "a");
  g.InvertColumns(1, 2, false);
  EXPECT_EQ(g.Cells(2, 1), "a");
  EXPECT_TRUE(g.ColumnsIsInverted);
}

TEST(XStringGrid, SortAllTypesKeepsObjectsWithRows) {
  struct Case {
    TColSortType type;
    QStringList in, out;
  };
  const Case cases[] = {
      {cstText, {"b", "", "a", "c"}, {"a", "b", "c", ""}},
      {cstNumber, {"10", "-2", "", "abc", "3"}, {"-2", "", "abc", "3", "10"}},
      {cstHexaNumber, {"ff", "a", "10"}, {"a", "10", "ff"}},
      {cstFiles, {"f10", "f9", "F1"}, {"F1", "f9", "f10"}},
      {cstTextAndNumber, {"A10", "B1", "7", "A9"}, {"A9", "A10", "B1", "7"}},
      {cstTextAndNumberWithPer, {"10/1", "2/10", "2/1"}, {"2/1", "2/10", "10/1"}},
      {cstTextExludeFirstNr, {"1b", "2a", "3c"}, {"2a", "1b", "3c"}},
      {cstDate, {"03.02.2020", "01.01.2021", "15.01.2020"}, {"15.01.2020", "03.02.2020", "01.01.2021"}},
      {cstNone, {"b", "a"}, {"b", "a"}},
  };
  for (const Case& c : cases) {
    TXStringGrid g;
    g.SetRowCount(1 + c.in.size());
    g.SetNumberingForCol(0);
    for (int i = 0; i < c.in.size(); ++i) {
      g.SetCells(1, 1 + i, c.in[i]);
      g.SetCells(2, 1 + i, "tag" + c.in[i]);
      g.SetObjects(3, 1 + i, TCellObject::Int(100 + i));
    }
    g.SortTable(1, -1, c.type, cstNone, true, true);
    EXPECT_EQ(ColTexts(g, 1), c.out) << int(c.type);
    for (int r = 1; r < g.RowCount(); ++r) {
      EXPECT_EQ(g.Cells(2, r), "tag" + g.Cells(1, r));
      EXPECT_EQ(g.Objects(3, r), TCellObject::Int(100 + c.in.indexOf(g.Cells(1, r))));
      EXPECT_EQ(g.Cells(0, r), QString::number(r));  // fixed numbering column stays
    }
  }
}

TEST(XStringGrid, SortDescendingDependentColumnAndSortColumn) {
  TXStringGrid g;
  g.SetFixedRows(2);
  g.SetRowCount(6);
  g.SetCells(1, 1, "head");
  const QStringList a{"x", "y", "x", ""}, b{"2", "1", "1", "9"};
  for (int i = 0; i < 4; ++i) g.SetCells(1, 2 + i, a[i]), g.SetCells(2, 2 + i, b[i]);
  g.SortTable(1, 2, cstText, cstNumber, false, false);
  EXPECT_EQ(g.Cells(1, 1), "head");
  EXPECT_EQ(ColTexts(g, 1), QStringList({"", "y", "x", "x"}));
  g.SortColumn(2);
  EXPECT_EQ(ColTexts(g, 2), QStringList({"1", "1", "2", "9"}));
  EXPECT_EQ(ColTexts(g, 1), QStringList({"", "y", "x", "x"}));
}

TEST(XStringGrid, PaintsErrorMarkerAndCurrentRow) {
  TXStringGrid g;
  TCellFormat real;
  real.SetCellFormatReal(3, 0, 0);
  g.Columns(2)->Format = &real;
  g.Columns(2)->SetCaption("X");
  g.Columns(1)->SetCaption("Nume");
  g.SetCells(1, 2, "punct");
  g.SetCells(2, 2, "abc");
  g.SetCells(2, 1, "12.5");
  g.resize(360, 160);
  g.MarkSelection(1, 2, 1, 2);
  EXPECT_EQ(g.DisplayText(2, 2), "#NUM");
  EXPECT_EQ(g.Cells(2, 2), "abc");
  EXPECT_EQ(g.DisplayText(2, 1), "12.500");
  QImage img(g.size(), QImage::Format_ARGB32);
  g.render(&img);
  // The picture of a failing run goes to a folder of the test, never into the
  // program folder.
  QTemporaryDir pictures;
  EXPECT_TRUE(img.save(pictures.filePath("grid_num_marker.png")));
  // A cell of the current row beside the current cell carries the highlight.
  const QRect rc = g.CellRect(3, 2);
  const QRect other = g.CellRect(3, 3);
  EXPECT_NE(img.pixel(g.viewport()->mapTo(&g, rc.center())),
            img.pixel(g.viewport()->mapTo(&g, other.center())));
}

TEST(XStringGrid, KeysMoveWrapAndExtend) {
  TXStringGrid g;
  g.resize(400, 300);
  auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QCoreApplication::sendEvent(&g, &e);
  };
  g.MarkSelection(4, 1, 4, 1);
  key(Qt::Key_Tab);  // last column: wraps to the next row's first data column
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 2);
  key(Qt::Key_Backtab);
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.Row(), 1);
  key(Qt::Key_Left);
  key(Qt::Key_Down, Qt::ShiftModifier);
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 3, 2}));
  key(Qt::Key_Up);  // without Shift the selection collapses
  EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 2, 1}));
  key(Qt::Key_Up);  // stops at the first data row
  EXPECT_EQ(g.Row(), 1);
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g.Col(), 4);
  EXPECT_EQ(g.Row(), 4);
  key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 4, 4}));
}

TEST(XStringGrid, FontsAndFitting) {
  TXStringGrid g;
  if (g.logicalDpiY() != 96) GTEST_SKIP() << "sizes are checked at 96 dots per inch";
  g.SetFontInGrid("DejaVu Sans", 9, 10, 0);
  EXPECT_EQ(g.RowHeights(2), 20);
  EXPECT_EQ(g.RowHeights(0), 22);
  g.SetColCount(3);
  g.SetColWidths(0, 30);
  g.SetColWidths(1, 100);
  g.SetColWidths(2, 300);
  g.AutoFitToWindow(500, 0);
  EXPECT_EQ(g.ColWidths(1), 115);
  EXPECT_EQ(g.ColWidths(2), 347);
  g.Columns(1)->SetCaption("");
  g.Columns(1)->AutoFitToContents(1);
  EXPECT_EQ(g.ColWidths(1), 28);  // empty column
  g.SetCells(1, 1, QString(3000, 'W'));
  g.Columns(1)->AutoFitToContents(1);
  EXPECT_EQ(g.ColWidths(1), 2048);
  g.SetColWidths(1, 50);
  g.AutoFitToContents(true);  // the frame's flag form: one header line
  EXPECT_EQ(g.ColWidths(1), 2048);
}

TEST(XStringGrid, StyleColorsReplaceOnlySystemColours) {
  const QStringList styles = ui::RegisteredStyleNames();
  QString dark;
  for (const QString& n : styles)
    if (n != "Windows") {
      dark = n;
      break;
    }
  if (dark.isEmpty()) GTEST_SKIP() << "no carried style";
  QWidget form;
  TXStringGrid g(&form);
  g.Columns(2)->Color = QColor(255, 0, 0);
  g.SetStyleColors();  // the system look: nothing but the grid lines
  EXPECT_EQ(g.Columns(1)->Color, QApplication::palette().color(QPalette::Base));
  ui::ApplyVclStyle(&form, dark);
  ASSERT_TRUE(ui::StyleServicesEnabled());
  g.SetStyleColors();
  EXPECT_EQ(g.Columns(1)->Color.rgb(), g.palette().color(QPalette::Base).rgb());
  EXPECT_EQ(g.Columns(1)->HeaderColor.rgb(), g.palette().color(QPalette::Button).rgb());
  EXPECT_EQ(g.Columns(2)->Color, QColor(255, 0, 0));
  EXPECT_EQ(g.XclHighlight.rgb(), g.palette().color(QPalette::Highlight).rgb());
  ui::ApplyVclStyle(&form, "Windows");
}

TEST(XStringGrid, GeometryCornersTotalsAndCorrectedRect) {
  TXStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(2);
  const int widths[] = {10, 20, 30}, heights[] = {15, 25};
  for (int c = 0; c < 3; ++c) g.SetColWidths(c, widths[c]);
  for (int r = 0; r < 2; ++r) g.SetRowHeights(r, heights[r]);
  // One line before the first cell and one after each.
  EXPECT_EQ(g.GetMaxWidth(), 1 + 11 + 21 + 31);
  EXPECT_EQ(g.GetMaxHeight(), 1 + 16 + 26);
  g.resize(300, 200);
  g.show();
  const QRect r = g.CellRect(2, 1);
  ASSERT_EQ(r.size(), QSize(30, 25));
  EXPECT_EQ(g.GetCellPoint(2, 1, pptTopLeft, false), r.topLeft());
  EXPECT_EQ(g.GetCellPoint(2, 1, pptBottomRight, false), r.topLeft() + QPoint(29, 24));
  EXPECT_EQ(g.GetCellPoint(2, 1, pptLeftBottom, false), r.topLeft() + QPoint(0, 24));
  EXPECT_EQ(g.GetCellPoint(2, 1, pptRightTop, false), r.topLeft() + QPoint(29, 0));
  EXPECT_EQ(g.GetCellPoint(2, 1, pptTopLeft, true), g.viewport()->mapToGlobal(r.topLeft()));
  // A column wider than the control is cut to the control's width less 4.
  EXPECT_EQ(g.CellRectCorrected(2, 1), r);
  g.SetColWidths(2, 500);
  EXPECT_EQ(g.CellRectCorrected(2, 1).width(), 296);
  EXPECT_EQ(g.CellRectCorrected(2, 1).left(), g.CellRect(2, 1).left());
}

TEST(XStringGrid, NumberingColumnWidthFollowsLargestNumber) {
  TXStringGrid g;
  g.SetRowCount(4);
  g.SetColWidths(0, 10);
  g.SetNumberingForCol(0);  // first numbering: 10 becomes the least width
  const QFontMetrics fm(g.Columns(0)->Font, &g);
  const int pad = g.S(5);
  EXPECT_EQ(ColTexts(g, 0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(g.ColWidths(0), fm.horizontalAdvance("999") + pad);  // three digits at least
  g.SetNumberingStartNo(123456);
  EXPECT_EQ(g.Cells(0, 3), "123458");
  EXPECT_EQ(g.ColWidths(0), fm.horizontalAdvance("123458") + pad);
  // Off: the width stays; back on: renumbered and fitted again.
  g.SetNumberingAutosizeCol(false);
  g.SetNumberingStartNo(1);
  EXPECT_EQ(g.ColWidths(0), fm.horizontalAdvance("123458") + pad);
  g.SetNumberingAutosizeCol(true);
  EXPECT_EQ(g.ColWidths(0), fm.horizontalAdvance("999") + pad);

  // A column wider than its numbers at the first numbering never gets narrower.
  TXStringGrid w;
  w.SetRowCount(3);
  w.SetColWidths(0, 200);
  w.SetNumberingForCol(0);
  EXPECT_EQ(w.ColWidths(0), 200);
  w.SetColWidths(0, 5);
  w.InsertRow(1);
  EXPECT_EQ(w.ColWidths(0), 200);
}

// Rows with equal keys keep their order when sorted up (numbers, collated
// text, file names); sorting down is that order read from its end.
TEST(XStringGrid, SortKeepsEqualKeysInOrder) {
  const struct {
    TColSortType type;
    QStringList keys;
  } cases[] = {
      {cstNumber, {"2", "1", "2", "1", ""}},
      {cstText, {"b", "a", "b", "a", "a"}},
      {cstFiles, {"f10", "f9", "f10", "f9", "f9"}},
      {cstTextAndNumber, {"P2", "P1", "P2", "P1", "P1"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.keys.join(',').toStdString());
    TXStringGrid g;
    g.SetRowCount(6);
    for (int i = 0; i < 5; ++i) {
      g.SetCells(1, 1 + i, tc.keys[i]);
      g.SetCells(2, 1 + i, QString(QChar('a' + i)));
    }
    g.SortTable(1, -1, tc.type, cstNone, true, true);
    const QStringList up = tc.type == cstNumber ? QStringList{"e", "b", "d", "a", "c"}
                                                : QStringList{"b", "d", "e", "a", "c"};
    EXPECT_EQ(ColTexts(g, 2), up);
    g.SortTable(1, -1, tc.type, cstNone, false, true);
    // Sorting down the result of sorting up: equal keys are read from the end.
    const QStringList again = tc.type == cstNumber ? QStringList{"c", "a", "d", "b", "e"}
                                                   : QStringList{"c", "a", "e", "d", "b"};
    EXPECT_EQ(ColTexts(g, 2), again);
  }
}

// A header's text keeps clear of what the owner draws over the header (a sort
// button): no line is laid out or painted there, a line that finds no room
// beside it is cut with an ellipsis, and the whole text is then the hint.
TEST(XStringGrid, HeaderTextsKeepClearOfTheCoveredPart) {
  const struct {
    const char* what;
    QString text;
    unsigned optionsEx;
    int width;
    bool coverBottom;  // the button at the bottom right, else at mid-height
  } cases[] = {
      {"two lines, the second level with the button", QString::fromUtf8("Număr\r\npoştal"), 0, 62, true},
      {"one line too long for the room", QString::fromUtf8("Suprafaţa parcelei"), 0, 70, false},
      {"wrapped words", QString::fromUtf8("Suprafaţa parcelei (mp)"), goExMultiLine, 90, true},
      {"a short text beside the button", QStringLiteral("Nr"), 0, 80, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TXStringGrid g;
    g.OptionsEx = c.optionsEx;
    g.resize(400, 200);
    g.SetColWidths(1, c.width);
    const QFontMetrics fm(g.Columns(1)->HeaderFont);
    g.SetRowHeights(0, fm.height() * 3 + 6);
    g.SetCells(1, 0, c.text);
    g.Columns(1)->HeaderAlignment = taCenter;
    g.Columns(1)->HeaderColor = QColor(Qt::white);
    g.Columns(1)->HeaderFontColor = QColor(Qt::black);
    const auto cover = [&](int, const QRect& cell) {
      const int h = 22, w = 20;
      const int top = c.coverBottom ? cell.bottom() + 1 - h : cell.top() + (cell.height() - h) / 2;
      return QRect(cell.right() + 1 - 4 - w, top, w, h);
    };
    g.HeaderCovered = cover;
    g.show();
    bool cut = false;
    const auto lines = g.HeaderLayout(1, 0, &cut);
    ASSERT_FALSE(lines.empty());
    const QRect cell = g.CellRect(1, 0), covered = cover(1, cell);
    QString shown;
    for (const auto& l : lines) {
      const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
      };
      EXPECT_FALSE(l.Rect.intersects(covered)) << l.Text.toStdString() << " at " << text(l.Rect) << ", covered "
                                               << text(covered);
      EXPECT_TRUE(cell.contains(l.Rect)) << l.Text.toStdString();
      shown += l.Text;
    }
    // Nothing is cut without saying so, and what is said is so.
    const QString whole = QString(c.text).remove(QStringLiteral("\r\n")).remove(u' ');
    EXPECT_EQ(cut, QString(shown).remove(u' ') != whole) << shown.toStdString();
    // Painted: the covered part keeps the header's background.
    QImage img(g.viewport()->size(), QImage::Format_ARGB32);
    g.viewport()->render(&img);
    int ink = 0;
    for (int y = covered.top(); y <= covered.bottom(); ++y)
      for (int x = covered.left(); x <= covered.right(); ++x)
        if (QColor(img.pixel(x, y)).lightness() < 200) ++ink;
    EXPECT_EQ(ink, 0);
    // The hint: the whole text over a cut header, nothing over a whole one.
    QHelpEvent he(QEvent::ToolTip, cell.topLeft() + QPoint(3, 3), g.viewport()->mapToGlobal(cell.topLeft()));
    QToolTip::hideText();
    QCoreApplication::sendEvent(g.viewport(), &he);
    EXPECT_EQ(QToolTip::text(), cut ? QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
    QToolTip::hideText();
  }

}

// The hint over a cut header asked for at a new place is asked for again
// 50 ms later at the mouse, so that it follows the mouse to the next cut
// header; asked for at the same place it is not asked for again.
TEST(XStringGrid, TheHeadersHintFollowsTheMouseAfterItsReshowDelay) {
  QWidget form;
  form.resize(400, 200);
  TXStringGrid g(&form);
  g.setGeometry(0, 0, 400, 200);
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetCells(1, 0, QStringLiteral("Identificatorul entitatii polilinie din desen"));
  g.SetCells(2, 0, QStringLiteral("Descrierea limitei unitatii administrative"));
  g.SetColWidths(1, 40);
  g.SetColWidths(2, 40);
  form.show();
  for (int i = 0; i < 200 && !(form.windowHandle() && form.windowHandle()->isExposed()); ++i)
    QApplication::processEvents();
  const QPoint a = g.CellRect(1, 0).center(), b = g.CellRect(2, 0).center();
  QList<QPoint> asked;
  struct TSpy : QObject {
    QList<QPoint>* list;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ToolTip) list->append(static_cast<QHelpEvent*>(e)->pos());
      return false;
    }
  } spy;
  spy.list = &asked;
  g.viewport()->installEventFilter(&spy);
  QCursor::setPos(g.viewport()->mapToGlobal(a));
  QHelpEvent at(QEvent::ToolTip, a, g.viewport()->mapToGlobal(a));
  QCoreApplication::sendEvent(g.viewport(), &at);
  EXPECT_EQ(g.HintReshowDelay(), 50) << "a new place";
  EXPECT_EQ(QToolTip::text(), g.Cells(1, 0));
  // The mouse moves on to the next header: the hint is asked for there.
  QCursor::setPos(g.viewport()->mapToGlobal(b));
  QElapsedTimer t;
  t.start();
  while (asked.size() < 2 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[1], b);
  EXPECT_EQ(QToolTip::text(), g.Cells(2, 0));
  EXPECT_EQ(g.HintReshowDelay(), 50);
  // Asked for once more where it is, at the mouse: no delay, no new request.
  t.restart();
  while (asked.size() < 3 && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[2], b);
  EXPECT_EQ(g.HintReshowDelay(), 0) << "the same place";
  t.restart();
  while (t.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(asked.size(), 3) << "nothing asked for again";
  g.viewport()->removeEventFilter(&spy);
  QToolTip::hideText();
}
