// The triangle, neighbour and quad lists a mesh is read out into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plovit::terrain {

struct TriIdRec {
  bool U = false;
  int32_t A = 0, B = 0, C = 0;
  int32_t Cul = 256;
};

// Storage of a large list: whole large pages (2 MiB, aligned to them),
// given where the system gives them on asking, so that writing a list of
// millions of records meets a few hundred page faults, not thousands.
// Below kLargeList bytes, the ordinary heap.
inline constexpr size_t kLargeList = size_t(4) << 20;
inline constexpr size_t kLargePage = size_t(2) << 20;
void* AllocateLargeList(size_t bytes);
void FreeLargeList(void* p);

// The allocator of lists sized first and written whole after (by workers):
// an element made without a value is left as the storage holds it, so that
// the storage is first touched by whoever writes it. Large lists take whole
// large pages; a list that lives within one step (largePages false) takes
// the ordinary heap, which gives again, already written, what the steps
// before it freed.
template <class T, bool largePages = true>
struct TUninitAlloc : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUninitAlloc<U, largePages>;
  };
  TUninitAlloc() = default;
  template <class U>
  TUninitAlloc(const TUninitAlloc<U, largePages>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    if (!largePages || n * sizeof(T) < kLargeList) return std::allocator<T>::allocate(n);
    return static_cast<T*>(AllocateLargeList(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (!largePages || n * sizeof(T) < kLargeList)
      std::allocator<T>::deallocate(p, n);
    else
      FreeLargeList(p);
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  void construct(U*) noexcept {}
};
template <class T>
using TStepAlloc = TUninitAlloc<T, false>;

using TTriRecs = std::vector<TriIdRec, TUninitAlloc<TriIdRec>>;

struct QuadRec {
  int32_t A = 0, B = 0, C = 0, D = 0;
  int32_t Cul = 256;
};

// Triangles (or neighbour records) by vertex ids; owns its records.
class TLstTriIDP {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() {
    FItems.clear();
    FIndex.clear();
    FIndexed = 0;
  }
  void AddTri(bool u, int32_t a, int32_t b, int32_t c);
  void Reserve(size_t count) { FItems.reserve(count); }
  // count records more at the end, for the caller to fill (their storage
  // as it was): the first of them.
  TriIdRec* Extend(size_t count) {
    const size_t n = FItems.size();
    FItems.resize(n + count);
    return FItems.data() + n;
  }
  // The records become those given (the list's search index emptied).
  void Assign(TTriRecs&& items) {
    FItems = std::move(items);
    FIndex.clear();
    FIndexed = 0;
  }
  // The records handed over, their storage with them (the list left empty).
  TTriRecs Release() {
    TTriRecs items = std::move(FItems);
    Clear();
    return items;
  }
  // The first record with these three ids in any order (validity not looked at), or -1.
  int FindTri(int32_t a, int32_t b, int32_t c) const;
  TriIdRec GetTri(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : TriIdRec{}; }
  void SetUTri(int index, bool u) {
    if (index >= 0 && index < Count()) FItems[size_t(index)].U = u;
  }
  bool GetUTri(int index) const { return index >= 0 && index < Count() && FItems[size_t(index)].U; }
  void SetColor(int index, int32_t cul) {
    if (index >= 0 && index < Count()) FItems[size_t(index)].Cul = cul;
  }
  // By the smallest of the three ids, ascending (stable).
  void SortTri();

 private:
  // One entry of the search index: a record's ids in ascending order and
  // the first record holding them (index -1: an empty slot).
  struct TIndexSlot {
    int32_t a = 0, b = 0, c = 0;
    int32_t index = -1;
  };
  static uint64_t Key(int32_t a, int32_t b, int32_t c);
  void IndexRecord(int index) const;
  TTriRecs FItems;
  // The records by their ids (open addressing, at most half full), brought
  // up to date by the first search after records were added (most lists
  // are never searched).
  mutable std::vector<TIndexSlot> FIndex;
  mutable int FIndexed = 0;
};

class TLstQuadIDP {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) { FItems.push_back({a, b, c, d, 256}); }
  void SetColor(int index, int32_t cul) {
    if (index >= 0 && index < Count()) FItems[size_t(index)].Cul = cul;
  }
  QuadRec GetQuad(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : QuadRec{}; }

 private:
  std::vector<QuadRec> FItems;
};

}  // namespace plovit::terrain
