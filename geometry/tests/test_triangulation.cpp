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
