// The image file gateway: kinds, the remembered properties, loads and saves
// of every kind through fresh objects, thumbnails, failed saves, the header
// readers on hand-made headers, and a small fuzz loop over all of them.
#include "ImageIO.h"
#include "MsgSink.h"
#include "PcxImg.h"
#include "SaveFaults.h"
#include "TgaImg.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

struct TRecordingSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrNo; }
  void Sleep(int) override {}
};

struct TSinkScope {
  TRecordingSink sink;
  TSinkScope() { SetMsgSink(&sink); }
  ~TSinkScope() { SetMsgSink(nullptr); }
};

bool WriteBytes(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture with lines and blocks of colour, in the format.
TBitmap Picture(int w, int h, TPixelFormat pf) {
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool line = x == w / 3 || y == h / 2;
      img.setPixel(x, y, line ? qRgba(0, 0, 0, 255) : qRgba((x * 255) / w, (y * 255) / h, (x + y) % 2 ? 40 : 200, 255 - (x % 4) * 60));
    }
  TBitmap b(0, 0, pf);
  if (pf == pf1bit) {
    AssignImageToBitmap(img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), pf1bit, b);
  } else if (pf == pf4bit || pf == pf8bit) {
    QVector<QRgb> pal;
    for (int i = 0; i < (pf == pf4bit ? 16 : 256); ++i) pal << qRgb(i * 37 % 256, i * 91 % 256, i * 13 % 256);
    b.Palette = pal;
    b.FromImage(img);
  } else {
    b.FromImage(img);
  }
  if (pf != pf32bit && pf != pf1bit) b.SetPixelFormat(pf);
  return b;
}

// Equal pictures, or the first pixel that differs.
::testing::AssertionResult SameImage(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << a.pixel(x, y)
                                             << " != " << b.pixel(x, y);
  return ::testing::AssertionSuccess();
}

QImage Shown(const TBitmap& b) { return b.ToImage().convertToFormat(QImage::Format_ARGB32); }

int TiffCompression(const QString& path) {
  TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!t) return -1;
  uint16_t c = 0;
  TIFFGetField(t, TIFFTAG_COMPRESSION, &c);
  TIFFClose(t);
  return c;
}

}  // namespace

TEST(ImageIOKinds, ExtensionsAndTargetFormats) {
  const std::pair<const char*, int> kinds[] = {
      {"photo.Jpeg", ikJpeg}, {"PHOTO.JPG", ikJpeg}, {"scan.tif", ikTiff}, {"scan.TIFF", ikTiff},
      {"a.bmp", ikBmp},       {"a.pcx", ikPcx},      {"a.Tga", ikTga},     {"a.png", ikPng},
      {"a.gif", ikGif},       {"a.jp2", ikNone},     {"noext", ikNone},    {"dir.bmp/file", ikNone},
  };
  for (const auto& [name, kind] : kinds) {
    EXPECT_EQ(GetImgKind(name), kind) << name;
    EXPECT_EQ(IsImgExtSupported(name), kind != ikNone) << name;
  }
  // Columns: device, 1, 4, 8, 15, 16, 24, 32, custom.
  const TPixelFormat wanted[] = {pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom};
  const std::pair<const char*, std::array<TPixelFormat, 9>> rows[] = {
      {"x.dat", {pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom}},
      {"x.bmp", {pf24bit, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pf24bit}},
      {"x.jpg", {pf24bit, pf8bit, pf8bit, pf8bit, pf8bit, pf8bit, pf24bit, pf24bit, pf24bit}},
      {"x.tga", {pf24bit, pf8bit, pf8bit, pf8bit, pf8bit, pf8bit, pf24bit, pf24bit, pf24bit}},
      {"x.pcx", {pf24bit, pf1bit, pf4bit, pf8bit, pf8bit, pf8bit, pf24bit, pf24bit, pf24bit}},
      {"x.png", {pf24bit, pf1bit, pf4bit, pf8bit, pf8bit, pf8bit, pf24bit, pf32bit, pf24bit}},
      {"x.tif", {pf24bit, pf1bit, pf4bit, pf8bit, pf8bit, pf8bit, pf24bit, pf32bit, pf24bit}},
  };
  for (const auto& [name, expect] : rows)
    for (int i = 0; i < 9; ++i) EXPECT_EQ(PixelFormatForImageKind(name, wanted[i]), expect[i]) << name << " " << i;
  EXPECT_EQ(ProgramPictureFormats().size(), 2);
  EXPECT_EQ(ProgramPictureFormats()[0].Description, "PCX Image");
  EXPECT_EQ(ProgramPictureFormats()[1].Description, "Tga Image");
}

