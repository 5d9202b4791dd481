// Grid undo and redo: a random run of grid operations mirrored on a plain
// list-of-lists model; undo-all gives the start, redo-all the end, and every
// state in between comes back in order. Plus the repaired cases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QWheelEvent>
#include <random>

#include "PlovitTest.h"

#include "SGUndoRedo.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {
struct CellM {
  QString t;
  intptr_t o = 0;  // 0 none, else an integer object
  bool operator==(const CellM&) const = default;
};
using Model = std::vector<std::vector<CellM>>;  // [row][col]

Model Read(const TXStringGrid& g) {
  Model m(size_t(g.RowCount()), std::vector<CellM>(size_t(g.ColCount())));
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      m[size_t(r)][size_t(c)] = {g.Cells(c, r), g.Objects(c, r).IsNone() ? 0 : g.Objects(c, r).value};
  return m;
}

std::string Dump(const Model& m) {
  std::string s;
  for (const auto& row : m) {
    for (const auto& c : row) s += c.t.toStdString() + (c.o ? "#" + std::to_string(c.o) : "") + "|";
    s += "\n";
  }
  return s;
}
}  // namespace

TEST(SGUndoRedo, RandomRunUndoAllAndRedoAll) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 rng(seed);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TXStringGrid g;
    TSGUndoRedoManager m;
    g.SetRowCount(4);
    g.SetSGUndoRedo(&m);
    m.SetMaxMemSizeInMB(8);
    Model model = Read(g);
    std::vector<Model> states{model};
    for (int step = 0; step < 40; ++step) {
      const int fr = g.FixedRows(), fc = g.FixedCols();
      if (g.RowCount() == fr) {  // no data row left: add one
        g.SetRowCount(fr + 1);
        model.resize(size_t(fr + 1), std::vector<CellM>(size_t(g.ColCount())));
        states.push_back(model);
      }
      const int rows = g.RowCount(), cols = g.ColCount();
      const int dr = rnd(fr, rows - 1), dc = rnd(fc, cols - 1);
      switch (rnd(0, 9)) {
        case 0:
        case 1: {
          const QString t = QString::number(rnd(0, 30));
          g.SetCell(dc, dr, t);
          model[size_t(dr)][size_t(dc)].t = t;
          break;
        }
        case 2: {
          const int v = rnd(1, 9);
          g.SetObject(dc, dr, TCellObject::Int(v));
          model[size_t(dr)][size_t(dc)].o = v;
          break;
        }
        case 3:
          g.InsertRow(dr);
          model.insert(model.begin() + dr, std::vector<CellM>(size_t(cols)));
          break;
        case 4: {
          const bool delRow1 = rnd(0, 1);
          g.DeleteRow(dr, delRow1, true);
          if (delRow1 || rows - fr > 1) model.erase(model.begin() + dr);
          else model[size_t(dr)] = std::vector<CellM>(size_t(cols));
          break;
        }
        case 5: {
          const int r2 = rnd(fr, rows - 1);
          g.SwapRows(dr, r2, true);
          std::swap(model[size_t(dr)], model[size_t(r2)]);
          break;
        }
        case 6: {
          const int c2 = rnd(fc, cols - 1);
          g.SwapColumns(dc, c2, false);
          for (auto& row : model) std::swap(row[size_t(dc)], row[size_t(c2)]);
          break;
        }
        case 7: {
          const int r2 = rnd(fr, rows - 1), c2 = rnd(fc, cols - 1);
          g.MarkSelection(dc, dr, c2, r2);
          g.ClearSelection(false);
          for (int r = std::min(dr, r2); r <= std::max(dr, r2); ++r)
            for (int c = std::min(dc, c2); c <= std::max(dc, c2); ++c) model[size_t(r)][size_t(c)] = {};
          break;
        }
        case 8: {
          const int n = rnd(fr, 7);
          g.SetRowCount(n);
          model.resize(size_t(n), std::vector<CellM>(size_t(cols)));
          break;
        }
        case 9: {
          g.SortTable(dc, -1, cstText, cstNone, rnd(0, 1), false);
          model = Read(g);  // order checked by the sorting tests; here only undo matters
          break;
        }
      }
      ASSERT_EQ(Dump(Read(g)), Dump(model)) << "seed " << seed << " step " << step;
      if (states.back() != model) states.push_back(model);
    }
    const Model end = Read(g);
    // Undo one record at a time: the states come back in reverse order.
    std::vector<Model> seen{Read(g)};
    while (m.CanUndo()) {
      m.DoUndo();
      if (seen.back() != Read(g)) seen.push_back(Read(g));
    }
    EXPECT_EQ(Dump(Read(g)), Dump(states.front())) << "seed " << seed;
    std::vector<Model> rev(states.rbegin(), states.rend());
    EXPECT_TRUE(seen == rev) << "seed " << seed;
    while (m.CanRedo()) m.DoRedo();
    EXPECT_EQ(Dump(Read(g)), Dump(end)) << "seed " << seed;
    EXPECT_FALSE(m.StopRecord);
  }
}

