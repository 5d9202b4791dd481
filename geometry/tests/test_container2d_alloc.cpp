// The 2D display list when memory runs out: an addition that fails leaves the
// list whole and points at nothing it does not own.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "Container2D.h"

// The program's allocator, made to fail on the n-th allocation once armed
// (not under the thread checker: a block the windowing library frees on its
// own threads would then be freed by this program's code, which the checker
// takes for a race of ours). While
// `gKeepFreed` is set, freed blocks are cleared and kept, so that a pointer
// left at a freed object reads an empty one instead of allocator garbage.
#if !defined(__SANITIZE_THREAD__)
namespace {
thread_local long gAllocCountdown = -1;  // -1: not armed
thread_local bool gAllocThrown = false;
thread_local long gAllocCount = 0;
thread_local bool gKeepFreed = false;
bool AllocFails() {
  ++gAllocCount;
  if (gAllocCountdown == 0) {
    gAllocCountdown = -1;
    return true;
  }
  if (gAllocCountdown > 0) --gAllocCountdown;
  return false;
}
void Release(void* p) noexcept {
  if (!p) return;
  if (gKeepFreed) {
    std::memset(p, 0, malloc_usable_size(p));
    return;
  }
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
  if (AllocFails()) {
    gAllocThrown = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return AllocFails() ? nullptr : std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
#endif

namespace plovit {
namespace {

// A polyline whose storing fails (the list of polylines cannot grow) is not
// the one under construction: the vertices that follow go nowhere, the
// polyline before it keeps its own, and the next start works.
TEST(Container2DOutOfMemory, FailedPolylineStartLeavesNoneUnderConstruction) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the failing allocator is not built under the thread checker";
#else
  TContainer2D c;
  c.AddPolyStart(0, 0, 0, 0xFF0000, psSolid);
  c.AddPolyVx(1, 0);
  ASSERT_FALSE(c.OutOfMemory());

  // The third allocation of a start is the growth of the list of polylines
  // (after the polyline and its first vertex).
  gAllocThrown = false;
  gKeepFreed = true;
  gAllocCountdown = 2;
  c.AddPolyStart(9, 9, 0, 0x0000FF, psSolid);
  gAllocCountdown = -1;
  const bool thrown = gAllocThrown;
  const long before = gAllocCount;
  c.AddPolyVx(5, 5);
  c.AddPolyVx(6, 6);
  c.AddPolyClose();
  const long during = gAllocCount - before;
  gKeepFreed = false;

  ASSERT_TRUE(thrown);
  EXPECT_TRUE(c.OutOfMemory());
  EXPECT_EQ(during, 0);  // nothing was touched by the vertices
  EXPECT_EQ(c.CountObj(), 1);
  EXPECT_EQ(c.GetPoly(1), nullptr);
  ASSERT_NE(c.GetPoly(0), nullptr);
  EXPECT_EQ(c.GetPoly(0)->Count(), 2);
  EXPECT_EQ(c.GetPoly(0)->GetVx(1).x, 1.0);

  c.AddPolyStart(2, 2, 0, 0x00FF00, psSolid);
  c.AddPolyVx(3, 3);
  EXPECT_EQ(c.CountObj(), 2);
  ASSERT_NE(c.GetPoly(1), nullptr);
  EXPECT_EQ(c.GetPoly(1)->Count(), 2);
#endif
}

}  // namespace
}  // namespace plovit
