// The individual units' rows: records, the sort key and both sorts, common
// parts, totals and notation changes (exact and real), and the check in its
// order with the faulty cell.
#include <gtest/gtest.h>

#include "FctStr.h"
#include "MsgVUD.h"
#include "QuotaVUD.h"
#include "UnitRows.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

const QString kFrac = QString::fromUtf8("Cotă fracţionară");
const QString kPct = QString::fromUtf8("Cotă procentuală");
const QString kArea = QString::fromUtf8("Cotă suprafaţă");

TUnitRow Row(const QString& id, const QString& ap, const QString& sutila, const QString& type,
             const QString& pc, const QString& ti = QString(), const QString& sconstr = QString()) {
  TUnitRow r;
  r[ucIdent] = id;
  r[ucAp] = ap;
  r[ucSutila] = sutila;
  r[ucSconstr] = sconstr;
  r[ucTipCota] = type;
  r[ucCotaPC] = pc;
  r[ucCotaTI] = ti;
  r[ucMent] = QStringLiteral("apartament");
  return r;
}

TUnitRow Key(const QString& tr, const QString& sc, const QString& et, const QString& ap) {
  TUnitRow r;
  r[ucTronson] = tr, r[ucSc] = sc, r[ucEt] = et, r[ucAp] = ap;
  return r;
}

class UnitRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { cadastre::ResetVudGlobals(); }
  void TearDown() override { cadastre::ResetVudGlobals(); }
};

TEST_F(UnitRowsTest, RecordsRoundTripAndEmptyRowsGiveNoUnit) {
  TIUinfo u;
  u.Identifier = 7, u.NrAp = QStringLiteral("12"), u.Sc = QStringLiteral("B"), u.Et = QStringLiteral("3");
  u.Sconstr = 60.5, u.Sutila = 48.5, u.NrCamere = 2, u.TipCota = 0;
  u.CotaPartCom = QStringLiteral("1/20"), u.CotaTerenIndiv = QStringLiteral("12.5 din 250");
  u.Mentiuni = QStringLiteral("ap. cu 2 camere");
  TUnitRow r = UnitToRow(u);
  EXPECT_EQ(r[ucTipCota], kFrac);
  EXPECT_EQ(r[ucSutila], RealToStrFix(48.5, cadastre::NrZecSupUI));
  r[ucMent] = QStringLiteral("  ap.   cu 2  camere ");
  const TIUinfo back = RowToUnit(r);
  EXPECT_TRUE(back.IsEqualWith(u));

  TIUinfo zero;  // identifier, rooms and areas of 0 show empty cells and read back as 0
  const TUnitRow z = UnitToRow(zero);
  EXPECT_TRUE(z[ucIdent].isEmpty() && z[ucCamere].isEmpty() && z[ucSconstr].isEmpty() && z[ucSutila].isEmpty());
  EXPECT_TRUE(RowIsEmpty(z));
  TUnitRow bad = z;
  bad[ucIdent] = QStringLiteral("-3");
  bad[ucCamere] = QStringLiteral("x");
  EXPECT_EQ(RowToUnit(bad).Identifier, 0);
  EXPECT_EQ(RowToUnit(bad).NrCamere, 0);

  // Empty rows are no units; a building without units keeps a count of 0:
  // the empty row the dialog always shows would be a unit that fails its check.
  EXPECT_EQ(RowsToUnits({UnitToRow(u), TUnitRow(), UnitToRow(u)}).size(), 2);
  EXPECT_TRUE(RowsToUnits({TUnitRow()}).isEmpty());
  TIUinfo fromEmptyRow = RowToUnit(TUnitRow());
  EXPECT_FALSE(fromEmptyRow.IsValid(1));
}

