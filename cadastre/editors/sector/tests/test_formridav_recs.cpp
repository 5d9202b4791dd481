// The bulk commands of the sector window offscreen: the person sort chosen
// from the bulk menu re-points the registrations in one undo step and tells
// the count in the hint; the persons of a row saved from their window are
// carried over to another row holding the same person (question 316, the
// registrations there re-pointed), all in the one undo step of the save.
// Every bulk command runs the window's own progress bar: one operation a
// selected row, shown only while it runs, hidden again also after a throw.
#include <array>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include "CellEditor.h"
#include "DeedList.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FrmRidAVContest.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "SCWinOptions.h"
#include "GenValueOptVUD.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "WorkPathsVUD.h"
#include "ProgressBarProc.h"
#include "RegistrationList.h"
#include "SCBarRun.h"
#include "SCTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TPerson Pers(const char* last, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QStringLiteral("Ion"));
  p.CnpCui = QString::fromLatin1(cnp);
  return p;
}
QString Csv(std::initializer_list<TPerson> l) {
  TPersonList x;
  for (const TPerson& p : l) x.Add(p);
  return x.SaveToCsvString(u',');
}
QString RegTo(const TPerson& p, int index) {
  TRegistrationList regs;
  TRegistration r;
  r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1;
  r.AddRefPers(index, p.GetIdChkSum());
  regs.Add(r);
  return regs.SaveToCsvString(u',');
}
// The person the first registration of the row names (index and checksum).
QString Named(TXStringGrid* g, int row) {
  TPersonList p;
  TRegistrationList l;
  p.LoadFromCsvString(g->Cells(wcPersoane, row), u',');
  if (!l.LoadFromCsvString(g->Cells(wcInscrieri, row), u',') || l.Count() == 0) return QStringLiteral("none");
  const TRegistration r = l.GetRegistration(0);
  const int i = r.LstRefPersIndex.empty() ? -1 : r.LstRefPersIndex[0];
  if (i < 0 || i >= p.Count() || p.GetPerson(i).GetIdChkSum() != r.LstRefPersChkSum[0]) return QStringLiteral("?");
  // The editor's name format may write last names in capitals.
  return p.GetPerson(i).LastName().toUpper() + u' ' + p.GetPerson(i).CnpCui;
}

TPerson Albu() { return Pers("Albu", "2950315400123"); }
// One row, L1, of the persons Zet and Albu (in that order), its registration
// naming Albu; gives Zet.
TPerson ZetAlbuRow(TXStringGrid* g) {
  const TPerson z = Pers("Zet", "1800101221144"), a = Albu();
  g->SetRowCount(2);
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetCells(wcPersoane, 1, Csv({z, a}));
  g->SetCells(wcInscrieri, 1, RegTo(a, 1));
  return z;
}

class FormRidAVRecsTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    GenValueOptVUD.OptSectCad.SchCnfNumePers = false;
    SCFixture::TearDown();
  }
  QAction* Item(TFormRidAV* f, const char* name) {
    auto* b = f->findChild<QToolButton*>(QStringLiteral("ToolButtonBulkSC"));
    return b ? b->menu()->findChild<QAction*>(QLatin1String(name)) : nullptr;
  }
};

TEST_F(FormRidAVRecsTest, PersonSortFromTheMenuRepointsTheRegistrations) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  ZetAlbuRow(g);
  for (const char* n : {"AddNewRegFromRows", "DelRegs", "AddAdrPers", "SortPersAZ", "SortPersCota", "AddDeed"})
    EXPECT_NE(Item(f.get(), n), nullptr) << n;
  g->SetSelection(TGridRect{wcPersoane, 1, wcPersoane, 1});
  const int steps = f->Editor().Rows().UndoStack()->Count();
  Item(f.get(), "SortPersAZ")->trigger();
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(g->Cells(wcPersoane, 1), u','));
  EXPECT_EQ(back.GetPerson(0).LastName().toUpper(), QStringLiteral("ALBU"));
  EXPECT_EQ(Named(g, 1), QStringLiteral("ALBU 2950315400123"));
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1);
  EXPECT_TRUE(f->Editor().Modified());
  // Outside the persons column: 185 names it.
  g->SetSelection(TGridRect{wcActe, 1, wcActe, 1});
  sink.errors.clear();
  Item(f.get(), "SortPersAZ")->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Nu sunt selectate"))) << sink.errors[0].toStdString();
  // By share without any registration: 155 names the registrations column,
  // before the selection outside the persons column is looked at.
  g->SetCells(wcInscrieri, 1, QString());
  sink.errors.clear();
  Item(f.get(), "SortPersCota")->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(155, SCColCaptionLine(wcInscrieri)));
}

