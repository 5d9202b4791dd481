// Grid files in memory: one copy of a file's bytes shared by every stream open
// on it and dropped with the last; a changed file read afresh; large files
// read by blocks give the same bytes; the national model gives the very
// same results whichever way its grids are read; and a grid's table of the
// cells it has read gives the bits a fresh read gives.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "CalcModel.h"
#include "GeoGridBase.h"
#include "GridFileGRD.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix;
using coordix::geogrid::TGridStream;
using coordix::geogrid::TGridFileGRD_1D;
using coordix::geogrid::TGridFileGRD_2D;
namespace gg = coordix::geogrid;

namespace {

void WriteBytes(const QString& path, const std::vector<unsigned char>& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())), qint64(b.size()));
}

std::vector<unsigned char> RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<unsigned char> b(n);
  for (auto& c : b) c = static_cast<unsigned char>(rng());
  return b;
}

// Restores the in-memory limit at the end of a test.
struct LimitGuard {
  std::int64_t saved = TGridStream::InMemoryLimit();
  ~LimitGuard() { TGridStream::InMemoryLimit() = saved; }
};

}  // namespace

TEST(GridCache, OneCopySharedWhileOpenAndRereadWhenChanged) {
  QTemporaryDir dir;
  const QString p = dir.filePath("g.bin");
  WriteBytes(p, RandomBytes(5000, 1));
  const int before = TGridStream::CachedFileCount();
  {
    TGridStream a, b;
    ASSERT_TRUE(a.Open(p));
    ASSERT_TRUE(b.Open(p));
    ASSERT_NE(a.Data(), nullptr);
    EXPECT_EQ(a.Data(), b.Data());
    EXPECT_EQ(TGridStream::CachedFileCount(), before + 1);
    a.Close();
    EXPECT_EQ(TGridStream::CachedFileCount(), before + 1);  // b still holds it
  }
  EXPECT_EQ(TGridStream::CachedFileCount(), before);

  TGridStream old;
  ASSERT_TRUE(old.Open(p));
  const auto fresh = RandomBytes(6000, 2);
  WriteBytes(p, fresh);
  TGridStream now;
  ASSERT_TRUE(now.Open(p));
  EXPECT_NE(now.Data(), old.Data());
  ASSERT_EQ(now.Size(), 6000);
  unsigned char got[16];
  ASSERT_TRUE(now.ReadAt(5984, got, 16));
  EXPECT_EQ(std::vector<unsigned char>(got, got + 16),
            std::vector<unsigned char>(fresh.end() - 16, fresh.end()));
  // Reads past the end are refused either way.
  EXPECT_FALSE(now.ReadAt(5990, got, 16));
  EXPECT_FALSE(now.ReadAt(-1, got, 1));
}

TEST(GridCache, BlockReadsGiveTheFileBytes) {
  LimitGuard guard;
  TGridStream::InMemoryLimit() = 1000;
  QTemporaryDir dir;
  const QString p = dir.filePath("big.bin");
  // More blocks than the cache has slots, so that slots are reused.
  const std::size_t size = std::size_t(TGridStream::kGridBlockSize) * (TGridStream::kGridBlockSlots + 3) + 123;
  const auto bytes = RandomBytes(size, 3);
  WriteBytes(p, bytes);
  TGridStream s;
  ASSERT_TRUE(s.Open(p));
  EXPECT_EQ(s.Data(), nullptr);
  std::mt19937_64 rng(4);
  std::vector<unsigned char> buf(3 * TGridStream::kGridBlockSize);
  for (int k = 0; k < 2000; ++k) {
    const std::int64_t n = k % 50 == 0 ? std::int64_t(buf.size()) : std::int64_t(rng() % 40);
    const std::int64_t pos = std::int64_t(rng() % (size - std::size_t(n) + 1));
    ASSERT_TRUE(s.ReadAt(pos, buf.data(), n));
    ASSERT_TRUE(std::equal(buf.begin(), buf.begin() + n, bytes.begin() + pos)) << pos << " " << n;
  }
  EXPECT_FALSE(s.ReadAt(std::int64_t(size) - 3, buf.data(), 4));
}

