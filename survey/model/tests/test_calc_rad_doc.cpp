// The radiated-points window without widgets: opening by RAD and /R, the
// proposed names and kinds, the tables bound to the job (station points,
// readings, station list), the default texts, the calculation with its
// message targets, the closing questions, the options in the settings file
// and the report file left for the CAD side.
#include <gtest/gtest.h>

#include "CalcRadDoc.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "UtilStream.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace plovit::survey;
using plovit::TIniFis;

namespace {

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text file in whichever encoding its mark says.
QString ReadText(const QString& path) {
  const QByteArray b = ReadAll(path);
  int bom = 0;
  const plovit::TEncodingType enc = plovit::DetectEncoding(b, bom);
  QString t;
  plovit::DecodeText(b.mid(bom), enc, t);
  return t;
}

// A job with a station S (1000, 2000, 50) oriented north on B and two
// measured points, saved as the program's own file.
TMas FixtureJob() {
  TMas m;
  m.FOptCalcRad.RedCK = false;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  m.StnAddMas(0, "8", 20, 200, 100, 1.5, "");
  return m;
}

TCalcRadDoc OpenOn(const QString& job, TRadMode mode = TRadMode::Standalone) {
  TCalcRadDoc d;
  d.Open(mode, job, ".rad", OptGenCalcRadRec{}, OptCalcRadRec{}, TRadDecimals{3, 3, 3});
  return d;
}

}  // namespace

TEST(CalcRadDoc, NamesKindsAndFilterIndexes) {
  QTemporaryDir dir;
  const QString dwg = dir.filePath("site.dwg");
  const QString job = RadJobFileName(TRadMode::Cad, dwg, ".rad");
  EXPECT_EQ(job, dir.filePath("site.rad"));
  EXPECT_EQ(RadJobFileName(TRadMode::Standalone, dwg, ".rad"), dwg);  // /R keeps the name
  EXPECT_EQ(RadJobFileName(TRadMode::Cad, "", ".rad"), "");
  EXPECT_EQ(RadProposedMasName(job), "site");
  EXPECT_EQ(RadProposedStnName(job, "ST"), "site (ST)");
  EXPECT_EQ(RadProposedStnName(job, ""), "site (Stn)");
  EXPECT_EQ(RadProposedStnName("", "ST"), "");  // no job, no name
  EXPECT_EQ(RadReportFileName(job), dir.filePath("site.tmp"));

  const struct {
    int idx;
    const char* file;
    TTipFisMas kind;
  } kinds[] = {{1, "A.gsi", tfmLeicaGsi}, {1, "A.txt", tfmPlovit}, {1, "b.Dc1", tfmPentaxDC1},
               {1, "c.REC", tfmZeissRec}, {2, "A.gsi", tfmPlovit},  {3, "x", tfmZeissDat},
               {10, "x", tfmPentaxDC1},  {6, "x.gsi", tfmGeodimeterGdm}};
  for (const auto& k : kinds) EXPECT_EQ(RadImportKind(k.idx, k.file), k.kind) << k.idx << " " << k.file;
  EXPECT_EQ(RadCooOpenType(1), -2);
  EXPECT_EQ(RadCooOpenType(3), -1);
  EXPECT_EQ(RadCooOpenType(5), -4);
  EXPECT_EQ(RadCooOpenType(8), 2);
  EXPECT_EQ(RadCooSaveType(1), -2);
  EXPECT_EQ(RadCooSaveType(5), -5);
  EXPECT_EQ(RadCooSaveType(6), -6);
  EXPECT_EQ(RadCooSaveType(7), 0);
}

