// Triangulation of simple rings: the index triples of known figures, and a
// property test over random simple rings at national-grid coordinates.
#include "PolyTriangulation.h"
#include "TriangRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace plovit;

namespace {
TTriangPolygon Ring(std::initializer_list<TTriangPoint> pts) { return TTriangPolygon(pts); }

double Cross(const TTriangPolygon& r, const TTriangTriangle& t) {
  const auto &a = r[t[0]], &b = r[t[1]], &c = r[t[2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double RingArea(const TTriangPolygon& r) {
  double s = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    s += (a.x - r[0].x) * (b.y - r[0].y) - (b.x - r[0].x) * (a.y - r[0].y);
  }
  return std::fabs(s) / 2;
}
}  // namespace

TEST(Triangulation, KnownTriples) {
  struct Case {
    const char* what;
    TTriangPolygon ring;
    TTriangTriangles want;
  } cases[] = {
      {"triangle", Ring({{0, 0}, {10, 0}, {0, 10}}), {{1, 2, 0}}},
      {"square", Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), {{1, 3, 0}, {3, 1, 2}}},
      {"square clockwise", Ring({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), {{1, 3, 2}, {3, 1, 0}}},
      {"L hexagon", Ring({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}),
       {{3, 5, 0}, {1, 3, 0}, {3, 1, 2}, {5, 3, 4}}},
  };
  for (const auto& c : cases) {
    TTriangTriangles got;
    ASSERT_TRUE(TriangulatePolygon(c.ring, got)) << c.what;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(Triangulation, DegenerateInput) {
  TTriangTriangles t{{7, 7, 7}};
  EXPECT_FALSE(TriangulatePolygon(Ring({{0, 0}, {1, 1}}), t));
  ASSERT_EQ(t.size(), 1u);  // untouched
  EXPECT_EQ(t[0][0], 7);
  // Two vertices on one vertical are separated by the shear.
  ASSERT_TRUE(TriangulatePolygon(Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}), t));
  double sum = 0;
  for (const auto& tri : t) sum += Cross(Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}), tri) / 2;
  EXPECT_NEAR(sum, 4, 1e-12);
}

TEST(Triangulation, ZeroTurnVertex) {
  // (1, 0) lies on the base side: the chain over (2,0)-(0,0)... has a vertex
  // with no turn; every triangle stays counter-clockwise or flat.
  const TTriangPolygon r = Ring({{0, 0}, {1, 0}, {2, 0}, {1, 1}});
  TTriangTriangles t;
  ASSERT_TRUE(TriangulatePolygon(r, t));
  double sum = 0;
  for (const auto& tri : t) {
    EXPECT_GE(Cross(r, tri), -1e-12);
    sum += Cross(r, tri) / 2;
  }
  EXPECT_NEAR(sum, 1, 1e-12);
}

TEST(Triangulation, RandomSimpleRingsProperty) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 200; ++k) {
    const int n = 3 + static_cast<int>(u(rng) * 1998);
    const double cx = 585000 + 1e4 * u(rng), cy = 412000 + 1e4 * u(rng);
    std::vector<double> ang(n);
    for (auto& a : ang) a = 2 * M_PI * u(rng);
    std::sort(ang.begin(), ang.end());
    ang.erase(std::unique(ang.begin(), ang.end()), ang.end());
    TTriangPolygon ring;
    const bool spiky = k % 2 == 0;
    for (double a : ang) {
      const double r = spiky ? 10 + 490 * u(rng) : 400 + 100 * u(rng);
      ring.push_back({std::round((cx + r * std::cos(a)) * 1000) / 1000,
                      std::round((cy + r * std::sin(a)) * 1000) / 1000});
    }
    if (k % 3 == 0) std::reverse(ring.begin(), ring.end());
    TTriangTriangles t;
    ASSERT_TRUE(TriangulatePolygon(ring, t)) << "ring " << k;
    EXPECT_EQ(t.size(), ring.size() - 2) << "ring " << k;
    double sum = 0;
    for (const auto& tri : t) {
      EXPECT_GT(Cross(ring, tri), 0) << "ring " << k;
      sum += Cross(ring, tri) / 2;
    }
    EXPECT_NEAR(sum, RingArea(ring), 1e-9 * RingArea(ring)) << "ring " << k;
  }
}

TEST(Triangulation, RingFamiliesCovered) {
  // Wavy circle, star of random radii (many sides under every vertical) and
  // the band along a double spiral (long chains side by side), both ways round.
  using namespace plovit::triangrings;
  for (TRingFamily f : {TRingFamily::SmoothStar, TRingFamily::JaggedStar, TRingFamily::DoubleSpiral})
    for (int n : {5, 301, 20000})
      for (bool reversed : {false, true}) {
        TTriangPolygon ring = MakeRing(f, n);
        if (reversed) std::reverse(ring.begin(), ring.end());
        TTriangTriangles t;
        const std::string what = std::string(FamilyName(f)) + " " + std::to_string(n);
        ASSERT_TRUE(TriangulatePolygon(ring, t)) << what;
        EXPECT_EQ(t.size(), ring.size() - 2) << what;
        bool ccw = false;
        const double area = std::fabs(RingArea2(ring)) / 2;
        EXPECT_NEAR(TrianglesArea(ring, t, &ccw), area, 1e-9 * area) << what;
        EXPECT_TRUE(ccw) << what;
      }
}

