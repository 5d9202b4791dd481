// French IGN grid texts (GR1D, GR3D) and MNT texts: header rules, node
// orders, rebuilt MNT node lines, precision codes, dimension checks, the sign
// of the height correction and the NTF-RGF93 procedure both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GeoGridFile.h"
#include "GridFileIGN.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

double Plane(double lon, double lat) { return 50 + 0.3 * lon - 0.2 * lat; }

// GR1D over lon 1..2.5, lat 45..46 by 0.5: columns from the west, each from the north.
QByteArray Gr1d(int badNodePrec = -1) {
  QByteArray o = "GR1D  test\nGR1D1 1.0 2.5 45.0 46.0 0.5 0.5\nGR1D2 x\nGR1D3 y\n";
  int k = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 2; r >= 0; --r, ++k)
      o += QByteArray::number(1 + 0.5 * c) + "\t" + QByteArray::number(45 + 0.5 * r) + "  " +
           QByteArray::number(Plane(1 + 0.5 * c, 45 + 0.5 * r), 'f', 6) + (k == badNodePrec ? " 99\n" : " 1\n");
  return o;
}

// MNT of the same grid, order code 4 (rows from the south, each from the
// west), no coordinates, precision codes, perRow nodes a line (0: one line each).
QByteArray Mnt(int order, int perRow) {
  QByteArray o = "1.0 2.5 45.0 46.0 0.5 0.5 " + QByteArray::number(order) + " 0 1 1 0 Test model\n";
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      o += QByteArray::number(Plane(1 + 0.5 * c, 45 + 0.5 * r), 'f', 6) + " 2";
      o += perRow && c < 3 ? " " : "\n";
    }
  }
  return o;
}

TEST(GridIgn, OneValueLayouts) {
  QTemporaryDir dir;
  struct C { const char* file; QByteArray text; TGridDirection dir; };
  const C cases[] = {
      {"g.txt", Gr1d(), gdYsjXsd},
      {"a.mnt", Mnt(4, 0), gdXsdYjs},   // a node a line
      {"b.mnt", Mnt(4, 1), gdXsdYjs},   // a row a line: rebuilt
      // Rebuilt with its last node written twice: the repeat is dropped.
      {"d.mnt", Mnt(4, 1).chopped(1) + " " + QByteArray::number(Plane(2.5, 46), 'f', 6) + " 2\n", gdXsdYjs},
  };
  for (const C& c : cases) {
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text));
    ASSERT_EQ(g.Code(), 0) << c.file;
    EXPECT_EQ(g.GridFormat(), "IGN");
    const auto* r = static_cast<const TGridFileIGN*>(g.ActiveGrid());
    EXPECT_EQ(r->GridDirection(), c.dir);
    EXPECT_EQ(r->ColCount, 4);
    EXPECT_EQ(r->RowCount, 3);
    double x, y, h;
    g.doInterpolation(45.7, 1.3, 10, 0, 1, 1, x, y, h);
    ASSERT_EQ(g.Code(), 0) << c.file;
    EXPECT_NEAR(h, 10 - Plane(1.3, 45.7), 1e-9) << c.file;  // the correction's sign reversed
  }
  // An unknown order code keeps columns from the west, each from the north.
  TGridFileIGN m(imBilinear, gd1D);
  m.InitGridFile(Write(dir, "c.mnt", Mnt(9, 0)));
  EXPECT_EQ(m.GridDirection(), gdYsjXsd);
  EXPECT_EQ(m.ModelName, "Test model");
}

