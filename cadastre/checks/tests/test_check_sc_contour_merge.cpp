// The sector contour vertex by vertex against the plain merge that offers
// every triangle not yet joined in every pass: jittered grids of parcels
// with holes, with cells split in two (a vertex of the halves on the sides
// of their neighbours) and rows in a shuffled order. The checker offers a
// triangle only where it can join and again only where a join changed the
// contour, so the two must give the same vertices in the same order.
#include <algorithm>
#include <random>
#include <set>

#include "PlovitTest.h"
#include "PolyTriangulateOrders.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

std::vector<TPts> SplitSector(std::mt19937_64& rng, int w, int h) {
  std::uniform_real_distribution<double> u(0, 1);
  const double x0 = 585000 + std::round(u(rng) * 1e6) / 1000, y0 = 412000 + std::round(u(rng) * 1e6) / 1000;
  std::vector<std::vector<std::pair<double, double>>> node(size_t(w + 1),
                                                          std::vector<std::pair<double, double>>(size_t(h + 1)));
  for (int i = 0; i <= w; ++i)
    for (int j = 0; j <= h; ++j)
      node[size_t(i)][size_t(j)] = {std::round((x0 + 20 * i + (u(rng) - 0.5) * 8) * 1000) / 1000,
                                    std::round((y0 + 20 * j + (u(rng) - 0.5) * 8) * 1000) / 1000};
  std::set<std::pair<int, int>> out;
  for (int i = 1; i + 1 < w; ++i)
    for (int j = 1; j + 1 < h; ++j) {
      if (u(rng) > 0.15) continue;
      bool near = false;
      for (auto [a, b] : out) near = near || (std::abs(a - i) <= 1 && std::abs(b - j) <= 1);
      if (!near) out.insert({i, j});
    }
  std::vector<TPts> cells;
  const auto mid = [](std::pair<double, double> a, std::pair<double, double> b) {
    return std::pair<double, double>{(a.first + b.first) / 2, (a.second + b.second) / 2};
  };
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      if (out.count({i, j})) continue;
      const auto n = [&](int a, int b) { return node[size_t(a)][size_t(b)]; };
      const auto a = n(i, j), b = n(i, j + 1), c = n(i + 1, j + 1), d = n(i + 1, j);
      if (u(rng) < 0.25) {
        // Two halves: the middles of the lower and upper sides are vertices
        // of theirs only, on the sides of the cells below and above.
        const auto m0 = mid(a, d), m1 = mid(b, c);
        cells.push_back({a, b, m1, m0});
        cells.push_back({m0, m1, c, d});
      } else {
        cells.push_back({a, b, c, d});
      }
    }
  std::shuffle(cells.begin(), cells.end(), rng);
  return cells;
}

// The contour as the checker built it before it offered triangles
// selectively: seed the first polygon, every figure with its neighbours'
// vertices on its sides, triangles from the border inwards, and every
// triangle offered in every pass. All polygons share sides here.
bool PlainContour(const std::vector<TPts>& cells, TPoly2D& contur) {
  std::vector<std::unique_ptr<TPoly2D>> polys;
  for (const TPts& c : cells) {
    auto parc = Outline(c);
    auto p = std::make_unique<TPoly2D>();
    parc->SaveToPoly2D(p.get());
    p->SetClosed(true);
    p->SetMinMax(true);
    p->InflateMinMaxRect(1, 1);
    polys.push_back(std::move(p));
  }
  const int n = int(polys.size());
  std::vector<std::unique_ptr<TPoly2D>> fig;
  for (int i = 0; i < n; ++i) {
    fig.push_back(std::make_unique<TPoly2D>());
    fig.back()->CopyFrom(polys[size_t(i)].get());
    for (int j = 0; j < n; ++j)
      if (j != i && PolyBoxesMeet(*polys[size_t(i)], *polys[size_t(j)])) fig.back()->AddPointsOnSegs(polys[size_t(j)].get());
  }
  TTri2Darray tris;
  for (int i = 1; i < n; ++i) {
    TTri2Darray own;
    if (!TriangulateTryingOrders(*fig[size_t(i)], own)) return false;
    tris.insert(tris.end(), own.begin(), own.end());
  }
  SortTrianglesFromBorder(tris);
  contur.CopyFrom(fig[0].get());
  std::vector<bool> merged(tris.size(), false);
  for (int pass = 0; pass < 2; ++pass) {
    const bool touch = pass == 1;
    for (bool any = true; any;) {
      any = false;
      for (size_t t = 0; t < tris.size(); ++t) {
        if (merged[t]) continue;
        const TTri2Drec& r = tris[t];
        if (!contur.AddTriangle(r.X[0], r.Y[0], r.X[1], r.Y[1], r.X[2], r.Y[2], touch)) continue;
        merged[t] = any = true;
      }
      if (touch) {
        contur.PurgeVx();
        contur.PurgeLatComune();
        contur.PurgeVx();
      }
    }
  }
  if (!std::all_of(merged.begin(), merged.end(), [](bool b) { return b; })) return false;
  contur.SetClosed(true);
  contur.OrientCW();
  return true;
}

