// The quad-edges of a mesh by the ids of their two ends: a flat table with
// linear probing where the pairs of one smaller id start in the same eight
// slots, so that the edges about neighbouring vertices (whose ids are near
// when the points come in a spatial order) share few memory pages.
// Removal shifts the run back, so no slot is ever left marked as deleted.
// Once sized for a known number of vertices (Reserve), ids past it share
// the slots of smaller ones instead of making the table grow for locality,
// until they pass twice the ids it was sized for: a few late vertices (the
// ends of lines traced in) cost no rehash of the whole table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plovit::terrain {

class TQuadEdge;

class TEdgePairMap {
 public:
  void Clear() {
    FKeys.clear();
    FValues.clear();
    FMask = 0;
    FCount = 0;
    FSizedIds = 0;
  }
  // Sizes the table once for vertex ids below ids and about edges pairs.
  void Reserve(size_t ids, size_t edges) {
    if (ids == 0) return;
    FSizedIds = ids;
    size_t size = FKeys.empty() ? 64 : FKeys.size();
    while (size < ids * kPerId + kPerId || edges * 4 > size * 3) size *= 2;
    if (size > FKeys.size()) Rehash(size);
  }
  // The pair's quad-edge becomes q (replacing any other).
  void Put(int32_t a, int32_t b, TQuadEdge* q) {
    const uint64_t k = Key(a, b);
    const uint64_t low = k >> 32;
    if (FKeys.empty() || (FCount + 1) * 4 > FKeys.size() * 3 || NeedsLocality(low)) Grow(low);
    size_t s = Home(k);
    while (FKeys[s] != kEmpty && FKeys[s] != k) s = (s + 1) & FMask;
    if (FKeys[s] == kEmpty) ++FCount;
    FKeys[s] = k;
    FValues[s] = q;
  }
  // Forgets the pair when its quad-edge is q.
  void Remove(int32_t a, int32_t b, const TQuadEdge* q) {
    if (FKeys.empty()) return;
    const uint64_t k = Key(a, b);
    size_t s = Home(k);
    while (FKeys[s] != k) {
      if (FKeys[s] == kEmpty) return;
      s = (s + 1) & FMask;
    }
    if (FValues[s] != q) return;
    --FCount;
    // Backward shift: every later entry of the run whose home does not lie
    // in (hole, entry] moves into the hole.
    size_t hole = s;
    for (size_t j = (s + 1) & FMask; FKeys[j] != kEmpty; j = (j + 1) & FMask) {
      const size_t h = Home(FKeys[j]);
      const bool stays = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
      if (stays) continue;
      FKeys[hole] = FKeys[j];
      FValues[hole] = FValues[j];
      hole = j;
    }
    FKeys[hole] = kEmpty;
    FValues[hole] = nullptr;
  }
  TQuadEdge* Find(int32_t a, int32_t b) const {
    if (FKeys.empty()) return nullptr;
    const uint64_t k = Key(a, b);
    for (size_t s = Home(k);; s = (s + 1) & FMask) {
      if (FKeys[s] == k) return FValues[s];
      if (FKeys[s] == kEmpty) return nullptr;
    }
  }
  size_t Count() const { return FCount; }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t(0);
  static constexpr size_t kPerId = 8;
  static uint64_t Key(int32_t a, int32_t b) {
    const auto i = uint32_t(a), j = uint32_t(b);
    return i < j ? uint64_t(i) << 32 | j : uint64_t(j) << 32 | i;
  }
  size_t Home(uint64_t k) const {
    const uint64_t low = k >> 32, high = k & 0xffffffffu;
    return size_t(low * kPerId + ((high * 0x9E3779B97F4A7C15ull) >> 61)) & FMask;
  }
  bool NeedsLocality(uint64_t low) const {
    if (low * kPerId < FKeys.size()) return false;
    return FSizedIds == 0 || low >= 2 * FSizedIds;
  }
  void Grow(uint64_t low) {
    size_t size = FKeys.empty() ? 64 : FKeys.size();
    while ((FCount + 1) * 4 > size * 3 || (size <= low * kPerId + kPerId && (FSizedIds == 0 || low >= 2 * FSizedIds)))
      size *= 2;
    Rehash(size);
  }
  void Rehash(size_t size) {
    std::vector<uint64_t> keys(size, kEmpty);
    std::vector<TQuadEdge*> values(size, nullptr);
    keys.swap(FKeys);
    values.swap(FValues);
    FMask = size - 1;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == kEmpty) continue;
      size_t s = Home(keys[i]);
      while (FKeys[s] != kEmpty) s = (s + 1) & FMask;
      FKeys[s] = keys[i];
      FValues[s] = values[i];
    }
  }
  std::vector<uint64_t> FKeys;
  std::vector<TQuadEdge*> FValues;
  size_t FMask = 0, FCount = 0;
  // The vertex ids the table was sized for (0: none, grown as ids come).
  size_t FSizedIds = 0;
};

}  // namespace plovit::terrain
