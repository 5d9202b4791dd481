// Text height grids (SID, NGA GRD, GRI, ISG, GSF, ASC, Surfer): header
// arithmetic and node order of every layout through the grid front, the
// layouts' own rules (ISG units and cell-centred extents, ASC corners and
// short headers, Surfer blanks, longitudes of the NGA grid), and refused
// headers.
#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <functional>

#include "GeoGridFile.h"
#include "GridFileSID.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

// A plane in longitude and latitude: bilinear interpolation is exact on it.
double Plane(double lon, double lat) { return 30 + 2 * (lon - 20) - 3 * (lat - 44); }

// Grid of 4 columns (lon 20..21.5) and 3 rows (lat 44..45), steps 0.5.
constexpr int kCols = 4, kRows = 3;
constexpr double kLon0 = 20, kLat0 = 44, kStep = 0.5;

// Values row by row, north row first (northFirst) or south row first.
QByteArray Rows(bool northFirst, const std::function<double(double, double)>& f = Plane) {
  QByteArray o;
  for (int i = 0; i < kRows; ++i) {
    const int r = northFirst ? kRows - 1 - i : i;
    for (int c = 0; c < kCols; ++c) o += QByteArray::number(f(kLon0 + c * kStep, kLat0 + r * kStep), 'f', 6) + " ";
    o += "\n";
  }
  return o;
}

QByteArray IsgHead(const char* extra, const char* latMax = "45.0") {
  return QByteArray("comment line\nbegin_of_head ====\nmodel name : T\n") + extra +
         "lat min = 44.0\nlat max = " + latMax + "\nlon min = 20.0\nlon max = 21.5\n"
         "delta lat = 0.5\ndelta lon = 0.5\nnrows = 3\nncols = 4\nnodata = -9999.0\n"
         "end_of_head ====\n";
}

TEST(GridText, EveryLayoutReadsItsNodesInOrder) {
  QTemporaryDir dir;
  struct C { const char* file; QByteArray text; const char* format; };
  const C cases[] = {
      // rows, cols, max lat, min lon, steps in minutes
      {"g.sid", "3 4 45.0 20.0 30 30\n" + Rows(true), "NZGV"},
      {"g.grd", "44 45 20 21.5 0.5 0.5\n" + Rows(true), "NGA (EGM96)"},
      {"g.gri", "44 45 20 21.5 0.5 0.5\n" + Rows(true), "Gravsoft"},
      {"g.isg.txt", IsgHead("data units : meters\ncoord units : deg\n") + Rows(true), "ISG"},
      // intervals, not nodes
      {"g.gsf", "44 20 45 21.5 3 2\n" + Rows(false), "Carlson SurvCE GSF"},
      {"g.asc", "ncols 4\nnrows 3\nxllcenter 20\nyllcenter 44\ncellsize 0.5\nnodata_value -9999\n" + Rows(true), "ASC"},
      {"c.asc", "NCOLS 4\nNROWS 3\nXLLCORNER 19.75\nYLLCORNER 43.75\nCELLSIZE 0.5\nNODATA_VALUE -9999\n" + Rows(true), "ASC"},
      {"s.grd", "DSAA\n4 3\n20 21.5\n44 45\n0 100\n" + Rows(false), "SURFER"},
  };
  const double pts[][2] = {{20.1, 44.2}, {21.37, 44.93}, {20, 44}, {21.5, 45}};
  for (const C& c : cases) {
    const QString path = Write(dir, c.file, c.text);
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(path);
    ASSERT_EQ(g.Code(), 0) << c.file;
    EXPECT_EQ(g.GridFormat(), c.format) << c.file;
    const TGridBaseProp* a = g.ActiveGrid();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ColCount, kCols) << c.file;
    EXPECT_EQ(a->RowCount, kRows) << c.file;
    EXPECT_NEAR(a->minX, kLon0, 1e-12) << c.file;
    EXPECT_NEAR(a->minY, kLat0, 1e-12) << c.file;
    EXPECT_NEAR(a->stepX, kStep, 1e-12) << c.file;
    EXPECT_NEAR(a->maxY, 45, 1e-12) << c.file;
    for (const auto& p : pts) {
      double x, y, h;
      g.doInterpolation(p[1], p[0], 100, 0, 1, 1, x, y, h);
      ASSERT_EQ(g.Code(), 0) << c.file;
      EXPECT_NEAR(h, 100 + Plane(p[0], p[1]), 1e-9) << c.file << " " << p[0] << " " << p[1];
    }
  }
}

