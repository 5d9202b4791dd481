// NGS ".bin" and BYN grids against the peer tools: gdal_translate turns each
// into GTX, cct vgridshift applies it; the program's reading of the original
// must agree within 0.1 mm.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

#include "GridFileBin.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;
using gridtest::Bytes;

namespace {

double Field(double lon, double lat) { return 30 + 4 * std::sin(lon * 1.7) + 3 * std::cos(lat * 0.9) + 0.02 * lon * lat; }
constexpr int kCols = 9, kRows = 7;  // lon 10..12 by 0.25, lat 50..51.2 by 0.2

QByteArray NgsBin(bool big) {
  Bytes o;
  o.put(50.0, big).put(10.0, big).put(0.2, big).put(0.25, big).put(std::int32_t(kRows), big).put(std::int32_t(kCols), big);
  o.put(std::int32_t(1), big);  // the kind word, in the file's own order
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) o.put(float(Field(10 + 0.25 * c, 50 + 0.2 * r)), big);
  return o.b;
}

QByteArray Byn(bool big) {
  Bytes o;
  o.put(std::int32_t(180000), big).put(std::int32_t(184320), big).put(std::int32_t(36000), big).put(std::int32_t(43200), big);
  o.put(std::int16_t(720), big).put(std::int16_t(900), big);
  o.put(std::int16_t(0), big).put(std::int16_t(0), big);  // regional grid, geoid heights
  o.put(1000.0, big).put(std::int16_t(4), big);
  for (int k = 0; k < 7; ++k) o.put(std::int16_t(0), big);
  o.put(std::int16_t(big ? 0 : 1), big);  // byte order at 48
  while (o.b.size() < 80) o.put(char(0));
  for (int r = kRows - 1; r >= 0; --r)
    for (int c = 0; c < kCols; ++c) o.put(std::int32_t(std::lround(Field(10 + 0.25 * c, 50 + 0.2 * r) * 1000)), big);
  return o.b;
}

TEST(GridBinOracle, AgreesWithGdalAndVgridshift) {
  PLOVIT_REQUIRE_TOOL("cct");
  PLOVIT_REQUIRE_TOOL("gdal_translate");
  QTemporaryDir dir;
  struct C { const char* file; QByteArray data; };
  // (The peer reads little-endian BYN files only.)
  const C cases[] = {{"le.bin", NgsBin(false)}, {"be.bin", NgsBin(true)}, {"le.byn", Byn(false)}};
  const double pts[][2] = {{10.01, 50.03}, {10.4, 50.5}, {11.1, 50.77}, {11.9, 51.1}, {10.6, 51.19}, {11.23, 50.26}};
  for (const C& c : cases) {
    const QString in = gridtest::Write(dir, c.file, c.data), gtx = in + ".gtx";
    const auto conv = plovit::test::Run("gdal_translate", {"-q", "-unscale", "-ot", "Float32", "-of", "GTX", in, gtx});
    ASSERT_EQ(conv.exitCode, 0) << c.file << conv.err.toStdString();
    std::unique_ptr<TGridGeoidal> g;
    if (QString(c.file).endsWith(".bin")) {
      auto r = std::make_unique<TGridFileBin>(imBilinear);
      r->InitGridFile(in);
      g = std::move(r);
    } else {
      auto r = std::make_unique<TGridFileByn>(imBilinear);
      r->InitGridFile(in);
      g = std::move(r);
    }
    ASSERT_EQ(g->MsgErr, 0) << c.file;
    QByteArray text;
    for (const auto& p : pts) text += QByteArray::number(p[0], 'f', 10) + " " + QByteArray::number(p[1], 'f', 10) + " 0 0\n";
    const auto r = plovit::test::Run("cct", {"-d", "8", "+proj=vgridshift", "+grids=" + gtx}, text);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 6) << c.file << r.err.toStdString();
    for (int i = 0; i < 6; ++i) {
      double dH = 0;
      g->doInterpolation(pts[i][0], pts[i][1], dH);
      ASSERT_EQ(g->MsgErr, 0) << c.file << " " << i;
      EXPECT_NEAR(dH, -lines[i].simplified().split(' ')[2].toDouble(), 1e-4) << c.file << " " << i;
    }
  }
}

}  // namespace
