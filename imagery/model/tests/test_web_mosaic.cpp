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

}  // namespace
