// Trimming an image: the boundary's whole-pixel box for a two-point clip, a
// drawing polygon (which wins over the clip), a boundary past the image's
// edges, one wholly outside and one covering it all; the full trim copies
// the source's pixels one to one, fills outside the boundary with the
// background, keeps the source as its backup, and places the result by
// whole pixels along the image's own (turned, unequal) axes; the thumbnail
// and the preview made from it.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <cmath>

#include "ImageIO.h"
#include "ImgTrim.h"
#include "PlovitTest.h"
#include "TransformFixture.h"

using namespace plovit;
using namespace plovit::imagery;

namespace {

constexpr int kW = 20, kH = 10;

struct TPlace {
  double ox = 500, oy = 300, du = 0.5, dv = 0.25, rot = 0.3;
  TRealPoint2D At(double u, double v) const {  // u, v in drawing units along the axes
    return {ox + u * std::cos(rot) - v * std::sin(rot), oy + u * std::sin(rot) + v * std::cos(rot)};
  }
};

QString Pt(const TRealPoint2D& p) { return QString::number(p.X, 'g', 17) + ' ' + QString::number(p.Y, 'g', 17); }

QStringList Record(const QString& file, const TPlace& pl, const std::vector<TRealPoint2D>& clip,
                   const std::vector<TRealPoint2D>& poly) {
  const TRealPoint2D bl = pl.At(0, 0), br = pl.At(kW * pl.du, 0), tl = pl.At(0, kH * pl.dv),
                     tr = pl.At(kW * pl.du, kH * pl.dv);
  QStringList r{"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", "ortho", "2A", QString::number(kW),
                QString::number(kH), QString::number(pl.du), QString::number(pl.dv), QString::number(pl.rot, 'g', 17),
                QString::number(pl.rot + M_PI / 2, 'g', 17), "0 " + Pt(bl) + ' ' + Pt(br), "0 " + Pt(tl) + ' ' + Pt(tr),
                "7", "1", QString::number(clip.size()), "0", QString::number(poly.size())};
  for (const auto& c : clip) r << Pt(c);
  for (const auto& p : poly) r << Pt(p);
  return r;
}

TBitmap Source() {
  TBitmap b(kW, kH, pf24bit);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = uint8_t(10 * x), p[1] = uint8_t(20 * y), p[2] = 77;
    }
  return b;
}

QByteArray Hash(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                        : QByteArray();
}

int RunTrim(TTipOperatii kind, TColor background = 0xFFFFFF, int widthThumb = 0) {
  static imagery::test::TSilentView view;
  TJobOptions o;
  o.TipOperatie = kind;
  o.OutsideColor = background;
  o.CalitInterp = -1;
  o.WidthThumb = widthThumb;
  ImgErrCode = 0;
  ImgErrText.clear();
  auto* job = new TProcesareTrim(&view, o);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(done);
  return ImgErrCode;
}

}  // namespace

