#include "PolyTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plovit {

namespace {

// The working arrays of a large ring (some 60 bytes a vertex) are asked to
// be backed by large memory pages where the system offers them on request
// (Linux's transparent huge pages): taking fresh memory page by page can cost
// more than the triangulation itself, on virtual machines above all.
template <class T>
struct ScratchAllocator {
  using value_type = T;
  static constexpr std::size_t kLarge = std::size_t(4) << 20, kPage = std::size_t(2) << 20;
  ScratchAllocator() = default;
  template <class U>
  ScratchAllocator(const ScratchAllocator<U>&) {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return std::allocator<T>().allocate(n);
    const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
    void* p = std::aligned_alloc(kPage, size);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, size, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kLarge) std::allocator<T>().deallocate(p, n);
    else std::free(p);
  }
  // Sized without zeroing: every element is written before it is read.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const ScratchAllocator<U>&) const { return true; }
};
template <class T>
using ScratchVector = std::vector<T, ScratchAllocator<T>>;

// A vertex of the ring (x sheared) and the bookkeeping of the side that
// starts at it towards the next vertex: the block of the sweep that holds
// the side while it is under the sweep line (-1 otherwise), and the number
// of vertices seen from the side (later their offset in the grouped list).
// Kept in one record so that the sweep, which visits the vertices out of ring
// order, reads a vertex, its neighbour and their sides from one or two cache
// lines.
struct Vtx {
  double x, y;
  int32_t block;
  int32_t seen;
};

