// The national-grid projection kinds against the same projections run by the
// peer tool cct: forward grid coordinates within 1 mm, and the inverse of the
// peer's grid coordinates within 1e-9 degree of the peer's own inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NatGridTestKit.h"
#include "ProjMath.h"
#include "WorldProjTestKit.h"

using namespace coordix;
using namespace natgrid;

namespace {

constexpr double kWgsA = 6378137, kWgsF = 298.257223563;
constexpr double kBesA = 6377397.155, kBesF = 299.1528128;
constexpr double kIntA = 6378388, kIntF = 297;
constexpr double kClkA = 6378206.4, kClkF = 294.978698214;
constexpr double kR = 6371000;

// What the inverse is compared with: the peer's inverse of the same grid
// point; or, where the peer inverts with a truncated series while this
// library iterates to the exact latitude, the input point itself (Input: the
// peer's grid point inverted; OwnGrid: this library's own forward grid point
// inverted, for a kind whose peer forward agrees only to a fraction of a
// millimetre).
enum class InvRef { Cct, Input, OwnGrid, None };

struct Case {
  const char* label;
  double a, rf;
  Rec rec;
  std::string op;  // "{E}" stands for the ellipsoid
  std::vector<std::pair<double, double>> latLon;
  InvRef inv = InvRef::Cct;
  // Degrees. 1e-9 unless the method's own inverse is a published
  // approximation (footpoint series, hyperbolic correction).
  double invTol = 1e-9;
};

std::string Fill(std::string op, double a, double rf) {
  const std::string e = Ellps(a, rf);
  for (size_t p; (p = op.find("{E}")) != std::string::npos;) op.replace(p, 3, e);
  return op;
}

void Check(const Case& c) {
  SCOPED_TRACE(c.label);
  const std::string op = Fill(c.op, c.a, c.rf);
  TProjAll p(c.a, c.rf, c.rec.Make());
  ASSERT_FALSE(p.HasError()) << "set-up error";
  std::vector<std::vector<double>> in;
  for (auto [la, lo] : c.latLon) in.push_back({lo, la});
  const auto ref = Cct(op, false, in);
  ASSERT_EQ(ref.size(), in.size()) << op;
  std::vector<std::vector<double>> grid;
  for (size_t i = 0; i < in.size(); ++i) {
    const auto [la, lo] = c.latLon[i];
    const NE f = Fwd(p, la, lo);
    ASSERT_FALSE(f.err) << "forward failed at " << la << ", " << lo;
    EXPECT_NEAR(f.E, ref[i][0], 1e-3) << "easting at " << la << ", " << lo;
    EXPECT_NEAR(f.N, ref[i][1], 1e-3) << "northing at " << la << ", " << lo;
    if (c.inv == InvRef::OwnGrid) grid.push_back({f.E, f.N});
    else grid.push_back({ref[i][0], ref[i][1]});
  }
  if (c.inv == InvRef::None) return;
  std::vector<std::vector<double>> back;
  if (c.inv == InvRef::Cct) back = Cct(op, true, grid);
  else back = in;
  ASSERT_EQ(back.size(), grid.size());
  for (size_t i = 0; i < grid.size(); ++i) {
    const LL g = Inv(p, grid[i][1], grid[i][0]);
    ASSERT_FALSE(g.err) << "inverse failed at " << grid[i][1] << ", " << grid[i][0];
    EXPECT_NEAR(g.lat, back[i][1], c.invTol) << "latitude of point " << i;
    EXPECT_LE(LonDiff(g.lon, back[i][0]), c.invTol) << "longitude of point " << i;
  }
}

const std::vector<std::pair<double, double>> kEurope = {
    {52, 10}, {48.5, 2.3}, {60.1, 24.9}, {38.7, -9.1}, {46.77, 23.6}, {55, 5}};

std::vector<Case> Cases() {
  return {
      // Orthographic, ellipsoid and sphere (scale 1: the peer's form has none).
      {"ortho ellipsoid", kWgsA, kWgsF, {PJortho, 55, 5, 0, 0, 1, 0, 0},
       "+proj=ortho +lat_0=55 +lon_0=5 {E}", {{53.8, 2.13}, {56, 8}, {50, -2}, {60, 15}, {55, 5.1}}},
      {"ortho sphere", kR, 0, {PJortho, -30, 140, 0, 0, 1, 0, 0},
       "+proj=ortho +lat_0=-30 +lon_0=140 {E}", {{-20, 150}, {-45, 120}, {0, 140}, {-31, 141}}},
      {"local ortho, no turn", kWgsA, kWgsF, {PJlocortho, 55, 5, 0, 0, 1, 0, 0},
       "+proj=ortho +lat_0=55 +lon_0=5 {E}", {{53.8, 2.13}, {56, 8}, {50, -2}}},
      // Gnomonic on a sphere: oblique and north polar.
      {"gnomonic oblique", kR, 0, {PJgnom, 40, -100, 0, 0, 1, 0, 0},
       "+proj=gnom +lat_0=40 +lon_0=-100 {E}", {{30, -90}, {60, -120}, {0, -100}, {40, -50}}},
      {"gnomonic north polar", kR, 0, {PJgnom, 90, 0, 0, 0, 1, 0, 0},
       "+proj=gnom +lat_0=90 +lon_0=0 {E}", {{80, 10}, {60, -150}, {45, 90}}},
      // Colombia urban (Bogota urban grid).
      {"colombia urban", 6378137, 298.257222101,
       {PJcolurb, 4.680486111111, -74.146591666667, 0, 0, 1, 92334.879, 109320.965, 2550},
       "+proj=col_urban +lat_0=4.680486111111 +lon_0=-74.146591666667 +x_0=92334.879 "
       "+y_0=109320.965 +h_0=2550 {E}",
       {{4.8, -74.25}, {4.6, -74.0}, {4.7, -74.1}}, InvRef::None},
      // Lambert azimuthal equal-area.
      {"laea ellipsoid oblique", 6378137, 298.257222101,
       {PJlaea, 52, 10, 0, 0, 1, 4321000, 3210000},
       "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 {E}", kEurope, InvRef::Input},
      {"laea ellipsoid equatorial", kWgsA, kWgsF, {PJlaea, 0, 20, 0, 0, 1, 100, 200},
       "+proj=laea +lat_0=0 +lon_0=20 +x_0=100 +y_0=200 {E}", {{10, 30}, {-40, -10}, {70, 100}}, InvRef::Input},
      {"laea ellipsoid north polar", kWgsA, kWgsF, {PJlaea, 90, 0, 0, 0, 1, 0, 0},
       "+proj=laea +lat_0=90 +lon_0=0 {E}", {{80, 10}, {0, -150}, {-45, 90}}, InvRef::Input},
      {"laea ellipsoid south polar", kWgsA, kWgsF, {PJlaea, -90, 30, 0, 0, 1, 0, 0},
       "+proj=laea +lat_0=-90 +lon_0=30 {E}", {{-80, 10}, {-10, -150}, {45, 90}}, InvRef::Input},
      {"laea sphere", kR, 0, {PJlaea, 45, -100, 0, 0, 1, 0, 0},
       "+proj=laea +lat_0=45 +lon_0=-100 {E}", {{30, -90}, {-20, 10}, {80, 100}}},
      // Azimuthal equidistant.
      {"aeqd sphere oblique", kR, 0, {PJaeqd, 40, -100, 0, 0, 1, 0, 0},
       "+proj=aeqd +lat_0=40 +lon_0=-100 {E}", {{30, -90}, {-20, 10}, {80, 100}}},
      {"aeqd ellipsoid north polar", kWgsA, kWgsF, {PJaeqd, 90, 0, 0, 0, 1, 0, 0},
       "+proj=aeqd +lat_0=90 +lon_0=0 {E}", {{80, 10}, {10, -150}, {-30, 90}}, InvRef::Cct, 1e-8},
      {"aeqd ellipsoid south polar", kWgsA, kWgsF, {PJaeqd, -90, 0, 0, 0, 1, 0, 0},
       "+proj=aeqd +lat_0=-90 +lon_0=0 {E}", {{-80, 10}, {-10, -150}, {30, 90}}, InvRef::Cct, 1e-8},
      {"guam", kClkA, kClkF,
       {PJaeqdguam, 13.47246635277778, 144.7487507055556, 0, 0, 1, 50000, 50000},
       "+proj=aeqd +guam +lat_0=13.47246635277778 +lon_0=144.7487507055556 +x_0=50000 "
       "+y_0=50000 {E}",
       {{13.33903846111111, 144.6353071666667}, {13.6, 144.9}, {13.3, 144.6}}},
      {"aeqd geodesic", kWgsA, kWgsF, {PJaeqdkar, 45, 10, 0, 0, 1, 1000, 2000},
       "+proj=aeqd +lat_0=45 +lon_0=10 +x_0=1000 +y_0=2000 {E}",
       {{46, 11}, {-30, 140}, {70, -120}, {0, 100}, {45.0001, 10}}},
      // Mercator.
      {"mercator 1SP", kBesA, kBesF, {PJmerc1sp, 0, 110, 0, 0, 0.997, 3900000, 900000},
       "+proj=merc +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000 {E}",
       {{-3, 120}, {10, 100}, {80, -60}}},
      {"mercator 2SP", 6378245, 298.3, {PJmerc2sp, 0, 51, 42, 0, 1, 0, 0},
       "+proj=merc +lon_0=51 +lat_ts=42 {E}", {{53, 53}, {-70, 0}, {0, 51}}},
      {"pseudo mercator", kWgsA, kWgsF, {PJmercpse, 0, 0, 0, 0, 1, 0, 0},
       "+proj=webmerc +lon_0=0 {E}", {{24.381786944, -100.333330556}, {-60, 170}, {84, 3}}},
      // Hotine oblique Mercator (Borneo RSO), both variants; a southern
      // centre; an azimuth beyond 90 degrees; a sphere.
      {"hotine B", 6377298.556, 300.8017,
       {PJomerc, 4, 115, 53.31582047222, 53.13010236111, 0.99984, 590476.87, 442857.65},
       "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222 +gamma=53.13010236111 "
       "+k_0=0.99984 +x_0=590476.87 +y_0=442857.65 {E}",
       {{5.387253583, 115.805505444}, {1, 110}, {7, 119}}},
      {"hotine A", 6377298.556, 300.8017,
       {PJhotomerc, 4, 115, 53.31582047222, 53.13010236111, 0.99984, 0, 0},
       "+proj=omerc +no_uoff +lat_0=4 +lonc=115 +alpha=53.31582047222 +gamma=53.13010236111 "
       "+k_0=0.99984 {E}",
       {{5.387253583, 115.805505444}, {1, 110}, {7, 119}}},
      {"hotine B south", kWgsA, kWgsF, {PJomerc, -30, 20, 30, 30, 0.9996, 1000, 2000},
       "+proj=omerc +lat_0=-30 +lonc=20 +alpha=30 +gamma=30 +k_0=0.9996 +x_0=1000 +y_0=2000 {E}",
       {{-30, 20}, {-25, 25}, {-35, 15}}},
      {"hotine B azimuth 120", kWgsA, kWgsF, {PJomerc, 45, 10, 120, 120, 1, 0, 0},
       "+proj=omerc +lat_0=45 +lonc=10 +alpha=120 +gamma=120 +k_0=1 {E}",
       {{45, 10}, {44, 12}, {47, 8}}},
      {"hotine B azimuth 90", kWgsA, kWgsF, {PJomerc, 45, 10, 90, 90, 1, 100, 200},
       "+proj=omerc +lat_0=45 +lonc=10 +alpha=90 +gamma=90 +k_0=1 +x_0=100 +y_0=200 {E}",
       {{45, 10}, {44, 12}, {47, 8}}},
      {"hotine A azimuth 90", kWgsA, kWgsF, {PJhotomerc, 45, 10, 90, 90, 1, 100, 200},
       "+proj=omerc +no_uoff +lat_0=45 +lonc=10 +alpha=90 +gamma=90 +k_0=1 +x_0=100 "
       "+y_0=200 {E}",
       {{45, 10}, {44, 12}, {47, 8}}},
      {"hotine B sphere", kR, 0, {PJomerc, 45, 10, 30, 20, 0.9999, 500, 600},
       "+proj=omerc +lat_0=45 +lonc=10 +alpha=30 +gamma=20 +k_0=0.9999 +x_0=500 +y_0=600 {E}",
       {{45, 10}, {44, 12}, {47, 8}}},
      {"hotine A sphere", kR, 0, {PJhotomerc, 45, 10, 30, 30, 1, 0, 0},
       "+proj=omerc +no_uoff +lat_0=45 +lonc=10 +alpha=30 +gamma=30 +k_0=1 {E}",
       {{45, 10}, {44, 12}, {47, 8}}},
      // Swiss oblique cylindrical.
      {"swiss", kBesA, kBesF,
       {PJsomerc, 46.952405555556, 7.439583333333, 0, 0, 1, 600000, 200000},
       "+proj=somerc +lat_0=46.952405555556 +lon_0=7.439583333333 +k_0=1 +x_0=600000 "
       "+y_0=200000 {E}",
       {{46.044130555556, 10.2}, {47.5, 6}, {46.95, 7.44}}},
      // Laborde (Madagascar).
      {"laborde", kIntA, kIntF,
       {PJlabrd, -18.9, 46.437229166667, 18.9, 0, 0.9995, 400000, 800000},
       "+proj=labrd +lat_0=-18.9 +lon_0=46.437229166667 +azi=18.9 +k_0=0.9995 +x_0=400000 "
       "+y_0=800000 {E}",
       {{-16.189486, 44.457600}, {-24, 46}, {-13, 49}}, InvRef::OwnGrid},
      // Cassini-Soldner (Trinidad) and the hyperbolic form (Vanua Levu).
      {"cassini", 6378293.645, 294.26,
       {PJcass, 10.441666666667, -61.333333333333, 0, 0, 1, 430000, 325000},
       "+proj=cass +lat_0=10.441666666667 +lon_0=-61.333333333333 +x_0=430000 +y_0=325000 {E}",
       {{10.65, -60.85}, {10, -62}, {11.2, -61}}},
      {"cassini sphere", kR, 0, {PJcass, 40, 10, 0, 0, 1, 100, 200},
       "+proj=cass +lat_0=40 +lon_0=10 +x_0=100 +y_0=200 {E}", {{45, 12}, {10, -20}}},
      {"cassini hyperbolic", 6378306.3696, 293.4663077,
       {PJcasshyp, -16.261111111111, 179.344444444444, 0, 0, 1, 500000, 600000},
       "+proj=cass +hyperbolic +lat_0=-16.261111111111 +lon_0=179.344444444444 +x_0=500000 "
       "+y_0=600000 {E}",
       {{-16.841456527778, 179.99433652778}, {-16.3, 179.3}, {-15.9, 178.9}}, InvRef::Cct, 1e-7},
      // Cylindrical equal-area: normal ellipsoid and sphere, transverse sphere.
      {"cea ellipsoid", kWgsA, kWgsF, {PJcea, 30, 10, 0, 0, 1, 100, 200},
       "+proj=cea +lat_ts=30 +lon_0=10 +x_0=100 +y_0=200 {E}", {{45, 20}, {-70, -100}, {0, 10}}, InvRef::Input},
      {"cea sphere", kR, 0, {PJcea, 0, 0, 0, 0, 1, 0, 0},
       "+proj=cea +lat_ts=0 +lon_0=0 {E}", {{45, 20}, {-70, -100}}},
      {"cea sphere, standard parallel", kR, 0, {PJcea, 30, -20, 0, 0, 1, 10, 20},
       "+proj=cea +lat_ts=30 +lon_0=-20 +x_0=10 +y_0=20 {E}", {{45, 20}, {-70, -100}}},
      {"tcea sphere, scale", kR, 0, {PJtcea, 20, 5, 0, 0, 0.9996, 300, 400},
       "+proj=tcea +lat_0=20 +lon_0=5 +k_0=0.9996 +x_0=300 +y_0=400 {E}",
       {{45, 20}, {-30, -10}, {10, 40}}},
      {"tcea sphere", kR, 0, {PJtcea, 0, 5, 0, 0, 1, 0, 0},
       "+proj=tcea +lat_0=0 +lon_0=5 {E}", {{45, 20}, {-70, -10}, {10, 40}}},
      // Equidistant, Miller, central and Gall cylindrical (spheres).
      {"eqc sphere", kR, 0, {PJeqc, 0, 10, 30, 0, 1, 0, 0},
       "+proj=eqc +lat_ts=30 +lon_0=10 {E}", {{45, 20}, {-70, -100}}},
      {"miller", kR, 0, {PJmill, 0, 10, 0, 0, 1, 0, 0}, "+proj=mill +lon_0=10 {E}",
       {{45, 20}, {-70, -100}, {89, 0}}},
      {"central cylindrical", kR, 0, {PJcc, 0, 10, 0, 0, 1, 0, 0}, "+proj=cc +lon_0=10 {E}",
       {{45, 20}, {-70, -100}}},
      {"gall", kR, 0, {PJgall, 0, 10, 0, 0, 1, 0, 0}, "+proj=gall +lon_0=10 {E}",
       {{45, 20}, {-70, -100}, {90, 0}}},
      // Lambert conic conformal.
      {"lcc 1SP", kClkA, kClkF, {PJlcc1sp, 18, -77, 0, 0, 1, 250000, 150000},
       "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 {E}",
       {{17.932166666667, -76.943683333333}, {18.5, -78}, {17.7, -76.2}}},
      {"lcc 2SP", kClkA, kClkF,
       {PJlcc2sp, 27.833333333333, -99, 28.383333333333, 30.283333333333, 1, 609601.2192, 0},
       "+proj=lcc +lat_0=27.833333333333 +lon_0=-99 +lat_1=28.383333333333 "
       "+lat_2=30.283333333333 +x_0=609601.2192 +y_0=0 {E}",
       {{28.5, -96}, {30, -100}, {26, -97}}},
      {"lcc 2SP south", kWgsA, kWgsF, {PJlcc2sp, -40, 140, -35, -45, 1, 1000, 2000},
       "+proj=lcc +lat_0=-40 +lon_0=140 +lat_1=-35 +lat_2=-45 +x_0=1000 +y_0=2000 {E}",
       {{-38, 145}, {-43, 135}}},
      {"lcc Michigan", 6378206.4, 294.978698214,
       {PJlcc2spm, 43.316666666667, -84.333333333333, 44.183333333333, 45.7, 1.0000382,
        609601.2192, 0},
       "+proj=lcc +lat_0=43.316666666667 +lon_0=-84.333333333333 +lat_1=44.183333333333 "
       "+lat_2=45.7 +k_0=1.0000382 +x_0=609601.2192 +y_0=0 {E}",
       {{44.5, -84}, {46, -86}}},
      {"lcc 1SP west", kWgsA, kWgsF, {PJlcc1spw, 45, 10, 0, 0, 0.9999, 300000, 400000},
       "+proj=pipeline +step +proj=lcc +lat_1=45 +lat_0=45 +lon_0=10 +k_0=0.9999 +x_0=0 "
       "+y_0=400000 {E} +step +proj=axisswap +order=-1,2 +step +proj=affine +xoff=300000",
       {{46, 12}, {44, 8}}},
      {"lcc sphere", kR, 0, {PJlcc2sp, 40, -96, 33, 45, 1, 0, 0},
       "+proj=lcc +lat_0=40 +lon_0=-96 +lat_1=33 +lat_2=45 {E}", {{35, -75}, {50, -120}}},
      // A defining parallel at the pole: the polar stereographic projection.
      {"lcc 1SP at the north pole", kWgsA, kWgsF, {PJlcc1sp, 90, -45, 0, 0, 0.994, 2e6, 2e6},
       "+proj=stere +lat_0=90 +lon_0=-45 +k_0=0.994 +x_0=2000000 +y_0=2000000 {E}",
       {{75, -30}, {60, 100}, {89.9, 0}}},
      {"lcc 1SP at the south pole", kWgsA, kWgsF, {PJlcc1sp, -90, 0, 0, 0, 0.994, 2e6, 2e6},
       "+proj=stere +lat_0=-90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000 {E}",
       {{-75, -30}, {-60, 100}}},
      {"lcc 2SP, one parallel at the pole", kWgsA, kWgsF, {PJlcc2sp, 90, 0, 90, 71, 1, 0, 0},
       "+proj=stere +lat_0=90 +lon_0=0 +lat_ts=71 {E}", {{75, -30}, {60, 100}}},
      // Krovak, south-west and north-east orientated.
      {"krovak", kBesA, kBesF,
       {PJkrovak, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999, 0, 0},
       "+proj=krovak +czech +lat_0=49.5 +lon_0=24.833333333333 +alpha=30.288139752778 "
       "+k=0.9999 +x_0=0 +y_0=0 {E}",
       {{50.209011666667, 16.849771944444}, {48.8, 21}, {50.8, 13}}},
      {"krovak north", kBesA, kBesF,
       {PJkrovaki, 49.5, 24.833333333333, 30.288139752778, 78.5, 0.9999, 0, 0},
       "+proj=krovak +lat_0=49.5 +lon_0=24.833333333333 +alpha=30.288139752778 +k=0.9999 "
       "+x_0=0 +y_0=0 {E}",
       {{50.209011666667, 16.849771944444}, {48.8, 21}}},
      // Albers and equidistant conic.
      {"albers", kClkA, kClkF, {PJaea, 23, -96, 29.5, 45.5, 1, 0, 0},
       "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 {E}",
       {{35, -75}, {50, -120}, {24, -80}}},
      {"albers south", kWgsA, kWgsF, {PJaea, 0, 132, -18, -36, 1, 1000, 2000},
       "+proj=aea +lat_0=0 +lon_0=132 +lat_1=-18 +lat_2=-36 +x_0=1000 +y_0=2000 {E}",
       {{-25, 130}, {-40, 150}}},
      {"albers sphere", kR, 0, {PJaea, 40, 0, 20, 60, 1, 0, 0},
       "+proj=aea +lat_0=40 +lon_0=0 +lat_1=20 +lat_2=60 {E}", {{35, -15}, {60, 30}}},
      {"equidistant conic", kWgsA, kWgsF, {PJeqdc, 40, 10, 30, 50, 1, 100, 200},
       "+proj=eqdc +lat_0=40 +lon_0=10 +lat_1=30 +lat_2=50 +x_0=100 +y_0=200 {E}",
       {{35, 15}, {60, -10}, {45, 30}}, InvRef::Cct, 1e-8},
      {"equidistant conic sphere", kR, 0, {PJeqdc, 40, 10, 30, 50, 1, 0, 0},
       "+proj=eqdc +lat_0=40 +lon_0=10 +lat_1=30 +lat_2=50 {E}", {{35, 15}, {60, -10}}},
  };
}

}  // namespace

