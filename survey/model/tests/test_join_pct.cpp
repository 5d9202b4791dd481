// Joining points by their codes: the kind table, the classification through
// the point-code table, the figures of each keyword and their mixes, the
// count of operations and the stop; the job's drawing script run by the
// simulated CAD, the saved DXF read by ezdxf against vertices, bulges and
// circles computed in python3 (check_join_dxf.py).
#include <gtest/gtest.h>

#include "FisCod.h"
#include "JoinPct.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace plovit;
using namespace plovit::survey;
namespace test = plovit::test;

namespace {

// A point at east E, north N with its code text.
TRecCoo P(const char* name, double e, double n, const char* code) {
  TRecCoo r;
  r.dp = QString::fromUtf8(name);
  r.x = n;
  r.y = e;
  r.cod1 = QString::fromUtf8(code);
  return r;
}

// The figures in a compact form: "o|c x,y[,bulge] ..." per polyline and
// "C xc,yc r" per circle; bulges with 6 decimals, shown only when not 0.
QString Num(double v) { return QString::number(std::fabs(v) < 5e-7 ? 0.0 : v, 'f', 6).remove(QRegularExpression("\\.?0+$")); }

QStringList Join(QList<TRecCoo> pts, bool onlyStart, int* steps = nullptr) {
  QStringList out;
  TJoinSinks s;
  s.Polyline = [&](const TPoly2D& p) {
    QString t = p.Closed() ? "c" : "o";
    for (int i = 0; i < p.Count(); ++i) {
      const TPt2DRec v = p.GetPoint(i);
      t += " " + Num(v.X) + "," + Num(v.Y);
      if (v.Bul != 0) t += "," + Num(v.Bul);
    }
    out << t;
  };
  s.Circle = [&](const TCircle& c) { out << "C " + Num(c.XC()) + "," + Num(c.YC()) + " " + Num(c.Radius()); };
  s.Step = [&] {
    if (steps) ++*steps;
  };
  JoinPoints(pts, onlyStart, s);
  return out;
}

// Runs a job to its end, its synchronized calls delivered meanwhile.
bool RunJob(TExecutaCalculeJoinPct& job) {
  job.start();
  QElapsedTimer t;
  t.start();
  while (!job.isFinished() && t.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
  return job.isFinished();
}

class JoinPctTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Codes of the table: aliases of keywords, a block code and a plain one.
    CodeTable().Entries.clear();
    CodeTable().Entries.push_back({"ST", "start", 1, ckNone, {}, 0});
    CodeTable().Entries.push_back({"E", "End", 1, ckNone, {}, 0});
    CodeTable().Entries.push_back({"OC", "ONCIRCLE", 1, ckNone, {}, 0});
    CodeTable().Entries.push_back({"ARB", "copac", 1, ckBlock, "ARBORE", 1});
    CodeTable().Entries.push_back({"GARD", "gard", 1, ckNone, {}, 0});
  }
  void TearDown() override { CodeTable().Entries.clear(); }
};

TEST_F(JoinPctTest, KindOfEveryKeywordCombination) {
  struct Case { bool st, en, cl, sa, ea, oc; int kind; };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 1, 6},  {1, 1, 1, 1, 1, 1, 6}, {1, 0, 0, 1, 0, 0, 14}, {0, 1, 1, 0, 0, 0, 3},
      {0, 1, 0, 0, 1, 0, 25}, {0, 1, 1, 0, 1, 0, 3}, {0, 0, 1, 0, 1, 0, 35}, {1, 0, 0, 0, 0, 0, 1},
      {1, 1, 0, 0, 0, 0, 1},  {0, 1, 0, 0, 0, 0, 2}, {0, 0, 1, 0, 0, 0, 3},  {0, 0, 0, 1, 0, 0, 4},
      {0, 0, 0, 0, 1, 0, 5},  {0, 0, 0, 1, 1, 0, 4}, {0, 0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(JoinKindOf(c.st, c.en, c.cl, c.sa, c.ea, c.oc), c.kind)
        << c.st << c.en << c.cl << c.sa << c.ea << c.oc;
}