TEST(CalcRadDoc, OpeningModesAndLoads) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  // RAD with the drawing: the job beside it is read, the tables filled, the
  // last station shown and nothing counts as a change.
  TCalcRadDoc d = OpenOn(dir.filePath("site.dwg"), TRadMode::Cad);
  EXPECT_EQ(d.LastError(), 0);
  EXPECT_EQ(d.CaptionFile(), " [site.rad]");
  ASSERT_EQ(d.StnRows().size(), 2u);
  EXPECT_EQ(d.StnRows()[0], (TRadRow{"S", "1000.000", "2000.000", "50.000", "ST"}));
  EXPECT_EQ(d.StationNames(), QStringList{"S"});
  EXPECT_EQ(d.Current(), 0);
  EXPECT_EQ(d.VizRows()[0], (TRadRow{"B", "0.0000", "100.0000"}));
  EXPECT_EQ(d.MasRows()[1], (TRadRow{"8", "20.000", "200.0000", "100.0000", "1.500", ""}));
  EXPECT_EQ(d.OmedText(), "0.0000");
  EXPECT_EQ(d.NameDefault(), "9");  // the highest integer name + IncRad
  EXPECT_FALSE(d.Modified());
  EXPECT_EQ(d.CalcOptions(), FixtureJob().FOptCalcRad);  // the file's options taken

  // RAD without a job file yet: empty, and nothing asked at closing.
  TCalcRadDoc e = OpenOn(dir.filePath("other.dwg"), TRadMode::Cad);
  EXPECT_EQ(e.LastError(), 0);
  EXPECT_TRUE(e.StnRows().empty());
  EXPECT_EQ(e.Current(), -1);
  EXPECT_EQ(e.NameDefault(), "1");

  // /R with a file that is not a measurement file: 157 and empty tables.
  WriteText(dir.filePath("bad.txt"), "not a job\r\nat all\r\n");
  TCalcRadDoc f = OpenOn(dir.filePath("bad.txt"));
  EXPECT_EQ(f.LastError(), kRadErrBadFile);
  EXPECT_TRUE(f.StnRows().empty());
  EXPECT_TRUE(f.StationNames().isEmpty());
  EXPECT_EQ(f.CaptionFile(), "");
}

TEST(CalcRadDoc, TwoRawImportsKeepBothJobsAndOnlyTheSecondIsAChange) {
  QTemporaryDir dir;
  WriteText(dir.filePath("a.gts"), "STN     S1,1.5\r\nXYZ     1,2,3\r\nSS      7,1.7,\r\nSD      10,100,100\r\n");
  WriteText(dir.filePath("b.gts"), "STN     S2,1.6\r\nSS      8,1.7,\r\nSD      12,100,100\r\n");
  TCalcRadDoc d = OpenOn("");
  ASSERT_TRUE(d.LoadMeasurementFile(dir.filePath("a.gts"), RadImportKind(1, "a.gts")));
  EXPECT_FALSE(d.Modified());
  EXPECT_FALSE(d.CloseState().Modified);
  ASSERT_TRUE(d.LoadMeasurementFile(dir.filePath("b.gts"), tfmTopconGts));
  EXPECT_EQ(d.StationNames(), (QStringList{"S1", "S2"}));
  EXPECT_EQ(d.Current(), 1);  // the last station shown
  EXPECT_TRUE(d.Modified());
  // A failed load keeps what the tables show.
  WriteText(dir.filePath("c.rad"), "x\r\ny\r\n");
  EXPECT_FALSE(d.LoadMeasurementFile(dir.filePath("c.rad"), tfmPlovit));
  EXPECT_EQ(d.LastError(), kRadErrBadFile);
  EXPECT_EQ(d.StationNames(), (QStringList{"S1", "S2"}));
}

TEST(CalcRadDoc, StationPointsTableIsTheMasterOfTheKnownPoints) {
  TCalcRadDoc d = OpenOn("");
  // The same name and coordinates once; other coordinates twice; a row
  // without N is left out of the job but stays in the table.
  d.SetStnRows({{"10", "1", "2", "3", "ST"}, {"10", "1", "2", "3", "ST"}, {"10", "1", "2.5", "", ""},
                {"11", "", "2", "", ""}},
               true);
  EXPECT_EQ(d.Mas().CountPnts(), 2);
  EXPECT_EQ(d.KnownNames(), (QStringList{"10", "10"}));
  EXPECT_EQ(d.StnRows().size(), 4u);
  EXPECT_TRUE(d.Modified());

  // A coordinate file: with OnlySt and CodSt ST only the ST point; with an
  // empty CodSt both.
  const std::vector<recnez> pts{{"20", 5, 6, 7, "ST"}, {"21", 8, 9, 0, "B"}};
  TCalcRadDoc a = OpenOn("");
  EXPECT_EQ(a.AddStnPoints(pts), 1);
  EXPECT_EQ(a.StnRows().back()[0], "20");
  OptGenCalcRadRec g;
  g.CodSt = "";
  TCalcRadDoc b = OpenOn("");
  b.SetOptions(g, b.CalcOptions());
  EXPECT_EQ(b.AddStnPoints(pts), 2);
  EXPECT_EQ(b.Mas().CountPnts(), 2);

  b.DeleteAllStnPoints();
  EXPECT_EQ(b.Mas().CountPnts(), 0);
  EXPECT_TRUE(b.KnownNames().isEmpty());
}

