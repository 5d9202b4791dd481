// The batch PIT choices without widgets: the works of a range with their
// folders and DWG names, and the checks that turn the chosen rows into the
// editor's list (one entry per table row), with the two repairs: two rows
// writing one DWG stop the check naming both, and a missing drawing accepted
// for printing leaves its entry empty.
#include "PitBatch.h"

#include "DeedList.h"

#include "PlansTestKit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;

namespace {

// Every session runs again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

struct PitBatchRun {
  QTemporaryDir dir;
  std::unique_ptr<plovit::cadastre::TMemRowStore> t = planstest::Table(5);
  TPitBatchIn in;
  PitBatchRun() {
    for (int r = 2; r <= 3; ++r) {
      t->SetCell(2, r, QString::fromUtf8("L%1 ș").arg(r));
      t->SetCell(10, r, planstest::ImobileCsv(planstest::Prop(500000, 400000 + 100 * r, 20, 20, QString("IE %1").arg(r))));
    }
    t->SetCell(2, 4, "L4");
    t->SetCell(10, 4, "not a property");
    t->SetCell(2, 1, "L1");
    in.Rows = t.get();
    in.CaleLucr = dir.path() + '/';
    in.FromRow = 2;
    in.ToRow = 4;
    in.Opt.OptCadMulti.DirFormatImob = "Lucrarea NR_LUCR";
    in.Opt.OptCadMulti.FisFormatPIT = "PIT NR_LUCR";
  }
};

}  // namespace

TEST(PitBatch, TheWorksOfTheRangeWithTheirFoldersAndDrawings) {
  PitBatchRun r;
  const auto rows = PitWorkRows(r.in);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].NrLucr, QString::fromUtf8("L2 ș"));
  EXPECT_TRUE(rows[0].Folder.contains(QString::fromUtf8("L2 ș"))) << rows[0].Folder.toStdString();
  EXPECT_TRUE(QDir(r.in.CaleLucr + rows[0].Folder).exists());
  EXPECT_TRUE(rows[0].File.endsWith(".dwg"));
  EXPECT_NE(rows[0].File, rows[1].File);
  // The unreadable row keeps only its number.
  EXPECT_EQ(rows[2].NrLucr, "L4");
  EXPECT_TRUE(rows[2].Folder.isEmpty() && rows[2].File.isEmpty());
  // No table or a range outside its data rows: no works.
  for (const auto& [from, to] : {std::pair{0, 2}, {2, 6}, {4, 2}}) {
    TPitBatchIn bad = r.in;
    bad.FromRow = from, bad.ToRow = to;
    EXPECT_TRUE(PitWorkRows(bad).empty()) << from << " " << to;
  }
  TPitBatchIn none = r.in;
  none.Rows = nullptr;
  EXPECT_TRUE(PitWorkRows(none).empty());
}

TEST(PitBatch, DrawingChecksTheChosenRowsInOrder) {
  PitBatchRun r;
  const auto rows = PitWorkRows(r.in);
  // All rows: the unreadable third has no folder.
  TPitCheck c = PitCheckDraw(rows, {1, 2, 3}, r.in);
  EXPECT_EQ(c.MsgNo, 3046);
  EXPECT_EQ(c.Row, 3);
  // The first two: one entry per table row, only theirs filled.
  c = PitCheckDraw(rows, {1, 2}, r.in);
  ASSERT_EQ(c.MsgNo, 0);
  ASSERT_EQ(c.Dwg.size(), r.t->RowCount());
  EXPECT_TRUE(c.Dwg[0].isEmpty() && c.Dwg[1].isEmpty() && c.Dwg[4].isEmpty() && c.Dwg[5].isEmpty());
  EXPECT_EQ(c.Dwg[2], r.in.CaleLucr + rows[0].Folder + '/' + rows[0].File);
  EXPECT_EQ(c.Dwg[3], r.in.CaleLucr + rows[1].Folder + '/' + rows[1].File);
  // No file name.
  auto noFile = rows;
  noFile[1].File.clear();
  c = PitCheckDraw(noFile, {1, 2}, r.in);
  EXPECT_EQ(c.MsgNo, 3047);
  EXPECT_EQ(c.Row, 2);
  // An empty name format gives every row ".dwg": the copies would overwrite
  // each other, so the check stops at the second, naming the first.
  TPitBatchIn same = r.in;
  same.Opt.OptCadMulti.FisFormatPIT.clear();
  same.Opt.OptCadMulti.DirFormatImob = "Comun";
  const auto sameRows = PitWorkRows(same);
  EXPECT_EQ(sameRows[0].File, ".dwg");
  c = PitCheckDraw(sameRows, {1, 2}, same);
  EXPECT_EQ(c.MsgNo, kPitMsgRepeat);
  EXPECT_EQ(c.Row, 2);
  EXPECT_EQ(c.OtherRow, 1);
  EXPECT_TRUE(c.Dwg.isEmpty());
}

