// The resampler of the image jobs: placements checked against a numpy
// reference over the images as GDAL reads them (nearest exact at scale 1,
// at an integer scale and turned; bilinear and bicubic within a small mean
// difference), the clip reaching one pixel further right and down, the
// colour key, the stop within one row, palette destinations by the nearest
// colour, and the whole-pixel box of the joined image.
#include <gtest/gtest.h>

#include "ImageIO.h"
#include "ImgJoin.h"
#include "ImgTrim.h"
#include "ImgRecords.h"
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "TransformFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace plovit;
using namespace plovit::imagery;

namespace {

TBitmap Noise(int w, int h, unsigned seed) {
  TBitmap b(w, h, pf24bit);
  unsigned s = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) {
      s = s * 1103515245u + 12345u;
      b.ScanLine(y)[x] = uint8_t(s >> 16);
    }
  return b;
}

bool Save(const QString& file, TBitmap b) {
  documents::TImageIO io(file);
  return io.SaveBmpToImgFile(&b, false);
}

// Corners from the destination's top-left, top-right and bottom-left.
TPointFArray Corners(QPointF tl, QPointF tr, QPointF bl) { return {bl, tr + bl - tl, tl, tr}; }

QRgb At(const TBitmap& b, int x, int y) { return b.ToImage().pixel(x, y); }

}  // namespace

TEST(ImgJoin, PlacementsAgainstTheNumpyReference) {
  PLOVIT_REQUIRE_PY_MODULE("osgeo.gdal");
  PLOVIT_REQUIRE_PY_MODULE("numpy");
  QTemporaryDir dir;
  const QString src = dir.filePath("src.png");
  const TBitmap in = Noise(9, 7, 5);
  ASSERT_TRUE(Save(src, in));
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  struct Case {
    const char* name;
    int kernel, W, H;
    QPointF tl, tr, bl;
    double maxMean;
    bool exact;
  } cases[] = {
      {"nearest", 0, 9, 7, {0, 0}, {9, 0}, {0, 7}, 0, true},
      {"nearest", 0, 27, 21, {0, 0}, {27, 0}, {0, 21}, 0, true},
      {"nearest", 0, 10, 12, {1, 10}, {1, 1}, {8, 10}, 0, true},  // turned a quarter
      {"bilinear", 1, 24, 19, {0.5, 0.5}, {23, 0.5}, {0.5, 18}, 1.0, false},
      {"bicubic", 2, 24, 19, {0.5, 0.5}, {23, 0.5}, {0.5, 18}, 1.0, false},
      {"bilinear", 1, 30, 30, {4, 2}, {4 + 18 * c30, 2 + 18 * s30}, {4 - 14 * s30, 2 + 14 * c30}, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.W));
    TBitmap out(c.W, c.H, pf24bit);
    TImgJoin j;
    ASSERT_TRUE(j.SetDestBmp(&out, 0x20A0FF, c.kernel));
    j.AddBmp(in, Corners(c.tl, c.tr, c.bl), {}, false, 0, false, 0, 1);
    ASSERT_FALSE(j.ErrStatus());
    j.EndDraw();
    const QString outFile = dir.filePath("out.png");
    ASSERT_TRUE(Save(outFile, out));
    QStringList args{plovit::test::TestDataDir() + "/join_reference.py", src, outFile, QLatin1String(c.name)};
    for (const QPointF& p : {c.tl, c.tr, c.bl}) args << QString::number(p.x(), 'g', 17) << QString::number(p.y(), 'g', 17);
    args << "255" << "160" << "32";  // the background 0x20A0FF as red, green, blue
    const auto r = plovit::test::Run("/usr/bin/python3", args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList w = QString::fromUtf8(r.out).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_EQ(w.size(), 8) << r.out.toStdString();
    EXPECT_GT(w[1].toInt(), 0);
    if (c.exact) { EXPECT_EQ(w[3], "0") << r.out.toStdString(); }
    EXPECT_LE(w[5].toDouble(), c.maxMean) << r.out.toStdString();
    EXPECT_EQ(w[7], "0") << r.out.toStdString();  // nothing drawn outside
  }
}