TEST(SGUndoRedo, DeletedRowComesBackWithItsCells) {
  TXStringGrid g;
  TSGUndoRedoManager m;
  g.SetRowCount(4);
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  for (int r = 1; r < 4; ++r) g.SetCells(2, r, QString("r%1").arg(r)), g.SetObjects(3, r, TCellObject::Int(r));
  m.Clear();
  g.Modified = false;
  g.DeleteRow(2, false, true);
  EXPECT_TRUE(g.Modified);
  m.DoUndo();
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cells(2, 2), "r2");
  EXPECT_EQ(g.Objects(3, 2), TCellObject::Int(2));
  // The only data row, cleared: undo gives its text back and adds no row.
  g.SetRowCount(2);
  g.SetCells(2, 1, "only");
  m.Clear();
  g.DeleteRow(1, false, false);
  m.DoUndo();
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cells(2, 1), "only");
}

TEST(SGUndoRedo, PointerObjectsAreNeverRestoredUnlessTheFormDoes) {
  TXStringGrid g;
  TSGUndoRedoManager m;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  int record = 0;
  g.SetObject(2, 2, TCellObject::Ptr(&record));
  g.SetObject(2, 2, {});  // the form frees its record here
  m.DoUndo();
  EXPECT_TRUE(g.Objects(2, 2).IsNone());
  // With the form's snapshot events the form decides.
  std::vector<TCellObject> restored;
  m.OnObjectToCell = [&](int, int, TCellObject o) { restored.push_back(o); };
  g.SetObject(2, 2, TCellObject::Ptr(&record));
  g.SetObject(2, 2, {});
  m.DoUndo();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0], TCellObject::Ptr(&record));
}

TEST(SGUndoRedo, LimitsRecordingStateAndUnrecordedOperations) {
  TSGUndoRedoManager m;
  EXPECT_EQ(m.MaxMemSizeInMB(), 2048u);  // the settings' default limit
  EXPECT_EQ(m.Engine().MaxMemSize(), 2048ull * 1048576u);
  TXStringGrid g;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(4);
  g.SetCell(2, 2, "a");
  g.OnFinalizeUndoRedo = [](TXStringGrid*) { throw std::runtime_error("form failed"); };
  g.MarkSelection(1, 1, 3, 3);
  g.ClearSelection(false);  // block undo fires the finalize event
  EXPECT_THROW(m.DoUndo(), std::runtime_error);
  EXPECT_FALSE(m.StopRecord);  // recording is back on
  g.OnFinalizeUndoRedo = nullptr;
  // Multiply, reverse and invert record themselves: undo restores the cells.
  m.Clear();
  g.SetCells(1, 1, "x");
  g.SetCells(1, 2, "y");
  g.MultiplyCol(1, 3, false);
  g.MarkSelection(1, 1, 1, 2);
  g.ReverseSelection();
  g.InvertColumns(1, 2, false);
  EXPECT_EQ(g.Cells(2, 1), "y");
  while (m.CanUndo()) m.DoUndo();
  EXPECT_EQ(g.Cells(1, 1), "x");
  EXPECT_EQ(g.Cells(1, 2), "y");
  EXPECT_TRUE(g.Cells(3, 1).isEmpty());
  EXPECT_TRUE(g.Cells(2, 1).isEmpty());
  // Limit 0 stops recording and clears the history.
  m.SetMaxMemSizeInMB(0);
  EXPECT_TRUE(m.StopRecord);
  EXPECT_FALSE(m.CanRedo());
  g.SetCell(2, 2, "b");
  EXPECT_FALSE(m.CanUndo());
}

