// Large blocks of memory (the point list, the cell tables of the grids), asked
// for in huge pages where the system gives them on request: a block of tens of
// megabytes is then mapped by a few page faults instead of thousands of them,
// each of which costs far more than the bytes it maps.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace coordix {

inline constexpr std::size_t kLargeBlockPage = std::size_t(2) << 20;

// At least `bytes` bytes, in whole huge pages aligned to them from a quarter
// of a huge page on (a smaller block is an ordinary one); throws
// std::bad_alloc when there is no room. Freed by FreeLargeBlock.
inline void* AllocLargeBlock(std::size_t bytes) {
  if (bytes < kLargeBlockPage / 4) {
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  const std::size_t size = (bytes + kLargeBlockPage - 1) / kLargeBlockPage * kLargeBlockPage;
  if (size < bytes || size == 0) throw std::bad_alloc();
  void* p = std::aligned_alloc(kLargeBlockPage, size);
  if (!p) throw std::bad_alloc();
  ::madvise(p, size, MADV_HUGEPAGE);  // a request only: refused, the pages stay small
  return p;
}

inline void FreeLargeBlock(void* p) { std::free(p); }

struct TLargeBlockFree {
  void operator()(void* p) const { FreeLargeBlock(p); }
};

}  // namespace coordix