// A clip rectangle of 3 × 3 pixels draws 4 × 4: one more column to the
// right and one more row down; its outline is drawn on request.
TEST(ImgJoin, ClipReachesOnePixelRightAndDown) {
  TBitmap red(10, 10, pf24bit);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      uint8_t* p = red.ScanLine(y) + 3 * x;
      p[0] = 0, p[1] = 0, p[2] = 255;
    }
  TBitmap out(10, 10, pf24bit);
  TImgJoin j;
  ASSERT_TRUE(j.SetDestBmp(&out, 0xFFFFFF, 0));
  j.AddBmp(red, Corners({0, 0}, {10, 0}, {0, 10}), {{2, 2}, {5, 2}, {5, 5}, {2, 5}}, false, 0, false, 0, 1);
  j.EndDraw();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool in = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      EXPECT_EQ(At(out, x, y), in ? qRgb(255, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
    }
}

// Pixels of exactly the key colour let the background show; others draw.
TEST(ImgJoin, ColourKey) {
  TBitmap src(4, 4, pf24bit);
  for (int y = 0; y < 4; ++y) std::fill(src.ScanLine(y), src.ScanLine(y) + 12, uint8_t(255));
  src.ScanLine(2)[3 * 1 + 1] = 0;  // (1, 2) is magenta, the rest white
  for (const bool key : {false, true}) {
    TBitmap out(4, 4, pf24bit);
    TImgJoin j;
    ASSERT_TRUE(j.SetDestBmp(&out, 0xFF0000, 0));  // blue
    j.AddBmp(src, Corners({0, 0}, {4, 0}, {0, 4}), {}, key, 0xFFFFFF, false, 0, 1);
    j.EndDraw();
    EXPECT_EQ(At(out, 0, 0), key ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
    EXPECT_EQ(At(out, 1, 2), qRgb(255, 0, 255));
  }
}

// A stop during a drawing ends it after the row under way; later drawings
// return at once; the next drawing object lets drawing go on again.
TEST(ImgJoin, StopWithinOneRow) {
  const TBitmap src = Noise(8, 8, 1);
  TBitmap out(8, 8, pf24bit);
  {
    TImgJoin j;
    ASSERT_TRUE(j.SetDestBmp(&out, 0x000000, 0));
    j.OnRow = [](int row) {
      if (row == 2) StopGdiPlusDrawing();
    };
    j.AddBmp(src, Corners({0, 0}, {8, 0}, {0, 8}), {}, false, 0, false, 0, 1);
    EXPECT_TRUE(j.StopStatus());
    j.OnRow = nullptr;
    j.ResizeBmp(src);
    EXPECT_TRUE(j.StopStatus());
    j.EndDraw();
    const QImage a = src.ToImage();
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(At(out, 5, y), y <= 2 ? a.pixel(5, y) : qRgb(0, 0, 0)) << y;
  }
  TImgJoin again;
  EXPECT_EQ(GdiPlusContinue.load(), 1);
  ASSERT_TRUE(again.SetDestBmp(&out, 0, 0));
  again.ResizeBmp(src);
  EXPECT_FALSE(again.StopStatus());
}

// An 8-bit and a 1-bit destination take the nearest palette colour.
TEST(ImgJoin, PaletteDestinationsByNearestColour) {
  TBitmap src(2, 1, pf24bit);
  uint8_t* p = src.ScanLine(0);
  p[0] = 30, p[1] = 30, p[2] = 30;     // dark grey
  p[3] = 200, p[4] = 210, p[5] = 220;  // light
  for (const TPixelFormat pf : {pf8bit, pf1bit}) {
    TBitmap out(2, 1, pf);
    out.Palette = pf == pf8bit ? QVector<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}
                               : QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    TImgJoin j;
    ASSERT_TRUE(j.SetDestBmp(&out, 0xFFFFFF, 2));
    j.ResizeBmp(src);
    j.EndDraw();
    EXPECT_EQ(At(out, 0, 0), qRgb(0, 0, 0)) << pf;
    EXPECT_EQ(At(out, 1, 0), qRgb(255, 255, 255)) << pf;
  }
}

