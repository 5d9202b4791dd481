// The prepared limit answers as the outline itself: the point test, the
// vertices strictly inside another outline and the sides near a box, on
// outlines with horizontal sides and shared ordinates, for points on
// vertices, on sides, within and just beyond the tolerance bands, and on
// self-crossing outlines where the tolerances decide.
#include "Parcela.h"
#include "PreparedLimit.h"
#include "VudGlobals.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using namespace plovit;
using namespace plovit::cadastre;

namespace {

std::unique_ptr<TParcela> Outline(const std::vector<std::pair<double, double>>& pts) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

// A random outline around (cx, cy) on a 0.5 m lattice: many vertices share
// an ordinate with others (horizontal sides, vertices level with vertices);
// some outlines cross themselves.
std::unique_ptr<TParcela> LatticeOutline(QRandomGenerator& gen, double cx, double cy, int n, double r) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n, rr = r * (0.3 + gen.bounded(1.0));
    double y = std::round(2 * (cy + rr * std::sin(a))) / 2;
    if (i % 4 == 1) y = pts.back().second;
    pts.push_back({std::round(2 * (cx + rr * std::cos(a))) / 2, y});
  }
  return Outline(pts);
}

// Points near the vertices and sides of an outline: on them, inside and
// outside the bands of 1e-8 and 1e-5, and on the lattice.
std::vector<std::pair<double, double>> Probes(QRandomGenerator& gen, const TParcela& p, double cx, double cy,
                                              double r) {
  const double offs[] = {0, 5e-9, -5e-9, 2e-8, -2e-8, 5e-6, -5e-6, 2e-5, -2e-5, 2e-4, -2e-4, 0.25, -0.25};
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < p.CountPoint(); ++i) {
    const TParcPoint a = p.GetPoint(i), b = p.GetPoint((i + 1) % p.CountPoint());
    for (double dx : offs)
      for (double dy : {0.0, 5e-9, -2e-8, 2e-5, -0.25}) out.push_back({a.X + dx, a.Y + dy});
    for (double f : {0.5, 0.25})
      for (double d : offs) out.push_back({a.X + f * (b.X - a.X) + d, a.Y + f * (b.Y - a.Y)});
  }
  for (int k = 0; k < 400; ++k)
    out.push_back({std::round(2 * (cx - 1.5 * r + gen.bounded(3 * r))) / 2,
                   std::round(2 * (cy - 1.5 * r + gen.bounded(3 * r))) / 2});
  return out;
}

}  // namespace

TEST(ModelPreparedLimit, PointTestAsTheOutlineOwn) {
  ResetVudGlobals();
  QRandomGenerator gen(177);
  int counts[3] = {};
  for (int k = 0; k < 40; ++k) {
    const double cx = 500000 + gen.bounded(1000.0), cy = 400000 + gen.bounded(1000.0), r = 20 + gen.bounded(80.0);
    auto limit = LatticeOutline(gen, cx, cy, 3 + int(gen.bounded(120)), r);
    const TPreparedLimit prep(*limit);
    for (auto [x, y] : Probes(gen, *limit, cx, cy, r)) {
      const int want = limit->PointIsInsideLim(x, y);
      ASSERT_EQ(prep.PointIsInsideLim(x, y), want) << k << " " << x << " " << y;
      ++counts[want + 1];
    }
  }
  // The probes reach every answer.
  EXPECT_GT(counts[0], 1000);
  EXPECT_GT(counts[1], 1000);
  EXPECT_GT(counts[2], 1000);
}

TEST(ModelPreparedLimit, FewVerticesAndDegenerateLimits) {
  ResetVudGlobals();
  const std::vector<std::vector<std::pair<double, double>>> limits = {
      {}, {{0, 0}}, {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {10, 10}, {0, 0}, {10, 10}},
      {{0, 0}, {10, 0}, {10, 10}}};
  for (const auto& pts : limits) {
    auto limit = Outline(pts);
    const TPreparedLimit prep(*limit);
    for (double x : {-1.0, 0.0, 5.0, 10.0, 11.0})
      for (double y : {-1.0, 0.0, 5.0, 10.0})
        EXPECT_EQ(prep.PointIsInsideLim(x, y), limit->PointIsInsideLim(x, y)) << pts.size() << " " << x << " " << y;
  }
}