TEST(SGUndoRedo, UndoAndRedoCommandsFollowTheHistory) {
  TXStringGrid g;
  TSGUndoRedoManager m;
  QAction undo(nullptr), redo(nullptr);
  m.ActionUndo = &undo;
  m.ActionRedo = &redo;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  EXPECT_FALSE(undo.isEnabled());
  g.SetCell(2, 2, "a");
  EXPECT_TRUE(undo.isEnabled());
  m.DoUndo();
  EXPECT_TRUE(redo.isEnabled());
  EXPECT_FALSE(undo.isEnabled());
  g.SetCell(2, 2, "b");
  EXPECT_FALSE(redo.isEnabled());
  g.setEnabled(false);
  EXPECT_EQ(g.Columns(2)->FontColor, g.XclGrayText);
  g.setEnabled(true);
  EXPECT_EQ(g.Columns(2)->FontColor, g.Columns(2)->SavedFontColor);
}

// Wheel steps are merged into one pending move, recorded by the next other
// move; the move of each record carries the scroll position back.
TEST(SGUndoRedo, WheelStepsMergeIntoOnePendingMove) {
  TXStringGrid g;
  g.SetRowCount(40);
  TSGUndoRedoManager m;
  QAction undo(nullptr);
  m.ActionUndo = &undo;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  const auto cell = [](int c, int r) { return TGridRect{c, r, c, r}; };
  const TGridRect a = cell(1, 1), b = cell(1, 2), c3 = cell(1, 3), d = cell(1, 4);
  m.SetStopSelect(true);
  m.SelectionMoved(a, b);  // first of a pair: nothing
  m.SelectionMoved(b, c3);  // wheel step: pending, not recorded
  EXPECT_FALSE(m.StopSelect());
  EXPECT_TRUE(m.MergedMovePending());
  EXPECT_EQ(m.UndoCount(), 0);
  EXPECT_TRUE(undo.isEnabled());
  g.SetTopRow(20);  // the scroll position when the next pair records
  m.SelectionMoved(c3, d);
  m.SelectionMoved(d, cell(2, 21));
  EXPECT_EQ(m.UndoCount(), 2);
  EXPECT_FALSE(m.MergedMovePending());
  g.SetTopRow(35);
  m.DoUndo();  // the last move first: to its pair's start, scrolled as at the wheel's end
  EXPECT_EQ(g.Selection(), c3);
  EXPECT_EQ(g.TopRow(), 1);
  m.DoUndo();  // the merged move: its start
  EXPECT_EQ(g.Selection(), b);
  m.DoRedo();
  EXPECT_EQ(g.Selection(), c3);
  m.DoRedo();  // the scroll position recorded with the move comes back
  EXPECT_EQ(g.Selection(), cell(2, 21));
  EXPECT_EQ(g.TopRow(), 20);

  // A pending move is recorded before a cell change and undone after it.
  m.Clear();
  m.SetStopSelect(true);
  m.SelectionMoved(a, b);
  m.SelectionMoved(b, c3);
  g.SetCell(2, 6, "x");
  EXPECT_EQ(m.UndoCount(), 2);
  // With the history off, wheel steps are always taken as merged steps.
  m.SetMaxMemSizeInMB(0);
  m.SetStopSelect(false);
  EXPECT_TRUE(m.StopSelect());
}

TEST(SGUndoRedo, MouseWheelMovesRowScrollsWithShiftAndIgnoresEmptyArea) {
  TXStringGrid g;
  g.SetRowCount(30);
  g.resize(300, 120);
  g.show();
  TSGUndoRedoManager m;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  g.CellCenterToMouse(2, 1);
  ASSERT_TRUE(g.MouseCursorIsInsideCell(2, 1));
  EXPECT_TRUE(g.MouseCursorIsInsideWhiteCell());
  EXPECT_TRUE(g.MouseCursorIsInsideRow(1));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(g.DoMouseWheel(true, Qt::NoModifier));
  EXPECT_EQ(g.Row(), 7);
  EXPECT_GT(g.TopRow(), 1);  // the current row was scrolled into view
  g.SetCell(2, 7, "x");     // records the pending wheel move first
  m.DoUndo();
  EXPECT_TRUE(g.Cells(2, 7).isEmpty());
  m.DoUndo();  // the wheel move: back to its start, scrolled to the top
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.TopRow(), 1);
  // Shift scrolls one line without moving the current cell.
  const int top = g.TopRow(), row = g.Row();
  g.CellCenterToMouse(2, row);
  EXPECT_FALSE(g.DoMouseWheel(true, Qt::ShiftModifier));
  EXPECT_EQ(g.TopRow(), top + 1);
  EXPECT_EQ(g.Row(), row);
  // A real wheel event: turning towards the user (negative delta) moves down.
  {
    const QPoint at = g.viewport()->mapFromGlobal(QCursor::pos());
    QWheelEvent ev(at, QCursor::pos(), {}, QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &ev);
    EXPECT_EQ(g.Row(), row + 2);
  }
  // Up on the first data row: nothing to move, nothing merged.
  g.SetTopRow(1);
  g.SetRow(1);
  g.CellCenterToMouse(2, 1);
  EXPECT_TRUE(g.DoMouseWheel(false, Qt::NoModifier));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_FALSE(m.StopSelect());
  // Below the last row there is no cell: the wheel is not handled.
  TXStringGrid s;
  s.SetRowCount(2);
  s.resize(300, 300);
  s.show();
  QCursor::setPos(s.viewport()->mapToGlobal(QPoint(10, 250)));
  EXPECT_FALSE(s.MouseCursorIsInsideWhiteCell());
  EXPECT_FALSE(s.DoMouseWheel(true, Qt::NoModifier));
  EXPECT_EQ(s.Row(), 1);
  s.CellCenterToMouse(99, 99);  // outside the grid: the control's centre
  EXPECT_EQ(QCursor::pos(), s.mapToGlobal(s.rect().center()));
}