TEST(GridText, IsgUnitsNodataAndExtent) {
  QTemporaryDir dir;
  auto withHole = [](double lon, double lat) { return lon == 20 && lat == 45 ? -9999.0 : Plane(lon, lat); };
  struct C { const char* extra; const char* latMax; double factor; double minY; };
  const C cases[] = {
      // the values' units are on "units" or "data units"; "coord units" is about positions
      {"units : meters\n", "45.0", 1, 44},
      {"data units : metres\ncoord units : deg\n", "45.0", 1, 44},
      {"data units : m\n", "45.0", 1, 44},
      {"units : feet\n", "45.0", 0.3048, 44},
      {"data units : ft\ncoord units : deg\n", "45.0", 0.3048, 44},
      // a maximum that fits neither layout is replaced by the computed one
      {"units : meters\n", "47.0", 1, 44},
      // an extent of whole cells puts the nodes at the cells' centres
      {"units : meters\n", "45.5", 1, 44.25},
  };
  // Positions in degrees, minutes and seconds.
  {
    QByteArray dms = IsgHead("units : meters\ncoord units : dms\n") + Rows(true);
    dms.replace("lat min = 44.0", "lat min = 44\xC2\xB0" "00'00\"").replace("lon max = 21.5", "lon max = 21\xB0" "30'00\"");
    dms.replace("delta lon = 0.5", "delta lon = 0\xC2\xB0" "30'00\"");
    TGridFileSID g(imBilinear);
    g.InitGridFile(Write(dir, "dms.isg.txt", dms), gfeISG);
    ASSERT_EQ(g.MsgErr, 0);
    EXPECT_DOUBLE_EQ(g.stepX, 0.5);
    EXPECT_DOUBLE_EQ(g.maxX, 21.5);
    EXPECT_DOUBLE_EQ(g.minY, 44);
  }
  for (const C& c : cases) {
    const QString path = Write(dir, "u.isg.txt", IsgHead(c.extra, c.latMax) + Rows(true, withHole));
    TGridFileSID g(imBilinear);
    g.InitGridFile(path, gfeISG);
    ASSERT_EQ(g.MsgErr, 0) << c.extra;
    EXPECT_DOUBLE_EQ(g.UnitFactor(), c.factor) << c.extra;
    EXPECT_NEAR(g.minY, c.minY, 1e-12) << c.latMax;
    EXPECT_NEAR(g.maxY, c.minY + 1, 1e-12) << c.latMax;
    // The north-west node has no data, whatever the factor.
    EXPECT_FALSE(g.GetNodePos(0, 2).HasValue) << c.extra;
    EXPECT_NEAR(g.GetNodeValue(3, 0), Plane(21.5, 44) * c.factor, 1e-9) << c.extra;
  }
}

