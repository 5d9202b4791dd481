// The raw job files of the eight instrument families: one fixture each,
// written by hand from the layouts (fixed columns, words, labels, keys),
// each with a station, a backsight, measurements with and without distance,
// a reduced observation and a line to skip; our reader and a small python3
// reader written from the same layouts give the same observations.
#include <gtest/gtest.h>

#include "Mas.h"
#include "MasRaw.h"
#include "MasTexts.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace plovit::survey;
namespace test = plovit::test;

namespace {

// Fields placed at their 1-based columns, blanks between.
QString At(std::initializer_list<std::pair<int, QString>> fields, int width = 80) {
  QString l(width, QLatin1Char(' '));
  for (const auto& [col, text] : fields) l.replace(col - 1, text.size(), text);
  return l;
}

struct TFixture {
  const char* name;
  TTipFisMas kind;
  QStringList lines;
};

QList<TFixture> Fixtures() {
  QList<TFixture> f;
  // Leica GSI, short words (15 characters and a blank).
  f << TFixture{"job.gsi", tfmLeicaGsi,
                {"410001+000000ST 42....+000000A1 ", "410002+0000000V ",
                 "110003+000000B1 21.022+00000000 22.022+10000000 88..10+00001550 ", "410004+0000GARD ",
                 "110005+00000012 21.022+12345678 22.022+10000000 31..00+00012345 87..10+00001500 ",
                 "110006+00000013 21.022+05000000 22.022+09500000 87..10+00001300 ",
                 "110007+00000014 21.022+10000000 32..00+00010000 33..00+00001000 ", "garbage"}};
  // Zeiss, name and code in B and C.
  f << TFixture{"job.dat", tfmZeissDat,
                {At({{9, "ST"}, {22, "S1"}}), At({{52, "th"}, {54, "1.6"}, {68, "ih"}, {70, "1.45"}}),
                 At({{9, "V_B1"}, {52, "Hz"}, {54, "10.5"}, {68, "V1"}, {70, "99.5"}}),
                 At({{9, "20"}, {22, "GARD"}, {37, "SD"}, {39, "25.5"}, {52, "Hz"}, {54, "120.25"}, {68, "V1"}, {70, "101.5"}}),
                 At({{9, "21"}, {37, "E"}, {39, "30"}, {52, "Hz"}, {54, "200"}, {68, "h"}, {70, "-2"}}),
                 At({{9, "22"}, {52, "Hz"}, {54, "50"}, {68, "V1"}, {70, "100"}}),
                 At({{9, "x"}, {37, "Q"}, {39, "1"}, {52, "Z"}, {54, "2"}, {68, "W"}, {70, "3"}})}};
  // Geodimeter labels.
  f << TFixture{"job.gdm", tfmGeodimeterGdm,
                {"2=S1", "3=1.5", "62=B1", "7=0", "8=100", "5=30", "4=GARD", "6=1.7", "7=50.5", "8=99", "9=40.25",
                 "5=31", "7=10", "11=20", "10=1.5", "5=32", "7=77", "junk"}};
  // Sokkia records.
  f << TFixture{"job.sdr", tfmSokkiaSdr,
                {At({{1, "08KI"}, {5, "0002"}, {9, "1100.0"}, {19, "2000.0"}, {29, "10.0"}, {39, "BKS"}}),
                 At({{1, "02TP"}, {5, "0001"}, {39, "1.5"}}), At({{1, "03NM"}, {5, "1.65"}}),
                 At({{1, "07TP"}, {5, "0001"}, {9, "0002"}, {23, "0.0000"}}),
                 At({{1, "09F1"}, {5, "0001"}, {9, "0010"}, {13, "15.5"}, {23, "98.5"}, {33, "33.3"}, {43, "GARD"}}),
                 At({{1, "09F1"}, {5, "0001"}, {9, "0011"}, {23, "100"}, {33, "44.4"}}),
                 At({{1, "09F1"}, {5, "0001"}, {9, "0012"}, {13, "9"}, {23, "99"}, {33, "12.5"}, {43, "V"}}),
                 At({{1, "11TP"}, {5, "0001"}, {9, "0013"}, {13, "55.5"}, {23, "20"}, {33, "1"}}), "00NMSDR33"}};
  // Topcon keyword records with their value lines.
  f << TFixture{"job.gts", tfmTopconGts,
                {"STN     S1,1.55,STC", "XYZ     100.0,200.0,50.0", "BS      B1", "HV      0.0,100.0",
                 "SS      40,1.7,GARD", "SD      60.5,99.5,35.25", "SS      41,1.8,", "HV      70,100",
                 "SS      42,1.5,X", "HD      80,30,1.5", "JOB     NAME"}};
  // Nikon comma records.
  f << TFixture{"job.raw", tfmNikonRaw,
                {"UP,K1,,500,600,70,KC", "ST,S1,,,,1.5", "SS,B1,0,,0,100,,V", "SS,50,1.7,20.5,12.5,99.5,,GARD",
                 "CP,51,x,1.6,,13.5,98.5,,C", "CO,comment"}};
  // Pentax key blocks.
  f << TFixture{"job.dc1", tfmPentaxDC1,
                {"STA:1", "STS:S1", "INH:1.5", "PPT:1", "PPD:B1", "PPC:V", "RTH:0", "RTV:100", "PPT:2", "PPD:60",
                 "PPC:GARD", "PPH:1.7", "RTH:22.5", "RTV:99", "RTD:18.5", "PPT:3", "PPD:61", "XXX:1", "RTH:5"}};
  return f;
}

// Observations one per line: station, then "V" or "M" readings.
QStringList Dump(const TMas& m) {
  QStringList out;
  auto r = [](double x) { return QString::number(x, 'f', 6); };
  for (int i = 0; i < m.CountPnts(); ++i) {
    const recnez p = m.GetPnt(i);
    out << QStringLiteral("P %1 %2 %3 %4 %5").arg(p.dp, r(p.n), r(p.e), r(p.z), p.cod);
  }
  for (int s = 0; s < m.CountStns(); ++s) {
    out << QStringLiteral("S %1 %2").arg(m.StnGetST(s), r(m.StnGetHs(s)));
    for (int v = 0; v < m.StnGetCountViz(s); ++v) {
      const recviz z = m.StnGetViz(s, v);
      out << QStringLiteral("V %1 %2 %3").arg(z.pv, r(z.hz), r(z.vt));
    }
    for (int k = 0; k < m.StnGetCountMas(s); ++k) {
      const recmas x = m.StnGetMas(s, k);
      out << QStringLiteral("M %1 %2 %3 %4 %5 %6").arg(x.pm, r(x.di), r(x.hz), r(x.vt), r(x.hr), x.cod);
    }
  }
  return out;
}

class TQuietSink : public plovit::TMsgSink {
 public:
  QStringList warnings;
  void ShowAtentMsg(const QString& t, bool, bool) override { warnings << t; }
};

}  // namespace

