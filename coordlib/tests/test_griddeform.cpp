// Deformation model grids: one CSV grid with its default velocity, the time
// functions (reals for decay rates, the factor of each call's epoch), the
// ZIP package with component tables, priorities and revoked rows, capped
// entry sizes, and decimal years.
#include <gtest/gtest.h>

#include <GeographicLib/Ellipsoid.hpp>
#include <zip.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileNZGD.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

// Grid over lon 174..175, lat -41..-40 by 0.5, every node (e, n, u) metres.
QByteArray Grid(double e, double n, double u, bool up = true) {
  QByteArray o = up ? "lon,lat,de,dn,du\n" : "lon,lat,de,dn\n";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      o += QByteArray::number(174 + 0.5 * c) + "," + QByteArray::number(-41 + 0.5 * r) + "," + QByteArray::number(e) +
           "," + QByteArray::number(n) + (up ? "," + QByteArray::number(u) : QByteArray()) + "\n";
  return o;
}

const GeographicLib::Ellipsoid kGrs80(6378137, 1 / 298.257222101);
double DegLon(double m, double lat) {
  return m / (kGrs80.TransverseCurvatureRadius(lat) * std::cos(lat * M_PI / 180)) * 180 / M_PI;
}
double DegLat(double m, double lat) { return m / kGrs80.MeridionalCurvatureRadius(lat) * 180 / M_PI; }

TEST(GridDeform, SingleGridVelocityFromTheYear2000) {
  QTemporaryDir dir;
  TGeoGridFile g(gsPLh, imBilinear);
  g.InitGridFile(Write(dir, "v.csv", Grid(0.02, -0.01, 0.003)));
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridFormat(), "NZGD2000 (treated only as a NDM velocity grid )");
  EXPECT_EQ(g.GridDimension(), gd3D);
  const double lat = -40.7, lon = 174.3;
  double x, y, h;
  g.doInterpolation(lat, lon, 10, 2010.5, 1, 1, x, y, h);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(x - lat, DegLat(-10.5 * -0.01, lat), 1e-14);
  EXPECT_NEAR(y - lon, DegLon(-10.5 * 0.02, lat), 1e-14);
  EXPECT_NEAR(h - 10, -10.5 * 0.003, 1e-12);
  // 1 m east at latitude 45 is about 1.27e-5 degrees of longitude.
  double dE = 1, dN = 0;
  TGridFileNZGDcsv::CalcNEtoBL(45, dE, dN);
  EXPECT_NEAR(dE, DegLon(1, 45), 1e-15);
  EXPECT_NEAR(dE, 1.27e-5, 0.01e-5);
  // A plane structure is refused.
  TGeoGridFile p(gsNE, imBilinear);
  p.InitGridFile(dir.filePath("v.csv"));
  EXPECT_EQ(p.Code(), kGridPlane);
}

TEST(GridDeform, TimeFunctions) {
  struct C { TTimeFuncType f; double t0, f0, t1, f1, decay, t, expect; };
  const double k = 1 - std::exp(0.5 * (2010 - 2012));
  const C cases[] = {
      {tftStep, 2010, 0, 2000, 1, 0, 2009.999, 0},
      {tftStep, 2010, 0, 2000, 1, 0, 2010.0, 1},
      {tftRamp, 2010, 0, 2012, 1, 0, 2010.5, 0.25},
      {tftRamp, 2010, 0.2, 2008, 0.7, 0, 2009, 0.2},  // reversed: no slope
      {tftRamp, 2010, 0.2, 2008, 0.7, 0, 2011, 0.7},
      {tftDecay, 2010, 0, 2000, 1, 0, 2015, 1},       // no rate
      {tftDecay, 2010, 0, 0, 1, 0.5, 2012, 1 - std::exp(0.5 * -2)},  // a real rate, no end
      {tftDecay, 2010, 0, 2012, 1, 0.5, 2011, (1 - std::exp(0.5 * -1)) / k},
      {tftDecay, 2010, 0, 2012, 1, 0.5, 2013, 1},
      {tftVelocity, 2000, -1, 2000, 0, 0, 2010.5, 10.5},
  };
  for (const C& c : cases) {
    TGridFileNZGDcsv g(imBilinear, gd3D);
    g.Ftime_func = c.f; g.Ftime0 = c.t0; g.Ffactor0 = c.f0; g.Ftime1 = c.t1; g.Ffactor1 = c.f1; g.Fdecay = c.decay;
    EXPECT_NEAR(g.TimeFactor(c.t), c.expect, 1e-12) << int(c.f) << " " << c.t;
  }
}

void AddEntry(zip_t* z, const char* name, const QByteArray& data) {
  auto* copy = static_cast<char*>(malloc(size_t(data.size())));
  memcpy(copy, data.constData(), size_t(data.size()));
  zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
  ASSERT_GE(zip_file_add(z, name, s, ZIP_FL_OVERWRITE), 0);
}

const char* kHead =
    "component,version_added,version_revoked,reverse_patch,priority,min_lon,max_lon,min_lat,max_lat,npoints1,npoints2,"
    "displacement_type,time_function,time0,factor0,time1,factor1,decay,file1\n";

