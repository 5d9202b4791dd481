// The rows of the coordinate dialogs: the accept of an outline reaches each
// message and question in its order with the cell it points at, a refused
// accept leaves the parcel as it was, the inventory takes 0 or 1 point, and
// spreadsheet pastes with decimal points and commas.
#include "CooRows.h"

#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

// The outline of a square 20 m wide in Stereo '70 (inside the country).
TCooRows Square(const QString& prefix = QStringLiteral("")) {
  return {{prefix + "1", "500000", "400000"},
          {prefix + "2", "500020", "400000"},
          {prefix + "3", "500020", "400020"},
          {prefix + "4", "500000", "400020"}};
}

struct Outcome {
  bool accepted = false;
  QStringList shown;     // "E101", "Q330", ...
  QList<TCooCell> cells; // every cell selected
};

int NumberOf(const QString& text) {
  // The shown texts are the table's; find which number gave it.
  for (int n : {101, 102, 103, 104, 105, 106, 107})
    if (text == GetMsgVUD(n) || (n == 107 && text.startsWith(QString::fromUtf8("Numărul ")))) return n;
  for (int n : {330, 331, 332, 333, 334, 339}) {
    const QString q = GetQuestionVUD(n);
    if (text.startsWith(q.section(QStringLiteral("..."), 0, 0)) && text.endsWith(q.section(QStringLiteral("..."), -1)))
      return n;
  }
  return -1;
}

Outcome RunParc(const TCooRows& rows, TCooParcOptions o, QList<int> answers, TParcela* target = nullptr) {
  vocabtest::TRecordingSink sink;
  sink.answers = answers;
  TParcela local;
  TParcela& t = target ? *target : local;
  Outcome r;
  r.accepted = AcceptCooParc(rows, o, t, [&](const TCooCell& c) { r.cells << c; });
  for (const auto& s : sink.shown) r.shown << (s.kind == "error" ? "E" : "Q") + QString::number(NumberOf(s.text));
  return r;
}

class CooRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVudGlobals();
    ResetModelSettings();
    GWorkWithPts = true;  // the points carry names
  }
  void TearDown() override {
    ResetVudGlobals();
    ResetModelSettings();
  }
};

