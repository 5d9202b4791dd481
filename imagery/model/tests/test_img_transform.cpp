// The transformation job without a peer: the triangulation it cuts the image
// with, a pure translation that must give the same pixels, the border rules
// of the piecewise pass, too few points for a crop or a clip, a damaged
// record, and control points the triangulation merges.
#include "Mesh.h"
#include "PlovitTest.h"
#include "TransformFixture.h"

#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <random>

using namespace plovit;
using namespace plovit::imagery;
using namespace plovit::imagery::test;

namespace {

double Area(const terrain::TMesh& m, int t) {
  const auto a = m.GetPT(m.GetFTA(t)), b = m.GetPT(m.GetFTB(t)), c = m.GetPT(m.GetFTC(t));
  return ((b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X)) / 2;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TBitmap Noise(int w, int h, uint32_t seed) {
  std::mt19937 rnd(seed);
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) b.ScanLine(y)[x] = uint8_t(rnd() % 200 + 20);
  return b;
}

TBitmap Load(const QString& file) {
  TBitmap b;
  documents::TImageIO io(file);
  EXPECT_TRUE(io.LoadImgFromFile(b));
  return b;
}

struct TJobDir {
  QTemporaryDir tmp;
  QString png = tmp.filePath(QStringLiteral("ortho.png"));
  TPlacement pl;
  TJobDir(int w, int h, double d) {
    pl.W = w;
    pl.H = h;
    pl.D = d;
    pl.X0 = 500;
    pl.Y0 = 300;
    ResultFileName = tmp.filePath(QStringLiteral("TimgIn.coo"));
  }
};

}  // namespace

// The warp's use of the terrain mesh: ids count the points inserted (a
// point on a vertex takes none), and the triangles with an inserted corner
// tile the whole rectangle, each Delaunay.
TEST(ImgMesh, IdsCountInsertedPointsAndTrianglesTileTheRectangle) {
  terrain::TMesh m;
  m.Initialize(0, 0, 100, 60);
  auto idOf = [&](double x, double y) {
    terrain::TEdge* e = m.InsertSite(x, y, 0);
    return e ? e->Org()->IDP() : -1;
  };
  EXPECT_EQ(idOf(10, 10), 4);
  EXPECT_EQ(idOf(10 + 1e-9, 10), 4);  // the same vertex
  EXPECT_EQ(m.GetPTSize(), 5);
  EXPECT_EQ(idOf(120, 10), -1);       // outside
  EXPECT_EQ(idOf(100, 30), 5);        // on the right side
  std::mt19937 rnd(3);
  for (int i = 0; i < 40; ++i) m.InsertSite(rnd() % 1000 / 10.0, rnd() % 600 / 10.0, 0);
  EXPECT_EQ(m.MsgErr, 0);
  m.LoadTriangles(true, false);
  double sum = 0;
  for (int t = 0; t < m.GetFTSize(); ++t) {
    EXPECT_GT(Area(m, t), 0) << "triangle " << t;
    sum += Area(m, t);
    // Delaunay: no vertex strictly inside a triangle's circumcircle.
    const auto a = m.GetPT(m.GetFTA(t)), b = m.GetPT(m.GetFTB(t)), c = m.GetPT(m.GetFTC(t));
    const double d = 2 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
    const double ux = ((a.X * a.X + a.Y * a.Y) * (b.Y - c.Y) + (b.X * b.X + b.Y * b.Y) * (c.Y - a.Y) +
                       (c.X * c.X + c.Y * c.Y) * (a.Y - b.Y)) / d;
    const double uy = ((a.X * a.X + a.Y * a.Y) * (c.X - b.X) + (b.X * b.X + b.Y * b.Y) * (a.X - c.X) +
                       (c.X * c.X + c.Y * c.Y) * (b.X - a.X)) / d;
    const double rad = std::hypot(a.X - ux, a.Y - uy);
    for (int id = 0; id < m.GetPTSize(); ++id)
      EXPECT_GE(std::hypot(m.GetPT(id).X - ux, m.GetPT(id).Y - uy), rad - 1e-7) << t << ' ' << id;
  }
  EXPECT_NEAR(sum, 6000, 1e-6);
}

