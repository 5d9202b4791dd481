// Flat tables keyed by grid cells, for the cell searches of outlines and of
// the border-first triangle order: open addressing, no allocation per entry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace plovit::cellindex {

// Room for n elements in v (as reserve). A room of many megabytes is asked to
// be backed by huge pages where the system grants them on request: the
// tables of a large set then take a page fault and a TLB entry per two
// megabytes, not per four kilobytes. Only a hint; where it is refused
// nothing changes.
template <class V>
void ReserveLarge(V& v, std::size_t n) {
  v.reserve(n);
  const std::size_t bytes = v.capacity() * sizeof(typename V::value_type);
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  if (bytes < 4 * kHuge) return;
  const auto at = reinterpret_cast<std::uintptr_t>(v.data());
  const std::uintptr_t lo = (at + kHuge - 1) & ~(kHuge - 1), hi = (at + bytes) & ~(kHuge - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
}

// v holding n copies of value, its room asked for as ReserveLarge does.
template <class V>
void AssignLarge(V& v, std::size_t n, const typename V::value_type& value) {
  if (v.capacity() < n) {
    V fresh;
    ReserveLarge(fresh, n);
    v.swap(fresh);
  }
  v.assign(n, value);
}

// A cell: two 64-bit words (the cell's column and row, or one hashed key and 0).
struct TCellKey {
  std::uint64_t a = 0, b = 0;
  bool operator==(const TCellKey& o) const { return a == o.a && b == o.b; }
};

inline std::uint64_t MixKey(const TCellKey& k) {
  std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull);
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

inline std::size_t TableSize(std::size_t entries) {
  std::size_t s = 16;
  while (s < entries * 2) s <<= 1;
  return s;
}

// Table slots that keep neighbouring cells near in memory: the frame (the box
// of the cells to be held) is cut into as many square blocks as the table has
// groups of eight slots, a block takes eight consecutive slots (the cell's
// place among them hashed) and the blocks follow each other row by row, so
// searches that move through the plane touch few memory pages. Without a
// frame the slots are hashed.
class TCellSlots {
 public:
  void SetFrame(const TCellKey& lo, const TCellKey& hi) {
    FLo = lo;
    FRangeA = hi.a >= lo.a ? hi.a - lo.a : 0;
    FRangeB = hi.b >= lo.b ? hi.b - lo.b : 0;
    FFramed = true;
  }
  // For a table of size slots (a power of two).
  void Size(std::size_t size) {
    FMask = size - 1;
    if (!FFramed) return;
    const double blocks = double(std::max<std::size_t>(1, size / kBlock));
    // Square blocks, as many as fit, each side at least one cell.
    const double ra = double(FRangeA) + 1, rb = double(FRangeB) + 1;
    double side = std::max(1.0, std::sqrt(ra * rb / blocks));
    FWidth = std::uint64_t(ra / side) + 1;
    FHeight = std::uint64_t(rb / side) + 1;
    while (double(FWidth) * double(FHeight) > blocks && (FWidth > 1 || FHeight > 1)) {
      side *= 1.05;
      FWidth = std::uint64_t(ra / side) + 1;
      FHeight = std::uint64_t(rb / side) + 1;
    }
    FInvSide = 1 / side;
  }
  std::size_t Slot(const TCellKey& key) const {
    const std::uint64_t h = MixKey(key);
    if (!FFramed) return h & FMask;
    const std::uint64_t a = Along(key.a - FLo.a, FRangeA, FWidth);
    const std::uint64_t b = Along(key.b - FLo.b, FRangeB, FHeight);
    return std::size_t(((b * FWidth + a) * kBlock) | (h & (kBlock - 1))) & FMask;
  }
  std::size_t Next(std::size_t s) const { return (s + 1) & FMask; }

 private:
  static constexpr std::uint64_t kBlock = 8;
  // The block column (or row) of a cell d from the frame's edge; cells
  // outside the frame (a search reaches one cell beyond it) take the block
  // at its edge.
  std::uint64_t Along(std::uint64_t d, std::uint64_t range, std::uint64_t blocks) const {
    if (std::int64_t(d) < 0) return 0;
    const auto k = std::uint64_t(double(d > range ? range : d) * FInvSide);
    return k < blocks ? k : blocks - 1;
  }
  TCellKey FLo;
  std::uint64_t FRangeA = 0, FRangeB = 0, FWidth = 1, FHeight = 1;
  double FInvSide = 1;
  bool FFramed = false;
  std::size_t FMask = 0;
};

// Values grouped by cell: pairs are added, Build() groups them, and Find()
// gives a cell's values in the order they were added (only after Build).
class TCellGroups {
 public:
  // The box of the cells to come (before the first Add): their slots are
  // then laid out by place (TCellSlots).
  void SetFrame(const TCellKey& lo, const TCellKey& hi) {
    FSlots.SetFrame(lo, hi);
    FHeldSlots.SetFrame(lo, hi);
    if (!FTable.empty()) Rehash(FTable.size());
  }
  // Room for the pairs; the table is sized for half as many cells (pairs
  // often share a cell) and grows when more come.
  void Reserve(std::size_t pairs) { Reserve(pairs, pairs / 2 + 1); }
  // Room for the pairs in the given number of cells. With a frame, give the
  // cells to come: slots follow places, so a table grown only as cells come
  // is full where they came first (pairs added place by place fill one part
  // of the frame at its final density) and its probe runs grow with it.
  void Reserve(std::size_t pairs, std::size_t cells) {
    ReserveLarge(FGroupOf, pairs);
    ReserveLarge(FPairValues, pairs);
    ReserveLarge(FGroups, cells);
    if (TableSize(cells) > FTable.size()) Rehash(TableSize(cells));
  }
  // The number of the key's group (its cell's), as GroupValues takes it.
  std::uint32_t Add(const TCellKey& key, int value) {
    if ((FGroups.size() + 1) * 2 > FTable.size()) Rehash(TableSize(FGroups.size() + 1));
    std::size_t s = FSlots.Slot(key);
    std::uint32_t group;
    for (;;) {
      const std::int32_t g = FTable[s];
      if (g < 0) {
        FTable[s] = std::int32_t(FGroups.size());
        group = std::uint32_t(FGroups.size());
        FGroups.push_back({key, 0, 1});
        break;
      }
      if (FGroups[std::size_t(g)].key == key) {
        group = std::uint32_t(g);
        ++FGroups[std::size_t(g)].count;
        break;
      }
      s = FSlots.Next(s);
    }
    FGroupOf.push_back(group);
    FPairValues.push_back(value);
    return group;
  }
  void Build() {
    std::uint32_t start = 0;
    for (Group& g : FGroups) {
      g.start = start;
      start += g.count;
      g.count = 0;
    }
    AssignLarge(FValues, FPairValues.size(), 0);
    for (std::size_t i = 0; i < FPairValues.size(); ++i) {
      Group& g = FGroups[FGroupOf[i]];
      FValues[g.start + g.count++] = FPairValues[i];
    }
    std::vector<std::uint32_t>().swap(FGroupOf);
    std::vector<int>().swap(FPairValues);
    // A bit for each held cell (sixteen bits a cell): most searches of a
    // cell that holds nothing stop there, without a probe. The bits follow
    // places as the slots do (with a frame), so that the cells of one search
    // meet in one or two words and a large set does not miss the cache on
    // every search.
    const std::size_t bits = std::max<std::size_t>(64, TableSize(FGroups.size() * 8));
    AssignLarge(FHeld, bits / 64, 0);
    FHeldSlots.Size(bits);
    for (const Group& g : FGroups) {
      const std::size_t b = FHeldSlots.Slot(g.key);
      FHeld[b / 64] |= std::uint64_t(1) << (b % 64);
    }
  }
  // The values of the group Add numbered so, as Find gives them (only
  // after Build).
  std::pair<const int*, const int*> GroupValues(std::uint32_t group) const {
    const Group& G = FGroups[group];
    const int* b = FValues.data() + G.start;
    return {b, b + G.count};
  }
  std::size_t GroupCount() const { return FGroups.size(); }
  // The values of a cell as [first, last).
  std::pair<const int*, const int*> Find(const TCellKey& key) const {
    if (FTable.empty()) return {nullptr, nullptr};
    if (!FHeld.empty()) {
      const std::size_t b = FHeldSlots.Slot(key);
      if (!(FHeld[b / 64] >> (b % 64) & 1)) return {nullptr, nullptr};
    }
    std::size_t s = FSlots.Slot(key);
    for (;;) {
      const std::int32_t g = FTable[s];
      if (g < 0) return {nullptr, nullptr};
      const Group& G = FGroups[std::size_t(g)];
      if (G.key == key) {
        const int* b = FValues.data() + G.start;
        return {b, b + G.count};
      }
      s = FSlots.Next(s);
    }
  }

 private:
  struct Group {
    TCellKey key;
    std::uint32_t start = 0, count = 0;
  };
  void Rehash(std::size_t size) {
    AssignLarge(FTable, size, -1);
    FSlots.Size(size);
    for (std::size_t g = 0; g < FGroups.size(); ++g) {
      std::size_t s = FSlots.Slot(FGroups[g].key);
      while (FTable[s] >= 0) s = FSlots.Next(s);
      FTable[s] = std::int32_t(g);
    }
  }
  std::vector<std::uint32_t> FGroupOf;  // the group of each pair, until Build
  std::vector<int> FPairValues;
  std::vector<std::int32_t> FTable;  // group numbers, -1 where empty
  std::vector<Group> FGroups;
  std::vector<int> FValues;
  std::vector<std::uint64_t> FHeld;  // after Build: the held cells' bits
  TCellSlots FSlots;
  TCellSlots FHeldSlots;  // the bit of a cell in FHeld
};

// The cell of (x, y) in cells of the given width: column and row.
inline TCellKey CellOf(double x, double y, double cell) {
  return {static_cast<std::uint64_t>(static_cast<long long>(std::floor(x / cell))),
          static_cast<std::uint64_t>(static_cast<long long>(std::floor(y / cell)))};
}

// The cells of the corners of a box, as a frame for TCellGroups::SetFrame.
inline std::pair<TCellKey, TCellKey> CellFrame(double xmin, double ymin, double xmax,
                                               double ymax, double cell) {
  return {CellOf(xmin, ymin, cell), CellOf(xmax, ymax, cell)};
}

// The columns (or rows) a search around v looks into: floor((v + d * cell) /
// cell) for d = -1, 0, 1, computed as written (next to a border the rounding
// can skip the neighbouring column and reach the one after). ok[d + 1] tells
// whether the column can hold a value within share * cell of v: the own one,
// or a neighbour when v lies that close to their border.
inline void SearchColumns(double v, double cell, double share, long long* col, bool* ok) {
  const double fv = v / cell, own = std::floor(fv);
  const auto c = static_cast<long long>(own);
  const bool lowNear = fv - own < share, highNear = own + 1 - fv < share;
  for (int d = -1; d <= 1; ++d) {
    col[d + 1] = static_cast<long long>(std::floor((v + d * cell) / cell));
    ok[d + 1] = col[d + 1] == c || (col[d + 1] == c - 1 && lowNear) ||
                (col[d + 1] == c + 1 && highNear);
  }
}

// Whether the search around v (SearchColumns) looks into v's own column
// only: v lies farther than share * cell from both its borders.
inline bool SearchStaysInColumn(double v, double cell, double share) {
  const double fv = v / cell, own = std::floor(fv);
  return !(fv - own < share) && !(own + 1 - fv < share);
}

// The cells of the search around (x, y) (columns by rows as SearchColumns
// gives them, in that order) that can hold a point within share * cell of it,
// each once: for most points only their own cell.
template <class F>
void ForSearchCells(double x, double y, double cell, double share, F&& f) {
  long long cx[3], cy[3];
  bool okx[3], oky[3];
  SearchColumns(x, cell, share, cx, okx);
  SearchColumns(y, cell, share, cy, oky);
  TCellKey done[9];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (!okx[i]) continue;
    for (int j = 0; j < 3; ++j) {
      if (!oky[j]) continue;
      const TCellKey k{static_cast<std::uint64_t>(cx[i]), static_cast<std::uint64_t>(cy[j])};
      bool again = false;
      for (int q = 0; q < count && !again; ++q) again = done[q] == k;
      if (again) continue;
      done[count++] = k;
      f(k);
    }
  }
}

