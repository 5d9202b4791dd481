// The grid's clipboard text: the copy format byte for byte, quoting, paste
// that converts per column editor and grows the table, cutting rows, and the
// undo of a paste and of a cut as one step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "PlovitTest.h"

#include "CellEditor.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {
struct SepGuard {
  QChar keep = GridListSeparator();
  explicit SepGuard(QChar s) { GridListSeparator() = s; }
  ~SepGuard() { GridListSeparator() = keep; }
};

std::vector<std::vector<QString>> Cells(const TXStringGrid& g) {
  std::vector<std::vector<QString>> out;
  for (int r = 0; r < g.RowCount(); ++r) {
    out.emplace_back();
    for (int c = 0; c < g.ColCount(); ++c) out.back().push_back(g.Cells(c, r));
  }
  return out;
}
}  // namespace

TEST(GridClipboard, CopyTextFormatAndQuoting) {
  SepGuard sep(QLatin1Char(';'));
  TXStringGrid g;  // columns 1..4, rows 1..4
  g.SetCells(1, 1, "a");
  g.SetCells(2, 1, "b");
  g.SetCells(1, 2, "c");
  EXPECT_EQ(g.GetTextsFromRect({1, 1, 2, 2}, false), "a\tb\r\nc\t\r\n");
  EXPECT_EQ(g.GetTextsFromRect({3, 3, 3, 3}, false), "\r\n");
  EXPECT_EQ(g.GetTextsFromRect({1, 1, 2, 1}, false), "a\tb");

  g.SetCells(1, 3, "x;y");
  g.SetCells(2, 3, "say \"hi\";ok");
  g.SetCells(3, 3, "45\u00b030'20\";N");  // an angle keeps its second marks
  g.SetCells(4, 3, "tab\there");
  EXPECT_EQ(g.GetTextsFromRect({1, 3, 4, 3}, false),
            "\"x;y\"\t\"say \"\"hi\"\";ok\"\t\"45\u00b030'20\";N\"\ttab\there");
  g.OptionsEx |= goExUsePasteDelimCharSpace;
  EXPECT_EQ(g.GetTextsFromRect({1, 1, 1, 1}, false), "a");
  g.SetCells(1, 1, "a b");
  EXPECT_EQ(g.GetTextsFromRect({1, 1, 1, 1}, false), "\"a b\"");
  g.OptionsEx &= ~unsigned(goExUsePasteDelimCharSpace | goExUsePasteDelimCharComma);
  EXPECT_EQ(g.GetTextsFromRect({1, 3, 1, 3}, false), "x;y");

  // Copy writes the displayed texts of the selection.
  TEditCellEditor real(nullptr);
  real.CellFormat().CellType = ctReal;
  real.CellFormat().NrZecReal = 2;
  g.Columns(1)->SetEditor(&real);
  g.SetCells(1, 4, "1.5");
  g.MarkSelection(1, 4, 2, 4);
  g.CopySelectionToClipBoard();
  EXPECT_EQ(QApplication::clipboard()->text(), "1.50\t\r\n");
  EXPECT_EQ(g.GetCsvRowTexts(4, ","), "1.5,,,");
  EXPECT_EQ(g.GetCsvRowTexts(9, ","), "");
}

