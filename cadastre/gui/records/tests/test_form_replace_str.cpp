// The street-name window over a fixture sector table (offscreen): the streets
// of the properties, buildings and persons of the unit gathered once each,
// the check messages leading to the streets of their pair, new names refused
// without a type or a name, the run as one undo step of the table with the
// persons' questions answered to all or cancelled, and an empty new name
// removing a street only after the question with its address count.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QClipboard>
#include <QCursor>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include "FormBulkRun.h"
#include "FormLstPers.h"
#include "FramePers.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FormReplaceStr.h"
#include "Imobile.h"
#include "ListTreeUtils.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "RegistersFixture.h"
#include "SectorFilesFixture.h"
#include "SGUndoRedo.h"
#include "CellEditor.h"
#include "ControlTable.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors, questions, notices, infos;
  QList<int> answers;  // taken in turn; mrYes when none left
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { infos << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answers.isEmpty() ? mrYes : answers.takeFirst();
  }
  // The notices (no box) answered OK; the persons' questions (with the
  // apply-to-all box) answered from cont in turn, Yes when none left.
  QList<std::pair<int, bool>> cont;
  std::function<void()> onQuestion;  // what the user does meanwhile
  bool tickNotices = false;          // the notices' "do not show again" box
  int ShowMsgCont(bool, bool, const QString& text, bool applyForAll, bool& checked) override {
    notices << text;
    checked = false;
    if (!applyForAll) {
      checked = tickNotices;
      return mrOk;
    }
    questions << text;
    if (onQuestion) onQuestion();
    if (cont.isEmpty()) return mrYes;
    const auto [answer, all] = cont.takeFirst();
    checked = all;
    return answer;
  }
  void ShowAtentMsg(const QString& text, bool, bool) override { notices << text; }
  bool TakesFormlessMessages() const override { return true; }
};

// A street of Cluj-Napoca (locality 101 of the unit 100 of the register fixture).
void Street(TAddress& a, const char* name, int32_t siruta = 101) {
  a.SetAddressSiruta(siruta);
  a.StreetType = 13;
  a.SetStreetName(U(name));
}

QString Imob(const char* street, const char* building = nullptr) {
  TImobil im;
  Street(im.FAddress, street);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  Street(land->EditAddress(), "Teren Ignorat");  // land parcels take no part
  im.Parcele.Add(land);
  if (building) {
    auto* c = new TParcela;
    c->FNumar = 1;
    Street(c->EditAddress(), building);
    im.Parcele.Add(c);
  }
  return im.SaveToCsvString(u',');
}

QString Persons(std::initializer_list<std::pair<const char*, const char*>> who) {
  TPersonList pl;
  for (const auto& [name, street] : who) {
    TPerson p;
    p.PersType = pkFizica, p.SetLastName(U(name)), p.SetFirstName(U("Ion"));
    Street(p.Address, street);
    p.Address.IsForPerson = true;
    pl.Add(p);
  }
  return pl.SaveToCsvString(u',');
}

class ReplaceStr : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    grid.SetColCount(15);
    grid.SetRowCount(4);
    grid.SetCells(10, 1, Imob("Unirii", "Horea"));
    grid.SetCells(11, 1, Persons({{"Pop", "Unirii"}, {"Rus", "Unirii"}}));
    grid.SetCells(10, 2, Imob("Unirii"));
    grid.SetCells(11, 2, Persons({{"Albu", "Unirii"}}));
    grid.SetCells(10, 3, Imob("Horea"));
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
  }
  void TearDown() override {
    delete FindFormReplaceStr();
    grid.SetSGUndoRedo(nullptr);
    SetMsgSink(nullptr);
    RecordsSettingsFileOverride().clear();
    test::RegistersTest::TearDown();
  }
  QStringList Cells() {
    QStringList l;
    for (int r = 1; r < grid.RowCount(); ++r) l << grid.Cells(5, r) << grid.Cells(10, r) << grid.Cells(11, r);
    return l;
  }
  TFormReplaceStr* Open() {
    TFormReplaceStr* w = ShowFormReplaceStr(&grid, TStreetTable::Sector, 100, false);
    EXPECT_TRUE(w);
    return w;
  }
  static int RowOf(TFormReplaceStr* w, const QString& old) {
    for (int r = 0; r < w->RowCountData(); ++r)
      if (w->OldName(r) == old) return r;
    return -1;
  }
  static void Type(TFormReplaceStr* w, const QString& old, const QString& now) {
    const int r = RowOf(w, old);
    ASSERT_GE(r, 0) << old.toStdString();
    w->SetNewName(r, now);
  }
  QTemporaryDir dir;
  TSink sink;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
};