TEST(NatGridOracle, EveryKindAgainstCct) {
  PLOVIT_REQUIRE_TOOL("cct");
  for (const Case& c : Cases()) Check(c);
}

// Kinds the peer has no method for, built from what it does have.

// Vertical perspective: the peer's topocentric East, North, Up scaled by
// hv/(hv - W); its orthographic case is East and North themselves.
TEST(NatGridOracle, VerticalPerspectiveFromTopocentric) {
  PLOVIT_REQUIRE_TOOL("cct");
  const double hv = 5900000, h0 = 200;
  const std::string op =
      "+proj=pipeline +step +proj=cart " + Ellps(kWgsA, kWgsF) + " +step +proj=topocentric " +
      Ellps(kWgsA, kWgsF) + " +lat_0=55 +lon_0=5 +h_0=200";
  const std::vector<std::vector<double>> pts = {
      {2.12955, 53.80939444, 73}, {8, 57, 0}, {-3, 50, 1500}, {5, 55, 200}};
  const auto uvw = Cct(op, false, pts);
  ASSERT_EQ(uvw.size(), pts.size());
  EXPECT_NEAR(uvw[0][0], -189013.869, 1e-3);  // the published topocentric example
  for (bool ortho : {false, true}) {
    Rec r{ortho ? PJvertpo : PJvertp, 55, 5};
    r.ElipHo = h0;
    r.ElipHv = hv;
    TProjAll p(kWgsA, kWgsF, r.Make());
    ASSERT_FALSE(p.HasError());
    for (size_t i = 0; i < pts.size(); ++i) {
      double n, e, z;
      p.CalcPLtoNE(pts[i][1], pts[i][0], pts[i][2], n, e, z);
      ASSERT_FALSE(p.HasError());
      const double t = ortho ? 1.0 : hv / (hv - uvw[i][2]);
      EXPECT_NEAR(e, uvw[i][0] * t, 1e-3) << i;
      EXPECT_NEAR(n, uvw[i][1] * t, 1e-3) << i;
      EXPECT_EQ(z, 0.0);  // no height comes back
    }
  }
}

