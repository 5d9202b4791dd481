// The bulk windows over a fixture sector table (offscreen): one window per
// kind, the list of distinct items with their counts, the question with the
// number of rows before a change (No changes nothing), the change as one
// undo step of the table (undo restores every cell), the registrations of
// the named deed only, and the per-row windows of the changed list asked
// and reloaded only on Yes (No keeps what they show), those of the other
// list not asked at all.
#include <QGuiApplication>
#include <QCursor>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormBulk.h"
#include "FormBulkRun.h"
#include "ProgressBarProc.h"
#include "FormIntDeed.h"
#include "IniFonts.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "FrmIntPers.h"
#include "ListTreeUtils.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "RegistrationList.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors, questions;
  QList<int> answers;  // taken in turn; mrYes when none left
  QStringList infos;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { infos << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answers.isEmpty() ? mrYes : answers.takeFirst();
  }
  bool TakesFormlessMessages() const override { return true; }
};

TDeed Deed(const char* nr, double date, const char* auth) {
  TDeed d;
  d.Number = U(nr), d.Data = date, d.FDeedType = 0, d.Authority = U(auth);
  return d;
}

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica, p.SetLastName(U(last)), p.SetFirstName(U(first)), p.CnpCui = U(cnp);
  p.Address.IsOutRomania = true, p.Address.Description = U("Germania"), p.Address.IsForPerson = true;
  return p;
}

class Bulk : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSys = IsSystematicMode;
    IsSystematicMode = true;
    VudIniFileName = dir.filePath(U("VUD.ini"));
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    grid.SetColCount(15);
    grid.SetRowCount(4);
    TDeedList d1, d2, d3;
    d1.Add(a, false), d1.Add(b, false);
    d2.Add(a, false);
    d3.Add(b, false);
    TPersonList p1, p2;
    p1.Add(ion), p1.Add(ana);
    p2.Add(ion);
    for (int r = 1; r <= 3; ++r) grid.SetCells(2, r, QString::number(100 + r));
    grid.SetCells(12, 1, d1.SaveToCsvString(u','));
    grid.SetCells(12, 2, d2.SaveToCsvString(u','));
    grid.SetCells(12, 3, d3.SaveToCsvString(u','));
    grid.SetCells(11, 1, p1.SaveToCsvString(u','));
    grid.SetCells(11, 2, p2.SaveToCsvString(u','));
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = 1, r.Quota = U("1/1");
    r.RefDeedIndex = 1, r.RefDeedChkSum = b.GetIdChkSum();
    r.AddRefPers(0, ion.GetIdChkSum());
    TRegistration onA = r;
    onA.RefDeedIndex = 0, onA.RefDeedChkSum = a.GetIdChkSum();
    TRegistrationList regs;
    regs.Add(onA), regs.Add(r);
    grid.SetCells(13, 1, regs.SaveToCsvString(u','));
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
  }
  void TearDown() override {
    std::vector<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<TRowWindow*>(w) || dynamic_cast<TFormBulk*>(w)) open.push_back(w);
    for (QWidget* w : open) delete w;
    grid.SetSGUndoRedo(nullptr);
    SetMsgSink(nullptr);
    RecordsHooks() = TRecordsHooks();
    SetFormIntDeedExec({});
    IsSystematicMode = savedSys;
    RecordsSettingsFileOverride().clear();
  }
  QStringList Cells(int col) {
    QStringList l;
    for (int r = 1; r < grid.RowCount(); ++r) l << grid.Cells(col, r);
    return l;
  }
  static void Select(TFormBulk* w, const QString& caption) {
    for (int i = 0; i < w->List->topLevelItemCount(); ++i)
      if (w->List->topLevelItem(i)->text(0) == caption) w->List->setCurrentItem(w->List->topLevelItem(i));
  }
  QTemporaryDir dir;
  bool savedSys = false;
  TSink sink;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
  const TDeed a = Deed("12", 43500, "Notar A"), b = Deed("13", 43600, "Notar B");
  const TPerson ion = Pers("Pop", "Ion", "1800101221144"), ana = Pers("Albu", "Ana", "2950315400123");
};

