// The sector window's rows menu: the description lock freezes columns 2-10
// and is released by the commands that write them; add and move with
// several rows selected only put the cursor on the edge row; a renumbering
// of column 5 through the menu is one undo step; the selection enables
// renumbering and the drawing deletion; the land identifiers renumbered
// from a typed start (185 outside the column, nothing for a locked one); a
// cell still being typed stays in its row when a row is added or moved.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <vector>

#include "CellFormat.h"
#include "CellEditor.h"
#include "CooRows.h"
#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "Imobil.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class RowsMenuTest : public sctest::SCFixture {
 protected:
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 4);
    for (int r = 1; r <= 4; ++r) {
      if (w.Rows().RowIsEmpty(r)) continue;
      w.Rows().SetCell(wcHandle, r, QStringLiteral("H%1").arg(r));
      w.Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    }
    w.Info().Siruta = 202;
    w.Info().CaleActe.clear();
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S7.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S7.SCxml"));
    return f;
  }
};

TEST_F(RowsMenuTest, TheLockFreezesTheDescriptionColumnsUntilACommandWritesThem) {
  auto f = Form();
  auto* menu = f->findChild<QMenu*>(QStringLiteral("PopupMenuRowsSC"));
  ASSERT_NE(menu, nullptr);
  for (const char* n : {"ParcAdd", "ParcDel", "ParcMoveUp", "ParcMoveDown", "RenumSelRub", "CompletSelRub", "LockColDesc",
                        "DelSelEntFromDwg"})
    EXPECT_NE(menu->findChild<QAction*>(QLatin1String(n)), nullptr) << n;
  TXStringGrid* g = f->Grid();
  const bool wasLocked12 = g->Columns(wcActe)->LockedForChanges();
  f->Rows().LockColDescAction()->setChecked(true);
  EXPECT_TRUE(f->Rows().DescLocked());
  for (int c = 2; c <= 10; ++c) {
    EXPECT_TRUE(g->Columns(c)->LockedForChanges()) << c;
    EXPECT_FALSE(g->Columns(c)->Enabled()) << c;
  }
  EXPECT_TRUE(g->Columns(11)->Enabled());
  EXPECT_FALSE(f->Checks().DescButton() && f->Checks().DescButton()->isEnabled());

  // Renumbering column 5 releases the lock first and is one step.
  TWorkRowStore& rows = f->Editor().Rows();
  const int steps = rows.UndoStack()->Index();
  g->SetSelection(TGridRect{wcStrada, 1, wcStrada, 2});
  f->Rows().Dialogs.InputText = [](const QString&, QString& v) { return v = QStringLiteral("Str1"), true; };
  f->Rows().RenumSelRubClick();
  EXPECT_FALSE(f->Rows().DescLocked());
  EXPECT_FALSE(f->Rows().LockColDescAction()->isChecked());
  EXPECT_TRUE(g->Columns(wcIdTeren)->Enabled());
  EXPECT_EQ(g->Columns(wcActe)->LockedForChanges(), wasLocked12);
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str1"));
  EXPECT_EQ(rows.Cell(wcStrada, 2), QStringLiteral("Str2"));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);

  // A blank start changes nothing and records no step.
  f->Rows().Dialogs.InputText = [](const QString&, QString& v) { return v = QStringLiteral("  "), true; };
  f->Rows().RenumSelRubClick();
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);

  // The start value is proposed as the table shows the first cell: a column
  // of upper-case texts shows its stored "str1" as "STR1".
  TCellFormat upper;
  upper.StringCase = scUpperCase;
  TCellFormat* before = g->Columns(wcStrada)->Format;
  g->Columns(wcStrada)->Format = &upper;
  rows.SetCell(wcStrada, 1, QStringLiteral("str1"));
  g->SetSelection(TGridRect{wcStrada, 1, wcStrada, 2});
  QString proposed;
  f->Rows().Dialogs.InputText = [&](const QString&, QString& v) { return proposed = v, false; };
  f->Rows().RenumSelRubClick();
  g->Columns(wcStrada)->Format = before;
  EXPECT_EQ(proposed, QStringLiteral("STR1"));
}

