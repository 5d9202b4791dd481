// GetMapSize of the national-grid families: the grid box of each family's
// sample points (or its fixed radius about the origin) and the two spans
// derived from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NatGridTestKit.h"
#include "ProjMath.h"

using namespace coordix;
using namespace natgrid;

namespace {
constexpr double kA = 6378137, kF = 298.257222101;

struct Box {
  double emin, nmin, emax, nmax, lp, lm, l1;
};
Box MapSize(TProjAll& p) {
  Box b;
  p.GetMapSize(b.emin, b.nmin, b.emax, b.nmax, b.lp, b.lm, b.l1);
  return b;
}
// The box of the forward images of the samples that convert.
Box SampleBox(TProjAll& p, const std::vector<std::pair<double, double>>& pts) {
  Box b{1.6e306, 1.6e306, -1.6e306, -1.6e306, 0, 0, 0};
  for (auto [la, lo] : pts) {
    const NE f = Fwd(p, la, lo);
    if (f.err) continue;
    b.emin = std::min(b.emin, f.E);
    b.emax = std::max(b.emax, f.E);
    b.nmin = std::min(b.nmin, f.N);
    b.nmax = std::max(b.nmax, f.N);
  }
  return b;
}
void ExpectBox(const Box& a, const Box& b) {
  EXPECT_DOUBLE_EQ(a.emin, b.emin);
  EXPECT_DOUBLE_EQ(a.emax, b.emax);
  EXPECT_DOUBLE_EQ(a.nmin, b.nmin);
  EXPECT_DOUBLE_EQ(a.nmax, b.nmax);
}
}  // namespace

TEST(NatGridMapSize, RadiusAboutTheOrigin) {
  struct C {
    Rec r;
    double R, span;  // half width of the box, and both spans
  } cases[] = {
      {{PJortho, 45, 10, 0, 0, 0.9, 100, 200}, kA * 0.9, kA * 0.9 / 12},
      {{PJgnom, 45, 10, 0, 0, 0.9, 100, 200}, kPi * kA * 0.9, kPi * kA * 0.9 / 2},
      {{PJcolurb, 45, 10, 0, 0, 1, 100, 200}, kA * kPi / 4, 2 * kA * kPi / 4 / 12},
  };
  for (const auto& c : cases) {
    TProjAll p(kA, kF, c.r.Make());
    const Box b = MapSize(p);
    EXPECT_NEAR(b.emin, 100 - c.R, 1e-6);
    EXPECT_NEAR(b.nmax, 200 + c.R, 1e-6);
    EXPECT_NEAR(b.lp, c.span, 1e-6);
    EXPECT_NEAR(b.lm, c.span, 1e-6);
    EXPECT_GT(b.l1, 0.9 * 110000);  // one degree of meridian, scaled
  }
  // Azimuthal equidistant on the ellipsoid, oblique origin: about (0, lambda0).
  TProjAll a(kA, kF, Rec{PJaeqdkar, 45, 10, 0, 0, 1, 0, 0}.Make());
  const Box b = MapSize(a);
  const NE eq = Fwd(a, 0, 10);
  EXPECT_NEAR(b.nmin, eq.N - kPi * kA, 1e-6);
  EXPECT_NEAR(b.lp, 2 * kPi * kA / 24, 1e-6);
  EXPECT_NEAR(b.lm, 2 * kPi * kA / 10, 1e-6);
  // Vertical perspective: the horizon radius a·hv/sqrt(H² + 2aH).
  Rec v{PJvertp, 45, 10};
  v.ElipHv = 1e6;
  TProjAll vp(kA, kF, v.Make());
  const Box bv = MapSize(vp);
  EXPECT_NEAR(bv.emax, kA * 1e6 / std::sqrt(1e12 + 2 * kA * 1e6), 1e-6);
  EXPECT_NEAR(bv.lp, kA / 12, 1e-6);
}

