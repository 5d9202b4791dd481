// The row filter over a three-row table: which rows each criterion and each
// logical condition reports, the lines bound to the cells, the closing count.
#include <QSet>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "GenCMFilter.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

TImobil* Prop(const QString& ie, const QList<double>& subAreas, double legal = 0) {
  auto* im = new TImobil;
  im->FNrIE = ie;
  im->FNrCF = ie;
  if (legal > 0) im->FHasSlegTeren = true, im->FSlegTeren = legal;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  int n = 1;
  for (double a : subAreas)
    land->SubParceleList.Add(modeltest::Sub(QString::number(n++), a, 0, QStringLiteral("A")));
  im->Parcele.Add(land);
  return im;
}

// Row 1: one property (100 m², legal area), Popescu, a deed with a value,
// a deposited file. Row 2: two properties of 300 m², the deceased Ionescu,
// no deeds, no file data. Row 3: one property of 250 m² in two sub-parcels,
// no persons, a file with a deposit date only.
class CMFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    TMemRowStore fresh(kCadMultiColCount, 4);
    {
      TImobile im;
      im.Add(Prop(QStringLiteral("50121"), {100}, 90));
      TPersonList p;
      p.Add(perstest::MakePerson(pkFizica, QStringLiteral("Popescu"), QStringLiteral("Ana"), QString()));
      TDeedList d;
      TDeed deed = perstest::MakeDeed(2, QStringLiteral("1234"), 45000, QStringLiteral("BNP Ionescu"));
      deed.CurrencyType = 13, deed.CurrencyAmount = 100;
      d.Add(deed, false);
      TInfoDosar f;
      f.NrDosDep = QStringLiteral("123/2024");
      f.DataDosDep = 45010;
      Set(fresh, 1, QStringLiteral("L1"), im, p, d, f.SaveToCsvString(kCsv));
    }
    {
      TImobile im;
      im.Add(Prop(QStringLiteral("50122"), {300}));
      im.Add(Prop(QStringLiteral("60122"), {300}));
      TPersonList p;
      TPerson dead = perstest::MakePerson(pkFizica, QStringLiteral("Ionescu"), QStringLiteral("Dan"), QString());
      dead.Defunct = true;
      p.Add(dead);
      Set(fresh, 2, QStringLiteral("L2"), im, p, TDeedList(), QString());
    }
    {
      TImobile im;
      im.Add(Prop(QStringLiteral("70001"), {200, 50}));
      TInfoDosar f;
      f.DataDosDep = 45100;
      Set(fresh, 3, QStringLiteral("L3"), im, TPersonList(), TDeedList(), f.SaveToCsvString(kCsv));
    }
    rows.TakeRows(fresh);
  }
  static void Set(TMemRowStore& s, int r, const QString& nr, const TImobile& im, const TPersonList& p,
                  const TDeedList& d, const QString& dosar) {
    s.SetCell(wcIdTeren, r, nr);
    s.SetCell(wcImobil, r, im.SaveToCsvString(kCsv));
    s.SetCell(wcPersoane, r, p.Count() ? p.SaveToCsvString(kCsv) : QString());
    s.SetCell(wcActe, r, d.Count() ? d.SaveToCsvString(kCsv) : QString());
    s.SetCell(kCMColInfoDosar, r, dosar);
  }
  // The rows named by the report's head lines.
  static QSet<int> Reported(const TCMFilterRun& run) {
    QSet<int> s;
    for (const TCMReportLine& l : run.Report)
      if (!l.child && l.row > 0 && l.col < 0) s.insert(l.row);
    EXPECT_EQ(s.size(), run.Reported);
    return s;
  }
  TMemRowStore rows{kCadMultiColCount, 2};
};

TEST_F(CMFilter, IdentifierMasksInBothConditions) {
  struct Case {
    const char* mask;
    QSet<int> anyOf, allOf;
  };
  // Row 2's two properties both match "*22" and "5012*"/"6*" one each: under
  // AND a criterion must match exactly as often as the group counts.
  const Case cases[] = {
      {"50121", {1}, {1}},       {"5012*", {1, 2}, {1, 2}}, {"*22", {2}, {}},
      {"*012*", {1, 2}, {1}}, {"*", {1, 2, 3}, {1, 3}},  {"6012", {}, {}},
  };
  for (const Case& c : cases) {
    TFilterImob f;
    f.DataDepTo = f.DataDepFrom;
    f.LstNrCadIE << QString::fromLatin1(c.mask);
    EXPECT_EQ(Reported(FilterRowsCM(rows, f)), c.anyOf) << c.mask << " OR";
    f.LogConditAND = true;
    EXPECT_EQ(Reported(FilterRowsCM(rows, f)), c.allOf) << c.mask << " AND";
  }
}

TEST_F(CMFilter, AreaAndSubParcelBounds) {
  struct Case {
    double lo, hi;
    int spMin, spMax;
    QSet<int> rows;
  };
  const Case cases[] = {
      {100, 100, -1, -1, {1}},     // equal bounds: exactly that area
      {200, 100, -1, -1, {}},      // reversed: nothing
      {90, 260, -1, -1, {1, 3}},   // inside, both ends
      {0, 0, 2, -1, {}},           // maximum not set: no count fits
      {0, 0, 1, 1, {1, 2}},        // one land sub-parcel
      {0, 0, 2, 5, {3}},
  };
  for (const Case& c : cases) {
    TFilterImob f;
    f.DataDepTo = f.DataDepFrom;
    f.SupMin = c.lo, f.SupMax = c.hi, f.SubparcMin = c.spMin, f.SubparcMax = c.spMax;
    EXPECT_EQ(Reported(FilterRowsCM(rows, f)), c.rows) << c.lo << ".." << c.hi << " / " << c.spMin << ".." << c.spMax;
  }
}