// Modified Krovak: the peer's Krovak cone coordinates with the ten-coefficient
// correction evaluated here.
TEST(NatGridOracle, ModifiedKrovakFromKrovak) {
  PLOVIT_REQUIRE_TOOL("cct");
  const std::string op = "+proj=krovak +czech +lat_0=49.5 +lon_0=24.833333333333 "
                         "+alpha=30.288139752778 +k=0.9999 +x_0=0 +y_0=0 " +
                         Ellps(kBesA, kBesF);
  const std::vector<std::pair<double, double>> ll = {
      {50.209011666667, 16.849771944444}, {48.8, 21}, {50.8, 13}, {49.5, 15}};
  std::vector<std::vector<double>> in;
  for (auto [la, lo] : ll) in.push_back({lo, la});
  const auto cone = Cct(op, false, in);  // (Yp, Xp)
  ASSERT_EQ(cone.size(), ll.size());
  const auto& C = DefaultVectCoefKrovakMod().Ve_CoefKrovakMod;
  const double X0 = 1089000, Y0 = 654000, FE = 5000000, FN = 5000000;
  for (bool north : {false, true}) {
    Rec r{north ? PJkrovakMi : PJkrovakM, 49.5, 24.833333333333, 30.288139752778, 78.5,
          0.9999, FE, FN};
    TElemProj ep = r.Make();
    ep.Xo = X0;
    ep.Yo = Y0;
    ep.VectCoefKrovak = DefaultVectCoefKrovakMod();
    TProjAll p(kBesA, kBesF, ep);
    ASSERT_FALSE(p.HasError());
    const double s = north ? -1 : 1;
    for (size_t i = 0; i < ll.size(); ++i) {
      const double Xp = cone[i][1], Yp = cone[i][0];
      const double x = Xp - X0, y = Yp - Y0;
      const double x2 = x * x, y2 = y * y;
      const double dX = C[0] + C[2] * x - C[3] * y - 2 * C[5] * x * y + C[4] * (x2 - y2) +
                        C[6] * x * (x2 - 3 * y2) - C[7] * y * (3 * x2 - y2) +
                        4 * C[8] * x * y * (x2 - y2) + C[9] * (x2 * x2 + y2 * y2 - 6 * x2 * y2);
      const double dY = C[1] + C[2] * y + C[3] * x + 2 * C[4] * x * y + C[5] * (x2 - y2) +
                        C[7] * x * (x2 - 3 * y2) + C[6] * y * (3 * x2 - y2) -
                        4 * C[9] * x * y * (x2 - y2) + C[8] * (x2 * x2 + y2 * y2 - 6 * x2 * y2);
      const NE f = Fwd(p, ll[i].first, ll[i].second);
      ASSERT_FALSE(f.err);
      EXPECT_NEAR(f.N, s * (FN + Xp - dX), 1e-3) << i;
      EXPECT_NEAR(f.E, s * (FE + Yp - dY), 1e-3) << i;
      const LL g = Inv(p, f.N, f.E);
      ASSERT_FALSE(g.err);
      EXPECT_NEAR(g.lat, ll[i].first, 1e-9);
      EXPECT_NEAR(g.lon, ll[i].second, 1e-9);
    }
  }
}

