// The KML the library writes, read by independent readers: xmllint checks it
// is well-formed XML, GDAL's LIBKML driver reads its folders and placemarks
// with their geometry.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FisKmlGE.h"
#include "PlovitTest.h"

using namespace coordix;

namespace {

QString WriteSample(const QString& dir) {
  TGEEntityList list;
  auto plg = std::make_unique<TEntityGE>();
  plg->Info1 = "12 <&> ]]>";
  plg->InfoAd[0] = "owner ]]> <b>";
  plg->SubFolder = "A";
  plg->DrawLabel = dltNotDraw;
  for (auto [la, lo] : {std::pair{45.0, 25.0}, {45.0, 25.01}, {45.01, 25.01}, {45.01, 25.0}})
    plg->AddPoint("p", la, lo);
  auto path = std::make_unique<TEntityGE>();
  path->EntityType = etPath;
  path->Info1 = "Start", path->Info2 = "End";
  path->AddPoint("s", 45.02, 25.0), path->AddPoint("e", 45.03, 25.02);
  auto grp = std::make_unique<TEntityGE>();
  grp->EntityType = etGrpPts;
  grp->Info1 = "Points";
  grp->IdxImgSymb = 11;
  grp->AddPoint("P1", 45.04, 25.0), grp->AddPoint("", 45.05, 25.01);
  list.emplace_back("a", std::move(plg));
  list.emplace_back("b", std::move(path));
  list.emplace_back("c", std::move(grp));
  TGEDrawOpts o;
  o.FoldPlg = "Parcels", o.FoldPath = "Paths", o.FoldGrpPts = "Groups";
  o.PlgLinesHtmlColor = "ff00ffff", o.PlgLabelsHtmlColor = "ff00aaff";
  const QString file = dir + "/sample.kml";
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(KmlLinesToBytes(BuildEntityKml("Plovit", "1.0", "https://example.org/a?b=1&c=2", "Place & <x>", o, list)));
  return file;
}

}  // namespace

TEST(KmlOracle, WellFormedForXmllint) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  QTemporaryDir dir;
  const QString file = WriteSample(dir.path());
  const auto r = plovit::test::Run("xmllint", {"--noout", file});
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString zoom = dir.path() + "/zoom.kml";
  QFile z(zoom);
  ASSERT_TRUE(z.open(QIODevice::WriteOnly));
  z.write(KmlLinesToBytes(BuildZoomKml("", 45, 25, 46, 25.5)));
  z.close();
  EXPECT_EQ(plovit::test::Run("xmllint", {"--noout", zoom}).exitCode, 0);
}

TEST(KmlOracle, GdalReadsFoldersAndGeometry) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  const QString file = WriteSample(dir.path());
  const auto r = plovit::test::Run("ogrinfo", {"--config", "OGR_SKIP", "KML", "-ro", "-al", "-so", file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  // One layer per folder: the polygon's sub-folder and the point group's own.
  for (const char* layer : {"Parcels", "A", "Paths", "Groups", "Points"})
    EXPECT_TRUE(out.contains(QString("Layer name: ") + layer)) << layer << out.toStdString();
  const auto all = plovit::test::Run("ogrinfo", {"--config", "OGR_SKIP", "KML", "-ro", "-al", file});
  const QString full = QString::fromUtf8(all.out);
  EXPECT_TRUE(full.contains("Name (String) = 12 <&> ]]>")) << full.toStdString();
  EXPECT_TRUE(full.contains("POLYGON Z ((25 45 0,25.01 45.0 0,25.01 45.01 0,25.0 45.01 0,25 45 0))")) << full.toStdString();
  EXPECT_TRUE(full.contains("LINESTRING Z (25.0 45.02 0,25.02 45.03 0)")) << full.toStdString();
  EXPECT_TRUE(full.contains("Name (String) = Start - End")) << full.toStdString();
  EXPECT_TRUE(full.contains("Name (String) = PntNoName2")) << full.toStdString();
}