TEST(ImgJoin, ExtendBoundsToWholePixels) {
  struct Case {
    double v, lo, hi;
  } cases[] = {{10.0005, 0, 10}, {10.002, 0, 11}, {-3.0004, -3, 11}, {-3.5, -4, 11}, {-0.9995, -4, 11}};
  TRealPoint2D mn{0, 0}, mx{0, 0};
  for (const Case& c : cases) {
    ExtendBounds({c.v, c.v}, mn, mx);
    EXPECT_EQ(mn.X, c.lo) << c.v;
    EXPECT_EQ(mx.X, c.hi) << c.v;
  }
  const TRealPoint2D o{500, 300}, q{512.5, 310};
  const TRealPoint2D px = DrawingToRefPixel(0.3, 2, o, q), back = RefPixelToDrawing(0.3, 2, o, px);
  EXPECT_NEAR(back.X, q.X, 1e-9);
  EXPECT_NEAR(back.Y, q.Y, 1e-9);
  EXPECT_EQ(InvertColor(0x102030), TColor(0xEFDFCF));
}

namespace {

// The record of an image whose lower-left corner lies at (x0, y0), north
// up, one drawing unit a pixel.
QStringList JoinRecord(const QString& file, int w, int h, double x0, double y0) {
  return {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A",
          QString::number(w), QString::number(h), "1", "1", "0", "1.5707963267948966",
          QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0).arg(x0 + w),
          QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0 + h).arg(x0 + w), "7", "7", "0", "0", "0"};
}

TImgShortInfo Entry(const QString& file, bool reference) {
  TImgShortInfo e;
  e.Used = true;
  e.IsReferinta = reference;
  e.FileName = file;
  e.ShortName = QFileInfo(file).fileName();
  return e;
}

}  // namespace

// Two images side by side, the second one row higher: the joined image is
// their whole-pixel box, each drawn pixel for pixel where it lies (nearest),
// the rest the outside colour; the reference's file is the joined image,
// its original the backup, the other untouched; the record places the
// joined image's bottom-left corner.
TEST(ImgJoin, FullJoinPlacesEachImageWhereItLies) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp"), b = dir.filePath("b.bmp");
  const TBitmap ia = Noise(8, 6, 3), ib = Noise(5, 4, 4);
  ASSERT_TRUE(Save(a, ia));
  ASSERT_TRUE(Save(b, ib));
  QFile fb(b);
  ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
  const QByteArray bBefore = fb.readAll();
  fb.close();
  ImgRecords = {JoinRecord(a, 8, 6, 100, 200), JoinRecord(b, 5, 4, 108, 201)};
  ImgList = {Entry(a, true), Entry(b, false)};
  TMosaic m;
  ASSERT_TRUE(CalcMosaicExtent(m));
  EXPECT_EQ(m.Width, 13);
  EXPECT_EQ(m.Height, 6);
  ResultFileName = dir.filePath("Plovit.$$$");
  static imagery::test::TSilentView view;
  TJobOptions o;
  o.TipOperatie = toJoinImages;
  o.OutsideColor = 0x000000;
  ImgErrCode = 0;
  auto* job = new TProcesareJoin(&view, o);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(done);
  ASSERT_EQ(ImgErrCode, 0) << ImgErrText.toStdString();
  EXPECT_TRUE(JoinDone);
  documents::TImageIO io(a);
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  ASSERT_EQ(out.Width(), 13);
  ASSERT_EQ(out.Height(), 6);
  const QImage A = ia.ToImage(), B = ib.ToImage(), O = out.ToImage();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 13; ++x) {
      // b spans drawing rows 201..205: bitmap rows 1..4, columns 8..12.
      const QRgb want = x < 8 ? A.pixel(x, y) : (y >= 1 && y <= 4 ? B.pixel(x - 8, y - 1) : qRgb(0, 0, 0));
      ASSERT_EQ(O.pixel(x, y), want) << x << "," << y;
    }
  QFile fb2(b);
  ASSERT_TRUE(fb2.open(QIODevice::ReadOnly));
  EXPECT_EQ(fb2.readAll(), bBefore);
  EXPECT_TRUE(QFileInfo::exists(a + ".bk1"));
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_EQ(rec.mid(6), (QStringList{"13", "6", "F", "100", "200"}));
}

