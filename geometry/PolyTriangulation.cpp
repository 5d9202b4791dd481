#include "PolyTriangulation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory_resource>
#include <numeric>
#include <set>
#include <utility>

namespace plovit {

namespace {

struct Pt {
  double x, y;
};

// (a - c) x (b - c)
double Orient(const Pt& a, const Pt& b, const Pt& c) {
  return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

struct Side {
  int p = 0, q = 0;  // vertex indexes, p with the smaller sheared x
  bool interiorBelow = false;
};

// A side as the sweep keeps it: its end points, copied in, so that the
// ordered search reads one node and nothing else.
// A vertex where one side ends and the next one starts further right keeps
// the ended side's node and writes the new side into it (the two take the
// same place among the others), hence the fields are mutable.
struct TriSweepSide {
  mutable double ax, ay, bx, by;
  mutable int id;
  double YAt(double x) const {
    if (x <= ax) return ay;
    if (x >= bx) return by;
    return ay + (by - ay) * ((x - ax) / (bx - ax));
  }
  double Slope() const { return (by - ay) / (bx - ax); }
};

class Sweep {
 public:
  // A height at the sweep line, to search the ordered sides by.
  struct Height {
    double y;
  };

  struct Less {
    using is_transparent = void;
    const Sweep* sw;
    bool operator()(const TriSweepSide& s, Height h) const { return s.YAt(sw->x) < h.y; }
    bool operator()(Height h, const TriSweepSide& s) const { return h.y < s.YAt(sw->x); }
    bool operator()(const TriSweepSide& a, const TriSweepSide& b) const {
      if (a.id == b.id) return false;
      const double ya = a.YAt(sw->x), yb = b.YAt(sw->x);
      if (ya != yb) return ya < yb;
      const double ma = a.Slope(), mb = b.Slope();
      if (ma != mb) return ma < mb;
      return a.id < b.id;
    }
  };

  double x = 0;
};

// A monotone chain over one side: vertex indexes sorted by sheared x.
struct Chain {
  std::vector<int> pts;
};

}  // namespace

bool TriangulatePolygon(const TTriangPolygon& Polygon, TTriangTriangles& Triangles) {
  const int n = static_cast<int>(Polygon.size());
  if (n <= 2) return false;
  std::vector<Pt> P(n);
  // Relative to vertex 0, so that national-grid coordinates keep their decimals.
  const double x0 = Polygon[0].x, y0 = Polygon[0].y;
  for (int i = 0; i < n; ++i) {
    const double x = Polygon[i].x - x0, y = Polygon[i].y - y0;
    P[i] = {x + 1e-6 * y, y};
  }

  // Orientation of the ring, taken relative to vertex 0.
  double area2 = 0;
  for (int i = 0; i < n; ++i) {
    const Pt& a = P[i];
    const Pt& b = P[(i + 1) % n];
    area2 += (a.x - P[0].x) * (b.y - P[0].y) - (b.x - P[0].x) * (a.y - P[0].y);
  }
  const bool ccw = area2 > 0;

  std::vector<Side> sides(n);
  for (int i = 0; i < n; ++i) {
    const int a = i, b = (i + 1) % n;
    Side& s = sides[i];
    const bool forward = P[a].x <= P[b].x;
    s.p = forward ? a : b;
    s.q = forward ? b : a;
    const bool westward = P[b].x < P[a].x;
    s.interiorBelow = westward == ccw;
  }

  // Vertices seen from each side through the interior, as (side, vertex)
  // pairs in sweep order.
  std::vector<std::pair<int, int>> seenPairs;
  seenPairs.reserve(std::size_t(n) * 2);
  Sweep sw;
  using ActiveSet = std::pmr::set<TriSweepSide, Sweep::Less>;
  std::pmr::unsynchronized_pool_resource nodes;
  ActiveSet active(Sweep::Less{&sw}, &nodes);
  std::vector<ActiveSet::iterator> where(n, active.end());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    if (P[a].x != P[b].x) return P[a].x < P[b].x;
    if (P[a].y != P[b].y) return P[a].y < P[b].y;
    return a < b;
  });
  auto seeFrom = [&](int above, int below, int v) {
    if (above >= 0 && sides[above].interiorBelow) seenPairs.emplace_back(above, v);
    if (below >= 0 && !sides[below].interiorBelow) seenPairs.emplace_back(below, v);
  };
  auto node = [&](int s) {
    const Pt& a = P[sides[s].p];
    const Pt& b = P[sides[s].q];
    return TriSweepSide{a.x, a.y, b.x, b.y, s};
  };
  for (int v : order) {
    sw.x = P[v].x;
    const int inc[2] = {(v + n - 1) % n, v};
    // The sides of the vertex that end here (in the tree) and that start
    // here towards the right.
    int ending[2], starting[2], ne = 0, ns = 0;
    for (int s : inc) {
      if (where[s] != active.end() && sides[s].q == v) ending[ne++] = s;
      else if (sides[s].p == v && P[sides[s].p].x < P[sides[s].q].x && where[s] == active.end())
        starting[ns++] = s;
    }
    // Most vertices end one side and start the next: the sides about the
    // vertex are the tree neighbours of the ended side, whose node the new
    // side takes over. No search, no rebalancing.
    if (ne == 1 && ns == 1) {
      const auto it = where[ending[0]];
      const auto up = std::next(it);
      seeFrom(up != active.end() ? up->id : -1, it != active.begin() ? std::prev(it)->id : -1, v);
      const TriSweepSide fresh = node(starting[0]);
      it->ax = fresh.ax;
      it->ay = fresh.ay;
      it->bx = fresh.bx;
      it->by = fresh.by;
      it->id = fresh.id;
      where[starting[0]] = it;
      where[ending[0]] = active.end();
      continue;
    }
    // Two sides meeting from the left lie side by side in the tree: the
    // sides about the vertex are the neighbours of the pair.
    if (ne == 2 && ns == 0) {
      auto lo = where[ending[0]], hi = where[ending[1]];
      if (std::next(hi) == lo) std::swap(lo, hi);
      if (std::next(lo) == hi) {
        const auto up = std::next(hi);
        seeFrom(up != active.end() ? up->id : -1, lo != active.begin() ? std::prev(lo)->id : -1, v);
        active.erase(lo);
        active.erase(hi);
        where[ending[0]] = where[ending[1]] = active.end();
        continue;
      }
    }
    for (int i = 0; i < ne; ++i) {
      active.erase(where[ending[i]]);
      where[ending[i]] = active.end();
    }
    // The first side strictly above the vertex, searched on the tree itself;
    // the sides that start at the vertex go in just below it.
    const auto it = active.upper_bound(Sweep::Height{P[v].y});
    seeFrom(it != active.end() ? it->id : -1, it != active.begin() ? std::prev(it)->id : -1, v);
    for (int i = 0; i < ns; ++i) where[starting[i]] = active.emplace_hint(it, node(starting[i]));
  }
  // Grouped by side, each side's vertices in the order they were seen.
  std::vector<int> seenStart(std::size_t(n) + 1, 0), seen(seenPairs.size());
  for (const auto& [s, v] : seenPairs) ++seenStart[std::size_t(s) + 1];
  for (int i = 0; i < n; ++i) seenStart[std::size_t(i) + 1] += seenStart[std::size_t(i)];
  {
    std::vector<int> fill(seenStart.begin(), seenStart.end() - 1);
    for (const auto& [s, v] : seenPairs) seen[std::size_t(fill[std::size_t(s)]++)] = v;
  }

