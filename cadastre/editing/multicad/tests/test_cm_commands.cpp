// The table commands of the multiple-cadastre editor over an in-memory
// table: each is one undo step that undo takes back exactly; the refusals
// and enabled states that follow the selection; the attached-file paths
// re-expressed and counted; and every copy-data text and code with what the
// editor answers.
#include <QDir>
#include <QFile>

#include "AddressVUD.h"
#include "CMTestKit.h"
#include "Deed.h"
#include "DeedList.h"
#include "GenCMCommands.h"
#include "GenCMMessages.h"
#include "InfoSuplLucr.h"
#include "Person.h"
#include "PersonList.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

TPerson Pers(const char* last, const char* first, const char* scan = "") {
  TPerson p;
  p.PersType = 0;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QString::fromUtf8(first));
  p.ScanFile = QString::fromUtf8(scan);
  return p;
}

QString PersCell(std::initializer_list<TPerson> ps) {
  TPersonList l;
  for (const TPerson& p : ps) l.Add(p);
  return l.SaveToCsvString(u',');
}

TPersonList PersOf(const TWorkRowStore& rows, int row) {
  TPersonList l;
  l.LoadFromCsvString(rows.Cell(11, row), u',');
  return l;
}

class CMCommandsTest : public cmtest::CMFixture {
 protected:
  void Fill(const std::vector<std::vector<std::pair<int, QString>>>& cells) {
    TMemRowStore fresh(kCadMultiColCount, int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i)
      for (const auto& [c, t] : cells[i]) fresh.SetCell(c, int(i) + 1, t);
    rows.TakeRows(fresh);
  }
  // One step: undo gives the table back, redo the state after the command.
  void ExpectOneStep(const QByteArray& before) {
    const QByteArray after = wftest::RowsState(rows);
    TWorkUndoStack* u = rows.UndoStack();
    ASSERT_EQ(u->Index(), 1);
    EXPECT_FALSE(u->MacroOpen());
    u->Undo();
    EXPECT_EQ(wftest::RowsState(rows), before);
    u->Redo();
    EXPECT_EQ(wftest::RowsState(rows), after);
  }
};

TEST_F(CMCommandsTest, RenumberingNumbersTheRowsFromTheStartText) {
  Fill({{{2, QStringLiteral("x")}}, {{2, QStringLiteral("y")}}, {{2, QStringLiteral("z")}}, {{2, QStringLiteral("w")}}});
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_EQ(RenumSelCellsCM(rows, 2, 2, 4, QStringLiteral("  ")), 0);  // blanks: nothing
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_EQ(RenumSelCellsCM(rows, 2, 2, 4, QStringLiteral("H2b")), 3);
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("x"));
  EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("H2b"));
  EXPECT_EQ(rows.Cell(2, 4), QStringLiteral("H4b"));
  ExpectOneStep(before);
  EXPECT_EQ(RenumSelCellsCM(rows, 2, 1, 2, QStringLiteral("345/2/1")), 2);
  EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("345/2/2"));
}

TEST_F(CMCommandsTest, ARowOrderIsOneStepUndoneByItsInverse) {
  Fill({{{2, QStringLiteral("a")}}, {{2, QStringLiteral("b")}}, {{2, QStringLiteral("c")}}, {{2, QStringLiteral("d")}}});
  const QByteArray before = wftest::RowsState(rows);
  ApplyRowOrder(rows, {2, 0, 3, 1});
  const QStringList want{"c", "a", "d", "b"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows.Cell(2, i + 1), want[i]) << i;
  ExpectOneStep(before);  // undo takes the inverse order
}

