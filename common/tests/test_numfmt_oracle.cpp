// The general and fixed number forms compared with a python3 decimal model on
// more than 100 000 doubles: random bit patterns (NaN, infinities,
// subnormals), zeros, ties, values near 1e16 and near 1e-4, decimal-looking
// values and a log-uniform spread.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "FctStr.h"
#include "PlovitTest.h"
#include "WinFct.h"
#include "TestDataDir.h"

using namespace plovit;

namespace {

void AddLine(QByteArray& out, double x, int dec) {
  out += QByteArray::number(qulonglong(std::bit_cast<uint64_t>(x)), 16);
  out += ' ';
  out += QByteArray::number(dec);
  out += '\t';
  out += RealToStrGen(x).toLatin1();
  out += '\t';
  out += RealToStrFix(x, dec).toLatin1();
  out += '\n';
}

}  // namespace

TEST(NumberFormatOracle, GeneralAndFixedFormsAgreeWithDecimalModel) {
  PLOVIT_REQUIRE_TOOL("python3");
  SetProgramFormat();
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<int> decs(0, 10);
  std::uniform_real_distribution<double> unit(0, 1);
  QByteArray in;
  int count = 0;
  auto add = [&](double x) {
    AddLine(in, x, decs(rng));
    ++count;
  };
  const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(), 2.225073858507201e-308,
                             std::numeric_limits<double>::max(), 1e16, 1e-4, 9999999999999999.0,
                             9999999999999998.0, 0.5, -0.5, 2.5, 12.5, 2.675, 0.125};
  for (double x : specials)
    for (int d = 0; d <= 10; ++d) {
      AddLine(in, x, d);
      ++count;
    }
  for (int i = 0; i < 30000; ++i) add(std::bit_cast<double>(rng()));                      // any pattern
  for (int i = 0; i < 5000; ++i) add(std::bit_cast<double>(rng() & 0x800FFFFFFFFFFFFFull));  // subnormals
  for (int i = 0; i < 15000; ++i) {  // decimal ties at the requested decimals
    const int d = decs(rng);
    const double k = double(int64_t(rng() % 2000001) - 1000000);
    const double x = (k + (k < 0 ? -0.5 : 0.5)) / std::pow(10.0, d);
    AddLine(in, x, d);
    ++count;
  }
  for (int i = 0; i < 5000; ++i) {  // binary ties: odd multiples of 2^-k
    const double x = double((int64_t(rng() % 20001) - 10000) | 1) / double(1 << (1 + rng() % 10));
    add(x);
  }
  for (int i = 0; i < 10000; ++i) {  // near 1e16
    double x = 1e16;
    const int steps = int(rng() % 64) - 32;
    for (int s = 0; s < std::abs(steps); ++s) x = std::nextafter(x, steps < 0 ? 0.0 : 1e300);
    if (i % 3 == 0) x = 1e16 * (1 + (unit(rng) - 0.5) * 1e-14);
    add(i % 2 ? x : -x);
  }
  for (int i = 0; i < 10000; ++i) {  // near 1e-4
    double x = 1e-4;
    const int steps = int(rng() % 64) - 32;
    for (int s = 0; s < std::abs(steps); ++s) x = std::nextafter(x, steps < 0 ? 0.0 : 1.0);
    if (i % 3 == 0) x = 1e-4 * (1 + (unit(rng) - 0.5) * 1e-14);
    add(i % 2 ? x : -x);
  }
  for (int i = 0; i < 15000; ++i) {  // decimal-looking values
    const double x = double(int64_t(rng() % 2000000001) - 1000000000) / std::pow(10.0, int(rng() % 9));
    add(x);
  }
  for (int i = 0; i < 10000; ++i) add(std::pow(10.0, unit(rng) * 60 - 30) * (i % 2 ? 1 : -1));
  ASSERT_GE(count, 100000);
  const QString script = test::TestDataDir() + QStringLiteral("/numfmt_model.py");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {script}, in, 240000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(r.out.contains(" 0 failed")) << r.out.constData();
}