TEST_F(Bulk, DeleteDeedAsksTheRowsThenIsOneUndoStepAndReloadsRowWindows) {
  TFormDelDeed* w = ShowFormDelDeed(&grid);
  ASSERT_TRUE(w);
  EXPECT_EQ(ShowFormDelDeed(&grid), w) << "one window per process";
  ASSERT_EQ(w->List->topLevelItemCount(), 2);
  Select(w, U("12"));
  EXPECT_EQ(w->List->currentItem()->text(3), U("2"));
  EXPECT_TRUE(w->ButtonDelete->isEnabled());
  // Deeds windows open on both changed rows; their questions answered Yes, then No.
  TFormLstActe* r1 = ShowFormLstActe(&grid, 8, U("Cluj"), U("7"), U("101"), grid.Cells(12, 1), 1, {});
  TFormLstActe* r2 = ShowFormLstActe(&grid, 8, U("Cluj"), U("7"), U("102"), grid.Cells(12, 2), 2, {});
  // A persons window on a changed row: its list is not touched by the deletion.
  TFormLstPers* pers = ShowFormLstPers(&grid, true, U("7"), U("101"), grid.Cells(11, 1), QString(), -1, 0, 1, {});
  ASSERT_TRUE(pers);
  QApplication::processEvents();  // the windows' activation moves the table's cursor before the count below
  const QStringList deeds = Cells(12), regs = Cells(13);

  sink.answers = {mrNo};
  w->DeleteSelected();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(U("2 rânduri"))) << sink.questions[0].toStdString();
  EXPECT_EQ(Cells(12), deeds) << "No: nothing changed";

  sink.questions.clear();
  sink.answers = {mrYes, mrYes, mrNo};
  const int steps = undo.UndoCount();
  w->DeleteSelected();
  EXPECT_EQ(undo.UndoCount(), steps + 1);
  EXPECT_EQ(sink.questions.size(), 3) << "the rows, then each open deeds window: "
                                       << sink.questions.join(u'|').toStdString();
  for (const QString& q : sink.questions) EXPECT_FALSE(q.contains(U("tabelul cu persoane"))) << q.toStdString();
  ASSERT_EQ(w->List->topLevelItemCount(), 1);
  TDeedList row1;
  ASSERT_TRUE(row1.LoadFromCsvString(grid.Cells(12, 1), u','));
  ASSERT_EQ(row1.Count(), 1);
  EXPECT_TRUE(row1.GetDeed(0).IsEqualWith(b));
  EXPECT_TRUE(grid.Cells(12, 2).isEmpty());
  EXPECT_EQ(grid.Cells(12, 3), deeds[2]);
  TRegistrationList left;
  ASSERT_TRUE(left.LoadFromCsvString(grid.Cells(13, 1), u','));
  ASSERT_EQ(left.Count(), 1) << "the deleted deed's registration gone";
  EXPECT_EQ(left.GetRegistration(0).RefDeedIndex, 0);
  // Yes: the window holds the table's new text; No: it keeps its own.
  r1->FrameActe1->SaveDeedListFromGrid();
  r2->FrameActe1->SaveDeedListFromGrid();
  EXPECT_EQ(r1->FrameActe1->FDeedList.Count(), 1);
  EXPECT_EQ(r2->FrameActe1->FDeedList.Count(), 1) << "No: the window's text kept";
  undo.DoUndo();
  EXPECT_EQ(Cells(12), deeds);
  EXPECT_EQ(Cells(13), regs);
}

