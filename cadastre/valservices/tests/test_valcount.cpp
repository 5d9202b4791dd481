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
#include "WorkRowStore.h"

namespace plovit::cadastre {
namespace {

// SIRUTA 200 is a commune (outside the built-up area), 201 its village (inside).
class ValCountTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    QFile f(dir.filePath("Siruta.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(f.fileName(), u';'));
  }
  void TearDown() override { ResetVocabRegisters(); }
};

// A property at the SIRUTA (0: no address) with land sub-parcels of the
// given (area, destination).
QString Desc(int32_t siruta, std::initializer_list<std::pair<double, int8_t>> subs) {
  TImobil im;
  if (siruta) im.FAddress.SetAddressSiruta(siruta);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [area, dest] : subs) {
    TSubParcela s;
    s.Smas = area;
    s.DestTerenType = dest;
    s.CategFol = QStringLiteral("A");
    land->SubParceleList.Add(s);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(ChCsvGrid);
}

QString Holders(std::initializer_list<uint8_t> kinds) {
  TPersonList l;
  for (uint8_t k : kinds) {
    TPerson p;
    p.PersType = k;
    p.SetLastName(QStringLiteral("Pop"));
    l.Add(p);
  }
  return l.SaveToCsvString(ChCsvGrid);
}

// The two registrations that put a property at the commission's disposal.
QString AtDisposal() {
  TRegistrationList l;
  TRegistration a;
  a.RegType = kRegPosesie;
  a.LBPartType = 2;
  TRegistration b;
  b.RegType = kRegNotare;
  b.LBPartType = 2;
  b.Notes = QStringLiteral("Rezerva comisiei locale de fond funciar");
  l.Add(a);
  l.Add(b);
  return l.SaveToCsvString(ChCsvGrid);
}

struct Row {
  QString id, desc, pers, regs;
};

// B: 1 out (no address), 2 in, 10A mixed, 10 mixed, 2b mixed without areas;
// C: kind 3 out, kind 4 in, 7 mixed, 3 mixed; D: 9 mixed, 4 mixed, out;
// an identified owner at disposal counts in B; one unreadable row.
std::vector<Row> Fixture() {
  const QString none;
  return {
      {"1", Desc(0, {{100, 0}}), Holders({1}), none},
      {"2", Desc(201, {{200, 1}}), Holders({1}), none},
      {"10A", Desc(201, {{300, 1}, {100, 0}}), Holders({1}), none},
      {"10", Desc(200, {{50, 0}, {150, 1}}), Holders({}), none},
      {"2b", Desc(200, {{0, 0}, {0, 1}}), Holders({1}), none},
      {"5", Desc(200, {{1000, 0}}), Holders({3}), none},
      {"6", Desc(201, {{400, 1}}), Holders({4}), none},
      {"7", Desc(201, {{10, 1}, {30, 0}}), Holders({1, 3}), none},
      {"3", Desc(200, {{20, 0}, {20, 1}}), Holders({4}), none},
      {"9", Desc(200, {{60, 0}, {40, 1}}), Holders({3}), AtDisposal()},
      {"4", Desc(201, {{75, 1}, {25, 0}}), Holders({4}), AtDisposal()},
      {"8", Desc(200, {{500, 0}}), Holders({3}), AtDisposal()},
      {"11", Desc(201, {{70, 1}}), Holders({1}), AtDisposal()},
      {"12", QStringLiteral("not a property"), Holders({3}), none},
  };
}

void FillSector(TWorkRowStore& s, const std::vector<Row>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = int(i) + 1;
    s.SetCell(wcIdTeren, r, rows[i].id);
    s.SetCell(wcImobil, r, rows[i].desc);
    s.SetCell(wcPersoane, r, rows[i].pers);
    s.SetCell(wcInscrieri, r, rows[i].regs);
  }
}

QStringList Ids(const TElemImobMixt& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetElemImob(i).IdTeren;
  return out;
}

void ExpectFixtureCounts(const TValCounts& c) {
  EXPECT_TRUE(c.SumIsCalc);
  EXPECT_EQ(c.A, 13) << "the unreadable description is left out";
  const int32_t got[] = {c.B, c.B1, c.B2, c.B3, c.C, c.C1, c.C2, c.C3, c.D, c.D1, c.D2, c.D3};
  const int32_t want[] = {6, 1, 2, 3, 4, 1, 1, 2, 3, 1, 0, 2};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], want[i]) << "counter " << i;
  EXPECT_DOUBLE_EQ(c.SupB, 100 + 200 + 400 + 200 + 0 + 70);
  EXPECT_DOUBLE_EQ(c.SupC, 1000 + 400 + 40 + 40);
  EXPECT_DOUBLE_EQ(c.SupD, 100 + 100 + 500);
  EXPECT_DOUBLE_EQ(c.SupA, c.SupB + c.SupC + c.SupD);
  // natural order for B and C, met order for D
  EXPECT_EQ(Ids(c.MixtId), QStringList({"2b", "10", "10A"}));
  EXPECT_EQ(Ids(c.MixtNe), QStringList({"3", "7"}));
  EXPECT_EQ(Ids(c.MixtCL), QStringList({"9", "4"}));
  const TElemImob e = c.MixtCL.GetElemImob(0);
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
  EXPECT_EQ(c.A, 13);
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
  EXPECT_FALSE(c.SumIsCalc);
  EXPECT_EQ(c.A, 0);
  EXPECT_EQ(c.MixtId.Count(), 0);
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

}  // namespace
}  // namespace plovit::cadastre