TEST(GridDeform, ModelPackage) {
  QTemporaryDir dir;
  const QString path = dir.filePath("model.zip");
  {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // Component 1: two grids, priorities 1 and 2 (only the second counts),
    // a revoked row and a row naming a missing file. Component 0 in another
    // table: both of its grids count.
    AddEntry(z, "model/patch/component.csv",
             QByteArray(kHead) +
                 "1,x,0,x,1,174,175,-41,-40,3,3,3d,step,2010-01-01,0,2010-01-01,1,0,g1.csv\n"
                 "1,x,0,x,2,174,175,-41,-40,3,3,3d,step,2010-01-01,0,2010-01-01,1,0,G2.CSV\n"
                 "1,x,1,x,9,174,175,-41,-40,3,3,3d,step,2010-01-01,0,2010-01-01,1,0,g3.csv\n"
                 "1,x,0,x,9,174,175,-41,-40,3,3,3d,step,2010-01-01,0,2010-01-01,1,0,missing.csv\n");
    AddEntry(z, "model/patch/g1.csv", Grid(1, 1, 1));
    AddEntry(z, "model/patch/g2.csv", Grid(0.2, -0.1, 0.05));
    AddEntry(z, "model/patch/g3.csv", Grid(5, 5, 5));
    AddEntry(z, "model/vel/component.csv",
             QByteArray(kHead) +
                 "0,x,0,x,1,174,175,-41,-40,3,3,horizontal,velocity,2000-01-01,1,2000-01-01,0,0,v1.csv\n"
                 "0,x,0,x,1,174,175,-41,-40,3,3,vertical,ramp,2010-01-01T00:00:00Z,0,2012-01-01,1,0,v2.csv\n");
    AddEntry(z, "model/vel/v1.csv", Grid(0.01, 0.02, 0, false));
    AddEntry(z, "model/vel/v2.csv", "lon,lat,du\n" + Grid(0, 0, 0.4).mid(17).replace(",0,0,", ","));
    AddEntry(z, "model/readme.txt", "not a table");
    ASSERT_EQ(zip_close(z), 0);
  }
  TGeoGridFile g(gsPLh, imBilinear);
  g.InitGridFile(path);
  ASSERT_EQ(g.Code(), 0) << g.MsgTxt().toStdString();
  EXPECT_EQ(g.GridFormat(), "NZGD2000");
  EXPECT_EQ(g.GetTotNoOfGrids(), 4);
  const TGridFileNZGD2000* m = g.GridFileNZGD2000();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ComponentIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(m->ComponentNames(), (QStringList{"model/patch", "model/vel"}));
  const double lat = -40.2, lon = 174.9;
  for (double epoch : {2011.0, 2015.0}) {
    // Each call takes its own epoch.
    const double ramp = std::min(1.0, (epoch - 2010) / 2);
    const double e = -0.2 - 0.01 * (epoch - 2000), n = 0.1 - 0.02 * (epoch - 2000), u = -0.05 - 0.4 * ramp;
    double x, y, h;
    g.doInterpolation(lat, lon, 0, epoch, 1, 1, x, y, h);
    ASSERT_EQ(g.Code(), 0);
    EXPECT_NEAR(x - lat, DegLat(n, lat), 1e-13) << epoch;
    EXPECT_NEAR(y - lon, DegLon(e, lat), 1e-13) << epoch;
    EXPECT_NEAR(h, u, 1e-12) << epoch;
  }
  // Outside every grid: nothing is added and nothing fails.
  double x, y, h;
  g.doInterpolation(-30, 170, 5, 2011, 1, 1, x, y, h);
  EXPECT_EQ(g.Code(), 0);
  EXPECT_EQ(h, 5);

  // Entry sizes are checked before reading.
  std::vector<TZipTextEntry> entries;
  EXPECT_EQ(ReadZipTextEntries(path, ".csv", entries, 100), kGridMemory);
  EXPECT_EQ(ReadZipTextEntries(path, ".csv", entries, 1 << 20, 500), kGridMemory);
  EXPECT_EQ(ReadZipTextEntries(path, ".csv", entries), 0);
  EXPECT_EQ(entries.size(), 7u);
  EXPECT_EQ(ReadZipTextEntries(Write(dir, "bad.zip", "PK not really"), ".csv", entries), kGridRead);
  TGeoGridFile b(gsPLh, imBilinear);
  b.InitGridFile(dir.filePath("bad.zip"));
  EXPECT_EQ(b.Code(), kGridRead);
}

TEST(GridDeform, DecimalYears) {
  EXPECT_DOUBLE_EQ(StrToDecimalYear("2000-01-01"), 2000);
  EXPECT_DOUBLE_EQ(StrToDecimalYear(" 2010-07-02 "), 2010 + 182.0 / 365);
  EXPECT_DOUBLE_EQ(StrToDecimalYear("2012/07/02"), 2012 + 183.0 / 366);
  EXPECT_DOUBLE_EQ(StrToDecimalYear("2010-01-01T12:00:00Z"), 2010 + 0.5 / 365);
  EXPECT_DOUBLE_EQ(StrToDecimalYear("not a date"), 1899 + 363.0 / 365);
  EXPECT_DOUBLE_EQ(StrToDecimalYear("2010-02-30"), 1899 + 363.0 / 365);
}

}  // namespace