TEST(GridClipboard, PasteConvertsPerColumnGrowsTheGridAndIsOneUndoStep) {
  SepGuard sep(QLatin1Char(';'));
  TXStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(3);
  TEditCellEditor real(nullptr);
  real.CellFormat().CellType = ctReal;
  TComboCellEditor combo(nullptr);
  combo.AddOnlyUpperCase = true;
  combo.SetItems({"A - arabil", "CC - curti constructii"});
  g.Columns(1)->SetEditor(&real);
  g.Columns(2)->SetEditor(&combo);
  g.SaveObjIdxComboAtPaste = true;
  g.Columns(3)->SetLockedForChanges(true);
  g.SetCells(3, 1, "locked");
  TSGUndoRedoManager undo;
  undo.SetXStringGrid(&g);
  g.SetSGUndoRedo(&undo);
  undo.StopRecord = false;
  g.MarkSelection(1, 1, 1, 1);
  const auto start = Cells(g);
  const int before = undo.UndoCount();

  // A given text pastes whatever the clipboard holds.
  QApplication::clipboard()->clear();
  g.PasteAndSelect(QStringLiteral("1,5\tCC\tz\textra\r\n2;\"x;y\"\r\n3\tnone\r\n"), true);
  EXPECT_EQ(g.RowCount(), 4);  // three lines from row 1: one row added, no empty fourth line
  EXPECT_EQ(g.Cells(1, 1), "1.5");
  EXPECT_EQ(g.Cells(2, 1), "CC");
  EXPECT_EQ(g.Objects(2, 1), TCellObject::Int(2));
  EXPECT_EQ(g.Cells(3, 1), "locked");
  EXPECT_EQ(g.Cells(1, 2), "2");
  EXPECT_EQ(g.Cells(2, 2), "");  // "x;y" is no item of the combo
  EXPECT_EQ(g.Objects(2, 2), TCellObject{});
  EXPECT_EQ(g.Cells(2, 3), "");
  EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 3, 3}));
  EXPECT_TRUE(g.Modified);
  EXPECT_EQ(undo.UndoCount(), before + 1);
  undo.DoUndo();
  EXPECT_EQ(Cells(g), start);
  EXPECT_EQ(g.RowCount(), 3);

  // A copied block pasted back changes no cell beside or below it.
  g.SetCells(1, 1, "p");
  g.SetCells(1, 2, "below");
  QApplication::clipboard()->setText(g.GetTextsFromRect({1, 1, 1, 1}, false) + "\r\n");
  g.MarkSelection(1, 1, 1, 1);
  g.PasteAndSelect();  // the clipboard, no objects of the form
  EXPECT_EQ(g.Cells(1, 2), "below");

  // With a row limit the extra lines are dropped.
  g.SetMaxRowCount(3);
  g.MarkSelection(1, 2, 1, 2);
  g.PasteAndSelect(QStringLiteral("7\n8\n9"), true);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.Cells(1, 2), "7");

  // Object blocks of the wrong length change nothing.
  g.SetMaxRowCount(0);
  g.MarkSelection(1, 1, 1, 1);
  g.PasteObjects({TCellObject::Int(5)}, 2, 1);
  EXPECT_EQ(g.Objects(1, 1), TCellObject{});
  g.PasteObjects({TCellObject::Int(5), TCellObject::Int(6)}, 2, 1);
  EXPECT_EQ(g.Objects(1, 1), TCellObject::Int(5));
  EXPECT_EQ(g.Objects(2, 1), TCellObject::Int(6));
}

TEST(GridClipboard, CutRemovesWholeRowsAsOneUndoStep) {
  TXStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(6);
  for (int r = 1; r < 6; ++r) {
    g.SetCells(1, r, QString("r%1").arg(r));
    g.SetObjects(2, r, TCellObject::Int(r));
  }
  TSGUndoRedoManager undo;
  undo.SetXStringGrid(&g);
  g.SetSGUndoRedo(&undo);
  undo.StopRecord = false;
  g.MarkSelection(1, 2, 2, 3);
  const auto start = Cells(g);
  const int before = undo.UndoCount();
  g.CutSelection(true, false);
  EXPECT_EQ(QApplication::clipboard()->text(), "r2\t\r\nr3\t\r\n");
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cells(1, 2), "r4");
  EXPECT_EQ(g.Objects(2, 2), TCellObject::Int(4));
  EXPECT_EQ(g.Cells(1, 3), "r5");
  EXPECT_EQ(undo.UndoCount(), before + 1);
  undo.DoUndo();
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(Cells(g), start);
  EXPECT_EQ(g.Objects(2, 5), TCellObject::Int(5));

  g.SelectAllCells();
  g.CutSelection(false, false);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_TRUE(g.RowIsEmpty(1));

  // Not whole rows: the cells are cleared, locked ones kept.
  g.SetCells(1, 1, "x");
  g.SetCells(2, 1, "y");
  g.Columns(2)->SetLockedForChanges(true);
  g.MarkSelection(1, 1, 2, 1);
  g.SetColCount(4);
  g.MarkSelection(1, 1, 2, 1);
  g.CutSelection(false, false);
  EXPECT_EQ(g.Cells(1, 1), "");
  EXPECT_EQ(g.Cells(2, 1), "y");
}

TEST(GridClipboard, StringListsAndGridCopies) {
  TXStringGrid g;  // 5 x 5
  g.SetCells(1, 1, "a");
  g.SetCells(2, 2, "b");
  QStringList lines;
  g.CopyGridToStringList(&lines, true, QLatin1Char(','), 0);
  EXPECT_EQ(lines, QStringList({"a,,,", ",b,,"}));
  g.Columns(2)->SetLockedForChanges(true);
  const QStringList in{"1,2,3,4,5", "6", "7,8"};
  g.LoadFromStringList(&in, QLatin1Char(','), 0);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cells(1, 1), "1");
  EXPECT_EQ(g.Cells(2, 1), "");  // locked: kept, its field consumed
  EXPECT_EQ(g.Cells(3, 1), "3");
  EXPECT_EQ(g.Cells(4, 1), "4");
  EXPECT_EQ(g.Cells(3, 2), "");
  EXPECT_EQ(g.Cells(2, 2), "b");
  TXStringGrid other;
  other.SetColCount(3);
  other.LoadFromXStringGrid(&g, 2);
  EXPECT_EQ(other.RowCount(), 3);
  EXPECT_EQ(other.Cells(1, 2), "6");
}