// Variant-B Lambert (false origin on the cone of a 1SP natural origin) and
// Mercator variant C (false origin latitude): the peer's 1SP/2SP grid shifted
// so that the false origin lands on (FE, FN).
TEST(NatGridOracle, FalseOriginVariantsFromPlainVariants) {
  PLOVIT_REQUIRE_TOOL("cct");
  struct V {
    const char* label;
    Rec rec;
    std::string op;
    double latF, lonF;
  } vs[] = {
      {"lcc 1SP variant B", {PJlcc1spb, 30, 10, 40, 0, 0.9997, 500000, 1000000},
       "+proj=lcc +lat_1=40 +lat_0=40 +lon_0=10 +k_0=0.9997 +x_0=500000 +y_0=0", 30, 10},
      {"mercator variant C", {PJmerc2spC, 42, 51, 42, 0, 1, 0, 0},
       "+proj=merc +lat_ts=42 +lon_0=51 +x_0=0 +y_0=0", 42, 51},
      {"mercator variant C, false northing", {PJmerc2spC, -10, 20, 15, 0, 1, 7000, 9000},
       "+proj=merc +lat_ts=15 +lon_0=20 +x_0=7000 +y_0=0", -10, 20},
  };
  for (const V& v : vs) {
    SCOPED_TRACE(v.label);
    const std::string op = v.op + " " + Ellps(kWgsA, kWgsF);
    std::vector<std::pair<double, double>> ll = {{v.latF, v.lonF}, {45, 12}, {-20, 30}, {60, 0}};
    std::vector<std::vector<double>> in;
    for (auto [la, lo] : ll) in.push_back({lo, la});
    const auto ref = Cct(op, false, in);
    ASSERT_EQ(ref.size(), ll.size());
    TProjAll p(kWgsA, kWgsF, v.rec.Make());
    ASSERT_FALSE(p.HasError());
    for (size_t i = 0; i < ll.size(); ++i) {
      const NE f = Fwd(p, ll[i].first, ll[i].second);
      ASSERT_FALSE(f.err);
      EXPECT_NEAR(f.E, ref[i][0], 1e-3) << i;
      EXPECT_NEAR(f.N, v.rec.FN + ref[i][1] - ref[0][1], 1e-3) << i;
      const LL g = Inv(p, f.N, f.E);
      ASSERT_FALSE(g.err);
      EXPECT_NEAR(g.lat, ll[i].first, 1e-9);
      EXPECT_LE(LonDiff(g.lon, ll[i].second), 1e-9);
    }
  }
}