// The clip outline kinds: 1 the boundary from the point nearest the upper
// left corner (either way round), 2 the points nearest the corners 3, 2, 1
// and 0, 0 the boundary without the points whose removal enlarges it.
TEST(ImgMesh, OutlineKinds) {
  // A ring in the given order or reversed, from the same start.
  auto sameRing = [](std::vector<int32_t> got, std::vector<int32_t> want) {
    if (got == want) return true;
    std::reverse(want.begin() + 1, want.end());
    return got == want;
  };
  terrain::TMesh m;
  m.Initialize(0, 0, 100, 100);
  for (const auto& p : {std::pair{20, 20}, {80, 25}, {50, 50}, {85, 80}, {15, 75}, {50, 90}})
    m.InsertSite(p.first, p.second, 0);
  m.GetContur(1);
  // The hull from (15, 75): the inner point (50, 50) is not on it.
  EXPECT_TRUE(sameRing(m.FTS, {8, 4, 5, 7, 9})) << ::testing::PrintToString(m.FTS);
  m.GetContur(2);
  EXPECT_EQ(m.FTS, (std::vector<int32_t>{8, 7, 5, 4}));
  m.GetContur(0);  // a convex boundary: every point stays
  EXPECT_TRUE(sameRing(m.FTS, {8, 4, 5, 7, 9})) << ::testing::PrintToString(m.FTS);

  // Close to the rectangle's lower side, the thin triangle under (50, 3) is
  // not Delaunay (its circle holds the lower corners): the boundary dents
  // in there, and the largest outline leaves that point out.
  terrain::TMesh d;
  d.Initialize(0, 0, 100, 100);
  for (const auto& p : {std::pair{2.0, 2.0}, {98.0, 2.0}, {50.0, 3.0}, {98.0, 90.0}, {2.0, 90.0}})
    d.InsertSite(p.first, p.second, 0);
  ASSERT_EQ(d.MsgErr, 0);
  d.GetContur(1);
  ASSERT_EQ(d.FTS.size(), 5u) << ::testing::PrintToString(d.FTS);
  d.GetContur(0);
  EXPECT_TRUE(sameRing(d.FTS, {8, 4, 5, 7})) << ::testing::PrintToString(d.FTS);
}

TEST(ImgTransform, TranslationGivesTheSamePixelsAndKeepsTheOriginal) {
  TJobDir j(40, 30, 0.5);
  ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 5)));
  const QByteArray original = ReadAll(j.png);
  std::vector<TRealPoint2D> src, dst;
  for (const auto& [c, r] : {std::pair{5, 5}, {30, 8}, {12, 25}, {35, 27}}) {
    src.push_back(j.pl.PixelCentre(c, r));
    dst.push_back({src.back().X + 1.5, src.back().Y - 1.0});  // 3 pixels right, 2 down
  }
  SetTransformRecord(j.png, j.pl, src, dst);
  ASSERT_EQ(RunTransform(2, TJobOptions{}), 0) << ImgErrText.toStdString();
  EXPECT_EQ(ReadAll(j.png + QStringLiteral(".bk1")), original);
  const TBitmap out = Load(j.png), in = Noise(40, 30, 5);
  ASSERT_EQ(out.Width(), 40);
  ASSERT_EQ(out.Height(), 30);
  for (int y = 0; y < 30; ++y)
    ASSERT_EQ(std::memcmp(out.ScanLine(y), in.ScanLine(y), 120), 0) << "row " << y;
  const QStringList rec = ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 11);
  EXPECT_EQ(rec[6], QStringLiteral("40"));
  EXPECT_EQ(rec[7], QStringLiteral("30"));
  EXPECT_EQ(rec[8].toDouble(), 0.5);
  const TPlacement p = PlacementOf(rec);
  EXPECT_NEAR(p.X0, 501.5, 1e-9);
  EXPECT_NEAR(p.Y0, 299.0, 1e-9);
}

TEST(ImgTransform, PiecewiseBorderRules) {
  // Image 40 × 30 pixels of one unit at (500, 300): the right edge is x = 540.
  struct TCase {
    double srcX, dstX;
    int err;
    const char* what;
  } cases[] = {
      {530, 540, 0, "target on the edge"},
      {530, 540.01, 137, "target beyond the edge"},
      {540.2, 535, 0, "source 0.2 pixel outside: pulled inside"},
      {540.3, 535, 137, "source 0.3 pixel outside"},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    TJobDir j(40, 30, 1.0);
    ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 7)));
    const QByteArray original = ReadAll(j.png);
    SetTransformRecord(j.png, j.pl, {{510, 310}, {tc.srcX, 315}, {520, 325}, {505, 322}},
                       {{511, 311}, {tc.dstX, 316}, {519, 324}, {506, 321}});
    TJobOptions o;
    o.DistToCut = 0;
    EXPECT_EQ(RunTransform(0, o), tc.err) << ImgErrText.toStdString();
    if (tc.err != 0) {
      EXPECT_EQ(ReadAll(j.png), original);
      EXPECT_FALSE(QFileInfo::exists(ResultFileName));
      EXPECT_FALSE(QFileInfo::exists(j.png + QStringLiteral(".bk1")));
    } else {
      // Cropped to the targets with no margin: the columns from 6 to the
      // target's (the edge's 40 is the last column, 39), rows 11 … 24 from below.
      const QStringList rec = ResultLines(ResultFileName);
      ASSERT_GE(rec.size(), 11);
      EXPECT_EQ(rec[6].toInt(), tc.dstX >= 540 ? 40 - 6 : 36 - 6);
      EXPECT_EQ(rec[7].toInt(), 24 - 11 + 1);
      const TPlacement p = PlacementOf(rec);
      EXPECT_NEAR(p.X0, 506, 1e-9);
      EXPECT_NEAR(p.Y0, 311, 1e-9);
    }
  }
}