TEST(ImageIO, FreshRecordIsNotTakenOverAndDpiWritesAre) {
  QTemporaryDir dir;
  ResetLastImgProps();
  TBitmap b = Picture(9, 5, pf8bit);
  {
    // Nothing loaded yet in this process: the object keeps its own values.
    TImageIO io(dir.filePath("a.pcx"));
    EXPECT_TRUE(io.SaveBmpToImgFile(&b, false));
    TPcxImage pcx;
    ASSERT_TRUE(pcx.LoadFromFile(dir.filePath("a.pcx")));
    EXPECT_EQ(pcx.HorizDpi(), 96);
    EXPECT_EQ(pcx.VertDpi(), 96);
  }
  {
    TImageIO io(dir.filePath("b.pcx"));
    io.SetDpiX(0);
    io.SetDpiY(-5);
    EXPECT_FALSE(LastImgProps().Filled);
    EXPECT_EQ(io.DpiX(), 96);
    io.SetDpiX(300);
    io.SetDpiY(150);
  }
  EXPECT_TRUE(LastImgProps().Filled);
  TImageIO other(dir.filePath("c.pcx"));
  EXPECT_TRUE(other.SaveBmpToImgFile(&b, false));
  EXPECT_EQ(other.DpiX(), 300);
  TPcxImage pcx;
  ASSERT_TRUE(pcx.LoadFromFile(dir.filePath("c.pcx")));
  EXPECT_EQ(pcx.HorizDpi(), 300);
  EXPECT_EQ(pcx.VertDpi(), 150);
  // A PCX header's resolution is taken unchanged, also 0; a BMP keeps the
  // default of the size-and-resolution load.
  QByteArray zero = ReadBytes(dir.filePath("c.pcx"));
  zero[12] = zero[13] = zero[14] = zero[15] = 0;
  WriteBytes(dir.filePath("zero.pcx"), zero);
  int w = 0, h = 0, res = 0;
  TImageIO z(dir.filePath("zero.pcx"));
  EXPECT_TRUE(z.LoadImgFromFile(72, w, h, res));
  EXPECT_EQ(res, 0);
  EXPECT_EQ(w, 9);
  TImageIO bmp(dir.filePath("x.bmp"));
  EXPECT_TRUE(bmp.SaveBmpToImgFile(&b, false));
  TImageIO bmp2(dir.filePath("x.bmp"));
  EXPECT_TRUE(bmp2.LoadImgFromFile(72, w, h, res));
  EXPECT_EQ(res, 72);
}