TEST(CalcRadDoc, StationsRenamedMovedAndDeleted) {
  TCalcRadDoc d = OpenOn("");
  d.SetStnRows({{"A", "1", "1", "", ""}, {"B", "2", "2", "", ""}}, false);
  for (int i = 0; i < 4; ++i) d.AddStation();
  EXPECT_EQ(d.StationNames(), (QStringList{"NewStn", "NewStn", "NewStn", "NewStn"}));
  EXPECT_TRUE(d.Modified());
  // Renaming: a new name; blanks give back the previous one.
  const char* names[] = {"S0", "S1", "S2", "S3"};
  for (int i = 0; i < 4; ++i) {
    d.ShowStation(i);
    d.BeginRename();
    d.EndRename(QStringLiteral("  %1 ").arg(names[i]));
  }
  EXPECT_EQ(d.StationNames(), (QStringList{"S0", "S1", "S2", "S3"}));
  d.ShowStation(0);
  d.BeginRename();
  d.EndRename("   ");
  EXPECT_EQ(d.StationName(), "S0");
  EXPECT_EQ(d.SightedNames(), (QStringList{"A", "B"}));
  d.BeginRename();
  d.EndRename("A");
  EXPECT_EQ(d.SightedNames(), QStringList{"B"});  // the station does not sight itself
  d.BeginRename();
  d.EndRename("S0");

  // Moving: the first up does nothing; down exchanges and follows.
  EXPECT_FALSE(d.CanMoveUp());
  EXPECT_FALSE(d.MoveStationUp());
  EXPECT_TRUE(d.MoveStationDown());
  EXPECT_EQ(d.StationNames(), (QStringList{"S1", "S0", "S2", "S3"}));
  EXPECT_EQ(d.Current(), 1);
  d.ShowStation(3);
  EXPECT_FALSE(d.CanMoveDown());

  // Deleting the second and third: the former fourth shown at index 1.
  d.DeleteStations({2, 1});
  EXPECT_EQ(d.StationNames(), (QStringList{"S1", "S3"}));
  EXPECT_EQ(d.Current(), 1);
  EXPECT_EQ(d.StationName(), "S3");
  d.DeleteStations({1});
  EXPECT_EQ(d.Current(), 0);  // beyond the list: the last one
  d.DeleteStations({});
  EXPECT_EQ(d.StationNames(), QStringList{"S1"});

  // A station whose name is empty renamed to blanks becomes NewStn.
  d.Mas().StnSetST(0, "");
  d.ShowStation(0);
  d.BeginRename();
  d.EndRename(" ");
  EXPECT_EQ(d.StationName(), "NewStn");

  // The instrument height changes the job only beyond 1e-8.
  TCalcRadDoc e = OpenOn("");
  e.AddStation();
  e.SetInstrumentHeight(1.5);
  TCalcRadDoc f = OpenOn("");
  f.SetInstrumentHeight(2);  // no station: nothing
  EXPECT_FALSE(f.Modified());
  EXPECT_EQ(e.InstrumentHeight(), 1.5);
}

TEST(CalcRadDoc, StationOperationsUndoneAndRedoneInOrder) {
  TCalcRadDoc d = OpenOn("");
  d.AddStation();
  d.BeginRename();
  d.EndRename("S1");
  d.SetMasRows({{"1", "10", "50", "100", "1.5", ""}}, true);  // an edit forgets what came before
  EXPECT_FALSE(d.CanUndoStations());
  d.AddStation();
  d.BeginRename();
  d.EndRename("S2");
  d.AddStation();
  d.BeginRename();
  d.EndRename("S3");
  d.ShowStation(2);
  d.MoveStationUp();
  d.DeleteStations({0});
  EXPECT_EQ(d.StationNames(), (QStringList{"S3", "S2"}));
  // Each step back: the stations and the shown one as they were.
  const struct {
    QStringList names;
    int current;
  } back[] = {{{"S1", "S3", "S2"}, 1},
              {{"S1", "S2", "S3"}, 2},
              {{"S1", "S2", "NewStn"}, 2},
              {{"S1", "S2"}, 1},
              {{"S1", "NewStn"}, 1},
              {{"S1"}, 0}};
  for (const auto& b : back) {
    ASSERT_TRUE(d.UndoStations());
    EXPECT_EQ(d.StationNames(), b.names);
    EXPECT_EQ(d.Current(), b.current);
  }
  EXPECT_FALSE(d.UndoStations());  // the edit of the measurements stays
  d.ShowStation(0);
  EXPECT_EQ(d.MasRows().size(), 1u);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(d.RedoStations());
  EXPECT_EQ(d.StationNames(), (QStringList{"S3", "S2"}));
  EXPECT_FALSE(d.RedoStations());
  // A blank rename changes nothing and leaves nothing to undo.
  d.UndoStations();
  d.BeginRename();
  d.EndRename(" ");
  EXPECT_TRUE(d.CanRedoStations());
  d.SetInstrumentHeight(2.25);
  EXPECT_FALSE(d.CanUndoStations());
  EXPECT_FALSE(d.CanRedoStations());
}

