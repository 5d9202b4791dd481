#include "FisPdf.h"

#include <gtest/gtest.h>

using namespace plovit;

TEST(PdfPlacement, Table) {
  struct Case { double w, h; float pw, ph; TImgPlacement want; };
  const Case cases[] = {
      // a small picture sits at the top margin, centred across, not enlarged
      {100, 50, 210, 297, {210, 297, 55, 5, 100, 50}},
      // a tall picture over half the page is centred down the page
      {100, 200, 210, 297, {210, 297, 55, 48.5f, 100, 200}},
      // a tall picture larger than the page is scaled down to fit
      {420, 594, 210, 297, {210, 297, 0, 0, 210, 297}},
      // landscape on portrait that fits unturned: the page stays portrait
      {200, 100, 210, 297, {210, 297, 5, 5, 200, 100}},
      // landscape too wide for the portrait page: the page turns
      {297, 210, 210, 297, {297, 210, 0, 0, 297, 210}},
      {400, 200, 210, 297, {297, 210, 0, 30.75f, 297, 148.5f}},
  };
  for (const Case& c : cases) {
    const TImgPlacement p = PlaceImageOnPage(c.w, c.h, c.pw, c.ph, 5);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_NEAR(p.PageW, c.want.PageW, 0.01);
    EXPECT_NEAR(p.PageH, c.want.PageH, 0.01);
    EXPECT_NEAR(p.Left, c.want.Left, 0.01);
    EXPECT_NEAR(p.Top, c.want.Top, 0.01);
    EXPECT_NEAR(p.Width, c.want.Width, 0.01);
    EXPECT_NEAR(p.Height, c.want.Height, 0.01);
  }
}
