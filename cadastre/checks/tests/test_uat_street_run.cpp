// The street and postal-number report over a UAT of two fixture sector files
// and a missing one (the registers of the address tests): the localities,
// the neighbour lists with their sector numbers, a number repeated across
// the two files, a person living at a number no property has, the unread
// file named and counted, the indicators.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <sched.h>

#include "../../vocab/tests/RegistersFixture.h"
#include "../../workfiles/tests/WorkTestKit.h"
#include "FileUAT.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "CheckGridSC.h"
#include "UATStreetReport.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::sc {
namespace {

using wftest::TGlobalsGuard;

std::unique_ptr<TParcela> Ring(std::initializer_list<std::pair<double, double>> pts, const QString& prefix) {
  auto p = std::make_unique<TParcela>();
  int i = 1;
  for (const auto& [x, y] : pts) {
    TParcPoint pt;
    pt.SetNoPt(prefix + QString::number(i++));
    pt.X = 500000 + x, pt.Y = 600000 + y;
    p->AddPoint(pt);
  }
  return p;
}

struct TProp {
  const char* id;
  std::unique_ptr<TParcela> land;
  const char* categ;
  int8_t type;
  QString street, number;
  QString persons;  // CSV of the persons column
};

class StreetRun : public test::RegistersTest {
 protected:
  void SetUp() override {
    RegistersTest::SetUp();
    SetMsgSink(&Sink);
    GDirSectorFiles = Tmp.path() + "/";
    SetMsgListViewSC(&List);
    Opt.OptNrPost.NoText = QStringLiteral("FN");
    Env.NoText = QStringLiteral("FN");
  }
  void TearDown() override {
    SetMsgListViewSC(nullptr);
    SetMsgSink(nullptr);
    ProcessRunning = false;
    GDirSectorFiles.clear();
    RegistersTest::TearDown();
  }
  void SectorFile(const QString& name, std::vector<TProp> v, const QString& sect) {
    TFileDocCad w(true);
    TMemRowStore rows;
    rows.SetColCount(kSectorColCount);
    rows.SetRowCount(int(v.size()) + 1);
    for (int r = 1; r <= int(v.size()); ++r) {
      TProp& d = v[size_t(r - 1)];
      rows.SetCell(wcIdTeren, r, d.id);
      rows.SetCell(wcStrada, r, d.street);
      rows.SetCell(wcNrPostal, r, d.number);
      rows.SetCell(wcPersoane, r, d.persons);
      auto copy = std::make_unique<TParcela>();
      copy->CopyFrom(d.land.get());
      rows.SetOutline(r, std::move(copy));
      TImobil imob;
      d.land->SetIsTeren(true);
      TSubParcela sp;
      sp.CategFol = d.categ;
      sp.Smas = 100;
      d.land->SubParceleList.Add(sp);
      imob.Parcele.Add(d.land.release());
      imob.FAddress.SetAddressSiruta(201);
      imob.FAddress.SetStreet(d.type, d.street);
      imob.FAddress.PostalNumber = d.number;
      rows.SetCell(wcImobil, r, imob.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = sect;
    w.Info().DestTerenType = 1;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Tmp.filePath(name), false, false, h));
  }
  // Two sector files and a missing third in the UAT's table.
  void TwoFilesAndAMissingOne(TFileUAT& u) {
    const QString pr = QString::fromUtf8("Principală");
    TPerson pers;
    pers.PersType = pkFizica;
    pers.SetLastName(QStringLiteral("Pop"));
    pers.SetFirstName(QStringLiteral("Ion"));
    pers.Address.SetAddressSiruta(201);
    pers.Address.SetStreet(13, pr);
    pers.Address.PostalNumber = QStringLiteral("9");
    TPersonList persons;
    persons.Add(pers);
    std::vector<TProp> a, b;
    // The road of the street along y 0..10 with A north of it (and H of the
    // other file: a road of another sector counts); G away from every road.
    a.push_back({"R1", Ring({{0, 0}, {100, 0}, {100, 10}, {40, 10}, {20, 10}, {0, 10}}, "R"), "DR", 13, pr, "", {}});
    a.push_back({"A", Ring({{0, 10}, {20, 10}, {20, 30}, {0, 30}}, "A"), "CC", 13, pr, "5",
                 persons.SaveToCsvString(QChar(ChSepComma))});
    a.push_back({"G", Ring({{300, 300}, {320, 300}, {320, 320}, {300, 320}}, "G"), "CC", 13, pr, "7", {}});
    // The second file repeats number 5 of the same street.
    b.push_back({"H", Ring({{20, 10}, {40, 10}, {40, 30}, {20, 30}}, "H"), "CC", 13, pr, "5", {}});
    SectorFile("a.SCxml", std::move(a), "1");
    SectorFile("b.SCxml", std::move(b), "2");
    TMemRowStore s(kUATSectorColCount, 4);
    s.SetCell(colUatNrSect, 1, "1");
    s.SetCell(kUATColFile, 1, "a.SCxml");
    s.SetCell(colUatNrSect, 2, "2");
    s.SetCell(kUATColFile, 2, "b.SCxml");
    s.SetCell(colUatNrSect, 3, "3");
    s.SetCell(kUATColFile, 3, "gone.SCxml");
    u.Sectors().TakeRows(s);
    u.Info().Siruta = 200;
    u.NumeUAT = QString::fromUtf8("Floreşti");
  }
  QTemporaryDir Tmp;
  TMsgSink Sink;
  TGlobalsGuard Globals;
  TMsgListSC List;
  TStreetReportEnv Env;
  TStreetRunOptions Opt;
};

TEST_F(StreetRun, WholeUatWithAnUnreadFile) {
  TFileUAT u;
  TwoFilesAndAMissingOne(u);
  TUATReportRun run([] { return qint64(0); });
  ASSERT_EQ(RunStreetReportUAT(run, u, Env, Opt), TStreetRunEnd::Done);
  const QString d = DumpReportSC(List);
  EXPECT_TRUE(d.startsWith(QString::fromUtf8("**RAPORT VERIFICARE STRĂZI ŞI NUMERE POŞTALE - UAT FLOREŞTI**\n\n")))
      << d.toStdString();
  // G borders no road: its line carries its sector number and leads to its file.
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Imobile cu număr poştal ce nu se învecinează cu o stradă\n"
                                           "    Principală 7 (ID teren: G, Sector cadastral 1) @2,1 -> a.SCxml:3,6\n"
                                           "  Str. Principală\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("    5* @2,1 -> a.SCxml:2,6\n    5* @2,2 -> b.SCxml:1,6\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("Pentru strada „Str. Principală” numărul poştal „5” a fost folosit de 2 ori!")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("Adrese persoane\n  Pentru persoana „Pop Ion” nu a fost identificat un imobil "
                                           "cu numărul poştal „9” pe strada „Str. Principală”! @2,1 -> a.SCxml:2,11\n")))
      << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("**FIŞIERE DE SECTOR NECITITE: [1]**\n  gone.SCxml: fişierul nu există @4,3\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("     Număr de străzi: 1\n     Număr de numere poştale: 3\n")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("     Număr imobile cu număr poştal ce nu se învecinează cu o stradă: 1\n"
                                           "     Număr mesaje de atenţionare: 2\n     Număr fişiere de sector necitite: 1\n")));
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(ProcessRunningSC().load());
}