TEST(ModelPreparedLimit, VerticesInsideAndSidesNearAsAllOfThem) {
  ResetVudGlobals();
  QRandomGenerator gen(1770);
  int inside = 0, tried = 0;
  for (int k = 0; k < 30; ++k) {
    const double cx = 500000, cy = 400000, r = 50;
    auto limit = LatticeOutline(gen, cx, cy, 20 + int(gen.bounded(300)), r);
    const TPreparedLimit prep(*limit);
    const int n = limit->CountPoint();
    for (int t = 0; t < 150; ++t) {
      // Small lattice parcels, some level with the limit's vertices, some
      // of them crossing themselves.
      const double x0 = std::round(2 * (cx - 1.3 * r + gen.bounded(2.6 * r))) / 2;
      const double y0 = std::round(2 * (cy - 1.3 * r + gen.bounded(2.6 * r))) / 2;
      const double w = 0.5 * (1 + gen.bounded(20)), h = 0.5 * (1 + gen.bounded(20));
      auto parcel = t % 7 == 3 ? Outline({{x0, y0}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0 + h}})
                               : Outline({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0 + w / 2, y0 + h / 2},
                                          {x0, y0 + h}});
      const bool want = parcel->PointInsideFromParcela(limit.get(), false);
      ASSERT_EQ(prep.AnyVertexInside(*parcel), want) << k << " " << t;
      inside += want;
      ++tried;
      // The sides whose boxes meet the parcel's box, each given once.
      const double bx0 = x0 - 1e-3, by0 = y0 - 1e-3, bx1 = x0 + w + 1e-3, by1 = y0 + h + 1e-3;
      std::set<int> want2, got;
      for (int s = 0; s < n; ++s) {
        const TParcPoint a = limit->GetPoint(s == 0 ? n - 1 : s - 1), b = limit->GetPoint(s);
        if (!(std::max(a.X, b.X) < bx0 || std::min(a.X, b.X) > bx1 || std::max(a.Y, b.Y) < by0 ||
              std::min(a.Y, b.Y) > by1))
          want2.insert(s);
      }
      bool twice = false;
      prep.AnySideNear(bx0, by0, bx1, by1, [&](int s) {
        twice = twice || !got.insert(s).second;
        return false;
      });
      EXPECT_FALSE(twice) << k << " " << t;
      for (int s : want2) ASSERT_TRUE(got.count(s)) << k << " " << t << " side " << s;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_LT(inside, tried - 50);
}

TEST(ModelPreparedLimit, VertexLeftOfAnOutlineWhereTheBandsDecide) {
  ResetVudGlobals();
  // The limit's vertex (500000, 400000) lies left of a triangle whose first
  // vertex is 2e-8 above it: within the vertex band the crossing there is not
  // counted, so the outline's own test puts the vertex inside the triangle.
  auto limit = Outline({{500000, 400000}, {499990, 399990}, {499990, 400010}});
  auto parcel = Outline({{500005, 400000 + 2e-8}, {500006, 399999.75}, {500008, 400003}});
  ASSERT_EQ(parcel->PointIsInsideLim(500000, 400000), 1);
  const TPreparedLimit prep(*limit);
  EXPECT_TRUE(parcel->PointInsideFromParcela(limit.get(), false));
  EXPECT_TRUE(prep.AnyVertexInside(*parcel));
}

// Upright sides (on which the crossing is the side itself) beside points just
// to their left, right and on them, within and beyond the tolerance bands: a
// point within the band of a side lies on it, one beyond is inside or out.
TEST(ModelPreparedLimit, PointsBesideUprightSides) {
  ResetVudGlobals();
  int counts[3] = {};
  // A staircase near the origin and one at national coordinates: every
  // other side upright.
  for (auto [x0, y0] : {std::pair{0.0, 0.0}, std::pair{500000.0, 400000.0}}) {
    std::vector<std::pair<double, double>> pts = {{x0, y0}};
    for (int i = 1; i <= 12; ++i) {
      pts.push_back({x0 + 3.0 * i, y0 + 2.0 * (i - 1)});
      pts.push_back({x0 + 3.0 * i, y0 + 2.0 * i});
    }
    pts.push_back({x0, y0 + 24.0});
    auto limit = Outline(pts);
    const TPreparedLimit prep(*limit);
    for (int i = 1; i <= 12; ++i)
      for (double d : {0.0, -5e-6, 5e-6, -9e-6, -2e-5, 2e-5, -1e-4, -3e-4, 3e-4, -1.0})
        for (double f : {0.25, 0.5, 0.75}) {
          const double x = x0 + 3.0 * i + d, y = y0 + 2.0 * (i - 1 + f);
          const int want = limit->PointIsInsideLim(x, y);
          EXPECT_EQ(prep.PointIsInsideLim(x, y), want) << x0 << " " << i << " " << d << " " << f;
          ++counts[want + 1];
        }
  }
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
}