TEST(CalcRadDoc, ReadingTablesWrittenBackWithTheirDefaults) {
  TCalcRadDoc d = OpenOn("");
  d.SetStnRows({{"S", "1000", "2000", "50", ""}, {"B", "1100", "2000", "", ""}}, false);
  d.AddStation();
  // An empty name is dropped; an empty V is 100; 400 is out of range and
  // takes the default 0.
  d.SetVizRows({{"B", "0", ""}, {"", "10", "100"}, {"B", "400", "100"}}, true);
  ASSERT_EQ(d.Mas().StnGetCountViz(0), 2);
  EXPECT_EQ(d.Mas().StnGetViz(0, 0).vt, 100);
  EXPECT_EQ(d.Mas().StnGetViz(0, 1).hz, 0);
  EXPECT_EQ(d.VizRows().size(), 3u);  // the rows stay in the table
  d.BeginRename();
  d.EndRename("S");
  EXPECT_EQ(d.OmedText(), "0.0000");
  d.SetVizRows({{"nowhere", "0", "100"}}, true);
  EXPECT_EQ(d.OmedText(), "*Error*");

  d.SetMasRows({{"1", "*", "50", "", "1.2", "c"}, {"2", "10.5", "50", "99", "", ""}, {"", "", "", "", "", ""}},
               true);
  ASSERT_EQ(d.Mas().StnGetCountMas(0), 2);
  EXPECT_EQ(d.Mas().StnGetMas(0, 0).di, 0);  // direction only
  EXPECT_EQ(d.Mas().StnGetMas(0, 0).vt, 100);
  EXPECT_EQ(d.Mas().StnGetMas(0, 1).di, 10.5);

  // The name default follows integer names only; 0045 proposes 46.
  d.TypedName("0045");
  EXPECT_EQ(d.NameDefault(), "46");
  d.TypedName("A45");
  d.TypedName("12");
  EXPECT_EQ(d.NameDefault(), "46");
  d.TypedTargetHeight("");
  EXPECT_EQ(d.TargetHeightDefault(), "1.500");
  d.TypedTargetHeight("1.8");
  EXPECT_EQ(d.TargetHeightDefault(), "1.8");
  OptGenCalcRadRec off;
  off.UseInc = false;
  d.SetOptions(off, d.CalcOptions());
  EXPECT_EQ(d.NameDefault(), "");

  for (const char* t : {"", "0", "abc", "0.0000000000001"}) EXPECT_EQ(TCalcRadDoc::DistanceText(t), "*") << t;
  EXPECT_EQ(TCalcRadDoc::DistanceText("12.5"), "12.5");
}

TEST(CalcRadDoc, CalculationFillsTheComputedTableAndTheMessagesPointAtRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TCalcRadDoc d = OpenOn(dir.filePath("site.rad"));
  d.SetProcComplText("Done");
  ASSERT_TRUE(d.Calculate());
  ASSERT_EQ(d.RadRows().size(), 2u);
  EXPECT_EQ(d.RadRows()[0], (TRadRow{"7", "1000.000", "2010.000", "50.000", "gard"}));
  EXPECT_EQ(d.RadRows()[1], (TRadRow{"8", "980.000", "2000.000", "50.000", ""}));
  EXPECT_TRUE(d.HaveRad());
  EXPECT_FALSE(d.RadSaved());
  EXPECT_EQ(d.Messages().last(), "Done: 2");

  // Only IncRad changed: the points stay; TolHz changed: they go.
  OptGenCalcRadRec g = d.GenOptions();
  g.IncRad = 5;
  EXPECT_FALSE(d.SetOptions(g, d.CalcOptions()));
  EXPECT_TRUE(d.HaveRad());
  OptCalcRadRec c = d.CalcOptions();
  c.TolHz = 0.03;
  EXPECT_TRUE(d.SetOptions(g, c));
  EXPECT_FALSE(d.HaveRad());
  EXPECT_TRUE(d.RadRows().empty());

  // The same point measured twice 0.25 apart in height: 912 twice, the
  // rejected determinations shown, Z marked, and each message goes to its
  // measurement row.
  d.ShowStation(0);
  TRadRows rows = d.MasRows();
  rows.push_back({"7", "10", "100", "100", "1.25", ""});
  d.SetMasRows(rows, true);
  d.ShowStation(-1);
  EXPECT_FALSE(d.Calculate());
  EXPECT_FALSE(d.HaveRad());
  EXPECT_TRUE(d.MarkZ());
  EXPECT_FALSE(d.MarkNE());
  ASSERT_EQ(d.RadRows().size(), 2u);
  ASSERT_EQ(d.Messages().size(), 2) << d.Messages().join("|").toStdString();
  EXPECT_TRUE(d.Messages()[0].startsWith("912"));
  const TRadMsgTarget t0 = d.JumpToMessage(0), t1 = d.JumpToMessage(1);
  EXPECT_EQ(d.Current(), 0);
  EXPECT_EQ(t0.Stn, 0);
  EXPECT_EQ(t0.MasRow, 0);
  EXPECT_EQ(t1.MasRow, 2);
  EXPECT_EQ(d.MasRows()[size_t(t1.MasRow)][4], "1.250");  // the station shown again
  EXPECT_EQ(d.WriteReport(' ', 0, false, false), TRadReport::NothingToReport);

  // A known point named in a message: its row of the station points table.
  TCalcRadDoc e = OpenOn("");
  e.SetStnRows({{"P", "1", "1", "", ""}, {"S", "0", "0", "", ""}}, false);
  e.AddStation();
  e.BeginRename();
  e.EndRename("S");
  e.SetMasRows({{"1", "10", "0", "100", "1", ""}}, false);
  EXPECT_FALSE(e.Calculate());  // no backsight
  bool stationMessage = false;
  for (int i = 0; i < e.Messages().size(); ++i)
    if (e.MessageTarget(i).Stn == 0 && e.MessageTarget(i).MasRow < 0) {
      stationMessage = true;
      EXPECT_EQ(e.MessageTarget(i).PntRow, 1) << e.Messages()[i].toStdString();
    }
  EXPECT_TRUE(stationMessage);
  EXPECT_EQ(e.MessageTarget(99).Stn, -1);
}

