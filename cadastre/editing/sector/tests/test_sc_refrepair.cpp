// The references of a row's registrations and contests after its deeds or
// persons are saved: a removed, an edited in place and a reordered record of
// each list, one undo step per save and none for an unchanged list, and the
// reload offered to an open window.
#include "CMTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "RegistrationList.h"
#include "SCRefRepair.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

using perstest::MakeDeed;
using perstest::MakePerson;
using perstest::U;

constexpr double kDate = 43529;
constexpr int kRow = 1;

class SCRefRepairTest : public perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    SetMsgSink(&sink);
    P = {MakePerson(pkFizica, U("Pop"), U("Ion"), U(perstest::kCnpOk)),
         MakePerson(pkFizica, U("Ilie"), U("Ana"), U(perstest::kCnpOk2)),
         MakePerson(pkFizica, U("Dan"), U("Vlad"), QString())};
    D = {MakeDeed(0, U("12"), kDate, U("Notar A")), MakeDeed(0, U("13"), kDate, U("Notar B")),
         MakeDeed(0, U("14"), kDate, U("Notar C"))};
    // R0 and R1 on deed 0 (R0 with persons 0 and 1, R1 with person 1), R2 on
    // deed 1 with person 2, R3 on deed 1 with person 1. (The table's cells
    // keep no land-book registration identifier: every registration read
    // from a cell counts as made in the program.)
    TRegistrationList regs;
    regs.Add(Reg(1, 0, {0, 1}));
    regs.Add(Reg(2, 0, {1}));
    regs.Add(Reg(3, 1, {2}));
    regs.Add(Reg(4, 1, {1}));
    TContestedList contests;
    TContested c;
    c.RefPersIndex = 1, c.RefPersChkSum = P[1].GetIdChkSum();
    contests.Add(c, false);
    rows.SetCell(wcPersoane, kRow, Persons(P));
    rows.SetCell(wcActe, kRow, Deeds(D));
    rows.SetCell(wcInscrieri, kRow, regs.SaveToCsvString(u','));
    rows.SetCell(wcContestatii, kRow, contests.SaveToCsvString(u','));
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    PersonsTest::TearDown();
  }
  TRegistration Reg(int pos, int deed, const std::vector<int>& pers) {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.Position = pos;
    r.LstRefParc = {U("TEREN")};
    r.RefDeedIndex = deed, r.RefDeedChkSum = D[size_t(deed)].GetIdChkSum();
    for (int k : pers) r.AddRefPers(k, P[size_t(k)].GetIdChkSum());
    return r;
  }
  static QString Persons(const std::vector<TPerson>& l) {
    TPersonList x;
    for (const auto& p : l) x.Add(p);
    return x.SaveToCsvString(u',');
  }
  static QString Deeds(const std::vector<TDeed>& l) {
    TDeedList x;
    for (const auto& d : l) x.Add(d, false);
    return x.SaveToCsvString(u',');
  }
  TRegistrationList Regs() const {
    TRegistrationList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcInscrieri, kRow), u','));
    return l;
  }
  TContested Contest() const {
    TContestedList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcContestatii, kRow), u','));
    return l.GetContested(0);
  }
  int Steps() const { return rows.UndoStack()->Count(); }
  // The deed index and checksum of registration i.
  std::pair<int, int32_t> DeedRef(int i) const {
    const TRegistration r = Regs().GetRegistration(i);
    return {r.RefDeedIndex, r.RefDeedChkSum};
  }
  QString PosText(int i) const { return SCRegPositionText(Regs().GetRegistration(i)); }
  QString DeedText(const TDeed& d) const { return d.GetText(true, false, false, false); }
  QString PersText(const TPerson& p) const { return p.GetTextNumeWithCnpCuiTip(true, true, U(";"), false); }

  cmtest::TCMSink sink;
  TMemRowStore rows{kSectorColCount, 2};
  std::vector<TPerson> P;
  std::vector<TDeed> D;
};

TEST_F(SCRefRepairTest, DeedsReorderedArePointedSilently) {
  const QString before = rows.Cell(wcInscrieri, kRow);
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, Deeds({D[2], D[1], D[0]})));
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_TRUE(sink.errors.isEmpty());
  EXPECT_EQ(DeedRef(0), std::make_pair(2, D[0].GetIdChkSum()));
  EXPECT_EQ(DeedRef(1), std::make_pair(2, D[0].GetIdChkSum()));
  EXPECT_EQ(DeedRef(2), std::make_pair(1, D[1].GetIdChkSum()));
  EXPECT_EQ(DeedRef(3), std::make_pair(1, D[1].GetIdChkSum()));
  EXPECT_EQ(Steps(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcInscrieri, kRow), before);
  EXPECT_EQ(rows.Cell(wcActe, kRow), Deeds(D));
}

