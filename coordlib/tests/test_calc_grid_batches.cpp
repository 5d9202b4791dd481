// Grid steps and parameter steps run in batches of points when nothing is
// reported point by point. A batch must give the bits of the point-by-point
// run: in the bicubic sums (one, two and four patches at once against the sum
// as a loop), on the grid objects themselves (each interpolation method,
// one- and two-value grids, plane and geographic, grids across the 180th
// meridian and of the whole earth in three formats, a node without data,
// points outside the grid in the middle of a batch, inverses that walk off
// the grid), and through the calculator on the shipped national model both
// ways, with information lines and a failing point in the middle of a batch
// (the same error, the points before it transformed, those after it as they
// were).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "CalcModel.h"
#include "GeoGridBase.h"
#include "GeoGridFile.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Table {
  std::vector<double> x, y, h;
  void Add(double a, double b, double c) { x.push_back(a), y.push_back(b), h.push_back(c); }
};

// Runs the table through two fresh grid objects, point by point and in one
// batch, and compares where they stop, the code and every output bit; checks
// the stop against expectStop when that is not negative. Returns the code.
int SameAsPointByPoint(const QString& path, geogrid::TGridStructure gs, geogrid::TInterpolMeth im,
                        double sign, const Table& t, int expectStop) {
  geogrid::TGeoGridFile single(gs, im), batch(gs, im);
  single.InitGridFile(path);
  batch.InitGridFile(path);
  EXPECT_EQ(single.Code(), 0);
  const int n = int(t.x.size());
  std::vector<double> ax(n), ay(n), ah(n), bx(n), by(n), bh(n);
  int stop = n;
  for (int j = 0; j < n; ++j) {
    ax[j] = t.x[j], ay[j] = t.y[j], ah[j] = t.h[j];
    single.doInterpolation(t.x[j], t.y[j], t.h[j], 0, 1, sign, ax[j], ay[j], ah[j]);
    if (single.Code() > 0) {
      stop = j;
      break;
    }
  }
  const int done = batch.doInterpolationMany(n, t.x.data(), t.y.data(), t.h.data(), 0, 1, sign,
                                             bx.data(), by.data(), bh.data());
  EXPECT_EQ(done, stop);
  if (expectStop >= 0) {
    EXPECT_EQ(stop, expectStop);
  }
  EXPECT_EQ(batch.Code(), single.Code());
  int differ = 0;
  for (int j = 0; j < stop; ++j)
    if (!SameBits(ax[j], bx[j]) || !SameBits(ay[j], by[j]) || !SameBits(ah[j], bh[j])) ++differ;
  EXPECT_EQ(differ, 0);
  return batch.Code();
}

// Points scattered over [x0, x1] × [y0, y1], every fifth one repeating an
// earlier cell; point `bad` (when >= 0) replaced by (bx, by).
Table Scatter(int n, double x0, double x1, double y0, double y1, int bad = -1, double bx = 0,
              double by = 0) {
  std::mt19937_64 gen(30);
  std::uniform_real_distribution<double> ux(x0, x1), uy(y0, y1);
  Table t;
  for (int i = 0; i < n; ++i) {
    if (i == bad) t.Add(bx, by, 50);
    else if (i % 5 == 4) t.Add(t.x[std::size_t(i / 2)] + 1e-9, t.y[std::size_t(i / 2)], 100 + i);
    else t.Add(ux(gen), uy(gen), 100 + i);
  }
  return t;
}

}  // namespace

