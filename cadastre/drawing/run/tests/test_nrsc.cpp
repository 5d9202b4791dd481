// The sector numbers without widgets: where the blocks go (a sector inside a
// sheet, a sheet inside sectors, crossings, a skipped sliver), the script in
// the simulated CAD (one block per piece, number, scale and width factor,
// erase counts, a second drawing gives the same blocks), the settings read
// back by python3 and a settings file that cannot be written.
#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "LspTestKit.h"
#include "MyIniFis.h"
#include "NrSC.h"
#include "PlovitTest.h"
#include "RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TElemInsBlkList;
using plovit::cadastre::TIdentPlns;

namespace {

constexpr double X0 = 500000, Y0 = 400000;

TPoly2D Ring(std::initializer_list<std::pair<double, double>> pts) {
  TPoly2D p;
  for (const auto& [x, y] : pts) p.AddPoint(X0 + x, Y0 + y);
  p.SetClosed(true);
  p.SetMinMax(true);
  return p;
}
TPoly2D Box(double x, double y, double w, double h) { return Ring({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

void AddSheet(TIdentPlns& s, double x, double y, double w, double h, const QString& nr) {
  auto p = std::make_unique<TPoly2D>(Box(x, y, w, h));
  s.Add(std::move(p), nr);
}

// "nr x y dmax dt" of each insertion, relative to the origin.
QStringList Found(const TElemInsBlkList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) {
    const auto e = l.GetElemInsBlk(i);
    out << QString("%1 %2 %3 %4 %5").arg(e.NrSect).arg(e.X - X0, 0, 'f', 1).arg(e.Y - Y0, 0, 'f', 1).arg(e.Dmax, 0, 'f', 1).arg(e.DT);
  }
  return out;
}

// The log's \\U+XXXX escapes read back.
QString Unescaped(QString t) {
  static const QRegularExpression esc(QStringLiteral("\\\\U\\+([0-9A-Fa-f]{4})"));
  for (auto m = esc.match(t); m.hasMatch(); m = esc.match(t))
    t.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
  return t;
}

// One sector inside one sheet, its number drawn twice in the simulated CAD
// with a copy of a cadsim block named `name`: each run's script passes the
// check, and its printed lines (\\U+XXXX escapes read back) count the
// blocks of that name it erased inside the sheets (none, then the first
// run's) and the one it inserted.
void DrawSectorTwice(cadsimtest::Sim& sim, const QTemporaryDir& dir, const QString& name) {
  const QString blockFile = dir.filePath(name + ".dwg");
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/tools/cadsim/blocks/CJxcoo.dwg", blockFile));
  TIdentPlns sheets;
  AddSheet(sheets, 0, 0, 100, 100, "1");
  TNrSCSettings s;
  s.FindPosBlk = false;
  TNrSCBlock blk;
  blk.File = blockFile;
  blk.AttrName = "N-COO";
  const QString script = dir.filePath("NrSC.lsp");
  for (int run = 0; run < 2; ++run) {
    TNrSCFinder f(sheets);
    TElemInsBlkList ins;
    f.AddSector("5", 0, Box(20, 20, 50, 50), s, ins);
    ASSERT_TRUE(WriteNrSCScript(script, sheets, ins, blk, s, 500, f.Xmin, f.Ymin, f.Xmax, f.Ymax));
    EXPECT_EQ(lsptestkit::CheckScript(script), "");
    sim.s.commandOutput.clear();
    ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
    const QString log = Unescaped(sim.s.commandOutput);
    EXPECT_TRUE(log.contains("Număr blocuri " + name + (run == 0 ? " şterse: 0" : " şterse: 1"))) << log.toStdString();
    EXPECT_TRUE(log.contains("Număr blocuri " + name + " inserate: 1")) << log.toStdString();
  }
}

}  // namespace

TEST(NrSC, WhereTheNumbersGo) {
  TNrSCSettings s;
  struct Sector {
    const char* nr;
    uint8_t dt;
    TPoly2D limit;
  };
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> sheets;
    std::vector<Sector> sectors;
    bool avoid;
    QStringList want;
  };
  const TPoly2D u = Ring({{10, -50}, {90, -50}, {90, 30}, {70, 30}, {70, -30}, {30, -30}, {30, 30}, {10, 30}});
  const Case cases[] = {
      {"a sector inside a sheet, whatever sheets follow",
       {{0, 0, 1000, 1000}, {0, 0, 500, 500}},
       {{"7", 1, Box(200, 200, 300, 300)}},
       true,
       {"7 350.0 350.0 150.0 1"}},
      {"a sheet inside two sectors is numbered once",
       {{0, 0, 100, 100}},
       {{"1", 0, Box(-50, -50, 300, 300)}, {"2", 2, Box(-100, -100, 500, 500)}},
       true,
       {"1 50.0 50.0 50.0 0"}},
      {"a sector crossing two sheets: one per piece",
       {{0, 0, 100, 100}, {100, 0, 100, 100}},
       {{"3", 255, Box(50, 20, 100, 60)}},
       true,
       {"3 75.0 50.0 25.0 255", "3 125.0 50.0 25.0 255"}},
      {"a sliver of 1000 m² skipped",
       {{0, 0, 100, 100}, {100, 0, 100, 100}},
       {{"4", 1, Box(90, 0, 60, 100)}},
       true,
       {"4 125.0 50.0 25.0 1"}},
      {"the sliver kept without the least area",
       {{0, 0, 100, 100}, {100, 0, 100, 100}},
       {{"4", 1, Box(90, 0, 60, 100)}},
       false,
       {"4 95.0 50.0 5.0 1", "4 125.0 50.0 25.0 1"}},
      {"two pieces of one sheet", {{0, 0, 100, 100}}, {{"5", 0, u}}, false, {"5 20.0 15.0 10.0 0", "5 80.0 15.0 10.0 0"}},
  };
  for (const Case& c : cases) {
    TIdentPlns sheets;
    for (const auto& b : c.sheets) AddSheet(sheets, b[0], b[1], b[2], b[3], "P");
    TNrSCSettings st = s;
    st.AvoidMinIns = c.avoid;
    // Two drawings give the same insertions: nothing stays taken.
    for (int run = 0; run < 2; ++run) {
      TNrSCFinder f(sheets);
      TElemInsBlkList out;
      for (const Sector& sec : c.sectors) f.AddSector(sec.nr, sec.dt, sec.limit, st, out);
      QStringList got = Found(out);
      QStringList want = c.want;
      got.sort();
      want.sort();
      EXPECT_EQ(got, want) << c.what << " (run " << run << "): " << got.join(" | ").toStdString();
    }
  }
  // The words of a UAT grid and the factors by destination.
  EXPECT_EQ(NrSCDestFromWord("Extravilan"), 0);
  EXPECT_EQ(NrSCDestFromWord("Intravilan"), 1);
  EXPECT_EQ(NrSCDestFromWord("Mixt"), 2);
  EXPECT_EQ(NrSCDestFromWord("intravilan"), 255);
  EXPECT_EQ(NrSCDestFromWord(""), 255);
  EXPECT_DOUBLE_EQ(NrSCScaleFactor(s, 1), 0.5);
  EXPECT_DOUBLE_EQ(NrSCScaleFactor(s, 255), 1.0);
}

TEST(NrSC, TheScriptInTheSimulatedCad) {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  const QString blockFile = dir.filePath("NRSC.dwg");
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/tools/cadsim/blocks/CJxcoo.dwg", blockFile));
  TIdentPlns sheets;
  AddSheet(sheets, 0, 0, 100, 100, "1");
  AddSheet(sheets, 100, 0, 100, 100, "2");
  TNrSCSettings s;
  s.FindPosBlk = false;
  const QString wide = "12\"3;ș (command \"_ERASE\" \"_ALL\" \"\")";
  TNrSCBlock blk;
  blk.File = blockFile;
  blk.AttrName = "N-COO";
  blk.LngMaxAtr = 10;
  blk.Lay = "NR \"SC\"";
  blk.Cul = 256;
  const QString script = dir.filePath("NrSC.lsp");
  for (int run = 0; run < 2; ++run) {
    TNrSCFinder f(sheets);
    TElemInsBlkList ins;
    f.AddSector("7", 1, Box(50, 20, 100, 60), s, ins);    // crossing: two pieces
    f.AddSector(wide, 255, Box(110, 85, 80, 10), s, ins);  // inside sheet 2 (800 m², kept)
    ASSERT_EQ(ins.Count(), 3);
    ASSERT_TRUE(WriteNrSCScript(script, sheets, ins, blk, s, 1000, f.Xmin, f.Ymin, f.Xmax, f.Ymax));
    EXPECT_EQ(lsptestkit::CheckScript(script), "");
    sim.s.commandOutput.clear();
    ASSERT_TRUE(sim.RunFile(script)) << sim.Log().toStdString();
    const QString log = Unescaped(sim.s.commandOutput);
    EXPECT_TRUE(log.contains(run == 0 ? "Număr blocuri NRSC şterse: 0" : "Număr blocuri NRSC şterse: 3")) << log.toStdString();
    EXPECT_TRUE(log.contains("Număr blocuri NRSC inserate: 3")) << log.toStdString();
  }
  const QString got = drawtestkit::SaveAndRead(
      sim, dir, "nrsc.dxf",
      "for e in d.modelspace().query('INSERT'):\n"
      "  a = e.get_attrib('N-COO')\n"
      "  print(e.dxf.name, e.dxf.layer, round(e.dxf.insert.x - 500000, 1), round(e.dxf.insert.y - 400000, 1),\n"
      "        round(e.dxf.xscale, 4), u(a.dxf.text), round(a.dxf.width, 4))\n");
  if (got == "-") GTEST_SKIP() << "python3-ezdxf missing";
  const QStringList lines = got.split('\n');
  EXPECT_EQ(lines.size(), 3) << got.toStdString();
  // Intravilan at 1:1000: 0.5; no destination: the plan's 1.0.
  EXPECT_TRUE(got.contains("NRSC NR 'SC' 75.0 50.0 0.5 7 ")) << got.toStdString();
  EXPECT_TRUE(got.contains("NRSC NR 'SC' 125.0 50.0 0.5 7 ")) << got.toStdString();
  const double f = NrSCWidthFactor(wide, 10);
  EXPECT_GT(f, 0);
  EXPECT_LT(f, 1);
  EXPECT_TRUE(got.contains(QString("NRSC NR 'SC' 150.0 90.0 1.0 %1 %2").arg(wide).arg(std::round(f * 10000) / 10000)))
      << got.toStdString();
  EXPECT_EQ(NrSCWidthFactor("7", 10), 0.0);
}

TEST(NrSC, SettingsReadBackAndALockedFile) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("VUD.ini");
  TNrSCSettings s;
  s.DelBlkInsPlns = false;
  s.DiamBlk = 15.5;
  s.SupMinIns = 1500;
  s.FactScIntrav = 0.25;
  ASSERT_TRUE(SaveNrSCSettings(ini, s));
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {"-c",
       "import sys, configparser\n"
       "c = configparser.ConfigParser(); c.optionxform = str\n"
       "c.read_string(open(sys.argv[1], 'rb').read().decode('utf-16'))\n"
       "s = c['Section DrawNrSC']\n"
       "print(s['DelBlkInsPlns'], float(s['DiamBlk']), float(s['SupMinIns']), float(s['FactScIntrav']), float(s['FactScMixt']))\n",
       ini});
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), "0 15.5 1500.0 0.25 1.0") << r.err.toStdString();
  {
    const TIniFis back(ini, true);
    EXPECT_EQ(ReadNrSCSettings(back), s);
  }
  // A settings file another program holds: a few tries, then its message.
  const int fd = ::open(QFile::encodeName(ini).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  vocabtest::TRecordingSink sink;
  EXPECT_FALSE(SaveNrSCSettings(ini, TNrSCSettings()));
  ::close(fd);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, "error");
  const TIniFis back(ini, true);
  EXPECT_EQ(ReadNrSCSettings(back), s);  // left as it was
}