// A reference clipped to its pixels 1..4 × 1..3: the frame starts at the
// clip box's bottom-left corner, the joined image is that box, and the clip
// in the bitmap spans it (with the one-pixel widening, every pixel).
TEST(ImgJoin, ClippedReferenceFramesItsClipBox) {
  QStringList ra = JoinRecord("/i/a.bmp", 8, 6, 100, 200), rb = JoinRecord("/i/b.bmp", 5, 4, 300, 300);
  ra[16] = "2";
  ra << "1 1" << "4 3";
  ImgRecords = {ra, rb};
  ImgList = {Entry("/i/a.bmp", true), Entry("/i/b.bmp", false)};
  ImgList[0].HasClip = ImgList[0].UseClip = true;
  ImgList[1].Used = false;
  TMosaic m;
  ASSERT_TRUE(CalcMosaicExtent(m));
  EXPECT_NEAR(m.Origin.X, 101, 1e-9);
  EXPECT_NEAR(m.Origin.Y, 202, 1e-9);
  EXPECT_EQ(m.Width, 4);
  EXPECT_EQ(m.Height, 3);
  const TPointFArray clip = GetMosaicClip(m, 0, 1, m.Height);
  ASSERT_EQ(clip.size(), 4u);
  EXPECT_EQ(clip[0], QPointF(0, 0));
  EXPECT_EQ(clip[2], QPointF(3, 2));
  // The source's pixel (1, 1) lands on the joined image's first pixel.
  const TPointFArray c = GetMosaicCorners(m, 0, 1, m.Height);
  EXPECT_EQ(c[2], QPointF(-1, -1));  // top-left corner of the source
}

// The joining window's jobs: thumbnails at most the asked width (a missing
// image stops taking part), then the preview joined from them at the
// thumbnails' scale with the mosaic's size; the preview's scale rules.
TEST(ImgJoin, ThumbnailsThenThePreviewJoinedFromThem) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bmp"), b = dir.filePath("b.bmp");
  ASSERT_TRUE(Save(a, Noise(40, 30, 3)));
  ASSERT_TRUE(Save(b, Noise(20, 16, 4)));
  ImgRecords = {JoinRecord(a, 40, 30, 100, 200), JoinRecord(b, 20, 16, 140, 204),
                JoinRecord(dir.filePath("gone.bmp"), 5, 5, 0, 0)};
  ImgList = {Entry(a, true), Entry(b, false), Entry(dir.filePath("gone.bmp"), false)};
  for (TImgShortInfo& e : ImgList) e.Width = 40, e.Height = 30;
  ImgList[1].Width = 20, ImgList[1].Height = 16;
  static imagery::test::TSilentView view;
  auto run = [](TTipOperatii kind, int widthThumb) {
    TJobOptions o;
    o.TipOperatie = kind;
    o.WidthThumb = widthThumb;
    o.OutsideColor = 0xFFFFFF;
    o.CalitInterp = 0;
    ImgErrCode = 0;
    auto* job = new TProcesareJoinImg(&view, o);
    bool done = false;
    job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
    job->Start();
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(done);
    return ImgErrCode;
  };
  ASSERT_EQ(run(toLoadThumbnails, 20), 0);
  ASSERT_TRUE(ImgList[0].ThumbBmp && ImgList[1].ThumbBmp);
  EXPECT_EQ(ImgList[0].ThumbBmp->Width(), 20);
  EXPECT_TRUE(ImgList[1].Used);
  EXPECT_FALSE(ImgList[2].Used);
  ASSERT_EQ(run(toJoinThumbnails, 20), 0);
  // The mosaic is 60 by 30 reference pixels; the thumbnails' scale is a half.
  EXPECT_EQ(MosaicWidth, 60);
  EXPECT_EQ(MosaicHeight, 30);
  EXPECT_EQ(PrevBmp.Width(), 30);
  EXPECT_EQ(PrevBmp.Height(), 15);
  EXPECT_FALSE(JoinDone);
  // Outside both images (above b, right of a): the background.
  EXPECT_EQ(PrevBmp.ToImage().pixel(29, 0), qRgb(255, 255, 255));

  EXPECT_DOUBLE_EQ(PreviewScale(0.5, 4000, 1000), 0.45);  // 1800 by 450
  EXPECT_DOUBLE_EQ(PreviewScale(0.5, 4000, 2800), 1200.0 / 2800);
  EXPECT_DOUBLE_EQ(PreviewScale(0.5, 3800, 2000), 0.5);  // 1900 is not above 1900
}