// The open registrations and contests windows of a sorted row take its new
// persons, and the registrations pointing at them, from the work's document.
TEST_F(FormRidAVRecsTest, ASortedRowsOpenWindowsTakeItsNewPersons) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  const TPerson z = ZetAlbuRow(g), a = Albu();
  f->Cells().OpenRowWindowSC(wcInscrieri, 1);
  QPointer<TFormLstReg> reg = FindFormLstReg(g, 1);
  QPointer<TFormLstContest> con = dynamic_cast<TFormLstContest*>(f->Cells().OpenContestsSC(1));
  ASSERT_TRUE(reg && con);
  ASSERT_EQ(reg->Ctl().Rows2[0].Reg.LstRefPersIndex, std::vector<int32_t>{1});
  ASSERT_TRUE(con->Rows().Refs().LstRefPersX.value(0).contains(z.CnpCui));
  g->SetSelection(TGridRect{wcPersoane, 1, wcPersoane, 1});
  Item(f.get(), "SortPersAZ")->trigger();
  ASSERT_EQ(Named(g, 1), QStringLiteral("ALBU 2950315400123"));
  EXPECT_TRUE(reg->Ctl().List.LstRefPersReg.value(0).contains(a.CnpCui));
  EXPECT_EQ(reg->Ctl().Rows2[0].Reg.LstRefPersIndex, std::vector<int32_t>{0}) << "the registration follows its person";
  EXPECT_FALSE(reg->Modified());
  EXPECT_TRUE(con->Rows().Refs().LstRefPersX.value(0).contains(a.CnpCui));
  EXPECT_EQ(con->Rows().Refs().PersonList.Count(), 2);
  delete reg.data();
  delete con.data();
}

TEST_F(FormRidAVRecsTest, PersonsSavedAreCarriedOverToAnotherRow) {
  GenValueOptVUD.OptSectCad.SchCnfNumePers = true;
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(3);
  const TPerson old = Pers("Pop", "1800101221144");
  TPerson edited = old;
  edited.CnpCui = QStringLiteral("2950315400123");  // a corrected code: another identity
  g->SetCells(wcIdTeren, 1, QStringLiteral("L1"));
  g->SetCells(wcPersoane, 1, Csv({old}));
  g->SetCells(wcIdTeren, 2, QStringLiteral("L2"));
  g->SetCells(wcPersoane, 2, Csv({Pers("Albu", "1800101221144"), old}));
  g->SetCells(wcInscrieri, 2, RegTo(old, 1));
  f->Cells().OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr);
  sink.answer = {mrYes, false};
  sink.cont.clear();
  const int steps = f->Editor().Rows().UndoStack()->Count();
  ASSERT_TRUE(w->WriteBack(Csv({edited})));
  ASSERT_EQ(sink.cont.size(), 1) << "the same names in row 2: one question";
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("rândul 2"))) << sink.cont[0].toStdString();
  EXPECT_EQ(Named(g, 2), QStringLiteral("POP 2950315400123")) << "row 2's registration follows the person";
  EXPECT_EQ(f->Editor().Rows().UndoStack()->Count(), steps + 1) << "the save and the carry-over: one step";
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(Named(g, 2), QStringLiteral("POP 1800101221144"));
  w->SetModified(false);
  delete w;
}

