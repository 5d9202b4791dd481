// NTv1 grids (big-endian, positive-west longitudes, rows from the south and
// each from the east) and NTv2 velocity grids of the newer layout (mm a
// year turned into shifts over a time span), read through the grid front.
#include <gtest/gtest.h>

#include <GeographicLib/Ellipsoid.hpp>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileNtv2.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

// NTv1 over 44..46 N, 20..23 E (one-degree steps) with node shifts
// (lat" = lon + 2 lat, lon" west = lon - lat) at node (lon, lat).
QByteArray Ntv1(const char* wgrid = "W GRID") {
  Bytes o;
  auto rec = [&](const char* l, double v) { o.text(l, 8).put(v, true); };
  o.text("HEADER", 8).put(std::int64_t(0));
  rec("S LAT", 44);
  rec("N LAT", 46);
  rec("E LONG", -23);  // positive west
  rec("W LONG", -20);
  rec("N GRID", 1);  // the latitude step
  rec(wgrid, 1);     // the longitude step follows the mark
  o.text("TYPE", 8).text("SECONDS", 8);
  o.text("FROM", 8).text("NAD27", 8);
  o.text("TO", 8).text("NAD83", 8);
  o.text("END", 8).put(std::int64_t(0));
  for (int r = 0; r < 3; ++r)
    for (int c = 3; c >= 0; --c) {
      const double lon = 20 + c, lat = 44 + r;
      o.put(lon + 2 * lat, true).put(lon - lat, true);
    }
  return o.b;
}

TEST(GridNtv1, NodesAndSignsThroughTheFront) {
  QTemporaryDir dir;
  const QString path = Write(dir, "c.dat", Ntv1());
  TGeoGridFile g(gsPL, imBilinear);
  g.InitGridFile(path);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridFormat(), "NTv1");
  const TGridBaseProp* a = g.ActiveGrid();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name, "NAD27 to NAD83");
  EXPECT_EQ(a->ColCount, 4);
  EXPECT_EQ(a->RowCount, 3);
  EXPECT_DOUBLE_EQ(a->minX, 20);
  // The shifts are planes, so bilinear values are exact.
  const double pts[][2] = {{44.5, 21.25}, {45.9, 22.8}, {44, 20}};
  for (const auto& p : pts) {
    double lat, lon, h;
    g.doInterpolation(p[0], p[1], 7, 0, 1, 1, lat, lon, h);
    ASSERT_EQ(g.Code(), 0);
    EXPECT_NEAR(lat, p[0] + (p[1] + 2 * p[0]) / 3600, 1e-12);
    EXPECT_NEAR(lon, p[1] - (p[1] - p[0]) / 3600, 1e-12);  // west positive in the file
    EXPECT_EQ(h, 7);
  }
  // Broken files.
  struct C { QByteArray data; TGridStructure gs; int code; };
  const C cases[] = {
      {Ntv1("X GRID"), gsPL, kGridNtv1Header},
      {Ntv1().left(176 + 16 * 11), gsPL, kGridRead},  // one node short
      {Ntv1().left(150), gsPL, kGridRead},
      {Ntv1(), gsH, kGridNeedsShift},
  };
  for (const C& c : cases) {
    TGeoGridFile b(c.gs, imBilinear);
    b.InitGridFile(Write(dir, "b.dat", c.data));
    EXPECT_EQ(b.Code(), c.code);
  }
}

// A velocity grid of the newer layout over 44..46 N, 20..23 E, extents in
// arc-seconds (GS_TYPE "MM/Y"), every node (ve, vn, vu) mm a year.
QByteArray Velocity(float ve, float vn, float vu) {
  Bytes o;
  auto text = [&](const char* l, const char* v) { o.text(l, 8).text(v, 16); };
  auto real = [&](const char* l, double v) { o.text(l, 8).put(v).put(std::int64_t(0)); };
  auto integer = [&](const char* l, std::int32_t v) { o.text(l, 8).put(v).put(std::int32_t(0)).put(std::int64_t(0)); };
  integer("NUM_OREC", 11); integer("NUM_SREC", 11); integer("NUM_FILE", 1);
  text("GS_TYPE", "MM/Y"); text("VERSION", "5.0");
  for (const char* l : {"SYSTEM_F", "SYSTEM_T", "MAJOR_F", "MINOR_F", "MAJOR_T", "MINOR_T"}) text(l, "");
  text("SUB_NAME", "V1"); text("PARENT", "NONE"); text("CREATED", ""); text("UPDATED", "");
  real("S_LAT", 44 * 3600); real("N_LAT", 46 * 3600); real("E_LONG", -23 * 3600); real("W_LONG", -20 * 3600);
  real("LAT_INC", 3600); real("LONG_INC", 3600); integer("GS_COUNT", 12);
  for (int i = 0; i < 12; ++i) o.put(ve).put(vn).put(vu).put(0.0f).put(0.0f).put(0.0f);
  return o.b;
}

TEST(GridNtv2Velocity, ShiftsOverTheTimeSpan) {
  QTemporaryDir dir;
  const QString path = Write(dir, "v.gvb", Velocity(3, 10, -4));
  const GeographicLib::Ellipsoid grs80(6378137, 1 / 298.257222101);
  const double lat = 45, lon = 21.5, H = 250, span = 2;
  const double M = grs80.MeridionalCurvatureRadius(lat), N = grs80.TransverseCurvatureRadius(lat);
  const double dLat = span * 10 / 1000 / (M + H) * 180 / M_PI;
  const double dLon = span * 3 / 1000 / ((N + H) * std::cos(lat * M_PI / 180)) * 180 / M_PI;
  EXPECT_NEAR(dLat, 1.8e-7, 0.01e-7);  // about 2 cm

  TGeoGridFile g3(gsPLh, imBilinear);
  g3.InitGridFile(path);
  ASSERT_EQ(g3.Code(), 0);
  EXPECT_EQ(g3.GridFormat(), "NTv2_Vel");
  EXPECT_EQ(g3.GridDimension(), gd3D);
  double x, y, h;
  g3.doInterpolation(lat, lon, H, span, 1, 1, x, y, h);
  ASSERT_EQ(g3.Code(), 0);
  EXPECT_NEAR(x, lat + dLat, 1e-13);
  EXPECT_NEAR(y, lon + dLon, 1e-13);
  EXPECT_NEAR(h, H - 0.008, 1e-12);
  // Back again by iteration.
  double bx, by, bh;
  g3.doInterpolation(x, y, h, span, 1, -1, bx, by, bh);
  ASSERT_EQ(g3.Code(), 0);
  EXPECT_NEAR(bx, lat, 1e-11);
  EXPECT_NEAR(by, lon, 1e-11);

  // Horizontal only (height taken as 0) and height only.
  TGeoGridFile g2(gsPL, imBilinear);
  g2.InitGridFile(path);
  ASSERT_EQ(g2.GridDimension(), gd2D);
  g2.doInterpolation(lat, lon, H, span, 1, 1, x, y, h);
  EXPECT_NEAR(x, lat + span * 10 / 1000 / M * 180 / M_PI, 1e-13);
  EXPECT_EQ(h, H);
  TGeoGridFile g1(gsH, imBilinear);
  g1.InitGridFile(path);
  ASSERT_EQ(g1.GridDimension(), gd1D);
  g1.doInterpolation(lat, lon, H, span, 1, 1, x, y, h);
  EXPECT_NEAR(h, H - 0.008, 1e-12);
}

}  // namespace