TEST(CalcRadDoc, RenumberingStartsTheDefaultsAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("j.rad")));
  TCalcRadDoc d = OpenOn(dir.filePath("j.rad"));
  ASSERT_TRUE(d.Calculate());
  EXPECT_FALSE(d.Renumber(0));
  ASSERT_TRUE(d.Renumber(100));
  EXPECT_FALSE(d.HaveRad());
  EXPECT_TRUE(d.Modified());
  EXPECT_EQ(d.MasRows()[0][0], "100");
  EXPECT_EQ(d.MasRows()[1][0], "101");
  EXPECT_EQ(d.NameDefault(), "102");
  TCalcRadDoc e = OpenOn("");
  EXPECT_FALSE(e.Renumber(1));  // no station
}

TEST(CalcRadDoc, ClosingQuestionsForEveryAnswer) {
  using A = TRadAnswer;
  struct Case {
    bool modified, haveRad, radSaved;
    std::vector<A> answers;   // in the order asked
    bool masSaveWorks, radSaveWorks;
    std::vector<int> asked;   // the questions expected
    bool closes;
    int masSaves, radSaves;
  };
  const Case cases[] = {
      {false, false, true, {}, true, true, {}, true, 0, 0},
      {true, false, true, {A::No}, true, true, {511}, true, 0, 0},
      {true, false, true, {A::Cancel}, true, true, {511}, false, 0, 0},
      {true, false, true, {A::Yes}, true, true, {511}, true, 1, 0},
      {true, false, true, {A::Yes}, false, true, {511}, false, 1, 0},  // save cancelled
      {false, true, false, {A::No}, true, true, {512}, true, 0, 0},
      {false, true, false, {A::Cancel}, true, true, {512}, false, 0, 0},
      {false, true, false, {A::Yes}, true, true, {512}, true, 0, 1},
      {false, true, false, {A::Yes}, true, false, {512}, false, 0, 1},
      {false, true, true, {}, true, true, {}, true, 0, 0},
      {true, true, false, {A::No, A::No}, true, true, {511, 512}, true, 0, 0},
      {true, true, false, {A::Yes, A::Yes}, true, true, {511, 512}, true, 1, 1},
      {true, true, false, {A::Cancel}, true, true, {511}, false, 0, 0},
      {true, true, false, {A::No, A::Cancel}, true, true, {511, 512}, false, 0, 0},
      {true, true, false, {A::Yes, A::Cancel}, true, true, {511, 512}, false, 1, 0},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    TRadCloseState st{c.modified, true, c.haveRad, c.radSaved};
    std::vector<int> asked;
    int masSaves = 0, radSaves = 0;
    const bool closes = RadMayClose(
        st,
        [&](int nr) {
          asked.push_back(nr);
          return asked.size() <= c.answers.size() ? c.answers[asked.size() - 1] : A::Cancel;
        },
        [&] {
          ++masSaves;
          TRadCloseState s = st;
          s.Modified = !c.masSaveWorks;
          return s;
        },
        [&] {
          ++radSaves;
          TRadCloseState s = st;
          s.RadSaved = c.radSaveWorks;
          return s;
        });
    EXPECT_EQ(closes, c.closes) << "case " << k;
    EXPECT_EQ(asked, c.asked) << "case " << k;
    EXPECT_EQ(masSaves, c.masSaves) << "case " << k;
    EXPECT_EQ(radSaves, c.radSaves) << "case " << k;
  }
  // A modified but empty job asks nothing.
  int asks = 0;
  EXPECT_TRUE(RadMayClose({true, false, false, true}, [&](int) { ++asks; return A::Cancel; },
                          [] { return TRadCloseState{}; }, [] { return TRadCloseState{}; }));
  EXPECT_EQ(asks, 0);
}