TEST_F(CooRowsTest, AcceptReachesEachCheckInOrderWithItsCell) {
  struct Case {
    const char* name;
    TCooRows rows;
    bool allowDbl;
    QList<int> answers;
    QStringList shown;
    bool accepted;
    TCooCell last;  // the last cell selected (Row -1: none)
  };
  TCooRows repeat = {{"1", "500000", "400000"}, {"2", "500000", "400000"}, {"3", "500020", "400020"}};
  TCooRows onlyName = Square();
  onlyName.insert(2, {"x", "", ""});
  TCooRows onlyCoo = Square();
  onlyCoo.insert(1, {"", "500010", "400000"});
  TCooRows badEast = Square();
  badEast[3].East = "4000a0";
  TCooRows line = {{"1", "500000", "400000"}, {"2", "500010", "400000"}, {"3", "500020", "400000"}};
  TCooRows dbl = Square();
  dbl[3].Name = "2";
  // Points 1 and 4 of six share coordinates: three apart, past the interval.
  TCooRows six = {{"1", "500000", "400000"}, {"2", "500010", "399990"}, {"3", "500020", "400000"},
                  {"4", "500000", "400000"}, {"5", "500020", "400020"}, {"6", "500000", "400020"}};
  // Points 2 and 4 of five share coordinates: two apart, within the interval.
  TCooRows near = {{"1", "500000", "400000"}, {"2", "500000", "400020"}, {"3", "500020", "400020"},
                   {"4", "500000", "400020"}, {"5", "500020", "400000"}};
  TCooRows bow = {{"1", "500000", "400000"}, {"2", "500020", "400040"}, {"3", "500000", "400040"},
                  {"4", "500010", "400000"}};
  TCooRows zero = Square();
  zero[2].East = "0";
  TCooRows abroad = Square();
  for (auto& r : abroad) r.North = QString::number(r.North.toDouble() + 2000000);
  const Case cases[] = {
      {"empty table", {}, false, {}, {"E104"}, false, {false, -1, -1}},
      {"a repeat dropped leaves two points", repeat, false, {}, {"E105"}, false, {false, -1, -1}},
      {"a row with only a name", onlyName, false, {}, {"E102"}, false, {false, 2, kCooColNorth}},
      {"a row with only coordinates", onlyCoo, false, {}, {"E101"}, false, {false, 1, kCooColName}},
      {"an East that is not a number", badEast, false, {}, {"E103"}, false, {false, 3, kCooColEast}},
      {"no area", line, false, {}, {"E106"}, false, {false, -1, -1}},
      {"a name twice, not allowed", dbl, false, {}, {"E107"}, false, {false, 3, kCooColName}},
      {"a name twice, allowed, Yes", dbl, true, {6}, {"Q330"}, true, {false, 3, kCooColName}},
      {"a name twice, allowed, No", dbl, true, {7}, {"Q330"}, false, {false, 3, kCooColName}},
      {"same place three apart passes", six, false, {}, {}, true, {false, -1, -1}},
      {"same place two apart asks", near, false, {7}, {"Q331"}, false, {false, 3, kCooColName}},
      {"crossing sides", bow, false, {6}, {"Q332"}, true, {false, 0, kCooColName}},
      {"a zero coordinate, Yes to each", zero, false, {6, 6, 6}, {"Q332", "Q333", "Q334"}, true, {false, 2, kCooColName}},
      {"outside the country, No", abroad, false, {7}, {"Q334"}, false, {false, 0, kCooColName}},
  };
  for (const Case& c : cases) {
    TCooParcOptions o;
    o.AllowDblNr = c.allowDbl;
    const Outcome r = RunParc(c.rows, o, c.answers);
    EXPECT_EQ(r.shown, c.shown) << c.name;
    EXPECT_EQ(r.accepted, c.accepted) << c.name;
    if (c.last.Row < 0) {
      EXPECT_TRUE(r.cells.isEmpty()) << c.name;
    } else {
      ASSERT_FALSE(r.cells.isEmpty()) << c.name;
      EXPECT_EQ(r.cells.last().Row, c.last.Row) << c.name;
      EXPECT_EQ(r.cells.last().Col, c.last.Col) << c.name;
      EXPECT_FALSE(r.cells.last().Zone) << c.name;
    }
  }
}

TEST_F(CooRowsTest, AcceptedOutlineKeepsNorthAsYAndTheBuildingNumber) {
  TParcela p;
  p.SetIsTeren(false);
  p.FNumar = 3;
  p.FCadHnd = "2A";
  p.FColor = 0x123456;
  TCooParcOptions o;
  o.IsTeren = false;
  o.NrConstr = 7;
  const Outcome r = RunParc(Square("P"), o, {}, &p);
  ASSERT_TRUE(r.accepted) << r.shown.join(',').toStdString();
  ASSERT_EQ(p.CountPoint(), 4);
  EXPECT_EQ(p.GetPoint(1).FNoPt, "P2");
  EXPECT_DOUBLE_EQ(p.GetPoint(1).Y, 500020);  // North
  EXPECT_DOUBLE_EQ(p.GetPoint(1).X, 400000);  // East
  EXPECT_EQ(p.FNumar, 7);
  EXPECT_EQ(p.FCadHnd, "2A");
  EXPECT_EQ(p.FColor, 0x123456);
  EXPECT_DOUBLE_EQ(p.FYmax, 500020);
}

TEST_F(CooRowsTest, RefusedAcceptLeavesTheParcelAsItWas) {
  TParcela p;
  for (const auto& r : Square("A")) p.AddPoint({r.Name, 0, r.East.toDouble(), r.North.toDouble()});
  p.SubParceleList.Add(TSubParcela{});
  const QString before = p.SaveToCsvString(u';');
  TCooRows rows = Square("B");
  rows.push_back({"5", "500010", ""});  // East missing
  const Outcome r = RunParc(rows, {}, {}, &p);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.shown, QStringList{"E103"});
  EXPECT_EQ(p.SaveToCsvString(u';'), before);
  // A No to a question leaves it too.
  TCooRows dbl = Square();
  dbl[3].Name = "2";
  TCooParcOptions o;
  o.AllowDblNr = true;
  EXPECT_FALSE(RunParc(dbl, o, {7}, &p).accepted);
  EXPECT_EQ(p.SaveToCsvString(u';'), before);
}

