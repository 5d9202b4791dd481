// National 1 km shift and geoid files: geometry from the file name, node
// lines with a heading or without, flags, the three components by the step's
// coordinates, and short files.
#include <gtest/gtest.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileOSTN.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

double Se(double e, double n) { return 90 + 1e-5 * e - 2e-6 * n; }
double Sn(double e, double n) { return -80 + 3e-6 * e + 1e-5 * n; }
double Sg(double e, double n) { return 45 + 4e-6 * e - 1e-6 * n; }

QByteArray Ostn(bool heading) {
  QByteArray o;
  o.reserve(40 * 876951);
  if (heading) o += "Point_ID,ETRS89_Easting,ETRS89_Northing,EShift,NShift,HeightShift,Flag\n";
  int k = 1;
  for (int r = 0; r < 1251; ++r)
    for (int c = 0; c < 701; ++c, ++k) {
      const double e = 1000.0 * c, n = 1000.0 * r;
      // a node of zeros with flag 0 is no data; (5 km, 5 km) is such a node
      const bool none = c == 5 && r == 5;
      o += QByteArray::number(k) + "," + QByteArray::number(e, 'f', 0) + "," + QByteArray::number(n, 'f', 0) + "," +
           (none ? QByteArray("0,0,0,0") : QByteArray::number(Se(e, n), 'f', 4) + "," + QByteArray::number(Sn(e, n), 'f', 4) +
                                               "," + QByteArray::number(Sg(e, n), 'f', 4) + ",0") + "\n";
    }
  return o;
}

TEST(GridOstn, ShiftsAndGeoidByStructure) {
  QTemporaryDir dir;
  // The published file opens with a column heading (the island files do not).
  {
    const bool heading = true;
    const QString path = Write(dir, "ostn15_osgm15_datafile.txt", Ostn(heading));
    const double e = 400123.4, n = 300456.7;
    double x, y, h;
    TGeoGridFile g3(gsNEH, imBilinear);
    g3.InitGridFile(path);
    ASSERT_EQ(g3.Code(), 0);
    EXPECT_EQ(g3.GridFormat(), "OSTN15");
    EXPECT_EQ(g3.GridDimension(), gd3D);
    g3.doInterpolation(e, n, 100, 0, 1, 1, x, y, h);
    ASSERT_EQ(g3.Code(), 0);
    EXPECT_NEAR(x, e + Se(e, n), 1e-6) << heading;
    EXPECT_NEAR(y, n + Sn(e, n), 1e-6) << heading;
    EXPECT_NEAR(h, 100 - Sg(e, n), 1e-6) << heading;
    double be, bn, bh;
    g3.doInterpolation(x, y, h, 0, 1, -1, be, bn, bh);
    ASSERT_EQ(g3.Code(), 0);
    EXPECT_NEAR(be, e, 1e-4);
    EXPECT_NEAR(bn, n, 1e-4);
    // Kilometres in the model: the grid gets metres.
    TGeoGridFile g2(gsNE, imBilinear);
    g2.InitGridFile(path);
    g2.doInterpolation(e / 1000, n / 1000, 0, 0, 1000, 1, x, y, h);
    EXPECT_NEAR(x, (e + Se(e, n)) / 1000, 1e-9);
    TGeoGridFile g1(gsH, imBilinear);
    g1.InitGridFile(path);
    g1.doInterpolation(e, n, 100, 0, 1, 1, x, y, h);
    EXPECT_NEAR(h, 100 - Sg(e, n), 1e-6);
    EXPECT_EQ(x, e);
    // The no-data node spoils its cells.
    g1.doInterpolation(5500, 5500, 100, 0, 1, 1, x, y, h);
    EXPECT_EQ(g1.Code(), kGridWindow);
  }
  TGeoGridFile p(gsPL, imBilinear);
  p.InitGridFile(dir.filePath("ostn15_osgm15_datafile.txt"));
  EXPECT_EQ(p.Code(), kGridOstnPL);
}

TEST(GridOstn, IslandGeoidsAndShortFiles) {
  QTemporaryDir dir;
  QByteArray o;
  int k = 1;
  for (int r = 0; r < 201; ++r)
    for (int c = 0; c < 251; ++c, ++k)
      o += QByteArray::number(k) + "," + QByteArray::number(550000 + 1000 * c) + "," + QByteArray::number(800000 + 1000 * r) +
           "," + QByteArray::number(50 + 1e-5 * c - 3e-5 * r, 'f', 6) + ",x\n";  // unreadable flag: data
  TGeoGridFile g(gsH, imBilinear);
  g.InitGridFile(Write(dir, "OSGM02_NI.txt", o));
  ASSERT_EQ(g.Code(), 0);
  double x, y, h;
  g.doInterpolation(600500, 900250, 0, 0, 1, 1, x, y, h);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(h, -(50 + 1e-5 * 50.5 - 3e-5 * 100.25), 1e-9);
  struct C { const char* file; QByteArray text; int code; };
  const C cases[] = {
      {"OSGM02_NI.TXT", o.left(o.size() / 2), kGridRead},  // fewer lines than nodes
      {"OSGM02_other.txt", o, kGridRead},                   // unknown name: an empty grid
  };
  for (const C& c : cases) {
    TGeoGridFile b(gsH, imBilinear);
    b.InitGridFile(Write(dir, c.file, c.text));
    EXPECT_EQ(b.Code(), c.code) << c.file;
  }
}

}  // namespace
