// The coordinate-file writers under a read-only file, a read-only folder, a
// full disk and a kill in the middle of a save; geographic points out of their
// domain are refused on reading and never written back.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FctConv.h"
#include "FisCoo.h"
#include "FisGeoCoo.h"
#include "SaveFaults.h"

using namespace plovit;
using plovit::test::TWriterUnderTest;

namespace {

TCoo CooSaveFaultsMake(const QString& file, int tip) {
  return TCoo(file, u',', tip, 0, 3, 3, 3, 3, puMeter, false, false);
}

bool SavePlaneFile(const QString& path, int tip, int count, QString* why) {
  TCoo c = CooSaveFaultsMake(path, tip);
  c.SetSize(count);
  TRecCoo p;
  p.cod1 = QStringLiteral("gard");
  for (int i = 0; i < count; ++i) {
    p.dp = QStringLiteral("P%1").arg(i + 1);
    p.x = 412345.678 + i;
    p.y = 585432.1 + i;
    p.z = 77.125;
    c.SetE(i, p);
  }
  const bool ok = c.SaveToTipFile();
  if (why) *why = c.LastError();
  return ok;
}

bool SaveGeoFile(const QString& path, int count, QString* why) {
  TGeoCoo g(path, false, u';', true, false, true);
  g.SetSize(count);
  TRecGeoCoo p;
  for (int i = 0; i < count; ++i) {
    p.DP = QStringLiteral("S%1").arg(i + 1);
    p.Phi = 46.123456789;
    p.Lam = 23.5 + i * 1e-6;
    p.He = 250;
    g.SetE(i, p);
  }
  const bool ok = g.SaveToFile();
  if (why) *why = g.LastError();
  return ok;
}

}  // namespace

TEST(CooSaveFaults, PlaneAndGeographicWriters) {
  struct Case {
    const char* file;
    int tip;  // -1: the geographic writer
  };
  const Case cases[] = {{"p.txt", kTipBlank}, {"p.csv", kTipCsv}, {"p.xml", kTipXml}, {"g.csv", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int tip = c.tip;
    const TWriterUnderTest small{c.file, "P0 1 2 3 old\r\n", [tip](const QString& path, QString* why) {
                                   return tip < 0 ? SaveGeoFile(path, 50, why)
                                                  : SavePlaneFile(path, tip, 50, why);
                                 }};
    plovit::test::ExpectReadOnlyFileKept(small);
    plovit::test::ExpectMountFaultsHandled(small);
  }
  const TWriterUnderTest large{"big.txt", "P0 1 2 3 old\r\n", [](const QString& path, QString* why) {
                                 return SavePlaneFile(path, kTipBlank, 60000, why);
                               }};
  plovit::test::ExpectKillLeavesOldOrNew(large, 12);
}

TEST(GeoDomain, OutOfDomainPointsAreRefused) {
  QTemporaryDir dir;
  const QString f = dir.filePath("g.csv");
  {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("P1;45.5;25.25;100\n"
              "P2;1e93;25;100\n"                 // latitude far out of its domain
              "P3;45;-400;100\n"                 // longitude beyond a full turn
              "P4;91°00'00\"N;25;100\n"          // just past the pole
              "P5;45°00'00\"N;9223372036854775807°;1\n");
  }
  TGeoCoo g(f, false, u';', true, false, true);
  ASSERT_EQ(g.LoadFromFile(), kCooOk);
  ASSERT_EQ(g.Size(), 1);
  EXPECT_EQ(g.GetE(0).DP, "P1");
  for (const char* part : {"line 2", "latitude", "line 3", "longitude", "line 4", "line 5"})
    EXPECT_TRUE(g.LastError().contains(QLatin1String(part))) << g.LastError().toStdString();

  // A point set out of the domain is not written back.
  TRecGeoCoo bad = g.GetE(0);
  bad.Phi = 1e93;
  g.SetE(0, bad);
  const QByteArray before = plovit::test::FaultReadFile(f);
  EXPECT_FALSE(g.SaveToFile());
  EXPECT_TRUE(g.LastError().contains(QLatin1String("latitude"))) << g.LastError().toStdString();
  EXPECT_EQ(plovit::test::FaultReadFile(f), before);

  // Formatting a huge angle stays defined (no integer overflow).
  const QString text = FormatDMS(1e93, true, QChar(0xB0), u'\'', u'"', u'N', u'S', 2, true);
  EXPECT_FALSE(text.contains(QLatin1String("-9223372036854775808"))) << text.toStdString();
  EXPECT_TRUE(FormatDMS(std::nan(""), true, QChar(0xB0), u'\'', u'"', u'N', u'S', 2, true).isEmpty());
  int er = 0;
  AngleFromText(QStringLiteral("-9223372036854775808°00'00\""), 0, er);
  EXPECT_EQ(er, 0);  // read, then refused by the domain check of the readers
  EXPECT_FALSE(GeoDomainError(-9.2e18, 0, 0).isEmpty());
}