TEST(ImageIO, EveryKindRoundTripsThroughFreshObjects) {
  QTemporaryDir dir;

  struct Case {
    const char* name;
    TPixelFormat pf;
    TPixelFormat loaded;
    bool exact;  // pixels come back unchanged
  } cases[] = {
      {"b1.bmp", pf1bit, pf1bit, true},     {"b4.bmp", pf4bit, pf4bit, true},   {"b8.bmp", pf8bit, pf8bit, true},
      {"b15.bmp", pf15bit, pf15bit, true},  {"b16.bmp", pf16bit, pf16bit, true}, {"b24.bmp", pf24bit, pf24bit, true},
      {"b32.bmp", pf32bit, pf32bit, true},  {"p1.pcx", pf1bit, pf1bit, true},   {"p4.pcx", pf4bit, pf4bit, true},
      {"p8.pcx", pf8bit, pf8bit, true},     {"p24.pcx", pf24bit, pf24bit, true}, {"t8.tga", pf8bit, pf8bit, true},
      {"t15.tga", pf15bit, pf15bit, true},  {"t16.tga", pf16bit, pf24bit, true}, {"t24.tga", pf24bit, pf24bit, true}, {"t32.tga", pf32bit, pf32bit, true},
      {"n1.png", pf1bit, pf1bit, true},     {"n4.png", pf4bit, pf4bit, true},   {"n8.png", pf8bit, pf8bit, true},   {"n24.png", pf24bit, pf24bit, true},
      {"n32.png", pf32bit, pf32bit, true},  {"f1.tif", pf1bit, pf1bit, true},   {"f4.tif", pf4bit, pf4bit, true},
      {"f8.tif", pf8bit, pf8bit, true},     {"f24.tif", pf24bit, pf24bit, true}, {"f32.tif", pf32bit, pf32bit, false},
      {"g8.gif", pf8bit, pf8bit, true},     {"g24.gif", pf24bit, pf8bit, false}, {"j24.jpg", pf24bit, pf24bit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap src = Picture(23, 11, c.pf);
    {
      // A fresh record takes this object's values with the resolution.
      ResetLastImgProps();
      TImageIO dpi(dir.filePath("src.bmp"));
      dpi.SetDpiX(300);
      dpi.SetDpiY(300);
    }
    TImageIO out(dir.filePath(c.name));
    TBitmap copy = src;
    ASSERT_TRUE(out.SaveBmpToImgFile(&copy, true)) << out.LastError().toStdString();
    TImageIO in(dir.filePath(c.name));
    TBitmap back;
    ASSERT_TRUE(in.LoadImgFromFile(back));
    EXPECT_EQ(back.PixelFormat(), c.loaded);
    EXPECT_EQ(in.PixelFormat(), c.loaded);
    EXPECT_EQ(LastImgProps().PixelFormat, c.loaded);
    EXPECT_EQ(back.Width(), 23);
    EXPECT_EQ(back.Height(), 11);
    if (GetImgKind(c.name) != ikBmp && GetImgKind(c.name) != ikTga && GetImgKind(c.name) != ikGif) {
      EXPECT_EQ(in.DpiX(), 300);
      EXPECT_EQ(in.DpiY(), 300);
    }
    if (c.exact) { EXPECT_TRUE(SameImage(Shown(back), Shown(src))); }
    if (c.loaded == pf32bit) { EXPECT_TRUE(SameImage(Shown(back).convertToFormat(QImage::Format_Alpha8),
                                                   Shown(src).convertToFormat(QImage::Format_Alpha8))); }
    EXPECT_EQ(in.Monochrome(), c.loaded == pf1bit);
    const QRgb corner = Shown(back).pixel(0, 10);
    EXPECT_EQ(in.TransparentColor(), TColor(qRed(corner) | (qGreen(corner) << 8) | (qBlue(corner) << 16)));
  }
  // A picture of at most 256 colours is exact in a GIF; a JPEG is close.
  TBitmap few(40, 3, pf24bit);
  for (int x = 0; x < 40; ++x) {
    few.ScanLine(1)[3 * x] = uint8_t(x * 6);
    few.ScanLine(2)[3 * x + 1] = uint8_t(255 - x);
  }
  TImageIO gif(dir.filePath("few.gif"));
  ASSERT_TRUE(gif.SaveBmpToImgFile(&few, false));
  TBitmap back;
  ASSERT_TRUE(TImageIO(dir.filePath("few.gif")).LoadImgFromFile(back));
  EXPECT_TRUE(SameImage(Shown(back), Shown(few)));
  // More than 256 colours are reduced to a palette of 256 close ones.
  TBitmap many(64, 64, pf24bit);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = many.ScanLine(y) + 3 * x;
      p[0] = uint8_t(x * 4);
      p[1] = uint8_t(y * 4);
      p[2] = uint8_t((x + y) * 2);
    }
  ASSERT_TRUE(TImageIO(dir.filePath("many.gif")).SaveBmpToImgFile(&many, false));
  ASSERT_TRUE(TImageIO(dir.filePath("many.gif")).LoadImgFromFile(back));
  EXPECT_EQ(back.PixelFormat(), pf8bit);
  const QImage a = Shown(back), b = Shown(many);
  int worst = 0;
  double total = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const int d = std::abs(int((a.pixel(x, y) >> shift) & 0xFF) - int((b.pixel(x, y) >> shift) & 0xFF));
        worst = std::max(worst, d);
        total += d;
      }
  EXPECT_LE(worst, 64);
  EXPECT_LE(total / (64 * 64 * 3), 12.0);
}