// A growing set of cells that also lists them in the order added.
class TKeySet {
 public:
  void Clear() {
    for (const TCellKey& k : FKeys) Erase(k);
    FKeys.clear();
  }
  // True when the key was not held yet.
  bool Insert(const TCellKey& key) {
    if ((FKeys.size() + 1) * 2 > FSlots.size()) Grow();
    std::size_t s = MixKey(key) & (FSlots.size() - 1);
    while (FUsed[s]) {
      if (FSlots[s] == key) return false;
      s = (s + 1) & (FSlots.size() - 1);
    }
    FUsed[s] = 1;
    FSlots[s] = key;
    FKeys.push_back(key);
    return true;
  }
  bool Holds(const TCellKey& key) const {
    if (FSlots.empty()) return false;
    std::size_t s = MixKey(key) & (FSlots.size() - 1);
    while (FUsed[s]) {
      if (FSlots[s] == key) return true;
      s = (s + 1) & (FSlots.size() - 1);
    }
    return false;
  }
  const std::vector<TCellKey>& Keys() const { return FKeys; }

 private:
  void Erase(const TCellKey& key) {
    // Only used by Clear, which empties every slot it filled.
    std::size_t s = MixKey(key) & (FSlots.size() - 1);
    while (!(FUsed[s] && FSlots[s] == key)) s = (s + 1) & (FSlots.size() - 1);
    FUsed[s] = 0;
  }
  void Grow() {
    const std::size_t size = TableSize(FKeys.size() + 1 < 32 ? 32 : FKeys.size() + 1);
    FSlots.assign(size, TCellKey{});
    FUsed.assign(size, 0);
    for (const TCellKey& k : FKeys) {
      std::size_t s = MixKey(k) & (size - 1);
      while (FUsed[s]) s = (s + 1) & (size - 1);
      FUsed[s] = 1;
      FSlots[s] = k;
    }
  }
  std::vector<TCellKey> FSlots;
  std::vector<unsigned char> FUsed;
  std::vector<TCellKey> FKeys;
};

}  // namespace plovit::cellindex