TEST(GridIgn, RefusedFilesAndNodesWithoutValue) {
  QTemporaryDir dir;
  const QByteArray gr3d = "GR3D 1\nGR3D1 1.0 2.0 45.0 46.0 1.0 1.0\nGR3D2 x\nGR3D3 y\n"
                          "1 1 45 -168 -60 320 1\n2 1 46 -168 -60 320 1\n3 2 45 -168 -60 320 1\n4 2 46 -168 -60 320 1\n";
  struct C { const char* file; QByteArray text; TGridStructure gs; int code; };
  const C cases[] = {
      {"a.txt", gr3d, gsH, kGridPlane},
      {"b.txt", Gr1d(), gsPL, kGridHeightOnly},
      {"c.txt", gr3d, gsNE, kGridPlane},
      {"d.mnt", "1 2 45 46 1 1 3 1 3 1 0\n1 45 0 0 0 1\n", gsH, kGrid3D},
      {"e.txt", "one line only\n", gsH, kGridRead},
      {"f.txt", Gr1d().left(Gr1d().lastIndexOf("\n", Gr1d().size() - 2) + 1), gsH, kGridBSize},  // a node line short
      {"g.txt", "GR1D\nGR1D1 1 2 45 46 0 1\nx\ny\n1 45 0 1\n", gsH, kGridRead},  // zero step
      {"h.mnt", "1 2 45 46 1 1 3 1 0 1 0\n1 45 1\n", gsH, kGridRead},  // no values a node
  };
  for (const C& c : cases) {
    TGeoGridFile g(c.gs, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text));
    EXPECT_EQ(g.Code(), c.code) << c.file;
  }
  // A node coded 99 has no value: cells using it fail with 19, others work.
  TGeoGridFile g(gsH, imBilinear);
  g.InitGridFile(Write(dir, "p.txt", Gr1d(0)));  // node (lon 1, lat 46)
  ASSERT_EQ(g.Code(), 0);
  double x, y, h;
  g.doInterpolation(45.2, 2.2, 0, 0, 1, 1, x, y, h);
  EXPECT_EQ(g.Code(), 0);
  g.doInterpolation(45.8, 1.2, 0, 0, 1, 1, x, y, h);
  EXPECT_EQ(g.Code(), kGridWindow);
}

TEST(GridIgn, ThreeValueRoundTrip) {
  QTemporaryDir dir;
  // Translations varying by a few metres over the grid.
  QByteArray o = "GR3D 1\nGR3D1 -1.0 3.0 44.0 48.0 0.5 0.5\nGR3D2 x\nGR3D3 y\n";
  int k = 1;
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 9; ++r, ++k)
      o += QByteArray::number(k) + " " + QByteArray::number(-1 + 0.5 * c) + " " + QByteArray::number(44 + 0.5 * r) + " " +
           QByteArray::number(-168 + 0.4 * c, 'f', 3) + " " + QByteArray::number(-60 - 0.3 * r, 'f', 3) + " " +
           QByteArray::number(320 + 0.2 * c * r, 'f', 3) + " 1\n";
  TGeoGridFile g(gsPL, imBilinear);
  g.InitGridFile(Write(dir, "gr3d.txt", o));
  ASSERT_EQ(g.Code(), 0);
  ASSERT_EQ(g.GridDimension(), gd3D);
  const double pts[][2] = {{46.3, 1.2}, {44.6, -0.4}, {47.7, 2.6}};
  for (const auto& p : pts) {
    double lat, lon, h, blat, blon, bh;
    g.doInterpolation(p[0], p[1], 100, 0, 1, 1, lat, lon, h);  // RGF93 to NTF
    ASSERT_EQ(g.Code(), 0);
    EXPECT_EQ(h, 100);
    EXPECT_GT(std::abs(lat - p[0]) + std::abs(lon - p[1]), 1e-4);  // it did move
    g.doInterpolation(lat, lon, h, 0, 1, -1, blat, blon, bh);
    ASSERT_EQ(g.Code(), 0);
    // The way back enters the grid at the mean-translation position: a
    // residual well under a millimetre (1e-8 degree) remains.
    EXPECT_NEAR(blat, p[0], 1e-8);
    EXPECT_NEAR(blon, p[1], 1e-8);
  }
}

}  // namespace
