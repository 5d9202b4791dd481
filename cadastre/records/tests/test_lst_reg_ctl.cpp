// The registrations window's rows: loading by part, the cells, the quota
// totals, an edit moved to the other part, what is written back (empty rows
// left out, registrations of no part kept), the commands over the list, and
// the binding of a per-row window to its table row (3024).
#include <gtest/gtest.h>

#include "LstRegCtl.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "RowBinding.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::perstest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

class LstRegCtl : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMsgSink(&sink);
    persons.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
    deeds.Add(MakeDeed(0, U("12"), 43500, U("Notar A")), false);
    ctl.SetAllStrList(QString(), persons.SaveToCsvString(u','), deeds.SaveToCsvString(u','));
    ctl.List.StrLstRefParc = {U("TEREN"), U("C1")};
  }
  void TearDown() override { SetMsgSink(nullptr); }
  TRegistration Reg(uint8_t part, int pos, const QString& quota = U("1/2"), uint8_t quotaType = 0) {
    TRegistration r;
    r.LBPartType = part, r.RegType = kRegIntab, r.RightIndex = part == 2 ? 3 : 6, r.Position = pos;
    r.QuotaType = quotaType, r.Quota = quota;
    r.AddRefParc(U("TEREN"));
    r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
    r.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
    return r;
  }
  QString Text(const std::vector<TRegistration>& regs) {
    TRegistrationList l;
    for (const TRegistration& r : regs) l.Add(r);
    return l.SaveToCsvString(u',');
  }
  TErrSink sink;
  TPersonList persons;
  TDeedList deeds;
  TLstRegCtl ctl;
};

TEST_F(LstRegCtl, LoadCellsAndTotals) {
  TRegistration a = Reg(2, 1);
  a.AppNo = 55, a.AppDate = 43500;
  ASSERT_TRUE(ctl.SetStrReg(Text({Reg(3, 1), a, Reg(2, 2, U("1/4"))})));
  ASSERT_EQ(ctl.Rows2.size(), 2u);
  ASSERT_EQ(ctl.Rows3.size(), 1u);
  const QStringList c = ctl.Cells(ctl.Rows2[0].Reg);
  ASSERT_EQ(c.size(), 8);
  EXPECT_EQ(c[0], U("1"));
  EXPECT_EQ(c[1], U("55/04.02.2019"));
  EXPECT_EQ(c[2], deeds.GetDeed(0).GetTextNrDataOrg(U("/"), false));
  EXPECT_EQ(c[3], ctl.Rows2[0].Reg.GetTextRefParcSh());
  EXPECT_EQ(c[4], U("Intabulare"));
  EXPECT_EQ(c[5], U("Proprietate"));
  EXPECT_EQ(c[6], U("1/2"));
  EXPECT_TRUE(c[7].startsWith(U("Pop Ion"))) << c[7].toStdString();
  EXPECT_EQ(ctl.Cells(ctl.Rows3[0].Reg)[5], U("Ipotecă"));
  EXPECT_EQ(ctl.TotalsText(), U("T=0.75; C1=0.0"));
  EXPECT_EQ(ctl.TotalsHint(), U("Total cote pentru înscrierile cu drept de proprietate:\nT=0.75;\nC1=0.0"));
  EXPECT_FALSE(ctl.ExcessEnabled());
  uint8_t part = 2;
  int row = 1;
  ctl.PutEdited(part, row, Reg(2, 2, U("3/4")));
  EXPECT_TRUE(ctl.ExcessEnabled()) << "1/2 + 3/4 passes 1";

  // Only part III: part II keeps one empty row.
  ctl.SetStrReg(Text({Reg(3, 1)}));
  ASSERT_EQ(ctl.Rows2.size(), 1u);
  EXPECT_FALSE(ctl.Rows2[0].Has);
}

