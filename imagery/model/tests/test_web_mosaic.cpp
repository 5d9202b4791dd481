// The mosaic from the local tile server: every served tile at its place pixel
// for pixel and the requests row by row, a failed tile ending the download
// with its page's text, and a stop leaving the rest background.
#include "WebMosaic.h"

#include "TileServer.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace plovit::imagery;

namespace {

const TTileRect kRect{10, 20, 12, 21};  // three columns, two rows
const QColor kBkg(1, 2, 3);
const QColor kPanel(200, 210, 220);

QImage Tile(int x, int y) {
  QImage t(256, 256, QImage::Format_RGB32);
  QRandomGenerator r(x * 1000 + y);
  for (int j = 0; j < 256; ++j)
    for (int i = 0; i < 256; ++i) t.setPixel(i, j, 0xFF000000u | (r.generate() & 0xFFFFFFu));
  return t;
}

void Serve(TileServer& s, bool skipOne) {
  for (int y = kRect.Top; y <= kRect.Bottom; ++y)
    for (int x = kRect.Left; x <= kRect.Right; ++x)
      if (!(skipOne && x == 11 && y == 21)) Tile(x, y).save(s.dir.filePath(QStringLiteral("6_%1_%2.png").arg(x).arg(y)));
}

bool SameAsTile(const QImage& m, int x, int y) {
  return m.copy((x - kRect.Left) * 256, (y - kRect.Top) * 256, 256, 256) == Tile(x, y);
}

bool Background(const QImage& m, int x, int y) {
  QImage b(256, 256, QImage::Format_RGB32);
  b.fill(kBkg);
  return m.copy((x - kRect.Left) * 256, (y - kRect.Top) * 256, 256, 256) == b;
}

TEST(WebMosaic, TilesAtTheirPlacesRowByRow) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  Serve(s, false);
  TWebGet g;
  QImage m;
  int nr = -1, steps = 0;
  QString err;
  ASSERT_TRUE(LoadMosaicFromUrl(g, s.base + "/file/{z}_{x}_{y}.png", kRect, 6, kBkg, m, nr, err,
                                [&steps](int done, int total, const QImage&) { steps = done * 10 + total; }));
  EXPECT_EQ(nr, 0);
  EXPECT_EQ(steps, 66);
  ASSERT_EQ(m.size(), QSize(768, 512));
  for (int y = kRect.Top; y <= kRect.Bottom; ++y)
    for (int x = kRect.Left; x <= kRect.Right; ++x) EXPECT_TRUE(SameAsTile(m, x, y)) << x << "," << y;
  QStringList want;
  for (const char* t : {"10_20", "11_20", "12_20", "10_21", "11_21", "12_21"})
    want << QStringLiteral("/file/6_%1.png Plovit").arg(t);
  EXPECT_EQ(s.Log(), want);
}

TEST(WebMosaic, FailedTileEndsWithItsText) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  Serve(s, true);
  TWebGet g;
  QImage m;
  int nr = 0;
  QString err;
  EXPECT_FALSE(LoadMosaicFromUrl(g, s.base + "/file/{z}_{x}_{y}.png", kRect, 6, kBkg, m, nr, err));
  EXPECT_EQ(nr, kMosaicTileFailed);
  EXPECT_EQ(err, "No tile");
  EXPECT_TRUE(SameAsTile(m, 12, 20));  // drawn before the failure
  EXPECT_TRUE(Background(m, 12, 21));  // never asked for
  EXPECT_EQ(s.Log().size(), 5);
  // A body that is no image: said with its media type.
  EXPECT_FALSE(LoadMosaicFromUrl(g, s.base + "/wrongtype?{x}{y}{z}", kRect, 6, kBkg, m, nr, err));
  EXPECT_TRUE(err.contains("application/octet-stream")) << err.toStdString();
}

TEST(WebMosaic, StopLeavesTheRestBackground) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  Serve(s, false);
  TWebGet g;
  QImage m;
  int nr = -1;
  QString err;
  EXPECT_TRUE(LoadMosaicFromUrl(g, s.base + "/file/{z}_{x}_{y}.png", kRect, 6, kBkg, m, nr, err,
                                [&g](int done, int, const QImage&) {
                                  if (done == 2) g.Stop();
                                }));
  EXPECT_TRUE(SameAsTile(m, 10, 20));
  EXPECT_TRUE(SameAsTile(m, 11, 20));
  EXPECT_TRUE(Background(m, 12, 20));
  EXPECT_TRUE(Background(m, 12, 21));
  EXPECT_EQ(s.Log().size(), 2);
}

