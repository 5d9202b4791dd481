// The properties of a work painted on an offscreen preview: the selected
// parcel is drawn over the others (pixel probes on a shared outline).
#include "ImobileView.h"

#include "Draw2D.h"
#include "VudGlobals.h"

#include "PlovitTest.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

constexpr TColor kImobileRed = 0x000000FF, kImobileGreen = 0x0000FF00;

TImobil* ViewProperty(TColor colour) {
  auto* im = new TImobil;
  auto* p = new TParcela;
  p->SetIsTeren(true);
  for (auto [x, y] : {std::pair{20.0, 10.0}, {80.0, 10.0}, {80.0, 60.0}, {20.0, 60.0}}) p->AddPoint(x, y);
  p->FColor = int32_t(colour);
  p->FPenWidth = 3;
  p->SetCentroid(false);
  p->SetMinMaxForAllPoints();
  im->Parcele.Add(p);
  return im;
}

int ViewCount(const QImage& img, const QRect& r, TColor c) {
  const QRgb want = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      n += (img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
  return n;
}

QImage ViewPaint(const TImobile& l, bool vec) {
  TDraw2D w;
  w.resize(400, 300);
  w.SetColor(0x00000000);
  w.SetWorldExtent(0, 0, 100, 75);
  w.OnPaint = [&](TDraw2D* d) { Paint(l, d, true, vec, "NORD", "VEST", "EST", "SUD"); };
  w.Repaint();
  return w.Picture().copy();
}

class ImobileView : public ::testing::Test {
 protected:
  void SetUp() override { cadastre::ResetVudGlobals(); }
  void TearDown() override { cadastre::ResetVudGlobals(); }
};

TEST_F(ImobileView, SelectedParcelOnTopOfTheOthers) {
  TImobile l;
  l.Add(ViewProperty(kImobileRed));
  l.Add(ViewProperty(kImobileGreen));
  l.SetMinMaxForAll();
  // The left side of the shared outline (x = 20 -> pixel 80).
  const QRect edge(70, 60, 20, 160);
  QImage img = ViewPaint(l, false);
  EXPECT_GT(ViewCount(img, edge, kImobileRed), 20);  // the first property ends on top
  EXPECT_EQ(ViewCount(img, edge, kImobileGreen), 0);
  l.GetImobil(1)->GetParcelaTeren()->FSelected = true;
  img = ViewPaint(l, true);
  EXPECT_GT(ViewCount(img, edge, kImobileGreen), 20);
  EXPECT_EQ(ViewCount(img, edge, kImobileRed), 0);
  // The neighbour texts in white above and below the extent.
  EXPECT_GT(ViewCount(img, QRect(100, 0, 200, 60), 0x00FFFFFF), 0);
  EXPECT_GT(ViewCount(img, QRect(100, 250, 200, 50), 0x00FFFFFF), 0);
}

}  // namespace
