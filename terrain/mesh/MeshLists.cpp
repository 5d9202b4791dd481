#include "MeshLists.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace plovit::terrain {

void* AllocateLargeList(size_t bytes) {
  const size_t whole = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* p = ::operator new(whole, std::align_val_t(kLargePage));
#ifdef MADV_HUGEPAGE
  madvise(p, whole, MADV_HUGEPAGE);
#endif
  return p;
}

void FreeLargeList(void* p) { ::operator delete(p, std::align_val_t(kLargePage)); }

uint64_t TLstTriIDP::Key(int32_t a, int32_t b, int32_t c) {
  int32_t v[3] = {a, b, c};
  std::sort(v, v + 3);
  // The ids mixed (the slot of a record in the search index; the ids themselves are compared).
  const uint64_t k = (uint64_t(uint32_t(v[0])) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(v[1])) << 21) ^ uint64_t(uint32_t(v[2]));
  return k * 0x9E3779B97F4A7C15ull;
}

void TLstTriIDP::AddTri(bool u, int32_t a, int32_t b, int32_t c) { FItems.push_back({u, a, b, c, 256}); }

void TLstTriIDP::IndexRecord(int index) const {
  const TriIdRec& r = FItems[size_t(index)];
  int32_t v[3] = {r.A, r.B, r.C};
  std::sort(v, v + 3);
  const size_t mask = FIndex.size() - 1;
  for (size_t s = size_t(Key(v[0], v[1], v[2]) >> 20) & mask;; s = (s + 1) & mask) {
    TIndexSlot& slot = FIndex[s];
    if (slot.index < 0) {
      slot = {v[0], v[1], v[2], index};
      return;
    }
    if (slot.a == v[0] && slot.b == v[1] && slot.c == v[2]) return;  // the first record keeps it
  }
}

int TLstTriIDP::FindTri(int32_t a, int32_t b, int32_t c) const {
  int32_t w[3] = {a, b, c};
  std::sort(w, w + 3);
  if (FIndexed < Count()) {
    size_t size = std::max<size_t>(FIndex.size(), 16);
    while (size < 2 * FItems.size()) size *= 2;
    if (size != FIndex.size()) {  // made again larger, every record entered anew in order
      FIndex.assign(size, {});
      FIndexed = 0;
    }
    for (; FIndexed < Count(); ++FIndexed) IndexRecord(FIndexed);
  }
  if (FIndex.empty()) return -1;
  const size_t mask = FIndex.size() - 1;
  for (size_t s = size_t(Key(w[0], w[1], w[2]) >> 20) & mask;; s = (s + 1) & mask) {
    const TIndexSlot& slot = FIndex[s];
    if (slot.index < 0) return -1;
    if (slot.a == w[0] && slot.b == w[1] && slot.c == w[2]) return slot.index;
  }
}

void TLstTriIDP::SortTri() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TriIdRec& x, const TriIdRec& y) {
    return std::min({x.A, x.B, x.C}) < std::min({y.A, y.B, y.C});
  });
  FIndex.clear();
  FIndexed = 0;
}

}  // namespace plovit::terrain