// The numbering column's width follows its numbers without an undo step of its
// own, and a later width change records the column the user sized.
TEST(SGUndoRedo, NumberingWidthIsNoUndoStep) {
  TXStringGrid g;
  g.SetRowCount(4);
  TSGUndoRedoManager m;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  g.SetColWidths(0, 10);
  g.SetNumberingForCol(0);
  m.Clear();
  const int narrow = g.ColWidths(0);
  g.SetNumberingStartNo(1234567);
  ASSERT_GT(g.ColWidths(0), narrow);
  EXPECT_EQ(m.UndoCount(), 0);
  const int wide = g.ColWidths(0), w2 = g.ColWidths(2);
  g.SetColWidths(2, w2 + 40);
  ASSERT_EQ(m.UndoCount(), 1);
  m.DoUndo();
  EXPECT_EQ(g.ColWidths(2), w2);
  EXPECT_EQ(g.ColWidths(0), wide);
}

// The short forms the frame calls: undo gives back the exact cells, redo the
// changed ones; row heights travel with swapped rows.
TEST(SGUndoRedo, ShortRowAndClearFormsUndoExactly) {
  TXStringGrid g;
  TSGUndoRedoManager m;
  g.SetColCount(4);
  g.SetRowCount(5);
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  g.SetCells(1, 0, "Head");
  for (int r = 1; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      g.SetCells(c, r, QString("%1.%2").arg(c).arg(r));
      g.SetObjects(c, r, TCellObject::Int(10 * r + c));
    }
  g.Columns(3)->SetLockedForChanges(true);
  g.SetRowHeights(1, 40);
  g.SetRowHeights(3, 17);
  m.Clear();
  const Model start = Read(g);

  auto expectRoundTrip = [&](const char* what, auto op, auto check) {
    SCOPED_TRACE(what);
    g.Modified = false;
    op();
    EXPECT_TRUE(g.Modified);
    const Model after = Read(g);
    check();
    m.DoUndo();
    EXPECT_EQ(Read(g), start) << Dump(Read(g));
    EXPECT_FALSE(m.CanUndo());
    m.DoRedo();
    EXPECT_EQ(Read(g), after) << Dump(Read(g));
    m.DoUndo();
    m.Clear();
  };

  g.MarkSelection(1, 2, 1, 2);
  expectRoundTrip("SwapRows", [&] { EXPECT_TRUE(g.SwapRows(1, 3)); }, [&] {
    EXPECT_EQ(g.Cells(2, 1), "2.3");
    EXPECT_EQ(g.Objects(0, 3), TCellObject::Int(10));
    EXPECT_EQ(g.RowHeights(1), 17);
    EXPECT_EQ(g.RowHeights(3), 40);
    EXPECT_EQ(g.Row(), 2);  // the selection stays
  });
  EXPECT_EQ(g.RowHeights(1), 40);
  EXPECT_EQ(g.RowHeights(3), 17);
  // Moving a row down and undoing it: the selection follows the row back.
  g.MarkSelection(1, 1, 1, 1);
  m.Clear();
  g.SwapRows(1, 2, true);
  EXPECT_EQ(g.Row(), 2);
  m.DoUndo();
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(Read(g), start);
  m.DoRedo();
  EXPECT_EQ(g.Row(), 2);
  m.DoUndo();
  g.MarkSelection(1, 1, 1, 1);
  m.Clear();
  g.SwapColumns(1, 2, true);
  EXPECT_EQ(g.Col(), 2);
  m.DoUndo();
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(Read(g), start);
  m.Clear();
  EXPECT_FALSE(g.SwapRows(2, 2));
  EXPECT_FALSE(g.SwapRows(0, 2));  // the header row never moves
  EXPECT_FALSE(m.CanUndo());

  g.SetRowHeights(2, 33);
  m.Clear();
  expectRoundTrip("DeleteRow", [&] { g.DeleteRow(2); }, [&] {
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(1, 2), "1.3");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), g.FixedCols());
  });
  EXPECT_EQ(g.RowHeights(2), 33);  // the row comes back as high as it was

  expectRoundTrip("ClearAllCells", [&] { g.ClearAllCells(); }, [&] {
    EXPECT_EQ(g.Cells(1, 0), "Head");
    EXPECT_EQ(g.Cells(0, 2), "0.2");  // the fixed column stays
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) {
        EXPECT_TRUE(g.Cells(c, r).isEmpty()) << c << "," << r;  // locked column too
        EXPECT_TRUE(g.Objects(c, r).IsNone()) << c << "," << r;
      }
  });

  // The only data row is cleared, not removed.
  g.SetRowCount(2);
  m.Clear();
  g.DeleteRow(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_TRUE(g.Cells(1, 1).isEmpty());
  m.DoUndo();
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cells(1, 1), "1.1");
}