TEST(Triangulation, RepeatedVerticesLeftOut) {
  // A vertex repeated right after itself (a point taken twice) makes a side
  // of no length: the triangles still cover the ring, over its distinct
  // vertices, and name the first vertex of each run.
  using namespace plovit::triangrings;
  auto doubled = [](TTriangPolygon r, int every) {
    TTriangPolygon out;
    for (std::size_t i = 0; i < r.size(); ++i) {
      out.push_back(r[i]);
      if (i % every == 3) out.push_back(r[i]);
    }
    return out;
  };
  struct Case {
    const char* what;
    TTriangPolygon ring;
    std::size_t distinct;
  } cases[] = {
      {"square, second vertex twice", Ring({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}), 4},
      {"square, first vertex twice", Ring({{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}), 4},
      {"square, closed by the first vertex", Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 4},
      {"square, last vertex three times", Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}, {0, 1}}), 4},
      {"L hexagon, reflex vertex twice",
       Ring({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 2}}), 6},
      {"jagged star, every 7th vertex twice", doubled(MakeRing(TRingFamily::JaggedStar, 3000), 7), 3000},
      {"smooth star, every 5th vertex twice", doubled(MakeRing(TRingFamily::SmoothStar, 3000), 5), 3000},
      {"double spiral band, every 3rd vertex twice", doubled(MakeRing(TRingFamily::DoubleSpiral, 3000), 3),
       3000},
  };
  for (const auto& c : cases)
    for (bool reversed : {false, true}) {
      TTriangPolygon ring = c.ring;
      if (reversed) std::reverse(ring.begin(), ring.end());
      const std::string what = std::string(c.what) + (reversed ? ", reversed" : "");
      TTriangTriangles t;
      ASSERT_TRUE(TriangulatePolygon(ring, t)) << what;
      EXPECT_EQ(t.size(), c.distinct - 2) << what;
      for (const auto& tri : t)
        for (int k : tri) ASSERT_TRUE(k >= 0 && k < int(ring.size())) << what;
      bool ccw = false;
      const double area = std::fabs(RingArea2(ring)) / 2;
      EXPECT_NEAR(TrianglesArea(ring, t, &ccw), area, 1e-9 * area) << what;
      EXPECT_TRUE(ccw) << what;
    }
  // One point taken three times is no ring: false, the triangles untouched.
  TTriangTriangles t{{7, 7, 7}};
  EXPECT_FALSE(TriangulatePolygon(Ring({{5, 5}, {5, 5}, {5, 5}}), t));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0][0], 7);
}

TEST(Triangulation, NonFiniteCoordinates) {
  // A coordinate that is no number or infinite: false, the triangles untouched.
  const double nan = std::nan(""), inf = HUGE_VAL;
  for (const TTriangPolygon& r : {Ring({{0, 0}, {1, 0}, {nan, 1}}), Ring({{0, 0}, {1, inf}, {0, 1}, {-1, 0}}),
                                  Ring({{-inf, 0}, {1, 0}, {1, 1}})}) {
    TTriangTriangles t{{7, 7, 7}};
    EXPECT_FALSE(TriangulatePolygon(r, t));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0][0], 7);
  }
}

