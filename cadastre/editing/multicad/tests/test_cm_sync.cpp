// The description cell of a multiple-cadastre row follows its plain cells
// and its outline after each kind of edit; its land's box is the box of the
// points it holds; the accepted-messages cell keeps only 500 to 562.
#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "GenCMEditorSteps.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Person.h"
#include "PersonList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "MsgVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

// A description with one property: its land (two sub-parcels) standing far
// from the row's outline, with an old box; and a second property whose
// building shares its address.
QString OldDesc() {
  TImobile list;
  auto* im = new TImobil;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  const auto old = wftest::Square(100, 100, 5, QStringLiteral("V"));
  for (const TParcPoint& p : old->LstPoint()) land->AddPoint(p);
  land->FUsePointsSize = false;  // a box of its own, stored with the land
  land->FXmin = 1, land->FYmin = 2, land->FXmax = 3, land->FYmax = 4;
  land->SubParceleList.Add();
  land->SubParceleList.Add();
  im->Parcele.Add(land);
  list.Add(im);
  auto* second = new TImobil;
  second->FAddress.SetStreet(QStringLiteral("Strada Florilor"));
  second->FConstrSameAdr = true;
  auto* c = new TParcela;
  c->FNumar = 1;
  second->Parcele.Add(c);
  list.Add(second);
  return list.SaveToCsvString(u',');
}

struct Desc {
  TImobile list;
  bool ok = false;
  explicit Desc(const QString& cell) { ok = list.LoadFromCsvString(cell, u','); }
  TImobil* First() { return list.GetImobil(0); }
  TParcela* Land() { return First()->GetParcelaTeren(); }
};

class CMSyncTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    TMemRowStore fresh(kCadMultiColCount, 3);
    fresh.SetCell(1, 1, QStringLiteral("1A"));
    fresh.SetCell(2, 1, QStringLiteral("1"));
    fresh.SetCell(4, 1, QStringLiteral("250"));
    fresh.SetCell(5, 1, QStringLiteral("Strada Unirii"));
    fresh.SetCell(6, 1, QStringLiteral("12"));
    fresh.SetCell(7, 1, QStringLiteral("5"));
    fresh.SetCell(8, 1, QStringLiteral("7"));
    fresh.SetCell(9, 1, QStringLiteral("9"));
    fresh.SetCell(10, 1, OldDesc());
    auto outline = wftest::Square(500000, 400000, 20, QStringLiteral("N"));
    outline->FHasXYeti = true, outline->FXeti = 500010, outline->FYeti = 400010, outline->FOeti = 0.25;
    fresh.SetOutline(1, std::move(outline));
    rows.TakeRows(fresh);
  }
  // The description read back agrees with every visible cell and the outline.
  void ExpectDescFollowsCells(const char* what) {
    Desc d(rows.Cell(10, 1));
    ASSERT_TRUE(d.ok) << what;
    TImobil* p = d.First();
    const QString sup = rows.Cell(4, 1);
    EXPECT_EQ(p->FHasSlegTeren, !sup.isEmpty()) << what;
    EXPECT_DOUBLE_EQ(p->FSlegTeren, sup.isEmpty() ? 0.0 : sup.toDouble()) << what;
    TParcela* land = d.Land();
    ASSERT_NE(land, nullptr);
    EXPECT_TRUE(land->SubParceleList.AllNrTarla().startsWith(rows.Cell(7, 1)))
        << what << ": " << land->SubParceleList.AllNrTarla().toStdString();
    EXPECT_TRUE(land->SubParceleList.AllNrParcela().startsWith(rows.Cell(8, 1))) << what;
    EXPECT_TRUE(land->SubParceleList.GetAllTitlu().startsWith(rows.Cell(9, 1))) << what;
    const TParcela* o = rows.Outline(1);
    if (o) {
      ASSERT_EQ(land->LstPoint().size(), o->LstPoint().size()) << what;
      for (int i = 0; i < o->LstPoint().size(); ++i) {
        EXPECT_EQ(land->LstPoint()[i].X, o->LstPoint()[i].X);
        EXPECT_EQ(land->LstPoint()[i].Y, o->LstPoint()[i].Y);
      }
      EXPECT_EQ(land->FCadHnd, rows.Cell(1, 1)) << what;
    }
    // The box is the box of the land's own points.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const TParcPoint& pt : land->LstPoint())
      x0 = std::min(x0, pt.X), y0 = std::min(y0, pt.Y), x1 = std::max(x1, pt.X), y1 = std::max(y1, pt.Y);
    EXPECT_DOUBLE_EQ(land->FXmin, x0) << what;
    EXPECT_DOUBLE_EQ(land->FYmin, y0) << what;
    EXPECT_DOUBLE_EQ(land->FXmax, x1) << what;
    EXPECT_DOUBLE_EQ(land->FYmax, y1) << what;
    // The second property's building shares that property's address.
    TImobil* second = d.list.GetImobil(1);
    EXPECT_EQ(second->Parcele.GetParcela(0)->Address().GetTextStrada(), second->FAddress.GetTextStrada()) << what;
  }
};

TEST_F(CMSyncTest, DescriptionFollowsEachKindOfEdit) {
  ASSERT_TRUE(UpdateDescFromRowCM(rows, 1));
  ExpectDescFollowsCells("first rebuild");
  const struct {
    const char* what;
    int col;
    const char* text;
  } edits[] = {
      {"legal area", 4, "301"}, {"legal area emptied", 4, ""}, {"tarla", 7, "8"},
      {"parcel", 8, "12"},      {"title", 9, "44"},
  };
  for (const auto& e : edits) {
    const QString before = rows.Cell(10, 1);
    rows.SetCellRecorded(e.col, 1, QString::fromUtf8(e.text));
    EXPECT_EQ(UpdateDescInRectCM(rows, e.col, 1, e.col, 1), 1) << e.what;
    EXPECT_NE(rows.Cell(10, 1), before) << e.what;
    ExpectDescFollowsCells(e.what);
  }
  // A new outline: the points, the handle and the box follow it.
  auto moved = wftest::Outline({{"A", 600000, 500000}, {"B", 600040, 500000}, {"C", 600040, 500030}});
  moved->FHasXYeti = true, moved->FOeti = 1.5;
  rows.SetOutlineRecorded(1, std::move(moved));
  rows.SetCellRecorded(1, 1, QStringLiteral("2B"));
  EXPECT_EQ(UpdateDescInRectCM(rows, 1, 1, 3, 1), 1);
  ExpectDescFollowsCells("outline");
  // Nothing more to change: no edit, no step.
  const int steps = rows.UndoStack()->Index();
  EXPECT_EQ(UpdateDescAllRowsCM(rows), 0);
  EXPECT_EQ(rows.UndoStack()->Index(), steps);
}

TEST_F(CMSyncTest, OnlySelectionsTouchingTheFactsRebuild) {
  const struct {
    int left, right;
    bool rebuilds;
  } cases[] = {{2, 10, false}, {3, 5, true}, {1, 1, true}, {1, 16, true}, {10, 16, false}, {9, 12, true}, {2, 3, false}};
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(UpdateDescInRectCM(rows, c.left, 1, c.right, 2), c.rebuilds ? 1 : 0) << c.left << "-" << c.right;
  }
}

// A description cell that cannot be read is never overwritten by an empty
// list: the update is refused and the row named, once for a whole rebuild.
TEST_F(CMSyncTest, AnUnreadableDescriptionIsKeptAndItsRowNamed) {
  TMemRowStore fresh(kCadMultiColCount, 4);
  const QString damaged = OldDesc().left(OldDesc().size() / 2);
  for (int r = 1; r <= 3; ++r) {
    fresh.SetCell(2, r, QString::number(r));
    fresh.SetCell(4, r, QStringLiteral("250"));
    fresh.SetCell(10, r, r == 2 ? OldDesc() : damaged);
  }
  rows.TakeRows(fresh);
  ASSERT_FALSE(Desc(damaged).ok);
  EXPECT_FALSE(UpdateDescFromRowCM(rows, 1));
  EXPECT_EQ(rows.Cell(10, 1), damaged);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("Rândul 1"))) << sink.errors[0].toStdString();
  sink.errors.clear();
  EXPECT_EQ(UpdateDescAllRowsCM(rows), 1);
  EXPECT_EQ(rows.Cell(10, 1), damaged);
  EXPECT_EQ(rows.Cell(10, 3), damaged);
  EXPECT_TRUE(Desc(rows.Cell(10, 2)).ok);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("rândurile 1, 3"))) << sink.errors[0].toStdString();
}