TEST_F(JoinPctTest, ClassificationThroughTheCodeTable) {
  struct Case { const char* code; bool on; const char* line; int kind; };
  const Case cases[] = {
      {"GARD START", true, "GARD", 1},
      {"gard start", true, "gard", 1},        // keywords after upper-casing; the line code as typed
      {"ST GARD", true, "GARD", 1},            // a code whose description is a keyword
      {"ARB GARD E", true, "GARD", 2},        // block codes are no words of a line
      {"START", false, "", 0},                // no line code: not joined
      {"ARB", false, "", 0},
      {"", false, "", 0},
      {"K_START,STARC", true, "K", 14},
      {"W ENDARC CLOSE", true, "W", 35},
      {"POOL OC", true, "POOL", 6},
      {"A B C D E F END", true, "A", 2},      // E (alias of End) is the fifth word
      {"A B C D F G END", true, "A", 0},      // END is the seventh word: not looked at
  };
  for (const Case& c : cases) {
    TRecCoo p = P("1", 0, 0, c.code);
    ClassifyJoinPoint(p);
    EXPECT_EQ(p.codOn, c.on) << c.code;
    if (c.on) { EXPECT_EQ(p.cod1.toStdString(), c.line) << c.code; }
    EXPECT_EQ(p.gcod, c.kind) << c.code;
  }
}