TEST(CalcGridBatches, GridObjectsGiveThePointByPointBits) {
  using geogrid::gsH, geogrid::gsNE, geogrid::gsPL;
  using geogrid::imBilinear, geogrid::imBicubicSpline, geogrid::imBiquadratic;
  QTemporaryDir dir;
  // Plane grids in metres (X east, Y north) and geographic ones in degrees
  // (X longitude, Y latitude); one node without data (999) in a corner the
  // scattered points keep away from.
  const QString plane1 = gridtest::Write(
      dir, "p1.grd", gridtest::AncpiGrd(1000, 21000, 5000, 15000, 500, 500, 1, [](double x, double y, int) {
        return x == 20500 && y == 15000 ? 999.0 : std::sin(x / 3000) * 2 + std::cos(y / 2000);
      }));
  const QString plane2 = gridtest::Write(
      dir, "p2.grd", gridtest::AncpiGrd(1000, 21000, 5000, 15000, 500, 500, 2, [](double x, double y, int k) {
        return x == 20500 && y == 15000 ? 999.0 : k == 0 ? std::sin(x / 3000) : std::cos(y / 2500) * 3;
      }));
  const QString geo2 = gridtest::Write(
      dir, "g2.grd", gridtest::AncpiGrd(20, 30, 43, 49, 0.25, 0.25, 2, [](double x, double y, int k) {
        return (k == 0 ? 1e-5 : -2e-5) * std::sin(x) * std::cos(y);
      }));
  // Large shifts: the inverse of a point near the west edge walks off the
  // grid on its second iteration.
  const QString shift = gridtest::Write(
      dir, "s2.grd", gridtest::AncpiGrd(1000, 21000, 5000, 15000, 500, 500, 2, [](double x, double y, int k) {
        return k == 0 ? 3000 + 400 * std::sin(x / 900) : -2000 + 300 * std::cos(y / 700);
      }));
  // Longitudes 170..190: points west of the 180th meridian come in negative.
  const QString dateline = gridtest::Write(
      dir, "d1.grd", gridtest::AncpiGrd(170, 190, -10, 10, 0.5, 0.5, 1, [](double x, double y, int) {
        return std::sin(x / 7) * 10 + y;
      }));
  // A GTX height grid all round the earth (longitudes 0..360, big-endian
  // floats): western longitudes are taken on from 180 to 360.
  gridtest::Bytes gtxBytes;
  gtxBytes.put(-10.0, true).put(0.0, true).put(0.5, true).put(1.0, true);
  gtxBytes.put(std::int32_t(41), true).put(std::int32_t(361), true);
  for (int r = 0; r < 41; ++r)
    for (int c = 0; c < 361; ++c) gtxBytes.put(float(std::sin(c / 9.0) * 20 + r * 0.3), true);
  const QString gtx = gridtest::Write(dir, "w.gtx", gtxBytes.b);
  // A text height grid of the whole earth (NGA layout, 10° nodes), western
  // longitudes taken on from 180 to 360.
  QByteArray globe = "-90 90 0 360 10 10\n";
  for (int r = 18; r >= 0; --r) {
    for (int c = 0; c <= 36; ++c) globe += QByteArray::number(std::sin(c / 5.0) * 30 + r * 2.5, 'f', 4) + " ";
    globe += "\n";
  }
  const QString global = gridtest::Write(dir, "globe.grd", globe);
  Table world = Scatter(900, -8, 8, 2, 178), poles = Scatter(900, -79, 79, 10.5, 169.5);
  for (std::size_t i = 0; i < world.y.size(); i += 2) world.y[i] = -world.y[i];
  for (std::size_t i = 0; i < poles.y.size(); i += 3) poles.y[i] = -poles.y[i];
  // Along the 180th meridian: longitudes 171..179 east and west.
  Table across;
  for (int i = 0; i < 800; ++i) across.Add(-8 + i * 0.02, (i % 2 ? -1 : 1) * (171 + (i % 97) * 0.08), 10);
  for (const geogrid::TInterpolMeth im : {imBilinear, imBicubicSpline, imBiquadratic}) {
    SCOPED_TRACE(int(im));
    for (const double sign : {1.0, -1.0}) {
      SCOPED_TRACE(sign);
      // Plane two-value grids take (E, N); the node without data refuses the
      // cells about it (point 700), a point beyond the grid stops at 300.
      SCOPED_TRACE("plane2");
      SameAsPointByPoint(plane2, gsNE, im, sign, Scatter(1000, 3000, 19000, 6500, 13500), 1000);
      EXPECT_EQ(SameAsPointByPoint(plane2, gsNE, im, sign, Scatter(1000, 3000, 19000, 6500, 13500, 300, 50000, 9000), 300),
                geogrid::kGridOutside);
      SameAsPointByPoint(plane2, gsNE, im, sign, Scatter(1000, 3000, 19000, 6500, 13500, 700, 20400, 14900), 700);
      // A one-value grid takes its Y first (as latitude before longitude).
      SCOPED_TRACE("shift");
      // (The biquadratic window jumps at mid-cell: some inverses do not
      // converge there, where the point-by-point run stops as well.)
      const bool smooth = im != imBiquadratic;
      SameAsPointByPoint(shift, gsNE, im, sign, Scatter(1000, 5000, 17000, 6500, 11000), smooth ? 1000 : -1);
      const int code = SameAsPointByPoint(shift, gsNE, im, sign, Scatter(1000, 5000, 17000, 6500, 11000, 300, 2000, 9000),
                                          !smooth ? -1 : sign > 0 ? 1000 : 300);
      if (smooth && sign < 0) {
        EXPECT_EQ(code, geogrid::kGridNoConverge);
      }
      SCOPED_TRACE("plane1");
      SameAsPointByPoint(plane1, gsH, im, sign, Scatter(1000, 6500, 13500, 3000, 19000), 1000);
      SameAsPointByPoint(plane1, gsH, im, sign, Scatter(1000, 6500, 13500, 3000, 19000, 700, 14900, 20400), 700);
      SCOPED_TRACE("geo2");
      SameAsPointByPoint(geo2, gsPL, im, sign, Scatter(600, 44, 48, 21, 29), 600);
      SameAsPointByPoint(geo2, gsPL, im, sign,
                         Scatter(600, 44, 48, 21, 29, 257, std::numeric_limits<double>::quiet_NaN(), 25), 257);
      SameAsPointByPoint(geo2, gsPL, im, sign, Scatter(600, 44, 48, 21, 29, 0, 60, 25), 0);
      SCOPED_TRACE("dateline");
      SameAsPointByPoint(dateline, gsH, im, sign, across, 800);
      SCOPED_TRACE("gtx");
      SameAsPointByPoint(gtx, gsH, im, sign, world, 900);
      SCOPED_TRACE("globe");
      SameAsPointByPoint(global, gsH, im, sign, poles, 900);
      // The national grids: the quasigeoid (steps that are not whole
      // numbers) and the plane shifts.
      SCOPED_TRACE("national");
      const QString nat = plovit::test::SourceDir() + "/data/Transformations/";
      SameAsPointByPoint(nat + "EGG97_QGRJ.GRD", gsH, im, sign, Scatter(1000, 44, 48, 21, 29), 1000);
      SameAsPointByPoint(nat + "ETRS89_KRASOVSCHI42_2DJ.GRD", gsNE, im, sign,
                         Scatter(1000, 350000, 650000, 350000, 650000), 1000);
    }
  }
}

