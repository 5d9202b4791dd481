#include "Predicates.h"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <vector>

namespace plovit::terrain {

namespace {

std::atomic<long long> gExactCalls{0};

// Error bounds of the first stage (Shewchuk 1997, section 4.3): with
// epsilon the half unit in the last place of 1.
constexpr double kEps = DBL_EPSILON / 2;
constexpr double kCcwErrBoundA = (3.0 + 16.0 * kEps) * kEps;
constexpr double kIccErrBoundA = (10.0 + 96.0 * kEps) * kEps;

using Expansion = std::vector<double>;

inline void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

inline void TwoProduct(double a, double b, double& x, double& y) {
  x = a * b;
  y = std::fma(a, b, -x);  // the exact rounding error of the product
}

// e + b, e non-overlapping with increasing magnitude; zero components dropped.
Expansion Grow(const Expansion& e, double b) {
  Expansion h;
  h.reserve(e.size() + 1);
  double q = b;
  for (double ei : e) {
    double sum, err;
    TwoSum(q, ei, sum, err);
    if (err != 0) h.push_back(err);
    q = sum;
  }
  if (q != 0 || h.empty()) h.push_back(q);
  return h;
}

Expansion Sum(const Expansion& e, const Expansion& f) {
  Expansion h = e;
  for (double fi : f) h = Grow(h, fi);
  return h;
}

Expansion Negate(Expansion e) {
  for (double& x : e) x = -x;
  return e;
}

Expansion Scale(const Expansion& e, double b) {
  Expansion h{0.0};
  for (double ei : e) {
    double p, err;
    TwoProduct(ei, b, p, err);
    h = Grow(Grow(h, err), p);
  }
  return h;
}

Expansion Mul(const Expansion& e, const Expansion& f) {
  Expansion h{0.0};
  for (double fi : f) h = Sum(h, Scale(e, fi));
  return h;
}

Expansion Diff(double a, double b) {
  double x, y;
  TwoSum(a, -b, x, y);
  return Grow(Expansion{y}, x);
}

int SignOf(const Expansion& e) {
  for (auto it = e.rbegin(); it != e.rend(); ++it)
    if (*it != 0) return *it > 0 ? 1 : -1;
  return 0;
}

Expansion Product(double a, double b) {
  double x, y;
  TwoProduct(a, b, x, y);
  return Grow(Expansion{y}, x);
}

int Orient2DExact(double ax, double ay, double bx, double by, double cx, double cy) {
  // ax·by − ax·cy − ay·bx + ay·cx + bx·cy − by·cx, each product exact.
  Expansion s = Product(ax, by);
  s = Sum(s, Negate(Product(ax, cy)));
  s = Sum(s, Negate(Product(ay, bx)));
  s = Sum(s, Product(ay, cx));
  s = Sum(s, Product(bx, cy));
  s = Sum(s, Negate(Product(by, cx)));
  return SignOf(s);
}

int InCircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const Expansion adx = Diff(ax, dx), ady = Diff(ay, dy);
  const Expansion bdx = Diff(bx, dx), bdy = Diff(by, dy);
  const Expansion cdx = Diff(cx, dx), cdy = Diff(cy, dy);
  const Expansion alift = Sum(Mul(adx, adx), Mul(ady, ady));
  const Expansion blift = Sum(Mul(bdx, bdx), Mul(bdy, bdy));
  const Expansion clift = Sum(Mul(cdx, cdx), Mul(cdy, cdy));
  const Expansion bc = Sum(Mul(bdx, cdy), Negate(Mul(cdx, bdy)));
  const Expansion ca = Sum(Mul(cdx, ady), Negate(Mul(adx, cdy)));
  const Expansion ab = Sum(Mul(adx, bdy), Negate(Mul(bdx, ady)));
  return SignOf(Sum(Sum(Mul(alift, bc), Mul(blift, ca)), Mul(clift, ab)));
}

}  // namespace

int Orient2D(double ax, double ay, double bx, double by, double cx, double cy) {
  const double detleft = (ax - cx) * (by - cy);
  const double detright = (ay - cy) * (bx - cx);
  const double det = detleft - detright;
  double detsum;
  if (detleft > 0) {
    if (detright <= 0) return det > 0 ? 1 : det < 0 ? -1 : 0;
    detsum = detleft + detright;
  } else if (detleft < 0) {
    if (detright >= 0) return det > 0 ? 1 : det < 0 ? -1 : 0;
    detsum = -detleft - detright;
  } else {
    return det > 0 ? 1 : det < 0 ? -1 : 0;
  }
  const double bound = kCcwErrBoundA * detsum;
  if (det >= bound) return 1;
  if (-det >= bound) return -1;
  ++gExactCalls;
  return Orient2DExact(ax, ay, bx, by, cx, cy);
}

int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double adx = ax - dx, bdx = bx - dx, cdx = cx - dx;
  const double ady = ay - dy, bdy = by - dy, cdy = cy - dy;
  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double alift = adx * adx + ady * ady;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double blift = bdx * bdx + bdy * bdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double clift = cdx * cdx + cdy * cdy;
  const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  const double bound = kIccErrBoundA * permanent;
  if (det > bound) return 1;
  if (-det > bound) return -1;
  ++gExactCalls;
  return InCircleExact(ax, ay, bx, by, cx, cy, dx, dy);
}

long long ExactPredicateCalls() { return gExactCalls.load(); }

}  // namespace plovit::terrain