TEST_F(SCRefRepairTest, DeedEditedInPlaceAsksOnceAndYesCarriesTheLaterRegistrations) {
  TDeed edited = D[0];
  edited.Number = U("12A");
  sink.answers = {mrYes};
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, Deeds({edited, D[1], D[2]})));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], GetQuestionVUD(342, DeedText(D[0]), DeedText(edited), U("1 partea a 2-a")));
  for (int i : {0, 1}) {
    EXPECT_EQ(DeedRef(i), std::make_pair(0, edited.GetIdChkSum())) << i;
  }
  EXPECT_EQ(DeedRef(2), std::make_pair(1, D[1].GetIdChkSum()));
  EXPECT_EQ(Steps(), 1);
}

TEST_F(SCRefRepairTest, DeedEditedInPlaceAnsweredNoAsksEachRegistration) {
  TDeed edited = D[0];
  edited.Number = U("12A");
  sink.answers = {mrNo, mrNo};
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, Deeds({edited, D[1], D[2]})));
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_TRUE(sink.questions[1].contains(U("2 partea a 2-a")));
  EXPECT_EQ(DeedRef(0), std::make_pair(0, D[0].GetIdChkSum()));
  EXPECT_EQ(DeedRef(1), std::make_pair(0, D[0].GetIdChkSum()));
}

TEST_F(SCRefRepairTest, RemovedDeedWarnsPerRegistrationAndDropsTheReference) {
  // The deed now at the old place (deed 1) is referred to already, so it is
  // not taken as the edited one.
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, Deeds({D[1], D[2]})));
  EXPECT_TRUE(sink.questions.isEmpty());
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].contains(GetWarningVUD(575, DeedText(D[0]), U("1 partea a 2-a"))));
  EXPECT_EQ(DeedRef(0), std::make_pair(-1, 0));
  EXPECT_EQ(DeedRef(1), std::make_pair(-1, 0));
  EXPECT_EQ(DeedRef(2), std::make_pair(0, D[1].GetIdChkSum()));
}

TEST_F(SCRefRepairTest, EditedDeedFoundThroughTheWindowsOldChecksums) {
  TDeed edited = D[0];
  edited.Number = U("99");
  const std::vector<int32_t> before = {D[1].GetIdChkSum(), D[2].GetIdChkSum(), D[0].GetIdChkSum()};
  sink.answers = {mrYes};
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, Deeds({D[1], D[2], edited}), &before));
  EXPECT_TRUE(sink.errors.isEmpty());
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(DeedRef(0), std::make_pair(2, edited.GetIdChkSum()));
  EXPECT_EQ(DeedRef(1), std::make_pair(2, edited.GetIdChkSum()));
}

TEST_F(SCRefRepairTest, NoDeedsLeftOrAnUnchangedListTouchOnlyWhatChanged) {
  const QString regs = rows.Cell(wcInscrieri, kRow);
  EXPECT_FALSE(ApplyDeedsSaved(rows, kRow, rows.Cell(wcActe, kRow)));
  EXPECT_FALSE(ApplyPersonsSaved(rows, kRow, rows.Cell(wcPersoane, kRow)));
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(rows.UndoStack()->IsClean());
  ASSERT_TRUE(ApplyDeedsSaved(rows, kRow, QString()));
  EXPECT_EQ(rows.Cell(wcActe, kRow), QString());
  EXPECT_EQ(rows.Cell(wcInscrieri, kRow), regs);
  EXPECT_TRUE(sink.questions.isEmpty() && sink.errors.isEmpty());
}