TEST_F(ReplaceStr, GathersStreetsOnceAndLeadsFromMessagesToTheirPair) {
  grid.SetCells(10, 3, Imob("Horea", "Libertatii"));  // one street written in two ways
  grid.SetCells(10, 2, Imob("Libertăţii"));
  TFormReplaceStr* w = Open();
  EXPECT_EQ(ShowFormReplaceStr(&grid, TStreetTable::Sector, 0, true), w) << "one window per process";
  QStringList got;
  for (int r = 0; r < w->RowCountData(); ++r) got << w->OldName(r);
  EXPECT_EQ(got, QStringList({U("Str. Horea"), U("Str. Libertatii"), U("Str. Libertăţii"), U("Str. Unirii")}))
      << "properties, buildings and the persons' streets, each once";
  EXPECT_FALSE(w->ButtonReplace->isEnabled()) << "no new name yet";
  ASSERT_GE(w->ListBoxMsg->count(), 1);
  const QString msg = w->ListBoxMsg->item(0)->text();
  EXPECT_TRUE(msg.contains(U("Libertatii")) && msg.contains(U("Libertăţii"))) << msg.toStdString();
  EXPECT_TRUE(w->LabelCountMsg->text().contains(QString::number(w->ListBoxMsg->count())));
  w->GoToMessage(0, false);
  const int first = (w->GridStr->Row() - 1);
  w->GoToMessage(0, true);
  EXPECT_NE((w->GridStr->Row() - 1), first);
  EXPECT_EQ(QSet<QString>({w->OldName(first), w->OldName(w->GridStr->Row() - 1)}),
            QSet<QString>({U("Str. Libertatii"), U("Str. Libertăţii")}));
}

// The window against its table; the street grid is the program's grid: row
// numbers, the streets as found locked, the new names through their 60
// character editor, the add button disabled and the row buttons following
// the current row. A table without streets leaves one row and no editor;
// the column widths are written, the numbering one never read back.
TEST_F(ReplaceStr, WindowHoldsItsTableAndTheStreetGrid) {
  TFormReplaceStr* w = Open();
  EXPECT_TRUE(test::controls::HoldsItsTable(w, U("cadastre/gui/records/tests/data/replace_str_controls.txt"),
                                            U("TFormReplaceStr")));
  TXStringGrid* g = w->GridStr;
  ASSERT_EQ(g->ColCount(), 3);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  ASSERT_EQ(w->RowCountData(), 2);
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->NumberingForCol(), 0);
  EXPECT_LT(g->ColWidths(0), g->ColWidths(1) / 4) << "the numbers' column is narrow";
  EXPECT_EQ(QStringList({g->DisplayText(0, 1), g->DisplayText(0, 2)}), QStringList({U("1"), U("2")}));
  EXPECT_EQ(QStringList({g->Cells(1, 0), g->Cells(2, 0)}), QStringList({U("Nume stradă existentă"), U("Înlocuieşte cu ...")}));
  EXPECT_TRUE(g->Columns(1)->LockedForChanges());
  EXPECT_FALSE(g->Columns(2)->LockedForChanges());
  ASSERT_TRUE(w->EditCellEditorStrada);
  EXPECT_EQ(g->Columns(2)->Editor(), w->EditCellEditorStrada.get());
  EXPECT_EQ(w->EditCellEditorStrada->Name, U("EditCellEditorStrada"));
  EXPECT_EQ(w->EditCellEditorStrada->MaxLength(), 60);
  EXPECT_EQ(g->Columns(1)->Editor(), nullptr);
  EXPECT_FALSE(w->ButtonAddRow->isEnabled());
  w->SetCurrentStreet(0, 2);
  EXPECT_FALSE(w->ButtonUp->isEnabled());
  EXPECT_TRUE(w->ButtonDown->isEnabled());
  w->ButtonDown->click();
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(w->ButtonUp->isEnabled());
  EXPECT_FALSE(w->ButtonDown->isEnabled());
  // A name longer than the editor takes is cut, then normalised.
  w->SetNewName(1, U("Str. ") + QString(70, u'a'));
  EXPECT_EQ(w->NewName(1).size(), 60);
  g->SetColWidths(1, 200);
  g->SetColWidths(0, 77);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindFormReplaceStr(), nullptr);
  const QString sec = test::PyIniSection(RecordsSettingsFileOverride(), U("FormReplaceStr setting"));
  for (const char* key : {"GridStr0=77", "GridStr1=200", "GridStr2="})
    EXPECT_TRUE(sec.contains(U(key))) << key << "\n" << sec.toStdString();
  // Reopened: the street column as saved, the numbering column as designed.
  w = Open();
  EXPECT_EQ(w->GridStr->ColWidths(1), 200);
  EXPECT_NE(w->GridStr->ColWidths(0), 77);
  delete w;
  // A table without streets.
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCells(10, r, QString()), grid.SetCells(11, r, QString());
  w = Open();
  EXPECT_EQ(w->RowCountData(), 0);
  EXPECT_EQ(w->GridStr->RowCount(), 2);
  EXPECT_EQ(w->GridStr->Columns(2)->Editor(), nullptr);
  EXPECT_FALSE(w->ButtonDelRow->isEnabled());
}