// Enter in the list presses the default button (the close button at first,
// the delete button after a deletion); in the search box it searches and
// never closes the window, the close button not being the default meanwhile.
TEST_F(Bulk, EnterPressesTheDefaultButtonButNotFromTheSearchBox) {
  auto enter = [](QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
  };
  QPointer<TFormDelDeed> w = ShowFormDelDeed(&grid);
  ASSERT_TRUE(w);
  w->activateWindow();
  w->EditFind->setFocus();
  QApplication::processEvents();
  if (!w->EditFind->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  EXPECT_FALSE(w->ButtonClose->isDefault());
  w->EditFind->setText(U("13"));
  enter(w->EditFind);
  ASSERT_TRUE(w && w->isVisible()) << "Enter in the search box closed the window";
  ASSERT_TRUE(w->List->currentItem());
  EXPECT_EQ(w->List->currentItem()->text(0), U("13"));
  w->List->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(w->ButtonClose->isDefault());

  Select(w, U("12"));
  sink.answers = {mrYes};
  w->DeleteSelected();
  EXPECT_TRUE(w->ButtonDelete->isDefault());
  EXPECT_FALSE(w->ButtonClose->isDefault());
  w->EditFind->setFocus();
  QApplication::processEvents();
  w->List->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(w->ButtonClose->isDefault()) << "the delete button stays the one default";
  sink.questions.clear();
  sink.answers = {mrNo};
  enter(w->List);
  EXPECT_EQ(sink.questions.size(), 1) << "Enter pressed the delete button: its question";

  w->ButtonDelete->setDefault(false);
  w->ButtonClose->setDefault(true);
  enter(w->List);
  EXPECT_TRUE(!w || !w->isVisible()) << "Enter in the list pressed the close button";
}

TEST_F(Bulk, StopEndsTheRunAtARowBoundaryAndACloseWaitsForTheEnd) {
  QPointer<TFormDelDeed> w = ShowFormDelDeed(&grid);
  ASSERT_TRUE(w);
  Select(w, U("12"));
  const QString row2 = grid.Cells(12, 2);
  w->Run->EventEvery = 2;  // events pass when row 2 starts: Stop is seen there
  bool heldOpen = false, locked = false;
  QTimer::singleShot(0, w, [&] {
    locked = !grid.isEnabled() && !w->ButtonClose->isEnabled() && w->Run->Bar->isVisible();
    w->Run->ButtonStop->click();
    w->close();
    heldOpen = w->isVisible();
  });
  sink.answers = {mrYes};
  w->DeleteSelected();
  EXPECT_TRUE(locked) << "the table and the window's controls are disabled while the run goes";
  EXPECT_TRUE(heldOpen) << "a close during the run waits for its end";
  TDeedList row1;
  ASSERT_TRUE(row1.LoadFromCsvString(grid.Cells(12, 1), u','));
  EXPECT_EQ(row1.Count(), 1) << "the row before the stop is changed";
  EXPECT_EQ(grid.Cells(12, 2), row2) << "the rows from the stop on are not";
  EXPECT_TRUE(grid.isEnabled());
  ASSERT_TRUE(w) << "alive until the change returned";
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w) << "closed once the run ended";
}

