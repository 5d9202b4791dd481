// Positioning files beside images: every extension in any letter case, the
// image's own kind first, the clip lines, the relations of a footprint to a
// boundary, and the boundary in pixels of an image measured in degrees.
#include "ImgGeoRef.h"

#include "ImageIO.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::imagery;

namespace {

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

void SaveImage(const QString& path, int w, int h) {
  TBitmap b(w, h, pf24bit);
  documents::TImageIO io(path);
  ASSERT_TRUE(io.SaveBmpToImgFile(&b, false)) << path.toStdString();
}

const QByteArray kWorld = "0.5\n0\n0\n-0.5\n1000.25\n2000.75\n";

TPoly2D Rect(double x0, double y0, double x1, double y1) {
  TPoly2D p;
  p.AddPoint(x0, y0);
  p.AddPoint(x1, y0);
  p.AddPoint(x1, y1);
  p.AddPoint(x0, y1);
  p.SetClosed(true);
  return p;
}

}  // namespace

TEST(ImgGeoRef, EveryExtensionInAnyLetterCase) {
  QTemporaryDir tmp;
  SaveImage(tmp.filePath(QStringLiteral("Ortho.png")), 8, 6);
  int n = 0;
  for (const QString& ext : GeoRefExtensions()) {
    SCOPED_TRACE(ext.toStdString());
    const QString name = (n++ % 2 ? QStringLiteral("ORTHO") + ext.toUpper() : QStringLiteral("ortho") + ext);
    WriteText(tmp.filePath(name), kWorld);
    TElemImg e;
    ASSERT_TRUE(ReadGeoRefFile(tmp.filePath(QStringLiteral("Ortho.png")), e));
    EXPECT_EQ(QFileInfo(e.FileGeoRef).fileName(), name);
    EXPECT_EQ(e.W, 8u);
    EXPECT_EQ(e.H, 6u);
    QFile::remove(tmp.filePath(name));
  }
  EXPECT_EQ(GeoRefExtensions().size(), 27);
  // A world file of five lines does not place the image.
  WriteText(tmp.filePath(QStringLiteral("ortho.pgw")), "0.5\n0\n0\n-0.5\n1000\n");
  TElemImg e;
  EXPECT_FALSE(ReadGeoRefFile(tmp.filePath(QStringLiteral("Ortho.png")), e));
}

TEST(ImgGeoRef, TheImagesOwnKindComesFirst) {
  QTemporaryDir tmp;
  SaveImage(tmp.filePath(QStringLiteral("map.tif")), 8, 6);
  SaveImage(tmp.filePath(QStringLiteral("map.jpg")), 8, 6);
  WriteText(tmp.filePath(QStringLiteral("map.jgw")), kWorld);
  WriteText(tmp.filePath(QStringLiteral("map.tfw")), "1\n0\n0\n-1\n5\n5\n");
  TElemImg t, j;
  ASSERT_TRUE(ReadGeoRefFile(tmp.filePath(QStringLiteral("map.tif")), t));
  ASSERT_TRUE(ReadGeoRefFile(tmp.filePath(QStringLiteral("map.jpg")), j));
  EXPECT_EQ(QFileInfo(t.FileGeoRef).fileName(), QStringLiteral("map.tfw"));
  EXPECT_EQ(QFileInfo(j.FileGeoRef).fileName(), QStringLiteral("map.jgw"));
  EXPECT_EQ(OwnGeoRefExtensions(QStringLiteral("a.TIFF")),
            (QStringList{QStringLiteral(".tfw"), QStringLiteral(".tiffw")}));
}

TEST(ImgGeoRef, ClipLinesOfTheWorldFile) {
  struct TCase {
    QByteArray extra;
    std::vector<std::pair<double, double>> clip;
  } cases[] = {
      {"; clip\n10\n20\n\n110\n220\n", {{10, 20}, {10, 220}, {110, 220}, {110, 20}}},
      {"10\n20\n110\n220\n7\n", {{10, 20}, {10, 220}, {110, 220}, {110, 20}}},
      {"1\n1\n5\n1\n5\n1\n5\n6\nx\n1\n1\n", {{1, 1}, {5, 1}, {5, 6}}},
      {"10\n20\n30\n", {}},
  };
  QTemporaryDir tmp;
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.extra.toStdString());
    WriteText(tmp.filePath(QStringLiteral("w.tfw")), "0.5\nnot a number\n0\n-0.5\n1e3\n2000\n" + tc.extra);
    double v[6];
    TPoly2D clip;
    bool has = false;
    ASSERT_TRUE(ReadWorldFile(tmp.filePath(QStringLiteral("w.tfw")), v, clip, has));
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[4], 1000);
    EXPECT_EQ(has, !tc.clip.empty());
    ASSERT_EQ(clip.Count(), int(tc.clip.size()));
    for (int i = 0; i < clip.Count(); ++i) {
      EXPECT_EQ(clip.GetPoint(i).X, tc.clip[size_t(i)].first);
      EXPECT_EQ(clip.GetPoint(i).Y, tc.clip[size_t(i)].second);
    }
  }
}