TEST_F(ReplaceStr, MessagesWrapInTheirOwnHeightAndEnterAlternatesBetweenThePair) {
  grid.SetCells(10, 3, Imob("Horea", "Libertatii"));
  grid.SetCells(10, 2, Imob("Libertăţii"));
  TFormReplaceStr* w = Open();
  w->resize(w->width(), w->height());
  QApplication::processEvents();
  ASSERT_GE(w->ListBoxMsg->count(), 1);
  QListWidget* list = w->ListBoxMsg;
  // A message wider than the list takes several lines, each line whole.
  const int line = list->fontMetrics().height();
  const int h = list->visualItemRect(list->item(0)).height();
  const int width = list->viewport()->width() - list->fontMetrics().horizontalAdvance(u'O') - 1;
  EXPECT_GT(list->fontMetrics().horizontalAdvance(list->item(0)->text()), width) << "the fixture's message is long";
  EXPECT_GE(h, 2 * line);
  // The selected message is marked in the margin before its text, which
  // stays empty otherwise.
  auto marked = [list] {
    const QImage img = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(0));
    const int margin = list->fontMetrics().horizontalAdvance(u'O') + 1;
    const QRgb fill = img.pixel(r.left(), r.top());
    for (int y = r.top(); y < r.top() + list->fontMetrics().height(); ++y)
      for (int x = r.left(); x < r.left() + margin - 1; ++x)
        if (img.pixel(x, y) != fill) return true;
    return false;
  };
  list->setCurrentRow(0);
  EXPECT_TRUE(marked());
  list->clearSelection();
  EXPECT_FALSE(marked());
  // A click goes to the first street; each Enter then to the other one.
  list->setFocus();
  list->setCurrentRow(0);
  emit list->itemClicked(list->item(0));
  const int first = (w->GridStr->Row() - 1);
  QStringList visited;
  for (int k = 0; k < 3; ++k) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &over);
    QApplication::sendEvent(list, &press);
    visited << QString::number((w->GridStr->Row() - 1));
  }
  EXPECT_NE(visited[0].toInt(), first);
  EXPECT_EQ(visited[1].toInt(), first);
  EXPECT_EQ(visited[2], visited[0]);
}

TEST_F(ReplaceStr, NewNamesWithoutTypeOrNameAreRefusedAndChangeNothing) {
  TFormReplaceStr* w = Open();
  const QStringList before = Cells();
  struct {
    const char* typed;
    int errorNo;  // the error shown at replacement time
  } cases[] = {{"Str.", 88}, {"Zzz Libertăţii", 87}};
  const bool savedMove = GMutaMouse;
  GMutaMouse = true;
  for (const auto& c : cases) {
    sink.errors.clear();
    Type(w, U("Str. Unirii"), U(c.typed));
    const int row = RowOf(w, U("Str. Unirii"));
    const QString now = w->NewName(row);
    QCursor::setPos(0, 0);
    EXPECT_FALSE(w->Replace()) << c.typed;
    ASSERT_FALSE(sink.errors.isEmpty()) << c.typed;
    EXPECT_EQ(sink.errors.last(), GetMsgVUD(c.errorNo)) << c.typed << " now " << now.toStdString();
    EXPECT_EQ(Cells(), before);
    // The faulty new name is current and, with the pointer guidance on, under the pointer.
    TXStringGrid* g = w->GridStr;
    EXPECT_EQ(g->Col(), 2) << c.typed;
    EXPECT_EQ(QCursor::pos(), g->viewport()->mapToGlobal(g->CellRect(g->Col(), g->Row()).center())) << c.typed;
  }
  GMutaMouse = savedMove;
}

