// A parcel painted on an offscreen 2D preview: outline, stored box and labels
// found by pixel probes in the colours the parcel and the work ask for.
#include "ParcelaView.h"

#include "Draw2D.h"
#include "VudGlobals.h"

#include "PlovitTest.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

constexpr TColor kRed = 0x000000FF, kGreen = 0x0000FF00;

struct ViewPicture {
  TDraw2D w;
  QImage Paint(TParcela& p, bool onlyParc, bool sameColor, bool rotated = false) {
    w.resize(400, 300);
    w.SetColor(0x00FFFFFF);
    w.SetWorldExtent(0, 0, 100, 75);
    w.OnPaint = [&](TDraw2D* d) { cadastre::gui::Paint(p, d, "12", "3", false, onlyParc, rotated, sameColor, 4); };
    w.Repaint();
    return w.Picture().copy();
  }
};

int CountColour(const QImage& img, const QRect& r, TColor c) {
  const QRgb want = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      n += (img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
  return n;
}

std::unique_ptr<TParcela> Square() {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{20.0, 10.0}, {80.0, 10.0}, {80.0, 60.0}, {20.0, 60.0}}) p->AddPoint(x, y);
  p->FColor = int32_t(kRed);
  p->FPenWidth = 2;
  p->SetCentroid(false);
  p->SetMinMaxForAllPoints();
  return p;
}

class ParcelaView : public ::testing::Test {
 protected:
  void SetUp() override { cadastre::ResetVudGlobals(); }
  void TearDown() override { cadastre::ResetVudGlobals(); }
};

TEST_F(ParcelaView, OutlineAndLabelsInTheParcelColour) {
  auto p = Square();
  ViewPicture v;
  const QImage img = v.Paint(*p, false, false);
  const int x = int(v.w.World2ClientX(50)), yBottom = int(v.w.World2ClientY(10));
  EXPECT_GT(CountColour(img, QRect(x - 3, yBottom - 3, 7, 7), kRed), 0);  // the bottom side
  const int xLeft = int(v.w.World2ClientX(20)), yMid = int(v.w.World2ClientY(35));
  EXPECT_GT(CountColour(img, QRect(xLeft - 3, yMid - 3, 7, 7), kRed), 0);  // the left side
  EXPECT_FALSE(p->FTextRect.isEmpty());                                    // the label "I12-TEREN"
  EXPECT_GT(CountColour(img, p->FTextRect, kRed), 5);
  // Vertex labels and the white markers of land lie at the vertices.
  const int vx = int(v.w.World2ClientX(80)), vy = int(v.w.World2ClientY(60));
  EXPECT_GT(CountColour(img, QRect(vx, vy - 20, 25, 25), kRed), 3);
  // The inside away from the label stays the background.
  const int ix = int(v.w.World2ClientX(30)), iy = int(v.w.World2ClientY(20));
  EXPECT_EQ(CountColour(img, QRect(ix - 3, iy - 3, 7, 7), 0x00FFFFFF), 49);
}

TEST_F(ParcelaView, SectorWorkLabelColourAndStoredBox) {
  cadastre::IsSystematicMode = true;
  auto p = Square();
  p->FTextColor = int32_t(kGreen);
  ViewPicture v;
  QImage img = v.Paint(*p, true, true);
  EXPECT_GT(CountColour(img, p->FTextRect, kGreen), 5);  // the label "12" in the text colour
  EXPECT_EQ(CountColour(img, p->FTextRect, kRed), 0);
  p->FTextColor = kNoColor;  // no text colour: the parcel colour
  img = v.Paint(*p, true, true);
  EXPECT_GT(CountColour(img, p->FTextRect, kRed), 5);
  EXPECT_EQ(CountColour(img, p->FTextRect, kGreen), 0);
  // A stored box is drawn around the outline.
  p->FUsePointsSize = false;
  p->FXmin = 5, p->FYmin = 5, p->FXmax = 95, p->FYmax = 70;
  img = v.Paint(*p, true, true);
  const int bx = int(v.w.World2ClientX(5)), by = int(v.w.World2ClientY(40));
  EXPECT_GT(CountColour(img, QRect(bx - 2, by - 10, 5, 20), kRed), 0);
}

TEST_F(ParcelaView, ColourOfTheBackgroundIsDrawnInverted) {
  auto p = Square();
  p->FColor = 0x00FFFFFF;
  ViewPicture v;
  const QImage img = v.Paint(*p, true, false);
  const int x = int(v.w.World2ClientX(50)), y = int(v.w.World2ClientY(10));
  EXPECT_GT(CountColour(img, QRect(x - 3, y - 3, 7, 7), v.w.BkgInversColor()), 0);
}

TEST_F(ParcelaView, LabelPlacement) {
  auto p = Square();
  TPt2DRec a, b, c;
  double o = -1;
  ASSERT_TRUE(GetDrawTextsElem(*p, "7", "TEREN", "3000 mp", "Arial", true, false, true, false, 2, 1, 0.5, a, b, c, o));
  for (const TPt2DRec& q : {a, b, c}) {
    EXPECT_GT(q.X, 20);
    EXPECT_LT(q.X, 80);
    EXPECT_GT(q.Y, 10);
    EXPECT_LT(q.Y, 60);
  }
  TParcela two;
  two.AddPoint(0, 0);
  two.AddPoint(1, 1);
  EXPECT_FALSE(GetDrawTextsElem(two, "7", "T", "", "Arial", true, false, true, false, 2, 1, 0.5, a, b, c, o));
}

TEST_F(ParcelaView, RotatedLabelIsScaledToTheWorld) {
  auto p = Square();
  p->FHasXYeti = true;
  p->FXeti = 50;
  p->FYeti = 35;
  p->FOeti = 0;
  ViewPicture v;
  const QImage img = v.Paint(*p, true, false, true);
  // A 4-unit text around (50, 35): its ink lies within a band of that height.
  const int x = int(v.w.World2ClientX(50)), y = int(v.w.World2ClientY(35));
  const int h = int(v.w.World2ClientY(33) - v.w.World2ClientY(37));
  EXPECT_GT(CountColour(img, QRect(x - 4 * h, y - h / 2 - 2, 8 * h, h + 4), kRed), 20);
  EXPECT_EQ(CountColour(img, QRect(x - 4 * h, y - 3 * h, 8 * h, h), kRed), 0);
  EXPECT_TRUE(p->FTextRect.isEmpty());  // only the centred label keeps its rectangle
}

}  // namespace