// The carry-over's questions: the first centred, each next one where the
// last stood.
TEST_F(FormRidAVRecsTest, CarryOverQuestionsOpenWhereTheLastStood) {
  GenValueOptVUD.OptSectCad.SchCnfNumePers = true;
  auto f = Form();
  TXStringGrid* g = f->Grid();
  g->SetRowCount(4);
  const TPerson old = Pers("Pop", "1800101221144");
  TPerson edited = old;
  edited.CnpCui = QStringLiteral("2950315400123");
  for (int r = 1; r <= 3; ++r) {
    g->SetCells(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    g->SetCells(wcPersoane, r, Csv({old}));
  }
  f->Cells().OpenRowWindowSC(wcPersoane, 1);
  TFormLstPers* w = FindFormLstPers(g, 1);
  ASSERT_NE(w, nullptr);
  sink.answer = {mrNo, false};
  sink.cont.clear();
  sink.contKept.clear();
  ASSERT_TRUE(w->WriteBack(Csv({edited})));
  EXPECT_EQ(sink.cont.size(), 2) << "rows 2 and 3";
  EXPECT_EQ(sink.contKept, (QList<bool>{false, true}));
  w->SetModified(false);
  delete w;
}

// The persons', deeds' and registrations' cells set the attachment bases
// before their windows open, a missing scanned-deeds folder told (warning
// 524); the contests' cell does not.
TEST_F(FormRidAVRecsTest, TheRecordWindowsSetTheAttachmentBasesFirst) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  ZetAlbuRow(g);
  QTemporaryDir scans;
  ASSERT_TRUE(scans.isValid());
  const QString acte = QDir(scans.path()).absolutePath() + u'/';
  auto* cale = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(cale, nullptr);
  for (int col : {wcPersoane, wcActe, wcInscrieri}) {
    SCOPED_TRACE(col);
    cale->setText(acte);
    BaseDirAttach1 = QStringLiteral("/vechi/");
    sink.cont.clear();
    f->Cells().OpenRowWindowSC(col, 1);
    EXPECT_EQ(QDir::cleanPath(BaseDirAttach1), QDir::cleanPath(acte));
    EXPECT_TRUE(sink.cont.isEmpty());
    // A folder that is not there: told, and no base taken from it.
    cale->setText(acte + QStringLiteral("lipsa/"));
    BaseDirAttach1 = QStringLiteral("/vechi/");
    sink.answer = {mrOk, false};
    f->Cells().OpenRowWindowSC(col, 1);
    ASSERT_EQ(sink.cont.size(), 1);
    EXPECT_TRUE(sink.cont[0].startsWith(GetWarningVUD(524).section(QStringLiteral("..."), 0, 0)))
        << sink.cont[0].toStdString();
    EXPECT_TRUE(BaseDirAttach1.isEmpty()) << BaseDirAttach1.toStdString();
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != f.get() && !w->inherits("QMenu")) {
      if (auto* p = dynamic_cast<TFormLstPers*>(w)) p->SetModified(false);
      w->close();
    }
  QApplication::processEvents();
}

// What the window's bar did during one command: the values it took while
// shown, and its state after.
struct TBarTrace {
  std::vector<int> shownValues;
  int maximum = -1, value = -1;
  bool visibleAfter = true, cursorAfter = true;
};

TBarTrace RunWithBar(TFormRidAV* f, QAction* a) {
  auto* bar = f->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  TBarTrace out;
  if (!bar || !a) return out;
  const QMetaObject::Connection c = QObject::connect(bar, &QProgressBar::valueChanged, bar, [&out, bar](int v) {
    if (bar->isVisible()) out.shownValues.push_back(v);
  });
  // Every modal dialog the command opens (the model registration, the
  // criteria, the address, the deed) is accepted as OK would.
  auto* t = new QTimer;
  t->setInterval(20);
  QObject::connect(t, &QTimer::timeout, t, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
  });
  t->start();
  a->trigger();
  delete t;
  QObject::disconnect(c);
  out.maximum = bar->maximum(), out.value = bar->value();
  out.visibleAfter = bar->isVisible();
  out.cursorAfter = QApplication::overrideCursor() != nullptr;
  return out;
}

