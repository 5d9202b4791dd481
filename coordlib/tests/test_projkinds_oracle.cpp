// Every projection kind against the peer tool cct, on points drawn from a
// fixed seed across the kind's working area: forward within the peer's own
// test tolerance (0.1 mm unless the case says otherwise), our inverse of our
// grid points within 1e-9 degree of the peer's inverse of them. The kinds
// the peer lacks, or that differ from it by definition, are listed with the
// reason; a kind of the list that is in neither table fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

#include "WorldProjTestKit.h"

using namespace coordix;
using namespace wptest;

namespace {

constexpr double kR = 6371000;
constexpr double kWgsA = 6378137, kWgsF = 298.257223563;
constexpr double kBesA = 6377397.155, kBesF = 299.1528128;
constexpr double kClkA = 6378206.4, kClkF = 294.9786982;
constexpr double kIntA = 6378388, kIntF = 297;

struct KindCase {
  const char* label;
  double a, rf;
  Rec rec;
  std::string op;
  double latMin, latMax, lonMin, lonMax;  // the area the points are drawn from
  double fwdTol = 1e-4, invTol = 1e-9;
  // For a kind whose false origin is not the peer's: the peer's grid moved
  // north so that this latitude and longitude lands on the false northing.
  double latF = NAN, lonF = NAN;
};

std::string Sph(const std::string& proj) { return "+proj=" + proj + " +R=6371000 +lon_0=15"; }
const char* kWgs = " +ellps=WGS84";
// The peer inverts the authalic latitude by a truncated series (about 1e-8
// degree); this library iterates to the exact latitude.
constexpr double kAuthalicInvTol = 2e-8;

std::vector<KindCase> Cases() {
  std::vector<KindCase> c = {
      {"aea", kWgsA, kWgsF, {PJaea, 23, -96, 29.5, 45.5, 1, 100, 200},
       std::string("+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=100 +y_0=200") + kWgs,
       10, 70, -150, -40, 1e-4, 1e-8},
      {"aeqd sphere", kR, 0, {PJaeqd, 40, -100}, "+proj=aeqd +R=6371000 +lat_0=40 +lon_0=-100",
       -40, 89, -179, 179},
      {"aeqdmod", kClkA, kClkF, {PJaeqdmod, 9.546708333, 138.168744444, 0, 0, 1, 40000, 60000},
       "+proj=aeqd +lat_0=9.546708333 +lon_0=138.168744444 +x_0=40000 +y_0=60000 +ellps=clrk66",
       9.2, 9.9, 137.8, 138.5, 1e-3, 1e-8},
      {"aeqdguam", kClkA, kClkF,
       {PJaeqdguam, 13.47246635277778, 144.7487507055556, 0, 0, 1, 50000, 50000},
       "+proj=aeqd +guam +lat_0=13.47246635277778 +lon_0=144.7487507055556 +x_0=50000 "
       "+y_0=50000 +ellps=clrk66",
       13.2, 13.7, 144.6, 145.0, 1e-4, 1e-8},
      {"aeqdkar", kWgsA, kWgsF, {PJaeqdkar, 45, 10, 0, 0, 1, 1000, 2000},
       std::string("+proj=aeqd +lat_0=45 +lon_0=10 +x_0=1000 +y_0=2000") + kWgs, -60, 89, -170,
       170},
      {"bonne", kWgsA, kWgsF, {PJbonne, 45, 10, 0, 0, 1, 100, 200},
       std::string("+proj=bonne +lat_1=45 +lon_0=10 +x_0=100 +y_0=200") + kWgs, -60, 80, -120,
       140, 2e-3, 1e-8},  // the meridian-arc series: within 1 mm
      {"bonnes", kWgsA, kWgsF, {PJbonnes, 45, 10, 0, 0, 1, 0, 0},
       std::string("+proj=bonne +lat_1=45 +lon_0=10 +axis=wsu") + kWgs, -60, 80, -120, 140,
       2e-3, 1e-8},  // the meridian-arc series: within 1 mm
      {"cass", kClkA, kClkF, {PJcass, 10.441666666667, -61.333333333333, 0, 0, 1, 430000, 325000},
       "+proj=cass +lat_0=10.441666666667 +lon_0=-61.333333333333 +x_0=430000 +y_0=325000 "
       "+ellps=clrk66",
       9.5, 11.5, -62.5, -60, 1e-4, 1e-8},
      {"cc", kR, 0, {PJcc, 0, 15}, Sph("cc"), -70, 70, -160, 170},
      {"cea", kWgsA, kWgsF, {PJcea, 30, 10, 0, 0, 1, 100, 200},
       std::string("+proj=cea +lat_ts=30 +lon_0=10 +x_0=100 +y_0=200") + kWgs, -85, 85, -165,
       185, 1e-4, kAuthalicInvTol},
      {"tcea", kR, 0, {PJtcea, 20, 15, 0, 0, 1, 0, 0}, Sph("tcea") + " +lat_0=20", -80, 80,
       -60, 90},
      {"eqc", kR, 0, {PJeqc, 0, 15, 30}, Sph("eqc") + " +lat_ts=30", -89, 89, -164, 194},
      {"eqdc", kWgsA, kWgsF, {PJeqdc, 40, 10, 30, 50, 1, 100, 200},
       std::string("+proj=eqdc +lat_0=40 +lon_0=10 +lat_1=30 +lat_2=50 +x_0=100 +y_0=200") +
           kWgs,
       0, 85, -120, 140, 2e-3, 3e-8},  // the method's meridian-arc series: within 1.1 mm
      {"gall", kR, 0, {PJgall, 0, 15}, Sph("gall"), -85, 85, -164, 194},
      {"gnom", kR, 0, {PJgnom, 40, -100}, "+proj=gnom +R=6371000 +lat_0=40 +lon_0=-100", 10,
       80, -140, -60},
      {"gnom south pole", kR, 0, {PJgnom, -90, 30}, "+proj=gnom +R=6371000 +lat_0=-90 +lon_0=30",
       -89, -30, -179, 179},
      {"laea", kWgsA, kWgsF, {PJlaea, 52, 10, 0, 0, 1, 4321000, 3210000},
       std::string("+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000") + kWgs, 20, 85,
       -40, 60, 1e-4, kAuthalicInvTol},
      {"lcc1sp", kClkA, kClkF, {PJlcc1sp, 18, -77, 0, 0, 1, 250000, 150000},
       "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +ellps=clrk66",
       5, 40, -100, -50},
      {"lcc2sp", kWgsA, kWgsF, {PJlcc2sp, -40, 140, -35, -45, 1, 1000, 2000},
       std::string("+proj=lcc +lat_0=-40 +lon_0=140 +lat_1=-35 +lat_2=-45 +x_0=1000 +y_0=2000") +
           kWgs,
       -70, -10, 100, 180},
      {"lcc1spw", kWgsA, kWgsF, {PJlcc1spw, 45, 10, 0, 0, 0.9999, 300000, 400000},
       std::string("+proj=lcc +lat_1=45 +lat_0=45 +lon_0=10 +k_0=0.9999 +x_0=-300000 "
                   "+y_0=400000 +axis=wnu") +
           kWgs,
       30, 60, -10, 30},
      // Mercator: the longitude difference is used as it comes, not wrapped
      // into a half turn either side (the peer's +over).
      {"merc1sp", kBesA, kBesF, {PJmerc1sp, 0, 110, 0, 0, 0.997, 3900000, 900000},
       "+proj=merc +over +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", -80,
       80, -180, 180},
      {"merc2sp", 6378245, 298.3, {PJmerc2sp, 0, 51, 42, 0, 1, 0, 0},
       "+proj=merc +over +lon_0=51 +lat_ts=42 +ellps=krass", -80, 80, -180, 180},
      {"mercpse", kWgsA, kWgsF, {PJmercpse, 0, 0, 0, 0, 1, 0, 0}, "+proj=webmerc +ellps=WGS84",
       -85, 85, -180, 180},
      {"mill", kR, 0, {PJmill, 0, 15}, Sph("mill"), -85, 85, -164, 194},
      {"ortho", kWgsA, kWgsF, {PJortho, 55, 5, 0, 0, 1, 0, 0},
       std::string("+proj=ortho +lat_0=55 +lon_0=5") + kWgs, 30, 80, -30, 40, 1e-4, 1e-8},
      {"poly", kWgsA, kWgsF, {PJpoly, 30, -96, 0, 0, 1, 100, 200},
       std::string("+proj=poly +lat_0=30 +lon_0=-96 +x_0=100 +y_0=200") + kWgs, 0, 60, -130,
       -60, 1e-3, 1e-8},  // the meridian-arc series again: within 0.7 mm
      {"sinu", kR, 0, {PJsinu, 0, 15}, Sph("sinu"), -85, 85, -164, 194},
      {"somerc", kBesA, kBesF, {PJsomerc, 46.952405555556, 7.439583333333, 0, 0, 1, 600000, 200000},
       "+proj=somerc +lat_0=46.952405555556 +lon_0=7.439583333333 +k_0=1 +x_0=600000 "
       "+y_0=200000 +ellps=bessel",
       44, 50, 4, 12},
      {"sterea", 6378245, 298.3, {PJsterea, 46, 25, 0, 0, 0.99975, 500000, 500000},
       "+proj=sterea +lat_0=46 +lon_0=25 +k_0=0.99975 +x_0=500000 +y_0=500000 +ellps=krass", 40,
       52, 15, 35},
      {"sterea polar", kWgsA, kWgsF, {PJsterea, 90, 20, 0, 0, 0.994, 2e6, 2e6},
       std::string("+proj=stere +lat_0=90 +lon_0=20 +k_0=0.994 +x_0=2000000 +y_0=2000000") +
           kWgs,
       50, 89.9, -179, 179},
      // The ellipsoidal kinds on a sphere.
      {"aea sphere", kR, 0, {PJaea, 23, -96, 29.5, 45.5, 1, 100, 200},
       "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=100 +y_0=200 +R=6371000",
       -60, 89, -270, 78},
      {"eqdc sphere", kR, 0, {PJeqdc, 40, 10, 30, 50, 1, 100, 200},
       "+proj=eqdc +lat_0=40 +lon_0=10 +lat_1=30 +lat_2=50 +x_0=100 +y_0=200 +R=6371000", -80,
       89, -160, 180},
      {"lcc2sp sphere", kR, 0, {PJlcc2sp, -40, 140, -35, -45, 1, 1000, 2000},
       "+proj=lcc +lat_0=-40 +lon_0=140 +lat_1=-35 +lat_2=-45 +x_0=1000 +y_0=2000 +R=6371000",
       -85, 20, 40, 180},
      {"lcc1sp sphere", kR, 0, {PJlcc1sp, 45, 10, 0, 0, 0.9999, 300000, 400000},
       "+proj=lcc +lat_1=45 +lat_0=45 +lon_0=10 +k_0=0.9999 +x_0=300000 +y_0=400000 "
       "+R=6371000",
       -20, 89, -100, 120},
      {"cass sphere", kR, 0, {PJcass, 40, 10, 0, 0, 1, 100, 200},
       "+proj=cass +lat_0=40 +lon_0=10 +x_0=100 +y_0=200 +R=6371000", -80, 80, -60, 80},
      {"poly sphere", kR, 0, {PJpoly, 30, -96, 0, 0, 1, 100, 200},
       "+proj=poly +lat_0=30 +lon_0=-96 +x_0=100 +y_0=200 +R=6371000", -70, 80, -170, -20},
      {"bonne sphere", kR, 0, {PJbonne, 45, 10, 0, 0, 1, 100, 200},
       "+proj=bonne +lat_1=45 +lon_0=10 +x_0=100 +y_0=200 +R=6371000", -60, 80, -120, 140},
      {"laea sphere", kR, 0, {PJlaea, 52, 10, 0, 0, 1, 4321000, 3210000},
       "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +R=6371000", -20, 89, -100,
       120},
      {"laea sphere south pole", kR, 0, {PJlaea, -90, 30},
       "+proj=laea +lat_0=-90 +lon_0=30 +R=6371000", -89.9, 40, -180, 180},
      {"cea sphere", kR, 0, {PJcea, 30, 10, 0, 0, 1, 100, 200},
       "+proj=cea +lat_ts=30 +lon_0=10 +x_0=100 +y_0=200 +R=6371000", -85, 85, -165, 185},
      {"merc sphere", kR, 0, {PJmerc1sp, 0, 110, 0, 0, 0.997, 3900000, 900000},
       "+proj=merc +over +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000 +R=6371000", -80, 80,
       -180, 180},
      {"somerc sphere", kR, 0, {PJsomerc, 46.95, 7.44, 0, 0, 1, 600000, 200000},
       "+proj=somerc +lat_0=46.95 +lon_0=7.44 +k_0=1 +x_0=600000 +y_0=200000 +R=6371000", 20,
       70, -30, 40},
      {"sterea sphere", kR, 0, {PJsterea, 46, 25, 0, 0, 0.99975, 500000, 500000},
       "+proj=sterea +lat_0=46 +lon_0=25 +k_0=0.99975 +x_0=500000 +y_0=500000 +R=6371000", -30,
       80, -60, 110},
      {"stere sphere", kR, 0, {PJstere, -35, 140, 0, 0, 0.9999, 500, 600},
       "+proj=stere +lat_0=-35 +lon_0=140 +k_0=0.9999 +x_0=500 +y_0=600 +R=6371000", -80,
       20, 60, 220},
      {"stere sphere north pole", kR, 0, {PJstere, 90, -45, 0, 0, 0.97, 500, 600},
       "+proj=stere +lat_0=90 +lon_0=-45 +k_0=0.97 +x_0=500 +y_0=600 +R=6371000", 0,
       89.9, -180, 180},
      {"stere ellipsoid south", kWgsA, kWgsF, {PJstere, -35, 140, 0, 0, 0.9999, 500, 600},
       std::string("+proj=stere +lat_0=-35 +lon_0=140 +k_0=0.9999 +x_0=500 +y_0=600") + kWgs, -70,
       10, 90, 190},
      {"ups", kWgsA, kWgsF, {PJups, -90, 0, 0, 0, 0.994, 2e6, 2e6},
       std::string("+proj=stere +lat_0=-90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000") +
           kWgs,
       -89.9, -50, -180, 180},
      {"psb sphere", kR, 0, {PJpsb, 0, 30, -70, 0, 1, 0, 0},
       "+proj=stere +R=6371000 +lat_0=-90 +lat_ts=-70 +lon_0=30", -89.9, -40, -180, 180},
      {"psb", kWgsA, kWgsF, {PJpsb, 0, 30, -70, 0, 1, 0, 0},
       std::string("+proj=stere +lat_0=-90 +lat_ts=-70 +lon_0=30") + kWgs, -89.9, -40, -180,
       180},
      {"tmerc", kWgsA, kWgsF, {PJtmerc, 0, 9, 0, 0, 0.9996, 500000, 0},
       std::string("+proj=tmerc +lat_0=0 +lon_0=9 +k_0=0.9996 +x_0=500000 +y_0=0") + kWgs, -80,
       80, -21, 39, 1e-4, 1e-8},
      {"tmercso", kWgsA, kWgsF, {PJtmercso, 0, 9, 0, 0, 0.9996, 500000, 0},
       std::string("+proj=tmerc +lat_0=0 +lon_0=9 +k_0=0.9996 +x_0=-500000 +axis=wsu") + kWgs,
       -80, 80, -21, 39, 1e-4, 1e-8},
      {"tmerc sphere", kR, 0, {PJtmerc, 10, 15, 0, 0, 0.9996, 0, 0},
       "+proj=tmerc +R=6371000 +lat_0=10 +lon_0=15 +k_0=0.9996", -80, 80, -60, 90},
      {"vandg", kR, 0, {PJvandg, 0, 15}, Sph("vandg"), -85, 85, -164, 194, 1e-4, 1e-8},
      {"eqearth", kWgsA, kWgsF, {PJeqearth, 0, 15}, std::string("+proj=eqearth +lon_0=15") + kWgs,
       -89, 89, -164, 194},
      {"nzmg", kIntA, kIntF, {PJnzmg, -41, 173, 0, 0, 1, 2510000, 6023150},
       "+proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 +ellps=intl", -47, -34, 166,
       179, 1e-3, 1e-8},
      {"labrd", kIntA, kIntF, {PJlabrd, -18.9, 46.437229166667, 18.9, 0, 0.9995, 400000, 800000},
       "+proj=labrd +lat_0=-18.9 +lon_0=46.437229166667 +azi=18.9 +k_0=0.9995 +x_0=400000 "
       "+y_0=800000 +ellps=intl",
       -25.5, -12, 43, 50.5, 1.5e-2, 5e-7},  // two Laborde series: 1 cm (4 cm back) at the coasts
  };
  const char* sphKeys[] = {"collg", "eck1",   "eck2",   "eck3",   "eck4",   "eck5",   "eck6",
                           "fahey", "fouc",   "hatano", "kav5",   "kav7",   "mbt_s",  "mbt_fps",
                           "mbtfpp", "mbtfpq", "mbtfps", "moll",  "nell",   "nell_h", "putp1",
                           "putp2", "putp3",  "putp3p", "putp4p", "putp5",  "putp5p", "putp6",
                           "putp6p", "qua_aut", "wag1",  "wag2",  "wag4",   "wag5",   "wag6",
                           "weren"};
  for (const char* key : sphKeys) {
    const TProjections k = ProjectionFromKey(key);
    c.push_back({key, kR, 0, {k, 0, 15}, Sph(key), -89, 89, -164, 194, 1e-4, 1e-8});
  }
  // The kinds compared on their own areas, with the peer's parameters.
  // The modified stereographics: the peer fixes their centres and, on an
  // ellipsoid, Clarke 1866 by its eccentricity.
  const double clkRfE = 1.0 / (1.0 - std::sqrt(1.0 - 0.00676866));
  const std::vector<KindCase> own = {
      {"alsk", kClkA, clkRfE, {PJalsk, 64, -152}, "+proj=alsk +ellps=clrk66", 54, 71, -170,
       -132, 1e-3},
      {"gs48", 6370997, 0, {PJgs48, 39, -96}, "+proj=gs48 +R=6370997", 27, 50, -124, -68, 1e-3},
      {"gs50", kClkA, clkRfE, {PJgs50, 45, -120}, "+proj=gs50 +ellps=clrk66", 22, 68, -160,
       -70, 1e-3},
      {"mil_os", kR, 0, {PJmil_os, 18, 20}, "+proj=mil_os +R=6371000", -20, 55, -25, 65, 1e-3},
      // Near the line between its poles the peer's forward raises the half
      // angle itself to the power n (its inverse uses the tangent, as we do):
      // only the round trip through the peer's inverse is compared. The area
      // is the Americas: west of Peru, beyond about 100 degrees from the
      // northern pole, the seam's images of the two cones overlap and neither
      // program inverts them.
      {"bipc", kR, 0, {PJbipc, 0, 0, 0, 0, 1, 1e6, 2e6},
       "+proj=bipc +ns +R=6371000 +x_0=1000000 +y_0=2000000", -40, 55, -105, -50, 0},
      {"casshyp", 6378306.3696, 293.4663077,
       {PJcasshyp, -16.261111111111, 179.344444444444, 0, 0, 1, 500000, 600000},
       "+proj=cass +hyperbolic +lat_0=-16.261111111111 +lon_0=179.344444444444 +x_0=500000 "
       "+y_0=600000 +a=6378306.3696 +rf=293.4663077",
       -17.0, -15.8, 178.3, 180.2, 1e-4, 1e-7},  // the published hyperbolic inverse: 1e-7 deg
      {"fouc_s", kR, 0, {PJfouc_s, 0, 15, 0, 0, 1, 0, 0, 0.3}, Sph("fouc_s") + " +n=0.3", -89,
       89, -164, 194},
      {"loxim", kR, 0, {PJloxim, 40, 15}, Sph("loxim") + " +lat_1=40", -85, 85, -164, 194},
      {"wag3", kR, 0, {PJwag3, 30, 15}, Sph("wag3") + " +lat_ts=30", -89, 89, -164, 194},
      {"wink1", kR, 0, {PJwink1, 50.45977, 15}, Sph("wink1") + " +lat_ts=50.45977", -89, 89,
       -164, 194},
      {"wink2", kR, 0, {PJwink2, 40, 15}, Sph("wink2") + " +lat_1=40", -89, 89, -164, 194},
      // Putnins P4 is Craster's parabolic projection.
      {"putp4", kR, 0, {PJputp4, 0, 15}, Sph("crast"), -89, 89, -164, 194},
      // Degrees as grid: the equidistant cylindrical on a sphere of 180/pi.
      {"psepc", 1, 0, {PJpsepc, 0, 15, 0, 0, 1, 500, -200},
       "+proj=eqc +R=57.295779513082323 +lon_0=15 +x_0=500 +y_0=-200", -89, 89, -164, 194, 1e-9},
      {"imw_p", kIntA, kIntF, {PJimw_p, 24, 26, 48, 44, 1, 500000, 0},
       "+proj=imw_p +ellps=intl +lon_0=24 +lon_1=2 +lat_1=44 +lat_2=48 +x_0=500000", 43.5,
       48.5, 18, 30, 2e-4, 2e-8},  // two meridian-arc series: within 0.2 mm, a few 1e-9 degree
      {"krovak", kBesA, kBesF, {PJkrovak, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999},
       "+proj=krovak +czech +lat_0=49.5 +lon_0=24.833333333333 +alpha=30.288139752778 +k=0.9999 "
       "+ellps=bessel",
       47.7, 51.1, 12, 22.6},
      {"krovaki", kBesA, kBesF,
       {PJkrovaki, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999},
       "+proj=krovak +lat_0=49.5 +lon_0=24.833333333333 +alpha=30.288139752778 +k=0.9999 "
       "+ellps=bessel",
       47.7, 51.1, 12, 22.6},
      {"lcc2spb", kIntA, kIntF,
       {PJlcc2spb, 90, 4.356939722, 49.833333900, 51.166667233, 1, 150000.01256, 5400088.4378},
       BelgianLambertOp(49.833333900, 51.166667233, 4.356939722, "+ellps=intl"), 49.4, 51.6, 2.4, 6.5},
      {"lcc2spm", kClkA, 294.978698214,
       {PJlcc2spm, 43.316666666667, -84.333333333333, 44.183333333333, 45.7, 1.0000382,
        609601.2192, 0},
       "+proj=lcc +lat_0=43.316666666667 +lon_0=-84.333333333333 +lat_1=44.183333333333 "
       "+lat_2=45.7 +k_0=1.0000382 +x_0=609601.2192 +y_0=0 +ellps=clrk66",
       41.6, 48.3, -90.5, -82.3},
      {"lcc1spb", kWgsA, kWgsF, {PJlcc1spb, 30, 10, 40, 0, 0.9997, 500, 600},
       std::string("+proj=lcc +lat_1=40 +lat_0=40 +lon_0=10 +k_0=0.9997 +x_0=500") + kWgs, 25,
       60, -10, 30, 1e-4, 1e-9, 30, 10},
      // The near-conformal cone is the peer's "alternative" Lambert conic.
      {"lcnc", 6378249.2, 293.46602, {PJlcnc, 34.65, 37.35, 0, 0, 0.9996256, 300000, 300000},
       "+proj=lcca +lat_0=34.65 +lon_0=37.35 +k_0=0.9996256 +x_0=300000 +y_0=300000 "
       "+a=6378249.2 +rf=293.46602",
       32, 37.5, 35, 42.5},
      {"merc2spC", kWgsA, kWgsF, {PJmerc2spC, 42, 51, 42, 0, 1, 0, 0},
       std::string("+proj=merc +over +lat_ts=42 +lon_0=51") + kWgs, -80, 80, -180, 180, 1e-4, 1e-9,
       42, 51},
      {"psc", kWgsA, kWgsF, {PJpsc, 0, 140, -67, 0, 1, 300000, 200000},
       std::string("+proj=stere +lat_0=-90 +lat_ts=-67 +lon_0=140 +x_0=300000") + kWgs, -89.9,
       -50, -180, 180, 1e-4, 1e-9, -67, 140},
      {"stere", 6378245, 298.3, {PJstere, 46, 25, 0, 0, 0.99975, 500000, 500000},
       "+proj=stere +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +ellps=krass", 40,
       52, 15, 35},
      {"omerc", 6377298.556, 300.8017,
       {PJomerc, 4, 115, 53.31582047222, 53.13010236111, 0.99984, 590476.87, 442857.65},
       "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222 +gamma=53.13010236111 "
       "+k_0=0.99984 +x_0=590476.87 +y_0=442857.65 +a=6377298.556 +rf=300.8017",
       0, 8, 109, 121},
      {"hotomerc", 6377298.556, 300.8017,
       {PJhotomerc, 4, 115, 53.31582047222, 53.13010236111, 0.99984, 0, 0},
       "+proj=omerc +no_uoff +lat_0=4 +lonc=115 +alpha=53.31582047222 +gamma=53.13010236111 "
       "+k_0=0.99984 +a=6377298.556 +rf=300.8017",
       0, 8, 109, 121},
      {"topoc", kWgsA, kWgsF, {PJtopoc, 46, 25, 0, 0, 1, 0, 0, 0, 0, 100},
       "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 "
       "+lat_0=46 +lon_0=25 +h_0=100",
       44, 48, 22, 28},
      {"utm", kWgsA, kWgsF, {PJutm, 0, 27, 0, 0, 0.9996, 500000, 0},
       std::string("+proj=utm +zone=35") + kWgs, 0, 84, 24, 30, 1e-4, 1e-8},
      {"locortho", kWgsA, kWgsF, {PJlocortho, 55, 5, 0, 0, 1, 0, 0},
       std::string("+proj=ortho +lat_0=55 +lon_0=5") + kWgs, 35, 75, -25, 35, 1e-4, 1e-8},
      {"colurb", kWgsA, kWgsF,
       {PJcolurb, 4.680486111111, -74.146591666667, 0, 0, 1, 92334.879, 109320.965, 0, 2550},
       "+proj=col_urban +lat_0=4.680486111111 +lon_0=-74.146591666667 +x_0=92334.879 "
       "+y_0=109320.965 +h_0=2550" + std::string(kWgs),
       4.45, 4.85, -74.3, -73.95},
      // On a sphere the vertical perspective is the peer's near-side one.
      {"vertp", kR, 0, {PJvertp, 55, 5, 0, 0, 1, 0, 0, 0, 0, 0, 35786000},
       "+proj=nsper +R=6371000 +lat_0=55 +lon_0=5 +h=35786000", 30, 80, -30, 40},
      {"vertpo", kR, 0, {PJvertpo, 55, 5}, "+proj=ortho +R=6371000 +lat_0=55 +lon_0=5", 30, 80,
       -30, 40},
  };
  c.insert(c.end(), own.begin(), own.end());
  for (const char* key : {"euler", "murd1", "murd2", "murd3", "pconic", "vitk1", "tissot"})
    c.push_back({key, kR, 0, {ProjectionFromKey(key), 40, 15, 30, 60, 1, 500000, 100000},
                 Sph(key) + " +lat_0=40 +lat_1=30 +lat_2=60 +x_0=500000 +y_0=100000", 5, 85,
                 -70, 100});
  return c;
}

// The kinds that are not compared, and why.
const std::map<std::string, const char*>& NotCompared() {
  static const std::map<std::string, const char*> m = {
      {"lee_os", "the peer carries -0.0088162 for the published third coefficient's real "
                 "part -0.00881625; WorldConicOracle checks that our grid is the peer's plus "
                 "exactly that difference"},
      {"krovakM", "the peer's version here has no modified Krovak; NatGridOracle checks the "
                  "peer's Krovak cone with the ten-coefficient correction"},
      {"krovakMi", "as krovakM"},
      {"ocea", "the peer measures x along the oblique equator from the other node and takes the "
               "opposite pole: its grid is (pi R - x modulo 2 pi R, -y) about the false origin; "
               "ObliqueCylindricalEqualAreaIsThePeersTurnedHalfRound checks exactly that"},
      {"tmerczg", "the peer has no zoned grid"},
      {"tungrid", "the peer has no Tunisia mining grid"},
  };
  return m;
}

}  // namespace

