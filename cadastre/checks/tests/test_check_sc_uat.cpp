// The sector-file test of a UAT run over UAT tables naming plain and zipped
// sector files written to a temporary folder: sector numbers and files,
// loading, the administrative unit of each sector, the signature files,
// the property counts and the continuity of land identifiers, the stop at
// the first error, a file held by an open editor, and missing files.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FisUtil.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

struct TUatCheck : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override { LoadRegister(dir.path()); }

  // A sector file with `rows` properties (0: none), its code and number.
  QString Sector(const QString& name, int32_t siruta, const QString& nr, int rows = 2, const TPersAut& pa = {}) {
    TFileDocCad w(true);
    TMemRowStore fresh(kSectorColCount, rows + 1);
    for (int r = 1; r <= rows; ++r) fresh.SetCell(wcIdTeren, r, QString::number(r));
    w.Rows().TakeRows(fresh);
    w.Info().Siruta = siruta;
    w.Info().SectNr = nr;
    w.Info().PersAut = pa;
    const QString f = dir.filePath(name);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(f, false, false, h)) << name.toStdString();
    return f;
  }
};

// A UAT table: (sector number, file, count, first, last) per row.
struct TUatTable {
  TMemRowStore Rows;
  explicit TUatTable(int n) : Rows(13, n + 1) {
    for (int c = 1; c < 13; ++c) Rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
    Rows.SetCell(colUatFile, 0, U("Fişier sector"));
  }
  void Row(int r, const QString& nr, const QString& file, const QString& count = {}, const QString& first = {},
           const QString& last = {}) {
    Rows.SetCell(colUatNrSect, r, nr);
    Rows.SetCell(colUatFile, r, file);
    Rows.SetCell(colUatCountImob, r, count);
    Rows.SetCell(colUatFirstId, r, first);
    Rows.SetCell(colUatLastId, r, last);
    // Each sector has its contour (a row without one ends the run with 141).
    Rows.SetOutline(r, Outline(Square(1000.0 * r, 0, 100)));
  }
};

TEST_F(TUatCheck, SectorFilesCodesCountsAndContinuity) {
  TUatTable t(6);
  t.Row(1, QStringLiteral("1"), Sector(QStringLiteral("s1.SCxml"), 202, QStringLiteral("1")), QStringLiteral("10"),
        QStringLiteral("1"), QStringLiteral("10"));
  t.Row(2, QStringLiteral("2"), Sector(QStringLiteral("s2.SCxmz"), 200, QStringLiteral("2")), QStringLiteral("10"),
        QStringLiteral("11"), QStringLiteral("22"));  // 12 identifiers for 10 properties: 550
  t.Row(3, QStringLiteral("3"), Sector(QStringLiteral("s3.SCxml"), 300, QStringLiteral("3")), QStringLiteral("10"),
        QStringLiteral("30"), QStringLiteral("39"));  // another UAT: 734; a gap after 22: 551
  t.Row(4, QStringLiteral("4"), Sector(QStringLiteral("s4.SCxml"), 0, QStringLiteral("4")), QStringLiteral("x"));
  t.Row(5, QStringLiteral("5"), Sector(QStringLiteral("s5.SCxml"), 202, QStringLiteral("5"), 0));
  t.Row(6, QString(), dir.filePath(QStringLiteral("s1.SCxml")));
  TCheckGridSC c(tmUAT);
  c.SetValues(200, 10, 255);
  EXPECT_EQ(RunSC(c, t.Rows), 1);
  const int E = mtError, W = mtWarning;
  EXPECT_EQ(Keys(c, pntDateExist), (std::vector<TKey>{{27, E, 5, colUatFile, 5},
                                                       {550, W, 2, colUatCountImob, 2},
                                                       {551, W, 2, colUatFirstId, 3},
                                                       {733, E, 4, colUatNrSect, 4},
                                                       {734, E, 3, colUatNrSect, 3},
                                                       {1580, E, 4, colUatCountImob, 4},
                                                       {1611, E, 6, colUatNrSect, 6}}));
  for (const auto& l : Lines(c, pntDateExist)) {
    if (l.contains(QStringLiteral("alt teritoriu"))) {
      EXPECT_EQ(l, U("Rândul (3): Eroare: Sectorului cadastral 3 aparţine unui alt teritoriu administrativ!"));
    }
    if (l.contains(QStringLiteral("la sectorul"))) {
      EXPECT_TRUE(l.contains(QStringLiteral("sectorul cadastral 2 la sectorul cadastral 3"))) << l.toStdString();
    }
  }
  // The caption lines of the UAT groups come first; group 6 in final form.
  EXPECT_EQ(c.ListItems()[0].Text.toStdString(), U("VERIFICARE EXISTENŢĂ DATE: [7].").toStdString());
  EXPECT_EQ(c.ListItems()[2].Text.left(31), U("VERIFICARE SECTOARE CADASTRALE:"));
  // What was read of each file is kept (the zipped one too).
  ASSERT_GE(c.SectFiles().size(), 3u);
  EXPECT_TRUE(c.SectFiles()[2].Loaded);
  EXPECT_EQ(c.SectFiles()[2].Info.SectNr, QStringLiteral("2"));
  EXPECT_EQ(c.SectFiles()[2].RowCount, 2);
  EXPECT_FALSE(c.IsValid());
}

