// NTv2 and GTX grids of the system's grid package against the peer tool cct
// (hgridshift, vgridshift), bilinear, within 0.1 mm.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

#include "GridFileGtx.h"
#include "GridFileNtv2.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;

namespace {

const QString kProjData = "/usr/share/proj/";

// Runs cct on "lon lat 0 0" lines; returns the output columns.
std::vector<std::vector<double>> Cct(const QStringList& op, const std::vector<std::pair<double, double>>& pts) {
  QByteArray in;
  for (auto [lon, lat] : pts) in += QByteArray::number(lon, 'f', 10) + " " + QByteArray::number(lat, 'f', 10) + " 0 0\n";
  QStringList args{"-d", "12"};
  args += op;
  const auto r = plovit::test::Run("cct", args, in);
  std::vector<std::vector<double>> out;
  for (const QByteArray& line : r.out.split('\n')) {
    const auto f = line.simplified().split(' ');
    if (f.size() < 3) continue;
    out.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
  }
  return out;
}

TEST(GridShiftOracle, Ntv2AgainstHgridshift) {
  PLOVIT_REQUIRE_TOOL("cct");
  struct G { const char* file; std::vector<std::pair<double, double>> pts; };
  const G grids[] = {
      {"ntf_r93.gsb", {{2.35, 48.85}, {-4.48, 48.39}, {7.75, 48.58}, {5.37, 43.3}, {1.4433, 43.6045}}},
      {"BETA2007.gsb", {{13.4, 52.52}, {6.96, 50.94}, {11.58, 48.14}, {9.99, 53.55}}},
  };
  for (const G& g : grids) {
    const QString path = kProjData + g.file;
    if (!QFile::exists(path)) {
      ADD_FAILURE() << "grid missing: " << path.toStdString();
      continue;
    }
    TGridFileNtv2 r(imBilinear, gd2D);
    r.InitGridFile(path);
    ASSERT_EQ(r.MsgErr(), 0) << g.file;
    const auto ref = Cct({"+proj=hgridshift", QString("+grids=") + g.file}, g.pts);
    ASSERT_EQ(ref.size(), g.pts.size()) << g.file;
    for (size_t i = 0; i < g.pts.size(); ++i) {
      double dX = 0, dY = 0;
      r.doInterpolation(g.pts[i].first, g.pts[i].second, dX, dY);
      ASSERT_EQ(r.MsgErr(), 0);
      // 1e-9 degree is about 0.1 mm.
      EXPECT_NEAR(g.pts[i].first + dX, ref[i][0], 1e-9) << g.file << " " << i;
      EXPECT_NEAR(g.pts[i].second + dY, ref[i][1], 1e-9) << g.file << " " << i;
    }
  }
}

TEST(GridShiftOracle, GtxAgainstVgridshift) {
  PLOVIT_REQUIRE_TOOL("cct");
  const QString path = kProjData + "egm96_15.gtx";
  ASSERT_TRUE(QFile::exists(path));
  const std::vector<std::pair<double, double>> pts = {
      {25, 46}, {26.1, 44.43}, {-73.98, 40.75}, {139.7, 35.68}, {-0.1, 51.5}, {151.2, -33.87}, {0.01, -89.5}};
  TGridFileGtx g(imBilinear);
  g.InitGridFile(path);
  ASSERT_EQ(g.MsgErr, 0);
  const auto ref = Cct({"+proj=vgridshift", "+grids=egm96_15.gtx"}, pts);
  ASSERT_EQ(ref.size(), pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    double n = 0;
    g.doInterpolation(pts[i].first, pts[i].second, n);
    ASSERT_EQ(g.MsgErr, 0) << i;
    EXPECT_NEAR(n, -ref[i][2], 1e-4) << i;  // the peer's forward takes the height off
  }
}

}  // namespace