TEST_F(JoinPctTest, FiguresOfTheKeywordsAndTheirMixes) {
  const double b270 = std::tan(270.0 / 4 * M_PI / 180);  // 3/4 of a circle, counter-clockwise
  struct Case {
    const char* what;
    QList<TRecCoo> pts;
    bool onlyStart;
    QStringList figures;
  };
  const Case cases[] = {
      {"open line; the last point starts nothing",
       {P("A", 0, 0, "GARD START"), P("B", 1, 0, "GARD"), P("C", 1, 1, "GARD END"), P("D", 0, 1, "GARD")},
       false, {"o 0,0 1,0 1,1"}},
      {"closed triangle", {P("1", 0, 0, "FENCE START"), P("2", 4, 0, "FENCE"), P("3", 0, 3, "FENCE CLOSE")},
       false, {"c 0,0 4,0 0,3"}},
      {"arc through three points, the second middle point dropped",
       {P("1", 10, 0, "K START STARC"), P("2", 0, 10, "K"), P("3", -10, 0, "K"), P("4", 0, -10, "K ENDARC")},
       false, {"o 10,0," + Num(b270) + " 0,-10"}},
      {"arc inside a line, then a straight side",
       {P("1", 0, 0, "R START"), P("2", 10, 0, "R STARC"), P("3", 20, 10, "R"), P("4", 30, 0, "R ENDARC"),
        P("5", 40, 0, "R END")},
       false, {"o 0,0 10,0,-1 30,0 40,0"}},
      {"STARC then ENDARC in free mode: a straight segment", {P("1", 0, 0, "W STARC"), P("2", 5, 5, "W ENDARC")},
       false, {"o 0,0 5,5"}},
      {"four points on a circle give one circle through the first three",
       {P("1", 5, 0, "POOL ONCIRCLE"), P("2", 0, 5, "POOL ONCIRCLE"), P("3", -5, 0, "POOL ONCIRCLE"),
        P("4", 0, -5, "POOL ONCIRCLE")},
       false, {"C 0,0 5"}},
      {"circles of two codes interleaved, one by alias",
       {P("1", 1, 0, "A OC"), P("2", 10, 2, "B ONCIRCLE"), P("3", 0, 1, "A OC"), P("4", 12, 0, "B ONCIRCLE"),
        P("5", -1, 0, "A OC"), P("6", 10, -2, "B ONCIRCLE"), P("7", 0, 0, "X")},
       false, {"C 0,0 1", "C 10,0 2"}},
      {"collinear points on a circle draw nothing",
       {P("1", 0, 0, "Q ONCIRCLE"), P("2", 1, 1, "Q ONCIRCLE"), P("3", 2, 2, "Q ONCIRCLE")}, false,
       {"C 0,0 0"}},  // radius 0: the circle writer draws nothing
      {"two codes interleaved in start-code mode",
       {P("1", 0, 0, "R START"), P("2", 0, 5, "S START"), P("3", 1, 0, "R"), P("4", 1, 5, "S"),
        P("5", 2, 0, "R END"), P("6", 2, 5, "S END")},
       true, {"o 0,0 1,0 2,0", "o 0,5 1,5 2,5"}},
      {"a second start ends the line before it",
       {P("1", 0, 0, "G START"), P("2", 1, 0, "G"), P("3", 2, 0, "G START"), P("4", 3, 0, "G END")},
       true, {"o 0,0 1,0", "o 2,0 3,0"}},
      {"without START and limited to start codes: nothing", {P("1", 0, 0, "ROAD"), P("2", 1, 0, "ROAD")}, true,
       {}},
      {"the same points in free mode: a line", {P("1", 0, 0, "ROAD"), P("2", 1, 0, "ROAD")}, false,
       {"o 0,0 1,0"}},
      {"free run stops at another code; start codes inside it are intermediate",
       {P("1", 0, 0, "T"), P("2", 1, 0, "T"), P("3", 5, 5, "U"), P("4", 2, 0, "T"), P("5", 3, 0, "T")}, false,
       {"o 0,0 1,0", "o 2,0 3,0"}},
      {"keywords by alias; the block code is no word",
       {P("1", 0, 0, "ST ARB GARD"), P("2", 1, 0, "GARD ARB"), P("3", 2, 0, "GARD E")}, true,
       {"o 0,0 1,0 2,0"}},
      {"circles first, then start-code lines, then free lines",
       {P("1", 9, 9, "F"), P("2", 9, 8, "F"), P("3", 0, 0, "L START"), P("4", 1, 0, "L END"),
        P("5", 3, 0, "C ONCIRCLE"), P("6", 0, 3, "C ONCIRCLE"), P("7", -3, 0, "C ONCIRCLE"), P("8", 0, 0, "Z")},
       false, {"C 0,0 3", "o 0,0 1,0", "o 9,9 9,8"}},
      {"a single point does nothing", {P("1", 0, 0, "L START")}, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Join(c.pts, c.onlyStart, nullptr), c.figures) << c.what;
}

TEST_F(JoinPctTest, OperationsCountedAndStopHonoured) {
  QList<TRecCoo> pts;
  for (int i = 0; i < 7; ++i) pts << P("p", i, 0, i == 0 ? "L START" : "L");
  int steps = 0;
  Join(pts, false, &steps);
  EXPECT_EQ(steps, 4 * 7 - 3);
  EXPECT_EQ(JoinOperationCount(7, false), 25u);
  steps = 0;
  Join(pts, true, &steps);
  EXPECT_EQ(steps, 3 * 7 - 2);
  EXPECT_EQ(JoinOperationCount(1, true), 0u);

  // A stop before the lines: the circle written so far stays, nothing after.
  QList<TRecCoo> mix = {P("1", 1, 0, "C ONCIRCLE"), P("2", 0, 1, "C ONCIRCLE"), P("3", -1, 0, "C ONCIRCLE"),
                        P("4", 5, 5, "L START"), P("5", 6, 6, "L END")};
  QStringList got;
  int asked = 0;
  TJoinSinks s;
  s.Circle = [&](const TCircle&) { got << "C"; };
  s.Polyline = [&](const TPoly2D&) { got << "P"; };
  s.Stopped = [&] { return ++asked > 5 + 4; };  // the classification and the circle loop pass
  JoinPoints(mix, false, s);
  EXPECT_EQ(got, QStringList{"C"});
}

// The job over an exchange file: the script runs in the simulated CAD and the
// drawing's entities match what python3 computes from the same points.
TEST_F(JoinPctTest, JobScriptDrawnByTheCadMatchesIndependentGeometry) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString in = dir.filePath("Plovit.$$$"), lsp = dir.filePath("Entities.lsp");
  // name;east;north;height;code
  const QByteArray points =
      "1;105.25;200.5;0;K START STARC\r\n"
      "2;110.75;207.125;0;K\r\n"
      "3;118.0;204.0;0;K\r\n"
      "4;121.5;196.25;0;K ENDARC\r\n"
      "5;125.0;190.0;0;K END\r\n"
      "6;300.0;300.0;0;POOL ONCIRCLE\r\n"
      "7;310.5;305.25;0;POOL ONCIRCLE\r\n"
      "8;303.0;318.75;0;POOL ONCIRCLE\r\n"
      "9;50;50;0;FENCE START\r\n"
      "10;60;50;0;FENCE\r\n"
      "11;55;58;0;FENCE CLOSE\r\n"
      "12;0;0;0;W STARC\r\n"
      "13;7;3;0;W ENDARC\r\n"
      "14;1;1;0;X\r\n";
  {
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(points);
  }
  {
    QFile f(lsp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("(old script)\n");
  }
  TJoinJobSetup setup;
  setup.DFin = in;
  setup.DFout = lsp;
  setup.Captions = {"a", "b", "c"};
  TExecutaCalculeJoinPct job(nullptr, setup);
  ASSERT_TRUE(RunJob(job));
  EXPECT_TRUE(job.Written());
  EXPECT_TRUE(job.SaveError.isEmpty()) << job.SaveError.toStdString();
  QFile f(lsp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("(old script)"));
  f.close();

  const QString dxf = dir.filePath("out.dxf");
  const auto cad = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, lsp}, {}, 120000);
  ASSERT_TRUE(cad.finished);
  ASSERT_EQ(cad.exitCode, 0) << cad.err.toStdString();
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const auto chk = test::Run(py, {test::TestDataDir() + "/check_join_dxf.py", dxf, in}, {}, 120000);
  EXPECT_EQ(chk.out.trimmed().toStdString(), "ok") << chk.out.toStdString() << chk.err.toStdString();
}