TEST(ProjKindsOracle, EveryKindIsComparedOrListed) {
  std::set<std::string> covered;
  for (const KindCase& k : Cases()) covered.insert(ProjKey(k.rec.kind).toStdString());
  for (int i = 0; i < kProjCount; ++i) {
    const std::string key = ProjKey(TProjections(i)).toStdString();
    EXPECT_TRUE(covered.count(key) || NotCompared().count(key)) << key;
  }
}

// The kinds that are not compared here, with a record and a point of their area.
struct ExtraKind {
  double a, rf;
  Rec rec;
  double lat, lon, Ho = 0, ElipHo = 0, ElipHv = 0;
};

std::vector<ExtraKind> Extras() {
  return {
      {kClkA, kClkF, {PJalsk, 64, -152}, 62, -150},
      {kR, 0, {PJgs48, 39, -96}, 40, -100},
      {kClkA, kClkF, {PJgs50, 45, -120}, 40, -110},
      {kR, 0, {PJlee_os, -10, -165}, -12, -160},
      {kR, 0, {PJmil_os, 18, 20}, 10, 25},
      {kR, 0, {PJbipc, 0, 0, 0, 0, 1, 1e6, 2e6}, 20, -90},
      {kWgsA, kWgsF, {PJcasshyp, -16.261111111111, 179.344444444444, 0, 0, 1, 500000, 600000},
       -16.5, 179.5},
      {kR, 0, {PJocea, 40, 20, 30, 0, 1, 100, 200}, 45, 25},
      {kR, 0, {PJfouc_s, 0, 15, 0, 0, 1, 0, 0, 0.5}, 30, 40},
      {kR, 0, {PJloxim, 40, 15}, 30, 40},
      {kR, 0, {PJwag3, 30, 15}, 30, 40},
      {kR, 0, {PJwink1, 50, 15}, 30, 40},
      {kR, 0, {PJwink2, 40, 15}, 30, 40},
      {kR, 0, {PJputp4, 0, 15}, 30, 40},
      {kR, 0, {PJpsepc, 0, 15}, 30, 40},
      {kR, 0, {PJeuler, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJmurd1, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJmurd2, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJmurd3, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJpconic, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJvitk1, 40, 15, 30, 60}, 45, 30},
      {kR, 0, {PJtissot, 40, 15, 30, 60}, 45, 30},
      {kWgsA, kWgsF, {PJimw_p, 20, 0, 40, 44, 42, 20}, 42, 21},
      {kBesA, kBesF, {PJkrovak, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999}, 50, 15},
      {kBesA, kBesF, {PJkrovaki, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999}, 50, 15},
      {kBesA, kBesF, {PJkrovakM, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999}, 50, 15},
      {kBesA, kBesF, {PJkrovakMi, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999}, 50, 15},
      {kIntA, kIntF, {PJlcc2spb, 90, 4.356939722, 49.833333900, 51.166667233, 1, 150000, 5400000},
       50.7, 5.8},
      {kClkA, kClkF, {PJlcc2spm, 43.316666666667, -84.333333333333, 44.183333333333, 45.7,
                      1.0000382, 609601.2192, 0},
       44, -84},
      {kWgsA, kWgsF, {PJlcc1spb, 30, 10, 40, 0, 0.9997, 500, 600}, 41, 11},
      {6378249.2, 293.46602, {PJlcnc, 34.65, 37.35, 0, 0, 0.9996256, 300000, 300000}, 35, 38},
      {kWgsA, kWgsF, {PJmerc2spC, 42, 51, 42, 0, 1, 0, 0}, 40, 50},
      {kWgsA, kWgsF, {PJpsc, 0, 140, -67, 0, 1, 300000, 200000}, -70, 141},
      {kWgsA, kWgsF, {PJstere, 46, 25, 0, 0, 0.99975, 500000, 500000}, 45, 26},
      {kWgsA, kWgsF, {PJomerc, 4, 115, 53.31582047222222, 53.13010236111111, 0.99984,
                      590476.87, 442857.65},
       5, 116},
      {kWgsA, kWgsF, {PJhotomerc, 4, 115, 53.31582047222222, 53.13010236111111, 0.99984, 0, 0},
       5, 116},
      {kWgsA, kWgsF, {PJtopoc, 46, 25}, 46.1, 25.1},
      {kWgsA, kWgsF, {PJutm, 0, 27, 0, 0, 0.9996, 500000, 0}, 45, 26},
      {kWgsA, kWgsF, {Pjtmerczg, 0, 0, 6, 0, 0.9996, 500000, 0}, 45, 26},
      {6378249.2, 293.46602, {PJtungrid, 36.5964 * 0.9, 7.83445 * 0.9, 0, 0, 1, 270000, 360000},
       36, 9},
      {kWgsA, kWgsF, {PJvertp, 55, 5}, 54, 6, 0, 100, 35786000},
      {kWgsA, kWgsF, {PJvertpo, 55, 5}, 54, 6, 0, 100, 0},
      {kWgsA, kWgsF, {PJlocortho, 47.3, 24.1, 25, 0, 0.9999, 500000, 600000}, 47, 24},
      {kWgsA, kWgsF, {PJcolurb, 4.68, -74.15, 0, 0, 1, 92334.879, 109320.965}, 4.7, -74.1, 2550},
  };
}