TEST(NatGridMapSize, SampleBoxes) {
  // Mercator: (phi0, lambda0), the equator at +-179.99999 (absolute), +-85.
  TProjAll m(kA, kF, Rec{PJmerc1sp, 0, 20, 0, 0, 1, 0, 0}.Make());
  Box b = MapSize(m), s = SampleBox(m, {{0, 20}, {0, -179.99999}, {0, 179.99999}, {85, 20}, {-85, 20}});
  ExpectBox(b, s);
  // The two equator points lie on either side of the central meridian: the
  // box spans the whole circumference less 0.00002 degree.
  EXPECT_NEAR(b.emax - b.emin, kA * 359.99998 * kPi / 180, 1e-3);
  EXPECT_DOUBLE_EQ(b.lp, (s.emax - s.emin) / 24);
  EXPECT_DOUBLE_EQ(b.lm, (s.nmax - s.nmin) / 22);
  // Lambert: the pole on the origin's side and two rings at +-78.
  TProjAll l(kA, kF, Rec{PJlcc2sp, 40, 10, 35, 50, 1, 0, 0}.Make());
  std::vector<std::pair<double, double>> pts = {{90, 10}};
  for (double p : {78.0, -78.0})
    for (double lo : {10.0, -179.99999, 179.99999, 145.0, -125.0, 100.0, -80.0})
      pts.push_back({p, lo});
  b = MapSize(l);
  s = SampleBox(l, pts);
  ExpectBox(b, s);
  EXPECT_DOUBLE_EQ(b.lp, (s.emax - s.emin) / 20);
  EXPECT_DOUBLE_EQ(b.lm, (s.nmax - s.nmin) / 10);
  // Krovak: the larger side over ten for both spans.
  TProjAll k(6377397.155, 299.1528128,
             Rec{PJkrovak, 49.5, 24.83, 30.29, 78.5, 0.9999, 0, 0}.Make());
  b = MapSize(k);
  s = SampleBox(k, {{49.5, 24.83}, {0, -95.17}, {0, 144.83}, {90, 24.83}, {-90, 24.83}});
  ExpectBox(b, s);
  EXPECT_DOUBLE_EQ(b.lp, std::max(s.emax - s.emin, s.nmax - s.nmin) / 10);
  // Tunisia: +-7.5 degrees about the false origin, spans half the box.
  TProjAll t(kA, kF, Rec{PJtungrid, 36, 8, 0, 0, 1, 270000, 360000}.Make());
  b = MapSize(t);
  s = SampleBox(t, {{36, 8}, {28.5, 0.5}, {28.5, 15.5}, {43.5, 15.5}, {43.5, 0.5}});
  ExpectBox(b, s);
  EXPECT_DOUBLE_EQ(b.lm, (s.nmax - s.nmin) / 2);
  // Lambert azimuthal equal-area: nine samples, the larger side over ten.
  TProjAll a(kA, kF, Rec{PJlaea, 52, 10, 0, 0, 1, 0, 0}.Make());
  b = MapSize(a);
  s = SampleBox(a, {{52, 10}, {-52, 189.999}, {-52, -169.999}, {-52.001, 190}, {-51.999, 190},
                    {-52, 10}, {-52, 190}, {-52, 100}, {-52, -80}});
  ExpectBox(b, s);
  EXPECT_DOUBLE_EQ(b.lp, std::max(s.emax - s.emin, s.nmax - s.nmin) / 10);
}

TEST(NatGridMapSize, NoSampleConvertsAfterASetUpError) {
  TProjAll l(kA, kF, Rec{PJlcc2sp, 0, 0, 30, -30}.Make());
  ASSERT_TRUE(l.HasError());
  const Box b = MapSize(l);
  EXPECT_EQ(b.emin, 1.6e306);
  EXPECT_EQ(b.emax, -1.6e306);
  EXPECT_EQ(b.lp, (-1.6e306 - 1.6e306) / 20);
  EXPECT_EQ(b.l1, 0);
}
