// The radiated-point calculation from its formulas: orientations on both
// sides of 0/400 and the orientation tolerance, the face reduction, the
// curvature and refraction, stadia and scale, intersections, points needed
// as stations computed first, repeated points within and beyond the
// tolerances, and an independent python3 model of the same formulas over
// 1,000 random stations at national coordinates.
#include <gtest/gtest.h>

#include "Mas.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace plovit::survey;
namespace test = plovit::test;

namespace {

constexpr double kG = kMasPi / 200;  // one grad in radians

// A station S at (1000, 2000, 50) with instrument height 1.5, oriented on
// a backsight B due north (reading 0: orientation 0).
TMas Job(bool redCK = false) {
  TMas m;
  m.FPuneErr = true;
  m.FOptCalcRad.RedCK = redCK;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000, 2000, 50, "");
  m.AddPnt("B", 1100, 2000, 0, "");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  return m;
}

QList<int> Messages(const TMas& m) {
  QList<int> out;
  for (int i = 0; i < m.CountErr(); ++i) out << m.GetErrMsgNr(i);
  return out;
}

recrad Only(const TMas& m, const QString& name) {
  for (int i = 0; i < m.CountRads(); ++i)
    if (m.GetRad(i).dp == name && m.GetRad(i).utl) return m.GetRad(i);
  return recrad{};
}

}  // namespace

TEST(MasCalc, RadiationByTheFormulasOfEachOption) {
  struct Case {
    const char* what;
    bool redCK, stadia;
    double scale, di, hz, vt, hr;
    double n, e, z;  // expected, relative to the station point
  };
  const double s90 = std::sin(90 * kG), c90 = std::cos(90 * kG);
  const Case cases[] = {
      {"plain east", false, false, 1, 100, 100, 100, 1.2, 0, 100, 1.5 - 1.2},
      {"face right", false, false, 1, 100, 250, 300, 0, 100 * std::cos(50 * kG), 100 * std::sin(50 * kG), 1.5},
      {"curvature", true, false, 1, 1000, 0, 100, 0, 1000 * std::sin(kMasPi / 2 + 6.5e-7 * 1000) - 1.57e-7 * 0.068 * 1000, 0,
       0.068 + 1.5},
      {"stadia", false, true, 1, 100, 0, 90, 0, 100 * s90 * s90, 0, 100 * s90 * c90 + 1.5},
      {"scale", false, false, 1.0001, 100, 0, 90, 0, 100 * s90 * 1.0001, 0, 100 * c90 + 1.5},
  };
  for (const Case& c : cases) {
    TMas m = Job(c.redCK);
    m.FOptCalcRad.DstStad = c.stadia;
    m.FOptCalcRad.FactSc = c.scale;
    m.StnAddMas(0, "P", c.di, c.hz, c.vt, c.hr, " cod ");
    ASSERT_TRUE(m.CalcRad()) << c.what;
    const recrad p = Only(m, "P");
    EXPECT_NEAR(p.n - 1000, c.n, 1e-9) << c.what;
    EXPECT_NEAR(p.e - 2000, c.e, 1e-9) << c.what;
    EXPECT_NEAR(p.z - 50, c.z, 1e-9) << c.what;
    EXPECT_EQ(p.cod, "cod") << c.what;
  }
  // Collimation and index error: the face-right reading of a point gives
  // the point of its face-left reading (k changes sign with the zenith).
  for (double colHz : {0.0, 0.004}) {
    TMas m = Job();
    m.FOptCalcRad.ColHz = colHz;
    m.FOptCalcRad.IdxVt = 0.003;
    m.FOptCalcRad.CalcZ = true;
    m.StnAddMas(0, "L", 80, 30 - colHz / std::sin(95 * kG), 95 - 0.003, 0, "");
    m.StnAddMas(0, "R", 80, 230 + colHz / std::sin(95 * kG), 305 - 0.003, 0, "");
    ASSERT_TRUE(m.CalcRad());
    const recrad l = Only(m, "L"), r = Only(m, "R");
    EXPECT_NEAR(l.n, r.n, 1e-9);
    EXPECT_NEAR(l.e, r.e, 1e-9);
    EXPECT_NEAR(l.z, r.z, 1e-9);
    // The backsight's reading is corrected too (k = c at a level sight).
    EXPECT_NEAR(std::atan2(l.e - 2000, l.n - 1000), (30 - colHz) * kG, 1e-9);
  }
}

