// Bitmap pixel routines: bits and nibbles, blending, rectangle copies across
// pixel formats, colour replacement, inversion, rotation and alpha drawing.
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BmpUtils.h"
#include "PngAlpha.h"

using namespace plovit;

namespace {
void Px32(TBitmap& b, int x, int y, uint8_t bl, uint8_t g, uint8_t r, uint8_t a) {
  uint8_t* p = b.ScanLine(y) + 4 * x;
  p[0] = bl, p[1] = g, p[2] = r, p[3] = a;
}
QByteArray Get32(const TBitmap& b, int x, int y) {
  return QByteArray(reinterpret_cast<const char*>(b.ScanLine(y) + 4 * x), 4);
}
}  // namespace

TEST(BmpUtils, BitsNibblesAndBlending) {
  uint8_t b = 0;
  SetPixelBit1(1, 0, b);
  EXPECT_EQ(b, 128);
  b = 255;
  SetPixelBit1(0, 7, b);
  EXPECT_EQ(b, 254);
  EXPECT_EQ(GetPixelBit1(0x40, 1), 1);
  EXPECT_EQ(GetPixelNibble4(0xA5, 0), 10);
  EXPECT_EQ(GetPixelNibble4(0xA5, 1), 5);
  b = 0xA5;
  SetPixelNibble4(3, 1, b);
  EXPECT_EQ(b, 0xA3);
  EXPECT_EQ(BlendByte(0.5, 0, 255), 128);
  EXPECT_EQ(BlendByte(0.5, 0, 253), 126);  // 126.5 to the even neighbour
  EXPECT_EQ(BlendByte(0, 10, 200), 10);
  EXPECT_EQ(ColorToRGBInt(0x00332211), 0x11 + 256 * 0x22 + 65536 * 0x33);
  EXPECT_EQ(ClampValue(0, 10, 11), 10);
  EXPECT_TRUE(IsBitmapEmpty(nullptr));
  TBitmap empty(0, 5, pf32bit);
  EXPECT_TRUE(IsBitmapEmpty(&empty));
  FillBitmap(&empty, 0xFF, 255);  // nothing happens
}

TEST(BmpUtils, CopyRectAcrossFormats) {
  TBitmap src(4, 3, pf32bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) Px32(src, x, y, uint8_t(x), uint8_t(y), 9, uint8_t(10 * x + y));
  TBitmap dst(3, 3, pf24bit);
  // The rectangle reaches beyond both bitmaps and is cut to them.
  CopyBitmapRect(&src, &dst, QRect(QPoint(1, -2), QPoint(10, 10)), 0, 1);
  EXPECT_EQ(dst.PixelFormat(), pf32bit);
  EXPECT_EQ(dst.Width(), 3);
  EXPECT_EQ(Get32(dst, 0, 1), Get32(src, 1, 0));  // four bytes unchanged
  EXPECT_EQ(Get32(dst, 2, 2), Get32(src, 3, 1));

  TBitmap m(10, 1, pf1bit);
  m.ScanLine(0)[0] = 0b10110000;
  m.ScanLine(0)[1] = 0b11000000;
  TBitmap md(10, 1, pf1bit);
  CopyBitmapRect(&m, &md, QRect(QPoint(0, 0), QPoint(9, 0)), 1, 0);
  EXPECT_EQ(md.ScanLine(0)[0], 0b01011000);
  EXPECT_EQ(md.ScanLine(0)[1], 0b01000000);

  TBitmap n(3, 1, pf4bit);
  n.ScanLine(0)[0] = 0xAB;
  n.ScanLine(0)[1] = 0xC0;
  TBitmap nd(3, 1, pf4bit);
  CopyBitmapRect(&n, &nd, QRect(QPoint(1, 0), QPoint(2, 0)), 0, 0);
  EXPECT_EQ(nd.ScanLine(0)[0], 0xBC);

  TBitmap f15(2, 2, pf15bit);
  f15.ScanLine(0)[0] = 0x1F;
  f15.Transparent = true;
  TBitmap fd(2, 2, pf24bit);
  CopyBitmapRect(&f15, &fd, QRect(QPoint(0, 0), QPoint(1, 1)), 0, 0);
  EXPECT_EQ(fd.PixelFormat(), pf15bit);
  EXPECT_EQ(fd.ScanLine(0)[0], 0);  // no pixels copied
  EXPECT_TRUE(fd.Transparent);
}

