// The sector window's rows menu: the description lock freezes columns 2-10
// and is released by the commands that write them; add and move with
// several rows selected only put the cursor on the edge row; a renumbering
// of column 5 through the menu is one undo step.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "CooRows.h"
#include "FileDocCad.h"
#include "FrmRidAV.h"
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
    TSCStart s;
    s.code = QStringLiteral("/SC");
    s.file = Path("S7.SCxml");
    auto f = std::make_unique<TFormRidAV>(files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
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
  f->LockColDescAction()->setChecked(true);
  EXPECT_TRUE(f->DescLocked());
  for (int c = 2; c <= 10; ++c) {
    EXPECT_TRUE(g->Columns(c)->LockedForChanges()) << c;
    EXPECT_FALSE(g->Columns(c)->Enabled()) << c;
  }
  EXPECT_TRUE(g->Columns(11)->Enabled());
  EXPECT_FALSE(f->DescButton() && f->DescButton()->isEnabled());

  // Renumbering column 5 releases the lock first and is one step.
  TWorkRowStore& rows = f->Editor().Rows();
  const int steps = rows.UndoStack()->Index();
  g->SetSelection(TGridRect{wcStrada, 1, wcStrada, 2});
  f->InputTextDialogSC = [](const QString&, QString& v) { return v = QStringLiteral("Str1"), true; };
  f->RenumSelRubClick();
  EXPECT_FALSE(f->DescLocked());
  EXPECT_FALSE(f->LockColDescAction()->isChecked());
  EXPECT_TRUE(g->Columns(wcIdTeren)->Enabled());
  EXPECT_EQ(g->Columns(wcActe)->LockedForChanges(), wasLocked12);
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str1"));
  EXPECT_EQ(rows.Cell(wcStrada, 2), QStringLiteral("Str2"));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);

  // A blank start changes nothing and records no step.
  f->InputTextDialogSC = [](const QString&, QString& v) { return v = QStringLiteral("  "), true; };
  f->RenumSelRubClick();
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
}

TEST_F(RowsMenuTest, SeveralRowsSelectedAddAndMoveOnlyMoveTheCursor) {
  auto f = Form();
  TWorkRowStore& rows = f->Editor().Rows();
  const int count = rows.RowCount();
  TXStringGrid* g = f->Grid();
  g->SetSelection(TGridRect{2, 1, 4, 3});
  f->ParcAddClick();
  EXPECT_EQ(rows.RowCount(), count);
  EXPECT_EQ(g->Row(), 3);
  g->SetSelection(TGridRect{2, 2, 2, 2});
  g->SetRow(2);
  f->ParcAddClick();
  EXPECT_EQ(rows.RowCount(), count + 1);
  EXPECT_TRUE(rows.RowIsEmpty(3));
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.RowCount(), count);

  const QString id1 = rows.Cell(wcIdTeren, 1), id2 = rows.Cell(wcIdTeren, 2);
  g->SetSelection(TGridRect{2, 1, 2, 2});
  f->ParcMoveClick(false);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), id1) << "several rows: nothing moves";
  EXPECT_EQ(g->Row(), 2);
  g->SetSelection(TGridRect{2, 2, 2, 2});
  g->SetRow(2);
  f->ParcMoveClick(true);
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), id2);
  EXPECT_EQ(rows.Cell(wcIdTeren, 2), id1);
  EXPECT_EQ(g->Row(), 1);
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
  f->ViewCooDialogSC = [&](const QString& t) {
    ++shown;
    title = t;
    points = ParcelaCoo ? ParcelaCoo->CountPoint() : -1;
    return true;
  };
  int asked = 0;
  f->InputTextDialogSC = [&](const QString&, QString&) { return ++asked, false; };
  sink.errors.clear();
  f->ViewAllCooClick();
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], QString::fromUtf8("Sectorul cadastral nu conţine puncte!"));

  rows.SetOutline(1, wftest::Square(500000, 400000, 20, QStringLiteral("P"), 1));
  rows.SetOutline(2, wftest::Square(500040, 400000, 20, QStringLiteral("P"), 5));
  f->ViewAllCooClick();
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(points, 8);
  EXPECT_TRUE(title.startsWith(QStringLiteral("Sector cadastral"))) << title.toStdString();
  EXPECT_EQ(ParcelaCoo, nullptr) << "the program-wide outline is given back";
  EXPECT_EQ(asked, 1) << "the renumbering asked from the view runs the points' renumbering";
}

}  // namespace
}  // namespace plovit::cadastre::gui