TEST_F(ReplaceStr, NoticeOfAMissingStreetTypeIsSilencedInTheDocumentationOptions) {
  const QString saved = VudIniFileName;
  VudIniFileName = dir.filePath(U("VUD.ini"));
  sink.tickNotices = true;
  TFormReplaceStr* w = Open();
  const QString notice = GetAttentionVUD(905, {}).section(u'\n', 0, 0);
  Type(w, U("Str. Unirii"), U("Libertăţii"));
  ASSERT_EQ(sink.notices.filter(notice).size(), 1);
  // Silenced for the process and in the documentation options, not in the
  // records' own settings.
  Type(w, U("Str. Horea"), U("Cloşca"));
  EXPECT_EQ(sink.notices.filter(notice).size(), 1);
  EXPECT_TRUE(test::PyIniSection(VudIniFileName, U("ShowMsg")).contains(U("ShowMsgNotIdStrada=0")))
      << test::PyIniSection(VudIniFileName, U("ShowMsg")).toStdString();
  EXPECT_FALSE(test::PyIniSection(RecordsSettingsFileOverride(), U("ShowMsg")).contains(U("ShowMsgNotIdStrada")));
  VudIniFileName = saved;
}

TEST_F(ReplaceStr, ModalOpeningReturnsOnceTheWindowHasClosed) {
  bool setUpBeforeShown = false, seenModal = false;
  QStringList listed;
  // The user looks at the open window and closes it; should it never
  // close, the window is freed so that the test ends.
  QTimer look, guard;
  look.setSingleShot(true), guard.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, [&] {
    TFormReplaceStr* w = FindFormReplaceStr();
    if (!w) return;
    seenModal = w->isVisible() && w->isModal();
    for (int r = 0; r < w->RowCountData(); ++r) listed << w->OldName(r);
    w->close();
  });
  QObject::connect(&guard, &QTimer::timeout, [] { delete FindFormReplaceStr(); });
  look.start(0);
  guard.start(60000);
  TFormReplaceStr* r = ShowFormReplaceStr(&grid, TStreetTable::Sector, 100, true, false, [&](TFormReplaceStr* w) {
    setUpBeforeShown = !w->isVisible();
  });
  EXPECT_EQ(r, nullptr);
  EXPECT_TRUE(guard.isActive()) << "the window did not close";
  EXPECT_TRUE(setUpBeforeShown);
  EXPECT_TRUE(seenModal);
  EXPECT_EQ(listed, QStringList({U("Str. Horea"), U("Str. Unirii")}));
  EXPECT_EQ(FindFormReplaceStr(), nullptr);
}

TEST_F(ReplaceStr, GridMenuPastesTabTextIntoNewNamesCopiesAndTakesChangesBack) {
  TFormReplaceStr* w = Open();
  ASSERT_EQ(w->RowCountData(), 2);
  auto column = [w](int c) {
    QStringList l;
    for (int r = 0; r < w->RowCountData(); ++r) l << w->GridStr->Cells(c + 1, r + 1);
    return l;
  };
  const QStringList old = column(0), start = column(1);
  // Two lines of two cells from the first column on: the old names stay,
  // the new names take the second cells, normalised as when typed.
  QApplication::clipboard()->setText(U("x\tStr. Libertăţii\r\ny\tbulevardul eroilor\r\n"));
  w->SetCurrentStreet(0, 1);
  w->ActionPaste->trigger();
  EXPECT_EQ(column(0), old);
  EXPECT_EQ(column(1), QStringList({U("Str. Libertăţii"), U("Bdul. Eroilor")}));
  EXPECT_TRUE(w->ButtonReplace->isEnabled());
  // Copied as TAB-separated lines; cut empties the new names only.
  w->GridStr->SelectAllCells();
  w->ActionCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            old[0] + u'\t' + U("Str. Libertăţii\r\n") + old[1] + u'\t' + U("Bdul. Eroilor\r\n"));
  w->ActionCut->trigger();
  EXPECT_EQ(column(0), old);
  EXPECT_EQ(column(1), QStringList({QString(), QString()}));
  // Each change taken back in turn, then nothing more.
  w->ActionUndo->trigger();
  EXPECT_EQ(column(1), QStringList({U("Str. Libertăţii"), U("Bdul. Eroilor")}));
  EXPECT_TRUE(w->UndoGridEdit());
  EXPECT_EQ(column(1), start);
  EXPECT_FALSE(w->UndoGridEdit());
  EXPECT_FALSE(w->ButtonReplace->isEnabled());
  // A deleted row comes back too.
  w->SetCurrentStreet(1, 2);
  sink.answers = {mrYes};
  w->ButtonDelRow->click();
  EXPECT_EQ(w->RowCountData(), 1);
  EXPECT_TRUE(w->UndoGridEdit());
  EXPECT_EQ(column(0), old);
}

