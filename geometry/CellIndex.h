// Flat tables keyed by grid cells, for the cell searches of outlines and of
// the border-first triangle order: open addressing, no allocation per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plovit::cellindex {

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

// Values grouped by cell: pairs are added, Build() groups them, and Find()
// gives a cell's values in the order they were added.
class TCellGroups {
 public:
  void Reserve(std::size_t pairs) {
    FPairKeys.reserve(pairs);
    FPairValues.reserve(pairs);
  }
  void Add(const TCellKey& key, int value) {
    FPairKeys.push_back(key);
    FPairValues.push_back(value);
  }
  void Build() {
    const std::size_t n = FPairKeys.size();
    const std::size_t size = TableSize(n);
    FMask = size - 1;
    FSlots.assign(size, Slot{});
    std::vector<std::uint32_t> slotOf(n);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t s = MixKey(FPairKeys[i]) & FMask;
      while (FSlots[s].count != 0 && !(FSlots[s].key == FPairKeys[i])) s = (s + 1) & FMask;
      FSlots[s].key = FPairKeys[i];
      ++FSlots[s].count;
      slotOf[i] = std::uint32_t(s);
    }
    std::uint32_t start = 0;
    for (Slot& s : FSlots) {
      s.start = start;
      start += s.count;
      s.count = 0;
    }
    FValues.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      Slot& s = FSlots[slotOf[i]];
      FValues[s.start + s.count++] = FPairValues[i];
    }
    std::vector<TCellKey>().swap(FPairKeys);
    std::vector<int>().swap(FPairValues);
  }
  // The values of a cell as [first, last).
  std::pair<const int*, const int*> Find(const TCellKey& key) const {
    if (FSlots.empty()) return {nullptr, nullptr};
    std::size_t s = MixKey(key) & FMask;
    while (FSlots[s].count != 0) {
      if (FSlots[s].key == key) {
        const int* b = FValues.data() + FSlots[s].start;
        return {b, b + FSlots[s].count};
      }
      s = (s + 1) & FMask;
    }
    return {nullptr, nullptr};
  }

 private:
  struct Slot {
    TCellKey key;
    std::uint32_t start = 0, count = 0;
  };
  std::vector<TCellKey> FPairKeys;
  std::vector<int> FPairValues;
  std::vector<Slot> FSlots;
  std::vector<int> FValues;
  std::size_t FMask = 0;
};

// A growing set of 64-bit keys that also lists them in the order added.
class TKeySet {
 public:
  void Clear() {
    for (std::uint64_t k : FKeys) Erase(k);
    FKeys.clear();
  }
  // True when the key was not held yet.
  bool Insert(std::uint64_t key) {
    if ((FKeys.size() + 1) * 2 > FSlots.size()) Grow();
    std::size_t s = MixKey({key, 0}) & (FSlots.size() - 1);
    while (FUsed[s]) {
      if (FSlots[s] == key) return false;
      s = (s + 1) & (FSlots.size() - 1);
    }
    FUsed[s] = 1;
    FSlots[s] = key;
    FKeys.push_back(key);
    return true;
  }
  bool Holds(std::uint64_t key) const {
    if (FSlots.empty()) return false;
    std::size_t s = MixKey({key, 0}) & (FSlots.size() - 1);
    while (FUsed[s]) {
      if (FSlots[s] == key) return true;
      s = (s + 1) & (FSlots.size() - 1);
    }
    return false;
  }
  const std::vector<std::uint64_t>& Keys() const { return FKeys; }

 private:
  void Erase(std::uint64_t key) {
    // Only used by Clear, which empties every slot it filled.
    std::size_t s = MixKey({key, 0}) & (FSlots.size() - 1);
    while (!(FUsed[s] && FSlots[s] == key)) s = (s + 1) & (FSlots.size() - 1);
    FUsed[s] = 0;
  }
  void Grow() {
    const std::size_t size = TableSize(FKeys.size() + 1 < 32 ? 32 : FKeys.size() + 1);
    FSlots.assign(size, 0);
    FUsed.assign(size, 0);
    for (std::uint64_t k : FKeys) {
      std::size_t s = MixKey({k, 0}) & (size - 1);
      while (FUsed[s]) s = (s + 1) & (size - 1);
      FUsed[s] = 1;
      FSlots[s] = k;
    }
  }
  std::vector<std::uint64_t> FSlots;
  std::vector<unsigned char> FUsed;
  std::vector<std::uint64_t> FKeys;
};

}  // namespace plovit::cellindex
