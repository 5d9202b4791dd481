// Numbers from 1 up to 1e15 (coordinates, lengths, areas) are rounded to their
// 16 significant digits in integer arithmetic. The digits must be exactly those
// of the correctly rounded conversion (halves to even on the exact binary
// value): checked here against std::to_chars on millions of values, the exact
// ties among them, and the fixed forms against the python3 decimal model.
// PLOVIT_NUMFMT_COUNT sets how many values the first check takes (half a
// million unless told; twelve million were checked when the routine came).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "FctStr.h"
#include "PlovitTest.h"
#include "WinFct.h"
#include "TestDataDir.h"

using namespace plovit;

namespace {

// The general form of a value of 1 <= |x| < 1e16 written plainly from the
// correctly rounded 16 significant digits: what RealToStrGen must give.
std::string GeneralByToChars(double x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 15);
  const std::string t(buf, r.ptr);
  const std::size_t ePos = t.find('e');
  std::string digits = t.substr(0, 1) + t.substr(2, ePos - 2);
  const int exp = std::stoi(t.substr(ePos + 1)) + 1;  // integer digits
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  std::string s = x < 0 ? "-" : "";
  if (int(digits.size()) <= exp) return s + digits + std::string(std::size_t(exp) - digits.size(), '0');
  return s + digits.substr(0, std::size_t(exp)) + "." + digits.substr(std::size_t(exp));
}

// Values of every kind in [1, 1e15), both signs; ties: exactly halfway
// between two 16-digit decimals, t / 2^(17 - e) with t odd and e integer
// digits.
template <class Fn>
void ForSpread(std::mt19937_64& rng, int count, Fn&& fn) {
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < count; ++i) {
    double x = 0;
    switch (i % 6) {
      case 0: x = std::pow(10.0, unit(rng) * 15); break;  // log-uniform
      case 1: {                                           // any bit pattern in the range
        const uint64_t lo = std::bit_cast<uint64_t>(1.0), hi = std::bit_cast<uint64_t>(1e15);
        x = std::bit_cast<double>(lo + rng() % (hi - lo));
        break;
      }
      case 2: {  // the exact ties
        const int e = 1 + int(rng() % 15);
        const double scale = std::ldexp(1.0, 17 - e);
        const uint64_t lo = uint64_t(std::pow(10.0, e - 1) * scale), hi = uint64_t(std::pow(10.0, e) * scale);
        x = double((lo + rng() % (hi - lo)) | 1) / scale;
        break;
      }
      case 3: {  // next to a power of ten
        x = std::pow(10.0, double(rng() % 16));
        for (int s = int(rng() % 8); s > 0; --s) x = std::nextafter(x, (i & 8) ? 0.0 : 1e300);
        break;
      }
      case 4:  // coordinates with many decimals
        x = double(rng() % 900000000000000ull) / std::pow(10.0, int(rng() % 10)) + 1;
        break;
      default:  // degrees
        x = 20 + unit(rng) * 30;
        break;
    }
    if (!(x >= 1 && x < 1e15)) continue;
    fn((rng() & 1) ? -x : x);
  }
}

// Checks (x, dec) against its two texts.
using TCheck = std::function<void(double x, int dec)>;

// Runs values(check) under each decimal separator (a point, a comma and one
// beyond ASCII), check comparing the two texts texts(x, dec) gives (ours,
// then the one it must equal); returns how many differed, the first ten
// reported.
int CountDiffering(const std::function<std::pair<QString, QString>(double, int)>& texts,
                   const std::function<void(const TCheck&)>& values) {
  int differ = 0;
  for (const QChar sep : {QChar(u'.'), QChar(u','), QChar(0x066B)}) {
    SetProgramFormat();
    FormatSettings().DecimalSeparator = sep;
    values([&](double x, int dec) {
      const auto [got, want] = texts(x, dec);
      if (got != want && ++differ <= 10)
        ADD_FAILURE() << std::bit_cast<uint64_t>(x) << " dec " << dec << ": " << got.toStdString()
                      << " != " << want.toStdString();
    });
  }
  SetProgramFormat();
  return differ;
}

}  // namespace

TEST(NumberFormatInteger, SixteenDigitsAreThoseOfTheCorrectlyRoundedConversion) {
  SetProgramFormat();
  std::mt19937_64 rng(20261218);
  const int count = qEnvironmentVariableIntValue("PLOVIT_NUMFMT_COUNT") > 0
                        ? qEnvironmentVariableIntValue("PLOVIT_NUMFMT_COUNT")
                        : 500000;
  int checked = 0, differ = 0;
  ForSpread(rng, count, [&](double x) {
    ++checked;
    const std::string want = GeneralByToChars(x);
    const QString got = RealToStrGen(x);
    if (got.toStdString() != want && ++differ <= 10)
      ADD_FAILURE() << std::bit_cast<uint64_t>(x) << ": " << got.toStdString() << " != " << want;
  });
  EXPECT_GT(checked, count * 9 / 10);
  EXPECT_EQ(differ, 0);
  // The edges of the range and the carry into the next power of ten.
  for (double x : {1.0, std::nextafter(1e15, 0.0), 9.9999999999999999, 99999999999999.99,
                   999999999999999.9, 0.9999999999999999 * 10, 123456789012345.6})
    EXPECT_EQ(RealToStrGen(x).toStdString(), GeneralByToChars(x)) << x;
}

