// The flat cell tables at the sizes of large parcel sets, where their room is
// asked to be backed by huge pages: the hint must leave every value as written.
#include "CellIndex.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

using namespace plovit::cellindex;

TEST(CellIndexLarge, RoomKeepsWhatIsHeldAndFillsAsAsked) {
  // Past the size from which the hint is given (eight megabytes).
  constexpr std::size_t kHeld = 3'000'000, kMore = 6'000'000;
  std::vector<int> v(kHeld);
  std::iota(v.begin(), v.end(), 0);
  ReserveLarge(v, kMore);
  ASSERT_EQ(v.size(), kHeld);
  EXPECT_GE(v.capacity(), kMore);
  for (std::size_t i = 0; i < kHeld; i += 997) ASSERT_EQ(v[i], int(i));
  EXPECT_EQ(v.back(), int(kHeld - 1));

  struct Case {
    std::size_t held, size;  // room held before, size asked
    int value;
  };
  for (const Case c : {Case{0, 4'000'000, 7}, Case{kMore, 5'000'000, -1}, Case{10, 2'500'000, 3}}) {
    std::vector<int> w(c.held, 5);
    AssignLarge(w, c.size, c.value);
    ASSERT_EQ(w.size(), c.size);
    std::size_t wrong = 0;
    for (int x : w) wrong += x != c.value;
    EXPECT_EQ(wrong, 0u) << c.held << " " << c.size;
  }
}

TEST(CellIndexLarge, GroupsOfAMillionCellsGiveTheirValuesInOrder) {
  // Three values in each of a million cells, added cell after cell and then
  // twice more in the other direction, with a frame as the outlines give one.
  constexpr std::uint64_t kSide = 1000;
  TCellGroups g;
  g.SetFrame({0, 0}, {kSide - 1, kSide - 1});
  g.Reserve(3 * kSide * kSide, kSide * kSide);
  const auto key = [](std::uint64_t c) { return TCellKey{c % kSide, c / kSide}; };
  for (std::uint64_t c = 0; c < kSide * kSide; ++c) g.Add(key(c), int(c));
  for (int round = 1; round <= 2; ++round)
    for (std::uint64_t c = kSide * kSide; c-- > 0;) g.Add(key(c), -int(c) - round);
  g.Build();
  ASSERT_EQ(g.GroupCount(), kSide * kSide);
  std::size_t wrong = 0;
  for (std::uint64_t c = 0; c < kSide * kSide; ++c) {
    const auto [b, e] = g.Find(key(c));
    wrong += e - b != 3 || b[0] != int(c) || b[1] != -int(c) - 1 || b[2] != -int(c) - 2;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(g.Find({kSide, 0}).first, g.Find({kSide, 0}).second);  // outside the frame
}