TEST_F(CooRowsTest, ZoneRowsAreCheckedAndBecomeTheExtent) {
  TCooParcOptions o;
  o.ShowZone = true;
  o.UsePointsSize = false;
  o.ZoneRows = {{"Minim", "499990", ""}, {"Maxim", "500030", "400030"}};
  Outcome r = RunParc(Square(), o, {});
  EXPECT_EQ(r.shown, QStringList{"E103"});
  ASSERT_FALSE(r.cells.isEmpty());
  EXPECT_TRUE(r.cells.last().Zone);
  EXPECT_EQ(r.cells.last().Row, 0);

  // A zone that leaves point 3 outside asks 339 on that point's row.
  o.ZoneRows = {{"Minim", "499990", "399990"}, {"Maxim", "500030", "400010"}};
  r = RunParc(Square(), o, {7});
  EXPECT_EQ(r.shown, QStringList{"Q339"});
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.cells.last().Row, 2);

  TParcela p;
  o.ZoneRows = {{"Minim", "500030", "400030"}, {"Maxim", "499990", "399990"}};  // given the other way round
  r = RunParc(Square(), o, {}, &p);
  ASSERT_TRUE(r.accepted) << r.shown.join(',').toStdString();
  EXPECT_FALSE(p.FUsePointsSize);
  EXPECT_DOUBLE_EQ(p.FXmin, 399990);
  EXPECT_DOUBLE_EQ(p.FXmax, 400030);
  EXPECT_DOUBLE_EQ(p.FYmin, 499990);
  EXPECT_DOUBLE_EQ(p.FYmax, 500030);
}

TEST_F(CooRowsTest, ZoneFromTheGridAndFromAPickedLine) {
  TCooRows rows = Square();
  rows.push_back({"", "", ""});
  rows.push_back({"5", "499000", ""});
  const TCooZone z = ZoneFromRows(rows);
  EXPECT_DOUBLE_EQ(z.MinN, 499000);
  EXPECT_DOUBLE_EQ(z.MaxN, 500020);
  EXPECT_DOUBLE_EQ(z.MinE, 400000);
  EXPECT_DOUBLE_EQ(z.MaxE, 400020);
  const TCooZone none = ZoneFromRows({});
  EXPECT_EQ(none.MinN, 0);
  EXPECT_EQ(none.MaxE, 0);
  // x is East, y North; the smaller of each into row 0.
  const TCooZone l = ZoneFromLine(400050, 500001, 400010, 500090);
  EXPECT_DOUBLE_EQ(l.MinN, 500001);
  EXPECT_DOUBLE_EQ(l.MinE, 400010);
  EXPECT_DOUBLE_EQ(l.MaxN, 500090);
  EXPECT_DOUBLE_EQ(l.MaxE, 400050);
}

TEST_F(CooRowsTest, InventoryTakesNoneOrOnePointAndAsksItsQuestions) {
  vocabtest::TRecordingSink sink;
  TParcela p;
  p.AddPoint(1, 2);
  EXPECT_TRUE(AcceptCooInv({}, p, {}));
  EXPECT_EQ(p.CountPoint(), 0);
  EXPECT_TRUE(AcceptCooInv({{"S1", "500000", "400000"}}, p, {}));
  ASSERT_EQ(p.CountPoint(), 1);
  EXPECT_DOUBLE_EQ(p.GetPoint(0).Y, 500000);
  EXPECT_TRUE(sink.shown.isEmpty());

  struct Case {
    const char* name;
    TCooRows rows;
    QList<int> answers;
    QStringList shown;
    bool accepted;
  };
  TCooRows far = {{"A", "500000", "400000"}, {"B", "500100", "400000"}, {"C", "500200", "400000"},
                  {"D", "500300", "400000"}, {"E", "500000", "400000"}};
  const Case cases[] = {
      {"a name twice", {{"A", "500000", "400000"}, {"A", "500100", "400000"}}, {7}, {"Q330"}, false},
      {"same place far apart", far, {7}, {"Q331"}, false},
      {"same place far apart, Yes", far, {6}, {"Q331"}, true},
      {"a zero", {{"A", "0", "400000"}, {"B", "500000", "400000"}}, {6, 6}, {"Q333", "Q334"}, true},
      {"abroad", {{"A", "900000", "400000"}}, {7}, {"Q334"}, false},
      {"half a row", {{"A", "500000", ""}}, {}, {"E103"}, false},
  };
  for (const Case& c : cases) {
    vocabtest::TRecordingSink s;
    s.answers = c.answers;
    TParcela t;
    t.AddPoint(7, 7);
    const bool ok = AcceptCooInv(c.rows, t, {});
    QStringList shown;
    for (const auto& m : s.shown) shown << (m.kind == "error" ? "E" : "Q") + QString::number(NumberOf(m.text));
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(ok, c.accepted) << c.name;
    if (!ok) { EXPECT_EQ(t.CountPoint(), 1) << c.name; }  // untouched
  }
}