TEST(BmpUtils, ReplaceInvertRotateAndDraw) {
  TBitmap b(2, 1, pf32bit);
  Px32(b, 0, 0, 250, 250, 250, 0);
  Px32(b, 1, 0, 10, 20, 30, 200);
  InvertBitmap(&b);
  EXPECT_EQ(Get32(b, 0, 0), QByteArray("\xFA\xFA\xFA\x00", 4));  // transparent: as it was
  EXPECT_EQ(Get32(b, 1, 0), QByteArray("\xF5\xEB\xE1\xC8", 4));
  ReplaceBitmapColor(&b, 0x00F5EBE1, 0x00030201);
  EXPECT_EQ(Get32(b, 1, 0), QByteArray("\x03\x02\x01\xC8", 4));
  ReplaceLightPixels(&b, 240, 77, 0x000000FF);
  EXPECT_EQ(Get32(b, 0, 0), QByteArray("\x00\x00\xFF\x4D", 4));

  TBitmap g(2, 2, pf8bit);
  ReplaceLightPixels(&g, 0, 0, 0x00112233);
  EXPECT_EQ(g.PixelFormat(), pf24bit);
  EXPECT_EQ(g.ScanLine(1)[3], 0x11);  // blue of the second pixel

  TBitmap r(100, 100, pf32bit);
  RotateBitmap(&r, 0.001, 0, 0);
  EXPECT_EQ(r.Width(), 100);
  TBitmap q(40, 20, pf32bit);
  FillBitmap(&q, 0x000000FF, 255);
  Px32(q, 39, 0, 0, 255, 0, 255);  // a green top-right corner
  RotateBitmap(&q, M_PI / 2, 0x00FFFFFF, 0);
  EXPECT_EQ(q.Width(), 20);
  EXPECT_EQ(q.Height(), 40);
  // Counter-clockwise on the screen: the top-right corner goes to the top-left.
  EXPECT_EQ(Get32(q, 0, 0), QByteArray("\x00\xFF\x00\xFF", 4));

  // Drawing with constant alpha over an opaque white bitmap.
  TBitmap dst(2, 2, pf32bit);
  FillBitmap(&dst, 0x00FFFFFF, 255);
  TBitmap black(1, 1, pf32bit);
  FillBitmap(&black, 0, 255);
  AlphaDrawToBitmap(&black, &dst, 0, 0, 2, 1, 128);
  const uint8_t v = dst.ScanLine(0)[0];
  EXPECT_NEAR(v, 127, 2);
  EXPECT_EQ(dst.ScanLine(1)[0], 255);

  QList<QImage> list;
  QImage icon(4, 4, QImage::Format_ARGB32);
  icon.fill(QColor(255, 0, 0, 128));
  list << icon;
  TBitmap out;
  EXPECT_TRUE(ImageListToBitmap32(&list, 0, 4, 4, &out));
  EXPECT_EQ(Get32(out, 3, 3), QByteArray("\x00\x00\xFF\x80", 4));
  EXPECT_TRUE(ImageListToBitmap32(&list, 0, 8, 8, &out));
  EXPECT_EQ(out.Width(), 8);
  EXPECT_FALSE(ImageListToBitmap32(&list, 3, 8, 8, &out));
  EXPECT_FALSE(ImageListToBitmap32(nullptr, 0, 8, 8, &out));
}