TEST_F(RowsMenuTest, SeveralRowsSelectedAddAndMoveOnlyMoveTheCursor) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  const int count = rows.RowCount();
  TXStringGrid* g = f->Grid();
  g->SetSelection(TGridRect{2, 1, 4, 3});
  f->Rows().ParcAddClick();
  EXPECT_EQ(rows.RowCount(), count);
  EXPECT_EQ(g->Row(), 3);
  g->SetSelection(TGridRect{2, 2, 2, 2});
  g->SetRow(2);
  f->Rows().ParcAddClick();
  EXPECT_EQ(rows.RowCount(), count + 1);
  EXPECT_TRUE(rows.RowIsEmpty(3));
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.RowCount(), count);

  const QString id1 = rows.Cell(wcIdTeren, 1), id2 = rows.Cell(wcIdTeren, 2);
  g->SetSelection(TGridRect{2, 1, 2, 2});
  f->Rows().ParcMoveClick(false);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), id1) << "several rows: nothing moves";
  EXPECT_EQ(g->Row(), 2);
  g->SetSelection(TGridRect{2, 2, 2, 2});
  g->SetRow(2);
  f->Rows().ParcMoveClick(true);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), id2);
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), id1);
  EXPECT_EQ(g->Row(), 1);
}

// A cell still being typed when a row is added or moved is its row's first:
// the text goes with the row it was typed into, not into the row that takes
// that place, and undoing the command leaves the typed text.
TEST_F(RowsMenuTest, ACellStillBeingTypedStaysInItsRowWhenRowsAreAddedOrMoved) {
  struct Case {
    const char* name;
    int row;
    std::function<void(TFormRidAV&)> run;
    std::function<void(TXStringGrid&, TWorkRowStore&, int count)> check;
  };
  const std::vector<Case> cases{
      {"move down", 1, [](TFormRidAV& f) { f.Rows().ParcMoveClick(false); },
       [](TXStringGrid& g, TWorkRowStore& rows, int) {
         EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("H1"));
         EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("I2"));
         EXPECT_EQ(g.Row(), 2);
         rows.UndoStack()->Undo();
         EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("H1"));
         EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));
       }},
      {"move up", 2, [](TFormRidAV& f) { f.Rows().ParcMoveClick(true); },
       [](TXStringGrid& g, TWorkRowStore& rows, int) {
         EXPECT_EQ(rows.Cell(wcHandle, 1), QStringLiteral("H2"));
         EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));
         EXPECT_EQ(rows.Cell(wcIdTeren, 2), QStringLiteral("I1"));
         EXPECT_EQ(g.Row(), 1);
       }},
      {"add", 1, [](TFormRidAV& f) { f.Rows().ParcAddClick(); },
       [](TXStringGrid& g, TWorkRowStore& rows, int count) {
         ASSERT_EQ(rows.RowCount(), count + 1);
         EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));
         EXPECT_TRUE(rows.RowIsEmpty(2));
         EXPECT_EQ(g.Row(), 2);
         rows.UndoStack()->Undo();
         EXPECT_EQ(rows.RowCount(), count);
         EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("77"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = Form();
    TXStringGrid* g = f->Grid();
    TWorkRowStore& rows = f->Editor().Rows();
    for (int r = 1; r <= 3; ++r) {
      rows.SetCell(wcHandle, r, QStringLiteral("H%1").arg(r));
      rows.SetCell(wcIdTeren, r, QStringLiteral("I%1").arg(r));
    }
    const int count = rows.RowCount();
    g->setFocus();
    g->SetCol(wcIdTeren);
    g->SetRow(c.row);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(g, &press);
    QApplication::processEvents();
    auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcIdTeren)->Editor());
    ASSERT_TRUE(editor && editor->Inplace() && editor->Inplace()->isVisible());
    editor->Inplace()->setText(QStringLiteral("77"));
    ASSERT_EQ(rows.Cell(wcIdTeren, c.row), QStringLiteral("I%1").arg(c.row)) << "the text is still the editor's";
    c.run(*f);
    QApplication::processEvents();
    EXPECT_FALSE(g->CellEditor() && g->CellEditor()->IsInEditMode);
    // What an editor left open would write later, as a save takes it.
    g->ForceToStopCellEditing();
    c.check(*g, rows, count);
    f->Editor().SetClean();
  }
}

