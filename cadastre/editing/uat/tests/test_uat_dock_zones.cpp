// The docking zones of the companion windows over the UAT editor: points in
// each zone, on its borders and outside all of them, for both windows, with
// and without the other window's panel on the same side, and the rectangle
// shown while dragging.
#include <gtest/gtest.h>

#include "UATDockZones.h"

namespace plovit::cadastre::editing {
namespace {

// Client 1000x700; table area x 0..1000, y 50..650; grid area x 100..900,
// y 80..580.
TUATDockGeometry Form() {
  TUATDockGeometry g;
  g.Client = QRect(0, 0, 1000, 700);
  g.TableArea = QRect(0, 50, 1000, 600);
  g.GridArea = QRect(100, 80, 800, 500);
  return g;
}

struct Case {
  const char* What;
  bool IsCheck;
  QPoint Pt;
  TSCDockZone Zone;
};

TEST(UATDockZones, ZonesAndBordersWithoutOtherPanel) {
  const Case cases[] = {
      // limits window: inner = grid area, outer = table area
      {"lim left top-left corner", false, {100, 80}, dzLeft},
      {"lim left last pixel", false, {259, 579}, dzLeft},
      {"lim left of the grid", false, {99, 300}, dzNone},
      {"lim between left and bottom", false, {260, 300}, dzNone},
      {"lim bottom first pixel", false, {260, 480}, dzBottom},
      {"lim above bottom", false, {500, 479}, dzNone},
      {"lim below grid", false, {500, 580}, dzNone},
      {"lim bottom's right end excluded", false, {740, 480}, dzNone},
      {"lim right first pixel", false, {800, 50}, dzRight},
      {"lim right last pixel", false, {999, 649}, dzRight},
      {"lim beyond right", false, {1000, 300}, dzNone},
      {"lim below table", false, {950, 650}, dzNone},
      // check window: inner = table area, outer = grid area
      {"chk left", true, {0, 50}, dzLeft},
      {"chk left end excluded", true, {200, 300}, dzNone},
      {"chk right", true, {740, 80}, dzRight},
      {"chk right above grid", true, {800, 79}, dzNone},
      {"chk right end excluded", true, {900, 300}, dzNone},
      {"chk bottom", true, {200, 530}, dzBottom},
      {"chk bottom last row", true, {799, 649}, dzBottom},
      {"chk outside form", true, {-1, 100}, dzNone},
  };
  for (const Case& c : cases) EXPECT_EQ(UATDockZone(Form(), c.Pt, c.IsCheck).zone, c.Zone) << c.What;
}

TEST(UATDockZones, PreviewWithoutOtherPanel) {
  const auto g = Form();
  // limits
  EXPECT_EQ(UATDockZone(g, {150, 100}, false).dockRect, QRect(100, 80, 333, 500));
  EXPECT_EQ(UATDockZone(g, {900, 100}, false).dockRect, QRect(666, 50, 334, 600));
  EXPECT_EQ(UATDockZone(g, {500, 500}, false).dockRect, QRect(100, 413, 800, 166));
  // check
  EXPECT_EQ(UATDockZone(g, {10, 100}, true).dockRect, QRect(0, 50, 333, 600));
  EXPECT_EQ(UATDockZone(g, {800, 100}, true).dockRect, QRect(766, 80, 134, 500));
  EXPECT_EQ(UATDockZone(g, {500, 600}, true).dockRect, QRect(0, 450, 1000, 200));
  // no zone: empty preview
  EXPECT_TRUE(UATDockZone(g, {500, 300}, false).dockRect.isEmpty());
}

TEST(UATDockZones, StripBesideTheOtherWindowsPanel) {
  struct Strip {
    const char* What;
    bool IsCheck;
    void (*Set)(TUATDockGeometry&);
    QPoint In, Out;
    TSCDockZone Zone;
    QRect Preview;
  };
  const Strip strips[] = {
      {"chk right of docked limits", true, [](TUATDockGeometry& g) { g.OtherRight = QRect(700, 80, 200, 500); },
       {650, 300}, {750, 300}, dzRight, QRect(600, 80, 100, 500)},
      {"chk left beside limits", true, [](TUATDockGeometry& g) { g.OtherLeft = QRect(100, 80, 200, 500); },
       {0, 300}, {100, 300}, dzLeft, QRect(0, 50, 100, 600)},
      {"chk bottom under limits", true, [](TUATDockGeometry& g) { g.OtherBottom = QRect(100, 430, 800, 150); },
       {500, 575}, {500, 574}, dzBottom, QRect(0, 575, 1000, 75)},
      {"lim left beside check", false, [](TUATDockGeometry& g) { g.OtherLeft = QRect(0, 50, 90, 600); },
       {90, 300}, {135, 300}, dzLeft, QRect(90, 80, 45, 500)},
      {"lim right at the form's edge", false, [](TUATDockGeometry& g) { g.OtherRight = QRect(700, 80, 200, 500); },
       {900, 300}, {899, 300}, dzRight, QRect(900, 50, 100, 600)},
      {"lim bottom above check", false, [](TUATDockGeometry& g) { g.OtherBottom = QRect(100, 580, 800, 70); },
       {500, 545}, {500, 544}, dzBottom, QRect(100, 545, 800, 35)},
  };
  for (const Strip& s : strips) {
    auto g = Form();
    s.Set(g);
    const auto hit = UATDockZone(g, s.In, s.IsCheck);
    EXPECT_EQ(hit.zone, s.Zone) << s.What;
    EXPECT_EQ(hit.dockRect, s.Preview) << s.What;
    EXPECT_EQ(UATDockZone(g, s.Out, s.IsCheck).zone, dzNone) << s.What;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