// Belgian Lambert: the grid turned by 29.2985" about the apex is the plain
// two-parallel cone with its central meridian moved by that angle over n.
TEST(NatGridOracle, BelgianLambertIsATurnedCone) {
  PLOVIT_REQUIRE_TOOL("cct");
  const double p1 = 49.833333900, p2 = 51.166667233, l0 = 4.356939722;
  const std::string op = wptest::BelgianLambertOp(p1, p2, l0, Ellps(kIntA, kIntF));
  const std::vector<std::pair<double, double>> ll = {{50.679572500, 5.807370277778}, {51.3, 3}};
  std::vector<std::vector<double>> in;
  for (auto [la, lo] : ll) in.push_back({lo, la});
  const auto ref = Cct(op, false, in);
  ASSERT_EQ(ref.size(), ll.size());
  TProjAll p(kIntA, kIntF, Rec{PJlcc2spb, 90, l0, p1, p2, 1, 150000.01256, 5400088.4378}.Make());
  ASSERT_FALSE(p.HasError());
  for (size_t i = 0; i < ll.size(); ++i) {
    const NE f = Fwd(p, ll[i].first, ll[i].second);
    ASSERT_FALSE(f.err);
    EXPECT_NEAR(f.E, ref[i][0], 1e-3);
    EXPECT_NEAR(f.N, ref[i][1], 1e-3);
  }
}