TEST_F(CMCommandsTest, EnabledStatesFollowTheSelection) {
  Fill({{{1, QStringLiteral("1A")}}, {{2, QStringLiteral("2")}}});
  struct Case {
    TCMSel sel;
    bool locked, button, renum;
  } cases[] = {
      {{2, 1, 2, 2}, false, false, true},
      {{2, 1, 2, 1}, false, false, false},  // one row
      {{1, 1, 1, 2}, false, false, false},  // the outline handles
      {{2, 1, 2, 2}, true, false, false},
      {{11, 1, 11, 2}, false, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CanRenumSelCM(c.sel, c.locked, c.button), c.renum) << c.sel.left;
  EXPECT_TRUE(HasEntInSelCM(rows, {1, 1, 1, 2}));
  EXPECT_FALSE(HasEntInSelCM(rows, {1, 2, 1, 2}));  // no text there
  EXPECT_FALSE(HasEntInSelCM(rows, {1, 1, 2, 2}));  // not column 1 only
  EXPECT_FALSE(CMDrawMenuStates(rows).nrPost);
  EXPECT_TRUE(CMDrawMenuStates(rows).imobTot);
  rows.SetCell(6, 2, QStringLiteral("12"));
  EXPECT_TRUE(CMDrawMenuStates(rows).nrPost);
  Fill({{}});
  EXPECT_FALSE(CMDrawMenuStates(rows).imobTot);
}

TEST_F(CMCommandsTest, PersonsCommandsRefuseAndWriteOneStep) {
  EXPECT_EQ(CMPersSelFault(rows, {11, 1, 11, 1}), 155);
  Fill({{{11, PersCell({Pers("Vlad", "Ana"), Pers("Albu", "Ion")})}},
        {{11, PersCell({Pers("Zamfir", "Dan")})}},
        {{11, PersCell({Pers("Albu", "Ion"), Pers("Vlad", "Ana")})}},
        {}});
  EXPECT_EQ(CMPersSelFault(rows, {10, 1, 10, 2}), 185);
  EXPECT_EQ(CMPersSelFault(rows, {11, 4, 11, 4}), 247);
  EXPECT_EQ(CMPersSelFault(rows, {11, 1, 11, 4}), 0);

  const QByteArray before = wftest::RowsState(rows);
  QList<int> changed;
  // Row 2 has one person, row 3 is in order already: only row 1 counts.
  EXPECT_EQ(SortPersAZCM(rows, 1, 4, &changed), 1);
  EXPECT_EQ(changed, QList<int>({1}));
  EXPECT_EQ(PersOf(rows, 1).GetPerson(0).LastName(), PersOf(rows, 3).GetPerson(0).LastName());
  ExpectOneStep(before);
  rows.UndoStack()->Undo();

  TAddress adr;
  adr.IsOutRomania = true;
  adr.Description = QStringLiteral("Viena, Austria");
  ASSERT_FALSE(adr.IsEmpty());
  // Row 3's first person has an address already.
  TPersonList l3 = PersOf(rows, 3);
  TAddress own;
  own.IsOutRomania = true;
  own.Description = QStringLiteral("Budapesta");
  l3.SetAddress(0, own);
  rows.SetCell(11, 3, l3.SaveToCsvString(u','));
  doc.StartHistory(TWorkHistoryStart::Clean);
  const QByteArray before2 = wftest::RowsState(rows);
  EXPECT_EQ(AddAdrPersCM(rows, 2, 3, adr), 2);
  EXPECT_EQ(PersOf(rows, 2).GetPerson(0).Address.Description, QStringLiteral("Viena, Austria"));
  EXPECT_EQ(PersOf(rows, 3).GetPerson(0).Address.Description, QStringLiteral("Budapesta"));
  EXPECT_EQ(PersOf(rows, 3).GetPerson(1).Address.Description, QStringLiteral("Viena, Austria"));
  EXPECT_TRUE(PersOf(rows, 1).GetPerson(0).Address.IsEmpty());  // outside the rows
  ExpectOneStep(before2);
}

TEST_F(CMCommandsTest, AddedDeedGoesToEverySelectedRow) {
  TDeedList one;
  TDeed first;
  first.Number = QStringLiteral("11");
  first.Authority = QStringLiteral("BNP Pop");
  one.Add(first, false);
  Fill({{{12, one.SaveToCsvString(u',')}}, {}, {{12, QStringLiteral("3,nu,este")}}});
  const QByteArray before = wftest::RowsState(rows);
  TDeed d;
  d.Number = QStringLiteral("412");
  d.Authority = QStringLiteral("Judecătoria Cluj");
  EXPECT_EQ(AddDeedCM(rows, 1, 3, d, true), 3);
  for (int r = 1; r <= 3; ++r) {
    TDeedList l;
    ASSERT_TRUE(l.LoadFromCsvString(rows.Cell(12, r), u',')) << r;
    EXPECT_EQ(l.Count(), r == 1 ? 2 : 1) << r;  // a cell that does not read starts afresh
    EXPECT_EQ(l.GetDeed(l.Count() - 1).Number, QStringLiteral("412")) << r;
    EXPECT_TRUE(l.FAccNoData) << r;
  }
  ExpectOneStep(before);
}

TEST_F(CMCommandsTest, AttachedPathsBecomeRelativeAndAreCountedOnce) {
  const QString scans = Path(QStringLiteral("acte")) + QLatin1Char('/');
  const QString work = tmp.path() + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(scans));
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("1");
  d.ScanFile = scans + QStringLiteral("act1.pdf");
  deeds.Add(d, false);
  deeds.FScanFileExtrCF = work + QStringLiteral("cf/extras.pdf");
  TInfoSuplLucr info;
  info.FileAlteActe = QStringLiteral("/altundeva/alte.pdf");  // below neither base
  Fill({{{11, PersCell({Pers("Pop", "Ion", "/x/acte-nu/ci.pdf"), Pers("Pop", "Ana", "")})},
         {12, deeds.SaveToCsvString(u',')}},
        {{11, PersCell({Pers("Vlad", "Dan", (scans + QStringLiteral("ci.jpg")).toUtf8().constData())})},
         {13, info.SaveToCsvString(u',', false)}}});
  EXPECT_EQ(CountAttachedFilesCM(rows, scans, work), 5);
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_EQ(UpdateAttachPathsCM(rows, scans, work), 3);
  TDeedList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(12, 1), u','));
  EXPECT_EQ(back.GetDeed(0).ScanFile, QStringLiteral("act1.pdf"));
  EXPECT_EQ(back.FScanFileExtrCF, QStringLiteral("cf/extras.pdf"));
  EXPECT_EQ(PersOf(rows, 2).GetPerson(0).ScanFile, QStringLiteral("ci.jpg"));
  EXPECT_EQ(PersOf(rows, 1).GetPerson(0).ScanFile, QStringLiteral("/x/acte-nu/ci.pdf"));
  ExpectOneStep(before);
  // Nothing left to re-express: no step.
  doc.StartHistory(TWorkHistoryStart::Clean);
  EXPECT_EQ(UpdateAttachPathsCM(rows, scans, work), 0);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
}