TEST(PitBatch, PrintingAcceptsAMissingDrawingOnlyOnYesAndLeavesItsEntryEmpty) {
  PitBatchRun r;
  const auto rows = PitWorkRows(r.in);
  const QString first = r.in.CaleLucr + rows[0].Folder + '/' + rows[0].File;
  const QString second = r.in.CaleLucr + rows[1].Folder + '/' + rows[1].File;
  QFile f(first);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList asked;
  TPitCheck c = PitCheckPrint(rows, {1, 2}, r.in, [&](const QString& n) { return asked << n, false; });
  EXPECT_EQ(c.MsgNo, 409);
  EXPECT_EQ(c.Row, 2);
  EXPECT_EQ(asked, QStringList{second});
  c = PitCheckPrint(rows, {1, 2}, r.in, [&](const QString&) { return true; });
  ASSERT_EQ(c.MsgNo, 0);
  EXPECT_EQ(c.Dwg[2], first);
  EXPECT_TRUE(c.Dwg[3].isEmpty());
}

TEST(PitBatch, TheCpEntryAcceptsAnEmptyFolder) {
  QTemporaryDir dir;
  TPitBatchIn in;
  in.CaleLucr = dir.path() + '/';
  std::vector<TPitWorkRow> one{{"12", "", "PIT 12.dwg"}};
  TPitCheck c = PitCheckDraw(one, {1}, in);
  ASSERT_EQ(c.MsgNo, 0);
  EXPECT_EQ(c.Dwg, QStringList{in.CaleLucr + "PIT 12.dwg"});
  one[0].Folder = "sub";
  c = PitCheckDraw(one, {1}, in);
  EXPECT_EQ(c.Dwg, QStringList{in.CaleLucr + "sub/PIT 12.dwg"});
  EXPECT_TRUE(QDir(in.CaleLucr + "sub").exists());
}

// A drawing's name may quote the row's first holder and deed: each read from
// its own cell of that row; a row whose cells are empty quotes neither.
TEST(PitBatch, TheDrawingsNameQuotesTheRowsFirstHolderAndDeed) {
  PitBatchRun r;
  TPersonList persons;
  TPerson p;  // an unidentified holder, quoted as such
  p.PersType = pkNeident;
  persons.Add(p);
  r.t->SetCell(11, 2, persons.SaveToCsvString(ChCsvGrid));
  TDeedList deeds;
  TDeed d;
  d.FDeedType = 9;
  d.Number = "C 77";
  deeds.Add(d, false);
  r.t->SetCell(12, 2, deeds.SaveToCsvString(ChCsvGrid));
  r.in.Opt.OptCadMulti.FisFormatPIT = "PIT NR_LUCR NUME_PREN_PERS_1 ACT_1";
  const auto rows = PitWorkRows(r.in);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].File.contains("Neidentificat")) << rows[0].File.toStdString();
  EXPECT_TRUE(rows[0].File.contains("C 77")) << rows[0].File.toStdString();
  EXPECT_EQ(rows[1].File, QString("PIT L3 ș.dwg"));
}

// Two works with one drawing name in different folders: a drawing is the row
// of its own folder, not the first row of that file name.
TEST(PitBatch, ADrawingIsFoundByItsFullName) {
  QTemporaryDir dir;
  TPitBatchIn in;
  in.CaleLucr = dir.path() + '/';
  const std::vector<TPitWorkRow> grid{
      {"1", "Lucrarea 1", "PIT.dwg"}, {"2", "Lucrarea 2", "PIT.dwg"}, {"3", "", ""}};
  const struct {
    QString dwg;
    int row;
  } cases[] = {
      {in.CaleLucr + "Lucrarea 1/PIT.dwg", 1},
      {in.CaleLucr + "Lucrarea 2/PIT.dwg", 2},
      {in.CaleLucr + "Lucrarea 3/PIT.dwg", -1},
      {in.CaleLucr + "PIT.dwg", -1},
      {QString(), -1},
  };
  for (const auto& k : cases) EXPECT_EQ(PitGridRowOfDrawing(grid, in, k.dwg), k.row) << k.dwg.toStdString();
}