// A cell that holds text but no description (a pasted points table, one
// word) is refused and named like a broken one, and keeps its text.
TEST_F(CMSyncTest, TextThatIsNoDescriptionIsKeptAndItsRowNamed) {
  const QString texts[] = {QStringLiteral("Pct;X;Y\n1;500000.00;300000.00"), QStringLiteral("imobil"),
                           QStringLiteral(" "), QStringLiteral("QQ,1,"), QStringLiteral("DI,abc,"),
                           QStringLiteral(",")};
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    TMemRowStore fresh(kCadMultiColCount, 2);
    fresh.SetCell(2, 1, QStringLiteral("1"));
    fresh.SetCell(4, 1, QStringLiteral("250"));
    fresh.SetCell(10, 1, text);
    rows.TakeRows(fresh);
    sink.errors.clear();
    EXPECT_FALSE(UpdateDescFromRowCM(rows, 1));
    EXPECT_EQ(rows.Cell(10, 1), text);
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("Rândul 1"))) << sink.errors[0].toStdString();
  }
}

// An operation's code alone is the empty list as it is written: it is read,
// kept byte for byte and no fault is said.
TEST_F(CMSyncTest, AnEmptyListOfAnOperationIsRead) {
  TMemRowStore fresh(kCadMultiColCount, 2);
  fresh.SetCell(2, 1, QStringLiteral("1"));
  fresh.SetCell(4, 1, QStringLiteral("250"));
  fresh.SetCell(10, 1, QStringLiteral("DI,"));
  rows.TakeRows(fresh);
  sink.errors.clear();
  EXPECT_FALSE(UpdateDescFromRowCM(rows, 1));
  EXPECT_EQ(rows.Cell(10, 1), QStringLiteral("DI,"));
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'|').toStdString();
}

TEST_F(CMSyncTest, SetAllWritesJoinedNumbersBack) {
  rows.SetCellRecorded(7, 1, QStringLiteral("1;2"));
  rows.SetCellRecorded(9, 1, QStringLiteral("3;4"));
  UpdateDescFromRowCM(rows, 1, true, true);
  Desc d(rows.Cell(10, 1));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(rows.Cell(7, 1), d.Land()->SubParceleList.GetAllTarla());
  EXPECT_EQ(rows.Cell(9, 1), d.Land()->SubParceleList.GetAllTitlu());
  ExpectDescFollowsCells("set all");
}

TEST_F(CMSyncTest, HandleListsGoToBuildingsAndLaterLands) {
  const QStringList constr{"C1"}, teren{"L2"}, other{"C2", "C3"};
  UpdateDescFromRowCM(rows, 1, false, false, &constr, &teren, &other);
  Desc d(rows.Cell(10, 1));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.list.GetImobil(1)->Parcele.GetParcela(0)->FCadHnd, QStringLiteral("C2"));
  // The second property has no land: the one land handle has nowhere to go.
  EXPECT_EQ(d.list.GetImobil(1)->GetParcelaTeren(), nullptr);
}