TEST_F(ReplaceStr, RunIsOneUndoStepWithPersonsAskedToAll) {
  TFormReplaceStr* w = Open();
  const QStringList before = Cells();
  Type(w, U("Str. Unirii"), U("strada libertăţii"));
  EXPECT_EQ(w->NewName(RowOf(w, U("Str. Unirii"))), U("Str. Libertăţii")) << "normalised";
  EXPECT_TRUE(w->ButtonReplace->isEnabled());
  sink.questions.clear();
  sink.cont = {{mrYes, true}};
  ASSERT_TRUE(w->Replace());
  EXPECT_EQ(sink.questions.size(), 1) << "Yes to all asks no more";
  const TStreetRunResult& res = w->LastRun();
  EXPECT_EQ(res.Properties, 2);
  EXPECT_EQ(res.Persons, 3);
  EXPECT_FALSE(grid.Cells(10, 1).contains(U("Unirii")));
  EXPECT_FALSE(grid.Cells(11, 1).contains(U("Unirii")));
  EXPECT_FALSE(grid.Cells(11, 2).contains(U("Unirii")));
  EXPECT_EQ(grid.Cells(10, 3), before[7]) << "a row without the street keeps its text";
  EXPECT_EQ(RowOf(w, U("Str. Unirii")), -1) << "gathered again after the run";
  undo.DoUndo();
  EXPECT_EQ(Cells(), before) << "one undo step restores every cell";
}

TEST_F(ReplaceStr, CancelKeepsTheRowsPersonsAndNoToAllSkipsTheRest) {
  TFormReplaceStr* w = Open();
  Type(w, U("Str. Unirii"), U("Str. Libertăţii"));
  const QString pers1 = grid.Cells(11, 1);
  sink.cont = {{mrCancel, false}};
  ASSERT_TRUE(w->Replace());
  EXPECT_TRUE(w->LastRun().Cancelled);
  EXPECT_EQ(grid.Cells(11, 1), pers1) << "the cancelled row's persons unchanged";
  EXPECT_FALSE(grid.Cells(10, 1).contains(U("Unirii"))) << "its property written before the question stays";
  undo.DoUndo();
  Type(w, U("Str. Unirii"), U("Str. Libertăţii"));
  sink.questions.clear();
  sink.cont = {{mrNo, true}};
  ASSERT_TRUE(w->Replace());
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(w->LastRun().Persons, 0);
  EXPECT_EQ(grid.Cells(11, 1), pers1);
}

TEST_F(ReplaceStr, StopDuringARowFinishesThatRowAndLeavesTheLaterOnes) {
  TFormReplaceStr* w = Open();
  Type(w, U("Str. Unirii"), U("Str. Libertăţii"));
  const QString row2 = grid.Cells(10, 2), pers2 = grid.Cells(11, 2);
  sink.onQuestion = [w] { w->Run->RequestStop(); };
  sink.cont = {{mrYes, true}};
  ASSERT_TRUE(w->Replace());
  EXPECT_FALSE(grid.Cells(10, 1).contains(U("Unirii")));
  EXPECT_FALSE(grid.Cells(11, 1).contains(U("Unirii"))) << "the row the stop came in is finished";
  EXPECT_EQ(grid.Cells(10, 2), row2) << "later rows untouched";
  EXPECT_EQ(grid.Cells(11, 2), pers2);
  EXPECT_EQ(w->LastRun().Properties, 1);
  EXPECT_TRUE(w->isEnabled() && w->ButtonClose->isEnabled()) << "the controls back after the run";
}

