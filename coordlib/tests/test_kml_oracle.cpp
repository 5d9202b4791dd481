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

// Names, description cells and the link pass the one XML escape: an XML
// reader (python3's ElementTree) gets each text back whole, and an ordinary
// text stands in the file as it is.
TEST(KmlOracle, UserTextsComeBackWhole) {
  PLOVIT_REQUIRE_TOOL("/usr/bin/python3");
  const QString hostile = QString::fromUtf8("Ion & Maria <Pop> \"Vlad\" O'Neil ș ț");
  TGEEntityList list;
  auto plg = std::make_unique<TEntityGE>();
  plg->Info1 = hostile;
  plg->InfoAd[0] = hostile;
  for (auto [la, lo] : {std::pair{45.0, 25.0}, {45.0, 25.01}, {45.01, 25.01}})
    plg->AddPoint("p", la, lo);
  list.emplace_back("a", std::move(plg));
  TGEDrawOpts o;
  o.FoldPlg = QString::fromUtf8("Parcele ș");
  const QStringList lines = BuildEntityKml("Plovit", "1.0", "https://example.org/a?b=1&c=\"2\"", hostile, o, list);
  EXPECT_TRUE(lines.contains(QString::fromUtf8("\t\t<name>Parcele ș</name>"))) << lines.join('\n').toStdString();
  QTemporaryDir dir;
  const QString file = dir.path() + "/texts.kml";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(KmlLinesToBytes(lines));
  f.close();
  const auto r = plovit::test::Run(
      "/usr/bin/python3",
      {"-c",
       "import sys, re, xml.etree.ElementTree as ET\n"
       "root = ET.parse(sys.argv[1]).getroot()\n"
       "for e in root.iter():\n"
       "    tag = e.tag.split('}')[-1]\n"
       "    if tag == 'name': print('name=' + (e.text or ''))\n"
       "    if tag == 'description':\n"
       "        t = e.text or ''\n"
       "        for m in re.findall(r'<B>(.*?)</B> = (.*?)(?:<BR>|$)', t): print('cell=' + m[1])\n"
       "        for m in re.findall(r'<a href=\"([^\"]*)\"', t): print('href=' + m)\n",
       file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  // The cells and the link are HTML inside the description: their entities
  // are read once more as the balloon shows them.
  const QString html = QString(hostile).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                           .replace("\"", "&quot;").replace("'", "&#39;");
  EXPECT_TRUE(out.contains("name=" + hostile)) << out.toStdString();
  EXPECT_TRUE(out.contains("cell=" + html)) << out.toStdString();
  EXPECT_TRUE(out.contains("href=https://example.org/a?b=1&amp;c=&quot;2&quot;")) << out.toStdString();
}