TEST_F(FormRidAVRecsTest, EveryBulkCommandRunsTheWindowBarOverTheSelectedRows) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  auto* bar = f->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible()) << "hidden while idle";
  EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("PanelBtnDreResize"))->isAncestorOf(bar)) << "in the bottom bar";
  const TPerson z = Pers("Zet", "1800101221144"), a = Pers("Albu", "2950315400123");
  const int rows = 5;
  const auto fill = [&] {
    g->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
      g->SetCells(wcIdTeren, r, QStringLiteral("L%1").arg(r));
      g->SetCells(wcImobil, r, QStringLiteral("x"));
      g->SetCells(wcActe, r, QString());
      g->SetCells(wcPersoane, r, Csv({z, a}));
      g->SetCells(wcInscrieri, r, RegTo(a, 1));
    }
  };
  struct Case {
    const char* item;
    int col;  // the selected column (-1: whole rows)
  };
  for (const Case c : {Case{"SortPersAZ", wcPersoane}, Case{"SortPersCota", wcPersoane}, Case{"DelRegs", wcInscrieri},
                       Case{"AddAdrPers", wcPersoane}, Case{"AddDeed", -1}, Case{"AddNewRegFromRows", -1}}) {
    SCOPED_TRACE(c.item);
    fill();
    if (c.col < 0)
      g->SetSelection(TGridRect{g->FixedCols(), 1, g->ColCount() - 1, rows});
    else
      g->SetSelection(TGridRect{c.col, 1, c.col, rows});
    sink.errors.clear();
    const TBarTrace t = RunWithBar(f.get(), Item(f.get(), c.item));
    EXPECT_TRUE(sink.errors.empty()) << (sink.errors.empty() ? std::string() : sink.errors[0].toStdString());
    EXPECT_EQ(t.maximum, rows) << "one operation a selected row";
    EXPECT_EQ(t.value, rows) << "run to its end";
    ASSERT_FALSE(t.shownValues.empty()) << "it moved while shown";
    EXPECT_EQ(t.shownValues.back(), rows);
    EXPECT_FALSE(t.visibleAfter);
    EXPECT_FALSE(t.cursorAfter) << "the hourglass restored";
  }
}

// A deed or a model registration added to many rows goes row by row: each
// step of the bar shows the cell of the row taking it.
TEST_F(FormRidAVRecsTest, AddedDeedOrRegistrationStepsTheBarOverEachRowsCell) {
  struct Case {
    const char* item;
    int col;
  };
  for (const Case c : {Case{"AddDeed", wcActe}, Case{"AddNewRegFromRows", wcInscrieri}}) {
    SCOPED_TRACE(c.item);
    auto f = Form();
    TXStringGrid* g = f->Grid();
    const int rows = 4;
    g->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) g->SetCells(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    g->SetSelection(TGridRect{g->FixedCols(), 1, g->ColCount() - 1, rows});
    auto* bar = f->findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
    ASSERT_NE(bar, nullptr);
    std::vector<std::array<int, 3>> seen;  // the bar's value, the current column and row
    const QMetaObject::Connection con = QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
      if (bar->isVisible()) seen.push_back({v, g->Col(), g->Row()});
    });
    const TBarTrace t = RunWithBar(f.get(), Item(f.get(), c.item));
    QObject::disconnect(con);
    // The bar leaves out the step just before its end, which it jumps to.
    EXPECT_GE(int(seen.size()), rows - 1);
    for (const auto& [value, col, row] : seen) {
      EXPECT_EQ(col, c.col) << value;
      EXPECT_EQ(row, value);
    }
    EXPECT_FALSE(t.visibleAfter);
    if (c.col == wcActe) {
      for (int r = 1; r <= rows; ++r) {
        TDeedList l;
        EXPECT_TRUE(l.LoadFromCsvString(g->Cells(wcActe, r), u',') && l.Count() == 1) << r;
      }
    }
  }
}