// A GIF reference keeps only the colours it uses in its palette: the joined
// image's background is added to it, so what lies outside both images is the
// background and not the nearest of the reference's colours.
TEST(ImgJoin, BackgroundOfAJoinedGifStaysTheBackground) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.gif"), b = dir.filePath("b.bmp");
  TBitmap ia(8, 6, pf8bit);
  ia.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 30)};
  for (int y = 0; y < 6; ++y) std::memset(ia.ScanLine(y), 2, 8);
  ASSERT_TRUE(Save(a, ia));
  ASSERT_TRUE(Save(b, Noise(5, 4, 4)));
  ImgRecords = {JoinRecord(a, 8, 6, 100, 200), JoinRecord(b, 5, 4, 108, 201)};
  ImgRecords[0][2] = "maps/a.gif";  // the drawing's own path keeps its folder
  ImgList = {Entry(a, true), Entry(b, false)};
  ResultFileName = dir.filePath("Plovit.$$$");
  static imagery::test::TSilentView view;
  TJobOptions o;
  o.TipOperatie = toJoinImages;
  o.OutsideColor = 0xFFFFFF;
  ImgErrCode = 0;
  auto* job = new TProcesareJoin(&view, o);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(done);
  ASSERT_EQ(ImgErrCode, 0) << ImgErrText.toStdString();
  documents::TImageIO io(dir.filePath("a.png"));
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  ASSERT_EQ(out.Width(), 13);
  EXPECT_EQ(out.ToImage().pixel(10, 0), qRgb(255, 255, 255));  // above b, right of a
  EXPECT_EQ(out.ToImage().pixel(2, 2), qRgb(200, 30, 30));
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_GE(rec.size(), 3);
  EXPECT_EQ(rec[1], dir.filePath("a.png"));
  EXPECT_EQ(rec[2], "maps/a.png");
}

// The outlines' preview: the picture cut to the outlines' box and scaled to
// fit the area, the outline over it in half-transparent red dashes.
TEST(ImgJoin, OutlinesCutAndFitThePreview) {
  TBitmap bmp(10, 10, pf24bit);
  for (int y = 0; y < 10; ++y) std::memset(bmp.ScanLine(y), 0, 30);  // black
  TImgJoin j;
  ASSERT_TRUE(j.SetDestBmp(&bmp, 0x000000, 0));
  const TPointFArray corners{{2, 8}, {8, 8}, {2, 2}, {8, 2}};
  j.AddLimContur(corners, 1);
  ASSERT_EQ(j.Lines().size(), 8u);
  j.EndDraw();
  j.DrawLimContur(bmp, 0xFFFFFF, 100, 50);
  // A box of 6 + 2 pixels fitted into 100 by 50: a scale of 6.25.
  EXPECT_EQ(bmp.Width(), 51);
  EXPECT_EQ(bmp.Height(), 51);
  const QImage img = bmp.ToImage();
  int reddish = 0;
  for (int x = 0; x < 51; ++x) {
    const QRgb c = img.pixel(x, 0);
    reddish += qRed(c) > 90 && qGreen(c) < 40 && qBlue(c) < 40;
  }
  EXPECT_GT(reddish, 10);   // the top side, dashed
  EXPECT_LT(reddish, 51);   // with gaps
  EXPECT_EQ(img.pixel(25, 25), qRgb(0, 0, 0));  // the picture inside
  // Nothing for a one-pixel area.
  TBitmap same(4, 4, pf24bit);
  j.DrawLimContur(same, 0xFFFFFF, 1, 50);
  EXPECT_EQ(same.Width(), 4);
}