// The check's contour of the cells against the one offering every triangle
// gives, vertex for vertex; plain is false where no plain contour exists.
void ExpectCheckedContourPlain(const std::vector<TPts>& cells, int k, bool& plain) {
  TPoly2D want;
  plain = PlainContour(cells, want);
  if (!plain) return;
  TDrawnTable t(cells);
  TCheckGridSC c(tmSC);
  RunGeom(c, t.Rows);
  const TPoly2D& got = c.PolyContur();
  ASSERT_EQ(got.Count(), want.Count()) << k;
  for (int v = 0; v < want.Count(); ++v) {
    ASSERT_EQ(got.GetPoint(v).X, want.GetPoint(v).X) << k << " " << v;
    ASSERT_EQ(got.GetPoint(v).Y, want.GetPoint(v).Y) << k << " " << v;
  }
}

TEST(SectorContourMerge, SameVerticesAsOfferingEveryTriangle) {
  std::mt19937_64 rng(1772026);
  int compared = 0;
  for (int k = 0; k < 10; ++k) {
    std::uniform_int_distribution<int> size(5, 16);
    const std::vector<TPts> cells = SplitSector(rng, size(rng), size(rng));
    bool plain = false;
    ASSERT_NO_FATAL_FAILURE(ExpectCheckedContourPlain(cells, k, plain));
    compared += plain;
  }
  EXPECT_GE(compared, 8);
}

// Corners shared within the point tolerance, not bit for bit: each parcel
// has its own copy of every corner, moved by up to 4e-9 either way, and the
// corners lie on or next to the borders of the cells the contour's searches
// use (millimetres, and half a micrometre or half a millimetre past them),
// where a search that missed the cell beyond a border would miss a vertex.
TEST(SectorContourMerge, SameVerticesWithCornersCopiedWithinTheTolerance) {
  std::mt19937_64 rng(2027);
  std::uniform_real_distribution<double> u(0, 1), jitter(-4e-9, 4e-9);
  const double offsets[] = {0, 5e-7, 5e-4, -1e-9, 5e-7 + 2e-9, 5e-4 - 3e-9};
  int compared = 0;
  for (int k = 0; k < 12; ++k) {
    const int w = 4 + int(u(rng) * 8), h = 4 + int(u(rng) * 8);
    std::vector<std::vector<std::pair<double, double>>> node(size_t(w + 1),
                                                            std::vector<std::pair<double, double>>(size_t(h + 1)));
    for (int i = 0; i <= w; ++i)
      for (int j = 0; j <= h; ++j) {
        const double ox = offsets[size_t(u(rng) * 6)], oy = offsets[size_t(u(rng) * 6)];
        node[size_t(i)][size_t(j)] = {585000 + 20 * i + std::round((u(rng) - 0.5) * 8000) / 1000 + ox,
                                      412000 + 20 * j + std::round((u(rng) - 0.5) * 8000) / 1000 + oy};
      }
    std::vector<TPts> cells;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) {
        if (i > 0 && j > 0 && i + 1 < w && j + 1 < h && u(rng) < 0.1) continue;  // a hole
        const auto n = [&](int a, int b) {
          const auto p = node[size_t(a)][size_t(b)];
          return std::pair<double, double>{p.first + jitter(rng), p.second + jitter(rng)};
        };
        cells.push_back({n(i, j), n(i, j + 1), n(i + 1, j + 1), n(i + 1, j)});
      }
    std::shuffle(cells.begin(), cells.end(), rng);
    bool plain = false;
    ASSERT_NO_FATAL_FAILURE(ExpectCheckedContourPlain(cells, k, plain));
    compared += plain;
  }
  EXPECT_GE(compared, 8);
}

}  // namespace
}  // namespace plovit::cadastre::sc
