// The colour operations' results saved through the image gateway and read
// back by GDAL: inverted and mirrored images of every depth a PNG holds show
// the source's colours inverted (alpha kept) and in mirrored order. And every
// operation's pixels, as they lie in memory, checked by numpy and PIL.
#include "ImgColorOps.h"

#include "ImageIO.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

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

// Bytes that look random, with the threshold pixels of the black and white
// conversion in the first row (24- and 32-bit).
TBitmap Noisy(TPixelFormat pf, int w, int h) {
  TBitmap b(w, h, pf);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
  };
  const int n = pf == pf4bit ? 16 : pf == pf8bit ? 256 : 0;
  for (int i = 0; i < n; ++i) b.Palette << qRgb(next(), next(), next());
  const int used = (w * b.BitsPerPixel() + 7) / 8;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < used; ++i) b.ScanLine(y)[i] = next();
  if (pf == pf24bit || pf == pf32bit) {
    const uint8_t edge[4][3] = {{127, 128, 128}, {128, 128, 128}, {129, 128, 127}, {0, 255, 128}};
    const int k = pf == pf24bit ? 3 : 4;
    for (int x = 0; x < 4; ++x) std::memcpy(b.ScanLine(0) + k * x, edge[x], 3);
  }
  return b;
}

// Gradients: the colours a JPEG round trip keeps close.
TBitmap Smooth(int w, int h) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = uint8_t(250 - 12 * x);
      p[1] = uint8_t(20 * y);
      p[2] = uint8_t(10 + 12 * x);
    }
  return b;
}

void Dump(const TBitmap& b, const QString& file) {
  QByteArray t = QByteArray::number(b.Width()) + ' ' + QByteArray::number(b.Height()) + ' ' +
                 QByteArray::number(b.BitsPerPixel()) + ' ';
  const QVector<QRgb> pal = b.EffectivePalette();
  t += QByteArray::number(pal.size()) + '\n';
  for (QRgb c : pal) t += QByteArray::number(c, 16).rightJustified(8, '0') + '\n';
  const int used = (b.Width() * b.BitsPerPixel() + 7) / 8;
  for (int y = 0; y < b.Height(); ++y)
    t += QByteArray(reinterpret_cast<const char*>(b.ScanLine(y)), used).toHex() + '\n';
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(t);
}

}  // namespace

TEST(ColorOpsOracle, EveryOperationAgainstNumpy) {
  PLOVIT_REQUIRE_PY_MODULE("numpy");
  PLOVIT_REQUIRE_PY_MODULE("PIL");
  QTemporaryDir tmp;
  using TOp = std::function<bool(TBitmap&)>;
  const TOp invert = [](TBitmap& b) { return InvertColors(b, nullptr, true); };
  const TOp mirror1 = [](TBitmap& b) { return MirrorImage(1, b, nullptr, true); };
  const TOp mirror2 = [](TBitmap& b) { return MirrorImage(2, b, nullptr, true); };
  auto reduce = [](TPixelFormat t, TPixelFormat f) {
    return TOp([t, f](TBitmap& b) { return ReduceColorDepth(t, f, b, nullptr, true); });
  };
  const TOp grey = [](TBitmap& b) { return ConvertToGray(b, nullptr, true); };
  const TOp grey16 = [](TBitmap& b) {
    return ConvertToGray(b, nullptr, true) && ReduceColorDepth(pf4bit, pf4bit, b, nullptr, true);
  };
  const struct {
    const char* name;
    TBitmap src;
    TOp op;
  } cases[] = {
      {"invert-24", Noisy(pf24bit, 13, 5), invert},
      {"invert-32", Noisy(pf32bit, 13, 5), invert},
      {"invert-8", Noisy(pf8bit, 13, 5), invert},
      {"invert-4", Noisy(pf4bit, 13, 5), invert},
      {"mirror1-24", Noisy(pf24bit, 13, 5), mirror1},
      {"mirror2-24", Noisy(pf24bit, 13, 5), mirror2},
      {"mirror2-32", Noisy(pf32bit, 12, 3), mirror2},
      {"mirror2-16", Noisy(pf16bit, 11, 3), mirror2},
      {"mirror1-8", Noisy(pf8bit, 9, 4), mirror1},
      {"mirror2-4", Noisy(pf4bit, 13, 4), mirror2},
      {"mirror2-1", Noisy(pf1bit, 21, 3), mirror2},
      {"mirror1-1", Noisy(pf1bit, 21, 4), mirror1},
      {"bw-24", Noisy(pf24bit, 13, 5), [](TBitmap& b) { return ConvertToBlackWhite(b, nullptr, true); }},
      {"bw-32", Noisy(pf32bit, 13, 5), reduce(pf1bit, pf1bit)},
      {"rgb565-24", Noisy(pf24bit, 13, 5), [](TBitmap& b) { return ConvertTo16Bit(b, nullptr, true); }},
      {"rgb565-32", Noisy(pf32bit, 13, 5), reduce(pf16bit, pf16bit)},
      {"grey-24", Noisy(pf24bit, 16, 9), grey},
      {"grey-8", Noisy(pf8bit, 16, 9), grey},
      {"grey16-24", Noisy(pf24bit, 16, 9), grey16},
      {"grey16-4", Noisy(pf4bit, 16, 9), grey},
      {"colors16-24", Noisy(pf24bit, 13, 5), reduce(pf4bit, pf4bit)},
      {"colors16-8", Noisy(pf8bit, 13, 5), reduce(pf4bit, pf4bit)},
      {"colors256-24", Smooth(16, 12), reduce(pf8bit, pf8bit)},
      {"via16-24", Noisy(pf24bit, 13, 5), reduce(pf16bit, pf24bit)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap b = c.src;
    ASSERT_TRUE(c.op(b));
    Dump(c.src, tmp.filePath(QLatin1String(c.name) + QStringLiteral(".src")));
    Dump(b, tmp.filePath(QLatin1String(c.name) + QStringLiteral(".out")));
  }
  const test::ProcResult r =
      test::Run(QStringLiteral("/usr/bin/python3"),
                {test::TestDataDir() + QStringLiteral("/color_ops_reference.py"), tmp.path()});
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(r.out.contains("24 cases, 0 faults")) << r.out.constData();
}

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
