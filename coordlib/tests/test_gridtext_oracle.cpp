// ISG, ESRI ASCII and Surfer text grids against the peer tools: each grid is
// converted to GTX by gdal_translate and applied by cct vgridshift; the
// program's own reading of the text grid must agree within 0.1 mm.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <utility>
#include <vector>

#include "GridFileSID.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;

namespace {

// A smooth, non-polynomial field: bilinear results differ by cell, so a
// shifted or transposed node shows.
double Field(double lon, double lat) { return 40 + 3 * std::sin(lon * 1.3) + 2 * std::cos(lat * 0.7) + 0.01 * lon * lat; }

constexpr int kCols = 9, kRows = 7;
constexpr double kLon0 = 20, kLat0 = 44, kDLon = 0.25, kDLat = 0.2;

QByteArray Rows(bool northFirst) {
  QByteArray o;
  for (int i = 0; i < kRows; ++i) {
    const int r = northFirst ? kRows - 1 - i : i;
    for (int c = 0; c < kCols; ++c) o += QByteArray::number(Field(kLon0 + c * kDLon, kLat0 + r * kDLat), 'f', 4) + " ";
    o += "\n";
  }
  return o;
}

TEST(GridTextOracle, AgreesWithGdalAndVgridshift) {
  PLOVIT_REQUIRE_TOOL("cct");
  PLOVIT_REQUIRE_TOOL("gdal_translate");
  QTemporaryDir dir;
  const double lonMax = kLon0 + (kCols - 1) * kDLon, latMax = kLat0 + (kRows - 1) * kDLat;
  auto num = [](double v) { return QByteArray::number(v, 'f', 6); };
  // The ISG header gives the cells' outer edges (the peer reads only that
  // layout), the ASC header the lower-left cell's corner.
  const QByteArray isg = "begin_of_head ====\nmodel name : T\ndata units : meters\ncoord units : deg\n"
                         "lat min = " + num(kLat0 - kDLat / 2) + "\nlat max = " + num(latMax + kDLat / 2) +
                         "\nlon min = " + num(kLon0 - kDLon / 2) + "\nlon max = " + num(lonMax + kDLon / 2) +
                         "\ndelta lat = " + num(kDLat) + "\ndelta lon = " + num(kDLon) +
                         "\nnrows = 7\nncols = 9\nnodata = -9999.0\nISG format = 2.0\nend_of_head ====\n" + Rows(true);
  const QByteArray asc = "ncols 9\nnrows 7\nxllcorner " + num(kLon0 - kDLon / 2) + "\nyllcorner " + num(kLat0 - kDLon / 2) +
                         "\ncellsize 0.25\nnodata_value -9999\n";
  QByteArray ascRows;
  // ASC cells are square: rows of its own at a 0.25 step.
  for (int r = kRows - 1; r >= 0; --r) {
    for (int c = 0; c < kCols; ++c) ascRows += QByteArray::number(Field(kLon0 + c * kDLon, kLat0 + r * kDLon), 'f', 4) + " ";
    ascRows += "\n";
  }
  const QByteArray surf = "DSAA\n9 7\n" + num(kLon0) + " " + num(lonMax) + "\n" + num(kLat0) + " " + num(latMax) + "\n0 100\n" + Rows(false);
  struct C { const char* ours; const char* peer; QByteArray text; TGridFileExtType ext; };
  const C cases[] = {
      {"g.isg.txt", "g.isg", isg, gfeISG},
      {"g.asc", "g2.asc", asc + ascRows, gfeASC},
      {"g.grd", "s.grd", surf, gfeSURF},
  };
  const std::vector<std::pair<double, double>> pts = {
      {20.01, 44.03}, {20.4, 44.5}, {21.1, 44.77}, {21.9, 45.1}, {20.6, 44.91}, {21.23, 44.26}};
  for (const C& c : cases) {
    const QString ours = gridtest::Write(dir, c.ours, c.text);
    const QString peerIn = gridtest::Write(dir, c.peer, c.text);
    const QString gtx = dir.filePath(QString(c.peer) + ".gtx");
    const auto conv = plovit::test::Run("gdal_translate", {"-q", "-ot", "Float32", "-of", "GTX", peerIn, gtx});
    ASSERT_EQ(conv.exitCode, 0) << c.peer << conv.err.toStdString();
    TGridFileSID g(imBilinear);
    g.InitGridFile(ours, c.ext);
    ASSERT_EQ(g.MsgErr, 0) << c.ours;
    QByteArray in;
    for (auto [lon, lat] : pts) in += QByteArray::number(lon, 'f', 10) + " " + QByteArray::number(lat, 'f', 10) + " 0 0\n";
    const auto r = plovit::test::Run("cct", {"-d", "8", "+proj=vgridshift", "+grids=" + gtx}, in);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(pts.size())) << c.peer << r.out.toStdString() << r.err.toStdString();
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto f = lines[qsizetype(i)].simplified().split(' ');
      ASSERT_GE(f.size(), 3);
      double dH = 0;
      g.doInterpolation(pts[i].first, pts[i].second, dH);
      ASSERT_EQ(g.MsgErr, 0) << c.ours << " " << i;
      EXPECT_NEAR(dH, -f[2].toDouble(), 1e-4) << c.ours << " " << i;  // the peer's forward takes it off
    }
  }
}

}  // namespace