TEST(ImageIO, TiffCompressionFollowsTheLoadedDepth) {
  QTemporaryDir dir;
  const std::tuple<TPixelFormat, bool, int> cases[] = {
      {pf1bit, true, COMPRESSION_CCITTFAX4}, {pf8bit, true, COMPRESSION_LZW},  {pf24bit, true, COMPRESSION_LZW},
      {pf1bit, false, COMPRESSION_NONE},     {pf24bit, false, COMPRESSION_NONE},
  };
  for (const auto& [pf, compress, expected] : cases) {
    TBitmap src = Picture(40, 30, pf);
    TImageIO(dir.filePath("in.png")).SaveBmpToImgFile(&src, false);
    TBitmap loaded;
    ASSERT_TRUE(TImageIO(dir.filePath("in.png")).LoadImgFromFile(loaded));
    TImageIO out(dir.filePath("out.tif"));
    ASSERT_TRUE(out.SaveBmpToImgFile(&loaded, compress));
    EXPECT_EQ(TiffCompression(dir.filePath("out.tif")), expected) << pf;
    TBitmap back;
    ASSERT_TRUE(TImageIO(dir.filePath("out.tif")).LoadImgFromFile(back));
    EXPECT_TRUE(SameImage(Shown(back), Shown(loaded))) << pf;
  }
}

TEST(ImageIO, GreyJpegsAndTheirDensity) {
  QTemporaryDir dir;
  QImage grey(30, 10, QImage::Format_Grayscale8);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) grey.scanLine(y)[x] = uchar(x * 8);
  grey.setDotsPerMeterX(11811);  // 300 dpi
  grey.setDotsPerMeterY(5906);   // 150 dpi
  ASSERT_TRUE(grey.save(dir.filePath("g.jpg"), "JPEG", 100));
  TImageIO io(dir.filePath("g.jpg"));
  TBitmap b;
  ASSERT_TRUE(io.LoadImgFromFile(b));
  EXPECT_EQ(b.PixelFormat(), pf8bit);
  EXPECT_TRUE(io.GrayScale());
  EXPECT_EQ(io.DpiX(), 300);
  EXPECT_EQ(io.DpiY(), 150);
  EXPECT_NEAR(qGray(Shown(b).pixel(20, 5)), 160, 3);
  // Saved again through a fresh object: a colour JPEG of the same density.
  TImageIO out(dir.filePath("c.jpg"));
  ASSERT_TRUE(out.SaveBmpToImgFile(&b, false));
  TImageIO back(dir.filePath("c.jpg"));
  ASSERT_TRUE(back.LoadImgFromFile(b));
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  EXPECT_EQ(back.DpiX(), 300);
  EXPECT_EQ(back.DpiY(), 150);
}

