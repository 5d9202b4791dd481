// The outline of a set of triangles while they are added to it one by one,
// kept as a ring of linked vertices (see the class).
#pragma once

#include "CellIndex.h"
#include "FctMat.h"
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plovit {

// The outline while triangles are added to it, as TPoly2D::AddTriangle adds
// them (the same vertices in the same order, case by case), at a cost that
// does not grow with the outline: the vertices form a ring of links; their
// places in the polygon's vertex order, which decide between the sides a
// triangle meets, come from a tree of random priorities over that order
// (expected depth logarithmic); and the vertices are found by their cells,
// so a triangle looks at the vertices near its corners only.
class OutlineRing {
 public:
  void FromPoly(const TPoly2D& p) {
    std::vector<TPt2DRec> pts(std::size_t(p.Count()));
    for (int i = 0; i < p.Count(); ++i) pts[std::size_t(i)] = p.GetPoint(i);
    Build(pts);
    FClosed = p.Closed();
  }
  void ToPoly(TPoly2D& p) const {
    // Only the vertices change, as they do when the polygon adds a triangle.
    if (p.Count() > 0) p.DeletePoints(0, p.Count() - 1);
    for (int v = FHead; v >= 0; v = N[std::size_t(v)].next) {
      const Node& q = N[std::size_t(v)];
      p.AddPoint(q.x, q.y, q.bul);
    }
    p.SetClosed(FClosed);
  }

  bool AddTriangle(double X1, double Y1, double X2, double Y2, double X3, double Y3, bool WithTouch) {
    return AddTriangle(X1, Y1, X2, Y2, X3, Y3, WithTouch, [] {});
  }
  // The same; beforeJoin() is called once the triangle is known to join,
  // before the outline changes (not at all when it does not join).
  template <class F>
  bool AddTriangle(double X1, double Y1, double X2, double Y2, double X3, double Y3, bool WithTouch,
                   F&& beforeJoin) {
    if (FCount == 0) {
      beforeJoin();
      Build({TPt2DRec{X1, Y1, 0}, TPt2DRec{X2, Y2, 0}, TPt2DRec{X3, Y3, 0}});
      FClosed = true;
      return true;
    }
    // The sides whose ends are two of the corners (by their first vertex) and
    // the first corner that ends none of them, from the vertices near
    // corners 0 and 1.
    const double X[3] = {X1, X2, X3}, Y[3] = {Y1, Y2, Y3};
    int found[4];
    int count = 0;
    unsigned used = 0;
    auto push = [&](int v) {
      if (count < 4) found[count] = v;
      ++count;
    };
    auto nearMask = [&](int v) {
      unsigned m = 0;
      const Node& q = N[std::size_t(v)];
      for (int j = 0; j < 3; ++j)
        if (std::fabs(q.x - X[j]) < EpsGeoPoint && std::fabs(q.y - Y[j]) < EpsGeoPoint) m |= 1u << j;
      return m;
    };
    auto visit = [&](int v) {
      const unsigned m = nearMask(v) & 3u;
      if (!m) return;
      const int pv = RingPrev(v), nv = RingNext(v);
      const unsigned pm = pv >= 0 ? nearMask(pv) : 0;
      const unsigned nm = nv >= 0 ? nearMask(nv) : 0;
      for (int j = 0; j < 2; ++j) {
        if (!(m >> j & 1u)) continue;
        const unsigned later = ~((2u << j) - 1u);  // corners after j
        if (const unsigned q = pm & later) {
          push(pv);
          used |= 1u << j | (q & -q);
        }
        if (const unsigned q = nm & later) {
          push(v);
          used |= 1u << j | (q & -q);
        }
      }
    };
    ++FStamp;
    for (int j = 0; j < 2; ++j) {
      const long long x0 = CellCoord(X[j] - 2 * EpsGeoPoint), x1 = CellCoord(X[j] + 2 * EpsGeoPoint);
      const long long y0 = CellCoord(Y[j] - 2 * EpsGeoPoint), y1 = CellCoord(Y[j] + 2 * EpsGeoPoint);
      for (long long cx = x0; cx <= x1; ++cx)
        for (long long cy = y0; cy <= y1; ++cy) ForCell(cx, cy, [&](int v) {
            if (N[std::size_t(v)].stamp == FStamp) return;
            N[std::size_t(v)].stamp = FStamp;
            visit(v);
          });
    }
    double xn = X1, yn = Y1;
    for (int j = 0; j < 3; ++j)
      if (!(used >> j & 1u)) {
        xn = X[j];
        yn = Y[j];
        break;
      }
    if ((count == 2 || count == 3) && !WithTouch) {
      // Without touching, two or three sides merge only where two of them
      // follow each other on the ring, whatever their order in the list.
      bool linked = false;
      for (int i = 0; i < count && !linked; ++i)
        for (int j = 0; j < count && !linked; ++j) linked = i != j && RingPrev(found[j]) == found[i];
      if (!linked) return false;
    }
    if (count <= 3) {
      // In the order of the polygon's vertex list.
      for (int k = 1; k < count; ++k)
        for (int j = k; j > 0 && Before(found[j], found[j - 1]); --j) std::swap(found[j], found[j - 1]);
    }
    const int* s = found;
    auto same = [&](int a, int b) {
      if (a < 0 || b < 0) return false;
      const Node &p = N[std::size_t(a)], &q = N[std::size_t(b)];
      return SamePoint2D(p.x, p.y, q.x, q.y, EpsGeoPoint);
    };
    auto copyOf = [&](int v) { return TPt2DRec{N[std::size_t(v)].x, N[std::size_t(v)].y, 0}; };
    switch (count) {
      case 1:
        beforeJoin();
        InsertAfter(s[0], TPt2DRec{xn, yn, 0});
        return true;
      case 2: {
        const int a = s[0], b = s[1];
        if (RingPrev(b) == a) {
          beforeJoin();
          Erase(b);
          return true;
        }
        if (RingPrev(a) == b) {
          beforeJoin();
          Erase(a);
          return true;
        }
        if (!WithTouch) return false;
        if (same(a, RingNext(b))) {
          beforeJoin();
          InsertAfter(a, copyOf(b));
          return true;
        }
        if (same(RingNext(a), b)) {
          const int nb = RingNext(b);
          if (nb < 0) return false;
          beforeJoin();
          InsertAfter(a, copyOf(nb));
          return true;
        }
        return false;
      }
      case 3: {
        const int a = s[0], b = s[1], c = s[2];
        if (RingPrev(b) == a && RingPrev(c) == b) {
          beforeJoin();
          Erase(a);
          Erase(b);
          Erase(c);
          return true;
        }
        if (!WithTouch) return false;
        beforeJoin();
        if (RingPrev(b) == a)
          Erase(b);
        else if (RingPrev(c) == b)
          Erase(c);
        else if (RingPrev(a) == c)
          Erase(a);
        else
          InsertAfter(a, copyOf(c));
        return true;
      }
      default:
        return false;
    }
  }

  // Calls f(x, y) with both neighbours along the outline (taken as closed,
  // whatever its flag) of each vertex within eps of one of the three points:
  // once for each such vertex, in no particular order. eps stays far below
  // the cells' width.
  template <class F>
  void ForNeighboursNear(const double X[3], const double Y[3], double eps, F&& f) {
    if (FCount == 0) return;
    ++FStamp;
    for (int j = 0; j < 3; ++j) {
      const long long x0 = CellCoord(X[j] - eps), x1 = CellCoord(X[j] + eps);
      const long long y0 = CellCoord(Y[j] - eps), y1 = CellCoord(Y[j] + eps);
      for (long long cx = x0; cx <= x1; ++cx)
        for (long long cy = y0; cy <= y1; ++cy) ForCell(cx, cy, [&](int v) {
            Node& q = N[std::size_t(v)];
            if (q.stamp == FStamp) return;
            bool near = false;
            for (int k = 0; k < 3 && !near; ++k) near = std::fabs(q.x - X[k]) < eps && std::fabs(q.y - Y[k]) < eps;
            if (!near) return;
            q.stamp = FStamp;
            const Node& p = N[std::size_t(q.prev >= 0 ? q.prev : FTail)];
            const Node& s = N[std::size_t(q.next >= 0 ? q.next : FHead)];
            f(p.x, p.y);
            f(s.x, s.y);
          });
    }
  }

 private:
  struct Node {
    double x, y, bul;
    int32_t prev, next;               // the vertex list (-1 past its ends)
    int32_t left, right, up, size;    // the tree over the list's order
    std::uint32_t prio, stamp;
    int32_t cellNext;                 // the next vertex of the same cell
    bool alive;
  };
  static constexpr double kCell = 1e-3;  // far wider than the point tolerance
  // Cells centred on the millimetres: a vertex given to the millimetre (as
  // surveys give them) and the search around it stay in one cell, not four.
  static long long CellCoord(double v) { return static_cast<long long>(std::floor(v / kCell + 0.5)); }

  int RingPrev(int v) const {
    const int p = N[std::size_t(v)].prev;
    return p >= 0 ? p : FClosed ? FTail : -1;
  }
  int RingNext(int v) const {
    const int q = N[std::size_t(v)].next;
    return q >= 0 ? q : FClosed ? FHead : -1;
  }
  int Size(int v) const { return v < 0 ? 0 : N[std::size_t(v)].size; }
  // The place of vertex v in the list (0 for the first).
  int Index(int v) const {
    int r = Size(N[std::size_t(v)].left);
    for (int p = N[std::size_t(v)].up; p >= 0; v = p, p = N[std::size_t(p)].up)
      if (N[std::size_t(p)].right == v) r += Size(N[std::size_t(p)].left) + 1;
    return r;
  }
  std::uint32_t NextPrio() {
    FRandom ^= FRandom << 13;
    FRandom ^= FRandom >> 17;
    FRandom ^= FRandom << 5;
    return FRandom;
  }
  // Whether vertex a comes before vertex b in the list: by a few links
  // when they are that near in it (as the vertices a triangle meets mostly
  // are), else by their places.
  bool Before(int a, int b) const {
    if (a == b) return false;
    int x = a, y = b;
    for (int k = 0; k < 4; ++k) {
      if (x >= 0 && (x = N[std::size_t(x)].next) == b) return true;
      if (y >= 0 && (y = N[std::size_t(y)].next) == a) return false;
    }
    return Index(a) < Index(b);
  }
  // A node for a new vertex, in the place of one erased if there is one, so
  // that the nodes stay as many as the outline's vertices.
  int NewNode(const TPt2DRec& p) {
    const Node fresh{p.X, p.Y, p.Bul, -1, -1, -1, -1, -1, 1, NextPrio(), 0, -1, true};
    int v;
    if (!FFree.empty()) {
      v = FFree.back();
      FFree.pop_back();
      N[std::size_t(v)] = fresh;
    } else {
      v = int(N.size());
      N.push_back(fresh);
    }
    AddToCell(v);
    return v;
  }

  void Build(const std::vector<TPt2DRec>& pts) {
    N.clear();
    FFree.clear();
    std::fill(FSlots.begin(), FSlots.end(), Slot{});
    FUsedSlots = 0;
    FHead = FTail = FRoot = -1;
    FCount = int(pts.size());
    N.reserve(pts.size() * 2);
    // A tree with the heap order of the priorities over the list's order,
    // built along the list with the right spine on a stack.
    std::vector<int> spine;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const int v = NewNode(pts[i]);
      N[std::size_t(v)].prev = FTail;
      if (FTail >= 0) N[std::size_t(FTail)].next = v;
      else FHead = v;
      FTail = v;
      int last = -1;
      while (!spine.empty() && N[std::size_t(spine.back())].prio < N[std::size_t(v)].prio) {
        last = spine.back();
        spine.pop_back();
      }
      N[std::size_t(v)].left = last;
      if (last >= 0) N[std::size_t(last)].up = v;
      if (!spine.empty()) {
        N[std::size_t(spine.back())].right = v;
        N[std::size_t(v)].up = spine.back();
      }
      spine.push_back(v);
    }
    FRoot = spine.empty() ? -1 : spine.front();
    // Sizes, children before parents: the nodes in reverse order of depth.
    std::vector<int> order;
    order.reserve(pts.size());
    if (FRoot >= 0) order.push_back(FRoot);
    for (std::size_t k = 0; k < order.size(); ++k) {
      const Node& q = N[std::size_t(order[k])];
      if (q.left >= 0) order.push_back(q.left);
      if (q.right >= 0) order.push_back(q.right);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      Node& q = N[std::size_t(*it)];
      q.size = 1 + Size(q.left) + Size(q.right);
    }
  }

  void RotateUp(int x) {
    Node& X = N[std::size_t(x)];
    const int p = X.up;
    Node& P = N[std::size_t(p)];
    const int g = P.up;
    if (P.left == x) {
      P.left = X.right;
      if (X.right >= 0) N[std::size_t(X.right)].up = p;
      X.right = p;
    } else {
      P.right = X.left;
      if (X.left >= 0) N[std::size_t(X.left)].up = p;
      X.left = p;
    }
    P.up = x;
    X.up = g;
    if (g < 0) FRoot = x;
    else if (N[std::size_t(g)].left == p) N[std::size_t(g)].left = x;
    else N[std::size_t(g)].right = x;
    P.size = 1 + Size(P.left) + Size(P.right);
    X.size = 1 + Size(X.left) + Size(X.right);
  }
  void Resize(int v, int delta) {
    for (; v >= 0; v = N[std::size_t(v)].up) N[std::size_t(v)].size += delta;
  }
  // A new vertex just after vertex a in the list.
  void InsertAfter(int a, const TPt2DRec& p) {
    const int y = NewNode(p);
    Node& A = N[std::size_t(a)];
    Node& Y = N[std::size_t(y)];
    Y.prev = a;
    Y.next = A.next;
    if (A.next >= 0) N[std::size_t(A.next)].prev = y;
    else FTail = y;
    A.next = y;
    if (A.right < 0) {
      A.right = y;
      Y.up = a;
    } else {
      int s = A.right;
      while (N[std::size_t(s)].left >= 0) s = N[std::size_t(s)].left;
      N[std::size_t(s)].left = y;
      Y.up = s;
    }
    Resize(Y.up, 1);
    while (N[std::size_t(y)].up >= 0 && N[std::size_t(N[std::size_t(y)].up)].prio < N[std::size_t(y)].prio)
      RotateUp(y);
    ++FCount;
  }
  void Erase(int v) {
    Node& V = N[std::size_t(v)];
    if (V.prev >= 0) N[std::size_t(V.prev)].next = V.next;
    else FHead = V.next;
    if (V.next >= 0) N[std::size_t(V.next)].prev = V.prev;
    else FTail = V.prev;
    while (N[std::size_t(v)].left >= 0 || N[std::size_t(v)].right >= 0) {
      const Node& W = N[std::size_t(v)];
      const int c = W.right < 0 || (W.left >= 0 && N[std::size_t(W.left)].prio > N[std::size_t(W.right)].prio)
                        ? W.left
                        : W.right;
      RotateUp(c);
    }
    const int p = N[std::size_t(v)].up;
    if (p < 0) {
      FRoot = -1;
    } else {
      if (N[std::size_t(p)].left == v) N[std::size_t(p)].left = -1;
      else N[std::size_t(p)].right = -1;
      Resize(p, -1);
    }
    RemoveFromCell(v);
    N[std::size_t(v)].alive = false;
    FFree.push_back(v);
    --FCount;
  }

  // The vertices by cell: open addressing over the cells, each slot the
  // first vertex of a chain.
  struct Slot {
    long long cx = 0, cy = 0;
    int32_t first = -1;
    bool used = false;
  };
  std::size_t SlotOf(long long cx, long long cy) const {
    return cellindex::MixKey({std::uint64_t(cx), std::uint64_t(cy)}) & (FSlots.size() - 1);
  }
  void AddToCell(int v) {
    if ((FUsedSlots + 1) * 2 > FSlots.size()) Regrow();
    const long long cx = CellCoord(N[std::size_t(v)].x), cy = CellCoord(N[std::size_t(v)].y);
    for (std::size_t s = SlotOf(cx, cy);; s = (s + 1) & (FSlots.size() - 1)) {
      Slot& sl = FSlots[s];
      if (!sl.used) {
        sl = {cx, cy, v, true};
        ++FUsedSlots;
        return;
      }
      if (sl.cx == cx && sl.cy == cy) {
        N[std::size_t(v)].cellNext = sl.first;
        sl.first = v;
        return;
      }
    }
  }
  void Regrow() {
    std::vector<Slot> old;
    old.swap(FSlots);
    FSlots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    FUsedSlots = 0;
    for (const Slot& o : old) {
      if (!o.used) continue;
      for (std::size_t s = SlotOf(o.cx, o.cy);; s = (s + 1) & (FSlots.size() - 1))
        if (!FSlots[s].used) {
          FSlots[s] = o;
          ++FUsedSlots;
          break;
        }
    }
  }
  // Takes vertex v out of its cell's chain, and the cell out of the table
  // once its chain is empty (the entries after it in their run moved back,
  // so that every search still meets its cell before an empty slot).
  void RemoveFromCell(int v) {
    const long long cx = CellCoord(N[std::size_t(v)].x), cy = CellCoord(N[std::size_t(v)].y);
    const std::size_t mask = FSlots.size() - 1;
    std::size_t s = SlotOf(cx, cy);
    while (FSlots[s].used && (FSlots[s].cx != cx || FSlots[s].cy != cy)) s = (s + 1) & mask;
    if (!FSlots[s].used) return;
    int32_t* link = &FSlots[s].first;
    while (*link >= 0 && *link != v) link = &N[std::size_t(*link)].cellNext;
    if (*link == v) *link = N[std::size_t(v)].cellNext;
    N[std::size_t(v)].cellNext = -1;
    if (FSlots[s].first >= 0) return;
    FSlots[s] = Slot{};
    --FUsedSlots;
    for (std::size_t hole = s, j = (s + 1) & mask; FSlots[j].used; j = (j + 1) & mask) {
      const std::size_t home = SlotOf(FSlots[j].cx, FSlots[j].cy);
      // The entry stays when its home lies after the hole, up to it.
      const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
      if (stays) continue;
      FSlots[hole] = FSlots[j];
      FSlots[j] = Slot{};
      hole = j;
    }
  }
  // Calls f for each vertex of the list in a cell.
  template <class F>
  void ForCell(long long cx, long long cy, F&& f) {
    if (FSlots.empty()) return;
    for (std::size_t s = SlotOf(cx, cy);; s = (s + 1) & (FSlots.size() - 1)) {
      Slot& sl = FSlots[s];
      if (!sl.used) return;
      if (sl.cx != cx || sl.cy != cy) continue;
      for (int v = sl.first; v >= 0; v = N[std::size_t(v)].cellNext) f(v);
      return;
    }
  }

  std::vector<Node> N;
  std::vector<int> FFree;  // nodes of erased vertices, to be used again
  std::vector<Slot> FSlots;
  std::size_t FUsedSlots = 0;
  int FHead = -1, FTail = -1, FRoot = -1, FCount = 0;
  bool FClosed = false;
  std::uint32_t FStamp = 0, FRandom = 2463534242u;
};

}  // namespace plovit
