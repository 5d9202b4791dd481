// The pairs of meeting boxes from the cell grid against the sweep by west
// edge it replaced and against trying every pair: the same lists, in the
// same order, on random sets with touching, flat, point, reversed, huge,
// unbounded and empty boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "BoxPairs.h"

namespace plovit::cadastre {
namespace {

using TLists = std::vector<std::vector<int>>;

TLists FromCells(const std::vector<const TPoly2D*>& polys) {
  const TBoxPairs pairs(polys);
  TLists out(polys.size());
  for (size_t i = 0; i < polys.size(); ++i) {
    const auto of = pairs.Of(int(i));
    out[i].assign(of.begin(), of.end());
  }
  return out;
}

// The sweep over the boxes sorted by their west edge, as the check ran it.
TLists BySweep(const std::vector<const TPoly2D*>& polys) {
  const int n = int(polys.size());
  std::vector<TPt2DRec> lo(static_cast<size_t>(n)), hi(static_cast<size_t>(n));
  std::vector<int> order;
  for (int i = 0; i < n; ++i) {
    if (!polys[size_t(i)]) continue;
    lo[size_t(i)] = polys[size_t(i)]->Pmin();
    hi[size_t(i)] = polys[size_t(i)]->Pmax();
    if (std::isnan(lo[size_t(i)].X) || std::isnan(hi[size_t(i)].X) || std::isnan(lo[size_t(i)].Y) ||
        std::isnan(hi[size_t(i)].Y))
      continue;
    order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lo[size_t(a)].X < lo[size_t(b)].X; });
  TLists with(static_cast<size_t>(n));
  for (size_t s = 0; s < order.size(); ++s) {
    const int i = order[s];
    for (size_t t = s + 1; t < order.size() && lo[size_t(order[t])].X <= hi[size_t(i)].X; ++t) {
      const int j = order[t];
      if (!(lo[size_t(i)].X <= hi[size_t(j)].X && lo[size_t(i)].Y <= hi[size_t(j)].Y &&
            lo[size_t(j)].Y <= hi[size_t(i)].Y))
        continue;
      with[size_t(i)].push_back(j);
      with[size_t(j)].push_back(i);
    }
  }
  for (auto& w : with) std::sort(w.begin(), w.end());
  return with;
}

bool NoNumber(const TPoly2D& p) {
  return std::isnan(p.Pmin().X) || std::isnan(p.Pmin().Y) || std::isnan(p.Pmax().X) || std::isnan(p.Pmax().Y);
}

// Every pair, BoxesMeet itself.
TLists ByAllPairs(const std::vector<const TPoly2D*>& polys) {
  TLists with(polys.size());
  for (size_t i = 0; i < polys.size(); ++i)
    for (size_t j = 0; j < polys.size(); ++j) {
      if (i == j || !polys[i] || !polys[j]) continue;
      if (NoNumber(*polys[i]) || NoNumber(*polys[j])) continue;
      if (BoxesMeet(*polys[i], *polys[j])) with[i].push_back(int(j));
    }
  return with;
}

struct TBoxSet {
  std::vector<std::unique_ptr<TPoly2D>> own;
  std::vector<const TPoly2D*> polys;
  void Add(double x0, double y0, double x1, double y1) {
    auto p = std::make_unique<TPoly2D>();
    p->AddPoint(x0, y0);
    p->AddPoint(x1, y0);
    p->AddPoint(x1, y1);
    p->AddPoint(x0, y1);
    p->SetMinMax(true);
    polys.push_back(p.get());
    own.push_back(std::move(p));
  }
  void Last(double inflate) { own.back()->InflateMinMaxRect(inflate, inflate); }
};

void ExpectSame(const TBoxSet& s, const char* what) {
  const TLists cells = FromCells(s.polys);
  EXPECT_EQ(cells, BySweep(s.polys)) << what;
  EXPECT_EQ(cells, ByAllPairs(s.polys)) << what;
}

TEST(BoxPairs, GridOfParcelsMeetsItsEightNeighbours) {
  TBoxSet s;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) s.Add(585000 + 10.0 * i, 412000 + 10.0 * j, 585010 + 10.0 * i, 412010 + 10.0 * j);
  ExpectSame(s, "grid");
  const TBoxPairs pairs(s.polys);
  EXPECT_EQ(pairs.Of(31 * 15).size(), 8u);  // touching at sides and corners
  EXPECT_EQ(pairs.Of(0).size(), 3u);
}

TEST(BoxPairs, RandomSetsGiveTheSweepsLists) {
  std::mt19937 rng(177);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (int round = 0; round < 60; ++round) {
    TBoxSet s;
    // Coordinates on a coarse lattice, so that many boxes touch exactly.
    const double unit = round % 3 == 0 ? 1 : round % 3 == 1 ? 0.25 : 1e-3;
    const double base = round % 2 ? 500000 : -37;
    std::uniform_int_distribution<int> at(0, 40), size(0, 6), kind(0, 19);
    const int n = 20 + round * 7;
    for (int k = 0; k < n; ++k) {
      const double x = base + at(rng) * unit, y = base + at(rng) * unit;
      switch (kind(rng)) {
        case 0: s.Add(x, y, x, y); break;                              // a point
        case 1: s.Add(x, y, x + size(rng) * unit, y); break;           // flat
        case 2: s.Add(x, y, x + 60 * unit, y + 60 * unit); break;      // covers most
        case 3: s.Add(x, y, x + 3 * unit, y + 3 * unit); s.Last(-2 * unit); break;  // reversed
        case 4: s.Add(x, y, x + unit, y + unit); s.Last(inf); break;    // unbounded
        case 5: s.Add(nan, y, x, y); break;                             // no number
        case 6: s.polys.push_back(nullptr); break;                      // empty row
        default: s.Add(x, y, x + size(rng) * unit, y + size(rng) * unit);
      }
    }
    ExpectSame(s, ("round " + std::to_string(round)).c_str());
  }
}

TEST(BoxPairs, DegenerateSetsGiveTheSweepsLists) {
  {
    TBoxSet s;  // all in one place
    for (int k = 0; k < 5; ++k) s.Add(7, 7, 7, 7);
    ExpectSame(s, "one place");
  }
  {
    TBoxSet s;  // points only, far from the origin
    for (int k = 0; k < 50; ++k) s.Add(4e6 + k % 7, 4e6 + k % 5, 4e6 + k % 7, 4e6 + k % 5);
    ExpectSame(s, "points");
  }
  {
    TBoxSet s;  // tiny boxes at huge coordinates
    for (int k = 0; k < 40; ++k) s.Add(1e12 + k * 1e-3, 1e12, 1e12 + k * 1e-3 + 1e-9, 1e12 + 1e-9);
    ExpectSame(s, "tiny and far");
  }
  {
    TBoxSet s;  // one and none
    ExpectSame(s, "none");
    s.Add(0, 0, 1, 1);
    ExpectSame(s, "one");
  }
}

}  // namespace
}  // namespace plovit::cadastre