TEST_F(Bulk, ReplacePersonAndDeedWriteExactlyTheirRows) {
  TFormReplacePers* p = ShowFormReplacePers(&grid, true, -1, 0);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->List->topLevelItemCount(), 2);
  Select(p, ion.GetTextNume(true, false));
  EXPECT_EQ(p->List->currentItem()->text(2), U("2"));
  EXPECT_FALSE(p->ButtonReplace->isEnabled());
  RecordsHooks().Exec = [](QDialog& d) {
    auto& f = dynamic_cast<TFormIntPers&>(d);
    f.EditEmail->setText(U("ion.pop@example.ro"));
    f.ButtonOkClick();
    return f.result();
  };
  ASSERT_TRUE(p->EditReplacement());
  EXPECT_TRUE(p->ButtonReplace->isEnabled());
  TFormLstPers* w = ShowFormLstPers(&grid, true, U("7"), U("102"), grid.Cells(11, 2), QString(), -1, 0, 2, {});
  // A deeds window on a changed row: the replacement leaves its list alone.
  ASSERT_TRUE(ShowFormLstActe(&grid, 8, U("Cluj"), U("7"), U("102"), grid.Cells(12, 2), 2, {}));
  QApplication::processEvents();  // the windows' activation moves the table's cursor before the count below
  const QStringList before = Cells(11);
  const int steps = undo.UndoCount();
  sink.questions.clear();
  sink.answers = {mrYes, mrNo};
  p->ReplaceSelected();
  EXPECT_EQ(undo.UndoCount(), steps + 1);
  EXPECT_EQ(sink.questions.size(), 2) << "the rows, then the persons window only: "
                                      << sink.questions.join(u'|').toStdString();
  TPersonList row;
  ASSERT_TRUE(row.LoadFromCsvString(grid.Cells(11, 2), u','));
  EXPECT_EQ(row.GetPerson(0).Email, U("ion.pop@example.ro"));
  ASSERT_TRUE(row.LoadFromCsvString(grid.Cells(11, 1), u','));
  EXPECT_EQ(row.GetPerson(1).LastName(), U("Albu"));
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(grid.Cells(13, 1), u','));
  EXPECT_EQ(regs.GetRegistration(0).RefPersChkSum(0), row.GetPerson(0).GetIdChkSum());
  TPersonList shown;
  w->FramePers1->LoadPersonListFromGrid(shown);
  EXPECT_TRUE(shown.GetPerson(0).Email.isEmpty()) << "No: the window's text kept";
  EXPECT_FALSE(p->ButtonReplace->isEnabled());
  undo.DoUndo();
  EXPECT_EQ(Cells(11), before);

  TFormReplaceDeed* d = ShowFormReplaceDeed(&grid, U("Cluj"));
  Select(d, U("13"));
  SetFormIntDeedExec([](TFormIntDeed& f) {
    f.AuthorityEdit()->setText(U("Notar C"));
    f.OkButton()->click();
    return f.result();
  });
  ASSERT_TRUE(d->EditReplacement());
  sink.answers = {mrYes};
  d->ReplaceSelected();
  TDeedList l;
  ASSERT_TRUE(l.LoadFromCsvString(grid.Cells(12, 3), u','));
  EXPECT_EQ(l.GetDeed(0).Authority, U("Notar C"));
  ASSERT_TRUE(l.LoadFromCsvString(grid.Cells(12, 2), u','));
  EXPECT_EQ(l.GetDeed(0).Authority, U("Notar A")) << "a row without the deed untouched";
  ASSERT_TRUE(regs.LoadFromCsvString(grid.Cells(13, 1), u','));
  ASSERT_TRUE(l.LoadFromCsvString(grid.Cells(12, 1), u','));
  EXPECT_EQ(regs.GetRegistration(0).RefDeedChkSum, a.GetIdChkSum()) << "the other deed's registration kept";
  EXPECT_EQ(regs.GetRegistration(1).RefDeedChkSum, l.GetDeed(1).GetIdChkSum());
}

TEST_F(Bulk, AuthorityByMaskAsksTheRowsAndIsOneStepPerDeed) {
  TFormReplaceDeed* d = ShowFormReplaceDeed(&grid, U("Cluj"));
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->ButtonReplAutTip->isEnabled());
  RecordsHooks().Exec = [](QDialog& dlg) {
    auto& f = dynamic_cast<TFormInpAutTip&>(dlg);
    f.EditFindAut->setText(U("  notar* "));
    f.EditNewAut->clear();
    EXPECT_FALSE(f.ButtonOK->isEnabled()) << "no new authority yet";
    f.EditNewAut->setText(U(" BNP Nou  "));
    EXPECT_TRUE(f.ButtonOK->isEnabled());
    f.ButtonOK->click();
    return f.result();
  };
  const QStringList before = Cells(12);
  sink.answers = {mrNo};
  d->ReplaceAuthorityAndType();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(U("3 rânduri"))) << sink.questions[0].toStdString();
  EXPECT_EQ(Cells(12), before) << "No: nothing changed";
  sink.answers = {mrYes};
  const int steps = undo.UndoCount();
  d->ReplaceAuthorityAndType();
  EXPECT_EQ(undo.UndoCount(), steps + 2) << "one step per matching deed";
  EXPECT_EQ(d->NewAut, U("BNP Nou")) << "the new authority trimmed";
  for (int r = 1; r <= 3; ++r) {
    TDeedList l;
    ASSERT_TRUE(l.LoadFromCsvString(grid.Cells(12, r), u','));
    for (int i = 0; i < l.Count(); ++i) {
      EXPECT_EQ(l.GetDeed(i).Authority, U("BNP Nou")) << r;
      EXPECT_EQ(l.GetDeed(i).FDeedType, 0) << "no type chosen: each keeps its own";
    }
  }
  undo.DoUndo();
  undo.DoUndo();
  EXPECT_EQ(Cells(12), before);
}