namespace {

// The bicubic patch's sum as a double loop: over i, then j, (a · u^i) · t^j
// with the powers built by repeated products from 1.
double LoopBicubic(const double* a, double u, double t) {
  double s = 0, ui = 1;
  for (int i = 0; i < 4; ++i, ui *= u) {
    double tj = 1;
    for (int j = 0; j < 4; ++j, tj *= t) s += a[i * 4 + j] * ui * tj;
  }
  return s;
}

}  // namespace

TEST(CalcGridBatches, BicubicSumsGiveTheLoopsBits) {
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> coef(-3, 3), off(-0.2, 1.2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Patches with ordinary values, values near 1e300 and below 1e-300,
  // signed zeros, an infinity and a NaN; offsets inside and outside 0..1.
  std::vector<std::vector<double>> patches;
  for (int p = 0; p < 60; ++p) {
    std::vector<double> a(16);
    for (double& v : a) v = coef(gen) * (p % 6 == 1 ? 1e300 : p % 6 == 2 ? 1e-305 : 1);
    if (p % 6 == 3) a[0] = -0.0, a[5] = 0.0;
    if (p % 6 == 4) a[7] = inf;
    if (p % 6 == 5) a[11] = nan;
    patches.push_back(a);
  }
  const double offsets[] = {0.0, -0.0, 1.0, 0.5, 1e-17, tiny, 0.999999999999, -0.2, 1.2};
  int differ = 0, cases = 0;
  auto same = [&](double a, double b) {
    ++cases;
    if (std::isnan(a) && std::isnan(b)) return;
    if (!SameBits(a, b)) ++differ;
  };
  for (std::size_t p = 0; p < patches.size(); ++p)
    for (std::size_t k = 0; k < 200; ++k) {
      const double u = k < 81 ? offsets[k % 9] : off(gen), t = k < 81 ? offsets[k / 9] : off(gen);
      const double* a = patches[p].data();
      const double* b = patches[(p + 7) % patches.size()].data();
      const double ref = LoopBicubic(a, u, t), refB = LoopBicubic(b, t, u);
      same(geogrid::BicubicEval(a, u, t), ref);
      double r2[2];
      geogrid::BicubicEval2(a, u, t, b, t, u, r2[0], r2[1]);
      same(r2[0], ref), same(r2[1], refB);
      const double* a4[4] = {a, b, b, a};
      const double u4[4] = {u, t, u, t}, t4[4] = {t, u, -t, 1 - u};
      double r4[4];
      geogrid::BicubicEval4(a4, u4, t4, r4);
      for (int q = 0; q < 4; ++q) same(r4[q], LoopBicubic(a4[q], u4[q], t4[q]));
    }
  EXPECT_EQ(differ, 0) << "of " << cases;
}

namespace {

std::unique_ptr<TCalcModel> National(bool reversed) {
  const QString dir = plovit::test::SourceDir() + "/data/Transformations";
  auto cm = std::make_unique<TCalcModel>(puMeter, reversed, false, false, 0, 0, dir, dir);
  int v = 0;
  bool exists = false, verr = false;
  if (!cm->AddModelAndCooOpsFromFile(dir + "/Romania.xml", 1, v, exists, verr)) return nullptr;
  return cm->ModelIsValid() ? std::move(cm) : nullptr;
}

// 1500 points inside both national grids (ETRS89 latitude, longitude,
// height), an information line every 97; point `bad` (when >= 0) at (lat, lon).
std::vector<PtCoorec> EtrsPoints(int bad, double lat, double lon) {
  std::mt19937_64 gen(70);
  std::uniform_real_distribution<double> ula(44.5, 47.5), ulo(22, 27.5);
  std::vector<PtCoorec> pts;
  for (int i = 0; i < 1500; ++i) {
    PtCoorec p;
    p.GridPos = i + 1;
    p.DP = QStringLiteral("P%1").arg(i);
    p.X = ula(gen), p.Y = ulo(gen), p.Z = 100 + i % 300;
    if (i == bad) p.X = lat, p.Y = lon;
    pts.push_back(p);
  }
  return pts;
}

void AddAll(TCalcModel& cm, const std::vector<PtCoorec>& pts) {
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i % 97 == 5) cm.AddPoint(0, QString(), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("# %1").arg(i));
    const PtCoorec& p = pts[i];
    cm.AddPoint(p.GridPos, p.DP, p.X, p.Y, p.Z, QString(), false, QString());
  }
}