TEST(ImageIO, TiffPagesAsBitmaps) {
  QTemporaryDir dir;
  ResetLastImgProps();
  TBitmap page = Picture(50, 20, pf1bit);
  {
    TImageIO mono(dir.filePath("m.png"));
    ASSERT_TRUE(mono.SaveBmpToImgFile(&page, false));
    TBitmap loaded;
    ASSERT_TRUE(TImageIO(dir.filePath("m.png")).LoadImgFromFile(loaded));
  }
  ASSERT_TRUE(TImageIO(dir.filePath("p.tif")).SaveBmpToImgFile(&page, true));
  TTiffImage tif(dir.filePath("p.tif"));
  ASSERT_EQ(tif.FrameCount(), 1);
  TBitmap b;
  float pw = -1, ph = -1;
  ASSERT_TRUE(tif.GetFrameBitmap(0, b, pw, ph));
  EXPECT_EQ(b.PixelFormat(), pf1bit);
  EXPECT_EQ(pw, 50.0f);
  EXPECT_EQ(ph, 20.0f);
  EXPECT_TRUE(SameImage(Shown(b), Shown(page)));
  // An index equal to the frame count leaves every output alone.
  int w = -7, h = -7, dx = -7, dy = -7;
  EXPECT_FALSE(tif.GetFrameSize(1, w, h, dx, dy));
  EXPECT_EQ(w + h + dx + dy, -28);
  pw = ph = -1;
  EXPECT_FALSE(tif.GetFrameBitmap(1, b, pw, ph));
  EXPECT_EQ(pw, -1.0f);
  EXPECT_EQ(TTiffImage(dir.filePath("missing.tif")).FrameCount(), 0);
}

TEST(ImageIO, ThumbnailsKeepThinLines) {
  QTemporaryDir dir;
  TBitmap page(400, 200, pf1bit);
  page.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) SetPixelBit1(!(x == 123 || y == 77), x % 8, page.ScanLine(y)[x / 8]);
  TImageIO(dir.filePath("page.png")).SaveBmpToImgFile(&page, false);
  TImageIO io(dir.filePath("page.png"));
  TBitmap thumb;
  ASSERT_TRUE(io.GetTumbnailsFromFile(thumb, 40));
  EXPECT_EQ(thumb.Width(), 40);
  EXPECT_EQ(thumb.Height(), 20);
  EXPECT_EQ(thumb.PixelFormat(), pf1bit);
  const QImage t = Shown(thumb);
  EXPECT_EQ(t.pixel(12, 3), qRgb(0, 0, 0));  // the vertical line
  EXPECT_EQ(t.pixel(30, 7), qRgb(0, 0, 0));  // the horizontal line
  EXPECT_EQ(t.pixel(30, 15), qRgb(255, 255, 255));
  // Colour pictures: the nearest pixel; a wide request gives the picture.
  TBitmap colour = Picture(60, 30, pf24bit);
  TImageIO(dir.filePath("c.bmp")).SaveBmpToImgFile(&colour, false);
  TBitmap small, same;
  ASSERT_TRUE(TImageIO(dir.filePath("c.bmp")).GetTumbnailsFromFile(small, 20));
  EXPECT_EQ(small.Width(), 20);
  EXPECT_EQ(Shown(small).pixel(0, 0), Shown(colour).pixel(1, 1));
  ASSERT_TRUE(TImageIO(dir.filePath("c.bmp")).GetTumbnailsFromFile(same, 60));
  EXPECT_TRUE(SameImage(Shown(same), Shown(colour)));
  EXPECT_FALSE(TImageIO(dir.filePath("none.bmp")).GetTumbnailsFromFile(same, 60));
}