// The street and number typed in the row reach the first property's
// buildings that shared its address; a building with an address of its own
// keeps it.
TEST_F(CMSyncTest, TheFirstPropertysBuildingsAtItsAddressTakeTheTypedStreet) {
  ASSERT_TRUE(cmtest::LoadKitSiruta(Path(QStringLiteral("siruta.csv"))));
  const auto building = [](const QString& nr) {
    auto* c = new TParcela;
    c->FNumar = 1;
    c->EditAddress().CopyFromImobToConstr(ancpitest::AncpiAddress(202, QStringLiteral("Exemplului"), nr));
    return c;
  };
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared);
    TImobile list;
    auto* im = new TImobil;
    im->FAddress = ancpitest::AncpiAddress(202, QStringLiteral("Exemplului"), QStringLiteral("10"));
    auto* land = new TParcela;
    land->SetIsTeren(true);
    land->SubParceleList.Add();
    im->Parcele.Add(land);
    im->Parcele.Add(building(shared ? QStringLiteral("10") : QStringLiteral("3")));
    list.Add(im);
    rows.SetCellRecorded(wcImobil, 1, list.SaveToCsvString(u','));
    rows.SetCellRecorded(wcStrada, 1, QStringLiteral("Str. Lunii"));
    rows.SetCellRecorded(wcNrPostal, 1, QStringLiteral("12"));
    UpdateDescFromRowCM(rows, 1);
    Desc d(rows.Cell(wcImobil, 1));
    ASSERT_TRUE(d.ok);
    ASSERT_TRUE(d.First()->FAddress.GetTextStrada().contains(QStringLiteral("Lunii")));
    const TParcela* c = d.First()->Parcele.GetParcela(1);
    ASSERT_TRUE(c && !c->IsTeren());
    EXPECT_EQ(c->Address().GetTextStrada().contains(QStringLiteral("Lunii")), shared) << c->Address().GetTextStrada().toStdString();
    EXPECT_EQ(c->Address().PostalNumber, shared ? QStringLiteral("12") : QStringLiteral("3"));
  }
  ResetVocabRegisters();
}

TEST_F(CMSyncTest, AcceptedMessagesKeepOnlyTheWarningRange) {
  rows.SetCell(16, 1, QStringLiteral("12,505,600"));
  rows.SetCell(16, 2, QStringLiteral("562,499,500"));
  EXPECT_EQ(CleanMsgAcceptCM(rows, 1, 2), 2);
  EXPECT_EQ(rows.Cell(16, 1), QStringLiteral("505"));
  EXPECT_EQ(rows.Cell(16, 2), QStringLiteral("562,500"));
  EXPECT_TRUE(rows.Modified());
  // A clean cell is left as it is.
  EXPECT_EQ(CleanMsgAcceptCM(rows, 1, 2), 0);
}

}  // namespace
namespace {

// Answers the continuable questions from a queue of (answer, box ticked).
// Rows pasted from a sector and from a UAT table take this table's columns
// inside the pasted block only.
TEST_F(CMSyncTest, PastedSectorAndUATRowsTakeThisTablesColumns) {
  rows.SetRowCount(4);
  TImobil one;
  one.FImobilType = 2;  // a sector's single property
  const QString cg = one.SaveToCsvString(u',');
  ASSERT_TRUE(cg.startsWith(QStringLiteral("CG,"))) << cg.toStdString();
  for (int r = 1; r <= 3; ++r) {
    rows.SetCell(wcImobil, r, cg);
    rows.SetCell(16, r, QStringLiteral("nota %1").arg(r));
    rows.SetCell(11, r, QStringLiteral("titular %1").arg(r));
  }
  // Sector rows 1..2 pasted over columns 1..16.
  EXPECT_GT(AdaptPastedRowsCM(Editor(), cmtSC, 1, 1, 16, 2), 0);
  for (int r = 1; r <= 2; ++r) {
    TImobile list;
    ASSERT_TRUE(list.LoadFromCsvString(rows.Cell(wcImobil, r), u',')) << rows.Cell(wcImobil, r).toStdString();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(rows.Cell(15, r), QStringLiteral("nota %1").arg(r));
    EXPECT_TRUE(rows.Cell(16, r).isEmpty());
    EXPECT_EQ(rows.Cell(11, r), QStringLiteral("titular %1").arg(r));  // a sector's holders stay
  }
  EXPECT_EQ(rows.Cell(wcImobil, 3), cg);  // outside the block
  EXPECT_EQ(AdaptPastedRowsCM(Editor(), cmtSC, 11, 3, 14, 3), 0);  // neither column 10 nor 16
  // A UAT row's notes (its column 11) into the working notes.
  EXPECT_EQ(AdaptPastedRowsCM(Editor(), cmtUAT, 11, 3, 11, 3), 2);
  EXPECT_EQ(rows.Cell(15, 3), QStringLiteral("titular 3"));
  EXPECT_TRUE(rows.Cell(11, 3).isEmpty());
  // This table's own rows and a block without those columns: nothing.
  EXPECT_EQ(AdaptPastedRowsCM(Editor(), cmtUAT, 1, 1, 9, 2), 0);
  EXPECT_EQ(AdaptPastedRowsCM(Editor(), cmtNone, 1, 1, 16, 3), 0);
}

class TContSink : public cmtest::TCMSink {
 public:
  std::deque<std::pair<int, bool>> cont;
  QStringList asked;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    asked << text;
    if (cont.empty()) return checked = false, mrNo;
    const auto [a, c] = cont.front();
    cont.pop_front();
    checked = c;
    return a;
  }
};