// (a - c) x (b - c)
double Orient(const Vtx& a, const Vtx& b, const Vtx& c) {
  return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

// A side as the sweep keeps it: its end points, copied in, so that searching
// the sides reads them and nothing else.
struct TriSweepSide {
  double ax, ay, bx, by;
  int32_t id;
  double YAt(double x) const {
    if (x <= ax) return ay;
    if (x >= bx) return by;
    return ay + (by - ay) * ((x - ax) / (bx - ax));
  }
  double Slope() const { return (by - ay) / (bx - ax); }
};

// Nodes in chunks that never move, numbered; freed numbers are used again.
// A chunk holds 2^shift nodes: at most 16 (a chunk of blocks stays under
// 64 KiB), fewer for a small ring, which needs a node or two and would
// otherwise pay for a large allocation per ring.
// The first chunk may be the caller's (first: room for one chunk, which
// outlives the pool), so that a small ring takes no memory of its own.
template <class T>
class NodePool {
 public:
  explicit NodePool(int shift, T* first = nullptr)
      : kShift(std::clamp(shift, 0, 4)), kMask((int32_t(1) << kShift) - 1), firstChunk(first) {}
  T& operator[](int32_t i) { return chunks[std::size_t(i >> kShift)][i & kMask]; }
  const T& operator[](int32_t i) const { return chunks[std::size_t(i >> kShift)][i & kMask]; }
  int32_t New() {
    if (!freed.empty()) {
      const int32_t i = freed.back();
      freed.pop_back();
      return i;
    }
    // Not zeroed: a node is written before it is read, fresh or used again.
    if ((count & kMask) == 0) {
      if (count == 0 && firstChunk) {
        chunks.push_back(firstChunk);
      } else {
        owned.push_back(std::make_unique_for_overwrite<T[]>(std::size_t(kMask) + 1));
        chunks.push_back(owned.back().get());
      }
    }
    return count++;
  }
  void Free(int32_t i) { freed.push_back(i); }

 private:
  const int kShift;
  const int32_t kMask;
  T* const firstChunk;
  std::vector<T*> chunks;
  std::vector<std::unique_ptr<T[]>> owned;
  std::vector<int32_t> freed;
  int32_t count = 0;
};

// The sides under the sweep line, bottom to top: a B+ tree whose leaves
// (blocks) hold up to kBlock sides side by side and whose inner nodes hold a
// copy of the top side of each child. A search goes down through those
// copies, then inside one block; inserting and removing move at most one
// block's sides and touch the inner nodes on one path, O(log n) for n sides.
// Much lighter on memory and cache than a node per side, which matters when
// a vertical crosses many sides.
class SweepList {
 public:
  static constexpr int kBlock = 64;
  static constexpr int kFan = 32;

  // The place of a side: a block and the index in it.
  struct Place {
    int32_t block, k;
  };

  // sides: the ring's side count, which bounds the sides held at once.
  SweepList(ScratchVector<Vtx>& v, int sides)
      : V(v),
        blocks(ChunkShift(sides / kBlock), ChunkShift(sides / kBlock) == 0 ? &firstBlock : nullptr),
        inner(ChunkShift(sides / (kBlock * kFan)), ChunkShift(sides / (kBlock * kFan)) == 0 ? &firstInner : nullptr) {}

  double x = 0;  // the sweep line

  // The block holding a side and its index there.
  Place Find(int32_t side) const {
    const int32_t b = V[std::size_t(side)].block;
    const Block& B = blocks[b];
    for (int k = 0; k < B.count; ++k)
      if (B.ids[k] == side) return {b, k};
    return {b, -1};
  }

  // The places just below and just above a place (block -1: none); p may be
  // the place past a block's end.
  Place Prev(Place p) const {
    if (p.k > 0) return {p.block, p.k - 1};
    const int32_t b = blocks[p.block].prev;
    return b < 0 ? Place{-1, 0} : Place{b, blocks[b].count - 1};
  }
  Place Next(Place p) const {
    const Block& B = blocks[p.block];
    if (p.k + 1 < B.count) return {p.block, p.k + 1};
    return B.next < 0 ? Place{-1, 0} : Place{B.next, 0};
  }
  const TriSweepSide& At(Place p) const { return blocks[p.block].e[p.k]; }
  // The side at a place (-1: none).
  int32_t Id(Place p) const { return p.block < 0 ? -1 : At(p).id; }
  // Whether the side at p lies strictly below height y (or there is none),
  // and strictly above it.
  bool Under(Place p, double y) const { return p.block < 0 || At(p).YAt(x) < y; }
  bool Over(Place p, double y) const { return p.block < 0 || y < At(p).YAt(x); }
  // Whether q is the place just after p.
  bool Follows(Place p, Place q) const {
    const Place n = Next(p);
    return n.block == q.block && n.k == q.k;
  }

  // The side at a place is replaced by s.
  void Replace(Place p, const TriSweepSide& s) {
    Block& B = blocks[p.block];
    B.e[p.k] = s;
    B.ids[p.k] = s.id;
    V[std::size_t(s.id)].block = p.block;
    if (p.k == B.count - 1) TopChanged(p.block, 0);
  }

  // The first place whose side lies strictly above height y (past the end:
  // the last block's count, or block -1 when the list is empty), and the
  // sides just above and below height y.
  Place UpperBound(double y, int32_t& above, int32_t& below) const {
    above = below = -1;
    if (root < 0) return {-1, 0};
    int32_t node = root;
    for (int level = height; level > 0; --level) {
      const Inner& I = inner[node];
      const int lo = FirstAbove(I.top, I.count, y);
      if (lo == I.count) {
        // Above every side: past the end of the last block.
        const Block& L = blocks[lastBlock];
        below = L.e[L.count - 1].id;
        return {lastBlock, L.count};
      }
      node = I.child[lo];
    }
    const Block& B = blocks[node];
    const int l = FirstAbove(B.e, B.count, y);
    above = B.e[l].id;
    below = Id(Prev({node, l}));
    return {node, l};
  }

  // Inserts s before place p (p from UpperBound or from an earlier insert);
  // returns the place of s.
  Place Insert(Place p, const TriSweepSide& s) {
    if (root < 0) {
      const int32_t b = blocks.New();
      blocks[b].count = 0;
      blocks[b].prev = blocks[b].next = -1;
      root = inner.New();
      Inner& R = inner[root];
      R.count = 1;
      R.parent = -1;
      R.child[0] = b;
      R.top[0] = s;
      blocks[b].parent = root;
      height = 1;
      lastBlock = b;
      p = {b, 0};
    }
    if (blocks[p.block].count == kBlock) {
      const int32_t nb = SplitBlock(p.block);
      if (p.k > kBlock / 2) p = {nb, p.k - kBlock / 2};
    }
    Block& B = blocks[p.block];
    std::memmove(B.e + p.k + 1, B.e + p.k, sizeof(TriSweepSide) * std::size_t(B.count - p.k));
    std::memmove(B.ids + p.k + 1, B.ids + p.k, sizeof(int32_t) * std::size_t(B.count - p.k));
    B.e[p.k] = s;
    B.ids[p.k] = s.id;
    ++B.count;
    V[std::size_t(s.id)].block = p.block;
    if (p.k == B.count - 1) TopChanged(p.block, 0);
    return p;
  }

  // Inserts s, which starts at height y of the sweep line, before place p
  // (from UpperBound) or lower, below the sides through the same point that
  // come after it (the less steep side lower, then the lower number). tied:
  // such sides were met.
  Place InsertSorted(Place p, const TriSweepSide& s, double y, bool& tied) {
    tied = false;
    if (p.block >= 0) {
      for (;;) {
        const Place b = Prev(p);
        if (b.block < 0 || At(b).YAt(x) < y) break;
        tied = true;
        if (!Lower(s, At(b))) break;
        p = b;
      }
    }
    return Insert(p, s);
  }
  // The order of two sides through one point of the sweep line.
  static bool Lower(const TriSweepSide& a, const TriSweepSide& b) {
    const double ma = a.Slope(), mb = b.Slope();
    return ma != mb ? ma < mb : a.id < b.id;
  }

  // Removes a side.
  void Erase(int32_t side) {
    const Place p = Find(side);
    V[std::size_t(side)].block = -1;
    if (p.k < 0) return;
    Block& B = blocks[p.block];
    std::memmove(B.e + p.k, B.e + p.k + 1, sizeof(TriSweepSide) * std::size_t(B.count - p.k - 1));
    std::memmove(B.ids + p.k, B.ids + p.k + 1, sizeof(int32_t) * std::size_t(B.count - p.k - 1));
    --B.count;
    if (B.count == 0) {
      DropBlock(p.block);
      return;
    }
    if (p.k == B.count) TopChanged(p.block, 0);
    if (B.count >= kBlock / 4) return;
    // A thin block joins a neighbour under the same inner node, so that
    // blocks stay a quarter full on average.
    if (B.next >= 0 && blocks[B.next].parent == B.parent &&
        B.count + blocks[B.next].count <= kBlock * 3 / 4)
      Merge(p.block);
    else if (B.prev >= 0 && blocks[B.prev].parent == B.parent &&
             B.count + blocks[B.prev].count <= kBlock * 3 / 4)
      Merge(B.prev);
  }

 private:
  struct Block {
    int32_t count, parent, prev, next;
    int32_t ids[kBlock];  // e[k].id, packed for finding a side
    TriSweepSide e[kBlock];
  };
  // An inner node: its children (blocks one level up, inner nodes above)
  // and a copy of each child's top side; one more place than kFan for the
  // moment before a split.
  struct Inner {
    int32_t count, parent;
    int32_t child[kFan + 1];
    TriSweepSide top[kFan + 1];
  };

  // The first of the n sides (in order from below) that lies strictly above height y.
  int FirstAbove(const TriSweepSide* s, int n, double y) const {
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (y < s[mid].YAt(x)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }
  // The top side of node c (a block when level is 0).
  TriSweepSide TopOf(int32_t c, int level) const {
    return level == 0 ? blocks[c].e[blocks[c].count - 1] : inner[c].top[inner[c].count - 1];
  }
  static int IndexIn(const Inner& I, int32_t c) {
    int j = 0;
    while (I.child[j] != c) ++j;
    return j;
  }
  // The top side of node c (a block when level is 0) changed: its copies on
  // the way up follow.
  void TopChanged(int32_t c, int level) {
    const TriSweepSide t = TopOf(c, level);
    int32_t p = level == 0 ? blocks[c].parent : inner[c].parent;
    while (p >= 0) {
      Inner& I = inner[p];
      const int j = IndexIn(I, c);
      I.top[j] = t;
      if (j != I.count - 1) return;
      c = p;
      p = I.parent;
    }
  }
  void SetParent(int32_t c, int level, int32_t p) {
    if (level == 0) blocks[c].parent = p;
    else inner[c].parent = p;
  }
  // Node nc, at the given level, goes into inner node p just after child c.
  void AddChild(int32_t p, int32_t c, int32_t nc, int level) {
    {
      Inner& I = inner[p];
      const int j = IndexIn(I, c) + 1;
      std::memmove(I.child + j + 1, I.child + j, sizeof(int32_t) * std::size_t(I.count - j));
      std::memmove(I.top + j + 1, I.top + j, sizeof(TriSweepSide) * std::size_t(I.count - j));
      I.child[j] = nc;
      I.top[j] = TopOf(nc, level);
      ++I.count;
      SetParent(nc, level, p);
      if (I.count <= kFan) {
        if (j == I.count - 1) TopChanged(p, level + 1);
        return;
      }
    }
    // Split: the upper half of the children goes to a new node just after.
    const int32_t q = inner.New();
    Inner& I = inner[p];
    Inner& Q = inner[q];
    const int half = I.count / 2;
    Q.count = I.count - half;
    std::memcpy(Q.child, I.child + half, sizeof(int32_t) * std::size_t(Q.count));
    std::memcpy(Q.top, I.top + half, sizeof(TriSweepSide) * std::size_t(Q.count));
    I.count = half;
    for (int k = 0; k < Q.count; ++k) SetParent(Q.child[k], level, q);
    if (I.parent < 0) {
      root = inner.New();
      Inner& R = inner[root];
      R.count = 2;
      R.parent = -1;
      R.child[0] = p;
      R.child[1] = q;
      R.top[0] = inner[p].top[inner[p].count - 1];
      R.top[1] = inner[q].top[inner[q].count - 1];
      inner[p].parent = inner[q].parent = root;
      ++height;
      return;
    }
    const int32_t gp = I.parent;
    AddChild(gp, p, q, level + 1);
    TopChanged(p, level + 1);
  }
  // Node c, at the given level, leaves inner node p.
  void RemoveChild(int32_t p, int32_t c, int level) {
    Inner& I = inner[p];
    const int j = IndexIn(I, c);
    std::memmove(I.child + j, I.child + j + 1, sizeof(int32_t) * std::size_t(I.count - j - 1));
    std::memmove(I.top + j, I.top + j + 1, sizeof(TriSweepSide) * std::size_t(I.count - j - 1));
    --I.count;
    if (I.count == 0) {
      const int32_t gp = I.parent;
      inner.Free(p);
      if (gp < 0) {
        root = -1;
        height = 0;
      } else {
        RemoveChild(gp, p, level + 1);
      }
      return;
    }
    if (j == I.count) TopChanged(p, level + 1);
  }
  // The block b splits; the upper half goes to a new block just above,
  // which is returned.
  int32_t SplitBlock(int32_t b) {
    const int32_t nb = blocks.New();
    Block& B = blocks[b];
    Block& N = blocks[nb];
    const int half = kBlock / 2;
    N.count = B.count - half;
    std::memcpy(N.e, B.e + half, sizeof(TriSweepSide) * std::size_t(N.count));
    std::memcpy(N.ids, B.ids + half, sizeof(int32_t) * std::size_t(N.count));
    B.count = half;
    for (int k = 0; k < N.count; ++k) V[std::size_t(N.ids[k])].block = nb;
    N.prev = b;
    N.next = B.next;
    if (B.next >= 0) blocks[B.next].prev = nb;
    else lastBlock = nb;
    B.next = nb;
    AddChild(B.parent, b, nb, 0);
    TopChanged(b, 0);
    return nb;
  }
  void DropBlock(int32_t b) {
    Block& B = blocks[b];
    if (B.prev >= 0) blocks[B.prev].next = B.next;
    if (B.next >= 0) blocks[B.next].prev = B.prev;
    else lastBlock = B.prev;
    RemoveChild(B.parent, b, 0);
    blocks.Free(b);
  }
  // The block after b (under the same inner node) moves into b.
  void Merge(int32_t b) {
    Block& A = blocks[b];
    const int32_t nb = A.next;
    const Block& N = blocks[nb];
    std::memcpy(A.e + A.count, N.e, sizeof(TriSweepSide) * std::size_t(N.count));
    std::memcpy(A.ids + A.count, N.ids, sizeof(int32_t) * std::size_t(N.count));
    for (int k = 0; k < N.count; ++k) V[std::size_t(N.ids[k])].block = b;
    A.count += N.count;
    TopChanged(b, 0);
    DropBlock(nb);
  }

  // Chunks of about as many nodes as the given count (one at least).
  static int ChunkShift(int nodes) {
    int shift = 0;
    while (shift < 4 && (1 << shift) <= nodes) ++shift;
    return shift;
  }

  ScratchVector<Vtx>& V;
  // The first node of each pool for a small ring (a chunk of one node).
  Block firstBlock;
  Inner firstInner;
  NodePool<Block> blocks;
  NodePool<Inner> inner;
  int32_t root = -1;       // an inner node while there are sides
  int height = 0;          // inner levels above the blocks
  int32_t lastBlock = -1;  // the top block
};

// One run of TriangulatePolygon over a ring without repeated vertices: its
// vertices (relative to vertex 0, x sheared), the sweep order, the sweep
// with its checks of the sides that meet, the vertices each side sees
// through the interior, and the triangles of the monotone mountains.
struct TRingTriangulation {
  const TTriangPolygon& Polygon;
  const int n;
  // Relative to vertex 0, so that national-grid coordinates keep their decimals.
  const double x0, y0;
  ScratchVector<Vtx> V;
  // extent bounds every coordinate difference; area2 is twice the ring's
  // signed area.
  double extent = 0, area2 = 0;
  bool ccw = false;
  // The first two sides found to meet (-1: none).
  int crossA = -1, crossB = -1;
  ScratchVector<int> order;
  // Vertices seen from each side through the interior, as (side, vertex)
  // pairs in sweep order; then grouped by side.
  ScratchVector<std::pair<int, int>> seenPairs;
  ScratchVector<int> seen;

  explicit TRingTriangulation(const TTriangPolygon& polygon)
      : Polygon(polygon), n(static_cast<int>(polygon.size())), x0(polygon[0].x), y0(polygon[0].y),
        V(static_cast<std::size_t>(n)) {}

  int Next(int i) const { return i + 1 == n ? 0 : i + 1; }
  int PrevV(int i) const { return i == 0 ? n - 1 : i - 1; }

  // Whether two sides cross, share a stretch, or meet where the ring passes
  // through a side, on the coordinates as given (relative to vertex 0, not
  // sheared), so that a vertex on a side stays on it and the ring may touch
  // itself there.
  double Ox(int i) const { return Polygon[std::size_t(i)].x - x0; }
  double Oy(int i) const { return Polygon[std::size_t(i)].y - y0; }
  double OrientAt(int a, int b, int c) const {
    return (Ox(b) - Ox(a)) * (Oy(c) - Oy(a)) - (Oy(b) - Oy(a)) * (Ox(c) - Ox(a));
  }
  static int Sign(double d) { return (d > 0) - (d < 0); }
  // p, on the line of side (c, d), lies strictly between its ends.
  bool Inside(int p, int c, int d) const {
    const double ux = Ox(d) - Ox(c), uy = Oy(d) - Oy(c);
    return (Ox(p) - Ox(c)) * ux + (Oy(p) - Oy(c)) * uy > 0 && (Ox(d) - Ox(p)) * ux + (Oy(d) - Oy(p)) * uy > 0;
  }
  // Vertex p lies strictly inside side (c, d): the ring goes through the side
  // there unless both neighbours of p lie strictly on one side of its line.
  bool Passes(int p, int c, int d) const {
    return Sign(OrientAt(c, d, PrevV(p))) * Sign(OrientAt(c, d, Next(p))) <= 0;
  }
  bool SidesMeet(int s, int t) const;
  bool PassesThrough(int a, int b) const;
  // The sides of the sweep carry sheared copies of their ends: those tell
  // quickly the pairs that lie clear of each other (by far more than the
  // shear's rounding); the others are decided on the coordinates as given.
  bool ClearOf(const TriSweepSide& s, const TriSweepSide& t) const {
    const double ux = s.bx - s.ax, uy = s.by - s.ay;
    const double e1 = ux * (t.ay - s.ay) - uy * (t.ax - s.ax);
    const double e2 = ux * (t.by - s.ay) - uy * (t.bx - s.ax);
    const double tol = (1e-9 * (std::fabs(ux) + std::fabs(uy)) + 1e-13 * extent) * extent;
    return (e1 > tol && e2 > tol) || (e1 < -tol && e2 < -tol);
  }
  void Meet(const TriSweepSide& s, const TriSweepSide& t) {
    if (crossA >= 0 || s.id == t.id || ClearOf(s, t) || ClearOf(t, s)) return;
    // Sides one after the other in the ring meet only by folding back.
    if (t.id == Next(s.id) || s.id == Next(t.id)) {
      const int a = t.id == Next(s.id) ? s.id : t.id, b = Next(a), c = Next(b);
      if (OrientAt(a, b, c) != 0 || (Ox(b) - Ox(a)) * (Ox(c) - Ox(b)) + (Oy(b) - Oy(a)) * (Oy(c) - Oy(b)) > 0)
        return;
    }
    if (SidesMeet(s.id, t.id)) {
      crossA = std::min(s.id, t.id);
      crossB = std::max(s.id, t.id);
    }
  }

  // Side i runs from vertex i to the next one; p is its end with the smaller
  // sheared x, q the other.
  int SideP(int s) const { return V[s].x <= V[Next(s)].x ? s : Next(s); }
  int SideQ(int s) const { return V[s].x <= V[Next(s)].x ? Next(s) : s; }
  bool InteriorBelow(int s) const { return (V[Next(s)].x < V[s].x) == ccw; }
  void SeeFrom(int above, int below, int v) {
    if (above >= 0 && InteriorBelow(above)) {
      seenPairs.emplace_back(above, v);
      ++V[above].seen;
    }
    if (below >= 0 && !InteriorBelow(below)) {
      seenPairs.emplace_back(below, v);
      ++V[below].seen;
    }
  }
  TriSweepSide SweepSide(int s) const {
    const Vtx& a = V[SideP(s)];
    const Vtx& b = V[SideQ(s)];
    return TriSweepSide{a.x, a.y, b.x, b.y, s};
  }

  void Shear();
  void SweepOrder();
  bool Sweep();
  bool SweepVertex(SweepList& active, int i);
  void GroupSeen();
  bool Mountains(TTriangTriangles& Triangles);
};

bool TRingTriangulation::SidesMeet(int s, int t) const {
  const int a = s, b = Next(s), c = t, d = Next(t);
  const int d1 = Sign(OrientAt(c, d, a)), d2 = Sign(OrientAt(c, d, b));
  const int d3 = Sign(OrientAt(a, b, c)), d4 = Sign(OrientAt(a, b, d));
  if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0) {
    // On one line: they meet when they share a stretch of it (a spike
    // folding back over its side is one).
    const bool alongX = std::fabs(Ox(b) - Ox(a)) + std::fabs(Ox(d) - Ox(c)) >=
                        std::fabs(Oy(b) - Oy(a)) + std::fabs(Oy(d) - Oy(c));
    auto k = [&](int i) { return alongX ? Ox(i) : Oy(i); };
    return std::min(std::max(k(a), k(b)), std::max(k(c), k(d))) >
           std::max(std::min(k(a), k(b)), std::min(k(c), k(d)));
  }
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && Inside(a, c, d) && Passes(a, c, d)) || (d2 == 0 && Inside(b, c, d) && Passes(b, c, d)) ||
         (d3 == 0 && Inside(c, a, b) && Passes(c, a, b)) || (d4 == 0 && Inside(d, a, b) && Passes(d, a, b));
}

