// The contests window of a sector row offscreen: one window per row, a
// second one cascaded from the first, Save of the list through the editor's
// writer of the row's record as one undo step, the cell as the list's text
// was written before, the land identifier guard (3024) keeping the window
// modified, contests copied from one row's window into another's, a CGxml
// file appended, closing with edits asking.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include <QFile>

#include "ControlTable.h"
#include "FormIntContest.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "GenValueOptVUD.h"
#include "FrmRidAVContest.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "Imobil.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "RecordsKit.h"
#include "SCTestKit.h"
#include "WorkDocument.h"
#include "WorkUndo.h"
#include "WindowProbe.h"
#include "XStringGrid.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {
namespace {

QString Contests(std::initializer_list<int> numbers) {
  TContestedList l;
  for (int n : numbers) {
    TContested c;
    c.ContestNr = n;
    c.Notes = QStringLiteral("cerere %1").arg(n);
    l.Add(c, false);
  }
  return l.SaveToCsvString(u',');
}
QList<int> Numbers(TFormLstContest* w) {
  QList<int> out;
  for (int i = 0; i < w->Rows().Count(); ++i) out << (w->Rows().At(i) ? w->Rows().At(i)->ContestNr : -1);
  return out;
}

class FormLstContestTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    RecordsHooks().OpenFile = nullptr;
    SetFormIntContestExec(nullptr);
    GenValueOptVUD.OptSectCad.OptContest.Init();
    // Gathered first: a window's menus are top-level widgets that go with it.
    QList<QPointer<TFormLstContest>> open;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* w = dynamic_cast<TFormLstContest*>(t)) open << w;
    for (const QPointer<TFormLstContest>& w : open)
      if (w) {
        w->SetModified(false);
        delete w.data();
      }
    SCFixture::TearDown();
  }
  std::unique_ptr<TFormRidAV> Form() {
    auto f = SCFixture::Form();
    TXStringGrid* g = f->Grid();
    g->SetRowCount(3);
    g->SetCells(wcIdTeren, 1, QStringLiteral("101"));
    g->SetCells(wcContestatii, 1, Contests({1, 2}));
    g->SetCells(wcIdTeren, 2, QStringLiteral("102"));
    return f;
  }
};

TEST_F(FormLstContestTest, OneWindowPerRowCascadedAndSavedThroughTheEditor) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  auto* w1 = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(Numbers(w1), (QList<int>{1, 2}));
  EXPECT_TRUE(w1->windowTitle().contains(QStringLiteral("101")));
  EXPECT_FALSE(w1->Modified());
  QApplication::processEvents();
  EXPECT_EQ(f->Cells().OpenContestsSC(1), w1) << "brought forward, not a second one";
  w1->setGeometry(20, 30, 420, 260);  // room for the cascade on the small offscreen screen
  auto* w2 = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(2));
  ASSERT_NE(w2, nullptr);
  ASSERT_NE(w2, w1);
  EXPECT_TRUE(w2->Rows().IsEmpty());
  const int step = ui::WindowCascadeStep();
  EXPECT_GT(step, 0);
  EXPECT_EQ(w2->geometry().topLeft(), w1->geometry().topLeft() + QPoint(step, step)) << "cascaded from the first";

  // Copied from row 1's window, pasted into row 2's empty one.
  w1->SetCurrentRow(1, 1);
  w1->CopyContestsToClipboard(false);
  w2->PasteRows();
  EXPECT_EQ(Numbers(w2), QList<int>{2});
  EXPECT_TRUE(w2->Modified());

  const int steps = f->Editor().Rows().UndoStack()->Count();
  const QString text = w2->Rows().Text();
  ASSERT_TRUE(w2->Save());
  EXPECT_FALSE(w2->Modified());
  EXPECT_EQ(f->Editor().Rows().Cell(wcContestatii, 2), text) << "byte for byte as the list's text";
  TContestedList back;
  ASSERT_TRUE(back.LoadFromCsvString(g->Cells(wcContestatii, 2), u','));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetContested(0).ContestNr, 2);
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(f->Editor().Modified());

  // The row's land identifier changed under the window: 3024, nothing
  // written, the window still modified and asking on close.
  w1->Rows().Set(w1->Rows().Add(1), TContested());
  w1->SetModified(true);
  g->SetCells(wcIdTeren, 1, QStringLiteral("999"));
  const QString before = g->Cells(wcContestatii, 1);
  sink.errors.clear();
  EXPECT_FALSE(w1->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("identificatorul teren")));
  EXPECT_EQ(g->Cells(wcContestatii, 1), before);
  EXPECT_TRUE(w1->Modified());
  w1->CloseUnactivated = true;
  sink.answers = {mrCancel};
  sink.questions.clear();
  w1->close();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("Salvăm")));
  EXPECT_TRUE(w1->isVisible()) << "Cancel keeps it open";
}