TPerson Pers(const char* last, const char* first, const char* cnp, const char* phone) {
  TPerson p;
  p.PersType = 0;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QString::fromUtf8(first));
  p.CnpCui = QString::fromUtf8(cnp);
  p.Phone = QString::fromUtf8(phone);
  return p;
}

QString PersCell(std::initializer_list<TPerson> ps) {
  TPersonList l;
  for (const TPerson& p : ps) l.Add(p);
  return l.SaveToCsvString(u',');
}

class CMPersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMsgSink(&sink);
    // Row 1 holds the edited person; row 2 the same name with old data,
    // row 3 the same CNP under another name, row 4 the same data already,
    // row 5 the same name again.
    TMemRowStore fresh(kCadMultiColCount, 6);
    fresh.SetCell(11, 1, PersCell({edited}));
    fresh.SetCell(11, 2, PersCell({Pers("Vlad", "Ana", "", ""), Pers("POP", "ION", "1800101123456", "0700")}));
    fresh.SetCell(11, 3, PersCell({Pers("POPA", "IOAN", "1800101123456", "")}));
    fresh.SetCell(11, 4, PersCell({edited}));
    fresh.SetCell(11, 5, PersCell({Pers("POP", "ION", "", "")}));
    rows.TakeRows(fresh);
    for (int r = 0; r < rows.RowCount(); ++r) before << rows.Cell(11, r);
  }
  void TearDown() override { SetMsgSink(nullptr); }
  // Whether row r now holds the edited person's data.
  bool HasEdited(int r) const {
    TPersonList l;
    l.LoadFromCsvString(rows.Cell(11, r), u',');
    for (int i = 0; i < l.Count(); ++i)
      if (l.GetPerson(i).IsEqualWith(edited)) return true;
    return false;
  }
  TPerson edited = Pers("POP", "ION", "1800101123456", "0744");
  TContSink sink;
  TMemRowStore rows{kCadMultiColCount, 2};
  QStringList before;
};

TEST_F(CMPersTest, PersonCarriedOnlyWhereAnswered) {
  // Yes on row 2 (name), No on row 3 (CNP), Yes on row 5.
  sink.cont = {{mrYes, false}, {mrNo, false}, {mrYes, false}};
  QList<int> written;
  EXPECT_EQ(UpdatePersInOtherRowsCM(rows, edited, 1, &written), 2);
  ASSERT_EQ(sink.asked.size(), 3);
  EXPECT_TRUE(sink.asked[0].contains(QStringLiteral("acelaşi nume")) && sink.asked[0].contains(QStringLiteral("rândul 2")))
      << sink.asked[0].toStdString();
  EXPECT_TRUE(sink.asked[1].contains(QStringLiteral("CNP/CUI: 1800101123456"))) << sink.asked[1].toStdString();
  EXPECT_EQ(written, (QList<int>{2, 5}));
  EXPECT_TRUE(HasEdited(2));
  EXPECT_FALSE(HasEdited(3));
  EXPECT_TRUE(HasEdited(5));
  // The other person of row 2 stays.
  EXPECT_TRUE(rows.Cell(11, 2).contains(QStringLiteral("Vlad"), Qt::CaseInsensitive));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  for (int r = 0; r < rows.RowCount(); ++r) EXPECT_EQ(rows.Cell(11, r), before[r]) << r;
}

