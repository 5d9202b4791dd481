// The files the outputs of a work and of a UAT write, under faults: a
// read-only file and folder, a full disk on a small tmpfs, a kill in the
// middle: the gathered sector file, the contestation CSV, the street
// register's file and a Google Earth file (through the coordinate library).
// The old file stays byte for byte and the failure is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RegistersFixture.h"
#include "Contested.h"
#include "CoordixLib.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "SaveFaults.h"
#include "WorkOutputsGE.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

// A courtyard in Floreşti with a street and a postal number.
QString FaultProperty(int r) {
  TImobil imob;
  auto land = Square(500000 + r * 20, 600000, 20, QStringLiteral("T"), r * 4);
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "CC";
  sp.Smas = 400;
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  imob.FAddress.SetAddressSiruta(201);
  imob.FAddress.SetStreet(13, QString::fromUtf8("Principală"));
  return imob.SaveToCsvString(ChCsvGrid);
}

QString FaultContest(int nr) {
  TContestedList list;
  TContested c;
  c.ContestNr = nr;
  c.ContestDate = 46372;
  c.Stare = QStringLiteral("în lucru");
  c.AltaPers.SetLastName(QStringLiteral("Ionescu"));
  c.AltaPers.SetFirstName(QStringLiteral("Ana"));
  list.Add(c, false);
  return list.SaveToCsvString(u',');
}

// The fixture folder: a sector file of n rows for each size, the coordinate
// library beside them.
QString FaultDir() {
  static QTemporaryDir d;
  return d.path();
}

QString FaultSector(int n) {
  const QString file = FaultDir() + QStringLiteral("/src%1.SCxml").arg(n);
  if (QFile::exists(file)) return file;
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, n + 1);
  for (int r = 1; r <= n; ++r) {
    rows.SetCell(wcIdTeren, r, QString::number(100 + r));
    rows.SetCell(wcStrada, r, QString::fromUtf8("Principală"));
    rows.SetCell(wcNrPostal, r, QString::number(r));
    rows.SetCell(wcImobil, r, FaultProperty(r));
    rows.SetCell(wcContestatii, r, FaultContest(r));
    rows.SetOutline(r, Square(500000 + r * 20, 600000, 20, QStringLiteral("T"), r * 4));
  }
  w.Rows().TakeRows(rows);
  w.Info().SectNr = "1";
  w.Info().DestTerenType = 1;
  TFileHandle h;
  EXPECT_TRUE(w.SaveToXmlFile(file, false, false, h));
  return file;
}

void FaultUat(TFileUAT& u, int n) {
  TMemRowStore s(kUATSectorColCount, 2);
  s.SetCell(kUATColFile, 1, FaultSector(n));
  s.SetCell(kUATColImobCount, 1, QString::number(n));
  u.Sectors().TakeRows(s);
  u.Info().Siruta = 200;
}

using TSave = std::function<bool(const QString&, QString*)>;

test::TWriterUnderTest FaultWriter(const QString& name, const std::function<TSave(int)>& save, int rows) {
  test::TWriterUnderTest t;
  t.fileName = name;
  {
    QTemporaryDir d;
    QString why;
    save(1)(d.filePath(name), &why);
    t.original = ReadBytes(d.filePath(name));
  }
  t.save = save(rows);
  return t;
}

std::vector<test::TWriterUnderTest> FaultWriters(int rows) {
  std::vector<test::TWriterUnderTest> out;
  out.push_back(FaultWriter("sel.SCxml", [](int n) -> TSave {
    return [n](const QString& p, QString* why) {
      TFileUAT u;
      std::vector<TFileUAT::TFileRowIdx> sel;
      for (int r = 1; r <= n; ++r) sel.push_back({FaultSector(n), r});
      return u.SaveSelectedToSCxmlFile(p, sel, why);
    };
  }, rows));
  out.push_back(FaultWriter("all.SCxml", [](int n) -> TSave {
    return [n](const QString& p, QString* why) {
      TFileUAT u;
      FaultUat(u, n);
      return u.SaveAllToSCxmlFile(p, why);
    };
  }, rows));
  out.push_back(FaultWriter("contest.csv", [](int n) -> TSave {
    return [n](const QString& p, QString* why) {
      TFileUAT u;
      FaultUat(u, n);
      return u.SaveContestToCsv(p, u';', cadastre::TOptContest(), why);
    };
  }, rows));
  out.push_back(FaultWriter("renns.csv", [](int n) -> TSave {
    return [n](const QString& p, QString* why) {
      TFileUAT u;
      FaultUat(u, n);
      cadastre::TOptNrPost o;
      o.AddDenCol = true;
      return u.SaveNrPostToRenns(p, o, why);
    };
  }, rows));
  out.push_back(FaultWriter("view.kml", [](int n) -> TSave {
    return [n](const QString& p, QString* why) {
      TMemRowStore grid(kSectorColCount, 1);
      TFileDocCad w(true, &grid);
      int32_t ver = 0;
      TFileDocCad src(true);
      if (!src.LoadFromSCxmlFileToStrArray(FaultSector(n), true, ver)) return false;
      TMemRowStore rows(kSectorColCount, n + 1);
      for (int r = 1; r <= n; ++r)
        for (int c = 1; c < kSectorColCount; ++c) rows.SetCell(c, r, src.GetCell(c, r));
      w.Rows().TakeRows(rows);
      w.Info().SectNr = "1";
      return SaveToKmlFileSC(w, false, p, cadastre::TOptDrawGE(),
                             TGEModelArgs{QStringLiteral("Romania.xml"), 2, false, QString()}, 2,
                             QStringLiteral("m"), false, 0, why);
    };
  }, rows));
  return out;
}

class WorkOutputFaults : public plovit::test::RegistersTest {
 protected:
  void SetUp() override {
    RegistersTest::SetUp();
    SetMsgSink(&Sink);
    ProcessRunning = true;
    const QString dir = FaultDir();
    if (!QFile::exists(dir + "/libCoordix.so")) {
      ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", dir + "/libCoordix.so"));
      ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", dir + "/Transformations"));
    }
    frame::SetCoordixProgramFolder(dir);
  }
  void TearDown() override {
    frame::SetCoordixProgramFolder(QString());
    ProcessRunning = false;
    SetMsgSink(nullptr);
    RegistersTest::TearDown();
  }
  TMsgSink Sink;
};

TEST_F(WorkOutputFaults, ReadOnlyFileAndFullOrReadOnlyFolder) {
  for (const test::TWriterUnderTest& w : FaultWriters(30)) {
    SCOPED_TRACE(w.fileName.toStdString());
    ASSERT_FALSE(w.original.isEmpty());
    test::ExpectReadOnlyFileKept(w);
    test::ExpectMountFaultsHandled(w);
  }
}

TEST_F(WorkOutputFaults, KillInTheMiddleLeavesOldOrNew) {
  for (const test::TWriterUnderTest& w : FaultWriters(200)) {
    SCOPED_TRACE(w.fileName.toStdString());
    test::ExpectKillLeavesOldOrNew(w, 8);
  }
}

}  // namespace
