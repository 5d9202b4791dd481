// Tile arithmetic against independent formulas: python3's own Web Mercator
// and quadkey code and cs2cs for the Mercator metres, at several levels and
// areas including level 0 and the top level.
#include "FctWebImg.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;
using namespace plovit::imagery;

namespace {

struct Place {
  double lat, lon;
  int level;
};

const Place kPlaces[] = {
    {44.4268, 26.1025, 0},  {44.4268, 26.1025, 1},  {46.7712, 23.6236, 12}, {45.7489, 21.2087, 17},
    {47.1585, 27.6014, 19}, {43.6, 28.6, 23},       {89.0, -180.0, 5},      {-89.0, 180.0, 5},
    {0.0, 0.0, 3},          {-33.9, 151.2, 10},
};

// python3: pixel, tile and quadkey of each place, from the sphere formulas
// written out again (latitude as the Mercator ordinate, not the sine form).
QStringList PythonOracle() {
  QString in;
  for (const Place& p : kPlaces) in += QStringLiteral("%1 %2 %3\n").arg(p.lat, 0, 'g', 17).arg(p.lon, 0, 'g', 17).arg(p.level);
  const QString code = QStringLiteral(
      "import sys, math\n"
      "for line in sys.stdin.read().split('\\n'):\n"
      "    if not line: continue\n"
      "    lat, lon, z = line.split(); lat = float(lat); lon = float(lon); z = int(z)\n"
      "    lat = min(max(lat, -85.05112877980659), 85.05112877980659)\n"
      "    n = 256 * 2 ** z\n"
      "    x = (lon + 180) / 360\n"
      "    y = (1 - math.log(math.tan(math.radians(lat)) + 1 / math.cos(math.radians(lat))) / math.pi) / 2\n"
      "    px = int(math.floor(min(max(x * n + 0.5, 0), n - 1)))\n"
      "    py = int(math.floor(min(max(y * n + 0.5, 0), n - 1)))\n"
      "    tx, ty = px // 256, py // 256\n"
      "    q = ''.join(str(((tx >> i) & 1) + 2 * ((ty >> i) & 1)) for i in range(z - 1, -1, -1))\n"
      "    print(px, py, tx, ty, q or '-')\n");
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code}, in.toUtf8());
  return QString::fromUtf8(r.out).trimmed().split(u'\n');
}

TEST(WebTiles, PixelsTilesAndQuadkeysMatchPython) {
  const QStringList want = PythonOracle();
  ASSERT_EQ(want.size(), static_cast<qsizetype>(std::size(kPlaces)));
  for (size_t i = 0; i < std::size(kPlaces); ++i) {
    const Place& p = kPlaces[i];
    std::int32_t px, py, tx, ty;
    GeoToPixel(p.lat, p.lon, p.level, px, py);
    PixelToTile(px, py, tx, ty);
    const QString q = TileToQuadKey(tx, ty, p.level);
    const QString got = QStringLiteral("%1 %2 %3 %4 %5").arg(px).arg(py).arg(tx).arg(ty).arg(q.isEmpty() ? "-" : q);
    const QStringList w = want[i].split(u' ');
    const QStringList g = got.split(u' ');
    SCOPED_TRACE(got.toStdString() + " / " + want[i].toStdString());
    EXPECT_EQ(g[0], w[0]);
    // The two latitude forms may round a pixel centre differently by one.
    EXPECT_LE(std::abs(g[1].toLongLong() - w[1].toLongLong()), 1);
    if (g[1] == w[1]) { EXPECT_EQ(g.mid(2), w.mid(2)); }
  }
}

