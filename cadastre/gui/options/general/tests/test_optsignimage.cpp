// The scanned signature: size labels of PNG, BMP, JPEG and TIFF files of known
// resolution, the threshold, the backup name, and the background cleaning
// read back by Pillow (the backup, the PNG's dpi and its colour key); a
// cleaned JPEG stays where it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cmath>

#include "BmpUtils.h"
#include "ImageIO.h"
#include "OptSignImage.h"
#include "PagesTest.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;

namespace {


#define REQUIRE_PILLOW()                                                              \
  do {                                                                                \
    PLOVIT_REQUIRE_TOOL("python3");                                                   \
    if (test::Run(Python(), {"-c", "import PIL"}).exitCode != 0) {                    \
      if (test::UnderCi()) FAIL() << "python3 Pillow missing under CI";               \
      GTEST_SKIP() << "python3 Pillow not installed";                                 \
    }                                                                                 \
  } while (0)

// 300 x 150: a light background with a dark stroke across the middle rows.
QImage Signature() {
  QImage img(300, 150, QImage::Format_RGB32);
  img.fill(QColor(235, 235, 230));
  for (int y = 70; y < 80; ++y)
    for (int x = 20; x < 280; ++x) img.setPixelColor(x, y, QColor(20, 30, 120));
  return img;
}

void WriteQt(const QImage& img, const QString& file, int dpi, const char* format) {
  QImage i = img;
  const int dpm = int(std::lround(dpi / 0.0254));
  i.setDotsPerMeterX(dpm);
  i.setDotsPerMeterY(dpm);
  QImageWriter w(file, format);
  if (QByteArray(format) == "jpeg") w.setQuality(100);
  ASSERT_TRUE(w.write(i)) << w.errorString().toStdString();
}

void WriteTiff(const QImage& img, const QString& file, int dpi) {
  TBitmap b;
  b.FromImage(img);
  TImageIO io(file);
  io.SetDpiX(dpi);
  io.SetDpiY(dpi);
  ASSERT_TRUE(io.SaveBmpToImgFile(&b, false)) << io.LastError().toStdString();
}

QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(OptSignImage, SizeLabelsByKindAndResolution) {
  QTemporaryDir dir;
  const QImage img = Signature();
  WriteQt(img, dir.filePath("s.png"), 96, "png");
  WriteQt(img, dir.filePath("s.bmp"), 150, "bmp");
  WriteQt(img, dir.filePath("s.jpg"), 150, "jpeg");
  WriteTiff(img, dir.filePath("s.tif"), 100);
  QFile bad(dir.filePath("bad.png"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not an image at all");
  bad.close();
  struct Row {
    const char* file;
    bool exists, readable;
    int res;
    const char* label;
  };
  const Row rows[] = {
      {"s.png", true, true, 300, "25.4 x 12.7 mm"},  // PNG and BMP: 300 whatever the file says
      {"s.bmp", true, true, 300, "25.4 x 12.7 mm"},
      {"s.jpg", true, true, 150, "50.8 x 25.4 mm"},  // others: the file's own
      {"s.tif", true, true, 100, "76.2 x 38.1 mm"},
      {"bad.png", true, false, 0, ""},
      {"none.png", false, false, 0, ""},
  };
  for (const Row& r : rows) {
    const TSignImageInfo i = ReadSignImageInfo(dir.filePath(QString::fromLatin1(r.file)), 72);
    EXPECT_EQ(i.Exists, r.exists) << r.file;
    EXPECT_EQ(i.Readable, r.readable) << r.file;
    if (!r.readable) continue;
    EXPECT_EQ(i.Width, 300) << r.file;
    EXPECT_EQ(i.Height, 150) << r.file;
    EXPECT_EQ(i.Res, r.res) << r.file;
    EXPECT_EQ(SignImageSizeText(i.Width, i.Height, i.Res), QString::fromLatin1(r.label)) << r.file;
  }
  EXPECT_FALSE(ReadSignImageInfo(QString(), 300).Exists);
  EXPECT_EQ(SignImageSizeText(0, 150, 300), QString());
}

TEST(OptSignImage, ThresholdAndBackupName) {
  const std::pair<const char*, int> rows[] = {{"200", 200}, {" 0 ", 0}, {"255", 255}, {"256", -1},
                                              {"-1", -1},   {"2a", -1}, {"", -1},     {"12.5", -1}};
  for (const auto& [text, want] : rows) {
    int v = -1;
    EXPECT_EQ(ParseGrayThreshold(QString::fromLatin1(text), &v), want >= 0) << text;
    if (want >= 0) { EXPECT_EQ(v, want) << text; }
  }
  QTemporaryDir dir;
  const QString f = dir.filePath("Semn.Aut.png");
  EXPECT_EQ(SignImageBackupName(f), dir.filePath("Semn.Aut - Original (1).png"));
  QFile(dir.filePath("Semn.Aut - Original (1).png")).open(QIODevice::WriteOnly);
  QFile(dir.filePath("Semn.Aut - Original (2).png")).open(QIODevice::WriteOnly);
  EXPECT_EQ(SignImageBackupName(f), dir.filePath("Semn.Aut - Original (3).png"));
}

TEST(OptSignImage, CleanedPngHasItsColourKeyAndResolutionAndTheOriginalIsKept) {
  REQUIRE_PILLOW();
  QTemporaryDir dir;
  const QString png = dir.filePath("semn.png");
  const QString jpg = dir.filePath("stampila.jpg");
  WriteQt(Signature(), png, 96, "png");
  WriteQt(Signature(), jpg, 96, "jpeg");
  const QByteArray pngBefore = Bytes(png), jpgBefore = Bytes(jpg);

  const TCleanSignResult a = CleanSignImageBackground(png, 200, QColor(255, 0, 255), 300);
  ASSERT_TRUE(a.Ok) << a.Why.toStdString();
  EXPECT_EQ(a.FileName, png);
  EXPECT_EQ(a.Backup, dir.filePath("semn - Original (1).png"));
  EXPECT_EQ(Bytes(a.Backup), pngBefore);

  // The JPEG is never overwritten: its cleaned image is a PNG beside it, so a
  // dialog cancelled afterwards still names a file that is there, unchanged.
  const TCleanSignResult b = CleanSignImageBackground(jpg, 200, QColor(255, 0, 255), 200);
  ASSERT_TRUE(b.Ok) << b.Why.toStdString();
  EXPECT_EQ(b.FileName, dir.filePath("stampila.png"));
  EXPECT_EQ(b.Backup, dir.filePath("stampila - Original (1).jpg"));
  EXPECT_EQ(Bytes(jpg), jpgBefore);
  EXPECT_EQ(Bytes(b.Backup), jpgBefore);

  const char* check = R"PY(
import sys
from PIL import Image
for name in sys.argv[1:]:
    im = Image.open(name)
    im.load()
    dpi = tuple(round(v) for v in im.info.get('dpi', (0, 0)))
    print(name.rsplit('/', 1)[-1], im.format, im.mode, im.size, dpi, im.info.get('transparency'),
          im.getpixel((5, 5)), im.getpixel((100, 75)))
)PY";
  const auto r = test::Run(Python(), {QStringLiteral("-c"), QString::fromLatin1(check), png, b.FileName, a.Backup});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("semn.png PNG RGB (300, 150) (300, 300) (255, 0, 255) (255, 0, 255) (20, 30, 120)"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("stampila.png PNG RGB (300, 150) (200, 200) (255, 0, 255) (255, 0, 255)")))
      << lines[1].toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("semn - Original (1).png PNG RGB (300, 150) (96, 96) None (235, 235, 230) (20, 30, 120)"));
}

TEST(OptSignImage, AnUnreadableImageIsLeftAsItWasWithoutABackup) {
  QTemporaryDir dir;
  const QString f = dir.filePath("x.png");
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("broken");
  out.close();
  const TCleanSignResult r = CleanSignImageBackground(f, 200, Qt::white, 300);
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Why.isEmpty());
  EXPECT_EQ(Bytes(f), QByteArray("broken"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.png")});
}