TEST(ProjKindsOracle, EveryKindOfTheListSetsUpAndProjects) {
  std::set<int> seen;
  auto check = [&](const char* label, double a, double rf, const TElemProj& ep, double lat,
                   double lon) {
    seen.insert(ep.Tproj);
    TProjAll p(a, rf, ep);
    ASSERT_FALSE(p.HasError()) << label;
    const Fwd f = Forward(p, lat, lon);
    ASSERT_FALSE(f.err) << label;
    if (!ProjIsInvertible(ep.Tproj)) return;
    const Inv g = Inverse(p, f.N, f.E);
    ASSERT_FALSE(g.err) << label;
    EXPECT_NEAR(g.lat, lat, 1e-6) << label;
  };
  for (const KindCase& k : Cases())
    check(k.label, k.a, k.rf, k.rec.Make(), (k.latMin + k.latMax) / 2,
          (k.lonMin + k.lonMax) / 2);
  for (const ExtraKind& x : Extras()) {
    TElemProj ep = x.rec.Make();
    ep.Ho = x.Ho;
    ep.ElipHo = x.ElipHo;
    ep.ElipHv = x.ElipHv;
    const std::string key = ProjKey(ep.Tproj).toStdString();
    check(key.c_str(), x.a, x.rf, ep, x.lat, x.lon);
  }
  for (int i = 0; i < kProjCount; ++i)
    EXPECT_TRUE(seen.count(i)) << ProjKey(TProjections(i)).toStdString() << " has no record";
}

