// The typed-value formatters (a real cell's display text, the fixed writer of
// the angle and edit controls, the real edit itself) checked against the
// independent python3 model of the program's number format on 100 000 values.
#include <gtest/gtest.h>

#include "PlovitTest.h"

#include <bit>
#include <cinttypes>
#include <cmath>
#include <random>

#include "CellFormat.h"
#include "EditReal.h"
#include "FctStr.h"
#include "UtilComp.h"

using namespace plovit;

namespace {
void AddLine(QByteArray& in, double y, int dec, const QString& fixed) {
  char head[40];
  std::snprintf(head, sizeof head, "%016" PRIx64 " %d\t", std::bit_cast<uint64_t>(y), dec);
  in += head;
  in += RealToStrGen(y).toUtf8() + '\t' + fixed.toUtf8() + '\n';
}
}  // namespace

TEST(TypedValueFormatters, AgreeWithTheDecimalModel) {
  PLOVIT_REQUIRE_TOOL("python3");
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> unit(0, 1);
  QByteArray in;
  TCellFormat cell;
  cell.CellType = ctReal;
  TEditReal edit;
  edit.SetValueReal(0);
  int count = 0;
  for (int i = 0; i < 100000; ++i) {
    double x;
    switch (i % 4) {
      case 0: x = std::pow(10.0, unit(rng) * 24 - 8) * (i % 8 ? 1 : -1); break;
      case 1: {  // decimal ties at the requested decimals
        const double k = double(int64_t(rng() % 2000001) - 1000000);
        x = (k + 0.5) / std::pow(10.0, int(rng() % 7));
        break;
      }
      case 2: x = double(int64_t(rng() % 2000000001) - 1000000000) / std::pow(10.0, int(rng() % 9)); break;
      default: x = (unit(rng) - 0.5) * 1e6; break;
    }
    const int dec = int(rng() % 9);
    // What a user types is the program's own text of the value.
    const QString text = RealToStrGen(x);
    const double y = StrToRealZ(text);
    cell.NrZecReal = static_cast<uint8_t>(dec);
    AddLine(in, y, dec, cell.FormatText(text));
    AddLine(in, y, dec, FormatRealFixDot(y, 1, dec));
    if (std::fabs(y) < 1e15 && i % 10 == 0) {
      edit.Options().SetNoDec(dec);
      edit.SetValueReal(y);
      AddLine(in, y, dec, edit.text());
    }
    count += 2;
  }
  ASSERT_GE(count, 200000);
  const QString script = test::SourceDir() + QStringLiteral("/common/tests/numfmt_model.py");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {script}, in, 240000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  EXPECT_EQ(r.exitCode, 0) << r.out.left(2000).constData() << r.err.constData();
  EXPECT_TRUE(r.out.contains(" 0 failed")) << r.out.left(2000).constData();
}