namespace {
// Whether sides i and j of a ring (i to the next vertex) cross at a point
// inside both or share a stretch of one line; checked here on their own, apart
// from the sweep.
bool SidesCrossOrOverlap(const TTriangPolygon& r, int i, int j) {
  const auto &a = r[i], &b = r[(i + 1) % r.size()], &c = r[j], &d = r[(j + 1) % r.size()];
  auto o = [](const TTriangPoint& p, const TTriangPoint& q, const TTriangPoint& s) {
    const double v = (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
    return (v > 0) - (v < 0);
  };
  const int d1 = o(c, d, a), d2 = o(c, d, b), d3 = o(a, b, c), d4 = o(a, b, d);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 || d2 || d3 || d4) return false;
  auto lo = [](double u, double v) { return std::min(u, v); };
  auto hi = [](double u, double v) { return std::max(u, v); };
  return hi(lo(a.x, b.x), lo(c.x, d.x)) < lo(hi(a.x, b.x), hi(c.x, d.x)) ||
         hi(lo(a.y, b.y), lo(c.y, d.y)) < lo(hi(a.y, b.y), hi(c.y, d.y));
}
// Whether sides i and j have a point in common.
bool SidesTouch(const TTriangPolygon& r, int i, int j) {
  const auto &a = r[i], &b = r[(i + 1) % r.size()], &c = r[j], &d = r[(j + 1) % r.size()];
  auto o = [](const TTriangPoint& p, const TTriangPoint& q, const TTriangPoint& s) {
    const double v = (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
    return (v > 0) - (v < 0);
  };
  auto within = [](const TTriangPoint& p, const TTriangPoint& q, const TTriangPoint& s) {
    return std::min(p.x, q.x) <= s.x && s.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= s.y &&
           s.y <= std::max(p.y, q.y);
  };
  const int d1 = o(c, d, a), d2 = o(c, d, b), d3 = o(a, b, c), d4 = o(a, b, d);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
         (d4 == 0 && within(a, b, d));
}
}  // namespace

TEST(Triangulation, SelfCrossingRingsRefused) {
  // Star of random radii from the centre out, most of them short: near the
  // centre the angular slot of a vertex is far under the millimetre, so the
  // rounding moves vertices past their neighbours and the sides there cross.
  TTriangPolygon star;
  {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * (i + 0.8 * u(rng)) / n, r = 20000 * u(rng) * u(rng);
      star.push_back(triangrings::AtGrid(r * std::cos(a), r * std::sin(a)));
    }
  }
  struct Case {
    const char* what;
    TTriangPolygon ring;
    int sideA, sideB;  // the sides met, -1: any pair that crosses
  } cases[] = {
      {"bow tie", Ring({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), 0, 2},
      {"spike folding back over itself", Ring({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {12, 5}, {10, 8}, {0, 10}}), -1, -1},
      {"spike folding back across its side", Ring({{0, 0}, {10, 0}, {10, 4}, {20, 6}, {12, 3}, {10, 8}, {0, 10}}), 2,
       4},
      {"vertex passing through a side", Ring({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, -10}}), -1, -1},
      {"two vertices at one point, crossing there",
       Ring({{0, 0}, {5, 5}, {10, 10}, {10, 0}, {5, 5}, {0, 10}}), 1, 4},
      {"bow tie at national coordinates, vertex repeated",
       Ring({{585000, 412000}, {585000, 412000}, {585010, 412010}, {585010, 412000}, {585000, 412010}}), 1, 3},
      {"jagged star rounded at 200,000 vertices", star, -1, -1},
  };
  for (const auto& c : cases)
    for (bool reversed : {false, true}) {
      TTriangPolygon ring = c.ring;
      if (reversed) std::reverse(ring.begin(), ring.end());
      const std::string what = std::string(c.what) + (reversed ? ", reversed" : "");
      TTriangTriangles t{{7, 7, 7}};
      TTriangRefusal why;
      EXPECT_FALSE(TriangulatePolygon(ring, t, &why)) << what;
      EXPECT_EQ(why.Fault, TTriangFault::SelfCrossing) << what;
      EXPECT_STREQ(why.Text(), "the ring crosses itself") << what;
      ASSERT_EQ(t.size(), 1u) << what;  // untouched
      EXPECT_EQ(t[0], (std::array<int, 3>{7, 7, 7})) << what;
      const int n = int(ring.size());
      ASSERT_TRUE(why.SideA >= 0 && why.SideA < n && why.SideB >= 0 && why.SideB < n) << what;
      if (c.sideA >= 0 && !reversed) {
        EXPECT_EQ(why.SideA, c.sideA) << what;
        EXPECT_EQ(why.SideB, c.sideB) << what;
      }
      // The sides named have a point in common.
      EXPECT_TRUE(SidesTouch(ring, why.SideA, why.SideB)) << what << ": " << why.SideA << " " << why.SideB;
    }
  // The star's refusal names two sides that really cross.
  TTriangTriangles t;
  TTriangRefusal why;
  ASSERT_FALSE(TriangulatePolygon(star, t, &why));
  EXPECT_TRUE(SidesCrossOrOverlap(star, why.SideA, why.SideB)) << why.SideA << " " << why.SideB;
}

TEST(Triangulation, RingTouchingItselfStillCovered) {
  // Touching is no crossing: two notches meeting at the centre, a vertex on
  // a side with both neighbours on one side of it.
  for (const TTriangPolygon& r : {Ring({{0, 0}, {5, 5}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}),
                                  Ring({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 0}, {4, 10}, {0, 10}}),
                                  Ring({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}, {4, 10}, {0, 10}})}) {
    TTriangTriangles t;
    TTriangRefusal why;
    ASSERT_TRUE(TriangulatePolygon(r, t, &why)) << why.Text();
    EXPECT_EQ(why.Fault, TTriangFault::None);
    bool ccw = false;
    EXPECT_NEAR(triangrings::TrianglesArea(r, t, &ccw), RingArea(r), 1e-9);
    EXPECT_TRUE(ccw);
  }
}

TEST(Triangulation, RefusalReasons) {
  TTriangTriangles t;
  TTriangRefusal why;
  EXPECT_FALSE(TriangulatePolygon(Ring({{0, 0}, {1, 1}}), t, &why));
  EXPECT_EQ(why.Fault, TTriangFault::TooFewVertices);
  EXPECT_FALSE(TriangulatePolygon(Ring({{0, 0}, {1, 0}, {std::nan(""), 1}}), t, &why));
  EXPECT_EQ(why.Fault, TTriangFault::NotFinite);
  ASSERT_TRUE(TriangulatePolygon(Ring({{0, 0}, {1, 0}, {0, 1}}), t, &why));
  EXPECT_EQ(why.Fault, TTriangFault::None);
  EXPECT_STREQ(why.Text(), "");
}