TEST(ImgTransform, FewerThanThreePointsMakeNoCropAndNoClip) {
  // Two points: the piecewise pass still runs (its triangles hold the four
  // corners); the affine cannot be fitted.
  TJobDir j(40, 30, 1.0);
  ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 9)));
  SetTransformRecord(j.png, j.pl, {{510, 310}, {530, 320}}, {{512, 311}, {532, 321}});
  TJobOptions o;
  o.DistToCut = 0;
  o.MakeImageClip = true;
  ASSERT_EQ(RunTransform(0, o), 0) << ImgErrText.toStdString();
  const QStringList rec = ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 11);  // no clip lines
  EXPECT_EQ(rec[6], QStringLiteral("40"));
  EXPECT_EQ(rec[7], QStringLiteral("30"));
  SetTransformRecord(j.png, j.pl, {{510, 310}, {530, 320}}, {{512, 311}, {532, 321}});
  EXPECT_EQ(RunTransform(2, o), 138);
}

// The clip outline follows the boundary of the targets' triangulation: near
// one side three targets are almost in line, the thin triangle there is not
// Delaunay and the boundary dents in. Through the outer points (kind 1) the
// clip keeps the dent; the largest outline (kind 0) leaves that point out.
TEST(ImgTransform, ClipOutlineKinds) {
  const std::vector<TRealPoint2D> src{{503, 303}, {536, 303}, {520, 303.2}, {536, 327}, {503, 327}};
  std::vector<TRealPoint2D> dst;
  for (const TRealPoint2D& p : src) dst.push_back({p.X + 1, p.Y + 2});
  for (const auto& [kind, clipPoints] : {std::pair{1, 5}, {0, 4}}) {
    SCOPED_TRACE(kind);
    TJobDir j(40, 30, 1.0);
    ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 21)));
    SetTransformRecord(j.png, j.pl, src, dst);
    TJobOptions o;
    o.DistToCut = 0;
    o.MakeImageClip = true;
    o.TipImageClip = kind;
    ASSERT_EQ(RunTransform(2, o), 0) << ImgErrText.toStdString();
    const QStringList rec = ResultLines(ResultFileName);
    EXPECT_EQ(rec.size(), 11 + clipPoints) << rec.join(QLatin1Char('|')).toStdString();
  }
}

TEST(ImgTransform, RecordWithoutSizeInTheDrawingIsAnErrorNamingTheImage) {
  TJobDir j(40, 30, 1.0);
  ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 11)));
  const QByteArray original = ReadAll(j.png);
  SetTransformRecord(j.png, j.pl, {{510, 310}, {530, 320}, {520, 325}}, {{512, 311}, {532, 321}, {521, 326}});
  for (TRealPoint2D& p : ImgTranRec.Pcolt) p = {0, 0};
  EXPECT_EQ(RunTransform(2, TJobOptions{}), 149);
  EXPECT_EQ(ImgErrText, j.png);
  EXPECT_EQ(ReadAll(j.png), original);
  EXPECT_FALSE(QFileInfo::exists(ResultFileName));
  EXPECT_FALSE(QFileInfo::exists(j.png + QStringLiteral(".bk1")));
}

TEST(ImgTransform, PointsTheTriangulationMergesAreMatchedByCoordinates) {
  // Two sources within a quarter pixel of the right edge at the same height
  // become one vertex: with two different targets the run stops naming the
  // second; with the same target it goes on.
  for (const bool sameTarget : {false, true}) {
    SCOPED_TRACE(sameTarget ? "same target" : "two targets");
    TJobDir j(40, 30, 1.0);
    ASSERT_TRUE(SaveImage(j.png, Noise(40, 30, 13)));
    SetTransformRecord(j.png, j.pl, {{510, 310}, {539.9, 315}, {520, 325}, {539.95, 315}},
                       {{511, 311}, {538, 316}, {519, 324}, {sameTarget ? 538.0 : 537.0, 316}});
    const int err = RunTransform(0, TJobOptions{});
    if (sameTarget) {
      EXPECT_EQ(err, 0) << ImgErrText.toStdString();
    } else {
      EXPECT_EQ(err, 142);
      EXPECT_TRUE(ImgErrText.startsWith(QStringLiteral(" 4 (539.95000 , 315.00000)")))
          << ImgErrText.toStdString();
      EXPECT_FALSE(QFileInfo::exists(ResultFileName));
    }
  }
}

