// ANCPI ".GRD" grids: header arithmetic and its refusals, node layout, the
// no-data mark, and the two real grids of the national transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GridFileGRD.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

TEST(AncpiGrd, HeaderCountsAndNodeOrder) {
  QTemporaryDir dir;
  // 5 columns × 3 rows; node value = its node number.
  const QString p = Write(dir, "t.grd", AncpiGrd(0, 10, 0, 4, 2.5, 2, 1, [](double x, double y, int) {
                            return x / 2.5 + (y / 2) * 5;
                          }));
  TGridFileGRD_1D g(imBilinear);
  g.InitGridFile(p);
  ASSERT_EQ(g.MsgErr, 0);
  EXPECT_EQ(g.ColCount, 5);
  EXPECT_EQ(g.RowCount, 3);
  EXPECT_EQ(g.ElemCount, 15);
  EXPECT_EQ(g.GetNodeValue(4, 2), 14);
  EXPECT_EQ(g.GetNodeValue(5, 0), 999);  // outside: no-data value
  EXPECT_EQ(g.Name, "t");
  double v = -1;
  g.doInterpolation(3.75, 1, v);  // centre of cell (1, 0): mean of 1, 2, 6, 7
  EXPECT_DOUBLE_EQ(v, 4);
  g.doInterpolation(10.5, 1, v);
  EXPECT_EQ(g.MsgErr, kGridOutside);
  EXPECT_EQ(v, 0);
}

TEST(AncpiGrd, RefusesBadHeadersBeforeReading) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { const char* what; double minX, maxX, minY, maxY, sx, sy; };
  const Case cases[] = {
      {"zero step", 0, 10, 0, 4, 0, 2},
      {"negative step", 0, 10, 0, 4, 2.5, -2},
      {"reversed extent", 10, 0, 0, 4, 2.5, 2},
      {"infinite extent", 0, inf, 0, 4, 2.5, 2},
      {"NaN step", 0, 10, 0, 4, nan, 2},
      {"count beyond any file", 0, 1e300, 0, 1e300, 1e-300, 1e-300},
      {"nodes overflow 64 bits", 0, 9e7, 0, 9e7, 1, 1},
      {"more nodes than the file holds", 0, 1000, 0, 1000, 1, 1},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    Bytes o;
    for (double h : {c.minX, c.maxX, c.minY, c.maxY, c.sx, c.sy}) o.put(h);
    for (int i = 0; i < 15; ++i) o.put(1.0);
    TGridFileGRD_1D g(imBilinear);
    g.InitGridFile(Write(dir, "bad.grd", o.b));
    EXPECT_EQ(g.MsgErr, kGridRead) << c.what;
    EXPECT_EQ(g.ElemCount, 0) << c.what;
    double v = -1;
    g.doInterpolation(1, 1, v);
    EXPECT_EQ(v, 0) << c.what;
  }
  TGridFileGRD_2D shortFile(imBilinear);
  shortFile.InitGridFile(Write(dir, "short.grd", QByteArray(47, '\0')));
  EXPECT_EQ(shortFile.MsgErr, kGridRead);
  TGridFileGRD_2D missing(imBilinear);
  missing.InitGridFile(dir.filePath("none.grd"));
  EXPECT_EQ(missing.MsgErr, kGridRead);
}

TEST(AncpiGrd, NoDataNodesStopTheInterpolation) {
  QTemporaryDir dir;
  // Node (2, 1) holds (999, 999); node (0, 0) holds (999, 12.5), which is data.
  const QString p = Write(dir, "s.grd", AncpiGrd(0, 3, 0, 2, 1, 1, 2, [](double x, double y, int k) {
                            if (x == 2 && y == 1) return 999.0;
                            if (x == 0 && y == 0) return k == 0 ? 999.0 : 12.5;
                            return k == 0 ? 1.0 : 2.0;
                          }));
  TGridFileGRD_2D g(imBilinear);
  g.InitGridFile(p);
  ASSERT_EQ(g.MsgErr, 0);
  EXPECT_TRUE(g.GetNodePos(0, 0).HasValue);
  EXPECT_FALSE(g.GetNodePos(2, 1).HasValue);
  double dX = -1, dY = -1;
  g.doInterpolation(2.5, 0.5, dX, dY);  // cell (2, 0) uses node (2, 1)
  EXPECT_EQ(g.MsgErr, kGridWindow);
  EXPECT_EQ(dX, 0);
  EXPECT_EQ(dY, 0);
}

QString RealGrid(const char* name) {
  return plovit::test::SourceDir() + "/data/Transformations/" + name;
}

TEST(AncpiGrd, RealGridsHeaders) {
  TGridFileGRD_2D g2(imBicubicSpline);
  g2.InitGridFile(RealGrid("ETRS89_KRASOVSCHI42_2DJ.GRD"));
  ASSERT_EQ(g2.MsgErr, 0);
  EXPECT_EQ(g2.ColCount, 72);
  EXPECT_EQ(g2.RowCount, 53);
  EXPECT_DOUBLE_EQ(g2.minX, 109783.04);
  EXPECT_DOUBLE_EQ(g2.maxY, 785634.564);
  TGridFileGRD_1D g1(imBicubicSpline);
  g1.InitGridFile(RealGrid("EGG97_QGRJ.GRD"));
  ASSERT_EQ(g1.MsgErr, 0);
  EXPECT_EQ(g1.ColCount, 320);
  EXPECT_EQ(g1.RowCount, 160);
}

// The quasigeoid heights at the agency's published check points: ellipsoidal
// height less normal height, within the agency's 3 mm.
TEST(AncpiGrd, QuasigeoidAtPublishedCheckPoints) {
  struct P { int ad, am; double as; int od, om; double os; double H, h; };
  const P pts[] = {
      {47, 42, 56.40000, 22, 28, 31.99998, 122.714, 162.087},
      {47, 58, 33.20000, 26, 53, 26.70002, 217.451, 250.711},
      {46, 3, 57.39999, 20, 40, 11.60000, 86.267, 129.232},
      {45, 5, 18.20001, 27, 42, 23.99999, 22.941, 54.828},
      {44, 26, 51.30001, 22, 54, 9.30000, 260.515, 301.963},
      {43, 44, 37.19999, 25, 13, 48.10001, 89.294, 128.724},
      {46, 14, 47.59999, 23, 50, 46.10001, 494.894, 535.704},
  };
  TGridFileGRD_1D g(imBicubicSpline);
  g.InitGridFile(RealGrid("EGG97_QGRJ.GRD"));
  ASSERT_EQ(g.MsgErr, 0);
  for (const P& p : pts) {
    const double lat = p.ad + p.am / 60.0 + p.as / 3600, lon = p.od + p.om / 60.0 + p.os / 3600;
    double n = 0;
    g.doInterpolation(lon, lat, n);
    ASSERT_EQ(g.MsgErr, 0);
    EXPECT_NEAR(n, p.h - p.H, 0.003) << lat << " " << lon;
  }
}

}  // namespace