TEST(MasRaw, EveryFamilyAgreesWithAnIndependentReader) {
  PLOVIT_REQUIRE_TOOL("python3");
  TQuietSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir dir;
  for (const TFixture& fx : Fixtures()) {
    const QString path = dir.filePath(QLatin1String(fx.name));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((fx.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    f.close();
    TMas m;
    m.FPuneErr = true;
    m.FCodIdStVz = CodIdStnAndVizRec{"ST", "", "", "V", "", ""};
    ASSERT_TRUE(m.LoadFromFile(path, fx.kind)) << fx.name;
    EXPECT_EQ(m.CountStns(), 1) << fx.name;
    EXPECT_GT(m.SkippedLines(), 0) << fx.name;
    const auto py = test::Run(QStringLiteral("python3"),
                              {test::TestDataDir() + QStringLiteral("/mas_raw_reader.py"), QLatin1String(fx.name), path});
    ASSERT_EQ(py.exitCode, 0) << fx.name << py.err.constData();
    EXPECT_EQ(Dump(m).join(QLatin1Char('\n')).trimmed(), QString::fromUtf8(py.out).trimmed()) << fx.name;
  }
  EXPECT_TRUE(sink.warnings.isEmpty());
  plovit::SetMsgSink(nullptr);
}

// The cases the layouts single out, with the notes they give.
TEST(MasRaw, TheLayoutsSingledOutCases) {
  TQuietSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir dir;
  auto load = [&](const QString& name, TTipFisMas kind, const QStringList& lines, const CodIdStnAndVizRec& ids) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(lines.join(QStringLiteral("\n")).toLatin1());
    f.close();
    TMas m;
    m.FPuneErr = true;
    m.FCodIdStVz = ids;
    m.LoadFromFile(path, kind);
    return m;
  };
  const CodIdStnAndVizRec ids{"ST", "", "", "V", "", ""};
  // A measurement word line into an empty job: a NewStn1 station.
  TMas a = load("a.gsi", tfmLeicaGsi, {"110001+00000012 21.022+12345678 22.022+10000000 31..00+00012345 "}, ids);
  ASSERT_EQ(a.CountStns(), 1);
  EXPECT_EQ(a.StnGetST(0), "NewStn1");
  EXPECT_NEAR(a.StnGetMas(0, 0).hz, 123.45678, 1e-12);
  EXPECT_NEAR(a.StnGetMas(0, 0).di, 12.345, 1e-12);
  // Unit 3 (decimal degrees); a code of the station code alone: NewStn1;
  // another instrument height after measurements: a new station.
  TMas b = load("b.gsi", tfmLeicaGsi,
                {"410001+000000ST ", "110002+000000P1 21.023+09000000 22.022+10000000 31..00+00010000 88..10+00001500 ",
                 "110003+000000P2 21.022+01000000 31..00+00010000 88..10+00001600 "},
                ids);
  ASSERT_EQ(b.CountStns(), 2);
  EXPECT_EQ(b.StnGetST(0), "NewStn1");
  EXPECT_NEAR(b.StnGetMas(0, 0).hz, 100, 1e-12);
  EXPECT_EQ(b.StnGetST(1), "NewStn2");
  EXPECT_EQ(b.StnGetHs(1), 1.6);
  // A horizontal distance with no height difference nor zenith: a level
  // sight of that length, not a direction.
  TMas e = load("e.gsi", tfmLeicaGsi, {"110001+00000012 21.022+12345678 32..00+00012345 "}, ids);
  ASSERT_EQ(e.CountStns(), 1);
  ASSERT_EQ(e.StnGetCountMas(0), 1);
  EXPECT_NEAR(e.StnGetMas(0, 0).di, 12.345, 1e-12);
  EXPECT_NEAR(e.StnGetMas(0, 0).vt, 100, 1e-12);
  // A Topcon direction with a target height: 927 and the height set to 0.
  TMas c = load("c.gts", tfmTopconGts, {"STN     S1,1.5", "XYZ     1,2,3", "SS      7,1.7,", "HV      5,100"}, ids);
  ASSERT_EQ(c.StnGetCountMas(0), 1);
  EXPECT_EQ(c.StnGetMas(0, 0).hr, 0);
  ASSERT_EQ(c.CountErr(), 1);
  EXPECT_EQ(c.GetErrMsgNr(0), 927);
  EXPECT_EQ(c.GetSubMsgT1(0), "S1-7");
  // No station in the file: 918, its points kept; no identification codes:
  // the two warnings, the file read all the same.
  TMas d = load("d.raw", tfmNikonRaw, {"UP,K1,,500,600,70,KC"}, CodIdStnAndVizRec{});
  EXPECT_EQ(d.CountPnts(), 1);
  EXPECT_EQ(d.GetErrMsgNr(0), 918);
  EXPECT_EQ(sink.warnings.size(), 2);
  plovit::SetMsgSink(nullptr);
}

// A raw file the reader finds no station in names the first line it could
// not take, with its number, beside 918; a file with a station does not.
TEST(MasRaw, AFileWithoutAStationNamesItsFirstUnreadLine) {
  TQuietSink sink;
  plovit::SetMsgSink(&sink);
  QTemporaryDir dir;
  const CodIdStnAndVizRec ids{"ST", "", "", "V", "", ""};
  const QString meas = "110002+000000P1 21.022+09000000 31..00+00010000 ";
  struct Case {
    const char* what;
    QStringList lines;
    QString firstUnread;  // its number; empty: no 931
    QString text;
  };
  const QList<Case> cases{
      {"a code block that is no station, then a measurement", {"410001+0000GARD ", meas}, "2", meas.trimmed()},
      {"an unknown word first", {"HEADER Plovit job", meas}, "1", "HEADER Plovit job"},
      {"a station first", {"410001+000000ST ", "HEADER", meas}, "", ""},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath("job.gsi");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.lines.join(QStringLiteral("\r\n")).toLatin1());
    f.close();
    TMas m;
    m.FPuneErr = true;
    m.FCodIdStVz = ids;
    EXPECT_TRUE(m.LoadFromFile(path, tfmLeicaGsi)) << c.what;
    QList<int> nrs;
    for (int i = 0; i < m.CountErr(); ++i) nrs << m.GetErrMsgNr(i);
    if (c.firstUnread.isEmpty()) {
      EXPECT_FALSE(nrs.contains(918)) << c.what;
      EXPECT_FALSE(nrs.contains(931)) << c.what;
      continue;
    }
    ASSERT_EQ(nrs, (QList<int>{918, 931})) << c.what;
    EXPECT_EQ(m.GetSubMsgT1(1), c.firstUnread) << c.what;
    EXPECT_EQ(m.GetSubMsgT2(1), c.text) << c.what;
    // The message says it with the line's number and text filled in.
    const QString said = MasMsgText(931, m.GetSubMsgT1(1), m.GetSubMsgT2(1));
    EXPECT_TRUE(said.startsWith("Linia " + c.firstUnread + " a fişierului")) << said.toStdString();
    EXPECT_TRUE(said.contains("„" + c.text + "”")) << said.toStdString();
  }
  plovit::SetMsgSink(nullptr);
}
