// Find and replace in the grid: stored and displayed matches, wrapping, the
// ASCII folding, counts, replace on the stored text, Replace All as one undo
// step, and the find-and-replace window driving the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "PlovitTest.h"

#include "CellEditor.h"
#include "FrmFindReplace.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"

using namespace plovit;

namespace {
class FindGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(500, 300);
    g = new TXStringGrid(&form);
    g->Options |= goEditing;  // replacing needs an editable table
    g->setGeometry(0, 0, 500, 300);
    g->SetColCount(4);
    g->SetRowCount(5);
    real.CellFormat().CellType = ctReal;
    real.CellFormat().NrZecReal = 3;
    g->Columns(1)->SetEditor(&real);
    g->Columns(2)->SetEditor(&text);
    g->SetCells(1, 1, "12.5");
    g->SetCells(1, 2, "12.34567");
    g->SetCells(2, 2, "banana");
    g->SetCells(3, 3, "\u0218oseaua Nord");
    g->SetCells(2, 4, "Banana split");
    undo.SetXStringGrid(g);
    g->SetSGUndoRedo(&undo);
    undo.StopRecord = false;
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    g->setFocus();
    QApplication::processEvents();
  }
  bool Find(const QString& t, bool& inside, bool next, bool select = true, bool first = false,
            bool ascii = false, bool cs = false) {
    return g->FindText(t, inside, ascii, cs, next, select, first, false);
  }
  QWidget form;
  TXStringGrid* g = nullptr;
  TEditCellEditor real{&form}, text{&form};
  TSGUndoRedoManager undo;
};

TEST_F(FindGrid, StoredAndDisplayedMatchesAndWrapping) {
  bool inside = false;
  g->MarkSelection(1, 1, 1, 1);
  ASSERT_TRUE(Find("12.5", inside, false));
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->Row(), 1);
  // A stored-text match opens the text editor with the found text selected.
  ASSERT_TRUE(real.Inplace() && real.Inplace()->isVisible());
  EXPECT_EQ(real.Inplace()->selectedText(), "12.5");
  g->ForceToStopCellEditing();
  EXPECT_FALSE(real.Inplace()->isVisible());

  // Found only through what the cell shows: no editor.
  g->SetCells(1, 1, "12.5");
  ASSERT_TRUE(Find("12.500", inside, false));
  EXPECT_FALSE(real.Inplace()->isVisible());

  // Next after the last data cell: exists, but only before the start.
  g->MarkSelection(3, 4, 3, 4);
  EXPECT_FALSE(Find("banana", inside, true));
  EXPECT_TRUE(inside);
  g->MarkSelection(1, 3, 1, 3);
  EXPECT_FALSE(Find("12.3", inside, false));
  EXPECT_TRUE(inside);
  EXPECT_TRUE(Find("12.3", inside, false, true, true));
  EXPECT_EQ(g->Row(), 2);
  EXPECT_FALSE(Find("absent", inside, false));
  EXPECT_FALSE(inside);

  // Find next walks the matches in scanning order and wraps past the end.
  g->MarkSelection(1, 1, 1, 1);
  ASSERT_TRUE(Find("BANANA", inside, true, false));
  g->ForceToStopCellEditing();
  // ASCII folding: S with comma below, any case.
  EXPECT_TRUE(Find("SOSEA", inside, false, true, true, true));
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_FALSE(Find("SOSEA", inside, false, true, true, false));

  int count = 0;
  TGridCoordArray cells;
  EXPECT_TRUE(g->FindTextInAllCeels("a", false, true, false, false, count, cells));
  EXPECT_EQ(count, 3 + 3 + 2);  // banana, Banana split, Soseaua Nord
  EXPECT_EQ(cells, (TGridCoordArray{{2, 2}, {3, 3}, {2, 4}}));
  EXPECT_EQ(g->FindRowPosFromCol("banana", 2), 2);
  EXPECT_EQ(g->FindRowPosFromCol("banana", 0), -1);
  g->SetObjects(3, 4, TCellObject::Int(42));
  EXPECT_EQ(g->FindRowPosFromCol(42, 3), 4);
  EXPECT_EQ(g->FindRowPosFromCol(42, 3, 1, 3), -1);
}

TEST_F(FindGrid, ReplaceKeepsStoredPrecisionAndReplaceAllIsOneUndoStep) {
  int n = 0;
  // The stored text is replaced, so the digits beyond the shown ones stay.
  ASSERT_TRUE(g->ReplaceTextInCell(1, 2, "12", "13", false, false, n));
  EXPECT_EQ(g->Cells(1, 2), "13.34567");
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->Row(), 2);
  // Matched only in the displayed form: the displayed form is replaced.
  g->SetCells(1, 3, "7");
  ASSERT_TRUE(g->ReplaceTextInCell(1, 3, "7.000", "8", false, false, n));
  EXPECT_EQ(g->Cells(1, 3), "8");

  g->Columns(3)->SetLockedForChanges(true);
  g->SetCells(3, 1, "an");
  g->SelectAllCells();
  const int before = undo.UndoCount();
  TGridCoordArray reported;
  g->OnEndReplaceText = [&](TXStringGrid*, const TGridCoordArray& c) { reported = c; };
  ASSERT_TRUE(g->ReplaceTextInAllCells("AN", "on", false, true, n));
  EXPECT_EQ(n, 2 + 2);  // banana twice, Banana split twice; the locked column keeps "an"
  EXPECT_EQ(g->Cells(2, 2), "bonona");
  EXPECT_EQ(g->Cells(2, 4), "Bonona split");
  EXPECT_EQ(g->Cells(3, 1), "an");
  EXPECT_EQ(reported, (TGridCoordArray{{2, 2}, {2, 4}}));
  EXPECT_EQ(undo.UndoCount(), before + 1);
  undo.DoUndo();
  EXPECT_EQ(g->Cells(2, 2), "banana");
  EXPECT_EQ(g->Cells(2, 4), "Banana split");
  EXPECT_TRUE(g->ReplaceTextInAllCells("", "x", false, false, n));
  EXPECT_EQ(n, 0);
}

TEST_F(FindGrid, TheFindWindowDrivesTheGrid) {
  g->MarkSelection(1, 1, 1, 1);
  g->ShowFindReplace(true);
  ui::TFormFindReplace* dlg = ui::FindReplaceDialog();
  ASSERT_NE(dlg, nullptr);
  dlg->LabeledEditTextToFind->setText("banana");
  dlg->LabeledEditReplaceWith->setText("kiwi");
  dlg->CheckBoxCaseSensitive->setChecked(false);
  dlg->CheckBoxInSelection->setChecked(false);
  dlg->UpdateButtons();
  dlg->ButtonReplaceClick();  // the first press only finds
  EXPECT_EQ(g->Cells(2, 2), "banana");
  EXPECT_EQ(g->Row(), 2);
  g->ForceToStopCellEditing();
  dlg->ButtonReplaceClick();  // the second replaces and moves on
  EXPECT_EQ(g->Cells(2, 2), "kiwi");
  g->ForceToStopCellEditing();
  const int before = undo.UndoCount();
  dlg->LabeledEditTextToFind->setText("a");
  dlg->LabeledEditReplaceWith->setText("A");
  dlg->CheckBoxCaseSensitive->setChecked(true);
  dlg->ButtonReplaceAllClick();
  EXPECT_EQ(g->Cells(2, 4), "BAnAnA split");
  undo.DoUndo();
  EXPECT_EQ(undo.UndoCount(), before);
  EXPECT_EQ(g->Cells(2, 4), "Banana split");
  ui::CloseFindReplaceDialog();
}

}  // namespace