TEST(MasCalc, OrientationAcrossZeroAndItsTolerance) {
  TMas m;
  m.FPuneErr = true;
  m.AddPnt("S", 0, 0, 0, "");
  m.AddPnt("N", 100, 0, 0, "");
  m.AddPnt("E", 0, 100, 0, "");
  m.AddStn("S");
  m.StnAddViz(0, "N", 0.01, 100);   // orientation 399.99
  m.StnAddViz(0, "E", 99.99, 100);  // orientation 0.01
  double om = -1;
  ASSERT_TRUE(m.GetOmed(0, 0, true, false, om));
  EXPECT_LT(std::min(om, 400 - om), 1e-9) << om;  // 0, never 200
  // 0.015 from the mean at a tolerance of 0.02: out by 0.005.
  m.ClearStnViz(0);
  m.StnAddViz(0, "N", 0, 100);
  m.StnAddViz(0, "E", 99.97, 100);  // orientation 0.03
  EXPECT_FALSE(m.GetOmed(0, 0, true, false, om));
  EXPECT_NEAR(om, 0.015, 1e-9);
  ASSERT_EQ(Messages(m), (QList<int>{908, 908}));
  // Both backsights lie out by the same amount, each on its own side of the
  // mean: the message tells the amount, without a sign.
  EXPECT_EQ(m.GetSubMsgT2(0), "0.0050g");
  EXPECT_EQ(m.GetSubMsgT2(1), "0.0050g");
  EXPECT_EQ(m.GetSubMsgT1(1), "S-E");
  EXPECT_EQ(m.GetErrVizNr(1), 1);
  // 0.009 passes; a single backsight never fails.
  m.ClearStnViz(0);
  m.StnAddViz(0, "N", 0, 100);
  m.StnAddViz(0, "E", 99.982, 100);
  EXPECT_TRUE(m.GetOmed(0, 0, true, false, om));
  m.ClearStnViz(0);
  m.StnAddViz(0, "E", 50, 100);
  EXPECT_TRUE(m.GetOmed(0, 0, true, false, om));
  EXPECT_NEAR(om, 50, 1e-9);
}

TEST(MasCalc, FailuresAndNotesInTheirOrder) {
  struct Case {
    const char* what;
    void (*build)(TMas&);
    bool ok;
    QList<int> msgs;
  };
  const Case cases[] = {
      {"no points", [](TMas& m) { m.AddStn("S"); }, false, {900}},
      {"no stations", [](TMas& m) { m.AddPnt("S", 0, 0, 0, ""); }, false, {901}},
      {"same name twice",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 0, "");
         m.AddPnt("S", 1, 0, 0, "");
         m.AddStn("S");
       },
       false, {902}},
      {"backsight on the station",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 1, "");
         m.AddPnt("B", 0, 0, 0, "");
         m.AddStn("S");
         m.StnAddViz(0, "B", 0, 100);
         m.StnAddMas(0, "P", 10, 0, 100, 0, "");
       },
       false, {907}},
      {"measurements without backsight",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 1, "");
         m.AddStn("S");
         m.StnAddMas(0, "P", 10, 0, 100, 0, "");
       },
       false, {904}},
      {"two directions from one station",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 1, "");
         m.AddPnt("B", 10, 0, 1, "");
         m.AddStn("S");
         m.StnSetHs(0, 1.5);
         m.StnAddViz(0, "B", 0, 100);
         m.StnAddMas(0, "P", 0, 10, 100, 0, "");
         m.StnAddMas(0, "P", 0, 20, 100, 0, "");
       },
       false, {914, 914}},
      {"a lone direction",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 1, "");
         m.AddPnt("B", 10, 0, 1, "");
         m.AddStn("S");
         m.StnSetHs(0, 1.5);
         m.StnAddViz(0, "B", 0, 100);
         m.StnAddMas(0, "P", 0, 10, 100, 0, "");
       },
       false, {913}},
      {"notes that stop nothing",
       [](TMas& m) {
         m.AddPnt("S", 0, 0, 0, "");
         m.AddPnt("B", 10, 0, 1, "");
         m.AddStn("S");
         m.StnAddViz(0, "B", 0, 100);
         m.StnAddMas(0, "", 10, 10, 100, 0, "");
         m.StnAddMas(0, "Q", 10, 0, 100, 0, "");
         m.AddStn("B");
       },
       true, {926, 919, 920, 928, 924}},
  };
  for (const Case& c : cases) {
    TMas m;
    m.FPuneErr = true;
    c.build(m);
    EXPECT_EQ(m.CalcRad(), c.ok) << c.what;
    EXPECT_EQ(Messages(m), c.msgs) << c.what;
  }
}