TEST(ProjKindsOracle, SeededPointsAcrossEachDomain) {
  PLOVIT_REQUIRE_TOOL("cct");
  std::mt19937_64 rng(20261217);
  for (const KindCase& k : Cases()) {
    std::uniform_real_distribution<double> lat(k.latMin, k.latMax), lon(k.lonMin, k.lonMax);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 12; ++i) pts.emplace_back(lat(rng), lon(rng));
    std::string op = k.op;
    if (!std::isnan(k.latF)) {
      const auto f = Cct(op, false, {{k.lonF, k.latF}});
      ASSERT_EQ(f.size(), 1u) << k.label;
      char shift[80];
      std::snprintf(shift, sizeof shift, " +step +proj=affine +yoff=%.6f", k.rec.FN - f[0].second);
      op = "+proj=pipeline +step " + op + shift;
    }
    ExpectMatchesCct(k.label, k.a, k.rf, k.rec, op, pts, k.fwdTol,
                     ProjIsInvertible(k.rec.kind) ? k.invTol : 0);
  }
}

// The oblique cylindrical equal-area kind measures x from the centre, east
// along the oblique equator, in [0, 2 pi R); the peer's grid of the same
// points is turned half round about the false origin.
TEST(ProjKindsOracle, ObliqueCylindricalEqualAreaIsThePeersTurnedHalfRound) {
  PLOVIT_REQUIRE_TOOL("cct");
  const std::string op = "+proj=ocea +R=6371000 +lat_0=40 +lonc=20 +alpha=30 +x_0=100 +y_0=200";
  TProjAll p(kR, 0, Rec{PJocea, 40, 20, 30, 0, 1, 100, 200}.Make());
  ASSERT_FALSE(p.HasError());
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> lat(-60, 80), lon(-100, 140);
  std::vector<std::pair<double, double>> lonLat;
  for (int i = 0; i < 12; ++i) {
    const double la = lat(rng);
    lonLat.emplace_back(lon(rng), la);
  }
  const auto ref = Cct(op, false, lonLat);
  ASSERT_EQ(ref.size(), lonLat.size());
  const double half = M_PI * kR, full = 2 * half;
  for (size_t i = 0; i < lonLat.size(); ++i) {
    const Fwd f = Forward(p, lonLat[i].second, lonLat[i].first);
    ASSERT_FALSE(f.err) << i;
    EXPECT_NEAR(std::fmod(f.E - 100 + ref[i].first - 100 + full, full), half, 1e-4) << i;
    EXPECT_NEAR(f.N - 200, -(ref[i].second - 200), 1e-4) << i;
    const Inv v = Inverse(p, f.N, f.E);
    ASSERT_FALSE(v.err) << i;
    EXPECT_NEAR(v.lat, lonLat[i].second, 1e-9) << i;
    EXPECT_LE(LonDiff(v.lon, lonLat[i].first), 1e-9) << i;
  }
}