// The three windows against the table of their controls
// (tests/data/bulk_windows_controls.txt); the list's "Copiaţi" puts the
// selected item on the clipboard and is off without a selection.
TEST_F(Bulk, TheWindowsHoldEveryControlOfTheirTableAndCopyTheSelection) {
  TFormBulk* del = ShowFormDelDeed(&grid);
  TFormBulk* deed = ShowFormReplaceDeed(&grid, U("Cluj"));
  TFormBulk* pers = ShowFormReplacePers(&grid, true, -1, 0);
  const struct {
    TFormBulk* w;
    const char* window;
    QString selected, copied;
  } cases[] = {{del, "TFormDelDeed", U("13"), U("Notar B")},
               {deed, "TFormReplaceDeed", U("12"), U("Notar A")},
               {pers, "TFormReplacePers", ana.GetTextNume(true, false), U("Albu")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(c.w);
    EXPECT_TRUE(test::controls::HoldsItsTable(c.w, U("cadastre/gui/records/tests/data/bulk_windows_controls.txt"),
                                              U(c.window), U("TFormDelDeed")));
    QApplication::clipboard()->clear();
    c.w->List->setCurrentItem(nullptr);
    emit c.w->List->customContextMenuRequested(QPoint(1, 1));
    EXPECT_FALSE(c.w->CopyList->isEnabled());
    c.w->PopupMenuList->hide();
    Select(c.w, c.selected);
    emit c.w->List->customContextMenuRequested(QPoint(1, 1));
    EXPECT_TRUE(c.w->CopyList->isEnabled());
    c.w->PopupMenuList->hide();
    c.w->CopyList->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(c.copied)) << QApplication::clipboard()->text().toStdString();
  }
}


// A bulk window of a work reads the work's rows, not the grid beside it: the
// grid here holds other texts than the document it was given. The list
// counts the document's deeds, the change is one command on the document's
// stack with the grid left as it was, and the deeds window of a changed row
// takes the document's new row.
TEST_F(Bulk, AWorksBulkWindowReadsAndChangesTheDocumentNotTheGrid) {
  TWorkDocument doc(TWorkKind::Sector);
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(3);
  TDeedList d1, d2;
  d1.Add(a, false);
  d2.Add(a, false), d2.Add(b, false);
  rows.SetCell(2, 1, U("101"));
  rows.SetCell(2, 2, U("102"));
  rows.SetCell(12, 1, d1.SaveToCsvString(u','));
  rows.SetCell(12, 2, d2.SaveToCsvString(u','));
  const TRowDocument source = [&doc] { return &doc; };
  TFormDelDeed* w = ShowFormDelDeed(&grid);
  ASSERT_TRUE(w);
  w->TableHost = [&rows] { return WorkRowsHost([&rows]() -> TWorkRowStore* { return &rows; }, {}); };
  w->Reload();
  ASSERT_EQ(w->List->topLevelItemCount(), 2);
  Select(w, U("13"));
  EXPECT_EQ(w->List->currentItem()->text(3), U("1")) << "the grid's rows hold it twice";
  TFormLstActe* r2 = ShowFormLstActe(&grid, source, 8, U("Cluj"), U("7"), U("102"), 2, {});
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->FrameActe1->XStringGridActe->Cells(kActeColAuthority, 2), U("Notar B"));

  Select(w, U("12"));
  const QStringList gridDeeds = Cells(12);
  sink.answers = {mrYes, mrYes};
  w->DeleteSelected();
  EXPECT_EQ(Cells(12), gridDeeds) << "the grid only shows";
  EXPECT_TRUE(rows.Cell(12, 1).isEmpty());
  TDeedList left;
  ASSERT_TRUE(left.LoadFromCsvString(rows.Cell(12, 2), u','));
  ASSERT_EQ(left.Count(), 1);
  EXPECT_TRUE(left.GetDeed(0).IsEqualWith(b));
  EXPECT_EQ(doc.UndoStack().Index(), 1) << "one command";
  EXPECT_EQ(r2->FrameActe1->XStringGridActe->Cells(kActeColAuthority, 1), U("Notar B"))
      << "the row window reloaded from the document after Yes";
  EXPECT_FALSE(r2->Modified());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(12, 2), d2.SaveToCsvString(u','));
  delete r2;
}