TEST_F(LstRegCtl, EditIntoTheOtherPartAndWhatIsSaved) {
  ctl.SetStrReg(Text({Reg(2, 1), Reg(2, 2), Reg(3, 1)}));
  ctl.Rows3.emplace_back();  // a free row after the data
  uint8_t part = 2;
  int row = 0;
  TRegistration r = Reg(3, 2);
  ctl.PutEdited(part, row, r);
  EXPECT_EQ(part, 3);
  EXPECT_EQ(row, 1) << "first free row after the part III data";
  EXPECT_EQ(ctl.Rows2.size(), 1u);
  EXPECT_TRUE(ctl.Modified);

  // A row added and left empty is not saved; a registration of no part is
  // kept (and is none of the grids' rows).
  TRegistration none = Reg(2, 9);
  none.LBPartType = kRegNone;
  ctl.SetStrReg(Text({Reg(2, 1), none}));
  ctl.InsertRow(2, 0);
  ASSERT_EQ(ctl.Rows2.size(), 2u);
  ASSERT_EQ(ctl.Other.size(), 1u);
  TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(ctl.SaveText(), u','));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetRegistration(0).LBPartType, 2);
  EXPECT_EQ(back.GetRegistration(1).Position, 9);
  uint8_t p = 0;
  int rr = -1;
  EXPECT_TRUE(ctl.RegIndexToRow(0, p, rr));
  EXPECT_FALSE(ctl.RegIndexToRow(1, p, rr));
  EXPECT_TRUE(ctl.FindIdChkSum(ctl.Rows2[0].Reg.GetIdChkSum(), p, rr));
  EXPECT_EQ(rr, 0);
}

TEST_F(LstRegCtl, SimplifyRenumberSort) {
  ctl.SetStrReg(Text({Reg(2, 5, U("2/4")), Reg(2, 3, U("3/9")), Reg(2, 1, U("1/2")), Reg(3, 2, U("50"), 1),
                      Reg(3, 1, U("a/b"))}));
  int changed = 0, fractions = 0;
  ctl.Simplify(changed, fractions);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(fractions, 4) << "the unreadable fraction counts";
  EXPECT_EQ(ctl.Rows2[0].Reg.Quota, U("1/2"));
  EXPECT_EQ(ctl.Rows2[1].Reg.Quota, U("1/3"));
  EXPECT_EQ(ctl.Rows3[0].Reg.Quota, U("50"));
  EXPECT_EQ(ctl.Rows3[1].Reg.Quota, U("a/b"));
  EXPECT_TRUE(ctl.Modified) << "a changed quota is a change of the window";

  ctl.Modified = false;
  ctl.Rows2.insert(ctl.Rows2.begin() + 1, TLstRegRow());
  ctl.Renumber();
  EXPECT_EQ(ctl.Rows2[0].Reg.Position, 1);
  EXPECT_EQ(ctl.Rows2[2].Reg.Position, 2);
  EXPECT_EQ(ctl.Rows2[3].Reg.Position, 3);
  EXPECT_TRUE(ctl.Modified);

  ctl.Rows2[0].Reg.Position = 9;
  ASSERT_TRUE(ctl.SortByPosition());
  ASSERT_EQ(ctl.Rows2.size(), 3u) << "the empty row is gone";
  EXPECT_EQ(ctl.Rows2[0].Reg.Position, 2);
  EXPECT_EQ(ctl.Rows2[2].Reg.Position, 9);
  EXPECT_EQ(ctl.Rows3[0].Reg.Position, 1);

  TLstRegCtl one;
  one.SetStrReg(Text({Reg(2, 1)}));
  EXPECT_FALSE(one.SortByHolders());
}

