// Grid files in memory: one copy of a file's bytes shared by every stream open
// on it and dropped with the last; a changed file read afresh; large files
// read by blocks give the same bytes; and the national model gives the very
// same results whichever way its grids are read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <vector>

#include "CalcModel.h"
#include "GeoGridBase.h"
#include "PlovitTest.h"

using namespace coordix;
using coordix::geogrid::TGridStream;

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