TEST_F(JoinPctTest, EmptyExchangeFileWritesNothing) {
  QTemporaryDir dir;
  const QString in = dir.filePath("Plovit.$$$"), lsp = dir.filePath("Entities.lsp");
  QFile(in).open(QIODevice::WriteOnly);
  TJoinJobSetup setup;
  setup.DFin = in;
  setup.DFout = lsp;
  TExecutaCalculeJoinPct job(nullptr, setup);
  ASSERT_TRUE(RunJob(job));
  EXPECT_FALSE(job.Written());
}

// Points that make no circle (in a line, or two at one place) draw nothing,
// and the drawing is not told that something was drawn.
TEST_F(JoinPctTest, ACircleThatCannotBeMadeIsNotCountedAsDrawn) {
  const char* const fixtures[] = {"1;0;0;0;K ONCIRCLE\r\n2;5;0;0;K ONCIRCLE\r\n3;10;0;0;K ONCIRCLE\r\n",
                                  "1;0;0;0;K ONCIRCLE\r\n2;0;0;0;K ONCIRCLE\r\n3;10;4;0;K ONCIRCLE\r\n"};
  for (const char* pts : fixtures) {
    QTemporaryDir dir;
    const QString in = dir.filePath("Plovit.$$$"), lsp = dir.filePath("Entities.lsp");
    {
      QFile f(in);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(pts);
    }
    TJoinJobSetup setup;
    setup.DFin = in;
    setup.DFout = lsp;
    TExecutaCalculeJoinPct job(nullptr, setup);
    ASSERT_TRUE(RunJob(job));
    EXPECT_FALSE(job.Written()) << pts;
    QFile l(lsp);
    EXPECT_TRUE(!l.open(QIODevice::ReadOnly) || !l.readAll().contains("CIRCLE")) << pts;
  }
}

}  // namespace
