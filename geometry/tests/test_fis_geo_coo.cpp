// Geographic coordinate files: angle notations, the longitude-first order,
// heights and quoted names through a write and a read.
#include "FisGeoCoo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

namespace {

void WriteBytes(const QString& name, const QByteArray& b) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

}  // namespace

TEST(GeoCooFile, DmsWithLettersReadAndWrittenWithSixDecimals) {
  QTemporaryDir dir;
  const QString f = dir.filePath("g.csv");
  WriteBytes(f, "P1;45°30'15.5\"N;25°10'5\"E;100.25;borna\n");
  TGeoCoo g(f, false, u';', true, false, true);
  ASSERT_EQ(g.LoadFromFile(), kCooOk);
  EXPECT_NEAR(g.GetE(0).Phi, 45 + 30 / 60.0 + 15.5 / 3600, 1e-12);
  EXPECT_NEAR(g.GetE(0).Lam, 25 + 10 / 60.0 + 5 / 3600.0, 1e-12);
  EXPECT_EQ(g.GetE(0).He, 100.25);
  EXPECT_EQ(g.GetLinGeoCoo(0).toStdString(), QStringLiteral("P1;45°30'15.500000\"N;25°10'05.000000\"E;100.250;borna").toStdString());
}

TEST(GeoCooFile, LongitudeFirst) {
  QTemporaryDir dir;
  const QString f = dir.filePath("g.csv");
  WriteBytes(f, "P1;23.5;45.25;100\n");
  TGeoCoo g(f, true, u';', true, true, true);
  ASSERT_EQ(g.LoadFromFile(), kCooOk);
  EXPECT_EQ(g.GetE(0).Phi, 45.25);
  EXPECT_EQ(g.GetE(0).Lam, 23.5);
  EXPECT_TRUE(g.GetLinGeoCoo(0).startsWith(QStringLiteral("P1;23.500000000000E;45.250000000000N;")))
      << g.GetLinGeoCoo(0).toStdString();
}

TEST(GeoCooFile, BlankFileRoundTrip) {
  QTemporaryDir dir;
  const QString f = dir.filePath("g.txt");
  TGeoCoo w(f, false, QChar(), false, false, true);
  w.SetSize(3);
  TRecGeoCoo info;
  info.codIsInfoLine = true;
  info.InfoLine = QStringLiteral("# stații GNSS");
  w.SetE(0, info);
  TRecGeoCoo p;
  p.DP = QStringLiteral("Stația 1");
  p.Phi = 46.123456789;
  p.Lam = -23.5;
  p.He = 250;
  p.Cod = QStringLiteral("GNSS");
  w.SetE(1, p);
  p.DP = QStringLiteral("S2");
  p.Cod.clear();
  w.SetE(2, p);
  ASSERT_TRUE(w.SaveToFile());
  TGeoCoo r(f, false, QChar(), false, false, true);
  r.SetRecordInfoLine(true);
  ASSERT_EQ(r.LoadFromFile(), kCooOk);
  ASSERT_EQ(r.Size(), 3);
  EXPECT_EQ(r.GetE(0).InfoLine, info.InfoLine);
  EXPECT_EQ(r.GetE(1).DP, QStringLiteral("Stația 1"));
  EXPECT_NEAR(r.GetE(1).Phi, 46.123456789, 1e-9);
  EXPECT_NEAR(r.GetE(1).Lam, -23.5, 1e-12);
  EXPECT_EQ(r.GetE(1).He, 250);  // written as 250.0: read as a height, not a code
  EXPECT_EQ(r.GetE(1).Cod, QStringLiteral("GNSS"));
  EXPECT_EQ(r.GetE(2).He, 250);
}