// The bulk windows' enabling by their state: nothing selected, an item
// selected, a replacement edited (the same as the item, or differing), the
// only item gone, a table without deeds or persons, outside systematic mode.
TEST_F(Bulk, TheEnablingFollowsTheSelectionTheReplacementAndTheTable) {
  const auto clearTable = [this] {
    for (int r = 1; r < grid.RowCount(); ++r)
      for (int c : {11, 12, 13}) grid.SetCells(c, r, QString());
  };
  // Deletion: "Ştergeţi" only with an item selected, the registrations box
  // only in systematic mode.
  struct DelCase {
    const char* what;
    bool systematic;
    std::function<void(TFormDelDeed*)> act;
    bool del, regsShown;
  } dels[] = {
      {"an item selected", true, [](TFormDelDeed*) {}, true, true},
      {"nothing selected", true, [](TFormDelDeed* w) { w->List->setCurrentItem(nullptr); }, false, true},
      {"the table emptied, then reloaded", true,
       [&](TFormDelDeed* w) {
         clearTable();
         w->Reload();
       },
       false, true},
      {"outside systematic mode", false, [](TFormDelDeed*) {}, true, false},
  };
  for (const DelCase& c : dels) {
    SCOPED_TRACE(c.what);
    TearDown(), SetUp();  // a fresh table and no window
    IsSystematicMode = c.systematic;
    TFormDelDeed* w = ShowFormDelDeed(&grid);
    ASSERT_TRUE(w);
    c.act(w);
    EXPECT_EQ(w->ButtonDelete->isEnabled(), c.del);
    EXPECT_EQ(w->CheckBoxDelRegs->isVisibleTo(w), c.regsShown);
    EXPECT_TRUE(w->ButtonClose->isEnabled());
  }
  {
    SCOPED_TRACE("the only item deleted");
    TearDown(), SetUp();  // a fresh table and no window
    grid.SetCells(12, 1, grid.Cells(12, 2)), grid.SetCells(12, 3, grid.Cells(12, 2));  // one deed in every row
    grid.SetCells(13, 1, QString());
    TFormDelDeed* w = ShowFormDelDeed(&grid);
    ASSERT_EQ(w->List->topLevelItemCount(), 1);
    EXPECT_TRUE(w->ButtonDelete->isEnabled());
    sink.answers = {mrYes};
    w->DeleteSelected();
    EXPECT_EQ(w->List->topLevelItemCount(), 0);
    EXPECT_FALSE(w->ButtonDelete->isEnabled());
  }
  // Replacement of a person or a deed: its editing only with an item
  // selected, "Înlocuiţi" only while the replacement differs from the item,
  // the authority and type by mask only over a table that holds deeds.
  struct ReplCase {
    const char* what;
    bool emptyTable, select;
    int edit;  // 0 none, 1 accepted unchanged, 2 accepted changed
    bool editOn, replace, autTip;
  } repls[] = {
      {"nothing selected", false, false, 0, false, false, true},
      {"an item selected", false, true, 0, true, false, true},
      {"the replacement accepted unchanged", false, true, 1, true, false, true},
      {"the replacement changed", false, true, 2, true, true, true},
      {"a table without deeds or persons", true, false, 0, false, false, false},
  };
  for (const ReplCase& c : repls) {
    SCOPED_TRACE(c.what);
    TearDown(), SetUp();  // a fresh table and no window
    if (c.emptyTable) clearTable();
    TFormReplacePers* p = ShowFormReplacePers(&grid, true, -1, 0);
    TFormReplaceDeed* d = ShowFormReplaceDeed(&grid, U("Cluj"));
    ASSERT_TRUE(p && d);
    if (!c.select) p->List->setCurrentItem(nullptr), d->List->setCurrentItem(nullptr);
    if (c.select) Select(p, ion.GetTextNume(true, false)), Select(d, U("13"));
    if (c.edit) {
      const bool change = c.edit == 2;
      RecordsHooks().Exec = [change](QDialog& dlg) {
        auto& f = dynamic_cast<TFormIntPers&>(dlg);
        if (change) f.EditEmail->setText(U("ion.pop@example.ro"));
        f.ButtonOkClick();
        return f.result();
      };
      SetFormIntDeedExec([change](TFormIntDeed& f) {
        if (change) f.AuthorityEdit()->setText(U("Notar C"));
        f.OkButton()->click();
        return f.result();
      });
      EXPECT_TRUE(p->EditReplacement());
      EXPECT_TRUE(d->EditReplacement());
    }
    EXPECT_EQ(p->ButtonEdit->isEnabled(), c.editOn);
    EXPECT_EQ(d->ButtonEdit->isEnabled(), c.editOn);
    EXPECT_EQ(p->ButtonReplace->isEnabled(), c.replace);
    EXPECT_EQ(d->ButtonReplace->isEnabled(), c.replace);
    EXPECT_EQ(d->ButtonReplAutTip->isEnabled(), c.autTip);
  }
}