TEST_F(CMFilter, PersonCriteriaSkipRowsWithoutPersons) {
  TFilterImob f;
  f.DataDepTo = f.DataDepFrom;
  f.LstPers << QStringLiteral("popescu");  // case and diacritics folded
  EXPECT_EQ(Reported(FilterRowsCM(rows, f)), (QSet<int>{1}));
  // AND: row 2's only person fails and rejects it; row 3 has no persons and
  // the group rejects nothing there.
  f.LogConditAND = true;
  EXPECT_EQ(Reported(FilterRowsCM(rows, f)), (QSet<int>{1, 3}));
  // With a property criterion as well, row 3 must still satisfy that one.
  f.LstNrCadIE << QStringLiteral("5*");
  EXPECT_EQ(Reported(FilterRowsCM(rows, f)), (QSet<int>{1}));
}

TEST_F(CMFilter, DepositDateRangeAlone) {
  TFilterImob f;
  f.DataDepFrom = 45000, f.DataDepTo = 45050;
  EXPECT_EQ(Reported(FilterRowsCM(rows, f)), (QSet<int>{1}));
  f.DataDepTo = 45200;
  EXPECT_EQ(Reported(FilterRowsCM(rows, f)), (QSet<int>{1, 3}));
}

TEST_F(CMFilter, GeneralChecksOfEachGroup) {
  enum Group { Imob, Pers, Deed, Dos };
  struct Case {
    Group g;
    int idx;
    QSet<int> rows;
  };
  const Case cases[] = {
      {Imob, 19, {1}},       // legal area set
      {Imob, 20, {2, 3}},    // no legal area
      {Imob, 10, {1, 2, 3}}, // no buildings
      {Pers, 4, {2}},        // deceased
      {Pers, 13, {1, 2}},    // no scanned file; row 3 has no persons
      {Deed, 3, {1}},        // with a value
      {Deed, 8, {1}},        // list-level: no land-book extract; only row 1 has deeds
      {Dos, 0, {1}},         // deposited file number
      {Dos, 1, {2, 3}},      // none (row 2 has no file data at all)
  };
  for (const Case& c : cases) {
    TFilterImob f;
    f.DataDepTo = f.DataDepFrom;
    TLstBool& l = c.g == Imob ? f.LstBoolImobGen : c.g == Pers ? f.LstBoolPersGen : c.g == Deed ? f.LstBoolDeedGen : f.LstBoolDosGen;
    l.SetBool(c.idx, true);
    EXPECT_EQ(Reported(FilterRowsCM(rows, f)), c.rows) << int(c.g) << "/" << c.idx;
  }
}

TEST_F(CMFilter, ReportLinesBoundToTheirCells) {
  TFilterImob f;
  f.DataDepTo = f.DataDepFrom;
  f.LstNrCadIE << QStringLiteral("50121");
  f.LstPers << QStringLiteral("Popescu Ana");
  f.LstNrDosDep << QStringLiteral("123*");
  const TCMFilterRun run = FilterRowsCM(rows, f);
  ASSERT_EQ(run.Reported, 1);
  EXPECT_EQ(run.TotalImob, 4);
  EXPECT_EQ(run.CountLine(), QStringLiteral("Număr imobile identificate: 1 din 4"));
  const TCMReport& r = run.Report;
  ASSERT_GE(r.size(), 8);
  EXPECT_EQ(r[0].text, QStringLiteral("IMOBILE IDENTIFICATE"));
  EXPECT_TRUE(r[0].bold);
  EXPECT_EQ(r[1].text, QStringLiteral("     Număr total criterii de căutare: 3"));
  EXPECT_EQ(r[2].text, QStringLiteral("     Condiţia logică: SAU"));
  EXPECT_EQ(r[4].text, QStringLiteral("Imobilul cu număr lucrare: L1"));
  EXPECT_EQ(r[4].row, 1);
  EXPECT_EQ(r[4].col, -1);
  EXPECT_EQ(r[5].text, QStringLiteral("- imobil identificat după următoarele criterii: număr IE şi număr CF"));
  EXPECT_EQ(r[5].col, wcImobil);
  EXPECT_TRUE(r[5].child);
  EXPECT_EQ(r[6].text, QStringLiteral("- persoane identificate după următoarele criterii: nume persoană"));
  EXPECT_EQ(r[6].col, wcPersoane);
  TPersonList p;
  ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcPersoane, 1), kCsv));
  EXPECT_EQ(r[6].idChkSum, p.GetPerson(0).GetIdChkSum());
  EXPECT_EQ(r[7].text, QStringLiteral("- dosare identificate după următoarele criterii: număr dosar depus"));
  EXPECT_EQ(r[7].col, kCMColInfoDosar);
  bool closing = false;
  for (const TCMReportLine& l : r) closing = closing || l.text == QStringLiteral("     ") + run.CountLine();
  EXPECT_TRUE(closing);
}

TEST_F(CMFilter, StopKeepsTheRowsReportedSoFar) {
  TFilterImob f;
  f.DataDepTo = f.DataDepFrom;
  f.LstNrCadIE << QStringLiteral("*");
  const TCMFilterRun run = FilterRowsCM(rows, f, [](int row) { return row < 2; });
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(Reported(run), (QSet<int>{1}));
  bool said = false;
  for (const TCMReportLine& l : run.Report) said = said || l.text.startsWith(QStringLiteral("Oprire forţată"));
  EXPECT_TRUE(said);
}

TEST_F(CMFilter, EmptyFilterReportsNothing) {
  TFilterImob f;
  f.DataDepTo = f.DataDepFrom;
  const TCMFilterRun run = FilterRowsCM(rows, f);
  EXPECT_EQ(run.Reported, 0);
  EXPECT_TRUE(run.Report.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing
