#include "FctMat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "StrList.h"
#include "UtilAng.h"

namespace plovit {

namespace {
constexpr double kPi = 3.141592653589793;
}

int32_t MaxInteger(int32_t a, int32_t b) { return a > b ? a : b; }
int64_t MaxInt64(int64_t a, int64_t b) { return a > b ? a : b; }
double MaxReal(double a, double b) { return a > b ? a : b; }
int32_t MinInteger(int32_t a, int32_t b) { return a < b ? a : b; }
int64_t MinInt64(int64_t a, int64_t b) { return a < b ? a : b; }
uint64_t MinUInt64(uint64_t a, uint64_t b) { return a < b ? a : b; }
double MinReal(double a, double b) { return a < b ? a : b; }
double MeanReal(double a, double b) { return (a + b) / 2; }
void SwapInteger(int32_t& a, int32_t& b) { std::swap(a, b); }
void SwapReal(double& a, double& b) { std::swap(a, b); }
void SwapSingle(float& a, float& b) { std::swap(a, b); }
int CompareInteger(int32_t a, int32_t b) { return a > b ? 1 : a < b ? -1 : 0; }
int CompareInt64(int64_t a, int64_t b) { return a > b ? 1 : a < b ? -1 : 0; }
int CompareReal(double a, double b) { return a > b ? 1 : a < b ? -1 : 0; }

int32_t ClampInt(int32_t min, int32_t max, int32_t value) {
  if (value >= min && value <= max) return value;
  return value > max ? max : min;
}

void ClampIndexRange(int32_t count, int32_t& from, int32_t& to) {
  if (count <= 0) {
    from = to = -1;
    return;
  }
  if (to < from) std::swap(from, to);
  from = ClampInt(0, count - 1, from);
  to = ClampInt(0, count - 1, to);
}

bool IsEven(int64_t n) { return n % 2 == 0; }
bool IsOdd(int64_t n) { return n % 2 != 0; }

bool IsNearZero(double x, double tol) { return std::fabs(x) < tol; }
bool IsZeroReal(double x) { return std::fabs(x) < 1e-10; }
bool IsNearInteger(double x, double tol) { return std::fabs(x - std::nearbyint(x)) <= tol; }

double PowerInt(double base, int32_t exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  uint32_t e = exponent < 0 ? uint32_t(-int64_t(exponent)) : uint32_t(exponent);
  double result = 1, b = base;
  while (e) {
    if (e & 1) result *= b;
    b *= b;
    e >>= 1;
  }
  return exponent < 0 ? 1 / result : result;
}

double RoundToDec(double x, int decimals) {
  // The powers of ten a double holds exactly (pow gives these same values).
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double p = decimals >= 0 && decimals < int(std::size(kPow10)) ? kPow10[decimals] : std::pow(10.0, decimals);
  const double f = 1 / p;
  return x >= 0 ? std::trunc(x / f + 0.5) * f : std::trunc(x / f - 0.5) * f;
}

int32_t ToSigned16(int32_t v) {
  if (v >= 0 && v <= 32767) return v;
  return int32_t(int64_t(v) - 65536);
}

int32_t LinearIndex(int32_t n, int32_t base, int32_t step) {
  return int32_t(int64_t(base) + int64_t(step) * (int64_t(n) - 1) - 1);
}

int32_t SignedHundred(bool f1, bool f2, bool f3, bool f4) {
  if (f1 && f4 && !f3) return 100;
  if (f1 && f4 && f3 && !f2) return -100;
  return 0;
}

// ------------------------------------------------------------- directions
double OrientDelta(double dx, double dy) {
  const double a = std::atan2(dy, dx);
  return a < 0 ? a + kTwoPi : a;
}

double OrientDeltaYX(double a, double b) {
  const double r = std::atan2(a, b);
  return r < 0 ? r + kTwoPi : r;
}

double OrientPoints(double x1, double y1, double x2, double y2) { return OrientDelta(x2 - x1, y2 - y1); }

double AzimuthFromDelta(double a, double b) {
  const double r = kPi / 2 - std::atan2(a, b);
  return r < 0 ? r + kTwoPi : r;
}

double PolarX(double x, double angle, double dist) { return x + dist * std::cos(angle); }
double PolarY(double y, double angle, double dist) { return y + dist * std::sin(angle); }

void RotatePoint(double xc, double yc, double angle, double& x, double& y) {
  const double d = Dist2D(xc, yc, x, y);
  const double a = OrientPoints(xc, yc, x, y) + angle;
  x = PolarX(xc, a, d);
  y = PolarY(yc, a, d);
}

bool IsAngleBetween(double a, double from, double to) {
  a = NormRad(a);
  from = NormRad(from);
  to = NormRad(to);
  if (from <= to) return from <= a && a <= to;
  return a >= from || a <= to;
}

double UprightAngle(double a) {
  if (IsAngleBetween(a, 4.71238899038469, 7.853981643974483)) return NormRad(a);
  return NormRad(a - kPi);
}

double SweepAngle(double start, double end, int sense) {
  const double s = NormRad(end - start);
  return sense < 0 ? s - kTwoPi : s;
}

double OffsetByCot(double limit, double b, double angle) {
  const double e = NormRad(kPi / 2 - angle);
  if (std::fabs(std::cos(e)) < 1e-10) return std::fabs(e - kPi / 2) < 1e-10 ? limit : -limit;
  return b * std::sin(e) / std::cos(e);
}

// -------------------------------------------------------- distances, areas
double Dist2D(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3) {
  return std::fabs(x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
}

double TriangleAreaSides(double a, double b, double c) {
  const double s = (a + b + c) / 2;
  const double p = s * (s - a) * (s - b) * (s - c);
  return p > 0 ? std::sqrt(p) : 0;
}

double InterpolateLinear(double length, double dist, double v1, double v2) {
  return length > 0 ? v1 + dist * (v2 - v1) / length : v1;
}

double SegmentArea(double r, double theta) { return r * r * (theta - std::sin(theta)) / 2; }

double SegmentAngleFromArea(double r, double area, double def) {
  const double k = 2 * area / (r * r);
  double theta = std::exp(std::log(6 * k) / 3);
  for (int steps = 0;; ++steps) {
    if (steps >= 10000) return def;
    const double step = (theta - std::sin(theta) - k) / (1 - std::cos(theta));
    if (std::isinf(step) && step > 0) return def;
    if (std::isnan(step)) return def;
    theta -= step;
    if (!(std::fabs(step) > 1e-10)) break;
  }
  return theta;
}

// ----------------------------------------------- points, segments and boxes
bool SamePoint3D(double x1, double y1, double z1, double x2, double y2, double z2, double tol) {
  return SameReal(x1, x2, tol) && SameReal(y1, y2, tol) && SameReal(z1, z2, tol);
}

bool SameSegment3D(double ax1, double ay1, double az1, double ax2, double ay2, double az2,
                   double bx1, double by1, double bz1, double bx2, double by2, double bz2,
                   double tol) {
  return (SamePoint3D(ax1, ay1, az1, bx1, by1, bz1, tol) &&
          SamePoint3D(ax2, ay2, az2, bx2, by2, bz2, tol)) ||
         (SamePoint3D(ax1, ay1, az1, bx2, by2, bz2, tol) &&
          SamePoint3D(ax2, ay2, az2, bx1, by1, bz1, tol));
}

bool PointIsLeftOfLine(double px, double py, double x1, double y1, double x2, double y2) {
  return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1) > 0;
}

bool PointInSegmentBox(double x1, double y1, double x2, double y2, double px, double py) {
  if (std::fabs((px - x1) * (y2 - y1) - (py - y1) * (x2 - x1)) >= 0.001) return false;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const bool inX = x1 != x2 && x1 <= px && px <= x2;
  if (y1 != y2 && py >= y1) return py <= y2 || inX;
  return inX;
}

bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
  if ((IsZeroReal(x2 - x1) && IsZeroReal(x4 - x3)) || (IsZeroReal(y2 - y1) && IsZeroReal(y4 - y3)))
    return false;
  const double det = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
  if (!IsZeroReal((x4 - x3) * (y4 - y3)) && IsZeroReal(det)) return false;
  if (det == 0) return false;  // no single point: parallel or degenerate
  const double y = ((y2 - y1) * (x3 * y4 - x4 * y3) - (y4 - y3) * (x1 * y2 - x2 * y1)) / det;
  double x;
  if (std::fabs(y4 - y3) > std::fabs(y2 - y1)) x = x3 + (x4 - x3) * (y - y3) / (y4 - y3);
  else if (y2 != y1) x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
  else return false;
  return PointInSegmentBox(x1, y1, x2, y2, x, y) && PointInSegmentBox(x3, y3, x4, y4, x, y);
}

bool RectsOverlap(double xmin1, double ymin1, double xmax1, double ymax1, double xmin2,
                  double ymin2, double xmax2, double ymax2) {
  const bool xOverlap = xmax2 >= xmin1 && xmax1 >= xmin2;
  const bool yOverlap = ymax2 >= ymin1 && ymax1 >= ymin2;
  return (ymin1 <= ymin2 && ymin2 <= ymax1 && xOverlap) ||
         (ymin1 <= ymax2 && ymax2 <= ymax1 && xOverlap) ||
         (xmin1 <= xmin2 && xmin2 <= xmax1 && yOverlap) ||
         (xmin1 <= xmax2 && xmax2 <= xmax1 && yOverlap);
}

bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double tol, bool onSegments, double& x, double& y) {
  const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (std::fabs(d) <= 1e-20) return false;
  const double t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  x = x1 + t * (x2 - x1);
  y = y1 + t * (y2 - y1);
  if (!onSegments) return true;
  const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  const double l1 = Dist2D(x1, y1, x2, y2), l2 = Dist2D(x3, y3, x4, y4);
  const double e1 = l1 > 0 ? tol / l1 : tol, e2 = l2 > 0 ? tol / l2 : tol;
  return -e1 < t && t < 1 + e1 && -e2 < u && u < 1 + e2;
}