TEST(CalcRadDoc, OptionsInTheSettingsFile) {
  EXPECT_NEAR(RadFactScFromEntry(1, 10), 1.0001, 1e-15);
  EXPECT_NEAR(RadFactScFromEntry(2, 2.64), 1.0005, 1e-15);
  EXPECT_EQ(RadFactScFromEntry(0, 0.9996), 0.9996);
  EXPECT_NEAR(RadEntryFromFactSc(1, RadFactScFromEntry(1, 10)), 10, 1e-9);
  EXPECT_NEAR(RadEntryFromFactSc(2, 1.0005), 2.64, 1e-9);
  EXPECT_EQ(RadResetGenOptions().CodSt, "ST");
  EXPECT_EQ(RadResetGenOptions().IdSt1, "ST");
  EXPECT_EQ(RadResetCalcOptions(), OptCalcRadRec{});

  QTemporaryDir dir;
  const QString path = dir.filePath("plovit.ini");
  // Read from nothing: the defaults, with the configuration's station code.
  {
    TIniFis ini(path, true);
    OptGenCalcRadRec g;
    OptCalcRadRec c;
    c.TolZ = 9;
    RadReadOptions(ini, "STA", g, c);
    EXPECT_EQ(g.CodSt, "STA");
    EXPECT_EQ(g.IdSt1, "STA");
    EXPECT_EQ(g.IdVz3, "STA");
    EXPECT_EQ(g.IdSt2, "0");
    EXPECT_EQ(c, OptCalcRadRec{});
  }
  OptGenCalcRadRec g{false, "PS", false, 3, "a", "b", "c", "d", "e", "f"};
  OptCalcRadRec c{false, false, 0.0123, -0.0045, false, 1, 1.0001, true, 0.031, 0.07, 0.11};
  TRadFormSettings fs{"/w/jobs", 4, 3, 7};
  {
    TIniFis ini(path, false);
    RadWriteOptions(ini, g, c);
    RadWriteFormSettings(ini, fs);
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    TIniFis ini(path, true);
    OptGenCalcRadRec g2;
    OptCalcRadRec c2;
    RadReadOptions(ini, "ST", g2, c2);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(g2.CodSt, "PS");
    EXPECT_EQ(g2.IncRad, 3);
    EXPECT_FALSE(g2.OnlySt);
    EXPECT_EQ(g2.IdVz3, "f");
    const TRadFormSettings f2 = RadReadFormSettings(ini);
    EXPECT_EQ(f2.InitialDir, "/w/jobs");
    EXPECT_EQ(f2.FilterIdxMas, 7);
  }
  // An independent reader: python3's configparser over the decoded file.
  PLOVIT_REQUIRE_TOOL("python3");
  QProcess py;
  py.start("python3", {"-c",
                       "import configparser,sys\n"
                       "raw=open(sys.argv[1],'rb').read()\n"
                       "t=raw.decode('utf-16') if raw[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else raw.decode('cp1250')\n"
                       "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read_string(t)\n"
                       "s=c['CalcRad setting']\n"
                       "print(s['FactSc'], s['OptRD'], s['TolNE'], s['CodSt'], s['CalcZ'], s['IncRad'])\n",
                       path});
  ASSERT_TRUE(py.waitForFinished(20000));
  const QStringList got = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(' ');
  ASSERT_EQ(got.size(), 6) << py.readAllStandardError().toStdString();
  EXPECT_NEAR(got[0].toDouble(), 1.0001, 1e-15);
  EXPECT_EQ(got[1], "1");
  EXPECT_NEAR(got[2].toDouble(), 0.07, 1e-15);
  EXPECT_EQ(got[3], "PS");
  EXPECT_EQ(got[4], "0");
  EXPECT_EQ(got[5], "3");
}