TEST_F(ReplaceStr, EmptyNewNameRemovesOnlyAfterTheCountedQuestion) {
  TFormReplaceStr* w = Open();
  w->CheckConfirmStrPers->setChecked(false);
  const QStringList before = Cells();
  Type(w, U("Str. Horea"), QString());
  EXPECT_TRUE(w->ButtonReplace->isEnabled()) << "an empty name is a change to offer";
  sink.questions.clear();
  sink.answers = {mrNo};
  EXPECT_FALSE(w->Replace());
  ASSERT_EQ(sink.questions.size(), 1);
  // The building of row 1 and the property (and its land parcel's own
  // address is no address of the count) of row 3.
  EXPECT_TRUE(sink.questions[0].contains(U("Str. Horea")) && sink.questions[0].contains(U(" 2 ")))
      << sink.questions[0].toStdString();
  EXPECT_EQ(Cells(), before) << "No: nothing removed";
  Type(w, U("Str. Horea"), QString());
  sink.answers = {mrYes};
  ASSERT_TRUE(w->Replace());
  EXPECT_EQ(w->LastRun().Streets, 2);
  EXPECT_EQ(RowOf(w, U("Str. Horea")), -1);
  EXPECT_GE(RowOf(w, U("Str. Unirii")), 0) << "nothing the user did not name";
}

// The persons the row window shows, as the row's CSV text.
QString WindowPersons(TFormLstPers* w) {
  TPersonList l;
  w->FramePers1->LoadPersonListFromGrid(l);
  return l.SaveToCsvString(u',');
}

// After the run a persons window open on a changed row is asked 383: on Yes
// it shows the table's new persons, on No it keeps its own text.
TEST_F(ReplaceStr, OpenPersonsWindowsOfChangedRowsTakeTheNewTextOnlyOnYes) {
  for (const int answer : {int(mrYes), int(mrNo)}) {
    SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
    TFormLstPers* pw = ShowFormLstPers(&grid, false, QString(), grid.Cells(2, 1), grid.Cells(11, 1), QString(), 0, 0,
                                       1, {});
    ASSERT_TRUE(pw);
    TFormLstPers* other = ShowFormLstPers(&grid, false, QString(), grid.Cells(2, 3), grid.Cells(11, 3), QString(), 0,
                                          0, 3, {});
    const QString otherText = WindowPersons(other), ownText = WindowPersons(pw);
    TFormReplaceStr* w = Open();
    w->CheckModifAdrPers->setChecked(true);
    w->CheckConfirmStrPers->setChecked(false);
    w->ReloadStrFromGrid();
    Type(w, U("Str. Unirii"), U("Str. Libertăţii"));
    sink.questions.clear();
    sink.answers = {answer, answer};
    ASSERT_TRUE(w->Replace());
    // Question 383, once: only the row with a window was changed under it.
    const QString q383 = U("Adresele din tabelul cu persoane au fost modificate.");
    int asked = 0;
    for (const QString& q : sink.questions) asked += q.startsWith(q383);
    EXPECT_EQ(asked, 1) << sink.questions.join(u'|').toStdString();
    EXPECT_FALSE(grid.Cells(11, 1).contains(U("Unirii")));
    if (answer == mrYes) {
      EXPECT_EQ(WindowPersons(pw), grid.Cells(11, 1)) << "the window shows the table's new persons";
      EXPECT_FALSE(pw->Modified());
    } else {
      EXPECT_EQ(WindowPersons(pw), ownText) << "No: the window's text kept";
    }
    EXPECT_EQ(WindowPersons(other), otherText) << "a row without changes is not asked";
    undo.DoUndo();
    delete pw;
    delete other;
    delete FindFormReplaceStr();
  }
}