void ExpectSameRun(TCalcModel& batched, TCalcModel& single) {
  EXPECT_EQ(batched.MsgErr(), single.MsgErr());
  EXPECT_EQ(batched.TxtErr(), single.TxtErr());
  EXPECT_EQ(batched.ErrGridPos(), single.ErrGridPos());
  EXPECT_EQ(batched.ErrCooOpName(), single.ErrCooOpName());
  EXPECT_EQ(batched.PointsIsChanged(), single.PointsIsChanged());
  ASSERT_EQ(batched.CountPoint(), single.CountPoint());
  int differ = 0;
  for (int i = 0; i < batched.CountPoint(); ++i) {
    const TPntList& a = batched.PntList();
    const TPntList& b = single.PntList();
    if (a.IsInfoLine(i) != b.IsInfoLine(i) || !SameBits(a.X(i), b.X(i)) || !SameBits(a.Y(i), b.Y(i)) ||
        !SameBits(a.Z(i), b.Z(i)))
      ++differ;
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace

TEST(CalcGridBatches, NationalModelBothWaysGivesThePointByPointBits) {
  struct Case {
    int bad;
    double lat, lon;
    const char* step;  // a part of the name of the operation the point fails in
  };
  // Beyond the quasigeoid (the reversed chain's first step), and inside it
  // but beyond the national plane grid (its last step).
  const Case cases[] = {{-1, 0, 0, ""},
                        {300, 60, 25, "Black Sea 1975"},
                        {1000, 48.6, 20.0, "Stereo 70 corrected"},
                        {0, 60, 25, "Black Sea 1975"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    const std::vector<PtCoorec> etrs = EtrsPoints(c.bad, c.lat, c.lon);
    auto batched = National(true), single = National(true);
    ASSERT_TRUE(batched && single);
    AddAll(*batched, etrs);
    AddAll(*single, etrs);
    int calls = 0;
    batched->Calculate(nullptr, nullptr, nullptr, false);
    single->Calculate([&](int) { ++calls; }, nullptr, nullptr, false);
    if (c.bad != 0) {
      EXPECT_GT(calls, 0);  // the per-point way ran
    }
    ExpectSameRun(*batched, *single);
    EXPECT_EQ(batched->MsgErr() != 0, c.bad >= 0);
    if (c.bad >= 0) {
      EXPECT_EQ(batched->ErrGridPos(), c.bad + 1);
      EXPECT_EQ(batched->MsgErr(), kErrGridBase + int(geogrid::kGridOutside));
      EXPECT_TRUE(batched->ErrCooOpName().contains(QString::fromUtf8(c.step)))
          << batched->ErrCooOpName().toStdString();
      continue;
    }
    // Back the other way: Stereo 70 in, the inverse of the plane grid
    // iterated point by point inside the batch.
    std::vector<PtCoorec> s70;
    for (int i = 0; i < batched->CountPoint(); ++i)
      if (!batched->PntList().IsInfoLine(i)) s70.push_back(batched->GetPoint(i));
    s70[777].X = 5e6;  // beyond the plane grid: the direct chain's first step
    for (const bool withBad : {false, true}) {
      SCOPED_TRACE(withBad);
      std::vector<PtCoorec> in = s70;
      if (!withBad) in[777] = s70[776];
      auto direct = National(false), directSingle = National(false);
      ASSERT_TRUE(direct && directSingle);
      AddAll(*direct, in);
      AddAll(*directSingle, in);
      direct->Calculate(nullptr, nullptr, nullptr, false);
      directSingle->Calculate([](int) {}, nullptr, nullptr, false);
      ExpectSameRun(*direct, *directSingle);
      EXPECT_EQ(direct->MsgErr() != 0, withBad);
      if (withBad) {
        EXPECT_EQ(direct->ErrGridPos(), in[777].GridPos);
      }
    }
  }
}

// A calculation of one point (a caller going point by point) gives the bits
// a batch of many gives that point, both ways through the national model,
// and a point outside the grids alone fails as it does at the head of a
// batch: the same error, its coordinates left as they were.
TEST(CalcGridBatches, OnePointAloneGivesTheBitsOfTheBatch) {
  std::vector<PtCoorec> in = EtrsPoints(-1, 0, 0);
  in.resize(300);
  for (const bool reversed : {true, false}) {
    SCOPED_TRACE(reversed);
    auto many = National(reversed), one = National(reversed);
    ASSERT_TRUE(many && one);
    for (const PtCoorec& p : in) many->AddPoint(p.GridPos, p.DP, p.X, p.Y, p.Z, QString(), false, QString());
    many->Calculate(nullptr, nullptr, nullptr, false);
    ASSERT_EQ(many->MsgErr(), 0) << many->TxtErr().toStdString();
    int differ = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      one->PntList().Clear();
      one->AddPoint(in[i].GridPos, in[i].DP, in[i].X, in[i].Y, in[i].Z, QString(), false, QString());
      one->Calculate(nullptr, nullptr, nullptr, false);
      const TPntList& a = many->PntList();
      const TPntList& b = one->PntList();
      if (one->MsgErr() != 0 || !SameBits(a.X(int(i)), b.X(0)) || !SameBits(a.Y(int(i)), b.Y(0)) ||
          !SameBits(a.Z(int(i)), b.Z(0)))
        ++differ;
    }
    EXPECT_EQ(differ, 0);
    // Outside: beyond the quasigeoid reversed, beyond the plane grid direct.
    PtCoorec out;
    out.DP = QStringLiteral("OUT"), out.X = reversed ? 60.0 : 5e6, out.Y = 25, out.Z = 100;
    auto head = National(reversed);
    ASSERT_TRUE(head);
    head->AddPoint(7, out.DP, out.X, out.Y, out.Z, QString(), false, QString());
    for (const PtCoorec& p : in) head->AddPoint(p.GridPos, p.DP, p.X, p.Y, p.Z, QString(), false, QString());
    head->Calculate(nullptr, nullptr, nullptr, false);
    one->PntList().Clear();
    one->AddPoint(7, out.DP, out.X, out.Y, out.Z, QString(), false, QString());
    one->Calculate(nullptr, nullptr, nullptr, false);
    EXPECT_EQ(one->MsgErr(), kErrGridBase + int(geogrid::kGridOutside));
    EXPECT_EQ(one->MsgErr(), head->MsgErr());
    EXPECT_EQ(one->TxtErr(), head->TxtErr());
    EXPECT_EQ(one->TxtErr(), QString::fromLatin1(reversed ? "OUT; h=*Error*" : "OUT; (N,E)=*Error*"));
    EXPECT_EQ(one->ErrGridPos(), 7);
    EXPECT_EQ(one->ErrCooOpName(), head->ErrCooOpName());
    EXPECT_TRUE(SameBits(one->PntList().X(0), out.X) && SameBits(one->PntList().Y(0), out.Y) &&
                SameBits(one->PntList().Z(0), out.Z));
    // The direct chain's points come back for the other way.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = many->GetPoint(int(i));
  }
}

// A point calculated alone with nothing reported takes a way of its own: it
// must end as the same point does on the step-by-step way a progress report
// takes, point after point on one calculator each: the same bits, and where
// a later step refuses the point, the same error with the outputs of the
// steps before it kept in the list (and a good point after it unharmed).
TEST(CalcGridBatches, OnePointAloneEndsAsTheStepByStepWay) {
  struct Case {
    bool reversed;
    double x, y;
    int code;  // expected calculator code (0: transformed)
  };
  const int outside = kErrGridBase + int(geogrid::kGridOutside);
  const Case cases[] = {
      {true, 46.2, 24.1, 0},         // inside every grid
      {true, 48.6, 20.0, outside},   // through the quasigeoid, sterea and Helmert; beyond the plane grid
      {true, 45.7, 26.3, 0},         // after a refusal: the grid answers again
      {true, 60.0, 25.0, outside},   // beyond the quasigeoid (the first step)
      {false, 520000.0, 400000.0, 0},
      {false, 5e6, 400000.0, outside},  // beyond the plane grid (the first step)
      {false, 380000.0, 610000.0, 0},
  };
  std::unique_ptr<TCalcModel> alone[2] = {National(false), National(true)};
  std::unique_ptr<TCalcModel> stepwise[2] = {National(false), National(true)};
  ASSERT_TRUE(alone[0] && alone[1] && stepwise[0] && stepwise[1]);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    TCalcModel& a = *alone[c.reversed ? 1 : 0];
    TCalcModel& s = *stepwise[c.reversed ? 1 : 0];
    for (TCalcModel* m : {&a, &s}) {
      m->PntList().Clear();
      m->SetPointsIsChanged(false);
      m->AddPoint(9, QStringLiteral("Q"), c.x, c.y, 150.25, QString(), false, QString());
    }
    a.Calculate(nullptr, nullptr, nullptr, false);
    int calls = 0;
    s.Calculate([&](int) { ++calls; }, nullptr, nullptr, false);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(a.MsgErr(), c.code) << a.TxtErr().toStdString();
    ExpectSameRun(s, a);
    if (c.code != 0) {
      EXPECT_EQ(a.ErrGridPos(), 9);
      // A point refused by the first step is left as it came; one refused
      // later holds what the steps before gave.
      const bool first = c.reversed ? c.x == 60.0 : c.x == 5e6;
      EXPECT_EQ(a.PointsIsChanged(), !first);
      EXPECT_EQ(SameBits(a.PntList().X(0), c.x), first);
    }
  }
}