// The window against its table; its grid is the program's grid, data row r
// on the grid's row r + 1, the handle column locked; select all takes every
// cell and the cut item follows the grid.
// A check that fails puts the mouse, when the options ask for it, on the
// contestation to mend: the second of two equal ones, in its first column.
TEST_F(FormLstContestTest, AFailedCheckPointsTheMouseAtTheContestationToMend) {
  auto f = Form();
  // Two contestations alike in everything the check asks for.
  TContestedList l;
  for (int k = 0; k < 2; ++k) {
    TContested c;
    c.ContestNr = 5, c.ContestDate = 45000, c.SolutionNr = 6, c.SolutionDate = 45001;
    c.LstRefParc = QStringList{QStringLiteral("TEREN")};
    l.Add(c, false);
  }
  f->Grid()->SetCells(wcContestatii, 2, l.SaveToCsvString(u','));
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(2));
  ASSERT_NE(w, nullptr);
  const bool saved = GMutaMouse;
  GMutaMouse = true;
  const QPoint away(3, 3);
  QCursor::setPos(away);
  sink.errors.clear();
  EXPECT_FALSE(w->CheckContests());
  ASSERT_EQ(sink.errors.size(), 1);
  TXStringGrid* g = w->GridContest;
  EXPECT_EQ(QCursor::pos(), g->viewport()->mapToGlobal(g->CellRect(1, 2).center())) << sink.errors[0].toStdString();
  EXPECT_EQ(g->Row(), 2);
  GMutaMouse = false;
  QCursor::setPos(away);
  EXPECT_FALSE(w->CheckContests());
  EXPECT_EQ(QCursor::pos(), away) << "the mouse stays where it is when the options say so";
  GMutaMouse = saved;
}

TEST_F(FormLstContestTest, WindowHoldsItsTableOverTheProgramsGrid) {
  auto f = Form();
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(w, QStringLiteral("cadastre/editors/sector/tests/data/lst_contest_controls.txt"),
                                            QStringLiteral("TFormLstContest")));
  TXStringGrid* g = w->GridContest;
  ASSERT_EQ(g->ColCount(), 5);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_TRUE(g->Columns(0)->LockedForChanges());
  EXPECT_EQ(g->RowCount(), w->Rows().Count() + 1);
  EXPECT_TRUE(g->Cells(3, 0).contains(u'\n')) << "the solution's caption on two lines";
  EXPECT_GE(g->RowHeights(0), 2 * QFontMetrics(g->font()).lineSpacing()) << "and room for both";
  w->SetCurrentRow(1, 2);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(w->CurrentRow(), 1);
  auto* all = w->PopupMenuGrid->findChild<QAction*>(QStringLiteral("SelectallGrid"));
  ASSERT_NE(all, nullptr);
  all->trigger();
  EXPECT_TRUE(g->HasAllRowsSelected());
  // An empty list: one empty row.
  auto* empty = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(2));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GridContest->RowCount(), 2);
  EXPECT_TRUE(empty->GridContest->RowIsEmpty(1));
}