// Over a UAT table: the streets come from its sector files; the run rewrites
// the file that holds the street (a backup first with the option), sets the
// file's time as the object of its file-name cell, marks the table modified,
// tells the sector editors and names the saved files in the summary; one
// undo takes the cell object back.
TEST_F(ReplaceStr, OverAUatTableTheSectorFilesAreRewritten) {
  TXStringGrid uat;
  uat.SetColCount(8);
  uat.SetRowCount(3);
  const QString a = dir.filePath(U("a.SCxml")), b = dir.filePath(U("b.SCxml"));
  ASSERT_TRUE(sectorfix::WriteSector(a, {"Unirii", "Horea"}));
  ASSERT_TRUE(sectorfix::WriteSector(b, {"Horea"}));
  for (int r = 1; r <= 2; ++r) uat.SetCells(6, r, U("Intravilan"));
  uat.SetCells(2, 1, U("S1")), uat.SetCells(4, 1, a);
  uat.SetCells(2, 2, U("S2")), uat.SetCells(4, 2, b);
  TSGUndoRedoManager uatUndo;
  uatUndo.SetXStringGrid(&uat);
  uatUndo.SetMaxMemSizeInMB(8);
  uat.SetSGUndoRedo(&uatUndo);
  uatUndo.StopRecord = false;
  QFile fb(b);
  ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
  const QByteArray bBefore = fb.readAll();
  fb.close();

  // Modeless here, so that the test drives the window (the UAT editor opens it modally).
  TFormReplaceStr* w = ShowFormReplaceStr(&uat, TStreetTable::UAT, 100, false, true);
  ASSERT_TRUE(w);
  QStringList saved;
  w->SectorFiles.Resolve = [](const QString& cell) { return cell; };
  w->SectorFiles.Saved = [&saved](int, const QString& file) { saved << file; };
  w->ReloadStrFromGrid();
  QStringList got;
  for (int r = 0; r < w->RowCountData(); ++r) got << w->OldName(r);
  EXPECT_EQ(got, QStringList({U("Str. Horea"), U("Str. Unirii")}));
  Type(w, U("Str. Unirii"), U("Str. Libertăţii"));
  ASSERT_TRUE(w->Replace());
  EXPECT_EQ(w->LastRun().Files, 1);
  EXPECT_EQ(saved, QStringList{a});
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(U("a.SCbak")))) << "the backup option";
  fb.open(QIODevice::ReadOnly);
  EXPECT_EQ(fb.readAll(), bBefore) << "a file without the street is not written";
  EXPECT_EQ(uat.Objects(4, 1), TCellObject::Int(intptr_t(SectorFileWallStamp(a))));
  EXPECT_TRUE(uat.Objects(4, 2).IsNone());
  EXPECT_TRUE(uat.Modified);
  EXPECT_EQ(RowOf(w, U("Str. Unirii")), -1) << "gathered again from the files";
  EXPECT_GE(RowOf(w, U("Str. Libertăţii")), 0);
  uatUndo.DoUndo();
  EXPECT_TRUE(uat.Objects(4, 1).IsNone()) << "the file's time is one undo step";
  delete w;
  uat.SetSGUndoRedo(nullptr);
}

// The sector files are read with the events going on: a close asked (or a
// run started) while they are read waits for the list, and the window then
// closes by itself instead of being freed under the reading.
TEST_F(ReplaceStr, ACloseWhileTheSectorFilesAreReadWaitsForTheList) {
  TXStringGrid uat;
  uat.SetColCount(8);
  uat.SetRowCount(3);
  const QString a = dir.filePath(U("a.SCxml")), b = dir.filePath(U("b.SCxml"));
  ASSERT_TRUE(sectorfix::WriteSector(a, {"Unirii"}));
  ASSERT_TRUE(sectorfix::WriteSector(b, {"Horea"}));
  for (int r = 1; r <= 2; ++r) uat.SetCells(6, r, U("Intravilan"));
  uat.SetCells(2, 1, U("S1")), uat.SetCells(4, 1, a);
  uat.SetCells(2, 2, U("S2")), uat.SetCells(4, 2, b);
  QPointer<TFormReplaceStr> w = ShowFormReplaceStr(&uat, TStreetTable::UAT, 100, false, true);
  ASSERT_TRUE(w);
  w->SectorFiles.Resolve = [](const QString& cell) { return cell; };
  int calls = 0;
  bool refused = true;
  w->SectorFiles.Events = [&] {
    if (++calls != 2) return;
    refused = !w->Replace();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  w->ReloadStrFromGrid();
  ASSERT_TRUE(w) << "freed while its list was read";
  EXPECT_TRUE(refused);
  EXPECT_EQ(w->RowCountData(), 2) << "the list came in whole";
  for (int i = 0; i < 200 && w; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(w.isNull()) << "the asked close comes after the list";
}

// The window's enabling by its state: the checks need two streets at least,
// a row is never added by hand, the replacement waits for a new name that
// differs from the street as found, and the confirmation of the persons'
// addresses goes with the persons box.
TEST_F(ReplaceStr, TheEnablingFollowsTheStreetsTheNewNamesAndThePersonsBox) {
  struct Case {
    const char* what;
    std::function<void()> table;                       // the caller's table before opening
    std::function<void(TFormReplaceStr*)> act;          // what the user does in the window
    bool findErr, replace, confirm;
  } cases[] = {
      {"two streets as found", [] {}, [](TFormReplaceStr*) {}, true, false, true},
      {"a new name typed", [] {}, [](TFormReplaceStr* w) { Type(w, U("Str. Unirii"), U("Str. Unirii Mari")); }, true,
       true, true},
      {"a new name typed back as it was", [] {},
       [](TFormReplaceStr* w) {
         Type(w, U("Str. Unirii"), U("Str. Unirii Mari"));
         Type(w, U("Str. Unirii"), U("Str. Unirii"));
       },
       true, false, true},
      {"the persons box unticked", [] {}, [](TFormReplaceStr* w) { w->CheckModifAdrPers->click(); }, true, false,
       false},
      {"the persons box ticked again", [] {},
       [](TFormReplaceStr* w) {
         w->CheckModifAdrPers->click();
         w->CheckModifAdrPers->click();
       },
       true, false, true},
      {"one street only",
       [this] {
         for (int r = 1; r < grid.RowCount(); ++r)
           grid.SetCells(10, r, Imob("Unirii")), grid.SetCells(11, r, QString());
       },
       [](TFormReplaceStr*) {}, false, false, true},
      {"a table without streets",
       [this] {
         for (int r = 1; r < grid.RowCount(); ++r) grid.SetCells(10, r, QString()), grid.SetCells(11, r, QString());
       },
       [](TFormReplaceStr*) {}, false, false, true},
  };
  const QStringList fixture = Cells();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int r = 1; r < grid.RowCount(); ++r)
      grid.SetCells(10, r, fixture[3 * (r - 1) + 1]), grid.SetCells(11, r, fixture[3 * (r - 1) + 2]);
    c.table();
    TFormReplaceStr* w = Open();
    ASSERT_TRUE(w);
    c.act(w);
    EXPECT_EQ(w->ButtonFindErr->isEnabled(), c.findErr);
    EXPECT_EQ(w->ButtonReplace->isEnabled(), c.replace);
    EXPECT_EQ(w->CheckConfirmStrPers->isEnabled(), c.confirm);
    EXPECT_FALSE(w->ButtonAddRow->isEnabled()) << "a row is never added by hand";
    EXPECT_TRUE(w->ButtonClose->isEnabled());
    delete w;
  }
}

