// The counting of the received properties: every category rule (holder
// kinds, registrations at the commission's disposal), every destination rule
// (address destination set or unset, mixed sub-parcels), unreadable
// descriptions left out, the orders of the mixed lists, the same counts from
// the sector table and from the same rows saved as two sector files, and a
// stopped count that leaves nothing behind.
#include <QFile>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "ValCount.h"
#include "ValCountFixture.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {
namespace {

QStringList Ids(const TElemImobMixt& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetElemImob(i).IdTeren;
  return out;
}

void ExpectFixtureCounts(const TValCounts& c) {
  EXPECT_TRUE(c.FSumIsCalc);
  EXPECT_EQ(c.FA, 13) << "the unreadable description is left out";
  const int32_t got[] = {c.FB, c.FB1, c.FB2, c.FB3, c.FC, c.FC1, c.FC2, c.FC3, c.FD, c.FD1, c.FD2, c.FD3};
  const int32_t want[] = {6, 1, 2, 3, 4, 1, 1, 2, 3, 1, 0, 2};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << "counter " << i;
  EXPECT_DOUBLE_EQ(c.FSupB, 100 + 200 + 400 + 200 + 0 + 70);
  EXPECT_DOUBLE_EQ(c.FSupC, 1000 + 400 + 40 + 40);
  EXPECT_DOUBLE_EQ(c.FSupD, 100 + 100 + 500);
  EXPECT_DOUBLE_EQ(c.FSupA, c.FSupB + c.FSupC + c.FSupD);
  // natural order for B and C, met order for D
  EXPECT_EQ(Ids(c.FElemImobMixtId), QStringList({"2b", "10", "10A"}));
  EXPECT_EQ(Ids(c.FElemImobMixtNe), QStringList({"3", "7"}));
  EXPECT_EQ(Ids(c.FElemImobMixtCL), QStringList({"9", "4"}));
  const TElemImob e = c.FElemImobMixtCL.GetElemImob(0);
  EXPECT_DOUBLE_EQ(e.SupExtra, 60);
  EXPECT_DOUBLE_EQ(e.SupIntra, 40);
  EXPECT_EQ(c.MixedWithoutArea(), QStringList({"2b"}));
}

TEST_F(ValCountTest, CategoriesAndDestinationsFromTheSectorTable) {
  const std::vector<Row> rows = Fixture();
  TMemRowStore grid(kSectorColCount, int(rows.size()) + 1);
  FillSector(grid, rows);
  TValCounts c;
  ASSERT_TRUE(CalcSums(c, grid, tmSC));
  ExpectFixtureCounts(c);
  // counted once: a changed table does not change the kept counts
  grid.SetCell(wcImobil, 1, QString());
  ASSERT_TRUE(CalcSums(c, grid, tmSC));
  EXPECT_EQ(c.FA, 13);
}

TEST_F(ValCountTest, TheSameCountsFromTwoSectorFilesOfAUAT) {
  const std::vector<Row> rows = Fixture();
  const size_t half = 6;
  const QString f1 = dir.filePath("S1.SCxml"), f2 = dir.filePath("S2.SCxml");
  for (auto [file, from, to] : {std::tuple{f1, size_t(0), half}, std::tuple{f2, half, rows.size()}}) {
    TFileDocCad w(true);
    w.SetStringsGridRowsSize(int(to - from) + 1);
    FillSector(w.Rows(), std::vector<Row>(rows.begin() + from, rows.begin() + to));
    QString why;
    ASSERT_TRUE(w.SaveToSCxmlFileFromStrArray(file, false, &why)) << why.toStdString();
  }
  // column 4 names the files; a missing file and an empty name are passed over
  TMemRowStore uat(8, 5);
  uat.SetCell(4, 1, "S1.SCxml");
  uat.SetCell(4, 2, "missing.SCxml");
  uat.SetCell(4, 3, "S2.SCxml");
  TValCountRun run;
  run.ResolveSectorFile = [&](const QString& n) { return dir.filePath(n); };
  TValCounts c;
  ASSERT_TRUE(CalcSums(c, uat, tmUAT, run));
  ExpectFixtureCounts(c);
}

TEST_F(ValCountTest, AStoppedCountLeavesNoCountsAndShowsProgressPerRow) {
  struct Progress : TWorkProgress {
    int started = -1, steps = 0, finished = 0;
    void Start(int n) override { started = n; }
    void Step() override { ++steps; }
    void Finish() override { ++finished; }
  } progress;
  const std::vector<Row> rows = Fixture();
  TMemRowStore grid(kSectorColCount, int(rows.size()) + 1);
  FillSector(grid, rows);
  TValCounts c;
  int asked = 0;
  TValCountRun run{&progress, [&] { return ++asked < 4; }, {}};
  EXPECT_FALSE(CalcSums(c, grid, tmSC, run));
  EXPECT_FALSE(c.FSumIsCalc);
  EXPECT_EQ(c.FA, 0);
  EXPECT_EQ(c.FElemImobMixtId.Count(), 0);
  EXPECT_EQ(progress.started, int(rows.size()));
  EXPECT_EQ(progress.steps, 3);
  EXPECT_EQ(progress.finished, 1) << "the progress ends also when stopped";
}

TEST(ValCountMixt, SharesWithoutAreaAndListBounds) {
  const TMixtShares s = MixtShares({"1", 25, 75});
  EXPECT_DOUBLE_EQ(s.PI, 75);
  EXPECT_DOUBLE_EQ(s.PE, 25);
  EXPECT_FALSE(s.NoArea);
  const TMixtShares z = MixtShares({"2", 0, 0});
  EXPECT_TRUE(z.NoArea);
  EXPECT_EQ(z.PI, 0);
  EXPECT_EQ(z.PE, 0);
  TElemImobMixt l;
  l.Add("a", 1, 2);
  EXPECT_EQ(l.GetElemImob(5), TElemImob{});
  l.SetElemImob(3, {"x", 9, 9});
  EXPECT_EQ(l.Count(), 1);
  l.SetElemImob(0, {"b", 3, 4});
  EXPECT_EQ(l.GetElemImob(0), (TElemImob{"b", 3, 4}));
}

// The order of the mixed tables: digit runs as numbers, then the letters.
TEST(ValCountMixt, CompareElemImobInNaturalOrder) {
  const struct {
    const char *a, *b;
    int sign;
  } cases[] = {{"2", "10", -1}, {"10", "10A", -1}, {"10A", "10", 1}, {"9", "9", 0}, {"100", "20", 1}, {"A2", "A10", -1}};
  for (const auto& c : cases) {
    const int r = CompareElemImob({c.a, 1, 1}, {c.b, 0, 0});
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
  }
  TElemImobMixt l;
  for (const char* id : {"10A", "2", "10", "1"}) l.Add(id, 0, 0);
  l.Sort();
  QStringList ids;
  for (int i = 0; i < l.Count(); ++i) ids << l.GetElemImob(i).IdTeren;
  EXPECT_EQ(ids.join(u' '), "1 2 10 10A");
}

}  // namespace
}  // namespace plovit::cadastre