TEST(MasCalc, IntersectionsStationsFromMeasurementsAndKnownPointsKept) {
  // Two stations 100 apart on the east axis see P at (50, 50) by direction.
  TMas m;
  m.FPuneErr = true;
  m.FOptCalcRad.RedCK = false;
  m.AddPnt("A", 0, 0, 10, "");
  m.AddPnt("B", 0, 100, 10, "");
  m.AddPnt("N", 100, 0, 0, "");
  m.AddStn("A");
  m.StnSetHs(0, 1);
  m.StnAddViz(0, "N", 0, 100);
  m.StnAddMas(0, "P", 0, 50, 100, 0, "k1");  // azimuth 50
  m.StnAddMas(0, "C", 100, 100, 100, 0, "");  // radiated east
  m.AddStn("B");
  m.StnSetHs(1, 1);
  m.StnAddViz(1, "A", 300, 100);               // backsight west: orientation 0
  m.StnAddMas(1, "P", 0, 350, 100, 0, "k2");  // azimuth 350
  ASSERT_TRUE(m.CalcRad()) << m.CountErr();
  const recrad p = Only(m, "P");
  EXPECT_NEAR(p.n, 50, 1e-9);
  EXPECT_NEAR(p.e, 50, 1e-9);
  EXPECT_NEAR(p.z, 11, 1e-9);  // level sight: the station heights
  EXPECT_EQ(p.cod, "k1-k2");
  EXPECT_EQ(m.CountPnts(), 3);  // nothing added to the known points stays
  EXPECT_EQ(m.NrCalcRad(), 2);  // P and C
  // With the known points copied first: 3 copies, then P and C.
  m.FOptCalcRad.AddPtSt = true;
  ASSERT_TRUE(m.CalcRad());
  int used = 0;
  for (int i = 0; i < m.CountRads(); ++i) used += m.GetRad(i).utl;
  EXPECT_EQ(used, 5);
  EXPECT_EQ(m.NrCalcRad(), 2);

  // A station named like no known point, measured from another station, is
  // computed first and used; that measurement is not radiated again.
  TMas j = Job();
  j.StnAddMas(0, "S2", 100, 100, 100, 1.5, "");
  j.AddStn("S2");
  j.StnSetHs(1, 1.5);
  j.StnAddViz(1, "S", 300, 100);  // back to S, due west: orientation 0
  j.StnAddMas(1, "Q", 50, 0, 100, 1.5, "");
  ASSERT_TRUE(j.CalcRad()) << j.CountErr() << " " << j.GetErrMsgNr(0);
  const recrad q = Only(j, "Q");
  EXPECT_NEAR(q.n, 1050, 1e-9);
  EXPECT_NEAR(q.e, 2100, 1e-9);
  int s2 = 0;
  for (int i = 0; i < j.CountRads(); ++i) s2 += j.GetRad(i).dp == "S2";
  EXPECT_EQ(s2, 1);
}

TEST(MasCalc, RepeatedPointsWithinAndBeyondTheHeightTolerance) {
  for (double apart : {0.15, 0.25}) {
    TMas m = Job();
    m.FOptCalcRad.TolZ = 0.2;
    m.StnAddMas(0, "P", 10, 100, 100, 1.5, "a");
    m.StnAddMas(0, "P", 10, 100, 100, 1.5 - apart, "b");
    const bool ok = m.CalcRad();
    if (apart < 0.2) {
      ASSERT_TRUE(ok);
      const recrad p = Only(m, "P");
      EXPECT_NEAR(p.z, 50 + apart / 2, 1e-9);
      EXPECT_EQ(p.cod, "a-b");
      EXPECT_EQ(m.NrCalcRad(), 1);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(Messages(m), (QList<int>{912, 912}));
      EXPECT_EQ(m.GetSubMsgT2(0), "0.0250");  // an amount, as the text says
      EXPECT_EQ(m.GetErrMasNr(1), 1);
      EXPECT_EQ(m.CountRads(), 0);   // the result emptied
      EXPECT_EQ(m.CountRErr(), 2);   // both determinations listed for the dialog
      EXPECT_EQ(m.NrCalcRad(), 0);
    }
  }
}