TEST_F(TUatCheck, EqualCountAndRangeGiveNoWarning) {
  TUatTable t(2);
  t.Row(1, QStringLiteral("1"), Sector(QStringLiteral("a.SCxml"), 202, QStringLiteral("1")), QStringLiteral("10"),
        QStringLiteral("1"), QStringLiteral("10"));
  t.Row(2, QStringLiteral("2"), Sector(QStringLiteral("b.SCxml"), 202, QStringLiteral("2")), QStringLiteral("5"),
        QStringLiteral("11"), QStringLiteral("15"));
  TCheckGridSC c(tmUAT);
  c.SetValues(200, 10, 255);
  RunSC(c, t.Rows);
  EXPECT_TRUE(Keys(c, pntDateExist).empty());
  EXPECT_EQ(c.ListItems()[0].Text, U("VERIFICARE EXISTENŢĂ DATE: [✔]."));
}

TEST_F(TUatCheck, NoFilesNamedGivesOnly160) {
  TUatTable t(2);
  t.Row(1, QStringLiteral("1"), {});
  t.Row(2, QString(), {}, QStringLiteral("x"));
  TCheckGridSC c(tmUAT);
  RunSC(c, t.Rows);
  EXPECT_EQ(Keys(c, pntDateExist), (std::vector<TKey>{{160, mtError, 0, colUatFile, 0}}));
  EXPECT_EQ(Lines(c, pntDateExist), QStringList{U("Eroare: Nu sunt introduse date în coloana „Fişier sector”!")});
}

// A missing sector file is named (2971) and the run goes on over the others.
TEST_F(TUatCheck, MissingSectorFileIsNamedAndTheRunGoesOn) {
  TUatTable t(3);
  t.Row(1, QStringLiteral("1"), Sector(QStringLiteral("a.SCxml"), 202, QStringLiteral("1")));
  t.Row(2, QStringLiteral("2"), dir.filePath(QStringLiteral("lipsa.SCxml")));
  t.Row(3, QStringLiteral("3"), Sector(QStringLiteral("c.SCxml"), 300, QStringLiteral("3")));  // another UAT
  TCheckGridSC c(tmUAT);
  c.SetValues(200, 10, 255);
  EXPECT_EQ(RunSC(c, t.Rows), 1);
  EXPECT_EQ(Keys(c, pntDateExist),
            (std::vector<TKey>{{734, mtError, 3, colUatNrSect, 3}, {2971, mtError, 2, colUatFile, 2}}));
  EXPECT_TRUE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
}

