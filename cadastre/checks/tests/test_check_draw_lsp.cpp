// The contour and zone scripts run in the simulated CAD: one closed
// polyline per outline, in its colour, on the current layer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "CheckDrawLsp.h"
#include "CheckTestKit.h"
#include "PlovitTest.h"

namespace plovit::cadastre {
namespace {

using namespace checktest;

QString RunInCad(const QString& script) {
  QTemporaryDir dir;
  const QString dump = dir.filePath("dump.txt");
  const auto r = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dump", dump, script});
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  QFile d(dump);
  if (!d.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(d.readAll());
}

TEST(CheckDrawLsp, ContourOfARunIsOneClosedPolyline) {
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 11;
  im.Add(LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(LandProperty(kImobNou, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
  c.SetImobile(im);
  RunAndWait(c);
  ASSERT_GT(c.PolyContur().Count(), 3);
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WritePolysLsp(lsp, {&c.PolyContur()}, kContourColor, true));
  const QString dump = RunInCad(lsp);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE")), 1) << dump.toStdString();
  EXPECT_EQ(dump.count(QStringLiteral(" VERTEX")), c.PolyContur().Count()) << dump.toStdString();
  // Closed and 3D (70=9), on the current layer.
  EXPECT_TRUE(dump.contains(QStringLiteral("POLYLINE 8=\"0\" 66=1 70=9"))) << dump.toStdString();
}

TEST(CheckDrawLsp, ZonesAreOnePolylineEach) {
  TPoly2D a, b;
  for (auto [x, y] : TPts{{0, 0}, {0, 1}, {1, 1}}) a.AddPoint(x, y);
  for (auto [x, y] : TPts{{5, 5}, {5, 6}, {6, 6}, {6, 5}}) b.AddPoint(x, y);
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WritePolysLsp(lsp, {&a, &b}, kZoneColor, false));
  const QString dump = RunInCad(lsp);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE")), 2) << dump.toStdString();
  EXPECT_EQ(dump.count(QStringLiteral(" VERTEX")), 7);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE 8=\"0\" 62=10 66=1 70=9")), 2) << dump.toStdString();
  EXPECT_FALSE(WritePolysLsp(lsp, {}, kZoneColor, false));
}

// The sector contour and a locality outline on their own layers, the
// script 7-bit; the simulated CAD's drawing read back by ogrinfo.
TEST(CheckDrawLsp, SectorContourAndLocalityOnTheirLayersReadByOgrinfo) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  TPoly2D contour, locality;
  for (auto [x, y] : TPts{{500000, 400000}, {500100, 400000}, {500100, 400080}, {500000, 400080}})
    contour.AddPoint(x, y);
  for (auto [x, y] : TPts{{500010, 400010}, {500040, 400010}, {500040, 400030}}) locality.AddPoint(x, y);
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WriteContourSCLsp(lsp, contour, {U("Contur sector ţ"), 3, 0.5}, {&locality, nullptr},
                                {U("Intravilan \"Şerbăneşti\""), 5, -3}));
  QFile f(lsp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 128; }));
  const QString dxf = dir.filePath("out.dxf"), dump = dir.filePath("dump.txt");
  const auto r = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, "--dump", dump, lsp});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString() << r.out.toStdString();
  // The simulated CAD writes its texts as UTF-8 whatever code page the header names.
  const auto info = test::Run("ogrinfo", {"--config", "DXF_ENCODING", "UTF-8", "-ro", "-al", "-q", dxf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString text = QString::fromUtf8(info.out);
  EXPECT_EQ(text.count(QStringLiteral("Layer (String) = Contur sector ţ")), 1) << text.toStdString();
  // A layer name is cleaned on its way (double quotes become single ones).
  EXPECT_EQ(text.count(QString::fromUtf8("Layer (String) = Intravilan 'Şerbăneşti'")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("LINESTRING")) + text.count(QStringLiteral("POLYGON")), 2) << text.toStdString();
  // A contour of fewer than three points draws nothing.
  TPoly2D two;
  two.AddPoint(0, 0), two.AddPoint(1, 1);
  EXPECT_FALSE(WriteContourSCLsp(lsp, two, {}, {}, {}));
}

// The labels: the sector number in its block at the contour's centroid on
// the label layer, each locality's name in the locality block; run in the
// simulated CAD, the drawing read by ogrinfo. A second run leaves one label
// each (the old ones inside the extent are deleted first).
TEST(CheckDrawLsp, SectorAndLocalityLabelsInTheirBlocks) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  TPoly2D contour, locality;
  using TPts = std::vector<std::pair<double, double>>;
  for (auto [x, y] : TPts{{500000, 400000}, {500100, 400000}, {500100, 400080}, {500000, 400080}})
    contour.AddPoint(x, y);
  for (auto [x, y] : TPts{{500010, 400010}, {500040, 400010}, {500040, 400030}, {500010, 400030}})
    locality.AddPoint(x, y);
  // The stand-in block of the simulated CAD, with its attribute "N-COO".
  QTemporaryDir dir;
  const QString block = dir.filePath("CJxcoo.dwg");
  ASSERT_TRUE(QFile::copy(test::SourceDir() + "/tools/cadsim/blocks/CJxcoo.dwg", block));
  TContourLabel sector{block, "N-COO", {U("Etichete sector"), 2, -3}, 1, 40};
  TContourLabel loc{block, "N-COO", {U("Etichete intravilan"), 4, -3}, 1, 0};
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WriteContourSCLsp(lsp, contour, {U("Contur"), 3, 0.5}, {&locality}, {U("Intravilan"), 5, -3}, &sector,
                                U("S12"), &loc, {U("Vânători")}));
  QFile f(lsp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  f.close();
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 128; }));
  const QString dxf = dir.filePath("out.dxf"), dump = dir.filePath("dump.txt");
  // Run twice in one drawing: the labels stay one each.
  const auto r = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, "--dump", dump, lsp, lsp});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString() << r.out.toStdString();
  const auto info = test::Run("ogrinfo", {"--config", "DXF_ENCODING", "UTF-8", "-ro", "-al", "-q", dxf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString text = QString::fromUtf8(info.out);
  EXPECT_EQ(text.count(QStringLiteral("Text (String) = S12")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QString::fromUtf8("Text (String) = Vânători")), 1) << text.toStdString();
  // The label blocks as references: each on its label layer, the sector's at
  // the contour's centroid (500050, 400040).
  const auto refs = test::Run("ogrinfo", {"--config", "DXF_ENCODING", "UTF-8", "--config", "DXF_INLINE_BLOCKS", "FALSE",
                                          "-ro", "-al", "-q", dxf});
  ASSERT_EQ(refs.exitCode, 0) << refs.err.toStdString();
  const QString blocks = QString::fromUtf8(refs.out);
  auto featureWith = [&](const QString& needle) {
    const int at = int(blocks.indexOf(needle));
    if (at < 0) return QString();
    const int start = int(blocks.lastIndexOf(QStringLiteral("OGRFeature"), at));
    const int end = int(blocks.indexOf(QStringLiteral("OGRFeature"), at));
    return blocks.mid(start, end < 0 ? -1 : end - start);
  };
  const QString sectorRef = featureWith(QStringLiteral("Layer (String) = Etichete sector"));
  EXPECT_TRUE(sectorRef.contains(QStringLiteral("BlockName (String) = CJxcoo"))) << blocks.toStdString();
  EXPECT_TRUE(sectorRef.contains(QStringLiteral("POINT Z (500050 400040"))) << sectorRef.toStdString();
  EXPECT_EQ(blocks.count(QStringLiteral("Layer (String) = Etichete sector")), 1) << blocks.toStdString();
  EXPECT_TRUE(featureWith(QStringLiteral("Layer (String) = Etichete intravilan"))
                  .contains(QStringLiteral("BlockName (String) = CJxcoo")))
      << blocks.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre
