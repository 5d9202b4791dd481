// Point-list grids (CING11, DAT, NZLVD, BEV, GUGiK 1D and 3D): headings, the
// grid rebuilt from the list in row, column or any order, holes, feet, the
// nearest node for positions a rounding off, and refused lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "GeoGridFile.h"
#include "GridFileCING.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

double Plane(double lon, double lat) { return 40 + 0.7 * (lon - 16) - 1.1 * (lat - 48); }

struct P { double lat, lon; };

// The 4 × 3 nodes of lon 16..16.3, lat 48..48.2 by 0.1.
std::vector<P> Nodes(bool rowMajor, bool northFirst) {
  std::vector<P> v;
  for (int a = 0; a < (rowMajor ? 3 : 4); ++a)
    for (int b = 0; b < (rowMajor ? 4 : 3); ++b) {
      const int r = rowMajor ? a : b, c = rowMajor ? b : a;
      v.push_back({48 + 0.1 * (northFirst ? 2 - r : r), 16 + 0.1 * c});
    }
  return v;
}

QByteArray List(const std::vector<P>& nodes, const std::function<QByteArray(const P&)>& line) {
  QByteArray o;
  for (const P& p : nodes) o += line(p);
  return o;
}

QByteArray N(double v) { return QByteArray::number(v, 'f', 9); }

TEST(GridList, EveryListReadsItsNodes) {
  QTemporaryDir dir;
  auto spaced = [](double factor) {
    return [factor](const P& p) { return N(p.lat) + "  " + N(p.lon) + "\t" + N(Plane(p.lon, p.lat) / factor) + "\n"; };
  };
  std::vector<P> shuffled = Nodes(true, false);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  struct C { const char* file; QByteArray text; const char* format; };
  const C cases[] = {
      {"ABGM0811.txt", "Lat_CIGD11 Long_CIGD11 Ht_Corr_m\n" + List(Nodes(true, false), spaced(1)), "CING11"},
      {"CDGM0811x.txt", "Lat_CIGD11 Long_CIGD11 Ht_Corr_ift\n" + List(Nodes(true, false), spaced(0.3048)), "CING11"},
      {"r.dat", List(Nodes(true, true), spaced(1)), "DAT"},
      // listed column by column: every node still lands at its own place
      {"c.dat", List(Nodes(false, true), spaced(1)), "DAT"},
      {"n.csv", "WKT,longitude,latitude,value\n" + List(Nodes(false, false), [](const P& p) {
         return "POINT(x y)," + N(p.lon) + "," + N(p.lat) + "," + N(Plane(p.lon, p.lat)) + "\n"; }), "NZLVD"},
      {"b.csv", "BREITE;LAENGE;WERT\n" + List(shuffled, [](const P& p) {
         return N(p.lat) + ";" + N(p.lon) + ";" + N(Plane(p.lon, p.lat)) + "\n"; }), "BEV AT"},
      {"gugik_kron86.txt", "# a comment\n# another\nB L zeta\n" + List(shuffled, spaced(1)), "GUGiK 1D"},
  };
  const double pts[][2] = {{48.05, 16.05}, {48.17, 16.28}, {48.0, 16.0}, {48.2, 16.3}};
  for (const C& c : cases) {
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text));
    ASSERT_EQ(g.Code(), 0) << c.file;
    EXPECT_EQ(g.GridFormat(), c.format);
    const TGridBaseProp* a = g.ActiveGrid();
    EXPECT_EQ(a->ColCount, 4) << c.file;
    EXPECT_EQ(a->RowCount, 3) << c.file;
    for (const auto& p : pts) {
      double x, y, h;
      g.doInterpolation(p[0], p[1], 0, 0, 1, 1, x, y, h);
      ASSERT_EQ(g.Code(), 0) << c.file;
      EXPECT_NEAR(h, Plane(p[1], p[0]), 1e-6) << c.file << " " << p[0] << " " << p[1];
    }
  }
}

TEST(GridList, HolesRoundingAndThreeValues) {
  QTemporaryDir dir;
  // A GUGiK list without the node (16.1, 48.1), one position a rounding off,
  // and its data line right after the comments taken as the heading.
  std::vector<P> nodes = Nodes(true, false);
  nodes.erase(nodes.begin() + 5);
  QByteArray text = "# c\n";
  for (const P& p : nodes) {
    const double lon = p.lon == 16.2 ? 16.2 - 1e-9 : p.lon;  // computes as 1.99999999 columns
    text += N(p.lat) + " " + N(lon) + " " + N(Plane(p.lon, p.lat)) + "\n";
  }
  TGridFileCING g(imBilinear);
  g.InitGridFile(Write(dir, "gugik.txt", text), gtPL_1D);
  ASSERT_EQ(g.MsgErr, 0);
  EXPECT_EQ(g.ColCount, 4);
  EXPECT_EQ(g.RowCount, 3);
  EXPECT_FALSE(g.GetNodePos(1, 1).HasValue);
  EXPECT_FALSE(g.GetNodePos(0, 0).HasValue);  // the first line went as the heading
  EXPECT_NEAR(g.GetNodeValue(2, 2), Plane(16.2, 48.2), 1e-9);
  double dH = 0;
  g.doInterpolation(16.25, 48.15, dH);
  EXPECT_EQ(g.MsgErr, 0);
  EXPECT_NEAR(dH, Plane(16.25, 48.15), 1e-6);
  g.doInterpolation(16.15, 48.15, dH);  // a cell with the hole
  EXPECT_EQ(g.MsgErr, kGridWindow);

  // GUGiK 3D: latitude, longitude, then the Y, X and height components.
  QByteArray t3 = "# c\nB L dB dL dH\n";
  for (const P& p : Nodes(false, true))
    t3 += N(p.lat) + " " + N(p.lon) + " " + N(p.lat / 1000) + " " + N(p.lon / 1000) + " " + N(Plane(p.lon, p.lat)) + "\n";
  TGeoGridFile f(gsPLh, imBilinear);
  f.InitGridFile(Write(dir, "GUGiK_etrf2000.txt", t3));
  ASSERT_EQ(f.Code(), 0);
  EXPECT_EQ(f.GridFormat(), "GUGiK 3D");
  double lat, lon, h;
  f.doInterpolation(48.05, 16.12, 100, 0, 1, 1, lat, lon, h);
  ASSERT_EQ(f.Code(), 0);
  EXPECT_NEAR(lat, 48.05 + 48.05 / 1000, 1e-9);
  EXPECT_NEAR(lon, 16.12 + 16.12 / 1000, 1e-9);
  EXPECT_NEAR(h, 100 + Plane(16.12, 48.05), 1e-6);
}

TEST(GridList, RefusedLists) {
  QTemporaryDir dir;
  const QByteArray rows = List(Nodes(true, false), [](const P& p) { return N(p.lat) + " " + N(p.lon) + " 1\n"; });
  struct C { const char* file; QByteArray text; TGridStructure gs; int code; };
  const C cases[] = {
      {"ABGM0811.txt", "Lat Long Ht\n" + rows, gsH, kGridSignature},
      {"n.csv", "WKT,lon,lat,value\n", gsH, kGridSignature},
      {"b.csv", "BREITE;L;W\n", gsH, kGridSignature},
      {"h.dat", rows.left(rows.indexOf('\n') + 1) + rows.mid(rows.indexOf('\n', rows.indexOf('\n') + 1) + 1), gsH, kGridBSize},  // a hole
      {"e.dat", "no numbers here\n", gsH, kGridRead},  // nothing counted: an empty grid
      {"r.dat", rows, gsPL, kGridHeightOnly},
      {"gugik_etrf2000.txt", "#\nh\n" + rows, gsPL, kGrid3D},
      // two points far apart with a tiny step would make a grid of holes
      {"gugik_far.txt", "#\nh\n48 16 1\n48 16.000001 1\n49 17 1\n", gsH, kGridBSize},
  };
  for (const C& c : cases) {
    TGeoGridFile g(c.gs, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text));
    EXPECT_EQ(g.Code(), c.code) << c.file;
  }
}

}  // namespace