TEST(CMCheckButton, StepOfEachState) {
  EXPECT_EQ(CMCheckButtonStep(false, false, false, false), csNothing);
  EXPECT_EQ(CMCheckButtonStep(true, false, false, false), csStart);
  EXPECT_EQ(CMCheckButtonStep(true, true, false, true), csStop);
  EXPECT_EQ(CMCheckButtonStep(true, false, true, true), csStop);
  EXPECT_EQ(CMCheckButtonStep(true, false, true, false), csNothing);  // flagged, not the running image
}

TEST(CMCopyData, EachTextAndCodeWithItsAnswer) {
  TCMCopyState st;
  st.fileName = QStringLiteral("/lucrari/a.CMxml");
  st.modified = true;
  st.fileExists = true;
  struct Case {
    quint64 code;
    const char* text;
    TCMCopyKind kind;
    quint64 result;
  } cases[] = {
      {74, "DONE", ckDone, 74},
      {74, "POLY_SAVED", ckPolySaved, 74},
      {74, "DELETED", ckDeleted, 74},
      {74, "CFG_SAVED", ckCfgSaved, 74},
      {74, "CFG_LOADED", ckCfgLoaded, 74},
      {74, "CMD_CANCEL", ckCmdCancel, 74},
      {74, "FILE_SAVED", ckFileSaved, 74},
      {74, "FILE_CLOSED", ckFileClosed, 74},
      {74, "FILE_SAVED 17", ckFileSaved, 74},  // a batch request's numbered answer
      {74, "FILE_CLOSED 3", ckFileClosed, 74},
      {74, "FILE_SAVED x", ckNone, 74},
      {74, "FILE_SAVED 0", ckNone, 74},
      {74, "DONE 17", ckNone, 74},  // only the batches' answers carry numbers
      {74, "done", ckNone, 74},
      {kCMCodeSelectCell, "DONE", ckDone, kCMCodeSelectCell},  // the text comes first
      {kCMCodeFileLoaded, "", ckFileLoaded, kCMCodeFileLoaded},
      {kCMCodeFormActive, "", ckFormActive, kCMCodeFormActive},
      {kCMCodeWhoHolds, "/lucrari/a.CMxml", ckHoldsFile, kCMCodeHoldsFile},
      {kCMCodeWhoHolds, "/lucrari/A.CMxml", ckNone, kCMCodeWhoHolds},
      {kCMCodeSelectCell, "2;5;/lucrari/a.CMxml", ckSelectCell, kCMCodeHoldsFile},
      {kCMCodeSelectCell, "2;5;/lucrari/A.CMxml", ckNone, kCMCodeSelectCell},
      {kCMCodeSelectCell, "x;5;/lucrari/a.CMxml", ckNone, kCMCodeSelectCell},
      {kCMCodeSelectCell, "2;5", ckNone, kCMCodeSelectCell},
      {9999, "", ckNone, 9999},
  };
  for (const Case& c : cases) {
    const TCMCopyAction a = CMClassifyCopyData(c.code, QString::fromUtf8(c.text), st);
    EXPECT_EQ(a.kind, c.kind) << c.code << " " << c.text;
    EXPECT_EQ(a.result, c.result) << c.code << " " << c.text;
  }
  EXPECT_EQ(CMClassifyCopyData(74, QStringLiteral("FILE_SAVED 17"), st).request, 17u);
  EXPECT_EQ(CMClassifyCopyData(74, QStringLiteral("FILE_SAVED"), st).request, 0u);
  // The text ends at its first zero character.
  EXPECT_EQ(CMClassifyCopyData(1, QStringLiteral("DELETED") + QChar(0) + QStringLiteral("x"), st).kind, ckDeleted);
  const TCMCopyAction cell = CMClassifyCopyData(kCMCodeSelectCell, QStringLiteral("-1;3;/lucrari/a.CMxml"), st);
  EXPECT_EQ(cell.col, -1);
  EXPECT_EQ(cell.row, 3);
  // 10009 only for a modified table whose file exists.
  EXPECT_TRUE(CMClassifyCopyData(kCMCodeAskModified, {}, st).sendModified);
  for (int i = 0; i < 3; ++i) {
    TCMCopyState s = st;
    if (i == 0) s.modified = false;
    if (i == 1) s.fileExists = false;
    if (i == 2) s.fileName.clear();
    const TCMCopyAction a = CMClassifyCopyData(kCMCodeAskModified, {}, s);
    EXPECT_EQ(a.kind, ckAskModified);
    EXPECT_FALSE(a.sendModified) << i;
    EXPECT_EQ(a.result, kCMCodeAskModified);
  }
}

}  // namespace
namespace {

class CMHintTest : public cmtest::CMFixture {};

TEST_F(CMHintTest, EachColumnHintsWhatItHides) {
  TPersonList persons;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  p.SetFirstName(QStringLiteral("Ion"));
  persons.Add(p);
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(1, 1, QStringLiteral("1A"));
  fresh.SetCell(1, 2, QStringLiteral("2B"));
  fresh.SetOutline(2, wftest::Square(500000, 600000, 10, QStringLiteral("P")));
  fresh.SetCell(3, 1, QStringLiteral("250"));
  fresh.SetCell(4, 1, QStringLiteral("0"));
  fresh.SetCell(3, 2, QStringLiteral("250"));
  fresh.SetCell(5, 1, QStringLiteral("Strada Mihail Kogălniceanu"));
  fresh.SetCell(11, 1, persons.SaveToCsvString(u','));
  fresh.SetCell(16, 1, QStringLiteral("517"));
  rows.TakeRows(fresh);
  const auto narrow = [](const QString& t) { return t.size() < 10; };
  const auto hint = [&](int col, int row, int current = 1) { return CMCellHint(rows, col, row, current, narrow); };
  EXPECT_EQ(hint(1, 1), QString::fromUtf8("Entitatea nu are coordonate"));
  EXPECT_EQ(hint(1, 2), QString());  // it has its outline
  EXPECT_EQ(hint(3, 1), QString::fromUtf8("Suprafaţă în posesie fără acte"));
  EXPECT_EQ(hint(3, 2), QString());  // no legal area: no hint
  EXPECT_EQ(hint(5, 1), QString::fromUtf8("Strada Mihail Kogălniceanu"));
  EXPECT_EQ(CMCellHint(rows, 5, 1, 1, [](const QString&) { return true; }), QString());
  EXPECT_TRUE(hint(11, 1).contains(QStringLiteral("Pop"))) << hint(11, 1).toStdString();
  EXPECT_EQ(hint(11, 1, 2), QString());  // only in the current row
  const QString accepted = hint(16, 1);
  EXPECT_TRUE(accepted.startsWith(QString::fromUtf8("Mesaje de atenţionare acceptate:\r\n• "))) << accepted.toStdString();
  EXPECT_FALSE(accepted.endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(hint(7, 1), QString());
}

}  // namespace
}  // namespace plovit::cadastre::editing