// A process held to one core makes the report on its own thread alone:
// the report is the one its workers make.
TEST_F(StreetRun, OneCoreMakesTheSameReport) {
  TFileUAT u;
  TwoFilesAndAMissingOne(u);
  const auto report = [&] {
    ClearAllMsgSC();
    TUATReportRun run([] { return qint64(0); });
    EXPECT_EQ(RunStreetReportUAT(run, u, Env, Opt), TStreetRunEnd::Done);
    return DumpReportSC(List);
  };
  const QString workers = report();
  cpu_set_t all, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int cores = QThread::idealThreadCount();
  const QString alone = report();
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(cores, 1);
  EXPECT_TRUE(alone.contains(QString::fromUtf8("    5* @2,1 -> a.SCxml:2,6\n    5* @2,2 -> b.SCxml:1,6\n"))) << alone.toStdString();
  EXPECT_EQ(alone.toStdString(), workers.toStdString());
}

TEST_F(StreetRun, UatWithoutLocalitiesWritesNothing) {
  TFileUAT u;
  u.Info().Siruta = 999999;
  TUATReportRun run;
  EXPECT_EQ(RunStreetReportUAT(run, u, Env, Opt), TStreetRunEnd::NoLocality);
  EXPECT_TRUE(List.TopNodes().empty());
}

}  // namespace
}  // namespace plovit::cadastre::sc