TEST(GridCache, NationalModelSameResultsInMemoryAndByBlocks) {
  const QString dir = plovit::test::SourceDir() + "/data/Transformations";
  auto run = [&](bool reversed) {
    auto cm = std::make_unique<TCalcModel>(puMeter, reversed, false, false, 0, 0, dir, dir);
    int v = 0;
    bool exists = false, verr = false;
    EXPECT_TRUE(cm->AddModelAndCooOpsFromFile(dir + "/Romania.xml", 1, v, exists, verr));
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 2000; ++i) {
      if (reversed)
        cm->AddPoint(i + 1, {}, 44 + 3.5 * u(rng), 21 + 7 * u(rng), 100 * u(rng), {}, false, {});
      else
        cm->AddPoint(i + 1, {}, 200000 + 500000 * u(rng), 300000 + 350000 * u(rng), 100 * u(rng),
                     {}, false, {});
    }
    cm->Calculate(nullptr, nullptr, nullptr, false);
    std::vector<double> out;
    for (int i = 0; i < cm->CountPoint(); ++i) {
      const PtCoorec p = cm->GetPoint(i);
      out.insert(out.end(), {p.X, p.Y, p.Z});
    }
    return out;
  };
  for (bool reversed : {false, true}) {
    const auto inMemory = run(reversed);
    LimitGuard guard;
    TGridStream::InMemoryLimit() = 0;
    const auto byBlocks = run(reversed);
    ASSERT_EQ(inMemory.size(), 6000u);
    EXPECT_EQ(inMemory, byBlocks) << (reversed ? "reversed" : "direct");
  }
}