TEST_F(LstRegCtl, PasteFavouriteAndFile) {
  ctl.SetStrReg(Text({Reg(3, 1)}));
  ctl.Modified = false;
  EXPECT_EQ(ctl.Paste(3, 1, {Reg(2, 1), Reg(2, 2), Reg(2, 3)}), 3);
  ASSERT_EQ(ctl.Rows3.size(), 4u) << "three rows taken";
  EXPECT_FALSE(ctl.Rows3[1].Has) << "none written into part III";
  EXPECT_TRUE(ctl.Modified);

  uint8_t part = 0;
  int row = -1;
  ASSERT_TRUE(ctl.PutFavorite(Reg(3, 4), part, row));
  EXPECT_EQ(part, 3);
  EXPECT_EQ(row, 1);
  TRegistration none;
  EXPECT_FALSE(ctl.PutFavorite(none, part, row));

  const QString data = test::SourceDir() + U("/cadastre/model/tests/data/");
  const int before = ctl.Count();
  EXPECT_FALSE(ctl.AppendFromFile(data + U("ancpi_cg.xml")));
  EXPECT_TRUE(sink.errors.isEmpty());
  ctl.Modified = false;
  ASSERT_TRUE(ctl.AppendFromFile(data + U("ancpi_cg.cgxml")));
  EXPECT_TRUE(ctl.Modified) << "a load is a change of the window";
  EXPECT_EQ(ctl.Count(), before + 2);
  EXPECT_TRUE(ctl.Rows3[0].Has) << "appended after the data rows";
}

TEST(RowBinding, WritesOnlyWhileTheRowHoldsItsIdentifier) {
  TErrSink sink;
  SetMsgSink(&sink);
  QStringList ids = {U("head"), U("100"), U("200")};
  QStringList written;
  int current = -1;
  TRowHost host;
  host.RowCount = [&] { return int(ids.size()); };
  host.Cell = [&](int col, int row) { return col == kRowIdCol ? ids.value(row) : QString(); };
  host.WriteCell = [&](int col, int row, const QString& t) { written << QString::number(col) + u':' + QString::number(row) + u'=' + t; };
  host.SetCurrentCell = [&](int, int row) { current = row; };
  host.Tag = [] { return int32_t(77); };
  TRowBinding b(host, 13, 2);
  EXPECT_EQ(b.IdTeren(), U("200"));
  EXPECT_EQ(b.Tag(), 77);
  b.Activate();
  EXPECT_EQ(current, 2);
  EXPECT_TRUE(b.Write(U("x")));
  EXPECT_EQ(written, QStringList{U("13:2=x")});
  ids.swapItemsAt(1, 2);  // the table sorted
  EXPECT_FALSE(b.Write(U("y")));
  ids.removeLast();  // the row gone
  EXPECT_FALSE(b.Write(U("z")));
  EXPECT_EQ(written.size(), 1);
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].startsWith(U("Rubrica alocată nu mai corespunde")));
  // No handler: nothing to write, the window just closes.
  EXPECT_TRUE(TRowBinding(TRowHost{}, 13, 2).Write(U("w")));
  SetMsgSink(nullptr);
}


TEST(RowBinding, SeveralCellsAreOneStepAndARowThatMovedTouchesNothing) {
  TErrSink sink;
  SetMsgSink(&sink);
  QStringList ids = {U("head"), U("L7"), U("L8")};
  QStringList log;
  TRowHost host;
  host.RowCount = [&] { return int(ids.size()); };
  host.Cell = [&](int col, int row) { return col == kRowIdCol ? ids.value(row) : QString(); };
  host.WriteCell = [&](int col, int row, const QString& t) {
    log << QString::number(col) + u':' + QString::number(row) + u'=' + t;
  };
  host.Group = [&](bool open) { log << (open ? U("open") : U("close")); };
  TRowBinding b(host, 10, 1);
  b.SetRefusalMsg(3025);
  int outline = 0;
  const QList<QPair<int, QString>> cells{{4, U("990")}, {5, U("Str. Lunii")}};
  EXPECT_TRUE(b.WriteCells(cells, [&] { log << U("outline"), ++outline; }));
  EXPECT_EQ(log, (QStringList{U("open"), U("outline"), U("4:1=990"), U("5:1=Str. Lunii"), U("close")}));
  // The work renumbered, then the row deleted: 3025, no step opened, the
  // row's outline never touched.
  log.clear();
  ids[1] = U("L9");
  EXPECT_FALSE(b.WriteCells(cells, [&] { ++outline; }));
  ids.removeAt(1);
  EXPECT_FALSE(b.WriteCells(cells, [&] { ++outline; }));
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(outline, 1);
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].contains(U("numărul lucrării"))) << sink.errors[0].toStdString();
  SetMsgSink(nullptr);
}

}  // namespace
