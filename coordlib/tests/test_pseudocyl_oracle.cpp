// The pseudo-cylindrical world projections against the same projections run
// by cct: forward within 1 mm, inverse of the grid points within 1e-9 degree.
#include <gtest/gtest.h>

#include "WorldProjTestKit.h"

using namespace coordix;
using namespace wptest;

namespace {

constexpr double kR = 6371000.0;
constexpr double kGrsA = 6378137.0, kGrsRf = 298.257222101;
constexpr double kSeriesInvTol = 2e-8;

// World points (latitude, longitude) about a central meridian of 15 E.
const std::vector<std::pair<double, double>> kWorld = {
    {0, 15},     {10, 35},     {45, -45},   {-30, 115},  {60, 165},    {-75, -155},
    {80, 45},    {-5, 13},     {33.3, 170}, {-61, -120}, {72.5, 100.25}, {-44.4, 60}};

std::string Sph(const std::string& proj) {
  return "+proj=" + proj + " +R=6371000 +lon_0=15 +x_0=500000 +y_0=-200000";
}

}  // namespace

TEST(PseudoCylOracle, SinusoidalOnSphereAndEllipsoid) {
  PLOVIT_REQUIRE_TOOL("cct");
  ExpectMatchesCct("sinu sphere", kR, 0, {PJsinu, 0, 15, 0, 0, 1, 500000, -200000}, Sph("sinu"),
                   kWorld);
  // On the ellipsoid the method's meridian arc is the series to e^6 and its
  // inverse the footpoint series; together they return a point within about
  // 0.5 mm (a few 1e-9 degree), so the inverse is held to 2e-8 degree there.
  ExpectMatchesCct("sinu GRS80", kGrsA, kGrsRf, {PJsinu, 0, 15, 0, 0, 1, 500000, -200000},
                   "+proj=sinu +ellps=GRS80 +lon_0=15 +x_0=500000 +y_0=-200000", kWorld, 1e-3,
                   kSeriesInvTol);
  // The scale factor multiplies the offsets: as a larger axis for cct.
  ExpectMatchesCct("sinu k0", kGrsA, kGrsRf, {PJsinu, 0, 15, 0, 0, 0.9996, 0, 0},
                   "+proj=sinu +a=6375585.7452 +rf=298.257222101 +lon_0=15", kWorld, 1e-3,
                   kSeriesInvTol);
}

TEST(PseudoCylOracle, PseudoPlateCarreeIsDegreesTimesScale) {
  PLOVIT_REQUIRE_TOOL("cct");
  // A plate carrée on a sphere of 180/pi units per radian gives degrees.
  ExpectMatchesCct("psepc", 1, 0, {PJpsepc, 0, 15, 0, 0, 1, 500, -200},
                   "+proj=eqc +R=57.295779513082323 +lon_0=15 +x_0=500 +y_0=-200", kWorld, 1e-9);
  ExpectMatchesCct("psepc k0", 1, 0, {PJpsepc, 0, 15, 0, 0, 2, 0, 0},
                   "+proj=eqc +R=114.59155902616465 +lon_0=15", kWorld, 1e-9);
}

TEST(PseudoCylOracle, MollweideWagnerEckert) {
  PLOVIT_REQUIRE_TOOL("cct");
  for (auto [kind, key] : {std::pair{PJmoll, "moll"}, {PJwag4, "wag4"}, {PJwag5, "wag5"},
                           {PJeck1, "eck1"}, {PJeck2, "eck2"}, {PJeck4, "eck4"},
                           {PJeck5, "eck5"}, {PJeck6, "eck6"}}) {
    ExpectMatchesCct(key, kR, 0, {kind, 0, 15, 0, 0, 1, 500000, -200000}, Sph(key), kWorld);
  }
}