TEST(ImageIO, PicturesWithATransparentColour) {
  QTemporaryDir dir;
  QImage sig(8, 4, QImage::Format_RGB32);
  sig.fill(qRgb(255, 255, 255));
  sig.setPixel(2, 1, qRgb(0, 0, 128));
  ASSERT_TRUE(sig.save(dir.filePath("sig.png")));
  ASSERT_TRUE(sig.save(dir.filePath("sig.bmp")));
  TBitmap b;
  b.FromImage(sig);
  b.SetPixelFormat(pf24bit);
  TImageIO(dir.filePath("sig.pcx")).SaveBmpToImgFile(&b, false);
  for (const char* name : {"sig.png", "sig.bmp", "sig.pcx"}) {
    QImage out;
    TImageIO io(dir.filePath(name));
    ASSERT_TRUE(io.LoadImgFromFile(true, 0xFFFFFF, out)) << name;
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0) << name;
    EXPECT_EQ(out.pixel(2, 1), qRgba(0, 0, 128, 255)) << name;
    QImage opaque;
    ASSERT_TRUE(io.LoadImgFromFile(false, 0xFFFFFF, opaque));
    EXPECT_EQ(qAlpha(opaque.pixel(0, 0)), 255) << name;
  }
  // A 32-bit bitmap saved as PNG keeps its alpha.
  TBitmap alpha(3, 1, pf32bit);
  const uint8_t px[12] = {1, 2, 3, 0, 4, 5, 6, 128, 7, 8, 9, 255};
  std::memcpy(alpha.ScanLine(0), px, 12);
  ASSERT_TRUE(TImageIO(dir.filePath("a.png")).SaveBmpToImgFile(&alpha, false));
  const QImage a = QImage(dir.filePath("a.png")).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(a.pixel(1, 0), qRgba(6, 5, 4, 128));
  EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0);
  // A file that does not decode is no picture.
  WriteBytes(dir.filePath("bad.png"), "\x89PNG\r\n\x1a\nbroken");
  QImage none;
  EXPECT_FALSE(TImageIO(dir.filePath("bad.png")).LoadImgFromFile(true, 0, none));
}

TEST(ImageIO, FailedSavesLeaveTheOldFileAndSayWhy) {
  QTemporaryDir dir;
  TSinkScope scope;  // the waits for a file in use pass at once
  TImageIO io(dir.filePath("x.png"));
  EXPECT_FALSE(io.SaveBmpToImgFile(nullptr, false));
  EXPECT_FALSE(io.LastError().isEmpty());
  TBitmap empty;
  EXPECT_FALSE(io.SaveBmpToImgFile(&empty, false));
  TBitmap b = Picture(5, 5, pf24bit);
  EXPECT_FALSE(TImageIO(dir.filePath("x.jp2")).SaveBmpToImgFile(&b, false));
  TBitmap none;
  EXPECT_FALSE(TImageIO(dir.filePath("x.jp2")).LoadImgFromFile(none));
  EXPECT_FALSE(TImageIO(dir.filePath("missing.png")).LoadImgFromFile(none));
  for (const char* name : {"keep.tif", "keep.pcx", "keep.gif", "keep.bmp"}) {
    const plovit::test::TWriterUnderTest w{name, "old picture", [&](const QString& path, QString* why) {
                                             TBitmap copy = Picture(64, 64, pf8bit);
                                             TImageIO out(path);
                                             const bool ok = out.SaveBmpToImgFile(&copy, true);
                                             if (why) *why = out.LastError();
                                             return ok;
                                           }};
    plovit::test::ExpectReadOnlyFileKept(w);
    plovit::test::ExpectMountFaultsHandled(w);
  }
}

// ---- header readers ------------------------------------------------------------------------