// Values of the form's other controls and byte-stored cell objects come back
// through the form's events, from copies taken when they were recorded.
TEST(SGUndoRedo, ControlAndStreamValuesComeBackThroughTheFormsEvents) {
  TXStringGrid g;
  TSGUndoRedoManager m;
  g.SetSGUndoRedo(&m);
  m.SetMaxMemSizeInMB(1);
  QObject edit;
  std::vector<QString> got;
  m.OnControlTextChanged = [&](QObject* s, const QString& t) { got.push_back(s == &edit ? t : "?"); };
  m.OnControlPointChanged = [&](QObject*, QPoint p) {
    got.push_back(QString("%1,%2").arg(p.x()).arg(p.y()));
  };
  m.OnStreamToCell = [&](int c, int r, QIODevice& s) {
    got.push_back(QString("%1/%2:").arg(c).arg(r) + QString::fromLatin1(s.readAll()));
  };
  m.OnControlStreamChanged = [&](QObject*, QIODevice& s) { got.push_back("c:" + s.readAll()); };

  // Unchanged values record nothing.
  m.ControlTextChanged(&edit, "a", "a");
  m.ControlPointChanged(&edit, {1, 2}, {1, 2});
  QBuffer same;
  m.CellStreamChanged(1, 1, &same, &same);
  EXPECT_EQ(m.UndoCount(), 0);

  // A cell change and a control text in one record: one undo gives both back.
  m.BeginRecord(false);
  g.SetCell(2, 2, "new");
  m.ControlTextChanged(&edit, "old", "typed");
  m.EndRecord(false);
  EXPECT_EQ(m.UndoCount(), 1);
  m.DoUndo();
  EXPECT_EQ(g.Cells(2, 2), "");
  EXPECT_EQ(got, std::vector<QString>{"old"});
  m.DoRedo();
  EXPECT_EQ(g.Cells(2, 2), "new");
  EXPECT_EQ(got.back(), "typed");

  // Streams are copied whole from their start, whatever their position, and
  // later changes of the caller's stream do not reach the record.
  QByteArray before("old bytes"), after("new");
  QBuffer o(&before), n(&after);
  o.open(QIODevice::ReadWrite);
  n.open(QIODevice::ReadOnly);
  o.seek(4);
  m.CellStreamChanged(2, 3, &o, &n);
  o.seek(0);
  o.write("XXX");
  m.ControlStreamChanged(&edit, nullptr, &n);
  m.ControlPointChanged(&edit, {1, 2}, {3, 4});
  got.clear();
  m.DoUndo();
  m.DoUndo();
  m.DoUndo();
  EXPECT_EQ(got, (std::vector<QString>{"1,2", "c:", "2/3:old bytes"}));
  got.clear();
  m.DoRedo();
  m.DoRedo();
  EXPECT_EQ(got, (std::vector<QString>{"2/3:new", "c:new"}));

  // A control removed in the meantime is skipped; with recording stopped
  // nothing is recorded.
  auto* gone = new QObject;
  m.ControlTextChanged(gone, "x", "y");
  delete gone;
  got.clear();
  m.DoUndo();
  EXPECT_TRUE(got.empty());
  m.StopRecord = true;
  const int count = m.UndoCount();
  m.ControlTextChanged(&edit, "p", "q");
  EXPECT_EQ(m.UndoCount(), count);
}
