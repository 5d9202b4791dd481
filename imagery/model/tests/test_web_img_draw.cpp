// The web imagery command's core: the checks of the chosen connection, the
// output name, the area from the exchange file, the settings text of the
// connections, the size estimate, and the reprojection of a mosaic whose
// marked points must land, by the result record, where an independent
// geographic to Stereo 70 conversion puts them.
#include "WebImgDraw.h"

#include "CoordixLib.h"
#include "KmlDraw.h"
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "TransformFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;
using namespace plovit::imagery;

namespace {

std::vector<TWebConexRow> Rows() { return DefaultWebConexRows(); }

TEST(WebImgChecks, TableOfConnectionChecks) {
  struct Case {
    const char* name;
    int row, level;
    std::function<void(std::vector<TWebConexRow>&)> edit;
    int msg;
    const char* added;
    int focusCol;
    bool focusLevel;
  };
  const std::vector<Case> cases{
      {"no data row selected", 0, 19, {}, msgWebNoSelectedRow, "", -1, false},
      {"row past the end", 8, 19, {}, msgWebNoSelectedRow, "", -1, false},
      {"blank server", 1, 19, [](auto& r) { r[0].ServerName = "  "; }, msgWebNoServerName, "", wcServer, false},
      {"blank url", 1, 19, [](auto& r) { r[0].URL = " "; }, msgWebNoUrl, "", wcUrl, false},
      {"url without placeholders", 1, 19, [](auto& r) { r[0].URL = "https://h/t.png"; }, msgWebBadUrl,
       "{x}, {y}, {z}, {q}", wcUrl, false},
      {"x and z but no y", 1, 19, [](auto& r) { r[0].URL = "https://h/{z}/{x}.png"; }, msgWebBadUrl,
       "{x}, {y}, {z}, {q}", wcUrl, false},
      {"OpenTopo above its maximum", 6, 20, {}, msgWebLevelOutside, "[0, 17]", -1, true},
      {"quadkeys at level 0", 5, 0, {}, msgWebLevelOutside, "[1, 19]", -1, true},
      {"levels not numbers count as 0", 7, 1, [](auto& r) { r[6].MaxLevel = "x"; }, msgWebLevelOutside, "[0, 0]",
       -1, true},
      {"OpenStreetMap at 19", 7, 19, {}, 0, "", -1, false},
      {"quadkeys at 1", 5, 1, {}, 0, "", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TWebConexRow> rows = Rows();
    if (c.edit) c.edit(rows);
    const TWebConexCheck k = CheckWebConex(rows, c.row, c.level);
    EXPECT_EQ(k.Msg, c.msg);
    EXPECT_EQ(k.Added, QString::fromUtf8(c.added));
    EXPECT_EQ(k.FocusCol, c.focusCol);
    EXPECT_EQ(k.FocusLevel, c.focusLevel);
  }
  // The base name: the server's when empty, characters no file name holds blanked.
  std::vector<TWebConexRow> rows = Rows();
  rows[6].BaseName = "  Orto:Foto? ";
  EXPECT_EQ(CheckWebConex(rows, 7, 10).BaseName, QStringLiteral("Orto Foto "));
  EXPECT_EQ(CheckWebConex(Rows(), 7, 10).BaseName, QStringLiteral("OpenStreetMap"));
  // A folder in the base name stays in the name: the image is saved in its folder.
  rows[6].BaseName = "../../etc/harta";
  const QString base = CheckWebConex(rows, 7, 10).BaseName;
  EXPECT_FALSE(base.contains('/')) << base.toStdString();
  QTemporaryDir dir;
  const QString out = MakeWebImgOutputName(dir.path(), base, ".png", {});
  EXPECT_EQ(QFileInfo(out).absolutePath(), QFileInfo(dir.path()).absoluteFilePath()) << out.toStdString();
}

TEST(WebImgChecks, DefaultsAreSevenSecureTemplates) {
  ASSERT_EQ(DefaultWebServers().size(), 7u);
  for (const TItemWebConex& s : DefaultWebServers()) {
    EXPECT_TRUE(s.URL.startsWith("https://")) << s.URL.toStdString();
    EXPECT_NE(GetUrlType(s.URL), utNone) << s.URL.toStdString();
    EXPECT_LE(s.MinLevelDet, s.MaxLevelDet);
  }
  EXPECT_EQ(GetUrlType(DefaultWebServers()[4].URL), utQuadKey);
}

TEST(WebImgSettings, ConnectionsRoundTripWithTabsAndBreaksInCells) {
  std::vector<TWebConexRow> rows = Rows();
  rows[1].BaseName = "a\tb\nc";
  rows.push_back({"N", "", "", "", "", ""});
  const std::vector<TWebConexRow> back = WebConexRowsFromText(WebConexRowsToText(rows));
  ASSERT_EQ(back.size(), rows.size());
  EXPECT_EQ(back[1].BaseName, QStringLiteral("a b c"));
  EXPECT_EQ(back[4].URL, rows[4].URL);
  EXPECT_TRUE(back[7].IsEmpty());
  EXPECT_TRUE(WebConexRowsFromText(QString()).empty());
}

TEST(WebImgName, UniqueOverAllSixTypesAndTheDrawingsImages) {
  QTemporaryDir dir;
  const auto touch = [&](const char* n) {
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  touch("Orto_Foto.tif");
  EXPECT_EQ(MakeWebImgOutputName(dir.path(), "Orto Foto", ".jpg", {}), dir.filePath("Orto_Foto_1.jpg"));
  touch("Orto_Foto_1.png");
  EXPECT_EQ(MakeWebImgOutputName(dir.path(), "Orto Foto", ".jpg", {}), dir.filePath("Orto_Foto_2.jpg"));
  // A name the drawing already holds is avoided though no file has it.
  EXPECT_EQ(MakeWebImgOutputName(dir.path(), "Harta", ".png", {"HARTA"}), dir.filePath("Harta_1.png"));
  EXPECT_EQ(MakeWebImgOutputName(dir.path(), "Harta", ".png", {"ALTA"}), dir.filePath("Harta.png"));
}

QStringList PolyRecord(const std::vector<std::pair<double, double>>& pts) {
  QStringList l{"ENT_POLY", "2F"};
  for (const auto& p : pts) l << QStringLiteral("%1 %2 %3").arg(l.size() - 1).arg(p.first, 0, 'f', 3).arg(p.second, 0, 'f', 3);
  return l << "END";
}

TEST(WebImgZone, AreaNamesToAvoidAndTheRectangleTest) {
  TPoly2D area;
  QStringList avoid;
  EXPECT_FALSE(ReadWebImgZone({"IMAGE_NAME", "a", "END"}, area, avoid));
  // A turned rectangle, then the drawing's images up to END only.
 // The names are never read as vertices ("12 34" would parse as one).
  QStringList lines = PolyRecord({{0, 0}, {30, 40}, {-10, 70}, {-40, 30}});
  lines << "IMAGE_NAME" << "7 12 34" << "Orto_1" << "harta" << "END" << "after";
  ASSERT_TRUE(ReadWebImgZone(lines, area, avoid));
  EXPECT_EQ(area.Count(), 4);
  EXPECT_EQ(avoid, (QStringList{"7 12 34", "ORTO_1", "HARTA"}));
  EXPECT_TRUE(area.IsRectangle());
  ASSERT_TRUE(ReadWebImgZone(PolyRecord({{0, 0}, {30, 0}, {30, 20}, {5, 25}}), area, avoid));
  EXPECT_FALSE(area.IsRectangle());
  EXPECT_TRUE(avoid.isEmpty());
}

TEST(WebImgGrid, CellsPointCountsAndTheEstimate) {
  EXPECT_EQ(WebGridCellSize(0), 32);
  EXPECT_EQ(WebGridCellSize(1), 64);
  EXPECT_EQ(WebGridCellSize(2), 128);
  EXPECT_EQ(WebGridCellSize(3), 256);
  EXPECT_EQ(WebGridCellSize(7), 256);
  EXPECT_EQ(WebGridPointCount(8192, 8192, 32), 66049);
  EXPECT_EQ(WebGridPointCount(512, 256, 64), 9 * 5);
  EXPECT_EQ(WebGridPointCount(0, 256, 64), 0);
  const TTileRect r{10, 20, 12, 21};
  const TMosaicEstimate e = EstimateMosaic(r);
  EXPECT_EQ(e.Tiles, 6);
  EXPECT_EQ(e.W, 768);
  EXPECT_EQ(e.H, 512);
  EXPECT_EQ(e.Bytes, 768LL * 512 * 4);
  EXPECT_TRUE(e.Ok);
  EXPECT_FALSE(EstimateMosaic({0, 0, 200, 200}).Ok);
  // The grid runs row by row from the north-west corner.
  const std::vector<TGeoPoint> g = WebGridGeoPoints(r, 5, 768, 512, 256);
  ASSERT_EQ(g.size(), 4u * 3u);
  const TGeoPoint nw = PixelToGeo(10 * 256, 20 * 256, 5), se = PixelToGeo(13 * 256, 22 * 256, 5);
  EXPECT_NEAR(g.front().lat, nw.lat, 1e-9);
  EXPECT_NEAR(g.front().lon, nw.lon, 1e-9);
  EXPECT_NEAR(g.back().lat, se.lat, 1e-9);
  EXPECT_NEAR(g.back().lon, se.lon, 1e-9);
  EXPECT_GT(g[0].lat, g[4].lat);
  EXPECT_LT(g[0].lon, g[1].lon);
}

// A mosaic at level 13 over Cluj with three marked pixels, reprojected by the
// two-pass job through the shipped seven-parameter model: each mark lands,
// by the result record, within one output pixel of cs2cs's Stereo 70 place.
TEST(WebImgReprojection, MarkedPointsLandWhereCs2csPutsThem) {
  PLOVIT_REQUIRE_TOOL("cs2cs");
  PLOVIT_REQUIRE_TOOL("gdalinfo");
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::link(plovit::test::BinDir() + "/libCoordix.so", dir.path() + "/libCoordix.so"));
  ASSERT_TRUE(QFile::link(plovit::test::SourceDir() + "/data/Transformations", dir.path() + "/Transformations"));
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Coordix-english.err", dir.path() + "/Coordix-english.err"));
  frame::SetCoordixProgramFolder(dir.path());
  const int level = 13;
  const TTileRect r = TilesOfRect(46.78, 23.59, 46.74, 23.65, level);
  std::int32_t w = 0, h = 0;
  MosaicSize(r, w, h);
  ASSERT_GE(w, 512);
  ASSERT_GE(h, 256);
  const std::vector<std::pair<int, int>> marks{{60, 50}, {w - 90, 70}, {w / 2, h - 40}};
  TBitmap mosaic = imagery::test::DotImage(w, h, marks);
  const std::vector<TGeoPoint> geo = WebGridGeoPoints(r, level, w, h, 64);
  std::vector<Point3DRec> nat;
  for (const TGeoPoint& g : geo) nat.push_back({g.lat, g.lon, 0});
  QString error;
  const QString model = frame::GetTransformationsFilePath("Romania.xml");
  const QString grids = dir.path() + "/Transformations/Grids";
  ASSERT_TRUE(TransformThroughModel(model, 2, true, grids, nat, error)) << error.toStdString();
  TPoly2D area;
  const QString out = dir.filePath("Harta.png");
  ASSERT_TRUE(FillWebImgTranRec(geo, nat, w, h, area, out));
  EXPECT_EQ(ImgTranRec.Ps->Count(), WebGridPointCount(w, h, 64));
  ResultFileName = dir.filePath("Plovit.$$$");
  TJobOptions o;
  o.PixelFormatOut = pfCustom;
  o.OutsideColor = 0;
  o.ExtOut = ".png";
  o.TipOperatie = toTransform;
  ASSERT_EQ(imagery::test::RunTransform(1, o, &mosaic), 0) << ImgErrText.toStdString();
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_GE(rec.size(), 11);
  EXPECT_EQ(rec[0], "OBJ_IMAGE");
  EXPECT_EQ(rec[1], out);
  const imagery::test::TPlacement pl = imagery::test::PlacementOf(rec);
  // Where the dots are in the new image (GDAL's reading).
  QStringList args{plovit::test::TestDataDir() + "/locate_dots.py", out};
  for (size_t k = 0; k < marks.size(); ++k) {
    const QRgb c = imagery::test::DotColour(int(k));
    args << QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
  }
  const auto found = plovit::test::Run("/usr/bin/python3", args);
  ASSERT_TRUE(found.finished && found.exitCode == 0) << found.err.toStdString();
  const QStringList fl = QString::fromUtf8(found.out).trimmed().split('\n');
  ASSERT_EQ(fl.size(), 1 + qsizetype(marks.size()));
  QString in;
  for (const auto& m : marks) {
    const TGeoPoint g = PixelToGeo(r.Left * 256.0 + m.first + 0.5, r.Top * 256.0 + m.second + 0.5, level);
    in += QStringLiteral("%1 %2\n").arg(g.lat, 0, 'g', 15).arg(g.lon, 0, 'g', 15);
  }
  const auto cs = plovit::test::Run("cs2cs", {"-f", "%.3f", "EPSG:4326", "EPSG:3844"}, in.toUtf8());
  ASSERT_TRUE(cs.finished && cs.exitCode == 0) << cs.err.toStdString();
  const QStringList want = QString::fromUtf8(cs.out).trimmed().split('\n');
  ASSERT_EQ(want.size(), qsizetype(marks.size()));
  for (size_t k = 0; k < marks.size(); ++k) {
    const QStringList f = fl[int(k) + 1].split(' ');
    ASSERT_GT(f[2].toInt(), 0) << "mark " << k << " lost";
    const TRealPoint2D p = pl.PixelCentre(f[0].toDouble(), f[1].toDouble());
    const QStringList c = want[int(k)].simplified().split(' ');  // northing easting
    SCOPED_TRACE(QStringLiteral("mark %1 at %2 %3, cs2cs %4").arg(k).arg(p.X, 0, 'f', 2).arg(p.Y, 0, 'f', 2)
                     .arg(want[int(k)]).toStdString());
    EXPECT_NEAR(p.X, c[1].toDouble(), pl.D);
    EXPECT_NEAR(p.Y, c[0].toDouble(), pl.D);
  }
  frame::SetCoordixProgramFolder(QString());
}

}  // namespace
