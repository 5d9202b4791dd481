// The window arithmetic of the multiple-cadastre editor as tables: the dock
// zone and preview of each tool window, with and without the other one
// docked on the same side; the size of a shown docking panel; the parts of
// the bottom button panel that fit; the elapsed-time text; the states of
// the two arrangement buttons.
#include <gtest/gtest.h>

#include "GenCMLayout.h"

namespace plovit::cadastre::editing {
namespace {

// A 1200 x 800 client: the outer panel below a 40 pixel tool bar, the panel
// around the table inside it.
TCMDockGeometry Geometry() {
  TCMDockGeometry g;
  g.clientWidth = 1200;
  g.clientHeight = 800;
  g.panelGen = QRect(0, 40, 1200, 700);
  g.panelGridParc = QRect(100, 40, 1000, 600);
  return g;
}

TEST(CMDockZone, EachToolDocksIntoItsOwnAreas) {
  struct Case {
    TCMDockTool tool;
    QPoint mouse;
    int zone;
    QRect preview;
  } cases[] = {
      // The check window: left and bottom in the outer panel, right inside.
      {dtChk, {10, 100}, kCMZoneLeft, QRect(0, 40, 400, 700)},
      {dtChk, {239, 100}, kCMZoneLeft, QRect(0, 40, 400, 700)},
      {dtChk, {1050, 100}, kCMZoneRight, QRect(900, 40, 200, 600)},
      {dtChk, {1150, 100}, kCMZoneNone, QRect()},  // right of the inner panel
      {dtChk, {600, 700}, kCMZoneBottom, QRect(0, 507, 1200, 233)},
      {dtChk, {100, 700}, kCMZoneLeft, QRect(0, 40, 400, 700)},  // corner: the side wins
      {dtChk, {600, 300}, kCMZoneNone, QRect()},
      // The viewer: the other way round.
      {dtPdf, {150, 100}, kCMZoneLeft, QRect(100, 40, 400, 600)},
      {dtPdf, {50, 100}, kCMZoneNone, QRect()},
      {dtPdf, {1000, 100}, kCMZoneRight, QRect(800, 40, 400, 700)},
      {dtPdf, {600, 600}, kCMZoneBottom, QRect(100, 440, 1000, 200)},
      {dtPdf, {600, 700}, kCMZoneNone, QRect()},
  };
  const TCMDockGeometry g = Geometry();
  for (const Case& c : cases) {
    QRect pre(1, 1, 1, 1);
    EXPECT_EQ(GetDockZoneCM(g, c.tool, c.mouse, &pre), c.zone) << c.tool << " " << c.mouse.x() << "," << c.mouse.y();
    EXPECT_EQ(pre, c.preview) << c.tool << " " << c.mouse.x() << "," << c.mouse.y();
  }
}

TEST(CMDockZone, OtherWindowOnTheSameSideGivesAHalfStrip) {
  struct Case {
    TCMDockTool tool;
    int otherTag;
    QRect otherRect;
    QPoint mouse;
    int zone;
    QRect preview;
  } cases[] = {
      // The check window beside a docked viewer on the left: outside it,
      // from the outer panel's edge, half the viewer's width.
      {dtChk, kCMDockLeft, QRect(100, 40, 300, 600), {140, 100}, kCMZoneLeft, QRect(0, 40, 150, 700)},
      {dtChk, kCMDockLeft, QRect(100, 40, 300, 600), {200, 100}, kCMZoneNone, QRect()},
      // The viewer beside the check window on the left: from its right edge.
      {dtPdf, kCMDockLeft, QRect(0, 40, 300, 700), {310, 100}, kCMZoneLeft, QRect(300, 40, 150, 600)},
      // Right: the viewer ends at the client's edge, the check window at the viewer's panel.
      {dtPdf, kCMDockRight, QRect(900, 40, 200, 600), {1150, 100}, kCMZoneRight, QRect(1100, 40, 100, 700)},
      {dtChk, kCMDockRight, QRect(1000, 40, 200, 700), {950, 100}, kCMZoneRight, QRect(900, 40, 100, 600)},
      // Bottom: the viewer above the check window, the check window at the outer bottom.
      {dtPdf, kCMDockBottom, QRect(0, 540, 1200, 200), {600, 500}, kCMZoneBottom, QRect(100, 440, 1000, 100)},
      {dtChk, kCMDockBottom, QRect(100, 440, 1000, 200), {600, 700}, kCMZoneBottom, QRect(0, 640, 1200, 100)},
      {dtChk, kCMDockBottom, QRect(100, 440, 1000, 200), {600, 630}, kCMZoneNone, QRect()},
      // A hidden panel of the other window changes nothing.
      {dtChk, kCMDockLeft, QRect(), {239, 100}, kCMZoneLeft, QRect(0, 40, 400, 700)},
  };
  for (const Case& c : cases) {
    TCMDockGeometry g = Geometry();
    const int other = c.tool == dtChk ? dtPdf : dtChk;
    g.dockedTag[other] = c.otherTag;
    g.dockedRect[other] = c.otherRect;
    QRect pre;
    EXPECT_EQ(GetDockZoneCM(g, c.tool, c.mouse, &pre), c.zone) << c.tool << " " << c.otherTag << " " << c.mouse.x();
    EXPECT_EQ(pre, c.preview) << c.tool << " " << c.otherTag << " " << c.mouse.x();
  }
  EXPECT_EQ(CMDockTagOfZone(kCMZoneLeft), kCMDockLeft);
  EXPECT_EQ(CMDockTagOfZone(kCMZoneRight), kCMDockRight);
  EXPECT_EQ(CMDockTagOfZone(kCMZoneBottom), kCMDockBottom);
  EXPECT_EQ(CMDockTagOfZone(kCMZoneNone), -1);
}

TEST(CMDockZone, ShownPanelSizeAndButtonPanelParts) {
  EXPECT_EQ(CMDockPanelExtent(true, 301, 1200), 150);
  EXPECT_EQ(CMDockPanelExtent(false, 301, 1200), 400);
  struct Case {
    int width;
    bool middle, logo, prefix, time;
    int grid, logoLeft;
  } cases[] = {
      {300, false, false, false, false, 300, 0},  // the big buttons shrink, nothing else
      {700, true, true, true, true, 456, 72},
      {600, true, true, false, true, 456, 22},    // 144 < 90 + 60 + 6
      {520, true, false, false, false, 456, 0},   // 64 < 60 + 6
      {522, true, false, false, true, 456, 0},
  };
  for (const Case& c : cases) {
    const TCMBtnPanelLayout l = CMBtnPanelLayout(c.width, 456, 100, 90, 60, 6);
    EXPECT_EQ(l.gridWidth, c.grid) << c.width;
    EXPECT_EQ(l.middleVisible, c.middle) << c.width;
    EXPECT_EQ(l.logoVisible, c.logo) << c.width;
    EXPECT_EQ(l.logoLeft, c.logoLeft) << c.width;
    EXPECT_EQ(l.prefixVisible, c.prefix) << c.width;
    EXPECT_EQ(l.timeVisible, c.time) << c.width;
  }
  EXPECT_EQ(CMElapsedText(3723999), QStringLiteral("01:02:03"));
  EXPECT_EQ(CMElapsedText(59000, QStringLiteral("Timp scurs: ")), QStringLiteral("Timp scurs: 00:00:59"));
}

TEST(CMTopPanels, SearchBoxOverColumnTwoCountOverColumnThree) {
  struct Case {
    int cols[4];
    int menu, left;
    TCMTopPanelWidths want;
  } cases[] = {
      {{12, 60, 90, 80}, 0, 0, {165, 92, 81}},
      {{12, 60, 90, 80}, 20, 303, {448, 92, 81}},  // a menu image, a left docking panel and its splitter
      {{-5, 10, -1, -7}, 0, -4, {13, 2, 1}},       // hidden columns and a negative offset count as 0
      {{1, 1, 1, 1}, 50, 0, {0, 3, 2}},            // never negative
  };
  for (const Case& c : cases) EXPECT_EQ(CMTopPanelWidths(c.cols, c.menu, c.left), c.want) << c.cols[2] << ' ' << c.left;
}

TEST(CMArrange, ButtonsFollowEachPressAndRefusal) {
  struct Step {
    bool upDown, pressed, ok;
    bool udDown, lrDown, udEnabled, lrEnabled, place;
  } steps[] = {
      {true, true, true, true, false, true, false, false},    // above and below: the other one off
      {true, false, true, false, false, true, true, true},    // back
      {false, true, true, false, true, false, true, false},   // side by side
      {true, true, true, true, false, true, false, false},    // the other pressed releases it
      {false, true, false, false, false, true, true, true},   // a refusal releases both
  };
  TCMArrangeButtons s;
  int i = 0;
  for (const Step& st : steps) {
    CMArrangeAfter(s, st.upDown, st.pressed, st.ok);
    EXPECT_EQ(s.upDownDown, st.udDown) << i;
    EXPECT_EQ(s.leftRightDown, st.lrDown) << i;
    EXPECT_EQ(s.upDownEnabled, st.udEnabled) << i;
    EXPECT_EQ(s.leftRightEnabled, st.lrEnabled) << i;
    EXPECT_EQ(s.placeEnabled, st.place) << i;
    ++i;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
