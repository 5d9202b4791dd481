// Our projections against the peer tool cct on 10 000 points over Romania:
// Stereo 70, Gauss-Krüger zones 4 and 5 (plain and zoned grid), UTM 34N and
// 35N, Snyder's oblique stereographic, the polar stereographic variants A
// and B, and the topocentric frame. Forward results within 1 mm; our own
// round trips, and our inverse of the peer's grid, within 1e-9 degree.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "PlovitTest.h"
#include "ProjAll.h"
#include "RomaniaSample.h"

using namespace coordix;

namespace {

constexpr std::size_t kPoints = 10000;

void AppendNumber(std::string& s, double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 12);
  s.append(buf, r.ptr);
}

std::vector<std::array<double, 3>> ParseRows(const QByteArray& out) {
  std::vector<std::array<double, 3>> rows;
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() < 3 || f[0].startsWith('#')) continue;
    std::array<double, 3> row{};
    for (int i = 0; i < 3; ++i)
      std::from_chars(f[i].constData(), f[i].constData() + f[i].size(), row[i]);
    rows.push_back(row);
  }
  return rows;
}

// Runs cct on (lon, lat, h) rows; returns its (x, y, z) rows.
std::vector<std::array<double, 3>> Cct(const QStringList& args,
                                       const std::vector<sample::GeoPoint>& pts,
                                       double h = 0) {
  std::string in;
  for (const auto& p : pts) {
    AppendNumber(in, p.lon);
    in += ' ';
    AppendNumber(in, p.lat);
    in += ' ';
    AppendNumber(in, h);
    in += " 0\n";
  }
  QStringList a = {"-d", "6"};
  a << args;
  const auto r = plovit::test::Run("cct", a, QByteArray::fromStdString(in));
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return ParseRows(r.out);
}

struct Case {
  const char* name;
  QStringList cct;
  double a, f;
  TElemProj ep;
};

TElemProj Rec(TProjections k, double lat0, double lon0, double k0, double fe, double fn,
              double p1 = 0) {
  TElemProj ep;
  ep.Tproj = k;
  ep.Porigin = lat0;
  ep.Lorigin = lon0;
  ep.KoFact = k0;
  ep.EFals = fe;
  ep.NFals = fn;
  ep.P1spOrAzim = p1;
  return ep;
}

void Compare(const Case& c, const std::vector<sample::GeoPoint>& pts) {
  SCOPED_TRACE(c.name);
  const auto peer = Cct(c.cct, pts);
  ASSERT_EQ(peer.size(), pts.size());
  TProjAll p(c.a, c.f, c.ep);
  ASSERT_FALSE(p.HasError());
  double worst = 0, worstRt = 0, worstInv = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    double n, e, z, lat, lon, h;
    p.CalcPLtoNE(pts[i].lat, pts[i].lon, 0, n, e, z);
    ASSERT_FALSE(p.HasError()) << i;
    worst = std::max(worst, std::hypot(e - peer[i][0], n - peer[i][1]));
    p.CalcNEtoPL(n, e, 0, lat, lon, h);
    ASSERT_FALSE(p.HasError()) << i;
    worstRt = std::max({worstRt, std::fabs(lat - pts[i].lat), std::fabs(lon - pts[i].lon)});
    p.CalcNEtoPL(peer[i][1], peer[i][0], 0, lat, lon, h);
    ASSERT_FALSE(p.HasError()) << i;
    // The peer's grid is printed to 1e-6 m, about 1e-11 degree.
    worstInv = std::max({worstInv, std::fabs(lat - pts[i].lat), std::fabs(lon - pts[i].lon)});
  }
  EXPECT_LT(worst, 1e-3);
  EXPECT_LT(worstRt, 1e-9);
  EXPECT_LT(worstInv, 1e-9);
}

const char* const kKrass = "+ellps=krass";
constexpr double kKrassA = 6378245, kKrassF = 298.3;
constexpr double kWgsA = 6378137, kWgsF = 298.257223563;

}  // namespace

TEST(NationalGridsOracle, Stereo70) {
  PLOVIT_REQUIRE_TOOL("cct");
  Compare({"Stereo 70",
           {"+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975", "+x_0=500000",
            "+y_0=500000", kKrass},
           kKrassA, kKrassF, Rec(PJsterea, 46, 25, 0.99975, 500000, 500000)},
          sample::RomaniaPoints(kPoints));
}

TEST(NationalGridsOracle, ObliqueStereographicOnASphere) {
  PLOVIT_REQUIRE_TOOL("cct");
  Compare({"sterea on a sphere",
           {"+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975", "+x_0=500000",
            "+y_0=500000", "+R=6371000"},
           6371000, 0, Rec(PJsterea, 46, 25, 0.99975, 500000, 500000)},
          sample::RomaniaPoints(kPoints));
}

TEST(NationalGridsOracle, GaussKrugerZones4And5) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto pts = sample::RomaniaPoints(kPoints);
  Compare({"GK zone 4",
           {"+proj=tmerc", "+lat_0=0", "+lon_0=21", "+k=1", "+x_0=4500000", "+y_0=0", kKrass},
           kKrassA, kKrassF, Rec(PJtmerc, 0, 21, 1, 4500000, 0)},
          pts);
  Compare({"GK zone 5",
           {"+proj=tmerc", "+lat_0=0", "+lon_0=27", "+k=1", "+x_0=5500000", "+y_0=0", kKrass},
           kKrassA, kKrassF, Rec(PJtmerc, 0, 27, 1, 5500000, 0)},
          pts);
  // The zoned grid puts every point in its own zone (6 degree zones from
  // Greenwich, the zone number in the millions of the easting).
  std::vector<sample::GeoPoint> west, east;
  for (const auto& p : pts) (p.lon < 24 ? west : east).push_back(p);
  Compare({"zoned grid, zone 4",
           {"+proj=tmerc", "+lat_0=0", "+lon_0=21", "+k=1", "+x_0=4500000", "+y_0=0", kKrass},
           kKrassA, kKrassF, Rec(Pjtmerczg, 0, 0, 1, 500000, 0, 6)},
          west);
  Compare({"zoned grid, zone 5",
           {"+proj=tmerc", "+lat_0=0", "+lon_0=27", "+k=1", "+x_0=5500000", "+y_0=0", kKrass},
           kKrassA, kKrassF, Rec(Pjtmerczg, 0, 0, 1, 500000, 0, 6)},
          east);
}

TEST(NationalGridsOracle, Utm34NAnd35N) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto pts = sample::RomaniaPoints(kPoints);
  Compare({"UTM 34N", {"+proj=utm", "+zone=34", "+ellps=WGS84"}, kWgsA, kWgsF,
           Rec(PJutm, 0, 21, 0.9996, 500000, 0)},
          pts);
  Compare({"UTM 35N", {"+proj=utm", "+zone=35", "+ellps=WGS84"}, kWgsA, kWgsF,
           Rec(PJutm, 0, 27, 0.9996, 500000, 0)},
          pts);
}

TEST(NationalGridsOracle, SnyderObliqueAndPolarStereographic) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto pts = sample::RomaniaPoints(kPoints);
  Compare({"stere oblique",
           {"+proj=stere", "+lat_0=46", "+lon_0=25", "+k=0.99975", "+x_0=500000",
            "+y_0=500000", kKrass},
           kKrassA, kKrassF, Rec(PJstere, 46, 25, 0.99975, 500000, 500000)},
          pts);
  Compare({"polar A",
           {"+proj=stere", "+lat_0=90", "+lon_0=25", "+k=0.994", "+x_0=2000000",
            "+y_0=2000000", "+ellps=WGS84"},
           kWgsA, kWgsF, Rec(PJups, 90, 25, 0.994, 2000000, 2000000)},
          pts);
  Compare({"polar B",
           {"+proj=stere", "+lat_0=90", "+lat_ts=71", "+lon_0=25", "+x_0=0", "+y_0=0",
            "+ellps=WGS84"},
           kWgsA, kWgsF, Rec(PJpsb, 0, 25, 1, 0, 0, 71)},
          pts);
}

TEST(NationalGridsOracle, Topocentric) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto pts = sample::RomaniaPoints(2000);
  const auto peer = Cct({"+proj=pipeline", "+step", "+proj=cart", kKrass, "+step",
                         "+proj=topocentric", kKrass, "+lat_0=46", "+lon_0=25", "+h_0=100"},
                        pts, 250);
  ASSERT_EQ(peer.size(), pts.size());
  TElemProj ep = Rec(PJtopoc, 46, 25, 1, 0, 0);
  ep.ElipHo = 100;
  TProjAll p(kKrassA, kKrassF, ep);
  double worst = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    double n, e, u;
    p.CalcPLtoNE(pts[i].lat, pts[i].lon, 250, n, e, u);
    ASSERT_FALSE(p.HasError());
    worst = std::max({worst, std::fabs(e - peer[i][0]), std::fabs(n - peer[i][1]),
                      std::fabs(u - peer[i][2])});
  }
  EXPECT_LT(worst, 1e-3);
}