TEST_F(RowsMenuTest, TheCoordinateViewShowsTheSectorsPointsOr150) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  for (int r = 1; r < rows.RowCount(); ++r) {
    rows.SetOutline(r, nullptr);
    rows.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
  }
  int shown = 0;
  QString title;
  int points = 0;
  f->Rows().Dialogs.ViewCoo = [&](const QString& t) {
    ++shown;
    title = t;
    points = ParcelaCoo ? ParcelaCoo->CountPoint() : -1;
    return true;
  };
  int asked = 0;
  f->Rows().Dialogs.InputText = [&](const QString&, QString&) { return ++asked, false; };
  sink.errors.clear();
  f->Rows().ViewAllCooClick();
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Sectorul cadastral nu conţine puncte!"));

  rows.SetOutline(1, wftest::Square(500000, 400000, 20, QStringLiteral("P"), 1));
  rows.SetOutline(2, wftest::Square(500040, 400000, 20, QStringLiteral("P"), 5));
  f->Rows().ViewAllCooClick();
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(points, 8);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Sector cadastral"))) << title.toStdString();
  EXPECT_EQ(ParcelaCoo, nullptr) << "the program-wide outline is given back";
  EXPECT_EQ(asked, 1) << "the renumbering asked from the view runs the points' renumbering";
}


TEST_F(RowsMenuTest, TheSelectionEnablesRenumberingAndDrawingDeletion) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  auto* menu = f->findChild<QMenu*>(QStringLiteral("PopupMenuRowsSC"));
  ASSERT_NE(menu, nullptr);
  QAction* ren = menu->findChild<QAction*>(QStringLiteral("RenumSelRub"));
  QAction* del = menu->findChild<QAction*>(QStringLiteral("DelSelEntFromDwg"));
  ASSERT_TRUE(ren && del);
  const struct {
    const char* name;
    TGridRect sel;
    bool ren, del;
  } cases[] = {
      {"land ids, three rows", {wcIdTeren, 1, wcIdTeren, 3}, true, false},
      {"land id, one row", {wcIdTeren, 1, wcIdTeren, 1}, false, false},
      {"entity ids", {wcHandle, 1, wcHandle, 2}, false, true},
      {"entity ids and land ids", {wcHandle, 1, wcIdTeren, 2}, false, false},
      {"streets", {wcStrada, 2, wcStrada, 4}, true, false},
      {"persons (a button editor)", {wcPersoane, 1, wcPersoane, 3}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g->SetSelection(c.sel);
    EXPECT_EQ(f->Rows().CanRenumSelCells(), c.ren);
    EXPECT_EQ(ren->isEnabled(), c.ren);
    EXPECT_EQ(f->Rows().CanDelSelEntFromDwg(), c.del);
    EXPECT_EQ(del->isEnabled(), c.del);
  }
  // Column 1 without any entity id sends nothing.
  TWorkRowStore& rows = f->Editor().Rows();
  rows.SetCell(wcHandle, 1, QString());
  rows.SetCell(wcHandle, 2, QString());
  g->SetSelection(TGridRect{wcHandle, 1, wcHandle, 1});
  g->SetSelection(TGridRect{wcHandle, 1, wcHandle, 2});
  EXPECT_FALSE(f->Rows().CanDelSelEntFromDwg());
  EXPECT_FALSE(del->isEnabled());
  // The lock freezes column 5: nothing to renumber there.
  g->SetSelection(TGridRect{wcStrada, 1, wcStrada, 3});
  f->Rows().LockColDescAction()->setChecked(true);
  EXPECT_FALSE(f->Rows().CanRenumSelCells());
}