TEST(CalcRadDoc, ReportFileBesideTheJobNeverReplacesAForeignFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TCalcRadDoc d = OpenOn(dir.filePath("site.dwg"), TRadMode::Cad);
  ASSERT_TRUE(d.Calculate());
  const QString tmp = dir.filePath("site.tmp");
  // An unrelated site.tmp: the question first, the file untouched.
  WriteText(tmp, "my own notes\n");
  EXPECT_EQ(d.WriteReport(' ', 0, false, false), TRadReport::NeedsQuestion);
  EXPECT_EQ(ReadAll(tmp), "my own notes\n");
  EXPECT_EQ(d.WriteReport(' ', 0, false, true), TRadReport::Written);
  // Our own report is replaced without a question.
  EXPECT_EQ(d.WriteReport(' ', 0, false, false), TRadReport::Written);

  // Read as coordinate text: the mark, then name N E Z code per point.
  PLOVIT_REQUIRE_TOOL("python3");
  QProcess py;
  py.start("python3", {"-c",
                       "import sys\n"
                       "raw=open(sys.argv[1],'rb').read()\n"
                       "t=raw.decode('utf-16') if raw[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else raw.decode('utf-8-sig') if raw[:3]==b'\\xef\\xbb\\xbf' else raw.decode('cp1250')\n"
                       "ls=[l.split() for l in t.splitlines() if l.strip()]\n"
                       "print(' '.join(ls[0]))\n"
                       "for f in ls[1:]: print(f[0], float(f[1]), float(f[2]), float(f[3]), f[4] if len(f)>4 else '-')\n",
                       tmp});
  ASSERT_TRUE(py.waitForFinished(20000));
  const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << py.readAllStandardError().toStdString();
  EXPECT_EQ(lines[0], TCalcRadDoc::ReportMark());
  EXPECT_EQ(lines[1], "7 1000.0 2010.0 50.0 gard");
  EXPECT_EQ(lines[2], "8 980.0 2000.0 50.0 -");

  // Standalone (/R), and without a job file: no report.
  TCalcRadDoc s = OpenOn(dir.filePath("site.rad"));
  ASSERT_TRUE(s.Calculate());
  EXPECT_EQ(s.WriteReport(' ', 0, false, false), TRadReport::NothingToReport);
  TCalcRadDoc none = OpenOn("", TRadMode::Cad);
  ASSERT_TRUE(none.LoadMeasurementFile(dir.filePath("site.rad"), tfmPlovit));
  ASSERT_TRUE(none.Calculate());
  EXPECT_EQ(none.WriteReport(' ', 0, false, false), TRadReport::NothingToReport);
}