TEST(WebTiles, MapSizeLimitsAndRoundTrip) {
  EXPECT_EQ(MapSize(0), 256u);
  EXPECT_EQ(MapSize(23), 2147483648u);
  EXPECT_EQ(MapSize(24), 0u);
  EXPECT_EQ(TileToQuadKey(0, 0, 0), "");
  EXPECT_EQ(TileToQuadKey(3, 5, 3), "213");  // the well-known example
  // The far edges give exactly 180 and the top latitude.
  EXPECT_DOUBLE_EQ(PixelToGeo(256, 0, 0).lon, 180.0);
  EXPECT_NEAR(PixelToGeo(0, 0, 0).lat, MaxLatitude, 1e-9);
  std::int32_t px, py;
  GeoToPixel(90, 200, 23, px, py);  // clipped to the map
  EXPECT_EQ(px, 2147483647);
  EXPECT_EQ(py, 0);
  for (const Place& p : kPlaces) {
    if (std::fabs(p.lat) > 85 || p.level < 10) continue;
    GeoToPixel(p.lat, p.lon, p.level, px, py);
    const TGeoPoint g = PixelToGeo(px, py, p.level);
    const double res = GroundResolutionAt(p.lat, p.level);
    EXPECT_LT(std::fabs(g.lat - p.lat) * 111320 * std::cos(p.lat * M_PI / 180), res * 1.5);
    EXPECT_LT(std::fabs(g.lon - p.lon) * 111320 * std::cos(p.lat * M_PI / 180), res * 1.5);
  }
}

TEST(WebTiles, MercatorMetresMatchCs2cs) {
  PLOVIT_REQUIRE_TOOL("cs2cs");
  QString in;
  for (const Place& p : kPlaces) in += QStringLiteral("%1 %2\n").arg(p.lat, 0, 'g', 17).arg(p.lon, 0, 'g', 17);
  const auto r = plovit::test::Run("cs2cs", {"-f", "%.4f", "EPSG:4326", "EPSG:3857"}, in.toUtf8());
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  const QStringList rows = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(kPlaces)));
  for (size_t i = 0; i < std::size(kPlaces); ++i) {
    const Place& p = kPlaces[i];
    if (std::fabs(p.lat) > 85) continue;  // cs2cs does not clip
    const QStringList f = rows[i].simplified().split(u' ');
    double x, y;
    GeoToMercatorMeters(p.lat, p.lon, x, y);
    EXPECT_NEAR(x, f[0].toDouble(), 1e-3) << rows[i].toStdString();
    EXPECT_NEAR(y, f[1].toDouble(), 1e-3) << rows[i].toStdString();
  }
}

TEST(WebTiles, UrlTemplatesAndMosaicFrame) {
  struct U {
    const char* url;
    TUrlType type;
    const char* filled;
  };
  const U urls[] = {
      {"http://h/{z}/{x}/{y}.png?{x}", utXYZ, "http://h/3/3/5.png?{x}"},
      {"http://h/t{q}.jpg", utQuadKey, "http://h/t213.jpg"},
      {"http://h/{x}/{y}.png", utNone, "http://h/{x}/{y}.png"},
      {"http://h/{Z}/{x}/{y}?{q}", utQuadKey, "http://h/{Z}/{x}/{y}?213"},
  };
  for (const U& u : urls) {
    EXPECT_EQ(GetUrlType(u.url), u.type) << u.url;
    EXPECT_EQ(TileUrl(u.url, 3, 5, 3), u.filled);
  }
  const TTileRect r = TilesOfRect(46.8, 23.5, 46.7, 23.7, 12);
  std::int32_t w, h;
  MosaicSize(r, w, h);
  EXPECT_EQ(w, (r.Right - r.Left + 1) * 256);
  const TGeoPoint nw = MosaicPixelToGeo(r, 12, 0, 0);
  const TGeoPoint se = MosaicPixelToGeo(r, 12, w, h);
  EXPECT_GE(nw.lat, 46.8);
  EXPECT_LE(nw.lon, 23.5);
  EXPECT_LE(se.lat, 46.7);
  EXPECT_GE(se.lon, 23.7);
  const TTileRect wide = TilesOfRect(46.8, 23.5, 46.7, 23.7, 12, 1);
  EXPECT_EQ(wide.Left, r.Left - 1);
  EXPECT_EQ(wide.Bottom, r.Bottom + 1);
}

}  // namespace