TEST_F(UnitRowsTest, SortKeyAndBothSorts) {
  // One length for the four columns: "1", "10", "2" sort as numbers; an
  // empty cell is the padding and U+DBFF ("00" U+DBFF: after "002", before "010").
  const TUnitRows rows = {Key("", "A", "10", "1"), Key("", "A", "2", "1"), Key("", "A", "1", "10"),
                          Key("", "A", "P", "3"), Key("", "A", "S", "4"), Key("", "A", "mez", "5"),
                          Key("", "A", "d", "6"), Key("", "A", "", "7"), Key("", "A", "1", "2")};
  EXPECT_EQ(UnitSortKeyLength(rows), 3);
  EXPECT_EQ(UnitSortKey(Key("", "A", "1", "10"), 3),
            QStringLiteral("00") + QChar(0xDBFF) + QStringLiteral("00A001010"));
  EXPECT_EQ(UnitSortKey(Key("-", "A", "1", "1"), 3).left(3), QStringLiteral("0") + QChar(0xDBFF) + u'-');
  QStringList floors;
  for (int i : UnitSortOrder(rows)) floors << rows[i][ucEt] + u'/' + rows[i][ucAp];
  EXPECT_EQ(floors, (QStringList{"S/4", "d/6", "P/3", "mez/5", "1/2", "1/10", "2/1", "/7", "10/1"}));

  // Equal keys keep their order (stable), the same on every machine.
  TUnitRows same = {Key("", "", "1", "1"), Key("", "", "1", "1"), Key("", "", "1", "1")};
  same[0][ucMent] = QStringLiteral("a"), same[1][ucMent] = QStringLiteral("b"), same[2][ucMent] = QStringLiteral("c");
  EXPECT_EQ(UnitSortOrder(same), (QList<int>{0, 1, 2}));
  // Code unit order, not the locale's: "B" before "a".
  EXPECT_EQ(UnitSortOrder({Key("", "a", "", ""), Key("", "B", "", "")}), (QList<int>{1, 0}));

  TUnitRows ids = {Row("10", "", "", "", ""), Row("9", "", "", "", ""), Row("", "", "", "", ""),
                   Row("9", "x", "", "", "")};
  EXPECT_EQ(UnitIdentifierOrder(ids, true), (QList<int>{2, 1, 3, 0}));
  EXPECT_EQ(UnitIdentifierOrder(ids, false), (QList<int>{0, 1, 3, 2}));
  EXPECT_EQ(ReorderRows(ids, {3, 0})[0][ucAp], QStringLiteral("x"));
}

TEST_F(UnitRowsTest, CommonParts) {
  QStringList chosen, others;
  DistributeCommonParts({{QStringLiteral("casa scarii")}, {QStringLiteral("boxă comună")}, {QStringLiteral("Acoperiş")}},
                        chosen, others);
  EXPECT_EQ(chosen, (QStringList{QString::fromUtf8("Casa scării"), QString::fromUtf8("Acoperiş")}));
  EXPECT_EQ(others, QStringList{QString::fromUtf8("boxă comună")});
  const QStringList avail = AvailableCommonParts(chosen);
  EXPECT_EQ(avail.size(), CommonPartLabels().size() - 2);
  EXPECT_FALSE(avail.contains(QString::fromUtf8("Casa scării")));
  EXPECT_EQ(CommonPartLabels().size(), 22);
  const TLstPartiComInfo parts = CollectCommonParts(chosen, {QStringLiteral("  boxa   mare "), QStringLiteral("  ")});
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].TipParteCom, QStringLiteral("casa scarii"));
  EXPECT_EQ(parts[2].TipParteCom, QStringLiteral("boxa mare"));
}

