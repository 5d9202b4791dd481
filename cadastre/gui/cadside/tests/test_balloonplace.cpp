// The balloon's place: the four horizontal and two vertical cases, heights cut
// to the room there is, and the tip computed back is the point every time.
#include "BalloonPlace.h"

#include <gtest/gtest.h>

using namespace plovit::cadastre::gui;

TEST(BalloonPlace, CasesAndTipIsThePoint) {
  const QRect work(0, 0, 1920, 1040);
  const QSize size(300, 400);
  struct Case {
    const char* name;
    int dpi;
    QPoint p;
    QSize size;
    TArrowAlign align;
    TArrowPosition pos;
    int height;  // after the cut
  } cases[] = {
      {"middle, lower half", 96, {900, 700}, size, TArrowAlign::aaMidle, TArrowPosition::apDown, 400},
      {"exactly the middle goes above", 96, {900, 520}, size, TArrowAlign::aaMidle, TArrowPosition::apDown, 400},
      {"upper half goes below", 96, {900, 100}, size, TArrowAlign::aaMidle, TArrowPosition::apUp, 400},
      {"near left", 96, {100, 700}, size, TArrowAlign::aaLeft, TArrowPosition::apDown, 400},
      {"at left", 96, {10, 700}, size, TArrowAlign::aaMinLeft, TArrowPosition::apDown, 400},
      {"near right", 96, {1850, 100}, size, TArrowAlign::aaRight, TArrowPosition::apUp, 400},
      {"at right", 96, {1910, 100}, size, TArrowAlign::aaMinRight, TArrowPosition::apUp, 400},
      {"near left 144 DPI", 144, {100, 700}, size, TArrowAlign::aaLeft, TArrowPosition::apDown, 400},
      {"at left 144 DPI", 144, {30, 700}, size, TArrowAlign::aaMinLeft, TArrowPosition::apDown, 400},
      {"taller than above: cut", 96, {900, 600}, {300, 900}, TArrowAlign::aaMidle, TArrowPosition::apDown, 599},
      {"taller than below: cut", 96, {900, 300}, {300, 900}, TArrowAlign::aaMidle, TArrowPosition::apUp, 739},
      {"height equal to above", 96, {900, 600}, {300, 600}, TArrowAlign::aaMidle, TArrowPosition::apDown, 599},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBalloonPlace b = PlaceBalloonAtPoint(work, c.dpi, c.p, c.size);
    EXPECT_EQ(b.align, c.align);
    EXPECT_EQ(b.position, c.pos);
    EXPECT_EQ(b.rect.height(), c.height);
    EXPECT_EQ(b.rect.width(), c.size.width());
    EXPECT_EQ(BalloonArrowTip(b.rect, c.dpi, b.align, b.position), c.p);
    EXPECT_GE(b.rect.top(), work.top());
    EXPECT_LE(b.rect.top() + b.rect.height(), work.top() + work.height());
  }
}

TEST(BalloonPlace, OffsetWorkAreaAndNoPointer) {
  // A second monitor's work area right of the first, with a taskbar above.
  const QRect work(1920, 40, 1280, 984);
  const TBalloonPlace b = PlaceBalloonAtPoint(work, 96, {1930, 900}, {300, 200});
  EXPECT_EQ(b.align, TArrowAlign::aaMinLeft);
  EXPECT_EQ(b.rect.left(), 1930);
  EXPECT_EQ(BalloonArrowTip(b.rect, 96, b.align, b.position), QPoint(1930, 900));
  EXPECT_EQ(BalloonArrowTip(b.rect, 96, TArrowAlign::aaNone, b.position).x(), 0);
}

// The window's size for its text: the height pass takes the text's height
// within the screen, the width pass widens only a text taller than the
// screen allows, in proportion and never past the work area.
TEST(BalloonPlace, FitToTheText) {
  const QRect work(0, 0, 1280, 1000);  // maxH = 1000 - 2 * 18 = 964
  struct Case {
    const char* name;
    QSize window, box;
    int request;
    bool heightPass;
    QSize want;
  } cases[] = {
      {"short text", {300, 400}, {264, 312}, 150, true, {300, 238}},
      {"tall text cut to the screen", {300, 400}, {264, 312}, 3000, true, {300, 964 + 88}},
      {"box already as tall as allowed keeps its height", {300, 1052}, {264, 964}, 3000, true, {300, 1052}},
      {"width pass: a text that fits does not widen", {300, 238}, {264, 150}, 150, false, {300, 238}},
      {"width pass widens in proportion", {300, 1052}, {264, 964}, 1446, false, {300 + 132, 1052}},
      {"never past the work area", {300, 1052}, {264, 964}, 100000, false, {1280, 1052}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitBalloonToText(c.window, c.box, c.request, 18, 88, work, c.heightPass), c.want);
  }
}