// The mosaic object: the whole world at level 1 is four tiles asked for row
// by row, a pixel of the mosaic maps back to the map's corners, a stop in the
// middle ends the download as a success and the next download starts again.
TEST(WebMapImage, WholeWorldAtLevelOneAndStopThenAgain) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  for (int y = 0; y <= 1; ++y)
    for (int x = 0; x <= 1; ++x) Tile(x, y).save(s.dir.filePath(QStringLiteral("1_%1_%2.png").arg(x).arg(y)));
  TWebMapImage w;
  w.SetPropValues("Srv", "base", s.base + "/file/{z}_{x}_{y}.png", 1, 90, -180, -90, 180);
  std::int32_t W = 0, H = 0;
  w.GetImageSize(W, H);
  EXPECT_EQ(W, 512);
  EXPECT_EQ(H, 512);
  const TGeoPoint nw = w.GetPixelCoord(0, 0), se = w.GetPixelCoord(W, H);
  EXPECT_DOUBLE_EQ(nw.lat, MaxLatitude);
  EXPECT_DOUBLE_EQ(nw.lon, -180);
  EXPECT_DOUBLE_EQ(se.lat, MinLatitude);
  EXPECT_DOUBLE_EQ(se.lon, 180);
  EXPECT_DOUBLE_EQ(w.GeoRect().latTop, MaxLatitude);  // clipped

  int nr = -1;
  QString err;
  EXPECT_TRUE(w.LoadImagesFromURL(kBkg, kPanel, nr, err, [&w](int done, int, const QImage&) {
    if (done == 1) w.StopDownload();
  }));
  EXPECT_EQ(nr, 0);
  EXPECT_TRUE(w.Stopped());
  EXPECT_EQ(s.Log().size(), 1);
  EXPECT_EQ(w.WholeBitmap().copy(0, 0, 256, 256), Tile(0, 0));

  ASSERT_TRUE(w.LoadImagesFromURL(kBkg, kPanel, nr, err));
  EXPECT_FALSE(w.Stopped());
  QStringList want{"/file/1_0_0.png Plovit"};
  for (const char* t : {"0_0", "1_0", "0_1", "1_1"}) want << QStringLiteral("/file/1_%1.png Plovit").arg(t);
  EXPECT_EQ(s.Log(), want);
  EXPECT_EQ(w.WholeBitmap().copy(256, 256, 256, 256), Tile(1, 1));
  // The mosaic is held once: the image shows the bitmap that a job takes,
  // and a view taken before the mosaic is let go keeps its pixels.
  const std::shared_ptr<plovit::TBitmap> bmp = w.MosaicBitmap();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->PixelFormat(), plovit::pf32bit);
  EXPECT_EQ(w.WholeBitmap().constBits(), bmp->ScanLine(0));
  EXPECT_EQ(bmp->ToImage().convertToFormat(QImage::Format_RGB32).copy(256, 256, 256, 256), Tile(1, 1));
  const QImage view = w.WholeBitmap();
  w.ReleaseMosaic();
  EXPECT_TRUE(w.WholeBitmap().isNull());
  EXPECT_EQ(view.copy(256, 256, 256, 256), Tile(1, 1));
}

// The live preview: a picture of the preview's room in the panel colour,
// the mosaic's place first in the background colour, then each tile in it;
// the room beside the mosaic keeps the panel colour throughout.
TEST(WebMapImage, ThePreviewShowsTheMosaicOnThePanelColour) {
  TileServer s;
  ASSERT_FALSE(s.base.isEmpty());
  for (int y = 0; y <= 1; ++y)
    for (int x = 0; x <= 1; ++x) Tile(x, y).save(s.dir.filePath(QStringLiteral("1_%1_%2.png").arg(x).arg(y)));
  TWebMapImage w;
  w.SetPropValues("Srv", "base", s.base + "/file/{z}_{x}_{y}.png", 1, 90, -180, -90, 180);
  QList<QImage> shown;
  TMosaicPreview preview{QSize(300, 100), [&](const QImage& c) { shown << c; }};
  int nr = -1;
  QString err;
  ASSERT_TRUE(w.LoadImagesFromURL(kBkg, kPanel, nr, err, {}, preview));
  ASSERT_EQ(shown.size(), 5);  // before the first tile, then one a tile
  for (const QImage& c : shown) {
    ASSERT_EQ(c.size(), QSize(300, 100));
    // The 512 x 512 mosaic takes the centred 100 x 100 square.
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 50), QPoint(200, 50), QPoint(299, 99)})
      EXPECT_EQ(c.pixelColor(p), kPanel) << p.x() << "," << p.y();
  }
  for (const QPoint p : {QPoint(110, 10), QPoint(150, 50), QPoint(190, 90)})
    EXPECT_EQ(shown[0].pixelColor(p), kBkg) << p.x() << "," << p.y();
  // The last picture shows the tiles: the upper left quarter is no longer
  // the background, the same spot of the first picture was.
  EXPECT_NE(shown.last().pixelColor(125, 25), kBkg);
  EXPECT_EQ(shown.last(), MosaicPreviewCanvas(w.WholeBitmap(), QSize(300, 100), kPanel));
}

TEST(WebMapImage, UnusableTemplateAndClear) {
  TWebMapImage w;
  w.SetPropValues("Srv", "base", "http://127.0.0.1:1/{X}/{y}/{z}", 3, 46.8, 23.5, 46.7, 23.7);
  std::int32_t W = -1, H = -1;
  w.GetImageSize(W, H);
  EXPECT_EQ(W, 0);
  EXPECT_EQ(H, 0);
  int nr = -1;
  QString err = "x";
  EXPECT_FALSE(w.LoadImagesFromURL(kBkg, kPanel, nr, err));
  EXPECT_EQ(nr, 0);
  EXPECT_TRUE(err.isEmpty());
  // Corners given south-east first are put in order; the tiles keep the call's corners.
  w.SetPropValues("Srv", "base", "http://h/{q}", 3, 46.7, 23.7, 46.8, 23.5);
  EXPECT_GT(w.GeoRect().latTop, w.GeoRect().latBottom);
  EXPECT_LT(w.GeoRect().longLeft, w.GeoRect().longRight);
  EXPECT_GT(w.GroundResolution(), 0);
  w.Clear();
  EXPECT_EQ(w.UrlType(), utNone);
  EXPECT_TRUE(w.WholeBitmap().isNull());
}

}  // namespace