// Two distinct vertices at one point: the ring passes through itself there
// when the sides of one lie in both angles that the sides of the other make,
// or when sides of the two leave the point the same way.
bool TRingTriangulation::PassesThrough(int a, int b) const {
  const int w[4] = {PrevV(a), Next(a), PrevV(b), Next(b)};
  for (int i = 0; i < 2; ++i)
    for (int j = 2; j < 4; ++j)
      if (OrientAt(a, w[i], w[j]) == 0 &&
          (Ox(w[i]) - Ox(a)) * (Ox(w[j]) - Ox(a)) + (Oy(w[i]) - Oy(a)) * (Oy(w[j]) - Oy(a)) > 0)
        return true;
  auto angle = [&](int q) { return std::atan2(Oy(q) - Oy(a), Ox(q) - Ox(a)); };
  const double base = angle(w[0]);
  auto turn = [&](int q) { return std::fmod(angle(q) - base + 4 * M_PI, 2 * M_PI); };
  const double end = turn(w[1]);
  auto in = [&](int q) {
    const double t = turn(q);
    return t > 0 && t < end;
  };
  return in(w[2]) != in(w[3]);
}

// The vertices sheared, and the ring's orientation, taken relative to
// vertex 0.
void TRingTriangulation::Shear() {
  for (int i = 0; i < n; ++i) {
    const double x = Polygon[i].x - x0, y = Polygon[i].y - y0;
    V[i] = {x + 1e-6 * y, y, -1, 0};
  }
  for (int i = 0; i < n; ++i) {
    const Vtx& a = V[i];
    const Vtx& b = V[Next(i)];
    area2 += (a.x - V[0].x) * (b.y - V[0].y) - (b.x - V[0].x) * (a.y - V[0].y);
    extent = std::max(extent, std::max(std::fabs(a.x), std::fabs(a.y)));
  }
  extent *= 2;
  ccw = area2 > 0;
}