TEST(CalcRadDoc, SavesGoThroughTheSafeSave) {
  QTemporaryDir dir;
  ASSERT_TRUE(FixtureJob().SaveToFile(dir.filePath("site.rad")));
  TCalcRadDoc d = OpenOn(dir.filePath("site.rad"));
  ASSERT_TRUE(d.Calculate());
  d.SetModified();
  // The measurements and both coordinate tables as text files.
  ASSERT_TRUE(d.SaveMeasurements(dir.filePath("copy.rad")));
  EXPECT_FALSE(d.Modified());
  TMas back;
  ASSERT_TRUE(back.LoadFromFile(dir.filePath("copy.rad"), tfmPlovit));
  EXPECT_EQ(back.StnGetCountMas(0), 2);
  for (int tip : {-1, -2, -3, -4}) {
    const QString f = dir.filePath(QStringLiteral("pts%1.txt").arg(-tip));
    ASSERT_TRUE(d.SaveCoo(true, f, tip, ';', 0, false)) << tip;
    EXPECT_TRUE(ReadText(f).contains("2010.000")) << tip;
  }
  EXPECT_TRUE(d.RadSaved());
  ASSERT_TRUE(d.SaveCoo(false, dir.filePath("stn.csv"), -1, ';', 0, false));
  EXPECT_TRUE(ReadText(dir.filePath("stn.csv")).contains("1100.000"));

  const plovit::test::TWriterUnderTest w{
      "site.tmp", QByteArray("old report\n"), [&d](const QString& path, QString* why) {
        TCalcRadDoc e = d;
        return e.SaveCoo(true, path, -2, ' ', 0, false, why);
      }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
}

TEST(CalcRadDoc, SearchesWrapInTheTablesAndWalkTheJob) {
  TCalcRadDoc d = OpenOn("");
  d.SetStnRows({{"A10", "1", "1", "", ""}, {"B", "2", "2", "", ""}, {"a11", "3", "3", "", ""}}, false);
  EXPECT_EQ(d.FindInCooRows(false, "a1", 0), 0);
  EXPECT_EQ(d.FindInCooRows(false, "a1", 1), 2);
  EXPECT_EQ(d.FindInCooRows(false, "a1", 3), 0);  // from below the last row: once more from the top
  EXPECT_EQ(d.FindInCooRows(false, "zz", 2), -1);
  EXPECT_EQ(d.FindInCooRows(true, "a1", 0), -1);  // nothing computed

  d.AddStation();
  d.BeginRename();
  d.EndRename("S1");
  d.SetVizRows({{"P7", "0", "100"}}, false);
  d.AddStation();
  d.BeginRename();
  d.EndRename("S2");
  d.SetMasRows({{"x", "1", "0", "100", "", ""}, {"p70", "1", "0", "100", "", ""}}, false);
  d.ShowStation(-1);
  TRadMsgTarget t = d.FindInJob("p7", false);
  EXPECT_EQ(t.Stn, 0);
  EXPECT_EQ(t.VizRow, 0);
  EXPECT_EQ(d.Current(), 0);
  t = d.FindInJob("p7", true);
  EXPECT_EQ(t.Stn, 1);
  EXPECT_EQ(t.MasRow, 1);
  EXPECT_EQ(d.Current(), 1);
  t = d.FindInJob("s2", false);
  EXPECT_EQ(t.Stn, 1);
  EXPECT_EQ(t.MasRow, -1);  // the station name itself
  EXPECT_EQ(d.FindInJob("none", false).Stn, -1);
}

// The computed points saved as computed: the heights shown with two
// decimals are written at the file's three, with the values a python polar
// computation of the same job gives (slope distance, zenith angle and
// horizontal direction in grads, the orientation from the backsight).
TEST(CalcRadDoc, SavedPointsAreTheComputedValuesAtTheFilesDecimals) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TMas m;
  m.FOptCalcRad.RedCK = false;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000.1234, 2000.5678, 100.4321, "ST");
  m.AddPnt("B", 1100.25, 2050.75, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.62);
  m.StnAddViz(0, "B", 12.3456, 100);
  m.StnAddMas(0, "7", 23.456, 57.891, 97.3177, 1.5, "gard");
  m.StnAddMas(0, "8", 41.017, 233.4567, 103.9123, 1.8, "");
  m.StnAddMas(0, "9", 8.123, 371.0021, 99.0047, 2.05, "");
  ASSERT_TRUE(m.SaveToFile(dir.filePath("site.rad")));
  TCalcRadDoc d;
  d.Open(TRadMode::Standalone, dir.filePath("site.rad"), ".rad", OptGenCalcRadRec{}, OptCalcRadRec{},
         TRadDecimals{3, 2, 3});
  ASSERT_TRUE(d.Calculate());
  ASSERT_EQ(d.RadRows().size(), 3u);
  const QString csv = dir.filePath("pts.csv");
  ASSERT_TRUE(d.SaveCoo(true, csv, -1, ';', 0, false));

  const char* py = R"(
import math
g = math.pi / 200
S = (1000.1234, 2000.5678, 100.4321); hs = 1.62
B = (1100.25, 2050.75); hzB = 12.3456
orient = math.atan2(B[1] - S[1], B[0] - S[0]) / g - hzB
for name, D, hz, v, hr in (("7", 23.456, 57.891, 97.3177, 1.5), ("8", 41.017, 233.4567, 103.9123, 1.8),
                           ("9", 8.123, 371.0021, 99.0047, 2.05)):
    az = (orient + hz) * g
    hd = D * math.sin(v * g)
    n = S[0] + hd * math.cos(az)
    e = S[1] + hd * math.sin(az)
    z = S[2] + hs + D * math.cos(v * g) - hr
    print("%s;%.3f;%.3f;%.3f" % (name, n, e, z))
)";
  const auto r = plovit::test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(py)});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList want = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(want.size(), 3);
  QStringList lines = ReadText(csv).split(u'\n', Qt::SkipEmptyParts);
  for (QString& l : lines) l = l.trimmed();
  ASSERT_EQ(lines.size(), 3) << ReadText(csv).toStdString();
  for (int i = 0; i < 3; ++i) {
    // name;N;E;Z (then the code)
    const QStringList f = lines[i].split(u';');
    ASSERT_GE(f.size(), 4) << lines[i].toStdString();
    EXPECT_EQ(QStringList(f.mid(0, 4)).join(u';'), want[i]) << "the file's line " << i;
    // The table keeps its two decimals of height.
    EXPECT_EQ(d.RadRows()[size_t(i)][3].section(u'.', 1).size(), 2) << d.RadRows()[size_t(i)][3].toStdString();
  }
  // The station points saved back keep the job's values too.
  ASSERT_TRUE(d.SaveCoo(false, dir.filePath("stn.csv"), -1, ';', 0, false));
  EXPECT_TRUE(ReadText(dir.filePath("stn.csv")).contains("S;1000.123;2000.568;100.432")) << ReadText(dir.filePath("stn.csv")).toStdString();
}