// The search goes cell by cell, from the current cell and after it, down to
// the end of the grid, and asks there whether to start again from the top
// (No keeps the place); a text in no cell is told with the text.
TEST_F(ReplaceStr, TheSearchGoesCellByCellAndAsksAtTheEnd) {
  TFormReplaceStr* w = Open();
  ASSERT_EQ(w->RowCountData(), 2);  // Str. Horea, Str. Unirii
  auto at = [w] { return std::pair<int, int>(w->GridStr->Row() - 1, w->GridStr->Col()); };
  auto find = [w](const char* text) {
    if (w->EditFind->text() != U(text)) w->EditFind->setText(U(text));
    emit w->EditFind->returnPressed();
  };
  w->GridStr->SetRow(1), w->GridStr->SetCol(1);
  find("str");
  EXPECT_EQ(at(), std::make_pair(0, 1)) << "the first search starts at the current cell";
  find("str");
  EXPECT_EQ(at(), std::make_pair(0, 2)) << "then the next cell of the row";
  find("unirii");
  EXPECT_EQ(at(), std::make_pair(1, 1));
  find("unirii");
  EXPECT_EQ(at(), std::make_pair(1, 2));
  sink.questions.clear();
  sink.answers = {mrNo};
  find("unirii");
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], ui::ListSearchTexts().ListRestart);
  EXPECT_EQ(at(), std::make_pair(1, 2)) << "No: the place kept";
  sink.answers = {mrYes};
  find("horea");
  EXPECT_EQ(sink.questions.size(), 2) << "a new text is searched from the current cell too";
  EXPECT_EQ(at(), std::make_pair(0, 1)) << "Yes: the first match from the top";
  find("zzz");
  ASSERT_EQ(sink.infos.size(), 1);
  EXPECT_TRUE(sink.infos[0].contains(U("zzz"))) << sink.infos[0].toStdString();
  EXPECT_EQ(at(), std::make_pair(0, 1));
}

// The window in the options font of the program's font settings; the
// messages a point under it (in "Verdana" for the program's default family
// where installed); the street grid in the table fonts.
TEST_F(ReplaceStr, TheWindowTakesTheFontsOfTheFontSettings) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormReplaceStr* w = Open();
  distinct.Restore();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(w->font().pointSize(), 13);
  EXPECT_EQ(w->ButtonReplace->font().pointSize(), 13);
  EXPECT_EQ(w->ListBoxMsg->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(w->ListBoxMsg->font().pointSize(), 12);
  EXPECT_EQ(w->GridStr->font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(w->GridStr->font().pointSize(), 11);
  EXPECT_EQ(w->GridStr->Columns(1)->HeaderFont.pointSize(), 12);
  w->close();
}

}  // namespace