// The sweep order: by sheared x, then y, then index. Sorted as (x, index)
// pairs side by side in memory; y is looked up for equal x only. The pairs
// are first dealt into about n/2 buckets by a linear map of x (which keeps
// the order of x), then each bucket is sorted.
void TRingTriangulation::SweepOrder() {
  order.resize(static_cast<std::size_t>(n));
  struct Key {
    double x;
    int32_t i;
  };
  auto before = [&](const Key& a, const Key& b) {
    if (a.x != b.x) return a.x < b.x;
    if (V[a.i].y != V[b.i].y) return V[a.i].y < V[b.i].y;
    return a.i < b.i;
  };
  ScratchVector<Key> keys(static_cast<std::size_t>(n));
  double xmin = V[0].x, xmax = V[0].x;
  for (int i = 0; i < n; ++i) {
    xmin = std::min(xmin, V[i].x);
    xmax = std::max(xmax, V[i].x);
  }
  const std::size_t buckets = std::size_t(n) / 2;
  const double scale = double(buckets) / (xmax - xmin);
  if (!(xmax > xmin) || !std::isfinite(scale) || buckets < 32) {
    for (int i = 0; i < n; ++i) keys[std::size_t(i)] = {V[i].x, i};
    std::sort(keys.begin(), keys.end(), before);
  } else {
    // order holds the bucket counts, then their ends.
    auto bucket = [&](double x) { return std::min(buckets - 1, std::size_t((x - xmin) * scale)); };
    std::fill(order.begin(), order.begin() + std::ptrdiff_t(buckets), 0);
    for (int i = 0; i < n; ++i) ++order[bucket(V[i].x)];
    int start = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      const int c = order[b];
      order[b] = start;
      start += c;
    }
    for (int i = 0; i < n; ++i) keys[std::size_t(order[bucket(V[i].x)]++)] = {V[i].x, i};
    for (std::size_t b = 0; b < buckets; ++b) {
      Key* first = keys.data() + (b == 0 ? 0 : order[b - 1]);
      Key* last = keys.data() + order[b];
      if (last - first <= 16) {
        // Insertion sort: few keys.
        for (Key* k = first + 1; k < last; ++k) {
          const Key key = *k;
          Key* j = k;
          for (; j > first && before(key, j[-1]); --j) *j = j[-1];
          *j = key;
        }
      } else {
        std::sort(first, last, before);
      }
    }
  }
  for (int i = 0; i < n; ++i) order[std::size_t(i)] = keys[std::size_t(i)].i;
}