TEST_F(CooRowsTest, NumbersWithPointsAndCommas) {
  struct Case {
    const char* text;
    TCooNum kind;
    double value;
  };
  const Case cases[] = {
      {" 500123.456 ", TCooNum::Ok, 500123.456}, {"500123,456", TCooNum::Ok, 500123.456},
      {"-0,5", TCooNum::Ok, -0.5},               {"", TCooNum::Empty, 0},
      {"500.123,456", TCooNum::Bad, 0},          {"1,234,567", TCooNum::Bad, 0},
      {"12a", TCooNum::Bad, 0},                  {"4e39", TCooNum::Bad, 0},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(ReadCooNumber(QString::fromLatin1(c.text), kCooColBound, v), c.kind) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST_F(CooRowsTest, SpreadsheetPasteOfThreeColumns) {
  TCooRows rows;
  ASSERT_TRUE(PasteCooRows("1\t500000.25\t400000.5\r\n2\t500010.75\t400001\r\n\r\n", rows, nullptr));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0], (TCooRow{"1", "500000.25", "400000.5"}));
  // A Romanian spreadsheet: decimal commas, taken as marks.
  ASSERT_TRUE(PasteCooRows("1\t500000,25\t400000,5\n2\t500010,75\t400001\n", rows, nullptr));
  EXPECT_EQ(rows[1], (TCooRow{"2", "500010.75", "400001"}));
  // Two columns: North and East.
  ASSERT_TRUE(PasteCooRows("500000,25\t400000,5", rows, nullptr));
  EXPECT_EQ(rows[0], (TCooRow{"", "500000.25", "400000.5"}));

  // A grouped number is refused, naming its line and column; nothing taken.
  TCooPasteFault f;
  rows = {{"keep", "1", "2"}};
  EXPECT_FALSE(PasteCooRows("1\t500000,25\t400000,5\n2\t500.010,75\t400001\n", rows, &f));
  EXPECT_EQ(f.Line, 1);
  EXPECT_EQ(f.Col, kCooColNorth);
  EXPECT_EQ(f.Text, "500.010,75");
  EXPECT_EQ(rows, (TCooRows{{"keep", "1", "2"}}));
  EXPECT_FALSE(PasteCooRows("1\t2\t3\t4", rows, &f));
  EXPECT_EQ(f.Col, -1);
  EXPECT_EQ(f.Columns, 4);
}

TEST_F(CooRowsTest, CellTextsAndRequestLines) {
  RoundCoo = true;
  NrZecCoo = 3;
  EXPECT_EQ(CooCellText(500000.1), "500000.100");
  EXPECT_EQ(CooPanelText(500000.1, false), "500000.1");
  EXPECT_EQ(CooPanelText(500000.1, true), "500000.100");
  EXPECT_EQ(CooPanelText(500000, false), "500000.0");
  RoundCoo = false;
  EXPECT_EQ(CooCellText(1.123456789), "1.12345679");
  EXPECT_EQ(CooCellText(2.5), "2.5");
  TParcela p;
  p.AddPoint({"A", 0, 400000.5, 500000.25});
  const TCooRows rows = CooRowsFromParcela(p);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].North, "500000.25");
  EXPECT_EQ(rows[0].East, "400000.5");
  EXPECT_EQ(CooRequestLines(11, 4294967295u, "T", "F"), (QStringList{"11", "4294967295", "T", "F"}));
  EXPECT_EQ(CooRequestLines(11, 12), (QStringList{"11", "12"}));
}

}  // namespace
}  // namespace plovit::cadastre
