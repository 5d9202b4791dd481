#include "ScreenProvider.h"

#include <gtest/gtest.h>

using namespace plovit;

namespace {
MonitorInfo Mon(QRect r, QRect work, int dpi, bool primary) {
  MonitorInfo m;
  m.rect = r;
  m.workArea = work;
  m.dpi = dpi;
  m.primary = primary;
  return m;
}
}  // namespace

TEST(Screens, FakeReplacesAndRestoresProvider) {
  ScreenProvider* before = &Screens();
  {
    ScopedScreenProvider fake({Mon({-1280, 0, 1280, 1024}, {-1280, 0, 1280, 984}, 96, false),
                               Mon({0, 0, 2560, 1440}, {0, 32, 2560, 1408}, 144, true)});
    EXPECT_EQ(Screens().Monitors().size(), 2u);
    EXPECT_EQ(Screens().Primary().rect, QRect(0, 0, 2560, 1440));
    EXPECT_EQ(Screens().Dpi(), 144);
    EXPECT_EQ(Screens().VirtualDesktop(), QRect(-1280, 0, 3840, 1440));
    // A point on the left monitor, and one beyond every monitor (nearest wins).
    EXPECT_EQ(Screens().MonitorAt({-10, 500}).dpi, 96);
    EXPECT_EQ(Screens().MonitorAt({-5000, 100}).dpi, 96);
    EXPECT_EQ(Screens().MonitorAt({9000, 9000}).dpi, 144);
    // A form mostly on the right monitor belongs to it.
    EXPECT_EQ(Screens().MonitorOf(QRect(-100, 0, 400, 300)).dpi, 144);
    EXPECT_EQ(Screens().MonitorOf(QRect(-400, 0, 500, 300)).dpi, 96);
  }
  EXPECT_EQ(&Screens(), before);
}

TEST(Screens, EmptyListStillHasOneMonitor) {
  ScopedScreenProvider fake(std::vector<MonitorInfo>{});
  ASSERT_EQ(Screens().Monitors().size(), 1u);
  EXPECT_TRUE(Screens().Primary().primary);
  EXPECT_EQ(Screens().Dpi(), 96);
}

TEST(Screens, QtProviderReportsOffscreenScreen) {
  QtScreenProvider qt;
  const auto list = qt.Monitors();
  ASSERT_FALSE(list.empty());
  EXPECT_GT(list.front().rect.width(), 0);
  EXPECT_GT(list.front().dpi, 0);
  EXPECT_TRUE(list.front().rect.contains(list.front().workArea));
}

TEST(Beeper, CountingBeeperCountsBeeps) {
  auto counting = std::make_unique<CountingBeeper>();
  CountingBeeper* counter = counting.get();
  auto previous = SetBeeper(std::move(counting));
  Beep();
  Beep();
  EXPECT_EQ(counter->Count(), 2);
  SetBeeper(std::move(previous));
}