TEST(ImgTrim, BoundaryBoxesInWholePixels) {
  const TPlace pl;
  struct Case {
    const char* name;
    std::vector<TRealPoint2D> clip, poly;
    double minX, minY;
    int w, h;
  } cases[] = {
      // Columns 2..5 and rows 1..4 from the top: x 2..6, y (10 - 5)..(10 - 1).
      {"two-point clip", {{2, 1}, {5, 4}}, {}, 2, 5, 4, 4},
      // Pixel frame (2, 2)..(6, 6) given in drawing units; the clip is ignored.
      {"polygon wins", {{0, 0}, {19, 9}}, {pl.At(1, 0.5), pl.At(3, 0.5), pl.At(3, 1.5), pl.At(1, 1.5)}, 2, 2, 4, 4},
      {"past the edges", {{-3, -3}, {4, 2}}, {}, 0, 7, 5, 3},
      {"wholly outside", {{30, 30}, {40, 40}}, {}, 20, 0, 0, 0},
      {"whole image", {{0, 0}, {19, 9}}, {}, 0, 0, 20, 10},
      {"no boundary", {}, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImgRecords = {Record("/nowhere/a.bmp", pl, c.clip, c.poly)};
    ReadImgTranRec(0);
    TTrimExtent t;
    ASSERT_TRUE(CalcTrimExtent(t));
    EXPECT_EQ(t.Width, c.w);
    EXPECT_EQ(t.Height, c.h);
    if (c.w > 0) {
      EXPECT_NEAR(t.Min.X, c.minX, 1e-9);
      EXPECT_NEAR(t.Min.Y, c.minY, 1e-9);
    }
  }
  // Corners on pixel edges: the top-left corner of a box at the image's top on row 0.
  ImgRecords = {Record("/nowhere/a.bmp", pl, {{0, 0}, {19, 9}}, {})};
  ReadImgTranRec(0);
  TTrimExtent t;
  ASSERT_TRUE(CalcTrimExtent(t));
  const TPointFArray corners = TrimCorners(t, 1, t.Height);
  EXPECT_EQ(corners[0], QPointF(0, 10));
  EXPECT_EQ(corners[3], QPointF(20, 0));
  // Image corners that give no affine fit (all in one point) refuse a polygon.
  QStringList flat = Record("/nowhere/a.bmp", pl, {}, {pl.At(1, 1), pl.At(2, 1), pl.At(2, 2)});
  flat[12] = "0 500 300 500 300";
  flat[13] = "0 500 300 500 300";
  ImgRecords = {flat};
  ReadImgTranRec(0);
  EXPECT_FALSE(CalcTrimExtent(t));
}

TEST(ImgTrim, FullTrimCopiesPixelsKeepsTheBackupAndPlacesByWholePixels) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.bmp");
  ASSERT_TRUE(imagery::test::SaveImage(file, Source()));
  const QByteArray before = Hash(file);
  const TPlace pl;
  ResultFileName = dir.filePath("Plovit.$$$");
  ImgRecords = {Record(file, pl, {{2, 1}, {5, 4}}, {})};
  ASSERT_TRUE(BuildTrimImageList(false));
  ASSERT_EQ(RunTrim(toTrimImage), 0) << ImgErrText.toStdString();
  EXPECT_EQ(Hash(file + ".bk1"), before);
  documents::TImageIO io(file);
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  ASSERT_EQ(out.Width(), 4);
  ASSERT_EQ(out.Height(), 4);
  const QImage a = Source().ToImage(), b = out.ToImage();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(b.pixel(x, y), a.pixel(x + 2, y + 1)) << x << "," << y;
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_EQ(rec[1], file);
  EXPECT_EQ(rec[3], file + ".bk1");
  EXPECT_EQ(rec.mid(6, 3), (QStringList{"4", "4", "F"}));
  // Two pixels along U (0.5 each) and five along V (0.25 each), on turned axes.
  const TRealPoint2D want = pl.At(2 * pl.du, 5 * pl.dv);
  EXPECT_NEAR(rec[9].toDouble(), want.X, 1e-9);
  EXPECT_NEAR(rec[10].toDouble(), want.Y, 1e-9);
  EXPECT_FALSE(ImgList[0].Used);
}

TEST(ImgTrim, PolygonFillsOutsideWithTheBackgroundAndGifBecomesPng) {
  QTemporaryDir dir;
  const QString file = dir.filePath("scan.gif");
  TBitmap src(kW, kH, pf8bit);
  src.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30)};
  for (int y = 0; y < kH; ++y) std::memset(src.ScanLine(y), 2, size_t(kW));
  ASSERT_TRUE(imagery::test::SaveImage(file, src));
  const TPlace pl{0, 0, 1, 1, 0};
  ResultFileName = dir.filePath("Plovit.$$$");
  // A triangle over pixel frame (0, 0), (10, 0), (0, 10): the whole left half's box.
  ImgRecords = {Record(file, pl, {}, {pl.At(0, 0), pl.At(10, 0), pl.At(0, 10)})};
  ImgRecords[0][2] = "maps/scan.gif";  // the drawing's own path keeps its folder
  ASSERT_TRUE(BuildTrimImageList(false));
  ASSERT_EQ(RunTrim(toTrimImage, 0xFFFFFF), 0) << ImgErrText.toStdString();
  const QString png = dir.filePath("scan.png");
  ASSERT_TRUE(QFileInfo::exists(png));
  EXPECT_TRUE(QFileInfo::exists(file + ".bk1"));
  EXPECT_FALSE(QFileInfo::exists(file));
  documents::TImageIO io(png);
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  ASSERT_EQ(out.Width(), 10);
  ASSERT_EQ(out.Height(), 10);
  const QImage b = out.ToImage();
  EXPECT_EQ(b.pixel(1, 8), qRgb(200, 30, 30));   // inside, near the right angle
  // Beyond the long side: the background, though the GIF's palette held only red.
  EXPECT_EQ(b.pixel(9, 0), qRgb(255, 255, 255));
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_EQ(rec[1], png);
  EXPECT_EQ(rec[2], "maps/scan.png");
}

