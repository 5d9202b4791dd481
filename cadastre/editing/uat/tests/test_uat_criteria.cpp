// The search by criteria over the sector files of a UAT: every file's
// matching properties under its sector line with the number found, a file
// held by a sector editor read from that editor's data (not the file on
// disk), a held file its editor does not give and a missing file named and
// counted, a block appended below the earlier lines, an empty filter.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "Imobile.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "UATCriteriaRun.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::editing {
namespace {

QString PropCsv(double x) {
  TImobil im;
  auto* land = new TParcela();
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
    TParcPoint p;
    p.X = 500000 + x + dx, p.Y = 600000 + dy;
    land->AddPoint(p);
  }
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  im.Parcele.Add(land);
  return im.SaveToCsvString(ChCsvGrid);
}

void FillWork(TFileDocCad& w, const QStringList& ids, const QString& sect) {
  w.SetStringsGridRowsSize(int(ids.size()) + 1);
  for (int r = 1; r <= int(ids.size()); ++r) {
    w.Rows().SetCell(wcIdTeren, r, ids[r - 1]);
    w.Rows().SetCell(wcImobil, r, PropCsv(20 * r));
  }
  w.Info().SectNr = sect;
  w.Info().DestTerenType = 1;
}

class UatCriteria : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    GDirSectorFiles = Tmp.path() + "/";
    sc::SetMsgListViewSC(&List);
    Write("a.SCxml", {"A1", "A2", "X"}, "1");
    Write("b.SCxml", {"B1", "X"}, "2");
    Write("c.SCxml", {"C1"}, "3");
    TMemRowStore s(kUATSectorColCount, 5);
    const char* files[] = {"a.SCxml", "b.SCxml", "c.SCxml", "gone.SCxml"};
    for (int r = 1; r <= 4; ++r) {
      s.SetCell(2, r, QString::number(r));
      s.SetCell(kUATColFile, r, files[r - 1]);
    }
    Uat.Sectors().TakeRows(s);
    Filter.LstIdTeren = {"A2", "B1", "B1x", "C1"};
  }
  void TearDown() override {
    sc::SetMsgListViewSC(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
  }
  void Write(const QString& name, const QStringList& ids, const QString& sect) {
    TFileDocCad w(true);
    FillWork(w, ids, sect);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  }
  QString Dump() const { return sc::DumpReportSC(List); }
  QTemporaryDir Tmp;
  sc::TMsgListSC List;
  TFileUAT Uat;
  TFilterImob Filter;
};