// A settings file that cannot be written (its folder is a file): one error
// message for the one failure.
TEST(NrSC, AnUnwritableSettingsFileIsReportedOnce) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("notafolder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  vocabtest::TRecordingSink sink;
  EXPECT_FALSE(SaveNrSCSettings(dir.filePath("notafolder/VUD.ini"), TNrSCSettings()));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].kind, "error");
}

// A block whose name holds a quote, ";" and ș: the old blocks are still
// found by name inside the sheets, the printed lines arrive unchanged.
TEST(NrSC, AHostileBlockName) {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  const QString name = "N\"R;ș";
  ASSERT_NO_FATAL_FAILURE(DrawSectorTwice(sim, dir, name));
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "N\\\"R;"), 1) << sim.s.Dump().toStdString();
}

// The erase inside the sheets selects the block by its name as a literal
// pattern: a name holding wild cards ("#" is any digit) leaves another block
// whose name the pattern would match where it stands.
TEST(NrSC, ABlockNameWithWildCardsErasesOnlyItsOwnInserts) {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  const QString name = "N#1";
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"BLOCK\") (2 . \"N21\") (10 0.0 0.0 0.0) (70 . 0)))"
                      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))"
                      "(entmake '((0 . \"ENDBLK\")))"
                      "(entmake '((0 . \"INSERT\") (2 . \"N21\") (10 500030.0 400030.0 0.0)))"))
      << sim.Log().toStdString();
  ASSERT_NO_FATAL_FAILURE(DrawSectorTwice(sim, dir, name));
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "N21\""), 1) << sim.s.Dump().toStdString();
  EXPECT_EQ(lsptestkit::TopInserts(sim.s.Dump(), "N#1\""), 1) << sim.s.Dump().toStdString();
}