// The lists sort each column by its own key: the deeds' dates as dates (a
// text order would put 01.02.2020 before 02.01.2019), the authorities and
// the persons' names ordinally ("POP 10" before "POP 9"), the counts
// as numbers; a deed without a date comes first in ascending order.
TEST_F(Bulk, EachColumnSortsByItsOwnKey) {
  TXStringGrid table;
  table.SetColCount(15);
  table.SetRowCount(4);
  const TDeed late = Deed("5", 43862, "notar b"), early = Deed("6", 43467, "Notar C"), none = Deed("7", 0, "Notar A");
  const TPerson nine = Pers("Pop 9", "Ana", "2950315400123"), ten = Pers("Pop 10", "Ion", "1800101221144");
  int r = 1;
  for (const TDeed& d : {late, early, none}) {
    TDeedList l;
    l.Add(d, false);
    table.SetCells(2, r, QString::number(100 + r));
    table.SetCells(12, r++, l.SaveToCsvString(u','));
  }
  TPersonList p1, p2;
  p1.Add(nine), p2.Add(ten);
  table.SetCells(11, 1, p1.SaveToCsvString(u','));
  table.SetCells(11, 2, p2.SaveToCsvString(u','));
  auto order = [](TFormBulk* w, int col, bool ascending) {
    QHeaderView* h = w->List->header();
    emit h->sectionClicked(col);
    if (w->SortAscending != ascending) emit h->sectionClicked(col);
    QStringList l;
    for (int i = 0; i < w->List->topLevelItemCount(); ++i) l << w->List->topLevelItem(i)->text(0);
    return l.join(u',');
  };
  TFormBulk* del = ShowFormDelDeed(&table);
  TFormBulk* repl = ShowFormReplaceDeed(&table, U("Cluj"));
  for (TFormBulk* w : {del, repl}) {
    ASSERT_TRUE(w);
    ASSERT_EQ(w->List->topLevelItemCount(), 3);
    EXPECT_EQ(order(w, 1, true), U("7,6,5")) << "no date, 2019, 2020";
    EXPECT_EQ(order(w, 1, false), U("5,6,7"));
    EXPECT_EQ(order(w, 2, true), U("7,6,5")) << "Notar A, Notar C, notar b";
    EXPECT_EQ(order(w, 0, true), U("5,6,7"));
  }
  TFormBulk* pers = ShowFormReplacePers(&table, true, -1, 0);
  ASSERT_TRUE(pers);
  ASSERT_EQ(pers->List->topLevelItemCount(), 2);
  emit pers->List->header()->sectionClicked(1);
  emit pers->List->header()->sectionClicked(0);
  ASSERT_TRUE(pers->SortAscending);
  EXPECT_EQ(pers->List->topLevelItem(0)->text(1), ten.CnpCui) << pers->List->topLevelItem(0)->text(0).toStdString();
}