TEST_F(FormLstContestTest, ContestsOfACgxmlFileAppended) {
  auto f = Form();
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w, nullptr);
  const QString fixture = test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/ancpi_cg.cgxml");
  RecordsHooks().OpenFile = [&](QWidget*, const QString&, const QString&, const QString&) { return fixture; };
  w->LoadFromCG();
  ASSERT_GT(w->Rows().Count(), 2);
  EXPECT_EQ(Numbers(w).mid(0, 3), (QList<int>{1, 2, 5}));
  EXPECT_TRUE(w->Modified());
  // Another kind of file is not read.
  RecordsHooks().OpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
    return Path(QStringLiteral("x.cpxml"));
  };
  const int rows = w->Rows().Count();
  w->LoadFromCG();
  EXPECT_EQ(w->Rows().Count(), rows);
}

TEST_F(FormLstContestTest, ADoubleClickAfterTheWindowLostActivationEditsNothing) {
  auto f = Form();
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w, nullptr);
  int edits = 0;
  SetFormIntContestExec([&](TFormIntContest&) {
    ++edits;
    return int(QDialog::Rejected);
  });
  w->SetCurrentRow(1, 1);
  w->GridContestDblClick(1, 2);
  EXPECT_EQ(edits, 1) << "a double click on the current row's data cell edits it";
  w->GridContestDblClick(0, 2);
  w->GridContestDblClick(1, 0);
  EXPECT_EQ(edits, 1) << "another row, or the handle column: no edit";

  // The window left: the click that brings it back is not half of a
  // double click; the guard goes with that one double click.
  QEvent left(QEvent::ActivationChange);
  QApplication::sendEvent(w, &left);
  ASSERT_FALSE(w->isActiveWindow());
  EXPECT_TRUE(w->FStopDblClick);
  w->GridContestDblClick(1, 2);
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(w->FStopDblClick);
  w->GridContestDblClick(1, 2);
  EXPECT_EQ(edits, 2);

  // A click on a row's handle edits that row once; the double click it
  // starts is swallowed, and the guard ends with the edit.
  QWidget* vp = w->GridContest->viewport();
  const QPoint at = w->GridContest->CellRect(0, 1).center();
  QMouseEvent up(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &up);
  EXPECT_EQ(w->CurrentRow(), 0);
  EXPECT_TRUE(w->FStopDblClick);
  w->GridContestDblClick(0, 1);
  EXPECT_EQ(edits, 2);
  ASSERT_TRUE(test::probe::WaitUntil([&] { return edits == 3; }, 5000));
  EXPECT_FALSE(w->FStopDblClick);
}

TEST_F(FormLstContestTest, AddCancelledKeepsItsRowAndTheRequestIsWritten) {
  // The request's model beside the test, its folder under the documents.
  QFile model(Path(QStringLiteral("Cerere.txt")));
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  model.write("Cererea NR_CER_RECTIF pentru ID_TEREN, sector NR_SECT_CAD");
  model.close();
  GenValueOptVUD.OptSectCad.OptContest.FisModelAnx8 = model.fileName();
  GenValueOptVUD.OptSectCad.OptContest.DirCerRectif = QStringLiteral("Cereri");
  auto f = Form();
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w, nullptr);
  SetFormIntContestExec([](TFormIntContest&) { return int(QDialog::Rejected); });
  w->SetCurrentRow(0, 1);
  w->AddContest();
  EXPECT_EQ(Numbers(w), (QList<int>{1, -1, 2})) << "the inserted row stays, empty";
  EXPECT_TRUE(w->Modified());

  QStringList opened;
  w->RectifRun.DocumentsDir = tmp.path();
  w->RectifRun.CmdLineFile = QStringLiteral("/nu/exista");
  w->RectifRun.Open = [&](const QString& file, bool) { opened << file; };
  w->SetCurrentRow(2, 1);
  w->GenEditCerRectif();
  ASSERT_EQ(opened, QStringList{Path(QStringLiteral("Cereri/Cerere - nr 2.txt"))});
  QFile out(opened[0]);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(out.readAll()).startsWith(QStringLiteral("Cererea 2 pentru 101")));
}