TEST_F(TUatCheck, StopAtFirstErrorReportsOnlyTheFirst) {
  TUatTable t(3);
  const QString f = Sector(QStringLiteral("a.SCxml"), 300, QStringLiteral("1"));
  t.Row(1, QString(), f);
  t.Row(2, QString(), f);
  t.Row(3, QStringLiteral("3"), f);  // another UAT
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    TCheckGridSC c(tmUAT);
    c.SetValues(200, 10, 255);
    c.SetStopAtFirstError(stop);
    RunSC(c, t.Rows);
    if (stop) {
      EXPECT_EQ(Keys(c, pntDateExist), (std::vector<TKey>{{1611, mtError, 1, colUatNrSect, 1}}));
      EXPECT_FALSE(c.AllDone());
      // Group 6 keeps its count form.
      EXPECT_EQ(c.ListItems()[0].Text, U("VERIFICARE EXISTENŢĂ DATE: [1]"));
    } else {
      EXPECT_EQ(Numbers(c, pntDateExist), (std::vector<int>{734, 734, 734, 1611, 1611}));
      EXPECT_TRUE(c.AllDone());
    }
    EXPECT_FALSE(c.IsValid());
  }
}

TEST_F(TUatCheck, FileHeldByAnOpenEditorIsShownAndEndsTheTest) {
  TUatTable t(2);
  const QString held = Sector(QStringLiteral("held.SCxml"), 202, QStringLiteral("1"));
  t.Row(1, QStringLiteral("1"), held);
  t.Row(2, QString(), Sector(QStringLiteral("b.SCxml"), 202, QStringLiteral("2")));
  TFileHandle lock;
  ASSERT_TRUE(AcquireFileLock(held, true, lock));
  checktest::TShownErrors shown;
  TCheckGridSC c(tmUAT);
  c.SetValues(200, 10, 255);
  RunSC(c, t.Rows);
  ReleaseFileLock(lock);
  ASSERT_EQ(shown.Errors.size(), 1);
  EXPECT_TRUE(shown.Errors[0].contains(QStringLiteral("held.SCxml"))) << shown.Errors[0].toStdString();
  // The walk ended there: row 2's missing sector number was checked before, nothing after.
  EXPECT_EQ(Numbers(c, pntDateExist), std::vector<int>{1611});
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
}

TEST_F(TUatCheck, SignatureFilesOfTheSectorsAuthorisedPersons) {
  TPersAut uat;
  uat.Nume = QStringLiteral("Popescu"), uat.Prenume = QStringLiteral("Dan");
  uat.SerAut = QStringLiteral("RO-AG-F"), uat.NrAut = QStringLiteral("77");
  TPersAut missing = uat;
  missing.FisSemn = dir.filePath(QStringLiteral("semn_lipsa.png"));
  TPersAut other;
  other.Nume = QStringLiteral("Ionescu"), other.Prenume = QStringLiteral("Ana");
  other.SerAut = QStringLiteral("RO-AG-F"), other.NrAut = QStringLiteral("78");
  TUatTable t(3);
  t.Row(1, QStringLiteral("1"), Sector(QStringLiteral("a.SCxml"), 202, QStringLiteral("1"), 2, missing));
  t.Row(2, QStringLiteral("2"), Sector(QStringLiteral("b.SCxml"), 202, QStringLiteral("2"), 2, other));
  t.Row(3, QStringLiteral("3"), Sector(QStringLiteral("c.SCxml"), 202, QStringLiteral("3"), 2, uat));
  for (bool addSemn : {false, true}) {
    TCheckGridSC c(tmUAT);
    c.SetValues(200, 10, 255);
    c.SetPersAut(uat);
    c.SetAddSemn(addSemn);
    RunSC(c, t.Rows);
    if (!addSemn) {
      EXPECT_TRUE(Keys(c, pntDateExist).empty());
      continue;
    }
    EXPECT_EQ(Keys(c, pntDateExist), (std::vector<TKey>{{1291, mtError, 1, colUatNrSect, 1},
                                                         {1292, mtError, 2, colUatNrSect, 2}}));
    for (const auto& l : Lines(c, pntDateExist))
      if (l.startsWith(U("Rândul (2)"))) {
        EXPECT_TRUE(l.contains(QStringLiteral("Ionescu Ana"))) << l.toStdString();
      }
  }
}

}  // namespace
}  // namespace plovit::cadastre::sc