TEST(PseudoCylOracle, CollignonLoximuthalWagnerIIIWinkel) {
  PLOVIT_REQUIRE_TOOL("cct");
  ExpectMatchesCct("collg", kR, 0, {PJcollg, 0, 15, 0, 0, 1, 500000, -200000}, Sph("collg"),
                   kWorld);
  ExpectMatchesCct("loxim", kR, 0, {PJloxim, 40, 15, 0, 0, 1, 500000, -200000},
                   Sph("loxim") + " +lat_1=40", kWorld);
  ExpectMatchesCct("loxim south", kR, 0, {PJloxim, -25, 15, 0, 0, 1, 0, 0},
                   "+proj=loxim +R=6371000 +lon_0=15 +lat_1=-25", kWorld);
  ExpectMatchesCct("wag3", kR, 0, {PJwag3, 30, 15, 0, 0, 1, 500000, -200000},
                   Sph("wag3") + " +lat_ts=30", kWorld);
  ExpectMatchesCct("wink1", kR, 0, {PJwink1, 50.45977, 15, 0, 0, 1, 500000, -200000},
                   Sph("wink1") + " +lat_ts=50.45977", kWorld);
  // Winkel II has no inverse: forward only.
  ExpectMatchesCct("wink2", kR, 0, {PJwink2, 40, 15, 0, 0, 1, 500000, -200000},
                   Sph("wink2") + " +lat_1=40", kWorld, 1e-3, 0);
}

// The spherical family, in two halves to keep each test short.
TEST(PseudoCylOracle, SphericalFamilyFirstHalf) {
  PLOVIT_REQUIRE_TOOL("cct");
  const std::pair<TProjections, const char*> kinds[] = {
      {PJeck3, "eck3"},     {PJfahey, "fahey"},     {PJfouc, "fouc"},     {PJhatano, "hatano"},
      {PJkav5, "kav5"},     {PJkav7, "kav7"},       {PJmbt_s, "mbt_s"},   {PJmbt_fps, "mbt_fps"},
      {PJmbtfpp, "mbtfpp"}, {PJmbtfpq, "mbtfpq"},   {PJmbtfps, "mbtfps"}, {PJnell, "nell"},
      {PJnell_h, "nell_h"}, {PJputp1, "putp1"}};
  for (auto [kind, key] : kinds)
    ExpectMatchesCct(key, kR, 0, {kind, 0, 15, 0, 0, 1, 500000, -200000}, Sph(key), kWorld);
}

TEST(PseudoCylOracle, SphericalFamilySecondHalf) {
  PLOVIT_REQUIRE_TOOL("cct");
  // Putnins P4 is Craster's parabolic projection.
  const std::pair<TProjections, const char*> kinds[] = {
      {PJputp2, "putp2"},   {PJputp3, "putp3"},     {PJputp3p, "putp3p"}, {PJputp4, "crast"},
      {PJputp4p, "putp4p"}, {PJputp5, "putp5"},     {PJputp5p, "putp5p"}, {PJputp6, "putp6"},
      {PJputp6p, "putp6p"}, {PJqua_aut, "qua_aut"}, {PJwag1, "wag1"},     {PJwag2, "wag2"},
      {PJwag6, "wag6"},     {PJweren, "weren"}};
  for (auto [kind, key] : kinds)
    ExpectMatchesCct(key, kR, 0, {kind, 0, 15, 0, 0, 1, 500000, -200000}, Sph(key), kWorld);
  for (double n : {0.0, 0.3, 0.5, 1.0}) {
    Rec r{PJfouc_s, 0, 15, 0, 0, 1, 500000, -200000};
    r.Nweight = n;
    ExpectMatchesCct("fouc_s", kR, 0, r, Sph("fouc_s") + " +n=" + std::to_string(n), kWorld);
  }
}

TEST(PseudoCylOracle, EqualEarth) {
  PLOVIT_REQUIRE_TOOL("cct");
  ExpectMatchesCct("eqearth sphere", kR, 0, {PJeqearth, 0, 15, 0, 0, 1, 500000, -200000},
                   Sph("eqearth"), kWorld);
  ExpectMatchesCct("eqearth WGS84", 6378137, 298.257223563,
                   {PJeqearth, 0, 15, 0, 0, 1, 500000, -200000},
                   "+proj=eqearth +ellps=WGS84 +lon_0=15 +x_0=500000 +y_0=-200000", kWorld);
}
