// Image list sizes, pictures with alpha, file-type icons.
#include <gtest/gtest.h>

#include "ImageUtils.h"

using namespace plovit::ui;

TEST(ImageUtils, PremultipliedColoursAreRestored) {
  QImage bmp(1, 2, QImage::Format_ARGB32_Premultiplied);
  bmp.setPixel(0, 0, qRgba(150, 100, 50, 200));
  bmp.setPixel(0, 1, qRgba(0, 0, 0, 0));
  QImage png = BitmapToPng(bmp);
  QRgb p = png.pixel(0, 0);
  EXPECT_EQ(qAlpha(p), 200);
  EXPECT_EQ(qBlue(p), 64);   // 50 * 255 / 200 = 63.75
  EXPECT_EQ(qGreen(p), 128); // 127.5, halves to even
  EXPECT_EQ(qRed(p), 191);   // 191.25
  EXPECT_EQ(qAlpha(png.pixel(0, 1)), 0);
  EXPECT_TRUE(BitmapToPng(QImage()).isNull());

  QImage rgb(2, 1, QImage::Format_RGB888);
  rgb.setPixel(0, 0, qRgb(255, 0, 255));
  rgb.setPixel(1, 0, qRgb(1, 2, 3));
  QImage keyed = BitmapToPng(rgb, QColor(255, 0, 255));
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 255);
}

TEST(ImageUtils, ListSizesAndFileIcons) {
  TImageList plain;
  plain.ImageSize = QSize(16, 16);
  ScaleImageListSize(&plain, true, 144, 96);  // no source size: its own size is scaled
  EXPECT_EQ(plain.ImageSize, QSize(24, 24));
  TImageList fromSource;
  fromSource.SourceSize = QSize(32, 32);
  fromSource.Images << QIcon();
  ScaleImageListSize(&fromSource, true, 120, 96);
  EXPECT_EQ(fromSource.ImageSize, QSize(40, 40));

  TIconFileAssoc icons(144);
  EXPECT_EQ(icons.Images().ImageSize, QSize(24, 24));
  int a = icons.AddFile("/nowhere/plan.pdf");
  int b = icons.AddFile("/nowhere/other.PDF");
  EXPECT_EQ(a, b);
  EXPECT_EQ(icons.LookUps(), 1);
  EXPECT_EQ(icons.Extensions().value(a), ".PDF");
  EXPECT_EQ(icons.TypeNames().value(0), "File");
  QIcon unchanged;
  EXPECT_FALSE(icons.GetIcon(".XYZ", unchanged));
  EXPECT_TRUE(unchanged.isNull());
}