  // Monotone mountains, side by side in ring order.
  TTriangTriangles out;
  bool failed = false;
  auto emitTri = [&](int i1, int i2, int i3) {
    const Pt &a = P[i1], &b = P[i2], &c = P[i3];
    const double s = (b.x - a.x) * (b.y + a.y) + (c.x - b.x) * (c.y + b.y) + (a.x - c.x) * (a.y + c.y);
    if (i1 < 0 || i2 < 0 || i3 < 0) failed = true;
    if (s < 0)
      out.push_back({i1, i2, i3});
    else
      out.push_back({i3, i2, i1});
  };
  std::vector<int> chain, prev, next;
  std::vector<char> ear;
  std::deque<int> queue;
  out.reserve(std::size_t(n));
  for (int e = 0; e < n; ++e) {
    const auto mid = seen.begin() + seenStart[std::size_t(e)];
    const auto midEnd = seen.begin() + seenStart[std::size_t(e) + 1];
    if (mid == midEnd) continue;
    const Side& s = sides[e];
    chain.assign(1, s.p);
    std::sort(mid, midEnd, [&](int a, int b) { return P[a].x < P[b].x; });
    auto same = [&](int a, int b) { return P[a].x == P[b].x && P[a].y == P[b].y; };
    for (auto it = mid; it != midEnd; ++it) {
      const int v = *it;
      if (same(v, s.p) || same(v, s.q)) continue;
      if (same(v, chain.back())) continue;
      chain.push_back(v);
    }
    chain.push_back(s.q);
    const int m = static_cast<int>(chain.size());
    if (m < 3) continue;
    if (m == 3) {
      emitTri(chain[0], chain[1], chain[2]);
      continue;
    }
    prev.resize(std::size_t(m));
    next.resize(std::size_t(m));
    for (int k = 0; k < m; ++k) {
      prev[k] = k - 1;
      next[k] = k + 1;
    }
    ear.assign(std::size_t(m), 0);
    const bool positive = Orient(P[chain[1]], P[chain[m - 1]], P[chain[0]]) > 0;
    queue.clear();
    auto offer = [&](int k) {
      if (ear[k] || k == 0 || k == m - 1) return;
      if ((Orient(P[chain[next[k]]], P[chain[prev[k]]], P[chain[k]]) > 0) == positive) {
        ear[k] = 1;
        queue.push_back(k);
      }
    };
    for (int k = 1; k < m - 1; ++k) offer(k);
    while (!queue.empty()) {
      const int k = queue.front();
      queue.pop_front();
      const int a = prev[k], b = next[k];
      emitTri(chain[a], chain[k], chain[b]);
      next[a] = b;
      prev[b] = a;
      offer(a);
      offer(b);
    }
  }
  Triangles = std::move(out);
  return !failed && !Triangles.empty();
}

}  // namespace plovit