TEST(ImgHeader, HandMadeHeadersOfEveryKind) {
  QTemporaryDir dir;
  TSinkScope scope;
  auto be32 = [](quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (24 - 8 * i));
    return b;
  };
  QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(70000) + be32(3) + QByteArray(5, '\0');
  QByteArray j2k = QByteArray::fromHex("FF4FFF51") + QByteArray(4, '\0') + be32(640) + be32(480);
  QByteArray jp2 = QByteArray::fromHex("0000000C6A5020200D0A870A") + be32(45) + "jp2h" + be32(22) + "ihdr" + be32(300) +
                   be32(500) + QByteArray(6, '\0');
  QByteArray ecw = QByteArray(1, char(0x65)) + QByteArray(5, '\0') + be32(1000) + be32(2000) + QByteArray(8, '\0');
  QByteArray sid1 = QByteArray("msid") + QByteArray(1, char(1)) + QByteArray(10, '\0') + be32(11) + be32(22) + QByteArray(15, '\0');
  QByteArray sid3 = QByteArray("MSID") + QByteArray(1, char(3)) + QByteArray(21, '\0') + be32(33) + be32(44);
  QByteArray tga = QByteArray(12, 'x') + QByteArray::fromHex("0A000B00") + "zz";
  QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("0C000D00") + QByteArray(4, '\0');
  QByteArray badGif = QByteArray("GIF90a") + QByteArray::fromHex("0C000D00") + QByteArray(4, '\0');
  // TIFF twins: ImageWidth a SHORT, ImageLength a LONG.
  QByteArray le = QByteArray::fromHex("49492A0008000000" "0200" "00010300010000003412" "0000" "010104000100000078560000");
  QByteArray be = QByteArray::fromHex("4D4D002A00000008" "0002" "01000003000000011234" "0000" "010100040000000100005678");
  QByteArray cutTiff = QByteArray::fromHex("49492A00FFFF0000");
  struct Case {
    const char* name;
    QByteArray bytes;
    bool ok;
    int w, h;
  } cases[] = {
      {"wide.png", png, true, 70000, 3},   {"c.j2k", j2k, true, 640, 480},   {"c.jp2", j2k, false, 0, 0},
      {"b.jp2", jp2, true, 500, 300},      {"e.ecw", ecw, true, 1000, 2000}, {"s1.sid", sid1, true, 11, 22},
      {"s3.SID", sid3, true, 33, 44},      {"t.tga", tga, true, 10, 11},     {"g.gif", gif, true, 12, 13},
      {"bad.gif", badGif, false, 0, 0},    {"le.tif", le, true, 0x1234, 0x5678}, {"be.tiff", be, true, 0x1234, 0x5678},
      {"short.png", png.left(20), false, 0, 0}, {"x.dat", png, false, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteBytes(dir.filePath(c.name), c.bytes));
    int w = -1, h = -1;
    EXPECT_EQ(GetImgSizeFromHeader(dir.filePath(c.name), w, h), c.ok) << c.name;
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
  }
  EXPECT_TRUE(scope.sink.errors.isEmpty());
  // A directory beyond the end of the file: the access message, false.
  ASSERT_TRUE(WriteBytes(dir.filePath("cut.tif"), cutTiff));
  int w = 0, h = 0;
  EXPECT_FALSE(GetImgSizeFromHeader(dir.filePath("cut.tif"), w, h));
  ASSERT_EQ(scope.sink.errors.size(), 1);
  EXPECT_TRUE(scope.sink.errors[0].contains(dir.filePath("cut.tif")));
  EXPECT_FALSE(GetImgSizeFromHeader(dir.filePath("missing.png"), w, h));
}