// A list sorted from its header shows the hourglass while its items are
// sorted and filled again, and the arrow once it is done.
TEST_F(Bulk, SortingShowsTheHourglass) {
  struct TCursorList : TFormBulk {
    explicit TCursorList(TXStringGrid* g) : TFormBulk(g, QStringLiteral("CursorList"), {U("A"), U("B")}, {60, 60}) {}
    void Reload() override {}
    mutable QList<int> shapes;
    QString text;
    QStringList ItemTexts(int i) const override {
      const QCursor* c = QGuiApplication::overrideCursor();
      shapes << (c ? int(c->shape()) : -1);
      return {QString::number(3 - i), QStringLiteral("x")};
    }
    int ItemCount() const override { return 3; }
    void ShowSelection() override {}
    QString& SearchText() override { return text; }
    void CopySelected() override {}
  };
  TXStringGrid table;
  TCursorList list(&table);
  list.SortBy(0);  // the list filled
  list.shapes.clear();
  emit list.List->header()->sectionClicked(1);
  ASSERT_FALSE(list.shapes.isEmpty());
  for (int s : list.shapes) EXPECT_EQ(s, int(Qt::WaitCursor));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The search stops at the end of the list and asks whether to start again
// from the top (Yes: the first match, No: the place kept); a text found in
// no item is told with the text, the selection left where it was.
TEST_F(Bulk, TheSearchAsksAtTheEndAndTellsATextFoundNowhere) {
  TFormDelDeed* w = ShowFormDelDeed(&grid);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->List->topLevelItemCount(), 2);
  auto current = [w] { return w->List->currentItem() ? w->List->currentItem()->text(0) : QString(); };
  Select(w, U("12"));
  w->EditFind->setText(U("notar"));
  w->FindNext();
  EXPECT_EQ(current(), U("12")) << "the first search starts at the selection";
  w->FindNext();
  EXPECT_EQ(current(), U("13"));
  EXPECT_TRUE(sink.questions.isEmpty());
  sink.answers = {mrNo};
  w->FindNext();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], ui::ListSearchTexts().ListRestart);
  EXPECT_EQ(current(), U("13")) << "No: the place kept";
  sink.answers = {mrYes};
  w->FindNext();
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(current(), U("12")) << "Yes: the first match from the top";
  w->EditFind->setText(U("zzz"));
  w->FindNext();
  ASSERT_EQ(sink.infos.size(), 1);
  EXPECT_TRUE(sink.infos[0].contains(U("zzz"))) << sink.infos[0].toStdString();
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(current(), U("12"));
}

// The three windows take the options font of the program's font settings,
// their list and buttons with them.
TEST_F(Bulk, TheWindowsTakeTheOptionsFont) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = U("DejaVu Serif");
  fonts.optFontSize = 13;
  TFormBulk* windows[] = {ShowFormDelDeed(&grid), ShowFormReplaceDeed(&grid, U("Cluj")),
                          ShowFormReplacePers(&grid, true, -1, 0)};
  fonts = saved;
  for (TFormBulk* w : windows) {
    ASSERT_TRUE(w);
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->font().family(), U("DejaVu Serif"));
    EXPECT_EQ(w->font().pointSize(), 13);
    EXPECT_EQ(w->List->font().pointSize(), 13);
    EXPECT_EQ(w->EditFind->font().pointSize(), 13);
  }
}

}  // namespace
