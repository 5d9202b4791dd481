// The NADCON family: ".lla" text grids, ".las"/".los" pairs, NADCON 5 and
// GEOCON ".b" sets with their height file, VERTCON 3 grids; companions found
// by name, headers that disagree, sizes that disagree, byte order.
#include <gtest/gtest.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileNadCon.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

TEST(GridNadcon, LlaRowsOfDifferences) {
  QTemporaryDir dir;
  // 2 columns × 2 rows from (10, 40) by 1 degree.
  const QByteArray lla = "test lla\n2 2 1\n10 1 40 1\n0: 360 720 36 -72\n1: 3600 0 0 3600\n";
  TGridFileLLA g(imBilinear);
  g.InitGridFile(Write(dir, "t.lla", lla));
  ASSERT_EQ(g.MsgErr, 0);
  EXPECT_EQ(g.Name, "test lla");
  double dX, dY;
  g.GetNodeValue(1, 0, dX, dY);
  EXPECT_NEAR(dX, 396 / 3.6e9, 1e-20);
  EXPECT_NEAR(dY, 648 / 3.6e9, 1e-20);
  g.GetNodeValue(1, 1, dX, dY);
  EXPECT_NEAR(dX, 3600 / 3.6e9, 1e-20);
  EXPECT_NEAR(dY, 3600 / 3.6e9, 1e-20);
  // Through the front the stored west-positive shift turns east-positive.
  TGeoGridFile f(gsPL, imBilinear);
  f.InitGridFile(dir.filePath("t.lla"));
  ASSERT_EQ(f.Code(), 0);
  EXPECT_EQ(f.GridFormat(), "PROJ4");
  double lat, lon, h;
  f.doInterpolation(40, 11, 0, 0, 1, 1, lat, lon, h);
  EXPECT_NEAR(lon, 11 - 396 / 3.6e9, 1e-15);
  EXPECT_NEAR(lat, 40 + 648 / 3.6e9, 1e-15);
  // Only the header.
  TGridFileLLA hdr(imBilinear);
  hdr.InitGridFile(dir.filePath("t.lla"), true);
  EXPECT_EQ(hdr.ElemCount, 4);
  hdr.GetNodeValue(1, 0, dX, dY);
  EXPECT_EQ(dX, 0);
  for (const QByteArray& bad : {QByteArray("x\n2 2 1\n10 1 40 1\n0: 1 2 3\n"), QByteArray("x\n0 2 1\n10 1 40 1\n"),
                                 QByteArray("x\n2 2 1\n10 0 40 1\n0: 1 2 3 4\n1: 1 2 3 4\n")}) {
    TGridFileLLA b(imBilinear);
    b.InitGridFile(Write(dir, "b.lla", bad));
    EXPECT_EQ(b.MsgErr, kGridRead) << bad.toStdString();
  }
}

// A NADCON file of 25 columns × 3 rows from (-100, 30) by 0.25; value(c, r).
QByteArray LasLos(float dx, const std::function<double(int, int)>& value) {
  Bytes o;
  const int nc = 25, nr = 3;
  o.text("NADCON TEST", 56).text("NADGRD", 8).put(std::int32_t(nc)).put(std::int32_t(nr)).put(std::int32_t(1));
  o.put(-100.0f).put(dx).put(30.0f).put(0.25f).put(0.0f);
  while (o.b.size() < (nc + 1) * 4) o.put(char(0));
  for (int r = 0; r < nr; ++r) {
    o.put(0.0f);
    for (int c = 0; c < nc; ++c) o.put(float(value(c, r)));
  }
  return o.b;
}

TEST(GridNadcon, LasLosPair) {
  QTemporaryDir dir;
  auto la = [](int c, int r) { return 0.1 * c + 0.2 * r; };   // arc-seconds north
  auto lo = [](int c, int r) { return 1.0 + 0.05 * c - 0.1 * r; };  // arc-seconds west
  Write(dir, "p.las", LasLos(0.25f, la));
  Write(dir, "p.los", LasLos(0.25f, lo));
  TGeoGridFile g(gsPL, imBilinear);
  g.InitGridFile(dir.filePath("p.los"));  // either file names the pair
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridFormat(), "NADCON");
  EXPECT_EQ(g.NameLat(), "p");
  double lat, lon, h;
  g.doInterpolation(30.25, -99.5, 0, 0, 1, 1, lat, lon, h);  // node (2, 1)
  ASSERT_EQ(g.Code(), 0);
  // (single-precision values)
  EXPECT_NEAR(lat, 30.25 + la(2, 1) / 3600, 1e-10);
  EXPECT_NEAR(lon, -99.5 - lo(2, 1) / 3600, 1e-10);
  // Headers that disagree by more than 1e-6, and a missing companion.
  Write(dir, "q.las", LasLos(0.25f, la));
  Write(dir, "q.los", LasLos(0.25f + 2e-6f, lo));
  Write(dir, "r.las", LasLos(0.25f, la));
  Write(dir, "s.LOS", LasLos(0.25f, lo));
  Write(dir, "s.LAS", LasLos(0.25f, la).left(200));
  struct C { const char* file; int code; const char* txt; };
  const C cases[] = {{"q.las", kGridPairDiffer, ""}, {"r.las", kGridCompanion, "r.los"}, {"s.LOS", kGridRead, ""}};
  for (const C& c : cases) {
    TGeoGridFile b(gsPL, imBilinear);
    b.InitGridFile(dir.filePath(c.file));
    EXPECT_EQ(b.Code(), c.code) << c.file;
    if (*c.txt) {
      EXPECT_EQ(b.MsgTxt(), c.txt);
    }
  }
}