TEST(GridText, LayoutRules) {
  QTemporaryDir dir;
  // An ASC header of five lines (no NODATA_VALUE) keeps its first data row.
  {
    TGridFileSID g(imBilinear);
    g.InitGridFile(Write(dir, "five.asc", "ncols 4\nnrows 3\nxllcenter 20\nyllcenter 44\ncellsize 0.5\n" + Rows(true)), gfeASC);
    ASSERT_EQ(g.MsgErr, 0);
    EXPECT_NEAR(g.GetNodeValue(0, 2), Plane(20, 45), 1e-9);
    EXPECT_NEAR(g.GetNodeValue(3, 0), Plane(21.5, 44), 1e-9);
  }
  // Surfer's blank value marks a node without data.
  {
    TGridFileSID g(imBilinear);
    g.InitGridFile(Write(dir, "b.grd", "DSAA\n2 2\n0 1\n0 1\n0 1\n1 1.70141e38\n1 1\n"), gfeSURF);
    ASSERT_EQ(g.MsgErr, 0);
    EXPECT_FALSE(g.GetNodePos(1, 0).HasValue);
    EXPECT_TRUE(g.GetNodePos(0, 0).HasValue);
    double dH = 0;
    g.doInterpolation(0.5, 0.5, dH);
    EXPECT_EQ(g.MsgErr, kGridWindow);
  }
  // The NGA grid runs over 0..360: longitude -30 is read at 330; a node
  // outside any grid reads 0.
  {
    TGridFileSID g(imBilinear);
    g.InitGridFile(Write(dir, "n.grd", "40 41 320 340 1 20\n1 2\n3 4\n"), gfeGRD);
    ASSERT_EQ(g.MsgErr, 0);
    double dH = 0;
    g.doInterpolation(-30, 40.5, dH);
    EXPECT_NEAR(dH, 2.5, 1e-12);
    EXPECT_EQ(g.GetNodeValue(5, 5), 0);
  }
}

TEST(GridText, BadHeadersAreRefused) {
  QTemporaryDir dir;
  struct C { const char* file; QByteArray text; TGridFileExtType ext; int code; };
  const C cases[] = {
      {"a.isg.txt", "no head here\n1 2 3\n", gfeISG, kGridSignature},
      {"a.grd", "DSBB\n2 2\n0 1 0 1 0 1\n1 2 3 4\n", gfeSURF, kGridSignature},
      {"a.asc", "ncols 0\nnrows 3\nxllcenter 20\nyllcenter 44\ncellsize 0.5\nnodata_value -9999\n", gfeASC, kGridSignature},
      {"b.asc", "ncols 4\nnrows 3\nxllcenter 0.0\nyllcenter 44\ncellsize 0.5\nnodata_value -9999\n" + Rows(true), gfeASC, kGridSignature},
      {"c.asc", "ncols 4\nnrows 3\nxllcenter 20\nyllcenter 44\ncellsize 0.5\nnodata_value 0\n" + Rows(true), gfeASC, kGridSignature},
      // zero, negative and non-numeric steps
      {"a.gri", "44 45 20 21.5 0 0.5\n" + Rows(true), gfeGRI, kGridRead},
      {"b.gri", "44 45 20 21.5 -0.5 0.5\n" + Rows(true), gfeGRI, kGridRead},
      {"c.gri", "44 45 20 21.5 x 0.5\n" + Rows(true), gfeGRI, kGridRead},
      // counts far beyond what the file holds are refused before sizing
      {"a.sid", "2000000000 2000000000 45 20 30 30\n1 2 3\n", gfeSID, kGridRead},
      {"b.sid", "30000 30000 45 20 1 1\n1 2 3\n", gfeSID, kGridRead},
      {"a.gsf", "44 20 45 21.5 0 2\n1 2 3\n", gfeGSF, kGridRead},
      // fewer values than the header declares
      {"d.gri", "44 45 20 21.5 0.5 0.5\n1 2 3 4 5 6 7 8 9 10 11\n", gfeGRI, kGridRead},
      {"e.gri", "44 45 20 21.5 0.5 0.5\n1 2 3 4 5 6 7 8 9 10 11 zz\n", gfeGRI, kGridRead},
  };
  for (const C& c : cases) {
    TGridFileSID g(imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text), c.ext);
    EXPECT_EQ(g.MsgErr, c.code) << c.file;
    EXPECT_EQ(g.ElemCount, 0) << c.file;
  }
  TGridFileSID g(imBilinear);
  g.InitGridFile(dir.filePath("missing.gri"), gfeGRI);
  EXPECT_EQ(g.MsgErr, kGridRead);
}

}  // namespace
