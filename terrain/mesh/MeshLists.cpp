#include "MeshLists.h"

#include <algorithm>

namespace plovit::terrain {

uint64_t TLstTriIDP::Key(int32_t a, int32_t b, int32_t c) {
  int32_t v[3] = {a, b, c};
  std::sort(v, v + 3);
  // Ids below 2^21 fit exactly; larger ones only share buckets (the ids are compared).
  return (uint64_t(uint32_t(v[0])) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(v[1])) << 21) ^ uint64_t(uint32_t(v[2]));
}

void TLstTriIDP::AddTri(bool u, int32_t a, int32_t b, int32_t c) { FItems.push_back({u, a, b, c, 256}); }

int TLstTriIDP::FindTri(int32_t a, int32_t b, int32_t c) const {
  int32_t w[3] = {a, b, c};
  std::sort(w, w + 3);
  if (FIndexed < Count()) {
    FIndex.reserve(FItems.size());
    for (; FIndexed < Count(); ++FIndexed) {
      const TriIdRec& r = FItems[size_t(FIndexed)];
      FIndex.emplace(Key(r.A, r.B, r.C), FIndexed);
    }
  }
  int best = -1;
  const auto range = FIndex.equal_range(Key(a, b, c));
  for (auto it = range.first; it != range.second; ++it) {
    const TriIdRec& r = FItems[size_t(it->second)];
    int32_t v[3] = {r.A, r.B, r.C};
    std::sort(v, v + 3);
    if (v[0] == w[0] && v[1] == w[1] && v[2] == w[2] && (best < 0 || it->second < best)) best = it->second;
  }
  return best;
}

void TLstTriIDP::SortTri() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TriIdRec& x, const TriIdRec& y) {
    return std::min({x.A, x.B, x.C}) < std::min({y.A, y.B, y.C});
  });
  FIndex.clear();
  FIndexed = 0;
}

}  // namespace plovit::terrain