// Every bulk command and bulk window opens as the other commands do: the
// cell still being typed kept in its cell, the work options panel closed;
// a busy window does nothing.
TEST_F(FormRidAVRecsTest, EveryBulkCommandKeepsTheTypedCellAndClosesTheOptionsFirst) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  auto* b = f->findChild<QToolButton*>(QStringLiteral("ToolButtonBulkSC"));
  ASSERT_NE(b, nullptr);
  const auto item = [b](const char* name) { return b->menu()->findChild<QAction*>(QLatin1String(name)); };
  for (const char* name : {"AddNewRegFromRows", "DelRegs", "AddAdrPers", "SortPersAZ", "SortPersCota", "AddDeed",
                           "ToolButtonDelDeed", "ToolButtonReplaceDeed", "ToolButtonReplacePers",
                           "ToolButtonReplaceStr"}) {
    SCOPED_TRACE(name);
    QAction* a = item(name);
    ASSERT_NE(a, nullptr);
    ZetAlbuRow(g);
    f->Options().SetOptPanelOpen(true, false);
    // A record cell's button left from the case before is no typing.
    g->ForceToStopCellEditing();
    f->activateWindow();
    QApplication::processEvents();
    g->setFocus();
    g->SetCol(wcIdTeren);
    g->SetRow(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(g, &press);
    QApplication::processEvents();
    auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcIdTeren)->Editor());
    ASSERT_TRUE(editor && editor->Inplace() && editor->Inplace()->isVisible());
    editor->Inplace()->setText(QStringLiteral("L9"));
    sink.answer = {mrCancel, false};
    // A dialog the command opens is cancelled: only its opening is looked at.
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, t, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    t->start();
    a->trigger();
    delete t;
    QApplication::processEvents();
    EXPECT_FALSE(g->CellEditor() && g->CellEditor()->IsInEditMode) << "the typed cell kept";
    EXPECT_EQ(f->Editor().Rows().Cell(wcIdTeren, 1), QStringLiteral("L9"));
    EXPECT_FALSE(f->Options().OptPanelOpen());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != f.get() && !w->inherits("QMenu")) w->close();
    QApplication::processEvents();
  }
  f->Editor().SetClean();
}

// The deeds' bulk windows, as the persons' one, set the attachment bases
// before they open, a missing scanned-deeds folder told (warning 524).
TEST_F(FormRidAVRecsTest, TheDeedAndPersonBulkWindowsTellAMissingDeedsFolder) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  ZetAlbuRow(g);
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("12");
  deeds.Add(d, false);
  g->SetCells(wcActe, 1, deeds.SaveToCsvString(u','));
  QTemporaryDir scans;
  ASSERT_TRUE(scans.isValid());
  auto* cale = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(cale, nullptr);
  cale->setText(QDir(scans.path()).absolutePath() + QStringLiteral("/lipsa/"));
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    BaseDirAttach1 = QStringLiteral("/vechi/");
    sink.cont.clear();
    sink.answer = {mrOk, false};
    QPointer<QWidget> w = f->BulkWindowSC(kind);
    ASSERT_EQ(sink.cont.size(), 1);
    EXPECT_TRUE(sink.cont[0].startsWith(GetWarningVUD(524).section(QStringLiteral("..."), 0, 0)))
        << sink.cont[0].toStdString();
    EXPECT_TRUE(BaseDirAttach1.isEmpty()) << BaseDirAttach1.toStdString();
    if (w) w->close();
    QApplication::processEvents();
  }
  f->Editor().SetClean();
}

TEST(SCBarRunTest, AThrowingRunLeavesTheBarHiddenAndTheCursorBack) {
  QWidget host;
  auto* bar = new ui::TProgressBarProc(&host);
  bar->hide();
  host.show();
  try {
    TSCBarRun run(bar, 250);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    const TSCProgress hook = run.Hook();
    for (int i = 0; i < 125; ++i) EXPECT_TRUE(hook(i, 250)) << "never stops the core";
    EXPECT_EQ(bar->maximum(), 100) << "more than 100 operations: 100 moves";
    EXPECT_NEAR(bar->value(), 50, 1) << "half the run: about half the bar";
    throw std::runtime_error("row failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // No bar at all: nothing to show, nothing breaks.
  TSCBarRun none(nullptr, 3);
  none.Step();
}

}  // namespace
}  // namespace plovit::cadastre::gui
