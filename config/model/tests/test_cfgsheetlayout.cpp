// The sheet pictures: the page view's rectangles at 96 and 144 DPI, the
// frame kept inside the print area, the title-block mark's places, the zoom,
// the legend's heights and collapse and the colour strip.
#include "CfgSheetLayout.h"
#include "FisLay.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

TPrnPaper A4(bool landscape) {
  TPrnPaper p;
  p.Init(puMM, true);
  p.PrinterName = QStringLiteral("None");
  p.Orientation = landscape ? 1 : 0;
  p.WpagInch = landscape ? 297 / 25.4 : 210 / 25.4;
  p.HpagInch = landscape ? 210 / 25.4 : 297 / 25.4;
  p.MgPrinStgInch = p.MgPrinDreInch = p.MgPrinSusInch = p.MgPrinJosInch = 0.25;
  p.CorAreaInch = 0.01965;
  p.MgChenStg = p.MgChenDre = p.MgChenSus = p.MgChenJos = 20;
  p.GrChen = 0.5;
  p.DrawChen = true;
  return p;
}

bool Contains(const QRect& outer, const QRect& inner) { return outer.contains(inner); }

}  // namespace

TEST(CfgSheetLayout, PageViewAtTwoResolutions) {
  for (double dpi : {1.0, 1.5}) {
    SCOPED_TRACE(dpi);
    const QSize panel(int(177 * dpi), int(177 * dpi)), mark(int(9 * dpi), int(9 * dpi));
    const TSheetView por = ComputeSheetView(A4(false), 0, 1, panel, mark, 0, dpi);
    ASSERT_TRUE(por.Shown);
    EXPECT_GT(por.Page.height(), por.Page.width());
    EXPECT_TRUE(por.Portrait);
    EXPECT_FALSE(por.Landscape);
    // Page inside the background, print area inside the page, frame inside the print area.
    EXPECT_TRUE(Contains(por.Background, por.Page));
    EXPECT_TRUE(Contains(por.Page, por.PrintArea));
    EXPECT_TRUE(Contains(por.PrintArea, por.Frame));
    EXPECT_TRUE(por.FrameVisible);
    // The page's proportions are the paper's.
    EXPECT_NEAR(double(por.Page.width()) / por.Page.height(), 210.0 / 297, 0.03);
    // The page fills the panel less 12 pixels (scaled) in its long direction.
    EXPECT_NEAR(por.Page.height() + mark.height() / 2 * 2, panel.height() - std::lround(12 * dpi), 1);

    const TSheetView land = ComputeSheetView(A4(true), 0, 1, panel, mark, 0, dpi);
    EXPECT_GT(land.Page.width(), land.Page.height());
    EXPECT_TRUE(land.Landscape);
    EXPECT_FALSE(land.Portrait);
    // Zoomed: neither orientation picture; the view grows past the panel.
    const TSheetView zoomed = ComputeSheetView(A4(true), 0, 2.5, panel, mark, 0, dpi);
    EXPECT_FALSE(zoomed.Landscape || zoomed.Portrait);
    EXPECT_GT(zoomed.Background.width(), panel.width());
    EXPECT_GE(zoomed.Page.left(), 0);
  }
  // No page size yet: nothing shown.
  TPrnPaper none = A4(false);
  none.WpagInch = 0;
  EXPECT_FALSE(ComputeSheetView(none, 0, 1, {177, 177}, {9, 9}, 0, 1).Shown);
  // Frame margins of zero with the frame drawn stay inside the print area.
  TPrnPaper zero = A4(false);
  zero.MgChenStg = zero.MgChenDre = zero.MgChenSus = zero.MgChenJos = 0;
  zero.GrChen = 5;
  const TSheetView z = ComputeSheetView(zero, 0, 1, {177, 177}, {9, 9}, 0, 1);
  EXPECT_TRUE(Contains(z.PrintArea.adjusted(1, 1, -1, -1), z.Frame));
  EXPECT_GT(z.FramePen, 1);
}