// 1,000 random stations at national coordinates, each with two backsights
// and two measurements, under four sets of options: our calculation and
// the python3 model of the formulas agree to 1e-9.
TEST(MasCalc, AgreesWithAnIndependentModelOfTheFormulas) {
  PLOVIT_REQUIRE_TOOL("python3");
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  struct Opt {
    bool redCK, stadia, calcZ;
    double col, idx, scale;
  };
  const Opt opts[] = {{true, false, true, 0, 0, 1}, {false, false, true, 0.003, -0.002, 0.9996},
                      {true, true, false, -0.004, 0.001, 1.0001}, {false, true, true, 0.0, 0.004, 1}};
  QTemporaryDir dir;
  for (int o = 0; o < 4; ++o) {
    TMas m;
    m.FOptCalcRad.RedCK = opts[o].redCK;
    m.FOptCalcRad.DstStad = opts[o].stadia;
    m.FOptCalcRad.CalcZ = opts[o].calcZ;
    m.FOptCalcRad.ColHz = opts[o].col;
    m.FOptCalcRad.IdxVt = opts[o].idx;
    m.FOptCalcRad.FactSc = opts[o].scale;
    m.FOptCalcRad.AddPtSt = false;
    m.FOptCalcRad.TolHz = 400 - 1e-9;  // the random backsights need not agree
    for (int s = 0; s < 250; ++s) {
      const QString st = QStringLiteral("S%1").arg(s);
      const double n0 = 300000 + 400000 * u(rng), e0 = 200000 + 600000 * u(rng);
      m.AddPnt(st, n0, e0, 100 + 500 * u(rng), "");
      for (int b = 0; b < 2; ++b) {
        const QString bs = QStringLiteral("B%1_%2").arg(s).arg(b);
        m.AddPnt(bs, n0 + 2000 * (u(rng) - 0.5), e0 + 2000 * (u(rng) - 0.5), 0, "");
      }
      m.AddStn(st);
      m.StnSetHs(s, 1.2 + u(rng));
      for (int b = 0; b < 2; ++b) {
        const double v = u(rng) < 0.5 ? 90 + 20 * u(rng) : 290 + 20 * u(rng);
        m.StnAddViz(s, QStringLiteral("B%1_%2").arg(s).arg(b), 400 * u(rng) * 0.999, v);
      }
      for (int k = 0; k < 2; ++k) {
        const double v = u(rng) < 0.5 ? 60 + 80 * u(rng) : 260 + 80 * u(rng);
        m.StnAddMas(s, QStringLiteral("P%1_%2").arg(s).arg(k), 5 + 1500 * u(rng), 399.9 * u(rng), v, 2 * u(rng), "");
      }
    }
    const QString file = dir.filePath(QStringLiteral("job%1.txt").arg(o));
    ASSERT_TRUE(m.SaveToFile(file));
    // The file read back gives the same job: the calculation runs on it.
    TMas r;
    ASSERT_TRUE(r.LoadFromFile(file, tfmPlovit));
    ASSERT_TRUE(r.CalcRad()) << r.CountErr();
    const auto py = test::Run(QStringLiteral("python3"), {test::TestDataDir() + QStringLiteral("/mas_oracle.py"), file});
    ASSERT_EQ(py.exitCode, 0) << py.err.constData();
    const QStringList lines = QString::fromUtf8(py.out).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 500);
    double worst = 0;
    for (const QString& l : lines) {
      const QStringList f = l.split(QLatin1Char(' '));
      const recrad p = Only(r, f[0]);
      ASSERT_FALSE(p.dp.isEmpty()) << f[0].toStdString();
      worst = std::max({worst, std::abs(p.n - f[1].toDouble()), std::abs(p.e - f[2].toDouble()),
                        std::abs(p.z - f[3].toDouble())});
    }
    EXPECT_LE(worst, 1e-9) << "options " << o;
  }
}