// A ".b" file of 5 columns × 3 rows from (30 N, -100 E) by 0.5; kind 1 reals
// or kind 0 integers; big-endian on request.
QByteArray BFile(int kind, bool big, const std::function<double(int, int)>& value, int extra = 0) {
  Bytes o;
  const int nc = 5, nr = 3;
  o.put(std::int32_t(44), big).put(30.0, big).put(-100.0, big).put(0.5, big).put(0.5, big);
  o.put(std::int32_t(nr), big).put(std::int32_t(nc), big).put(std::int32_t(kind), big).put(std::int32_t(44), big);
  for (int r = 0; r < nr; ++r) {
    o.put(std::int32_t(nc * 4), big);
    for (int c = 0; c < nc; ++c) {
      if (kind == 1) o.put(float(value(c, r)), big);
      else o.put(std::int32_t(std::lround(value(c, r))), big);
    }
    o.put(std::int32_t(nc * 4), big);
  }
  for (int k = 0; k < extra; ++k) o.put(char(0));
  return o.b;
}

TEST(GridNadcon, Nadcon5AndGeoconSets) {
  QTemporaryDir dir;
  auto la = [](int c, int r) { return 0.3 + 0.01 * c + 0.02 * r; };
  auto lo = [](int c, int) { return -0.4 + 0.03 * c; };
  auto eh = [](int c, int r) { return 0.5 - 0.05 * r + 0.01 * c; };
  Write(dir, "n5.x.lat.b", BFile(1, false, la));
  Write(dir, "n5.x.lon.b", BFile(1, true, lo));  // the other byte order
  Write(dir, "n5.x.eht.b", BFile(1, false, eh));
  TGeoGridFile g(gsPLh, imBilinear);
  g.InitGridFile(dir.filePath("n5.x.lon.b"));
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridFormat(), "NADCON 5.0");
  EXPECT_EQ(g.NameEht(), "n5.x.eht");
  double lat, lon, h;
  g.doInterpolation(30.5, -99, 10, 0, 1, 1, lat, lon, h);  // node (2, 1)
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(lat, 30.5 + la(2, 1) / 3600, 1e-10);
  EXPECT_NEAR(lon, -99 + lo(2, 1) / 3600, 1e-10);  // east-positive as stored
  EXPECT_NEAR(h, 10 + eh(2, 1), 1e-6);
  // GEOCON: hundred-thousandths of an arc-second and centimetres.
  Write(dir, "dsla2011.b", BFile(0, false, [](int, int) { return 360000.0; }));
  Write(dir, "dslo2011.b", BFile(0, false, [](int, int) { return -36000.0; }));
  Write(dir, "dsv2011.b", BFile(1, false, [](int, int) { return 12.0; }));
  TGeoGridFile c(gsPLh, imBilinear);
  c.InitGridFile(dir.filePath("dsv2011.b"));
  ASSERT_EQ(c.Code(), 0);
  EXPECT_EQ(c.GridFormat(), "GEOCON 11");
  c.doInterpolation(30.7, -99.2, 10, 0, 1, 1, lat, lon, h);
  EXPECT_NEAR(lat, 30.7 + 0.001, 1e-12);
  EXPECT_NEAR(lon, -99.2 - 0.0001, 1e-12);
  EXPECT_NEAR(h, 10.12, 1e-9);
  // VERTCON 3 alone for heights.
  TGeoGridFile v(gsH, imBilinear);
  v.InitGridFile(Write(dir, "vertcon3.b", BFile(1, true, eh)));
  ASSERT_EQ(v.Code(), 0);
  EXPECT_EQ(v.GridFormat(), "VERTCON 3.0");
  v.doInterpolation(30.5, -99, 10, 0, 1, 1, lat, lon, h);
  EXPECT_NEAR(h, 10 + eh(2, 1), 1e-6);

  Write(dir, "e.y.lat.b", BFile(1, false, la));
  Write(dir, "e.y.lon.b", BFile(1, false, lo, 1));  // one byte too many
  Write(dir, "m.z.lat.b", BFile(1, false, la));
  Write(dir, "m.z.lon.b", BFile(1, false, lo));
  struct C { const char* file; TGridStructure gs; int code; };
  TGeoGridFile noHeight(gsPLh, imBilinear);
  noHeight.InitGridFile(dir.filePath("m.z.lat.b"));
  EXPECT_EQ(noHeight.Code(), kGridHeightFile);
  EXPECT_EQ(noHeight.MsgTxt(), "m.z.eht.b");
  Write(dir, "m.z.eht.b", BFile(1, false, eh));
  const C cases[] = {
      {"e.y.lat.b", gsPL, kGridBSize},
      {"m.z.eht.b", gsPL, kGridHeightOnly},
      {"dsla2011.b", gsPL, kGrid3D},
      {"w.q.lat.b", gsPL, kGridMissing},
  };
  for (const C& k : cases) {
    TGeoGridFile b(k.gs, imBilinear);
    b.InitGridFile(dir.filePath(k.file));
    EXPECT_EQ(b.Code(), k.code) << k.file;
  }
  TGeoGridFile m(gsPL, imBilinear);  // the height file is not needed for 2D
  m.InitGridFile(dir.filePath("m.z.lat.b"));
  EXPECT_EQ(m.Code(), 0);
}

}  // namespace