TEST(ImgHeader, BitmapsAndJpegMarkerWalks) {
  QTemporaryDir dir;
  TSinkScope scope;
  QImage img(37, 21, QImage::Format_RGB32);
  img.fill(qRgb(10, 200, 30));
  ASSERT_TRUE(img.save(dir.filePath("up.bmp")));
  QByteArray down = ReadBytes(dir.filePath("up.bmp"));
  const qint32 negative = -21;
  std::memcpy(down.data() + 22, &negative, 4);
  WriteBytes(dir.filePath("down.bmp"), down);
  // A baseline JPEG with EXIF and ICC segments before its frame header.
  QByteArray jpeg;
  {
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImageWriter wr(&b, "jpeg");
    ASSERT_TRUE(wr.write(img));
  }
  const QByteArray exif = QByteArray::fromHex("FFE1001045786966000049492A0008000000");
  const QByteArray icc = QByteArray::fromHex("FFE2000A4943435F50524F") + QByteArray(1, '\0');
  QByteArray withSegments = jpeg.left(2) + exif + icc + jpeg.mid(2);
  WriteBytes(dir.filePath("exif.jpg"), withSegments);
  // A progressive frame (C2) gives its size as a baseline one does.
  QByteArray progressive = withSegments;
  const int sof = progressive.indexOf(QByteArray::fromHex("FFC0"));
  ASSERT_GT(sof, 0);
  progressive[sof + 1] = char(0xC2);
  WriteBytes(dir.filePath("prog.jpeg"), progressive);
  WriteBytes(dir.filePath("cut.jpg"), withSegments.left(sof + 4));
  const std::tuple<const char*, bool, int, int> cases[] = {
      {"up.bmp", true, 37, 21}, {"down.bmp", true, 37, 21}, {"exif.jpg", true, 37, 21},
      {"prog.jpeg", true, 37, 21}, {"cut.jpg", false, 0, 0},
  };
  for (const auto& [name, ok, ew, eh] : cases) {
    int w = -1, h = -1;
    EXPECT_EQ(GetImgSizeFromHeader(dir.filePath(name), w, h), ok) << name;
    EXPECT_EQ(w, ew) << name;
    EXPECT_EQ(h, eh) << name;
  }
  // Our own PCX and TGA files through their classes' header readers.
  TBitmap b(300, 7, pf8bit);
  TImageIO(dir.filePath("p.pcx")).SaveBmpToImgFile(&b, false);
  TImageIO(dir.filePath("t.tga")).SaveBmpToImgFile(&b, false);
  for (const char* name : {"p.pcx", "t.tga"}) {
    int w = 0, h = 0;
    EXPECT_TRUE(GetImgSizeFromHeader(dir.filePath(name), w, h)) << name;
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 7);
  }
}

// ---- hostile files ---------------------------------------------------------------------------

TEST(ImageIOFuzz, MutatedFilesEndWithAStatusOrFalse) {
  QTemporaryDir dir;
  TSinkScope scope;
  QStringList fixtures;
  const std::pair<const char*, TPixelFormat> kinds[] = {
      {"f.pcx", pf24bit}, {"f4.pcx", pf4bit}, {"f8.pcx", pf8bit}, {"f.tga", pf24bit}, {"f8.tga", pf8bit},
      {"f.bmp", pf8bit},  {"f.png", pf24bit}, {"f.tif", pf1bit},  {"f.gif", pf8bit},  {"f.jpg", pf24bit},
  };
  for (const auto& [name, pf] : kinds) {
    TBitmap b = Picture(19, 9, pf);
    ASSERT_TRUE(TImageIO(dir.filePath(name)).SaveBmpToImgFile(&b, true));
    fixtures << dir.filePath(name);
  }
  QRandomGenerator rng(20261218);
  int loads = 0;
  for (const QString& path : fixtures) {
    const QByteArray good = ReadBytes(path);
    const QString target = dir.filePath("m" + QFileInfo(path).fileName());
    for (int round = 0; round < 60; ++round) {
      QByteArray bad = good;
      const int kind = round % 3;
      if (kind == 0) {
        bad.truncate(int(rng.bounded(quint32(good.size()))));
      } else {
        const int flips = 1 + int(rng.bounded(6u));
        for (int i = 0; i < flips; ++i) {
          // The headers most often: sizes, depths and offsets.
          const int at = int(rng.bounded(quint32(kind == 1 ? std::min<qsizetype>(good.size(), 140) : good.size())));
          bad[at] = char(rng.bounded(256u));
        }
      }
      ASSERT_TRUE(WriteBytes(target, bad));
      TBitmap out;
      TImageIO io(target);
      if (io.LoadImgFromFile(out)) ++loads;
      int w = 0, h = 0;
      GetImgSizeFromHeader(target, w, h);
      TBitmap thumb;
      TImageIO(target).GetTumbnailsFromFile(thumb, 7);
    }
  }
  EXPECT_GT(loads, 0);
}