double DistPointToLine(double px, double py, double x1, double y1, double x2, double y2) {
  const double len = Dist2D(x1, y1, x2, y2);
  if (len == 0) return Dist2D(px, py, x1, y1);
  return std::fabs((x2 - x1) * (y1 - py) - (x1 - px) * (y2 - y1)) / len;
}

bool ProjectPointOnLine(double px, double py, double x1, double y1, double x2, double y2,
                        double tol, bool checkOnSegment, double& x, double& y) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  if (l2 == 0) {
    x = x1;
    y = y1;
    return true;
  }
  const double t = ((px - x1) * dx + (py - y1) * dy) / l2;
  x = x1 + t * dx;
  y = y1 + t * dy;
  return checkOnSegment ? PointOnSegment(x, y, x1, y1, x2, y2, tol) : true;
}

// -------------------------------------------------------------------- arcs
bool ArcFromBulge(double x1, double y1, double x2, double y2, double bulge, double& xc,
                  double& yc, double& startAngle, double& sweep, double& radius) {
  const double h = Dist2D(x1, y1, x2, y2) / 2;
  if (h <= 5e-5 || std::fabs(bulge) < 1e-10) return false;
  const double s = std::fabs(h * bulge);
  const double r = (h * h + s * s) / (2 * s);
  const double d = r - s;
  double sw = std::fabs(d) < 1e-8 ? kPi : NormRad(2 * std::atan(h / d));
  if (bulge < 0) sw = -sw;
  const double m = bulge < 0 ? -1 : 1;
  const double phi = OrientPoints(x1, y1, x2, y2) + kPi / 2;
  xc = PolarX((x1 + x2) / 2, phi, d * m);
  yc = PolarY((y1 + y2) / 2, phi, d * m);
  radius = r;
  sweep = sw;
  startAngle = OrientPoints(xc, yc, x1, y1);
  return true;
}

double BulgeFrom3Points(double xs, double ys, double xe, double ye, double xm, double ym) {
  const double c = Dist2D(xs, ys, xe, ye);
  if (std::fabs(c) < 1e-8 || Dist2D(xs, ys, xm, ym) < 1e-8 || Dist2D(xe, ye, xm, ym) < 1e-8)
    return 0;
  // Perpendicular bisectors of SM and EM.
  const double mx1 = (xs + xm) / 2, my1 = (ys + ym) / 2;
  const double a1 = OrientPoints(xs, ys, xm, ym) + kPi / 2;
  const double mx2 = (xe + xm) / 2, my2 = (ye + ym) / 2;
  const double a2 = OrientPoints(xe, ye, xm, ym) + kPi / 2;
  double cx = 0, cy = 0;
  if (!IntersectLines(mx1, my1, PolarX(mx1, a1, 100), PolarY(my1, a1, 100), mx2, my2,
                      PolarX(mx2, a2, 100), PolarY(my2, a2, 100), 1e-8, false, cx, cy))
    return 0;
  const double as = OrientPoints(cx, cy, xs, ys);
  const double ae = OrientPoints(cx, cy, xe, ye);
  const double am = OrientPoints(cx, cy, xm, ym);
  const double dd = NormRad(ae - as), g = NormRad(am - as);
  if (dd == g) return 0;
  const int f = dd < g ? -1 : 1;
  const double sweep = SweepAngle(as, ae, f);
  if (sweep == 0) return 0;
  const double r = Dist2D(cx, cy, xs, ys);
  const double gg = std::sqrt(std::fabs(r * r - (c / 2) * (c / 2)));
  return f * 2 * (std::fabs(sweep) > kPi ? gg + r : r - gg) / c;
}

// ---------------------------------------------------------- primes, fractions
namespace {
using u128 = unsigned __int128;

uint64_t MulMod(uint64_t a, uint64_t b, uint64_t m) { return uint64_t(u128(a) * b % m); }

uint64_t PowMod(uint64_t a, uint64_t e, uint64_t m) {
  uint64_t r = 1;
  a %= m;
  while (e) {
    if (e & 1) r = MulMod(r, a, m);
    a = MulMod(a, a, m);
    e >>= 1;
  }
  return r;
}

// Deterministic for every 64-bit value with these bases; gives the same answer
// as trial division up to the square root, only faster.
bool MillerRabin(uint64_t n) {
  uint64_t d = n - 1;
  int s = 0;
  while ((d & 1) == 0) {
    d >>= 1;
    ++s;
  }
  for (uint64_t a : {2ull, 3ull, 5ull, 7ull, 11ull, 13ull, 17ull, 19ull, 23ull, 29ull, 31ull, 37ull}) {
    uint64_t x = PowMod(a, d, n);
    if (x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < s; ++i) {
      x = MulMod(x, x, n);
      if (x == n - 1) {
        composite = false;
        break;
      }
    }
    if (composite) return false;
  }
  return true;
}
}  // namespace

bool IsPrimeU(uint64_t n) {
  if (n <= 3) return n > 1;
  if (n % 2 == 0 || n % 3 == 0) return false;
  if (n >= (1ull << 24)) return MillerRabin(n);
  for (uint64_t k = 5; k * k <= n; k += 6)
    if (n % k == 0 || n % (k + 2) == 0) return false;
  return true;
}

bool IsPrime(int64_t n) { return n > 1 && IsPrimeU(uint64_t(n)); }

uint64_t NextPrimeU(uint64_t n, uint64_t limit) {
  if (n < 1) return 0;
  for (uint64_t p = n + 1; p > n && p <= limit; ++p)  // p > n: stops at wrap-around
    if (IsPrimeU(p)) return p;
  return 0;
}

int64_t NextPrime(int64_t n, int64_t limit) {
  if (n < 1 || limit < 2) return 0;
  return int64_t(NextPrimeU(uint64_t(n), uint64_t(limit)));
}

namespace {
template <typename T, typename NextFn>
void ReduceT(T n, T d, T& num, T& den, bool& incomplete, NextFn next) {
  incomplete = false;
  num = n;
  den = d;
  if (n == 0 || d == 0) return;
  if (n == d) {
    num = den = 1;
    return;
  }
  // (-1 as divisor is skipped: the smallest signed value has no negation.)
  if (d < n && d != T(-1) && n % d == 0) {
    num = n / d;
    den = 1;
    return;
  }
  if (n < d && n != T(-1) && d % n == 0) {
    num = 1;
    den = d / n;
    return;
  }
  T limit = std::min(num, den);
  T p = 1;
  long steps = 0;
  while (limit >= p) {
    if (++steps > 500000) {
      incomplete = true;
      break;
    }
    p = next(p, limit);
    if (p == 0) break;
    while (num % p == 0 && den % p == 0) {
      num /= p;
      den /= p;
    }
    limit = std::min(num, den);
    if (p >= limit) break;
  }
}
}  // namespace

void ReduceFraction(int64_t n, int64_t d, int64_t& num, int64_t& den, bool& incomplete) {
  ReduceT<int64_t>(n, d, num, den, incomplete, [](int64_t p, int64_t l) { return NextPrime(p, l); });
}

void ReduceFractionNoFlag(int64_t n, int64_t d, int64_t& num, int64_t& den) {
  bool inc;
  ReduceFraction(n, d, num, den, inc);
}

