// Binary one-value grids read node by node: NGS ".bin" (both byte orders),
// BYN (2- and 4-byte values, both byte orders), GGF and VERTCON 2.0: node
// order, no-data marks, header rules and files shorter than their headers
// declare.
#include <gtest/gtest.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileBin.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

double Plane(double lon, double lat) { return 20 + 0.5 * (lon - 10) - 0.25 * (lat - 50); }
constexpr int kCols = 5, kRows = 4;  // lon 10..11 by 0.25, lat 50..50.6 by 0.2

QByteArray NgsBin(bool big) {
  Bytes o;
  o.put(50.0, big).put(10.0 + 360, big).put(0.2, big).put(0.25, big).put(std::int32_t(kRows), big).put(std::int32_t(kCols), big);
  o.put(std::int32_t(1), big);  // the kind word, in the file's own order
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) o.put(float(Plane(10 + 0.25 * c, 50 + 0.2 * r)), big);
  return o.b;
}

QByteArray Byn(bool big, int size) {
  Bytes o;
  // extent in arc-seconds: lat 50..50.6, lon 10..11, steps 720" and 900"
  o.put(std::int32_t(180000), big).put(std::int32_t(182160), big).put(std::int32_t(36000), big).put(std::int32_t(39600), big);
  o.put(std::int16_t(720), big).put(std::int16_t(900), big).put(std::int32_t(0), big);
  o.put(1000.0, big).put(std::int16_t(size), big);
  for (int k = 0; k < 7; ++k) o.put(std::int16_t(0));
  o.put(std::int16_t(big ? 0 : 1), big);  // byte order at 48
  while (o.b.size() < 80) o.put(char(0));
  for (int r = kRows - 1; r >= 0; --r)
    for (int c = 0; c < kCols; ++c) {
      const double v = std::round(Plane(10 + 0.25 * c, 50 + 0.2 * r) * 1000);
      if (size == 2) o.put(std::int16_t(v), big);
      else o.put(std::int32_t(v), big);
    }
  return o.b;
}

QByteArray Ggf(double noData, bool hole = false) {
  Bytes o;
  o.text("TNL GRID FILE", 16).text("test grid", 32);
  for (double v : {50.0, 50.6, 10.0, 11.0, 0.0, 0.0}) o.put(v);
  o.put(std::int32_t(kRows)).put(std::int32_t(kCols));
  o.put(0.0).put(0.0).put(noData).put(0.0);
  o.text("", 10);
  for (int r = kRows - 1; r >= 0; --r)
    for (int c = 0; c < kCols; ++c) o.put(float(hole && r == 3 && c == 4 ? -99.0 : Plane(10 + 0.25 * c, 50 + 0.2 * r)));
  return o.b;
}

// VERTCON rows are records as long as the 96-byte header: 25 columns here.
constexpr int kVcCols = 25;
QByteArray Vertcon() {
  Bytes o;
  const int rec = (kVcCols + 1) * 4;
  o.text("VERTCON TEST", 56).text("vertc2.0", 8).put(std::int32_t(kVcCols)).put(std::int32_t(kRows)).put(std::int32_t(1));
  o.put(10.0f).put(0.25f).put(50.0f).put(0.2f).put(0.0f);
  while (o.b.size() < rec) o.put(char(0));
  for (int r = 0; r < kRows; ++r) {
    o.put(0.0f);
    for (int c = 0; c < kVcCols; ++c) o.put(float(std::round(Plane(10 + 0.25 * c, 50 + 0.2 * r) * 1000)));
  }
  return o.b;
}

TEST(GridBin, EveryLayoutReadsItsNodes) {
  QTemporaryDir dir;
  struct C { const char* file; QByteArray data; const char* format; double tol; };
  const C cases[] = {
      {"le.bin", NgsBin(false), "NGS", 1e-5}, {"be.bin", NgsBin(true), "NGS", 1e-5},
      {"s2.byn", Byn(false, 2), "GSD", 1e-3}, {"b4.byn", Byn(true, 4), "GSD", 1e-3},
      {"g.ggf", Ggf(-99), "Trimble GGF", 1e-5}, {"v.94", Vertcon(), "VERTCON", 1e-3},
  };
  const double pts[][2] = {{50.05, 10.1}, {50.55, 10.9}, {50, 10}, {50.3, 10.6}};
  for (const C& c : cases) {
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.data));
    ASSERT_EQ(g.Code(), 0) << c.file;
    EXPECT_EQ(g.GridFormat(), c.format);
    const TGridBaseProp* a = g.ActiveGrid();
    EXPECT_EQ(a->ColCount, std::string(c.file) == "v.94" ? kVcCols : kCols) << c.file;
    EXPECT_EQ(a->RowCount, kRows) << c.file;
    EXPECT_NEAR(a->minX, 10, 1e-9) << c.file;  // 370 reduced for the NGS grid
    for (const auto& p : pts) {
      double x, y, h;
      g.doInterpolation(p[0], p[1], 0, 0, 1, 1, x, y, h);
      ASSERT_EQ(g.Code(), 0) << c.file;
      // VERTCON holds millimetres, BYN thousandths with a divisor of 1000.
      EXPECT_NEAR(h, Plane(p[1], p[0]), c.tol) << c.file << " " << p[0] << " " << p[1];
    }
  }
  // The header's no-data value marks a node without data.
  TGeoGridFile hole(gsH, imBilinear);
  hole.InitGridFile(Write(dir, "h.ggf", Ggf(-99, true)));
  double x, y, h;
  hole.doInterpolation(50.55, 10.9, 0, 0, 1, 1, x, y, h);
  EXPECT_EQ(hole.Code(), kGridWindow);
  TGridFileGgf z(imBilinear);
  z.InitGridFile(Write(dir, "z.ggf", Ggf(0)));
  EXPECT_EQ(z.NoData(), 3.4028234663852886e+38);
}

TEST(GridBin, BrokenFilesAreRefused) {
  QTemporaryDir dir;
  QByteArray badSig = Ggf(-99);
  badSig.replace(0, 3, "XYZ");
  QByteArray badVer = Vertcon();
  badVer.replace(56, 8, "vertc1.0");
  QByteArray hugeBin = NgsBin(false);
  const std::int32_t big = 1 << 30;
  hugeBin.replace(32, 4, QByteArray(reinterpret_cast<const char*>(&big), 4));
  hugeBin.replace(36, 4, QByteArray(reinterpret_cast<const char*>(&big), 4));
  QByteArray zeroStep = NgsBin(false);
  zeroStep.replace(16, 8, QByteArray(8, '\0'));
  struct C { const char* file; QByteArray data; int code; };
  const C cases[] = {
      {"a.ggf", badSig, kGridSignature}, {"a.94", badVer, kGridSignature},
      {"h.bin", hugeBin, kGridRead},      {"z.bin", zeroStep, kGridRead},
      {"t.bin", NgsBin(false).left(44 + 4 * 19), kGridRead},  // one node short
      {"t.byn", Byn(false, 4).left(80 + 4 * 19), kGridRead},
      {"t.ggf", Ggf(-99).left(146 + 4 * 19), kGridRead},
      {"t.94", Vertcon().left(104 * 5 - 1), kGridRead},
      {"s.bin", QByteArray(40, '\0'), kGridRead},
  };
  for (const C& c : cases) {
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.data));
    EXPECT_EQ(g.Code(), c.code) << c.file;
  }
  TGeoGridFile p(gsPL, imBilinear);
  p.InitGridFile(Write(dir, "p.bin", NgsBin(false)));
  EXPECT_EQ(p.Code(), kGridHeightOnly);
}

}  // namespace