TEST_F(UnitRowsTest, TotalsExactAndReal) {
  const struct {
    const char* name;
    TUnitRows rows;
    int col;
    bool detect, exact;
    QString total;
    int notation;
  } cases[] = {
      {"fractions exact", {Row("1", "", "", kFrac, "1/4"), Row("2", "", "", kFrac, "1/4"), Row("3", "", "", kFrac, "1/2")},
       ucCotaPC, false, true, "1/1", 0},
      {"fractions real", {Row("1", "", "", kFrac, "1/4"), Row("2", "", "", kFrac, "1/4"), Row("3", "", "", kFrac, "1/2")},
       ucCotaPC, false, false, "1.0", 0},
      {"percentages", {Row("1", "", "", kPct, "33.3"), Row("2", "", "", kPct, "33.3"), Row("3", "", "", kPct, "33.4")},
       ucCotaPC, false, false, "100", 1},
      {"percentages exact", {Row("1", "", "", kPct, "25"), Row("2", "", "", kPct, "50")}, ucCotaPC, false, true,
       "3/4", 0},
      {"area shares of one whole", {Row("1", "", "", kArea, "20 din 100"), Row("2", "", "", kArea, "30.5 din 100")},
       ucCotaPC, false, false, "50.5 din 100.0", 2},
      {"area shares of two wholes", {Row("1", "", "", kArea, "20 din 100"), Row("2", "", "", kArea, "30 din 120")},
       ucCotaPC, false, false, "0.45", 0},
      {"area shares exact", {Row("1", "", "", kArea, "20 din 100"), Row("2", "", "", kArea, "30 din 120")},
       ucCotaPC, false, true, "9/20", 0},
      {"mixed", {Row("1", "", "", kFrac, "1/4"), Row("2", "", "", kPct, "50")}, ucCotaPC, false, false, "0.75", 0},
      {"land shares in any notation", {Row("1", "", "", kPct, "", "1/3"), Row("2", "", "", kPct, "", "1/3")},
       ucCotaTI, true, false, "0.666666666667", 0},
      {"no land share", {Row("1", "", "", kPct, "10"), Row("2", "", "", kPct, "20")}, ucCotaTI, true, true, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUnitRows rows = c.rows;
    const TQuotaTotal t = CalcTotalQuota(rows, c.col, c.detect, c.exact);
    EXPECT_EQ(t.text, c.total);
    if (!t.text.isEmpty()) {
      EXPECT_EQ(t.notation, c.notation);
    }
    EXPECT_FALSE(t.overflow);
  }
  // An exact sum whose denominators leave 64 bits says so.
  TUnitRows big = {Row("1", "", "", kFrac, "1/9223372036854775783"), Row("2", "", "", kFrac, "1/9223372036854775643")};
  const TQuotaTotal o = CalcTotalQuota(big, ucCotaPC, false, true);
  EXPECT_TRUE(o.overflow);
  EXPECT_EQ(o.text, QuotaOverflowText());

  TUnitRows areas = {Row("1", "", "40.5", "", ""), Row("2", "", "", "", ""), Row("3", "", "10", "", "")};
  cadastre::NrZecSupUI = 2;
  EXPECT_EQ(TotalArea(areas, ucSutila), QStringLiteral("50.50"));
  EXPECT_EQ(TotalArea(areas, ucSconstr), QString());
  EXPECT_EQ(CommonQuotaType(areas), -1);
  EXPECT_EQ(CommonQuotaType({Row("1", "", "", kPct, ""), Row("2", "", "", kPct, "")}), 1);
  EXPECT_EQ(CommonQuotaType({Row("1", "", "", kPct, ""), Row("2", "", "", "", "")}), -1);
}

TEST_F(UnitRowsTest, NotationChangesUseEachRowsOwnBase) {
  // Typed in another notation: stored in the row's.
  TUnitRow r = Row("1", "1", "50", kFrac, "50");
  NormaliseTypedCommonShare(r);
  EXPECT_EQ(r[ucCotaPC], QStringLiteral("1/2"));
  TUnitRow none = Row("1", "1", "50", "", "50");
  NormaliseTypedCommonShare(none);
  EXPECT_EQ(none[ucCotaPC], QStringLiteral("50"));

  // A land share in another notation than the row's stays as typed.
  TUnitRow land = Row("1", "1", "50", kPct, "25", "1/3");
  ChangeRowQuotaType(land, 0);
  EXPECT_EQ(land[ucTipCota], kFrac);
  EXPECT_EQ(land[ucCotaPC], QStringLiteral("1/4"));
  EXPECT_EQ(land[ucCotaTI], QStringLiteral("1/3"));

  // All rows to percentages and back to fractions: each row keeps its own
  // denominator (1/3 and 3/8 do not take one another's base).
  TUnitRows rows = {Row("1", "1", "40", kFrac, "1/3", "1/3"), Row("2", "2", "40", kFrac, "3/8", "3/8"),
                    Row("3", "3", "40", kArea, "25 din 100", "")};
  ASSERT_TRUE(ChangeAllQuotaType(rows, 1));
  for (const TUnitRow& x : rows) EXPECT_EQ(x[ucTipCota], kPct);
  EXPECT_EQ(rows[1][ucCotaPC], QStringLiteral("37.5"));
  EXPECT_EQ(rows[2][ucCotaPC], QStringLiteral("25"));
  TUnitRows back = {Row("1", "1", "40", kFrac, "3/8"), Row("2", "2", "40", kFrac, "1/3")};
  ChangeRowQuotaType(back[0], 2);
  ChangeRowQuotaType(back[1], 2);
  ChangeRowQuotaType(back[0], 0);
  ChangeRowQuotaType(back[1], 0);
  EXPECT_EQ(back[0][ucCotaPC], QStringLiteral("3/8"));
  EXPECT_EQ(back[1][ucCotaPC], QStringLiteral("1/3"));
  // Without useful areas the total selector changes no row.
  TUnitRows empty = {Row("1", "1", "", kFrac, "1/2")};
  EXPECT_FALSE(ChangeAllQuotaType(empty, 1));
  EXPECT_EQ(empty[0][ucCotaPC], QStringLiteral("1/2"));
}

TEST_F(UnitRowsTest, CheckReachesEachMessageInOrder) {
  auto good = [](const QString& id) { return Row(id, "1", "50", kFrac, "1/2", "", "60"); };
  auto with = [&](int col, const QString& v) {
    TUnitRow r = good("2");
    r[size_t(col)] = v;
    return r;
  };
  TUnitRow noType = good("2");
  noType[ucTipCota].clear();
  const struct {
    const char* name;
    TUnitRow second;
    int msgNo, col;
  } cases[] = {
      {"identifier", with(ucIdent, ""), 2131, ucIdent},
      {"apartment", with(ucAp, " "), 213, ucAp},
      {"useful area empty", with(ucSutila, ""), 215, ucSutila},
      {"useful area text", with(ucSutila, "abc"), 215, ucSutila},
      {"useful area not below built", with(ucSutila, "60"), 228, ucSutila},
      {"no quota type", noType, 216, ucTipCota},
      {"no common share", with(ucCotaPC, ""), 217, ucCotaPC},
      {"common share not a fraction", with(ucCotaPC, "3/2"), -2, ucCotaPC},
      {"land share invalid", with(ucCotaTI, "5/0"), -2, ucCotaTI},
      {"no mentions", with(ucMent, ""), 219, ucMent},
      {"apartment too long", with(ucAp, QString(51, u'9')), 261, ucAp},
      {"old land-book number too long", with(ucCfVeche, QString(201, u'9')), 261, ucCfVeche},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUnitRows rows = {good("1"), c.second};
    TUnitCheckInput in;
    in.commonParts = 1;
    TUnitFault f;
    EXPECT_FALSE(CheckUnits(rows, in, f));
    if (c.msgNo == -2) {
      EXPECT_GT(f.msgNo, 0);
    } else {
      EXPECT_EQ(f.msgNo, c.msgNo);
    }
    EXPECT_EQ(f.row, 1);
    EXPECT_EQ(f.col, c.col);
    EXPECT_FALSE(f.inTotals);
    if (c.msgNo == 261) {
      EXPECT_EQ(f.arg2, c.col == ucAp ? QStringLiteral("50") : QStringLiteral("200"));
      EXPECT_EQ(f.arg1, UnitColumnTitle(c.col, true));
    } else if (c.msgNo > 0) {
      EXPECT_EQ(f.arg1, QStringLiteral("2"));
    }
  }
  EXPECT_EQ(UnitColumnTitle(ucAp, true), QStringLiteral("Nr. apartament"));
  EXPECT_EQ(UnitColumnTitle(ucTopo, true), QStringLiteral("Nr. Topografic"));

  TUnitCheckInput in;
  in.commonParts = 1;
  TUnitFault f;
  // A unit whose built area is 0 is not compared with its useful area; cells are normalised.
  TUnitRows rows = {good("1"), Row("2", " 2\r\n b ", "50", kFrac, "1/2", "", "")};
  EXPECT_TRUE(CheckUnits(rows, in, f)) << f.Text().toStdString();
  EXPECT_EQ(rows[1][ucAp], QStringLiteral("2 b"));
  // Empty rows are no units and are not checked.
  rows.append(TUnitRow());
  EXPECT_TRUE(CheckUnits(rows, in, f));
  // One unit only: 2125, unless a first registration, which accepts empty identifiers.
  TUnitRows one = {good("1")};
  EXPECT_FALSE(CheckUnits(one, in, f));
  EXPECT_EQ(f.msgNo, 2125);
  EXPECT_TRUE(f.onAddButton);
  in.operType = 7;
  one[0][ucIdent].clear();
  EXPECT_TRUE(CheckUnits(one, in, f));
  in.operType = 255;
  // The same identifier in rows 2 and 7.
  TUnitRows dup;
  for (int i = 1; i <= 7; ++i) dup << good(QString::number(i == 7 ? 5 : i + 10));
  dup[1][ucIdent] = QStringLiteral("5");
  EXPECT_FALSE(CheckUnits(dup, in, f));
  EXPECT_EQ(f.msgNo, 2191);
  EXPECT_EQ(f.Text(), GetMsgVUD(2191, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("7")));
  // Totals: 60 % and 50 % give 110 and 2120; the land total 2121.
  TUnitRows pct = {Row("1", "1", "50", kPct, "60"), Row("2", "2", "50", kPct, "50")};
  in.totalPC = CalcTotalQuota(pct, ucCotaPC, false, false);
  EXPECT_EQ(in.totalPC.text, QStringLiteral("110"));
  EXPECT_FALSE(CheckUnits(pct, in, f));
  EXPECT_EQ(f.msgNo, 2120);
  EXPECT_TRUE(f.inTotals);
  EXPECT_EQ(f.col, utcCotaPC);
  // A real sum of fractions is checked as a percentage.
  TUnitRows fr = {Row("1", "1", "50", kFrac, "1/2", "2/3"), Row("2", "2", "50", kFrac, "1/2", "2/3")};
  in.totalPC = CalcTotalQuota(fr, ucCotaPC, false, false);
  in.totalTI = CalcTotalQuota(fr, ucCotaTI, true, false);
  EXPECT_FALSE(CheckUnits(fr, in, f));
  EXPECT_EQ(f.msgNo, 2121);
  EXPECT_EQ(f.col, utcCotaTI);
  // An overflow is said as such, not as a share above one.
  in.totalTI = TQuotaTotal{QuotaOverflowText(), 0, true};
  EXPECT_FALSE(CheckUnits(fr, in, f));
  EXPECT_EQ(f.msgNo, 0);
  EXPECT_FALSE(f.Text().contains(QString::fromUtf8("supraunitară")));
  // No common parts: 231 with the property and the building.
  in.totalTI = TQuotaTotal();
  in.commonParts = 0;
  in.nrImob = QStringLiteral("12");
  in.numeConstr = QStringLiteral("C1");
  EXPECT_FALSE(CheckUnits(fr, in, f));
  EXPECT_EQ(f.msgNo, 231);
  EXPECT_EQ(f.Text(), GetMsgVUD(231, QStringLiteral("12"), QStringLiteral("C1")));
  EXPECT_TRUE(f.onCommonParts);
  // An empty grid is valid.
  TUnitRows none = {TUnitRow()};
  EXPECT_TRUE(CheckUnits(none, in, f));
}

TEST_F(UnitRowsTest, RenumberingCountsTheLastNumberUp) {
  EXPECT_EQ(RenumberTexts(QStringLiteral("3456-C1-U1"), 3),
            (QStringList{"3456-C1-U1", "3456-C1-U2", "3456-C1-U3"}));
  EXPECT_EQ(RenumberTexts(QStringLiteral("A09"), 3), (QStringList{"A09", "A10", "A11"}));
  EXPECT_EQ(RenumberTexts(QStringLiteral("7b"), 2), (QStringList{"7b", "8b"}));
  EXPECT_EQ(RenumberTexts(QStringLiteral("ap"), 2), (QStringList{"ap", "ap 1"}));
  EXPECT_TRUE(RenumberTexts(QStringLiteral("1"), 0).isEmpty());
}

}  // namespace
