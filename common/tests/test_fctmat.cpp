// Numeric and plane-geometry routines: tolerances, angles, directions, arcs,
// intersections, primes and fractions, arrays of reals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommonTestUtil.h"
#include "FctMat.h"
#include "StrList.h"
#include "TransfUMdst.h"
#include "UtilAng.h"

using namespace plovit;

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(Numeric, TolerancesAndSmallRoutines) {
  EXPECT_TRUE(SameReal(1, 1 + 1e-13, 0));
  EXPECT_FALSE(SameReal(1, 1 + 2e-12, 0));
  EXPECT_FALSE(SameReal(1, 1, -1));
  EXPECT_TRUE(IsNearInteger(2.5 + 1e-12, 0.5));
  EXPECT_TRUE(IsNearInteger(2.0000001, 1e-6));
  EXPECT_EQ(PowerInt(2, 10), 1024);
  EXPECT_EQ(PowerInt(2, -2), 0.25);
  EXPECT_EQ(PowerInt(0, 3), 0);
  EXPECT_EQ(PowerInt(0, 0), 1);
  EXPECT_EQ(PowerInt(2, std::numeric_limits<int32_t>::min()), 0);
  EXPECT_DOUBLE_EQ(RoundToDec(2.345, 2), 2.35);
  EXPECT_DOUBLE_EQ(RoundToDec(-2.5, 0), -3);
  EXPECT_EQ(ToSigned16(40000), -25536);
  EXPECT_EQ(ToSigned16(0), 0);
  EXPECT_EQ(ToSigned16(32767), 32767);
  EXPECT_EQ(ToSigned16(65535), -1);
  EXPECT_EQ(ClampInt(0, 10, 11), 10);
  EXPECT_EQ(ClampInt(0, 10, -1), 0);
  int32_t from = 9, to = -3;
  ClampIndexRange(5, from, to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  ClampIndexRange(0, from, to);
  EXPECT_EQ(from, -1);
  EXPECT_TRUE(IsOdd(-3));
  EXPECT_TRUE(IsEven(-4));
  EXPECT_EQ(SignedHundred(true, false, true, true), -100);
  EXPECT_EQ(SignedHundred(true, true, false, true), 100);
  EXPECT_EQ(SignedHundred(true, true, true, true), 0);
  EXPECT_EQ(LinearIndex(3, 10, 2), 13);
  EXPECT_EQ(CompareReal(1, 2), -1);
}

TEST(Angles, UnitsAndNormalisation) {
  EXPECT_DOUBLE_EQ(GradToRad(200), kPi);
  EXPECT_DOUBLE_EQ(RadToDeg(kPi), 180);
  EXPECT_DOUBLE_EQ(MeterToFoot(0.3048), 1);
  EXPECT_DOUBLE_EQ(InchToMm(1), 25.4);
  EXPECT_EQ(NormGrad(-50), 350);
  EXPECT_EQ(NormGrad(400), 0);
  EXPECT_EQ(NormRad(-kTwoPi), 0);
  EXPECT_NEAR(NormDeg(1e12 + 30), std::fmod(1e12 + 30, 360), 1e-3);
  EXPECT_TRUE(std::isnan(NormRad(std::nan(""))));
  EXPECT_DOUBLE_EQ(OrientDelta(0, -1), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(AzimuthFromDelta(0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(AzimuthFromDelta(1, 0), 0);
  EXPECT_DOUBLE_EQ(UprightAngle(kPi), 0);
  EXPECT_DOUBLE_EQ(UprightAngle(3 * kPi / 4), 7 * kPi / 4);
  EXPECT_DOUBLE_EQ(UprightAngle(kPi / 2), kPi / 2);
  EXPECT_NEAR(UprightAngle(3 * kPi / 2), kPi / 2, 1e-15);
  EXPECT_DOUBLE_EQ(UprightAngle(7 * kPi / 4), 7 * kPi / 4);
  EXPECT_TRUE(IsAngleBetween(0.1, 6, 0.5));
  EXPECT_FALSE(IsAngleBetween(3, 6, 0.5));
  EXPECT_DOUBLE_EQ(SweepAngle(0, kPi / 2, -1), kPi / 2 - kTwoPi);
  double x = 2, y = 1;
  RotatePoint(1, 1, kPi / 2, x, y);
  EXPECT_NEAR(x, 1, 1e-15);
  EXPECT_NEAR(y, 2, 1e-15);
  EXPECT_EQ(OffsetByCot(99, 1, 0), 99);
  EXPECT_NEAR(OffsetByCot(99, 2, kPi / 4), 2, 1e-12);
}

TEST(Geometry, AreasAndRelations) {
  EXPECT_DOUBLE_EQ(TriangleArea(0, 0, 4, 0, 0, 3), 6);
  EXPECT_DOUBLE_EQ(TriangleAreaSides(3, 4, 5), 6);
  EXPECT_EQ(TriangleAreaSides(1, 1, 5), 0);
  EXPECT_DOUBLE_EQ(InterpolateLinear(0, 5, 1, 2), 1);
  EXPECT_DOUBLE_EQ(InterpolateLinear(10, 5, 1, 2), 1.5);
  EXPECT_NEAR(SegmentAngleFromArea(3, SegmentArea(3, 1), 0), 1, 1e-10);
  EXPECT_EQ(SegmentAngleFromArea(3, 0, -7), -7);
  EXPECT_TRUE(RectsOverlap(0, 0, 3, 3, 1, 1, 2, 2));
  EXPECT_FALSE(RectsOverlap(1, 1, 2, 2, 0, 0, 3, 3));
  EXPECT_TRUE(PointOnSegment(1, 0, 0, 0, 2, 0, 1e-6));
  EXPECT_FALSE(PointOnSegment(3, 0, 0, 0, 2, 0, 1e-6));
  EXPECT_TRUE(PointInSegmentBox(0, 0, 2, 2, 1, 1));
  EXPECT_FALSE(PointInSegmentBox(0, 0, 2, 2, 1, 1.1));
  EXPECT_TRUE(SegmentsCross(0, 0, 2, 2, 0, 2, 2, 0));
  EXPECT_FALSE(SegmentsCross(0, 0, 1, 1, 0, 2, 2, 4));
  EXPECT_FALSE(SegmentsCross(0, 0, 0, 2, 1, 0, 1, 2));  // both vertical
  EXPECT_TRUE(SamePoint2D(1, 1, 1 + 1e-13, 1, 0));
  EXPECT_TRUE(SameSegment2D(0, 0, 1, 1, 1, 1, 0, 0, 1e-9));
  EXPECT_TRUE(PointIsLeftOfLine(0, 1, 0, 0, 1, 0));
  EXPECT_DOUBLE_EQ(DistPointToLine(0, 5, -1, 0, 1, 0), 5);
  EXPECT_DOUBLE_EQ(DistPointToLine(3, 4, 0, 0, 0, 0), 5);
  double x = 7, y = 7;
  EXPECT_FALSE(IntersectLines(0, 0, 1, 0, 0, 1, 1, 1, 0, false, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_TRUE(IntersectLines(0, 0, 1, 0, 1, -1, 1, 1, 1e-9, true, x, y));  // meet at an end point
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_FALSE(IntersectLines(0, 0, 1, 0, 1, -1, 1, 1, 0, true, x, y));
  EXPECT_TRUE(ProjectPointOnLine(1, 5, 0, 0, 2, 0, 1e-9, true, x, y));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_FALSE(ProjectPointOnLine(5, 5, 0, 0, 2, 0, 1e-9, true, x, y));
}

TEST(Geometry, Arcs) {
  double xc, yc, start, sweep, r;
  ASSERT_TRUE(ArcFromBulge(0, 0, 2, 0, 1, xc, yc, start, sweep, r));
  EXPECT_NEAR(r, 1, 1e-15);
  EXPECT_NEAR(xc, 1, 1e-15);
  EXPECT_NEAR(yc, 0, 1e-15);
  EXPECT_NEAR(sweep, kPi, 1e-15);
  EXPECT_NEAR(start, kPi, 1e-15);
  ASSERT_TRUE(ArcFromBulge(0, 0, 2, 0, -1, xc, yc, start, sweep, r));
  EXPECT_NEAR(sweep, -kPi, 1e-15);
  EXPECT_NEAR(xc, 1, 1e-15);
  EXPECT_NEAR(yc, 0, 1e-15);
  ASSERT_TRUE(ArcFromBulge(0, 0, 2, 0, std::tan(kPi / 8), xc, yc, start, sweep, r));  // a quarter circle
  EXPECT_NEAR(sweep, kPi / 2, 1e-12);
  EXPECT_NEAR(yc, 1, 1e-12);
  EXPECT_FALSE(ArcFromBulge(0, 0, 1e-4, 0, 1, xc, yc, start, sweep, r));
  EXPECT_FALSE(ArcFromBulge(0, 0, 2, 0, 0, xc, yc, start, sweep, r));
  EXPECT_NEAR(BulgeFrom3Points(0, 0, 2, 0, 1, -1), 1, 1e-7);  // √ of a rounding residue
  EXPECT_NEAR(BulgeFrom3Points(0, 0, 2, 0, 1, 1), -1, 1e-7);
  EXPECT_EQ(BulgeFrom3Points(0, 0, 2, 0, 1, 0), 0);
  // A bulge and the arc through its middle point agree.
  const double b = 0.37;
  ASSERT_TRUE(ArcFromBulge(1, 2, 5, 3, b, xc, yc, start, sweep, r));
  const double mid = start + sweep / 2;
  EXPECT_NEAR(BulgeFrom3Points(1, 2, 5, 3, PolarX(xc, mid, r), PolarY(yc, mid, r)), b, 1e-9);
}

TEST(Primes, AndFractions) {
  EXPECT_EQ(NextPrime(0, 100), 0);
  EXPECT_EQ(NextPrime(1, 100), 2);
  EXPECT_EQ(NextPrime(13, 16), 0);
  EXPECT_EQ(NextPrime(13, 17), 17);
  EXPECT_EQ(NextPrime(INT64_MAX, INT64_MAX), 0);
  EXPECT_EQ(NextPrimeU(UINT64_MAX - 82, UINT64_MAX), UINT64_MAX - 58);  // the largest 64-bit prime
  EXPECT_EQ(NextPrimeU(UINT64_MAX - 58, UINT64_MAX), 0u);
  EXPECT_TRUE(IsPrime(1000000007));
  EXPECT_FALSE(IsPrime(-7));
  EXPECT_TRUE(IsPrimeU(18446744073709551557ull));
  EXPECT_FALSE(IsPrimeU(3215031751ull));  // a strong pseudoprime to bases 2, 3, 5 and 7
  // Above 2^24 the test is Miller-Rabin; it must agree with trial division.
  for (uint64_t k = (1u << 24) - 2000; k < (1u << 24) + 20000; ++k) {
    bool prime = k > 1;
    for (uint64_t q = 2; q * q <= k && prime; ++q) prime = k % q != 0;
    ASSERT_EQ(IsPrimeU(k), prime) << k;
  }
  int64_t n, d;
  bool inc;
  const struct {
    int64_t n, d, rn, rd;
  } cases[] = {{6, 4, 3, 2}, {5, 5, 1, 1}, {0, 7, 0, 7}, {-6, 4, -6, 4}, {12, 4, 3, 1},
               {4, 12, 1, 3}, {35, 21, 5, 3}, {INT64_MIN, -1, INT64_MIN, -1}};
  for (const auto& c : cases) {
    ReduceFraction(c.n, c.d, n, d, inc);
    EXPECT_EQ(n, c.rn) << c.n << "/" << c.d;
    EXPECT_EQ(d, c.rd) << c.n << "/" << c.d;
    EXPECT_FALSE(inc);
  }
  AddFractions(1, 3, 1, 6, n, d, inc);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(d, 2);
  AddFractions(1, 0, 2, 5, n, d, inc);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 0);
  AddFractions(0, 1, 2, 4, n, d, inc);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(d, 4);
  // Members beyond 64 bits: reported, not wrapped.
  AddFractions(INT64_MAX, 3, INT64_MAX, 7, n, d, inc);
  EXPECT_TRUE(inc);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 0);
  AddFractions(INT64_MAX, 0, 1, 0, n, d, inc);
  EXPECT_TRUE(inc);
  // A sum that only fits unsigned is reduced there.
  AddFractions(INT64_MAX / 2 + 1, 1, INT64_MAX / 2 + 1, 1, n, d, inc);
  EXPECT_TRUE(inc);
  AddFractions(3000000000LL, 2, 3000000000LL, 2, n, d, inc);
  EXPECT_EQ(n, 3000000000LL);
  EXPECT_EQ(d, 1);
  EXPECT_FALSE(inc);
}

TEST(RealArrays, Routines) {
  TExtendedArray a;
  ExtArrayFromStrs(a, {"1.5", " 2 ", "x", "-1", "7"}, 0, 5, 9);
  EXPECT_EQ(a, (TExtendedArray{1.5, 9, 9}));  // " 2 " is read untrimmed: the default
  TStringsArray t;
  ExtArrayToStrArray(t, {1.5, 2, 1.5}, true);
  EXPECT_EQ(t, (TStringsArray{"1.5", "2"}));
  TStringList list;
  ExtArrayToList(&list, {0.25});
  EXPECT_EQ(list.Strings(0), "0.25");
  ExtArrayToList(nullptr, {0.25});
  EXPECT_EQ(SumExtArrayRange({1, 2, 3}, 1, 2), 5);
  EXPECT_EQ(SumExtArrayRange({1, 2, 3}, 1, 3), 0);
  EXPECT_EQ(SumRealsRange(0, 0, {4}), 4);
  EXPECT_EQ(IndexOfExt({1, 2, 3}, 2 + 1e-13, 0), 1);
  TExtendedArray one{2};
  ScaleExtArray(one, 3);
  EXPECT_EQ(one.first(), 6);
  TExtendedArray s{3, 1, 2, 1};
  SortExtArray(s);
  EXPECT_EQ(s, (TExtendedArray{1, 1, 2, 3}));
  TExtendedArray withNan{3, std::nan(""), 1};
  SortExtArray(withNan);  // neighbour exchanges: NaN never compares greater
  EXPECT_EQ(withNan.first(), 3);
  EXPECT_EQ(SumExtArray({}), 0);
}