TEST_F(CMPersTest, BoxAndCancelEndTheQuestions) {
  // Cancel at once: nothing written, no step.
  sink.cont = {{mrCancel, false}};
  EXPECT_EQ(UpdatePersInOtherRowsCM(rows, edited, 1), 0);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  // No with the box ticked: No to every later one, asked once.
  sink.asked.clear();
  sink.cont = {{mrNo, true}};
  EXPECT_EQ(UpdatePersInOtherRowsCM(rows, edited, 1), 0);
  EXPECT_EQ(sink.asked.size(), 1);
  // Yes with the box ticked: every candidate replaced, asked once.
  sink.asked.clear();
  sink.cont = {{mrYes, true}};
  EXPECT_EQ(UpdatePersInOtherRowsCM(rows, edited, 1), 3);
  EXPECT_EQ(sink.asked.size(), 1);
  for (int r : {2, 3, 5}) EXPECT_TRUE(HasEdited(r)) << r;
  // Yes then Cancel: the first replacement stays, the run ends.
  SetUp();
  sink.asked.clear();
  sink.cont = {{mrYes, false}, {mrCancel, false}};
  EXPECT_EQ(UpdatePersInOtherRowsCM(rows, edited, 1), 1);
  EXPECT_EQ(sink.asked.size(), 2);
  EXPECT_TRUE(HasEdited(2));
  EXPECT_FALSE(HasEdited(5));
}

}  // namespace
namespace {

class CMRowSaveTest : public cmtest::CMFixture {};

TEST_F(CMRowSaveTest, SaveWritesOneStepAndMarksOnlyAChange) {
  TCMEditor& ed = Editor();
  TMemRowStore fresh(kCadMultiColCount, 3);
  fresh.SetCell(2, 1, QStringLiteral("1"));
  fresh.SetCell(13, 1, QStringLiteral("vechi"));
  fresh.SetCell(11, 2, PersCell({Pers("POP", "ION", "", "")}));
  rows.TakeRows(fresh);
  // The same text: nothing written, not modified.
  EXPECT_FALSE(OnRowWindowSavedCM(ed, 13, 1, QStringLiteral("vechi")));
  EXPECT_FALSE(ed.Modified());
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  // No such data row.
  EXPECT_FALSE(OnRowWindowSavedCM(ed, 13, 7, QStringLiteral("x")));
  EXPECT_FALSE(OnRowWindowSavedCM(ed, 13, 0, QStringLiteral("x")));
  EXPECT_FALSE(ed.Modified());
  // A change: one step, modified.
  EXPECT_TRUE(OnRowWindowSavedCM(ed, 13, 1, QStringLiteral("nou")));
  EXPECT_EQ(rows.Cell(13, 1), QStringLiteral("nou"));
  EXPECT_TRUE(ed.Modified());
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  // A persons list: the person carried to row 2 (answered Yes) in the same step.
  TContSink cont;
  cont.cont = {{mrYes, false}};
  SetMsgSink(&cont);
  const TPerson edited = Pers("POP", "ION", "1800101123456", "0744");
  EXPECT_TRUE(OnRowWindowSavedCM(ed, 11, 1, PersCell({edited})));
  EXPECT_EQ(cont.asked.size(), 1);
  EXPECT_TRUE(rows.Cell(11, 2).contains(QStringLiteral("0744")));
  EXPECT_EQ(rows.UndoStack()->Index(), 2);
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.Cell(11, 1).isEmpty());
  EXPECT_FALSE(rows.Cell(11, 2).contains(QStringLiteral("0744")));
  SetMsgSink(&sink);
}

}  // namespace
}  // namespace plovit::cadastre::editing