TEST(ImgGeoRef, RelationsOfAFootprintToTheBoundary) {
  const TPoly2D r = Rect(0, 0, 10, 10);
  TPoly2D corner;  // a triangle with one vertex on the footprint's corner
  corner.AddPoint(10, 10);
  corner.AddPoint(20, 12);
  corner.AddPoint(12, 20);
  corner.SetClosed(true);
  TPoly2D one;
  one.AddPoint(5, 5);
  struct TCase {
    const char* what;
    TPoly2D z;
    bool rel[6];
  } cases[] = {
      {"boundary covers the image", Rect(-5, -5, 15, 15), {true, true, true, false, false, false}},
      {"boundary apart", Rect(20, 0, 30, 10), {false, false, false, false, true, true}},
      {"boundary cuts it", Rect(5, 5, 15, 15), {true, false, true, true, false, true}},
      {"touching along a side", Rect(10, 0, 20, 10), {true, false, true, true, false, true}},
      {"one corner on the boundary", corner, {true, false, true, true, false, true}},
      // Lying wholly in the image, the boundary is not outside it.
      {"boundary inside the image", Rect(2, 2, 8, 8), {true, false, true, true, false, true}},
      {"a boundary of one vertex", one, {true, true, true, true, true, true}},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ImgChecked(r, tc.z, k), tc.rel[k]) << "relation " << k;
  }
}

TEST(ImgGeoRef, BoundaryInPixelsOfAnImageInDegrees) {
  TElemImg e;
  e.a1 = 1e-6;
  e.b2 = -1e-6;
  e.a0 = 25.0;
  e.b0 = 45.0;
  e.W = 100;
  e.H = 100;
  TPoly2D px;
  ASSERT_TRUE(BoundaryToPixels(e, Rect(25.00001, 44.99998, 25.00003, 44.99999), px));
  ASSERT_EQ(px.Count(), 4);
  EXPECT_NEAR(px.GetPoint(0).X, 10, 1e-6);
  EXPECT_NEAR(px.GetPoint(0).Y, 20, 1e-6);
  EXPECT_NEAR(px.GetPoint(2).X, 30, 1e-6);
  EXPECT_NEAR(px.GetPoint(2).Y, 10, 1e-6);
  e.b1 = 1e-6;
  e.a2 = 1e-6 * (1 + 1e-15);  // the two steps along one line
  e.b2 = 1e-6;
  EXPECT_FALSE(BoundaryToPixels(e, Rect(0, 0, 1, 1), px));
}

TEST(ImgGeoRef, ClipOfADrawnImage) {
  // 100 × 50 pixels of one unit, north up, the first pixel's centre at (0.5, 49.5).
  TElemImg e;
  e.W = 100;
  e.H = 50;
  e.a1 = 1;
  e.b2 = -1;
  e.a0 = 0.5;
  e.b0 = 49.5;
  auto area = [](const TPoly2D& p) {
    double a = 0;
    for (int i = 0; i < p.Count(); ++i) {
      const auto u = p.GetPoint(i), v = p.GetPoint((i + 1) % p.Count());
      a += u.X * v.Y - v.X * u.Y;
    }
    return std::fabs(a) / 2;
  };
  TPoly2D clip;
  // The image wholly inside the boundary: drawn whole.
  EXPECT_TRUE(ImgDrawClip(e, Rect(-10, -10, 200, 200), true, clip));
  EXPECT_EQ(clip.Count(), 0);
  // The boundary inside the image: its pixels are the clip.
  EXPECT_TRUE(ImgDrawClip(e, Rect(10, 10, 20, 30), true, clip));
  ASSERT_EQ(clip.Count(), 4);
  EXPECT_NEAR(clip.GetPoint(0).X, 9.5, 1e-9);
  EXPECT_NEAR(clip.GetPoint(0).Y, 39.5, 1e-9);
  // Crossing the right edge: the part within the image's outline.
  EXPECT_TRUE(ImgDrawClip(e, Rect(90, 10, 120, 30), true, clip));
  EXPECT_NEAR(area(clip), 10 * 20, 1e-6);
  // An upturned U whose legs reach over the top edge meets the image in two pieces:
  // the larger is kept.
  TPoly2D u;
  for (const auto& [x, y] : {std::pair{10.0, 60.0}, {60.0, 60.0}, {60.0, 40.0}, {50.0, 40.0},
                             {50.0, 55.0}, {25.0, 55.0}, {25.0, 40.0}, {10.0, 40.0}})
    u.AddPoint(x, y);
  u.SetClosed(true);
  EXPECT_TRUE(ImgDrawClip(e, u, true, clip));
  EXPECT_NEAR(area(clip), 15 * 10, 1e-6);  // the left leg, 10 … 25 (the right one is 10 wide)
  // Apart: left out; without clipping: drawn with its own clip only.
  EXPECT_FALSE(ImgDrawClip(e, Rect(200, 200, 300, 300), true, clip));
  EXPECT_TRUE(ImgDrawClip(e, Rect(200, 200, 300, 300), false, clip));
  EXPECT_EQ(clip.Count(), 0);
}