TEST(NumberFormatInteger, FixedFormsAgreeWithDecimalModel) {
  PLOVIT_REQUIRE_TOOL("python3");
  SetProgramFormat();
  std::mt19937_64 rng(977);
  QByteArray in;
  ForSpread(rng, 60000, [&](double x) {
    const int dec = int(rng() % 13);
    in += QByteArray::number(qulonglong(std::bit_cast<uint64_t>(x)), 16) + ' ' + QByteArray::number(dec) +
          '\t' + RealToStrGen(x).toLatin1() + '\t' + RealToStrFix(x, dec).toLatin1() + '\n';
  });
  const QString script = test::TestDataDir() + QStringLiteral("/numfmt_model.py");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {script}, in, 240000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(r.out.contains(" 0 failed")) << r.out.constData();
}

// The byte writer of the point files gives RealToStrFix's text, trailing
// zeros cut as TrimDecZerosLength cuts them: every kind of value above, the
// values outside the integer range (small, zero, huge, not finite) and every
// number of decimals.
TEST(NumberFormatInteger, AsciiFixedFormIsTheTextOfTheFixedForm) {
  SetProgramFormat();
  std::mt19937_64 rng(4242);
  int differ = 0;
  auto check = [&](double x, int dec) {
    char16_t wide[kRealFixMaxChars];
    const QStringView full(wide, RealToStrFixChars(x, dec, wide));
    for (const bool trim : {false, true}) {
      const QStringView want = trim ? full.first(TrimDecZerosLength(full, 0)) : full;
      char bytes[kRealFixMaxChars];
      const int n = RealToStrFixAscii(x, dec, trim, bytes);
      if ((n < 0 || QLatin1StringView(bytes, n) != want) && ++differ <= 10)
        ADD_FAILURE() << std::bit_cast<uint64_t>(x) << " dec " << dec << " trim " << trim << ": "
                      << (n < 0 ? std::string("-1") : std::string(bytes, std::size_t(n))) << " != "
                      << want.toString().toStdString();
    }
  };
  ForSpread(rng, 300000, [&](double x) { check(x, int(rng() % 21) - 1); });
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : {0.0, -0.0, 0.5, -0.5, 0.05, 0.000123456789, 1e-300, 9.5, 0.95, 99.995, 1e15, 1.5e20, 1e16, 2.5,
                   -1.005, 999999999999999.9, 99999.999999999, 1.0000000000000002, 123456.78905, 1.0, -7.0,
                   -123456789012345678.0, inf, -inf, std::nan("")})
    for (int dec : {-1, 0, 1, 2, 8, 10, 11, 20, 70}) check(x, dec);
  EXPECT_EQ(differ, 0);
  char text[kRealFixMaxChars];
  EXPECT_EQ(std::string(text, std::size_t(RealToStrFixAscii(2.5e30, 8, true, text))), "2.5E30");
  // A decimal separator beyond ASCII: no byte text.
  FormatSettings().DecimalSeparator = QChar(0x066B);
  char bytes[kRealFixMaxChars];
  EXPECT_EQ(RealToStrFixAscii(1.25, 2, true, bytes), -1);
  EXPECT_EQ(RealToStrFixAscii(3, 0, true, bytes), 1);
  SetProgramFormat();
}

// The fixed form written into a buffer (the writers of many numbers: lines
// of reports, headings) is RealToStrFix's text, which the decimal model
// checks: every kind of value, whole values (areas in square metres) and the
// values outside the integer range, each number of decimals, with a point, a
// comma and a separator beyond ASCII.
TEST(NumberFormatInteger, BufferFixedFormIsTheTextOfTheFixedForm) {
  std::mt19937_64 rng(5151);
  const double inf = std::numeric_limits<double>::infinity();
  const int differ = CountDiffering(
      [](double x, int dec) {
        char16_t wide[kRealFixMaxChars];
        return std::pair{QStringView(wide, RealToStrFixChars(x, dec, wide)).toString(), RealToStrFix(x, dec)};
      },
      [&](const TCheck& check) {
        ForSpread(rng, 60000, [&](double x) { check(x, int(rng() % 21) - 1); });
        for (int i = 0; i < 20000; ++i)
          check(double(int64_t(rng() % 2000000000000000ull) - 1000000000000000ll), int(i % 5));
        for (double x : {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 9.5, 99.995, 480.5, 500.0, 999999999999999.0, 1e15, -1e15,
                         1.5e20, 1e-300, inf, -inf, std::nan("")})
          for (int dec : {-1, 0, 1, 2, 8, 20, 70}) check(x, dec);
      });
  EXPECT_EQ(differ, 0);
}

// The number put at the end of a text (the writers of the stored records) is
// FormatRealFixNoDot0's text after what the text held: every kind of value,
// each number of decimals, with a point, a comma (where ",0" is cut) and a
// separator beyond ASCII (the text form).
TEST(NumberFormatInteger, AppendedFixedFormIsTheTextOfFormatRealFixNoDot0) {
  std::mt19937_64 rng(7373);
  const double inf = std::numeric_limits<double>::infinity();
  const int differ = CountDiffering(
      [](double x, int dec) {
        QString got = QStringLiteral("a,");
        AppendRealFixNoDot0(got, x, dec);
        return std::pair{got, QStringLiteral("a,") + FormatRealFixNoDot0(x, 0, dec)};
      },
      [&](const TCheck& check) {
        ForSpread(rng, 40000, [&](double x) { check(x, int(rng() % 21) - 1); });
        for (double x : {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 9.5, 9.96, 99.995, 100.125, 480.5, 500.0, 1e15, -1e15,
                         1.5e20, 1e-300, inf, -inf, std::nan("")})
          for (int dec : {-1, 0, 1, 2, 3, 8, 20, 70}) check(x, dec);
      });
  EXPECT_EQ(differ, 0);
}