TEST_F(RowsMenuTest, TheLandIdColumnRenumbersFromATypedStartInOneStep) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  TWorkRowStore& rows = f->Editor().Rows();
  QString askedPrompt;
  QString answer = QStringLiteral("A7");
  bool ok = true;
  f->Rows().Dialogs.InputText = [&](const QString& prompt, QString& v) {
    askedPrompt = prompt;
    v = answer;
    return ok;
  };
  // The selection misses the column: 185, nothing asked.
  g->SetSelection(TGridRect{wcStrada, 1, wcStrada, 3});
  sink.errors.clear();
  EXPECT_FALSE(f->Rows().RenumSelCellsOfCol(wcIdTeren, QStringLiteral("Start:")));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Nu sunt selectate"))) << sink.errors[0].toStdString();
  EXPECT_TRUE(askedPrompt.isEmpty());
  // A locked column does nothing and says nothing.
  g->SetSelection(TGridRect{wcIdTeren, 1, wcIdTeren, 3});
  f->Rows().LockColDescAction()->setChecked(true);
  sink.errors.clear();
  EXPECT_FALSE(f->Rows().RenumSelCellsOfCol(wcIdTeren, QStringLiteral("Start:")));
  EXPECT_TRUE(sink.errors.isEmpty());
  EXPECT_TRUE(askedPrompt.isEmpty());
  // Cancel and a blank start change nothing and record no step.
  f->Rows().LockColDescAction()->setChecked(false);
  const int steps = rows.UndoStack()->Count();
  const QString first = rows.Cell(wcIdTeren, 1);
  ok = false;
  EXPECT_FALSE(f->Rows().RenumSelCellsOfCol(wcIdTeren, QStringLiteral("Start:")));
  ok = true;
  answer = QStringLiteral("   ");
  EXPECT_FALSE(f->Rows().RenumSelCellsOfCol(wcIdTeren, QStringLiteral("Start:")));
  EXPECT_EQ(rows.UndoStack()->Count(), steps);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), first);
  // The menu item: the lock released, the prompt of the land identifier,
  // the selection reduced to column 2, one step undone as one.
  f->Rows().LockColDescAction()->setChecked(true);
  g->SetSelection(TGridRect{wcIdTeren, 1, wcStrada, 3});
  answer = QStringLiteral("A7");
  f->Rows().RenumIdTerenClick();
  EXPECT_FALSE(f->Rows().DescLocked());
  EXPECT_TRUE(askedPrompt.contains(QStringLiteral("identificatorul teren"))) << askedPrompt.toStdString();
  EXPECT_EQ(g->Selection().Left, wcIdTeren);
  EXPECT_EQ(g->Selection().Right, wcIdTeren);
  EXPECT_EQ((QStringList{rows.Cell(wcIdTeren, 1), rows.Cell(wcIdTeren, 2), rows.Cell(wcIdTeren, 3)}),
            (QStringList{"A7", "A8", "A9"}));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(f->Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), first);
}

// A data sheet that cannot take the new land identifier's name keeps its
// name, and the user is told which and why, as the renumbering window does.
TEST_F(RowsMenuTest, ASheetLeftWithItsNameAfterTheLandIdRenumberingIsTold) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  im.FScanFileFisaDate = Path("FD gone.pdf");
  rows.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
  f->Editor().RenFilesFise = true;
  f->Rows().Dialogs.InputText = [](const QString&, QString& v) { return v = QStringLiteral("A7"), true; };
  f->Grid()->SetSelection(TGridRect{wcIdTeren, 1, wcIdTeren, 2});
  sink.errors.clear();
  EXPECT_TRUE(f->Rows().RenumSelCellsOfCol(wcIdTeren, QStringLiteral("Start:")));
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("A7"));
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Fişele de date ale unor imobile nu au putut fi redenumite:")))
      << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(Path("FD gone.pdf"))) << sink.errors[0].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