// The sweep: false once two sides are found to meet.
bool TRingTriangulation::Sweep() {
  seenPairs.reserve(std::size_t(n) * 2);  // pages are only touched as used
  SweepList active(V, n);
  for (int i = 0; i < n; ++i)
    if (!SweepVertex(active, i)) break;
  return crossA < 0;
}

// The sweep at the i-th vertex of the order: false when it ends there.
bool TRingTriangulation::SweepVertex(SweepList& active, int i) {
  // The sweep visits the vertices out of ring order: their records are
  // fetched a few vertices ahead.
  constexpr int kAhead = 12;
  if (i + kAhead < n) {
    const int w = order[std::size_t(i + kAhead)];
    __builtin_prefetch(&V[std::size_t(w)]);
    __builtin_prefetch(&V[std::size_t(w == 0 ? n - 1 : w - 1)]);
  }
  const int v = order[std::size_t(i)];
  active.x = V[v].x;
  const double y = V[v].y;
  // Vertices at one point follow each other in the sweep order.
  for (int j = i - 1; j >= 0; --j) {
    const int w = order[std::size_t(j)];
    if (V[w].x != V[v].x || V[w].y != y) break;
    if (Ox(w) == Ox(v) && Oy(w) == Oy(v) && PassesThrough(w, v)) {
      crossA = std::min(v, w);
      crossB = std::max(v, w);
    }
  }
  if (crossA >= 0) return false;
  const int inc[2] = {v == 0 ? n - 1 : v - 1, v};
  // The sides of the vertex that end here (under the sweep line) and those
  // that start here towards the right.
  int ending[2], starting[2], ne = 0, ns = 0;
  for (int s : inc) {
    if (V[s].block >= 0 && SideQ(s) == v) ending[ne++] = s;
    else if (SideP(s) == v && V[v].x < V[SideQ(s)].x && V[s].block < 0) starting[ns++] = s;
  }
  // Most vertices end one side and start the next: the sides about the
  // vertex are the neighbours of the ended side, whose place the new side
  // takes.
  if (ne == 1 && ns == 1) {
    const SweepList::Place p = active.Find(ending[0]);
    if (p.k >= 0) {
      const SweepList::Place lo = active.Prev(p), hi = active.Next(p);
      // (Sides through the same point, where the ring touches itself, take the
      // general way below.)
      if (active.Under(lo, y) && active.Over(hi, y)) {
        SeeFrom(active.Id(hi), active.Id(lo), v);
        V[ending[0]].block = -1;
        const TriSweepSide side = SweepSide(starting[0]);
        active.Replace(p, side);
        if (lo.block >= 0) Meet(side, active.At(lo));
        if (hi.block >= 0) Meet(side, active.At(hi));
        return crossA < 0;
      }
    }
  }
  // Two sides meeting from the left lie side by side: the sides about the
  // vertex are the neighbours of the pair.
  if (ne == 2 && ns == 0) {
    SweepList::Place lo = active.Find(ending[0]), hi = active.Find(ending[1]);
    if (lo.k >= 0 && hi.k >= 0 && active.Follows(hi, lo)) std::swap(lo, hi);
    if (lo.k >= 0 && hi.k >= 0 && active.Follows(lo, hi)) {
      const SweepList::Place below = active.Prev(lo), above = active.Next(hi);
      if (active.Under(below, y) && active.Over(above, y)) {
        SeeFrom(active.Id(above), active.Id(below), v);
        const bool pair = below.block >= 0 && above.block >= 0;
        const TriSweepSide sb = pair ? active.At(below) : TriSweepSide{}, sa = pair ? active.At(above) : sb;
        active.Erase(ending[0]);
        active.Erase(ending[1]);
        if (pair) Meet(sb, sa);
        return crossA < 0;
      }
    }
  }
  // The sides that come to lie side by side here are met: the neighbours
  // of the sides that end, once the vertex is done, and each side that
  // starts with its neighbours as it goes in.
  int touched[4], nt = 0;
  for (int k = 0; k < ne; ++k) {
    const SweepList::Place p = active.Find(ending[k]);
    if (p.k < 0) continue;
    touched[nt++] = active.Id(active.Prev(p));
    touched[nt++] = active.Id(active.Next(p));
  }
  for (int k = 0; k < ne; ++k) active.Erase(ending[k]);
  auto meetAround = [&](SweepList::Place p) {
    const SweepList::Place lo = active.Prev(p), hi = active.Next(p);
    if (lo.block >= 0) Meet(active.At(p), active.At(lo));
    if (hi.block >= 0) Meet(active.At(p), active.At(hi));
  };
  // The first side strictly above the vertex; the sides that start at the
  // vertex go in just below it, the less steep one lower.
  int above = -1, below = -1;
  SweepList::Place at = active.UpperBound(y, above, below);
  SeeFrom(above, below, v);
  bool tied = false;
  if (ns == 2) {
    const TriSweepSide a = SweepSide(starting[0]), b = SweepSide(starting[1]);
    const bool aLower = SweepList::Lower(a, b);
    at = active.InsertSorted(at, aLower ? a : b, y, tied);
    meetAround(at);
    if (!tied) {
      meetAround(active.Insert({at.block, at.k + 1}, aLower ? b : a));
    } else {
      at = active.UpperBound(y, above, below);
      meetAround(active.InsertSorted(at, aLower ? b : a, y, tied));
    }
  } else if (ns == 1) {
    meetAround(active.InsertSorted(at, SweepSide(starting[0]), y, tied));
  }
  for (int k = 0; k < nt; ++k) {
    const int t = touched[k];
    if (t < 0 || V[t].block < 0) continue;
    const SweepList::Place p = active.Find(t);
    if (p.k >= 0) meetAround(p);
  }
  return crossA < 0;
}