void ReduceFractionU(uint64_t n, uint64_t d, uint64_t& num, uint64_t& den, bool& incomplete) {
  ReduceT<uint64_t>(n, d, num, den, incomplete, [](uint64_t p, uint64_t l) { return NextPrimeU(p, l); });
}

void AddFractions(int64_t n1, int64_t d1, int64_t n2, int64_t d2, int64_t& n, int64_t& d,
                  bool& incomplete) {
  incomplete = false;
  if (d1 == 0 || d2 == 0) {
    int64_t s;
    if (__builtin_add_overflow(n1, n2, &s)) {
      n = d = 0;
      incomplete = true;
      return;
    }
    n = s;
    d = 0;
    return;
  }
  if (n1 == 0) {
    n = n2;
    d = d2;
    return;
  }
  if (n2 == 0) {
    n = n1;
    d = d1;
    return;
  }
  const __int128 num = __int128(n1) * d2 + __int128(d1) * n2;
  const __int128 den = __int128(d1) * d2;
  if (n1 > 0 && d1 > 0 && n2 > 0 && d2 > 0 && num <= __int128(UINT64_MAX) && den <= __int128(UINT64_MAX)) {
    uint64_t un, ud;
    bool inc;
    ReduceFractionU(uint64_t(num), uint64_t(den), un, ud, inc);
    if (un < uint64_t(INT64_MAX) && ud < uint64_t(INT64_MAX)) {
      n = int64_t(un);
      d = int64_t(ud);
      incomplete = inc;
      return;
    }
  }
  if (num < __int128(INT64_MIN) || num > __int128(INT64_MAX) || den < __int128(INT64_MIN) ||
      den > __int128(INT64_MAX)) {
    n = d = 0;
    incomplete = true;
    return;
  }
  ReduceFraction(int64_t(num), int64_t(den), n, d, incomplete);
}

// ------------------------------------------------------------ real arrays
void AddToExtArray(TExtendedArray& arr, double value) { arr.append(value); }
void CopyExtArray(TExtendedArray& dest, const TExtendedArray& src) { dest = src; }

void ExtArrayFromStrs(TExtendedArray& arr, const TStringsArray& texts, double min, double max,
                      double def) {
  arr.clear();
  for (const QString& t : texts)
    if (IsRealInRange(t, 0, kOpenBound, true)) arr.append(StrToRealDefRange(t, min, max, def));
}

void ExtArrayToStrArray(TStringsArray& texts, const TExtendedArray& values, bool noDuplicates) {
  texts.clear();
  for (double v : values) {
    const QString s = RealToStrGen(v);
    if (noDuplicates && IndexInStrArray(s, texts) >= 0) continue;
    texts.append(s);
  }
}

void ExtArrayToList(TStringList* list, const TExtendedArray& values) {
  if (!list) return;
  for (double v : values) list->Add(RealToStrGen(v));
}

double SumExtArray(const TExtendedArray& values) {
  double s = 0;
  for (double v : values) s += v;
  return s;
}

double SumReals(const TExtendedArray& values) { return SumExtArray(values); }

double SumExtArrayRange(const TExtendedArray& values, int start, int end) {
  if (values.isEmpty() || start < 0 || start > end || end > values.size() - 1) return 0;
  double s = 0;
  for (int i = start; i <= end; ++i) s += values.at(i);
  return s;
}

double SumRealsRange(int start, int end, const TExtendedArray& values) {
  return SumExtArrayRange(values, start, end);
}

int IndexOfExt(const TExtendedArray& values, double value, double tol) {
  for (qsizetype i = 0; i < values.size(); ++i)
    if (SameReal(values.at(i), value, tol)) return int(i);
  return -1;
}

void ScaleExtArray(TExtendedArray& values, double factor) {
  for (double& v : values) v *= factor;
}

void SortExtArray(TExtendedArray& values) {
  // Ascending, equal values keeping their order. Without NaN a stable sort
  // gives exactly what neighbour exchanges give; with NaN, exchange neighbours.
  if (std::none_of(values.begin(), values.end(), [](double v) { return std::isnan(v); })) {
    std::stable_sort(values.begin(), values.end());
    return;
  }
  const qsizetype n = values.size();
  for (qsizetype pass = 0; pass < n; ++pass)
    for (qsizetype i = 0; i + 1 < n; ++i)
      if (values.at(i) > values.at(i + 1)) values.swapItemsAt(i, i + 1);
}

}  // namespace plovit