// The document button stands in the free area right of the last column,
// level with the current row, and follows it; it is not there while the
// last column is not wholly in view with room beside it; its click writes
// the current contest's request as the popup item does.
TEST_F(FormLstContestTest, TheDocumentButtonBesideTheCurrentRowWritesItsRequest) {
  QFile model(Path(QStringLiteral("Cerere.txt")));
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  model.write("Cererea NR_CER_RECTIF pentru ID_TEREN");
  model.close();
  GenValueOptVUD.OptSectCad.OptContest.FisModelAnx8 = model.fileName();
  GenValueOptVUD.OptSectCad.OptContest.DirCerRectif = QStringLiteral("Cereri");
  auto f = Form();
  auto* w = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_NE(w, nullptr);
  TXStringGrid* g = w->GridContest;
  QToolButton* b = w->ButtonDocEdit;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->toolTip(), QString::fromUtf8("Generaţi şi editaţi cererea de rectificare"));
  // Room to the right of the last column on a screen of 800 pixels: the
  // window is kept on its work area, so it cannot be made wider than that.
  for (int c = 1; c < g->ColCount(); ++c) g->SetColWidths(c, 110);
  w->resize(760, 400);
  QApplication::processEvents();
  const int last = g->ColCount() - 1;
  const auto edge = [&] { return g->CellRect(last, 1).left() + g->ColWidths(last); };
  for (int r : {1, 0}) {
    w->SetCurrentRow(r, 1);
    QApplication::processEvents();
    ASSERT_TRUE(b->isVisible()) << r;
    EXPECT_EQ(b->geometry().left(), edge() + 2) << r;
    EXPECT_EQ(b->geometry().top(), g->CellRect(last, r + 1).top()) << r;
    EXPECT_EQ(b->parentWidget(), g->viewport());
  }
  // A wider last column follows; one that leaves no room hides it.
  g->SetColWidths(last, g->ColWidths(last) + 30);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->geometry().left(), edge() + 2);
  w->resize(420, 400);
  QApplication::processEvents();
  EXPECT_FALSE(b->isVisible()) << "no free area beside the last column";
  w->resize(1100, 400);
  QApplication::processEvents();
  ASSERT_TRUE(b->isVisible());

  QStringList opened;
  w->RectifRun.DocumentsDir = tmp.path();
  w->RectifRun.CmdLineFile = QStringLiteral("/nu/exista");
  w->RectifRun.Open = [&](const QString& file, bool) { opened << file; };
  w->SetCurrentRow(1, 1);
  b->click();
  ASSERT_EQ(opened, QStringList{Path(QStringLiteral("Cereri/Cerere - nr 2.txt"))});
  QFile out(opened[0]);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(out.readAll()), QStringLiteral("Cererea 2 pentru 101"));
}

