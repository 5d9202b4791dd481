// The modified stereographic, bipolar and simple spherical conic, polyconic,
// Bonne, Van der Grinten and New Zealand Map Grid projections against the same
// projections run by cct: forward within 1 mm, inverse of the grid points
// within 1e-9 degree.
#include <gtest/gtest.h>

#include <complex>

#include "WorldProjTestKit.h"

using namespace coordix;
using namespace wptest;

namespace {

constexpr double kR = 6371000.0;
// The ellipsoid that the 50-states and Alaska sets are published for (Clarke 1866).
constexpr double kClkA = 6378206.4;
const double kClkRf = 1.0 / (1.0 - std::sqrt(1.0 - 0.00676866));
// The Snyder meridian-arc and footpoint series of the ellipsoidal polyconic and
// Bonne return a point within about 0.5 mm (a few 1e-9 degree).
constexpr double kSeriesInvTol = 2e-8;

std::vector<std::pair<double, double>> Around(double lat0, double lon0, double dLat,
                                              double dLon) {
  std::vector<std::pair<double, double>> v;
  for (double f : {-1.0, -0.5, 0.0, 0.3, 0.7, 1.0})
    for (double g : {-1.0, -0.4, 0.0, 0.6, 1.0}) v.emplace_back(lat0 + f * dLat, lon0 + g * dLon);
  return v;
}

}  // namespace

TEST(WorldConicOracle, ModifiedStereographic) {
  PLOVIT_REQUIRE_TOOL("cct");
  // cct builds these with their published centres and, for the 48 states and
  // the ellipsoidal 50 states and Alaska, their published axes.
  ExpectMatchesCct("mil_os", kR, 0, {PJmil_os, 18, 20}, "+proj=mil_os +R=6371000",
                   Around(18, 20, 40, 50));
  ExpectMatchesCct("gs48", 6370997, 0, {PJgs48, 39, -96}, "+proj=gs48 +R=6370997",
                   Around(39, -96, 12, 28));
  ExpectMatchesCct("gs50 sphere", 6370997, 0, {PJgs50, 45, -120}, "+proj=gs50 +R=6370997",
                   Around(45, -120, 25, 45));
  ExpectMatchesCct("gs50 ellipsoid", kClkA, kClkRf, {PJgs50, 45, -120},
                   "+proj=gs50 +ellps=clrk66", Around(45, -120, 25, 45));
  ExpectMatchesCct("alsk sphere", 6370997, 0, {PJalsk, 64, -152}, "+proj=alsk +R=6370997",
                   Around(62, -152, 10, 25));
  ExpectMatchesCct("alsk ellipsoid", kClkA, kClkRf, {PJalsk, 64, -152},
                   "+proj=alsk +ellps=clrk66", Around(62, -152, 10, 25));
}

// Lee's oblated stereographic: the published third coefficient is
// (-0.00881625, -0.00617325); cct carries -0.0088162 for its real part. Our
// grid must equal cct's plus exactly a·(-5e-8)·z³, z the stereographic point.
TEST(WorldConicOracle, LeeOblatedDiffersFromCctByTheCoefficientOnly) {
  PLOVIT_REQUIRE_TOOL("cct");
  const double lat0 = -10, lon0 = -165;
  const auto pts = Around(lat0, lon0, 30, 40);
  TProjAll p(kR, 0, Rec{PJlee_os, lat0, lon0}.Make());
  std::vector<std::pair<double, double>> lonLat;
  for (auto [la, lo] : pts) lonLat.emplace_back(lo, la);
  const auto ref = Cct("+proj=lee_os +R=6371000", false, lonLat);
  ASSERT_EQ(ref.size(), pts.size());
  const double d2r = M_PI / 180, c0 = lat0 * d2r;
  for (size_t i = 0; i < pts.size(); ++i) {
    const double phi = pts[i].first * d2r, dl = (pts[i].second - lon0) * d2r;
    const double s = 2 / (1 + std::sin(c0) * std::sin(phi) + std::cos(c0) * std::cos(phi) * std::cos(dl));
    const std::complex<double> z(s * std::cos(phi) * std::sin(dl),
                                 s * (std::cos(c0) * std::sin(phi) - std::sin(c0) * std::cos(phi) * std::cos(dl)));
    const std::complex<double> dw = -5e-8 * z * z * z * kR;
    const Fwd f = Forward(p, pts[i].first, pts[i].second);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(f.E, ref[i].first + dw.real(), 1e-3) << i;
    EXPECT_NEAR(f.N, ref[i].second + dw.imag(), 1e-3) << i;
    const Inv v = Inverse(p, f.N, f.E);
    ASSERT_FALSE(v.err);
    EXPECT_NEAR(v.lat, pts[i].first, 1e-9);
    EXPECT_LE(LonDiff(v.lon, pts[i].second), 1e-9);
  }
}

TEST(WorldConicOracle, BipolarObliqueConic) {
  PLOVIT_REQUIRE_TOOL("cct");
  // cct turns the grid only with +ns, which our kind always does.
  const std::string proj = "+proj=bipc +ns +R=6371000 +x_0=1000000 +y_0=2000000";
  const Rec rec{PJbipc, 0, 0, 0, 0, 1, 1e6, 2e6};
  ExpectMatchesCct("bipc", kR, 0, rec, proj,
                   {{40, -100}, {-20, -60}, {-40, -70}, {0, -120}, {20, -30}, {65, -150},
                    {-50, -75}, {5, -55}, {-60, -100}, {70, -60}});
  // Near the line between the poles the radius takes the seam correction
  // with tan((104° - z)/2)^n; cct's forward raises the half angle itself to
  // the power n there (its own inverse uses the tangent), so only the inverse
  // is compared: cct's inverse of our grid gives the input back.
  ExpectMatchesCct("bipc seam", kR, 0, rec, proj,
                   {{10, -80}, {-10, -90}, {20, -70}, {0, -85}, {30, -60}, {50, -40}}, 0);
}

TEST(WorldConicOracle, SimpleSphericalConics) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto north = Around(45, 15, 35, 80);
  const auto south = Around(-35, 15, 30, 80);
  for (auto [kind, key] : {std::pair{PJeuler, "euler"}, {PJmurd1, "murd1"}, {PJmurd2, "murd2"},
                           {PJmurd3, "murd3"}, {PJpconic, "pconic"}, {PJvitk1, "vitk1"}}) {
    ExpectMatchesCct(key, kR, 0, {kind, 40, 15, 30, 60, 1, 500000, 100000},
                     std::string("+proj=") + key +
                         " +R=6371000 +lat_0=40 +lon_0=15 +lat_1=30 +lat_2=60 +x_0=500000 +y_0=100000",
                     north);
    ExpectMatchesCct(key, kR, 0, {kind, -35, 15, -20, -50},
                     std::string("+proj=") + key +
                         " +R=6371000 +lat_0=-35 +lon_0=15 +lat_1=-20 +lat_2=-50",
                     south);
  }
}

TEST(WorldConicOracle, Polyconic) {
  PLOVIT_REQUIRE_TOOL("cct");
  ExpectMatchesCct("poly sphere", kR, 0, {PJpoly, 30, -96, 0, 0, 1, 500000, 100000},
                   "+proj=poly +R=6371000 +lat_0=30 +lon_0=-96 +x_0=500000 +y_0=100000",
                   Around(35, -96, 30, 40));
  ExpectMatchesCct("poly GRS80", 6378137, 298.257222101,
                   {PJpoly, 30, -96, 0, 0, 1, 500000, 100000},
                   "+proj=poly +ellps=GRS80 +lat_0=30 +lon_0=-96 +x_0=500000 +y_0=100000",
                   Around(35, -96, 30, 40), 1e-3, kSeriesInvTol);
  // The IMW sheet: Porigin holds the central meridian and Lorigin the meridian
  // of true scale (cct takes it relative to the central one).
  ExpectMatchesCct("imw_p", 6378388, 297, {PJimw_p, 24, 26, 48, 44, 1, 500000, 0},
                   "+proj=imw_p +ellps=intl +lon_0=24 +lon_1=2 +lat_1=44 +lat_2=48 +x_0=500000",
                   Around(46, 24, 2.5, 6), 1e-3, kSeriesInvTol);
  ExpectMatchesCct("imw_p south", 6378137, 298.257222101, {PJimw_p, -60, -57, -32, -36},
                   "+proj=imw_p +ellps=GRS80 +lon_0=-60 +lon_1=3 +lat_1=-32 +lat_2=-36",
                   Around(-34, -60, 2.5, 6), 1e-3, kSeriesInvTol);
}

TEST(WorldConicOracle, Bonne) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto pts = Around(40, 10, 40, 100);
  ExpectMatchesCct("bonne sphere", kR, 0, {PJbonne, 45, 10, 0, 0, 1, 500000, 100000},
                   "+proj=bonne +R=6371000 +lat_1=45 +lon_0=10 +x_0=500000 +y_0=100000", pts);
  ExpectMatchesCct("bonne GRS80", 6378137, 298.257222101,
                   {PJbonne, 45, 10, 0, 0, 1, 500000, 100000},
                   "+proj=bonne +ellps=GRS80 +lat_1=45 +lon_0=10 +x_0=500000 +y_0=100000", pts,
                   1e-3, kSeriesInvTol);
  // South orientated: both grid axes point the other way.
  ExpectMatchesCct("bonnes GRS80", 6378137, 298.257222101,
                   {PJbonnes, 45, 10, 0, 0, 1, 500000, 100000},
                   "+proj=bonne +ellps=GRS80 +lat_1=45 +lon_0=10 +axis=wsu +x_0=-500000 +y_0=-100000",
                   pts, 1e-3, kSeriesInvTol);
  // cct has no inverse for a southern standard parallel: forward only (the
  // round trip is checked with the edge cases).
  ExpectMatchesCct("bonne south", 6378137, 298.257222101, {PJbonne, -30, 10},
                   "+proj=bonne +ellps=GRS80 +lat_1=-30 +lon_0=10", Around(-30, 10, 30, 80),
                   1e-3, 0);
}

TEST(WorldConicOracle, VanDerGrinten) {
  PLOVIT_REQUIRE_TOOL("cct");
  std::vector<std::pair<double, double>> pts;
  for (double lat : {-80.0, -55.0, -20.0, 7.5, 30.0, 62.0, 85.0})
    for (double dl : {-170.0, -95.0, -30.0, 12.0, 77.0, 150.0}) pts.emplace_back(lat, 15 + dl);
  ExpectMatchesCct("vandg", kR, 0, {PJvandg, 0, 15, 0, 0, 1, 500000, 100000},
                   "+proj=vandg +R=6371000 +lon_0=15 +x_0=500000 +y_0=100000", pts);
  ExpectMatchesCct("vandg k0", kR, 0, {PJvandg, 0, 15, 0, 0, 0.5, 0, 0},
                   "+proj=vandg +R=3185500 +lon_0=15", pts);
}

// The grid's series constants are the ones published for the method (A1..A10,
// B1..B6, C1..C6, D1..D9); cct's nzmg carries the same, so forward and inverse
// agree to well under a millimetre across the islands.
TEST(WorldConicOracle, NewZealandMapGrid) {
  PLOVIT_REQUIRE_TOOL("cct");
  const std::vector<std::pair<double, double>> pts = {
      {-34.444066, 172.739194}, {-41, 173},    {-46.6, 168.3},  {-36.85, 174.76},
      {-43.53, 172.63},         {-39.5, 176.9}, {-45.87, 170.5}, {-38.14, 176.25}};
  ExpectMatchesCct("nzmg", 6378388, 297, {PJnzmg, -41, 173, 0, 0, 1, 2510000, 6023150},
                   "+proj=nzmg +ellps=intl", pts);
}