TEST(ImgTrim, NothingToTrimOrNothingLeftChangesNoFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.bmp");
  ASSERT_TRUE(imagery::test::SaveImage(file, Source()));
  const QByteArray before = Hash(file);
  ResultFileName = dir.filePath("Plovit.$$$");
  struct Case {
    std::vector<TRealPoint2D> clip;
    int code;
  } cases[] = {{{}, 0}, {{{30, 30}, {40, 40}}, errNoPixels}};
  for (const Case& c : cases) {
    ImgRecords = {Record(file, TPlace{}, c.clip, {})};
    ASSERT_TRUE(BuildTrimImageList(false));
    EXPECT_EQ(RunTrim(toTrimImage), c.code);
    EXPECT_EQ(Hash(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + ".bk1"));
    EXPECT_FALSE(QFileInfo::exists(ResultFileName));
    EXPECT_TRUE(ImgList[0].Used);
  }
  // The closing record of the unchanged image.
  ImgRecords = {Record(file, TPlace{0, 0, 1, 1, 0}, {}, {})};
  ReadImgTranRec(0);
  const QStringList close = TrimClosingRecord();
  ASSERT_EQ(close.size(), 11);
  EXPECT_EQ(close.mid(6), (QStringList{"20", "10", "F", "0.0", "0.0"}));
}

TEST(ImgTrim, ThumbnailAndPreviewFromIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.bmp");
  ASSERT_TRUE(imagery::test::SaveImage(file, Source()));
  ImgRecords = {Record(file, TPlace{}, {{2, 1}, {9, 8}}, {})};
  ASSERT_TRUE(BuildTrimImageList(false));
  ASSERT_EQ(RunTrim(toLoadThumbnails, 0xFFFFFF, 10), 0);
  ASSERT_TRUE(ImgList[0].Used);
  ASSERT_TRUE(ImgList[0].ThumbBmp);
  EXPECT_EQ(ImgList[0].ThumbBmp->Width(), 10);
  EXPECT_EQ(ImgList[0].PixelFormat, pf24bit);
  ASSERT_EQ(RunTrim(toTrimThumbnail), 0);
  EXPECT_EQ(MosaicWidth, 8);
  EXPECT_EQ(MosaicHeight, 8);
  EXPECT_EQ(PrevBmp.Width(), 4);  // half the thumbnail scale
  EXPECT_EQ(PrevBmp.Height(), 4);
  // A missing file is not used any more.
  ImgRecords = {Record(dir.filePath("gone.bmp"), TPlace{}, {{2, 1}, {9, 8}}, {})};
  ASSERT_TRUE(BuildTrimImageList(false));
  ASSERT_EQ(RunTrim(toLoadThumbnails, 0xFFFFFF, 10), 0);
  EXPECT_FALSE(ImgList[0].Used);
}

TEST(ImgTrim, DepthTextsAndNearestPaletteColour) {
  EXPECT_EQ(BitDepthText(pf1bit, false), "1bit");
  EXPECT_EQ(BitDepthText(pfDevice, false), "24bit");
  EXPECT_EQ(BitDepthText(pf8bit, true), "8bit Grayscale");
  TBitmap b(1, 1, pf8bit);
  b.Palette = {qRgb(0, 0, 0), qRgb(250, 0, 0)};
  EXPECT_EQ(NearestPaletteColor(0x0000F0, &b), TColor(0x0000FA));  // red in the low byte
  EXPECT_EQ(NearestPaletteColor(0x123456, nullptr), TColor(0x123456));
}