TEST(BmpUtils, PalettesIndicesAndAlphaImages) {
  // The colours shown: a short palette is padded with black, none is grey.
  TBitmap b8(3, 1, pf8bit);
  b8.Palette = {qRgb(200, 100, 50), qRgb(1, 2, 3)};
  EXPECT_EQ(b8.EffectivePalette().size(), 256);
  EXPECT_EQ(b8.EffectivePalette()[1], qRgb(1, 2, 3));
  EXPECT_EQ(b8.EffectivePalette()[2], qRgb(0, 0, 0));
  b8.ScanLine(0)[0] = 0;
  b8.ScanLine(0)[1] = 1;
  b8.ScanLine(0)[2] = 7;
  EXPECT_EQ(b8.ToImage().pixel(0, 0), qRgb(200, 100, 50));
  EXPECT_EQ(b8.ToImage().pixel(2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(TBitmap(1, 1, pf4bit).EffectivePalette()[15], qRgb(255, 255, 255));
  // Widening 1 and 4 bits keeps the indices and the colours they show.
  TBitmap b4(5, 1, pf4bit);
  for (int i = 0; i < 16; ++i) b4.Palette << qRgb(i * 10, 0, 255 - i);
  for (int x = 0; x < 5; ++x) SetPixelNibble4(x * 3, x % 2, b4.ScanLine(0)[x / 2]);
  const QImage before = b4.ToImage().convertToFormat(QImage::Format_RGB32);
  b4.SetPixelFormat(pf8bit);
  EXPECT_EQ(b4.ScanLine(0)[4], 12);
  EXPECT_EQ(b4.ToImage().convertToFormat(QImage::Format_RGB32), before);
  // An indexed image keeps its indices and table in an indexed bitmap.
  QImage idx(4, 1, QImage::Format_Indexed8);
  idx.setColorTable({qRgb(9, 9, 9), qRgb(250, 0, 0), qRgb(0, 250, 0)});
  for (int x = 0; x < 4; ++x) idx.setPixel(x, 0, uint(x % 3));
  TBitmap fromIdx;
  AssignImageToBitmap(idx, pf4bit, fromIdx);
  EXPECT_EQ(fromIdx.PixelFormat(), pf4bit);
  EXPECT_EQ(fromIdx.Palette.size(), 3);
  EXPECT_EQ(GetPixelNibble4(fromIdx.ScanLine(0)[1], 0), 2);
  AssignImageToBitmap(idx, pf1bit, fromIdx);  // three colours do not fit: converted
  EXPECT_EQ(fromIdx.PixelFormat(), pf1bit);
}

TEST(BmpUtils, BitmapsAsAlphaImages) {
  TBitmap rgb(2, 1, pf24bit);
  rgb.ScanLine(0)[0] = 255;  // blue
  rgb.Transparent = true;
  rgb.TransparentColor = 0xFF0000;  // 0x00BBGGRR: blue
  const QImage a = BitmapToAlphaPng(rgb);
  EXPECT_EQ(a.pixel(0, 0), qRgba(0, 0, 255, 0));
  EXPECT_EQ(a.pixel(1, 0), qRgba(0, 0, 0, 255));
  rgb.Transparent = false;
  EXPECT_EQ(qAlpha(BitmapToAlphaPng(rgb).pixel(0, 0)), 255);
  TBitmap argb(1, 1, pf32bit);
  Px32(argb, 0, 0, 1, 2, 3, 77);
  EXPECT_EQ(BitmapToAlphaPng(argb).pixel(0, 0), qRgba(3, 2, 1, 77));
  EXPECT_TRUE(BitmapToAlphaPng(TBitmap()).isNull());
  EXPECT_EQ(PngToAlphaPng(a, QColor(0, 0, 0)).pixel(1, 0), qRgba(0, 0, 0, 0));
}

// A picture taken in keeps only its pixels: whatever the source rows hold
// past their last pixel never reaches the bitmap, so the same picture always
// gives the same bytes (and the same file when saved).
TEST(BmpUtils, FromImageLeavesTheRowPaddingZero) {
  for (const auto& [fmt, pf] : {std::pair{QImage::Format_RGB888, pf24bit}, std::pair{QImage::Format_Indexed8, pf8bit}}) {
    QImage img(50, 3, fmt);
    if (fmt == QImage::Format_Indexed8) img.setColorTable({qRgb(0, 0, 0), qRgb(9, 9, 9)});
    for (int y = 0; y < img.height(); ++y) std::memset(img.scanLine(y), 0xAB, size_t(img.bytesPerLine()));
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.setPixel(x, y, fmt == QImage::Format_Indexed8 ? 1u : qRgb(1, 2, 3));
    TBitmap b(1, 1, pf);
    b.FromImage(img);
    const int used = (b.Width() * b.BitsPerPixel() + 7) / 8;
    ASSERT_GT(b.Stride(), used);
    for (int y = 0; y < b.Height(); ++y)
      for (int i = used; i < b.Stride(); ++i) EXPECT_EQ(b.ScanLine(y)[i], 0) << "row " << y << " byte " << i;
  }
}