// Grouped by side, each side's vertices in the order they were seen: the
// counts become offsets, and after the filling each side's end.
void TRingTriangulation::GroupSeen() {
  seen.resize(seenPairs.size());
  int offset = 0;
  for (int i = 0; i < n; ++i) {
    const int c = V[i].seen;
    V[i].seen = offset;
    offset += c;
  }
  for (const auto& [s, v] : seenPairs) seen[std::size_t(V[s].seen++)] = v;
  ScratchVector<std::pair<int, int>>().swap(seenPairs);
}

// Monotone mountains, side by side in ring order; false (no triangles)
// when they do not cover the ring.
bool TRingTriangulation::Mountains(TTriangTriangles& Triangles) {
  Triangles.clear();
  Triangles.reserve(std::size_t(n) - 2);
  bool failed = false;
  double covered2 = 0;  // twice the triangles' area
  auto emitTri = [&](int i1, int i2, int i3) {
    const Vtx &a = V[i1], &b = V[i2], &c = V[i3];
    const double s = (b.x - a.x) * (b.y + a.y) + (c.x - b.x) * (c.y + b.y) + (a.x - c.x) * (a.y + c.y);
    covered2 += std::fabs(s);
    if (i1 < 0 || i2 < 0 || i3 < 0) failed = true;
    if (s < 0)
      Triangles.push_back({i1, i2, i3});
    else
      Triangles.push_back({i3, i2, i1});
  };
  std::vector<int> chain, prev, nxt, queue;
  std::vector<char> ear;
  for (int e = 0; e < n; ++e) {
    const auto mid = seen.begin() + (e == 0 ? 0 : V[e - 1].seen);
    const auto midEnd = seen.begin() + V[e].seen;
    if (mid == midEnd) continue;
    const int sp = SideP(e), sq = SideQ(e);
    chain.assign(1, sp);
    std::sort(mid, midEnd, [&](int a, int b) { return V[a].x < V[b].x; });
    auto same = [&](int a, int b) { return V[a].x == V[b].x && V[a].y == V[b].y; };
    for (auto it = mid; it != midEnd; ++it) {
      const int v = *it;
      if (same(v, sp) || same(v, sq)) continue;
      if (same(v, chain.back())) continue;
      chain.push_back(v);
    }
    chain.push_back(sq);
    const int m = static_cast<int>(chain.size());
    if (m < 3) continue;
    if (m == 3) {
      emitTri(chain[0], chain[1], chain[2]);
      continue;
    }
    prev.resize(std::size_t(m));
    nxt.resize(std::size_t(m));
    for (int k = 0; k < m; ++k) {
      prev[k] = k - 1;
      nxt[k] = k + 1;
    }
    ear.assign(std::size_t(m), 0);
    const bool positive = Orient(V[chain[1]], V[chain[m - 1]], V[chain[0]]) > 0;
    queue.clear();
    auto offer = [&](int k) {
      if (ear[k] || k == 0 || k == m - 1) return;
      if ((Orient(V[chain[nxt[k]]], V[chain[prev[k]]], V[chain[k]]) > 0) == positive) {
        ear[k] = 1;
        queue.push_back(k);
      }
    };
    for (int k = 1; k < m - 1; ++k) offer(k);
    // First in, first out, as the ears were found.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int k = queue[head];
      const int a = prev[k], b = nxt[k];
      emitTri(chain[a], chain[k], chain[b]);
      nxt[a] = b;
      prev[b] = a;
      offer(a);
      offer(b);
    }
  }
  // The triangles cover the ring: their area is the ring's, up to rounding
  // (of the ring's area, summed over every side, above all).
  const double tol = 1e-7 * std::fabs(area2) + 1e-15 * double(n) * extent * extent;
  if (failed || Triangles.empty() || std::fabs(covered2 - std::fabs(area2)) > tol) {
    Triangles.clear();
    return false;
  }
  return true;
}

}  // namespace