TEST_F(SCRefRepairTest, PersonsReorderedArePointedSilently) {
  ASSERT_TRUE(ApplyPersonsSaved(rows, kRow, Persons({P[2], P[0], P[1]})));
  EXPECT_TRUE(sink.questions.isEmpty());
  const TRegistration r0 = Regs().GetRegistration(0);
  EXPECT_EQ(r0.LstRefPersIndex, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(r0.LstRefPersChkSum, (std::vector<int32_t>{P[0].GetIdChkSum(), P[1].GetIdChkSum()}));
  EXPECT_EQ(Regs().GetRegistration(2).LstRefPersIndex, (std::vector<int32_t>{0}));
  EXPECT_EQ(Contest().RefPersIndex, 2);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(SCRefRepairTest, PersonEditedInPlaceAsksPerReference) {
  TPerson edited = P[1];
  edited.CnpCui = U("2950315400131");
  ASSERT_NE(edited.GetIdChkSum(), P[1].GetIdChkSum());
  // R0, R1, R3, then the contest.
  sink.answers = {mrYes, mrNo, mrYes, mrYes};
  ASSERT_TRUE(ApplyPersonsSaved(rows, kRow, Persons({P[0], edited, P[2]})));
  ASSERT_EQ(sink.questions.size(), 4);
  EXPECT_EQ(sink.questions[0], GetQuestionVUD(340, PersText(P[1]), PersText(edited), U("1 partea a 2-a")));
  EXPECT_EQ(sink.questions[3], GetQuestionVUD(3401, PersText(P[1]), PersText(edited), U("1")));
  EXPECT_EQ(Regs().GetRegistration(0).LstRefPersChkSum[1], edited.GetIdChkSum());
  EXPECT_EQ(Regs().GetRegistration(1).LstRefPersChkSum[0], P[1].GetIdChkSum());
  EXPECT_EQ(Contest().RefPersChkSum, edited.GetIdChkSum());
  EXPECT_EQ(Contest().RefPersIndex, 1);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(SCRefRepairTest, RemovedPersonAsksToDropEachReferenceNeverToReplace) {
  sink.answers = {mrYes, mrYes, mrNo, mrYes};
  ASSERT_TRUE(ApplyPersonsSaved(rows, kRow, Persons({P[0], P[2]})));
  ASSERT_EQ(sink.questions.size(), 4);
  const char* pos[] = {"1 partea a 2-a", "2 partea a 2-a", "4 partea a 2-a"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sink.questions[i], GetQuestionVUD(341, PersText(P[1]), U(pos[i]))) << i;
  EXPECT_EQ(sink.questions[3], GetQuestionVUD(3411, PersText(P[1]), U("1")));
  const TRegistration r0 = Regs().GetRegistration(0);
  EXPECT_EQ(r0.LstRefPersIndex, (std::vector<int32_t>{0}));
  EXPECT_EQ(Regs().GetRegistration(1).CountRefPers(), 0);
  EXPECT_EQ(Regs().GetRegistration(2).LstRefPersIndex, (std::vector<int32_t>{1}));
  EXPECT_EQ(Regs().GetRegistration(3).CountRefPers(), 1);  // answered No
  EXPECT_EQ(Contest().RefPersIndex, -1);
  EXPECT_EQ(Contest().RefPersChkSum, 0);
  rows.UndoStack()->Undo();
  EXPECT_TRUE(rows.UndoStack()->IsClean());
  EXPECT_EQ(rows.Cell(wcPersoane, kRow), Persons(P));
}

TEST_F(SCRefRepairTest, OpenWindowsAreOfferedTheirReload) {
  int regsReloads = 0, contestReloads = 0;
  QString regsGiven;
  TSCRefWindows w;
  w.RegsOpen = [](int row) { return row == kRow; };
  w.ReloadRegs = [&](int, const QString* deeds, const QString* persons, const QString& regs) {
    ++regsReloads;
    EXPECT_TRUE(deeds == nullptr && persons != nullptr);
    regsGiven = regs;
  };
  w.ContestsOpen = [](int) { return true; };
  w.ReloadContests = [&](int, const QString&, const QString&) { ++contestReloads; };
  sink.answers = {mrYes};
  ASSERT_TRUE(ApplyPersonsSaved(rows, kRow, Persons({P[2], P[0], P[1]}), &w));
  EXPECT_EQ(sink.questions, (QStringList{GetQuestionVUD(3811), GetQuestionVUD(3813)}));
  EXPECT_EQ(regsReloads, 1);
  EXPECT_EQ(regsGiven, rows.Cell(wcInscrieri, kRow));
  EXPECT_EQ(contestReloads, 0);  // answered No
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// The questions name a registration by its place counted from 1: one kept
// without its position (0) is named by its place among those of its part.
TEST(SCRegPositionText, APlaceIsCountedFromOne) {
  TRegistrationList regs;
  for (const auto& [part, pos] : {std::pair{2, 0}, std::pair{3, 0}, std::pair{2, 0}, std::pair{2, 7}}) {
    TRegistration r;
    r.LBPartType = uint8_t(part);
    r.Position = pos;
    regs.Add(r);
  }
  EXPECT_EQ(SCRegPositionText(regs, 0), QString::fromUtf8("1 partea a 2-a"));
  EXPECT_EQ(SCRegPositionText(regs, 1), QString::fromUtf8("1 partea a 3-a"));
  EXPECT_EQ(SCRegPositionText(regs, 2), QString::fromUtf8("2 partea a 2-a"));
  EXPECT_EQ(SCRegPositionText(regs, 3), QString::fromUtf8("7 partea a 2-a"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
