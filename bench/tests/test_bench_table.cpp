// The figures of the bench table: a round's time keeps three significant
// digits however small it is, in the form scripts/run-bench gathers.
#include <gtest/gtest.h>

#include "BenchTable.h"

namespace plovit::bench {
namespace {

TEST(BenchTable, RoundTimesKeepThreeSignificantDigitsAtAnySize) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{1.23456, "1.2346"}, {0.0512, "0.0512"}, {0.00512, "0.00512"}, {0.000123, "0.000123"},
               {0.0000456, "0.0000456"}, {0.00000789, "0.00000789"}, {0.0, "0.0000"}, {12.5, "12.5000"}};
  for (const auto& c : cases) EXPECT_EQ(TRounds::Secs(c.v), c.text) << c.v;
  TRounds r;
  for (double v : {0.000121, 0.000119, 0.000125}) r.Add(v);
  EXPECT_EQ(r.Text(), "0.000121 s (0.000119-0.000125, 3 rounds)");
}

}  // namespace
}  // namespace plovit::bench
