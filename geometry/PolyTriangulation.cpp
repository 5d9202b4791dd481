#include "PolyTriangulation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <set>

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

class Sweep {
 public:
  Sweep(const std::vector<Pt>& pts, const std::vector<Side>& sides) : P(pts), S(sides) {}

  double YAt(int s, double x) const {
    const Pt& a = P[S[s].p];
    const Pt& b = P[S[s].q];
    if (x <= a.x) return a.y;
    if (x >= b.x) return b.y;
    return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
  }
  double Slope(int s) const {
    const Pt& a = P[S[s].p];
    const Pt& b = P[S[s].q];
    return (b.y - a.y) / (b.x - a.x);
  }

  // A height at the sweep line, to search the ordered sides by.
  struct Height {
    double y;
  };

  struct Less {
    using is_transparent = void;
    const Sweep* sw;
    bool operator()(int s, Height h) const { return sw->YAt(s, sw->x) < h.y; }
    bool operator()(Height h, int s) const { return h.y < sw->YAt(s, sw->x); }
    bool operator()(int a, int b) const {
      if (a == b) return false;
      const double ya = sw->YAt(a, sw->x), yb = sw->YAt(b, sw->x);
      if (ya != yb) return ya < yb;
      const double ma = sw->Slope(a), mb = sw->Slope(b);
      if (ma != mb) return ma < mb;
      return a < b;
    }
  };

  const std::vector<Pt>& P;
  const std::vector<Side>& S;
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

  // Vertices seen from each side through the interior.
  std::vector<std::vector<int>> seen(n);
  Sweep sw(P, sides);
  std::set<int, Sweep::Less> active(Sweep::Less{&sw});
  std::vector<std::set<int, Sweep::Less>::iterator> where(n, active.end());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    if (P[a].x != P[b].x) return P[a].x < P[b].x;
    if (P[a].y != P[b].y) return P[a].y < P[b].y;
    return a < b;
  });
  for (int v : order) {
    sw.x = P[v].x;
    const int inc[2] = {(v + n - 1) % n, v};
    for (int s : inc)
      if (where[s] != active.end() && sides[s].q == v) {
        active.erase(where[s]);
        where[s] = active.end();
      }
    // The nearest sides above and below the vertex.
    int above = -1, below = -1;
    {
      // The first side strictly above the vertex, searched on the tree itself.
      const auto it = active.upper_bound(Sweep::Height{P[v].y});
      if (it != active.end()) above = *it;
      if (it != active.begin()) below = *std::prev(it);
    }
    if (above >= 0 && sides[above].interiorBelow) seen[above].push_back(v);
    if (below >= 0 && !sides[below].interiorBelow) seen[below].push_back(v);
    for (int s : inc)
      if (sides[s].p == v && P[sides[s].p].x < P[sides[s].q].x && where[s] == active.end())
        where[s] = active.insert(s).first;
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
  for (int e = 0; e < n; ++e) {
    if (seen[e].empty()) continue;
    const Side& s = sides[e];
    std::vector<int> chain{s.p};
    std::vector<int> mid = seen[e];
    std::sort(mid.begin(), mid.end(), [&](int a, int b) { return P[a].x < P[b].x; });
    auto same = [&](int a, int b) { return P[a].x == P[b].x && P[a].y == P[b].y; };
    for (int v : mid) {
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
    std::vector<int> prev(m), next(m);
    for (int k = 0; k < m; ++k) {
      prev[k] = k - 1;
      next[k] = k + 1;
    }
    std::vector<char> ear(m, 0);
    const bool positive = Orient(P[chain[1]], P[chain[m - 1]], P[chain[0]]) > 0;
    std::deque<int> queue;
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