TEST_F(UatCriteria, AllFilesWithAHeldOneFromItsEditor) {
  TCriteriaRunUAT opt;
  QStringList asked;
  // b.SCxml is open in a sector editor whose table renamed B1 to B1x (not saved).
  opt.IsHeld = [](const QString& f) { return f.endsWith(QStringLiteral("b.SCxml")); };
  opt.ReadHeld = [&](int row, const QString& f, TFileDocCad& w, QString&) {
    asked << QStringLiteral("%1 %2").arg(row).arg(QFileInfo(f).fileName());
    FillWork(w, {"B1x", "X"}, "2");
    return true;
  };
  sc::TUATReportRun run([] { return qint64(0); });
  const auto res = RunCriteriaSearchUAT(run, Uat, Filter, opt);
  ASSERT_EQ(res.End, TCriteriaEndUAT::Done);
  EXPECT_EQ(asked, QStringList{QStringLiteral("2 b.SCxml")});
  EXPECT_EQ(res.Found, 3);
  EXPECT_EQ(res.Examined, 6);
  EXPECT_EQ(res.Summary, QString::fromUtf8("Număr imobile identificate: 3 din 6"));
  const QString d = Dump();
  EXPECT_TRUE(d.startsWith(QString::fromUtf8("**IMOBILE IDENTIFICATE**\n     Număr total criterii de căutare: 4\n"
                                             "     Condiţia logică: SAU\n\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QStringLiteral("ID teren: A2")));
  EXPECT_TRUE(d.contains(QStringLiteral("ID teren: B1x")));
  EXPECT_FALSE(d.contains(QStringLiteral("ID teren: B1,"))) << "a stale copy from the disk";
  EXPECT_TRUE(d.contains(QStringLiteral("ID teren: C1")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("  gone.SCxml: fişierul nu există @4,4\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("     Număr imobile identificate: 3 din 6\n"
                                           "     Număr fişiere de sector necitite: 1\nTimp scurs")));
  // The lines of a file lead to its row and file.
  EXPECT_TRUE(d.contains(QStringLiteral("-> c.SCxml:1,")));
}

TEST_F(UatCriteria, HeldFileItsEditorDoesNotGiveIsNamed) {
  TCriteriaRunUAT opt;
  opt.IsHeld = [](const QString& f) { return f.endsWith(QStringLiteral("b.SCxml")); };
  opt.ReadHeld = [](int, const QString&, TFileDocCad&, QString& why) {
    why = QStringLiteral("editorul nu a răspuns");
    return false;
  };
  sc::TUATReportRun run([] { return qint64(0); });
  const auto res = RunCriteriaSearchUAT(run, Uat, Filter, opt);
  EXPECT_EQ(res.Found, 2);
  EXPECT_EQ(res.Examined, 4);
  EXPECT_TRUE(Dump().contains(QString::fromUtf8("**FIŞIERE DE SECTOR NECITITE: [2]**\n"
                                                "  b.SCxml: editorul nu a răspuns @4,2\n"
                                                "  gone.SCxml")));
}

TEST_F(UatCriteria, AppendedOrReplacedBlocksAndAnEmptyFilter) {
  sc::AddMsgLineSC(QStringLiteral("earlier report"), false, false, true);
  Filter.ClearMsgAnt = false;
  Filter.LogConditAND = true;
  Filter.LstIdTeren = {"A1"};
  {
    sc::TUATReportRun run([] { return qint64(0); });
    RunCriteriaSearchUAT(run, Uat, Filter, {});
  }
  {
    sc::TUATReportRun run([] { return qint64(0); });
    RunCriteriaSearchUAT(run, Uat, Filter, {});
  }
  QString d = Dump();
  EXPECT_TRUE(d.startsWith(QStringLiteral("**earlier report**\n**IMOBILE IDENTIFICATE**\n")));
  EXPECT_EQ(d.count(QStringLiteral("IMOBILE IDENTIFICATE")), 2);
  EXPECT_TRUE(d.contains(QString::fromUtf8("Condiţia logică: ŞI")));
  Filter.ClearMsgAnt = true;
  {
    sc::TUATReportRun run([] { return qint64(0); });
    RunCriteriaSearchUAT(run, Uat, Filter, {});
  }
  d = Dump();
  EXPECT_TRUE(d.startsWith(QStringLiteral("**IMOBILE IDENTIFICATE**\n")));
  EXPECT_EQ(d.count(QStringLiteral("IMOBILE IDENTIFICATE")), 1);
  TFilterImob empty;
  sc::TUATReportRun run;
  EXPECT_EQ(RunCriteriaSearchUAT(run, Uat, empty, {}).End, TCriteriaEndUAT::EmptyFilter);
  EXPECT_TRUE(List.TopNodes().empty());
}

// The limits window's tarla search takes the land of every property listed.
TEST_F(UatCriteria, TheLandOfEveryPropertyListedIsHandedBack) {
  TImobile found;
  TCriteriaRunUAT opt;
  opt.ImobileSel = &found;
  sc::TUATReportRun run([] { return qint64(0); });
  const auto res = RunCriteriaSearchUAT(run, Uat, Filter, opt);
  ASSERT_EQ(res.End, TCriteriaEndUAT::Done);
  ASSERT_EQ(found.Count(), res.Found);
  QStringList ids;
  for (int i = 0; i < found.Count(); ++i) {
    ids << found[i]->FIdTeren;
    ASSERT_NE(found[i]->GetParcela(0), nullptr);
    EXPECT_EQ(found[i]->GetParcela(0)->CountPoint(), 4);
  }
  EXPECT_EQ(ids, (QStringList{"A2", "B1", "C1"}));
}

}  // namespace
}  // namespace plovit::cadastre::editing