const char* TTriangRefusal::Text() const {
  switch (Fault) {
    case TTriangFault::None: return "";
    case TTriangFault::TooFewVertices: return "the ring has fewer than three distinct vertices";
    case TTriangFault::NotFinite: return "a coordinate of the ring is not a finite number";
    case TTriangFault::SelfCrossing: return "the ring crosses itself";
    case TTriangFault::NoTriangles: return "no triangle covers the ring";
  }
  return "";
}

bool TriangulatePolygon(const TTriangPolygon& Polygon, TTriangTriangles& Triangles, TTriangRefusal* Why) {
  TTriangRefusal none;
  TTriangRefusal& why = Why ? *Why : none;
  why = {};
  const int n = static_cast<int>(Polygon.size());
  auto refuse = [&](TTriangFault f, int a = -1, int b = -1) {
    why.Fault = f;
    why.SideA = a;
    why.SideB = b;
    return false;
  };
  if (n <= 2) return refuse(TTriangFault::TooFewVertices);
  // A coordinate that is no number or infinite leaves nothing to triangulate.
  for (const TTriangPoint& p : Polygon)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return refuse(TTriangFault::NotFinite);
  // A vertex repeated right after itself (the last one before the first
  // included) makes a side of no length, which the sweep cannot place among
  // the others: the ring is triangulated without the repeats, and the
  // triangles name the first vertex of each run.
  auto samePoint = [&](int a, int b) {
    return Polygon[a].x == Polygon[b].x && Polygon[a].y == Polygon[b].y;
  };
  bool repeats = false;
  for (int i = 0; i < n && !repeats; ++i) repeats = samePoint(i, i + 1 == n ? 0 : i + 1);
  if (repeats) {
    std::vector<int> kept{0};
    for (int i = 1; i < n; ++i)
      if (!samePoint(i, kept.back())) kept.push_back(i);
    int trailing = n;  // the first of the last vertices that repeat vertex 0
    while (kept.size() > 1 && samePoint(kept.back(), 0)) {
      trailing = kept.back();
      kept.pop_back();
    }
    if (kept.size() < 3) return refuse(TTriangFault::TooFewVertices);
    TTriangPolygon ring;
    ring.reserve(kept.size());
    for (int i : kept) ring.push_back(Polygon[i]);
    const bool ok = TriangulatePolygon(ring, Triangles, &why);
    // A refused ring leaves the caller's triangles as they were: only the
    // shorter ring's own triangles are named back in the given ring.
    if (ok)
      for (auto& t : Triangles)
        for (auto& k : t) k = kept[std::size_t(k)];
    // A side of the shorter ring is the side that leaves the last vertex of its run.
    auto side = [&](int k) {
      if (k < 0) return k;
      return (std::size_t(k) + 1 < kept.size() ? kept[std::size_t(k) + 1] : trailing) - 1;
    };
    why.SideA = side(why.SideA);
    why.SideB = side(why.SideB);
    return ok;
  }
  TRingTriangulation run(Polygon);
  run.Shear();
  run.SweepOrder();
  if (!run.Sweep()) return refuse(TTriangFault::SelfCrossing, run.crossA, run.crossB);
  run.GroupSeen();
  if (!run.Mountains(Triangles)) return refuse(TTriangFault::NoTriangles);
  return true;
}

}  // namespace plovit