TEST(CfgSheetLayout, TitleBlockMarkPlaces) {
  const TSheetView v0 = ComputeSheetView(A4(false), 0, 1, {177, 177}, {9, 9}, 0, 1);
  const int n = v0.FramePen;
  const QPoint tl(v0.Frame.left() + n / 2, v0.Frame.top() + n / 2);
  EXPECT_EQ(v0.Mark.center(), tl);
  const TSheetView v4 = ComputeSheetView(A4(false), 0, 1, {177, 177}, {9, 9}, 4, 1);
  EXPECT_NEAR(v4.Mark.center().x(), v0.Frame.right() - n / 2 - 1, 1);
  EXPECT_NEAR(v4.Mark.center().y(), v0.Frame.bottom() - n / 2 - 1, 1);
  const TSheetView v5 = ComputeSheetView(A4(false), 0, 1, {177, 177}, {9, 9}, 5, 1);
  EXPECT_NEAR(v5.Mark.center().x(), v0.Frame.center().x(), 1);
  // Outside 0..7: the top-left.
  EXPECT_EQ(ComputeSheetView(A4(false), 0, 1, {177, 177}, {9, 9}, 9, 1).Mark, v0.Mark);

  // The small picture: clockwise from the top-left; no mark outside 0..7.
  const QSize img(40, 40);
  QPoint prev;
  const TPositionPicture p0 = ComputePositionPicture(img, 0, 1);
  EXPECT_EQ(p0.Centre, p0.Frame.topLeft());
  EXPECT_EQ(p0.MarkSquare.width(), 2 * 4 + 1);
  EXPECT_GT(ComputePositionPicture(img, 2, 1).Centre.x(), ComputePositionPicture(img, 1, 1).Centre.x());
  EXPECT_GT(ComputePositionPicture(img, 4, 1).Centre.y(), ComputePositionPicture(img, 3, 1).Centre.y());
  EXPECT_LT(ComputePositionPicture(img, 6, 1).Centre.x(), ComputePositionPicture(img, 5, 1).Centre.x());
  EXPECT_EQ(ComputePositionPicture(img, 7, 1).Centre.x(), p0.Centre.x());
  EXPECT_FALSE(ComputePositionPicture(img, 8, 1).HasMark);
  EXPECT_FALSE(ComputePositionPicture(img, -1, 1).HasMark);
}

TEST(CfgSheetLayout, ZoomLegendAndStrip) {
  // A4 portrait, metric: 4 x 297 / (viewer width - 12).
  EXPECT_DOUBLE_EQ(SheetZoomFactor(A4(false), 0, false, {177, 177}, 1), 1);
  EXPECT_NEAR(SheetZoomFactor(A4(false), 0, true, {177, 177}, 1), 4 * 297.0 / 165, 1e-9);
  EXPECT_NEAR(SheetZoomFactor(A4(false), 0, true, {266, 266}, 1.5), 4 * 297.0 / 248, 1e-9);
  // Imperial: the same page, the same factor.
  EXPECT_NEAR(SheetZoomFactor(A4(true), 1, true, {177, 177}, 1), 4 * 297.0 / 165, 1e-9);

  TLegendState leg;
  EXPECT_EQ(leg.Height(1), 22);
  leg.SetVisibleInfo5(false);
  leg.Toggle();
  EXPECT_EQ(leg.Height(1), 146);
  EXPECT_EQ(leg.Height(1.5), 219);
  leg.SetVisibleInfo5(true);
  EXPECT_EQ(leg.Height(1), 180);
  leg.ForceMinimize();
  EXPECT_EQ(leg.Height(1.5), 33);
  leg.ForceMinimize();
  EXPECT_FALSE(leg.Expanded());

  EXPECT_TRUE(ColorLevelsStrip({}).empty());
  QByteArray sixteen;
  for (int v = 160; v >= 10; v -= 10) sixteen.append(char(v));
  const auto strip = ColorLevelsStrip(sixteen);
  ASSERT_EQ(strip.size(), 16u);
  EXPECT_EQ(strip[0], CadColorToRGB(160));

}