// The window of a work's row reads it from the work's document, with no grid
// and no editor: the row's property and persons as the references (the same
// lists their cells' texts give) and its contests, again after the document
// changed; a save is one command on the document's stack, the identifier
// checked before it is the document's, and once the document is gone the
// window reads nothing.
TEST_F(FormLstContestTest, AWorksRowWindowReadsTheDocumentNotAGrid) {
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 20.0}, {25.0, 20.0}, {25.0, 0.0}}) {
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("p") + QString::number(++k));
    pt.X = x, pt.Y = y;
    land->AddPoint(pt);
  }
  land->SetMinMaxForAllPoints();
  im.Parcele.Add(land);
  TPersonList one, two;
  one.Add(perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ion"),
                               QString::fromLatin1(perstest::kCnpOk)));
  two = one;
  two.Add(perstest::MakePerson(pkFizica, QStringLiteral("Ilie"), QStringLiteral("Ana"),
                               QString::fromLatin1(perstest::kCnpOk2)));
  const QString imob = im.SaveToCsvString(u','), pers1 = one.SaveToCsvString(u','), pers2 = two.SaveToCsvString(u',');

  TWorkDocument doc(TWorkKind::Sector);
  TWorkDocument* live = &doc;
  const TRowDocument source = [&live] { return live; };
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(3);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("101"));
  rows.SetCell(wcImobil, 1, imob);
  rows.SetCell(wcPersoane, 1, pers1);
  rows.SetCell(wcContestatii, 1, Contests({1, 2}));

  TSCContestOpen o;
  o.NrSect = QStringLiteral("7"), o.IdTeren = QStringLiteral("101");
  o.Opt = GenValueOptVUD.OptSectCad.OptContest;
  TFormLstContest* w = OpenFormLstContest(nullptr, 1, o, {}, source);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Numbers(w), (QList<int>{1, 2}));
  EXPECT_FALSE(w->Modified());
  TContestedList fromTexts;
  fromTexts.SetImobStrList(imob);
  fromTexts.SetPersStrList(pers1);
  ASSERT_FALSE(fromTexts.StrLstRefParc.isEmpty());
  EXPECT_EQ(w->Rows().Refs().StrLstRefParc, fromTexts.StrLstRefParc);
  EXPECT_EQ(w->Rows().Refs().LstRefPersX, fromTexts.LstRefPersX);
  EXPECT_EQ(w->Rows().Refs().LstRefPersChkSum, fromTexts.LstRefPersChkSum);
  // The dialog of a contest describes each parcel by its area.
  QStringList described;
  SetFormIntContestExec([&](TFormIntContest& d) {
    for (const TContestParcelRow& r : d.Ctl().Parcels) described << r.Name + u'|' + r.Description;
    return int(QDialog::Rejected);
  });
  w->SetCurrentRow(0, 1);
  w->EditCurrentContest();
  EXPECT_EQ(described, QStringList{QStringLiteral("TEREN|CADGENNO=101; SM=500mp")});
  SetFormIntContestExec(nullptr);

  // The document changed under the window: a reload shows its new row.
  rows.SetCellRecorded(wcPersoane, 1, pers2);
  rows.SetCellRecorded(wcContestatii, 1, Contests({5}));
  ASSERT_TRUE(w->ReloadFromGrid());
  EXPECT_EQ(Numbers(w), QList<int>{5});
  fromTexts.SetPersStrList(pers2);
  EXPECT_EQ(w->Rows().Refs().LstRefPersX, fromTexts.LstRefPersX);
  EXPECT_EQ(w->Rows().Refs().PersonList.Count(), 2);

  // A save is one command on the document's stack.
  TContested c;
  c.ContestNr = 7;
  w->Rows().Set(w->Rows().Add(0), c);
  w->SetModified(true);
  const QString before = rows.Cell(wcContestatii, 1);
  const int steps = doc.UndoStack().Count();
  const QString text = w->Rows().Text();
  ASSERT_TRUE(w->Save());
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(rows.Cell(wcContestatii, 1), text);
  TContestedList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcContestatii, 1), u','));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetContested(1).ContestNr, 7);
  EXPECT_EQ(doc.UndoStack().Count(), steps + 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(wcContestatii, 1), before) << "one step takes the whole save back";

  // The identifier checked before a write is the document's row's.
  sink.errors.clear();
  rows.SetCell(wcIdTeren, 1, QStringLiteral("999"));
  w->SetModified(true);
  EXPECT_FALSE(w->Save());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(rows.Cell(wcContestatii, 1), before);

  live = nullptr;  // the editor let its work go
  EXPECT_FALSE(w->ReloadFromGrid());
  EXPECT_EQ(Numbers(w), (QList<int>{5, 7})) << "as it was";
  w->SetModified(false);
  delete w;
}

}  // namespace
}  // namespace plovit::cadastre::gui