namespace {

// Points of a grid that come back to the same cells: cells drawn at random,
// several points in each, in shuffled order.
std::vector<std::pair<double, double>> PointsInCells(const coordix::geogrid::TGridBaseProp& g,
                                                     unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::pair<double, double>> pts;
  for (int cell = 0; cell < 150; ++cell) {
    const double cx = g.LimMinX + (g.LimMaxX - g.LimMinX) * u(rng);
    const double cy = g.LimMinY + (g.LimMaxY - g.LimMinY) * u(rng);
    for (int k = 0; k < 8; ++k)
      pts.emplace_back(std::clamp(cx + g.stepX * (u(rng) - 0.5), g.LimMinX, g.LimMaxX),
                       std::clamp(cy + g.stepY * (u(rng) - 0.5), g.LimMinY, g.LimMaxY));
  }
  std::shuffle(pts.begin(), pts.end(), rng);
  return pts;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

TEST(GridCache, CellTableGivesTheBitsOfAFreshRead) {
  const QString real = plovit::test::SourceDir() + "/data/Transformations/";
  QTemporaryDir dir;
  // Two synthetic shift grids of one geometry and other values, for the
  // methods the real grids do not use.
  auto field = [](double scale) {
    return [scale](double x, double y, int k) { return scale * (std::sin(x / 3 + k) + std::cos(y / 5) * x / 7); };
  };
  const QString synthA = gridtest::Write(dir, "a.grd", gridtest::AncpiGrd(0, 40, 0, 30, 1, 1, 2, field(1)));
  const QString synthB = gridtest::Write(dir, "b.grd", gridtest::AncpiGrd(0, 40, 0, 30, 1, 1, 2, field(-3)));

  // One value a node: the quasigeoid.
  {
    TGridFileGRD_1D kept(gg::imBicubicSpline);
    kept.InitGridFile(real + "EGG97_QGRJ.GRD");
    ASSERT_EQ(kept.MsgErr, 0);
    for (const auto& [x, y] : PointsInCells(kept, 3)) {
      TGridFileGRD_1D fresh(gg::imBicubicSpline);
      fresh.InitGridFile(real + "EGG97_QGRJ.GRD");
      double a = 0, b = 0;
      kept.doInterpolation(x, y, a);
      fresh.doInterpolation(x, y, b);
      ASSERT_EQ(kept.MsgErr, 0);
      ASSERT_EQ(Bits(a), Bits(b)) << x << " " << y;
    }
  }
  // Two values a node, every method; a grid set up again on another file
  // forgets the cells of the first.
  struct Case {
    QString file, again;
    gg::TInterpolMeth m;
  };
  for (const Case& c : {Case{real + "ETRS89_KRASOVSCHI42_2DJ.GRD", {}, gg::imBicubicSpline},
                        Case{synthA, synthB, gg::imBilinear}, Case{synthA, synthB, gg::imBiquadratic},
                        Case{synthA, synthB, gg::imBicubicSpline}}) {
    TGridFileGRD_2D kept(c.m);
    kept.InitGridFile(c.file);
    ASSERT_EQ(kept.MsgErr, 0);
    const auto pts = PointsInCells(kept, 7);
    // The real grid has nodes without data near its edges: a point refused
    // by a fresh read is refused the same way.
    auto check = [&](const QString& file) {
      std::size_t read = 0;
      for (const auto& [x, y] : pts) {
        TGridFileGRD_2D fresh(c.m);
        fresh.InitGridFile(file);
        double a[2] = {0, 0}, b[2] = {0, 0};
        kept.MsgErr = 0;
        kept.doInterpolation(x, y, a[0], a[1]);
        fresh.doInterpolation(x, y, b[0], b[1]);
        ASSERT_EQ(kept.MsgErr, fresh.MsgErr) << x << " " << y;
        read += kept.MsgErr == 0;
        ASSERT_EQ(Bits(a[0]), Bits(b[0])) << c.m << " " << x << " " << y;
        ASSERT_EQ(Bits(a[1]), Bits(b[1])) << c.m << " " << x << " " << y;
      }
      EXPECT_GT(read, pts.size() / 2);
    };
    check(c.file);
    if (c.again.isEmpty()) continue;
    kept.InitGridFile(c.again);
    ASSERT_EQ(kept.MsgErr, 0);
    check(c.again);
  }
}

TEST(GridCache, CellsWithoutDataAreRefusedEachTime) {
  QTemporaryDir dir;
  // Node (2, 1) has no data: the cells whose windows hold it are refused,
  // however often they are asked for, and their neighbours still read.
  const QString p = gridtest::Write(dir, "n.grd", gridtest::AncpiGrd(0, 6, 0, 4, 1, 1, 2, [](double x, double y, int k) {
    return x == 2 && y == 1 ? 999.0 : x + 10 * y + k;
  }));
  TGridFileGRD_2D g(gg::imBilinear);
  g.InitGridFile(p);
  ASSERT_EQ(g.MsgErr, 0);
  for (int round = 0; round < 3; ++round) {
    double dX = -1, dY = -1;
    g.MsgErr = 0;
    g.doInterpolation(4.5, 2.5, dX, dY);
    EXPECT_EQ(g.MsgErr, 0);
    EXPECT_DOUBLE_EQ(dX, 4.5 + 25);
    g.doInterpolation(2.5, 0.5, dX, dY);
    EXPECT_EQ(g.MsgErr, gg::kGridWindow);
    EXPECT_EQ(dX, 0);
    EXPECT_EQ(dY, 0);
  }
}

// A one-value grid held in memory hands a point at a time its bicubic window
// straight from the file's bytes: it must answer every point as the same
// grid read by blocks does (the general way), with the same bits and the
// same refusals: windows holding a node without data, points beyond the
// limits, points on the last rows and columns the limits allow.
TEST(GridCache, HeightGridFromItsBytesAnswersAsReadByBlocks) {
  QTemporaryDir dir;
  const QString p = gridtest::Write(dir, "h.grd", gridtest::AncpiGrd(10, 30, 40, 55, 0.5, 0.25, 1, [](double x, double y, int) {
    if ((x == 17 && y == 45) || (x == 25.5 && y == 51.5)) return 999.0;
    return 30 + std::sin(x / 3) * 4 + std::cos(y / 2) * x / 9;
  }));
  TGridFileGRD_1D inMemory(gg::imBicubicSpline);
  inMemory.InitGridFile(p);
  ASSERT_EQ(inMemory.MsgErr, 0);
  ASSERT_NE(inMemory.NodeBytes(), nullptr);
  LimitGuard guard;
  TGridStream::InMemoryLimit() = 0;
  TGridFileGRD_1D byBlocks(gg::imBicubicSpline);
  byBlocks.InitGridFile(p);
  ASSERT_EQ(byBlocks.MsgErr, 0);
  ASSERT_EQ(byBlocks.NodeBytes(), nullptr);
  std::vector<std::pair<double, double>> pts = PointsInCells(inMemory, 11);
  std::mt19937_64 rng(12);
  std::uniform_real_distribution<double> ux(9, 31), uy(39, 56);
  for (int i = 0; i < 400; ++i) pts.emplace_back(ux(rng), uy(rng));
  for (double x : {inMemory.LimMinX, inMemory.LimMaxX, 17.1, 25.4})
    for (double y : {inMemory.LimMinY, inMemory.LimMaxY, 45.1, 51.4}) pts.emplace_back(x, y);
  int read = 0, noData = 0, outside = 0;
  for (const auto& [x, y] : pts) {
    double a = -1, b = -1;
    inMemory.MsgErr = byBlocks.MsgErr = 0;
    inMemory.doInterpolation(x, y, a);
    byBlocks.doInterpolation(x, y, b);
    ASSERT_EQ(inMemory.MsgErr, byBlocks.MsgErr) << x << " " << y;
    ASSERT_EQ(Bits(a), Bits(b)) << x << " " << y;
    read += inMemory.MsgErr == 0;
    noData += inMemory.MsgErr == gg::kGridWindow;
    outside += inMemory.MsgErr == gg::kGridOutside;
  }
  EXPECT_GT(read, 1000);
  EXPECT_GT(noData, 10);
  EXPECT_GT(outside, 20);
}
