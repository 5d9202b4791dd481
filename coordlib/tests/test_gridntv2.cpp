// NTv2 files written by the test: nested sub-grids, the unit of GS_TYPE
// "SECONDS", positive-west longitudes, and the refusal of broken headers.
#include <gtest/gtest.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileNtv2.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

void Rec(Bytes& o, const char* l, double v) { o.text(l, 8).put(v); }
void RecI(Bytes& o, const char* l, std::int32_t v) { o.text(l, 8).put(v).put(std::int32_t(0)); }
void RecT(Bytes& o, const char* l, const char* t) { o.text(l, 8).text(t, 8); }

// Sub-grid in arc-seconds, longitudes positive west; node value = (lat shift,
// lon shift) constant per grid.
void Sub(Bytes& o, const char* name, const char* parent, double s, double n, double e, double w,
         double inc, double dlat, double dlon, int countDelta = 0) {
  RecT(o, "SUB_NAME", name); RecT(o, "PARENT", parent); RecT(o, "CREATED", ""); RecT(o, "UPDATED", "");
  Rec(o, "S_LAT", s); Rec(o, "N_LAT", n); Rec(o, "E_LONG", e); Rec(o, "W_LONG", w);
  Rec(o, "LAT_INC", inc); Rec(o, "LONG_INC", inc);
  const int cnt = int(std::lround(((n - s) / inc + 1) * ((w - e) / inc + 1)));
  RecI(o, "GS_COUNT", cnt + countDelta);
  for (int i = 0; i < cnt; ++i) o.put(float(dlat)).put(float(dlon)).put(0.0f).put(0.0f);
}

QByteArray File(int numFile, bool badCount = false) {
  Bytes o;
  RecI(o, "NUM_OREC", 11); RecI(o, "NUM_SREC", 11); RecI(o, "NUM_FILE", numFile);
  RecT(o, "GS_TYPE", "SECONDS"); RecT(o, "VERSION", "TEST");
  for (const char* l : {"SYSTEM_F", "SYSTEM_T"}) RecT(o, l, "X");
  for (const char* l : {"MAJOR_F", "MINOR_F", "MAJOR_T", "MINOR_T"}) Rec(o, l, 6378137);
  // Parent: 44..48 N, 20..30 E (W_LONG -20·3600 positive west = -72000 ... ).
  Sub(o, "PARENT1", "NONE", 44 * 3600, 48 * 3600, -30 * 3600, -20 * 3600, 3600, 1.0, -2.0);
  if (numFile > 1) Sub(o, "CHILD1", "PARENT1", 45 * 3600, 46 * 3600, -26 * 3600, -25 * 3600, 900, 3.0, -4.0, badCount ? 1 : 0);
  return o.b;
}

TEST(Ntv2, NestedSubGridsAndUnits) {
  QTemporaryDir dir;
  TGridFileNtv2 g(imBilinear, gd2D);
  g.InitGridFile(Write(dir, "n.gsb", File(2)));
  ASSERT_EQ(g.MsgErr(), 0);
  EXPECT_EQ(g.TotNoOfGrids(), 2);
  ASSERT_EQ(g.NodeGrid().Children.size(), 1u);
  const TGridBaseProp& p = g.NodeGrid().Children[0]->GridBaseProp;
  EXPECT_DOUBLE_EQ(p.minX, 20);
  EXPECT_DOUBLE_EQ(p.maxX, 30);
  EXPECT_EQ(p.ColCount, 11);
  EXPECT_EQ(g.NodeGrid().Children[0]->Children.size(), 1u);
  double dX, dY;
  g.doInterpolation(25.5, 45.5, dX, dY);  // in the nested grid
  EXPECT_NEAR(dY, 3.0 / 3600, 1e-15);
  EXPECT_NEAR(dX, 4.0 / 3600, 1e-15);     // positive west in the file, east here
  g.doInterpolation(22, 47, dX, dY);      // parent only
  EXPECT_NEAR(dY, 1.0 / 3600, 1e-15);
  EXPECT_NEAR(dX, 2.0 / 3600, 1e-15);
  g.doInterpolation(10, 47, dX, dY);
  EXPECT_EQ(g.MsgErr(), kGridNtv2Outside);
}

TEST(Ntv2, BrokenFilesAreRefused) {
  QTemporaryDir dir;
  struct C { const char* what; QByteArray data; int code; };
  QByteArray noLabel = File(1);
  noLabel.replace(0, 8, "XXXXXXXX");
  const C cases[] = {
      {"short", QByteArray(100, '\0'), kGridRead},
      {"labels", noLabel, kGridNtv2Header},
      {"no sub-grid", File(0).left(176), kGridNtv2NoSub},
      {"count disagrees", File(2, true), kGridNtv2Count},
      {"truncated nodes", File(1).left(176 + 176 + 100), kGridRead},
  };
  for (const C& c : cases) {
    TGridFileNtv2 g(imBilinear, gd2D);
    g.InitGridFile(Write(dir, "b.gsb", c.data));
    EXPECT_EQ(g.MsgErr(), c.code) << c.what;
  }
}

TEST(Ntv2, FrontAppliesGeographicShiftsBothWays) {
  QTemporaryDir dir;
  const QString p = Write(dir, "n.gsb", File(2));
  TGeoGridFile g(gsPLh, imBilinear);
  g.InitGridFile(p);
  ASSERT_EQ(g.Code(), 0);
  double X, Y, H;
  g.doInterpolation(47, 22, 120, 0, 1, 1, X, Y, H);  // latitude, longitude
  EXPECT_NEAR(X, 47 + 1.0 / 3600, 1e-12);
  EXPECT_NEAR(Y, 22 + 2.0 / 3600, 1e-12);
  EXPECT_EQ(H, 120);  // a shift grid with heights leaves the height as it is
  double Xi, Yi, Hi;
  g.doInterpolation(X, Y, H, 0, 1, -1, Xi, Yi, Hi);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(Xi, 47, 1e-11);
  EXPECT_NEAR(Yi, 22, 1e-11);
  EXPECT_EQ(Hi, 120);
}

}  // namespace