TEST(ImgTransform, OneBitBackgroundIsBlackOrWhite) {
  // A turned 1-bit image: the corners of the new image are background.
  for (const TColor outside : {TColor(0x0000FF), TColor(0)}) {
    SCOPED_TRACE(outside ? "red asked: white" : "black");
    TJobDir j(40, 30, 1.0);
    TBitmap b(40, 30, pf1bit);
    b.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) SetPixelBit1((x / 4 + y / 4) % 2, x % 8, b.ScanLine(y)[x / 8]);
    ASSERT_TRUE(SaveImage(j.png, b));
    std::vector<TRealPoint2D> src, dst;
    const double a = 0.5;
    for (const auto& [c, r] : {std::pair{5, 5}, {30, 8}, {12, 25}}) {
      src.push_back(j.pl.PixelCentre(c, r));
      const double u = src.back().X - 500, v = src.back().Y - 300;
      dst.push_back({500 + u * std::cos(a) - v * std::sin(a), 300 + u * std::sin(a) + v * std::cos(a)});
    }
    SetTransformRecord(j.png, j.pl, src, dst);
    TJobOptions o;
    o.OutsideColor = outside;
    ASSERT_EQ(RunTransform(2, o), 0) << ImgErrText.toStdString();
    const QImage img = Load(j.png).ToImage();
    ASSERT_GT(img.width(), 40);
    const QRgb want = outside ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    for (const QPoint& p : {QPoint(0, 0), QPoint(img.width() - 1, 0), QPoint(0, img.height() - 1),
                            QPoint(img.width() - 1, img.height() - 1)})
      EXPECT_EQ(img.pixel(p) & 0xFFFFFF, want & 0xFFFFFF) << p.x() << ' ' << p.y();
  }
}

TEST(ImgTransform, AStoppedJobLeavesTheImageAndWritesNoRecord) {
  TJobDir j(1500, 1200, 1.0);
  ASSERT_TRUE(SaveImage(j.png, Noise(1500, 1200, 21)));
  const QByteArray original = ReadAll(j.png);
  SetTransformRecord(j.png, j.pl, {{600, 400}, {1800, 500}, {900, 1400}, {1700, 1300}},
                     {{610, 390}, {1830, 520}, {880, 1420}, {1690, 1330}});
  ImgErrCode = 0;
  ImgTransfOption = 3;
  static TSilentView view;
  auto* job = new TProcesareTransf(&view, TJobOptions{});
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QThread::msleep(30);
  job->TerminaThread();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(done);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ImgErrCode, 0);
  EXPECT_FALSE(QFileInfo::exists(ResultFileName));
  EXPECT_EQ(ReadAll(j.png), original);
  EXPECT_FALSE(QFileInfo::exists(j.png + QStringLiteral(".bk1")));
}

TEST(ImgTransform, PiecewiseWarpLeavesNoHole) {
  // The triangles fill the whole frame (its corners stay): no output pixel
  // keeps the black background of an image that has no black.
  TJobDir j(120, 90, 1.0);
  ASSERT_TRUE(SaveImage(j.png, Noise(120, 90, 31)));
  std::mt19937 rnd(8);
  std::vector<TRealPoint2D> src, dst;
  for (int k = 0; k < 12; ++k) {
    const double x = 505 + rnd() % 110, y = 305 + rnd() % 80;
    src.push_back({x + 0.5, y + 0.5});
    dst.push_back({x + double(rnd() % 7) - 3, y + double(rnd() % 7) - 3});
  }
  SetTransformRecord(j.png, j.pl, src, dst);
  TJobOptions o;
  o.OutsideColor = 0;
  ASSERT_EQ(RunTransform(0, o), 0) << ImgErrText.toStdString();
  const TBitmap out = Load(j.png);
  ASSERT_EQ(out.Width(), 120);
  ASSERT_EQ(out.Height(), 90);
  int holes = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const uint8_t* p = out.ScanLine(y) + 3 * x;
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++holes;
    }
  EXPECT_EQ(holes, 0);
}
