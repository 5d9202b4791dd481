// The colour operations' results saved through the image gateway and read
// back by GDAL: inverted and mirrored images of every depth a PNG holds show
// the source's colours inverted (alpha kept) and in mirrored order.
#include "ImgColorOps.h"

#include "ImageIO.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::imagery;

namespace {

TBitmap Source(TPixelFormat pf, int w, int h) {
  TBitmap b(w, h, pf);
  if (pf == pf1bit) b.Palette = {qRgb(20, 40, 60), qRgb(250, 200, 150)};
  if (pf == pf4bit || pf == pf8bit)
    for (int i = 0; i < (pf == pf4bit ? 16 : 256); ++i) b.Palette << qRgb(i * 15 % 256, 255 - i, (i * 37) % 256);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int v = 3 * x + 5 * y;
      switch (pf) {
        case pf1bit: SetPixelBit1(v % 2, x % 8, row[x / 8]); break;
        case pf4bit: SetPixelNibble4(v % 16, x % 2, row[x / 2]); break;
        case pf8bit: row[x] = uint8_t(v); break;
        case pf24bit: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(9 * x); row[3 * x + 2] = uint8_t(20 * y); break;
        default:
          row[4 * x] = uint8_t(v); row[4 * x + 1] = uint8_t(9 * x); row[4 * x + 2] = uint8_t(20 * y);
          row[4 * x + 3] = uint8_t(60 + 10 * x);
      }
    }
  }
  return b;
}

}  // namespace

TEST(ColorOpsOracle, InvertedAndMirroredImagesReadByGdal) {
  PLOVIT_REQUIRE_PY_MODULE("osgeo.gdal");
  QTemporaryDir tmp;
  const int w = 11, h = 4;
  for (TPixelFormat pf : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(testing::Message() << "format " << pf);
    const TBitmap src = Source(pf, w, h);
    const QImage before = src.ToImage();
    TBitmap b = src;
    ASSERT_TRUE(InvertColors(b, nullptr, false));
    ASSERT_TRUE(MirrorImage(2, b, nullptr, false));
    const QString file = tmp.filePath(QStringLiteral("f%1.png").arg(int(pf)));
    documents::SetLastImgPropsForSave(b.PixelFormat(), false, b.PixelFormat() == pf1bit);
    documents::TImageIO io(file);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false)) << io.LastError().toStdString();
    const test::ProcResult r = test::Run(QStringLiteral("/usr/bin/python3"),
                                         {test::TestDataDir() + QStringLiteral("/read_image.py"), file});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> rows = r.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), h + 1);
    const QList<QByteArray> head = rows[0].split(' ');
    ASSERT_EQ(head[0].toInt(), w);
    const bool alpha = pf == pf32bit;
    for (int y = 0; y < h; ++y) {
      const QList<QByteArray> px = rows[y + 1].split(' ');
      ASSERT_EQ(px.size(), w);
      for (int x = 0; x < w; ++x) {
        const QRgb s = before.pixel(w - 1 - x, y);
        const QList<QByteArray> c = px[x].split(',');
        ASSERT_GE(c.size(), 3);
        EXPECT_EQ(c[0].toInt(), 255 - qRed(s)) << x << "," << y;
        EXPECT_EQ(c[1].toInt(), 255 - qGreen(s)) << x << "," << y;
        EXPECT_EQ(c[2].toInt(), 255 - qBlue(s)) << x << "," << y;
        if (alpha) {
          ASSERT_EQ(c.size(), 4);
          EXPECT_EQ(c[3].toInt(), qAlpha(s)) << x << "," << y;
        }
      }
    }
  }
}
