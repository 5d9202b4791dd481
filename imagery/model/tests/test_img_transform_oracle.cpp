// The placement of a transformed image, read back by GDAL: coloured dots at
// the control points of a 24-bit image are found in the output of every
// option and taken into the drawing through the result record's insertion
// point, pixel size and rotation; each must lie within one output pixel of
// its target, and so must every vertex of the image clip.
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "TransformFixture.h"

#include <QTemporaryDir>

#include <algorithm>
#include <random>

using namespace plovit;
using namespace plovit::imagery;
using namespace plovit::imagery::test;

namespace {

struct TCase {
  int option;
  double rot;
  double distToCut;
  const char* what;
};

// The target of a point at (u, v) of the image's own frame, per option.
TRealPoint2D Target(int option, double u, double v, std::mt19937& rnd) {
  std::uniform_real_distribution<double> jitter(-0.5, 0.5);
  switch (option) {
    case 0: return {u + jitter(rnd), v + jitter(rnd)};
    case 1: return {1.05 * u + 0.1 * v + 2 + 0.8 * jitter(rnd), -0.08 * u + 0.97 * v - 1 + 0.8 * jitter(rnd)};
    case 3: {
      const double w = 1 + 0.004 * u + 0.002 * v;
      return {(1.1 * u + 0.1 * v + 2) / w, (-0.05 * u + 1.0 * v + 1) / w};
    }
    case 4: {
      const double s = 1.3, a = 0.35;
      return {s * (u * std::cos(a) - v * std::sin(a)) + 5, s * (u * std::sin(a) + v * std::cos(a)) - 3};
    }
    default: return {1.1 * u + 0.15 * v + 3, -0.1 * u + 0.95 * v - 2};
  }
}

}  // namespace

TEST(ImgTransformOracle, EveryOptionPutsEachDotOnItsTarget) {
  PLOVIT_REQUIRE_PY_MODULE("osgeo.gdal");
  PLOVIT_REQUIRE_PY_MODULE("numpy");
  const TCase cases[] = {
      {0, 0.25, 1.0, "piecewise, turned, cropped"},
      {1, 0.0, -1, "affine then piecewise"},
      {1, 0.4, 0.5, "affine then piecewise, turned, cropped"},
      {2, 0.25, -1, "affine, turned"},
      {3, 0.0, 0.5, "projective, cropped"},
      {4, 0.0, -1, "conformal second order"},
      {5, 0.25, -1, "second order, turned"},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.what);
    QTemporaryDir tmp;
    const QString png = tmp.filePath(QStringLiteral("ortho.png"));
    TPlacement pl;
    pl.W = 160;
    pl.H = 120;
    pl.D = 0.25;
    pl.X0 = 1000;
    pl.Y0 = 5000;
    pl.Rot = tc.rot;
    std::mt19937 rnd(uint32_t(17 + tc.option));
    std::uniform_int_distribution<int> cx(12, pl.W - 13), cy(12, pl.H - 13);
    std::vector<std::pair<int, int>> px;
    std::vector<TRealPoint2D> src, dst, dstUV;
    for (int k = 0; k < 8; ++k) {
      px.emplace_back(cx(rnd), cy(rnd));
      const double u = (px.back().first + 0.5) * pl.D, v = (pl.H - px.back().second - 0.5) * pl.D;
      src.push_back(pl.ToDrawing(u, v));
      const TRealPoint2D t = Target(tc.option, u, v, rnd);
      dst.push_back(pl.ToDrawing(t.X, t.Y));
    }
    ASSERT_TRUE(SaveImage(png, DotImage(pl.W, pl.H, px)));
    ResultFileName = tmp.filePath(QStringLiteral("TimgIn.coo"));
    SetTransformRecord(png, pl, src, dst);
    TJobOptions o;
    o.OutsideColor = 0;  // black around the image
    o.MakeImageClip = true;
    o.TipImageClip = 1;
    o.DistToCut = tc.distToCut;
    ASSERT_EQ(RunTransform(tc.option, o), 0) << ImgErrText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(png + QStringLiteral(".bk1")));

    // PLOVIT_TRANSFORM_SHOTS=dir keeps each output and its control points
    // there, for a look beside another warp of the same points.
    if (const QByteArray keep = qgetenv("PLOVIT_TRANSFORM_SHOTS"); !keep.isEmpty()) {
      const QString base = QString::fromLocal8Bit(keep) + QStringLiteral("/option%1-%2").arg(tc.option).arg(&tc - cases);
      QFile::remove(base + QStringLiteral(".png"));
      QFile::copy(png, base + QStringLiteral(".png"));
      QFile::remove(base + QStringLiteral("-source.png"));
      QFile::copy(png + QStringLiteral(".bk1"), base + QStringLiteral("-source.png"));
      QFile gcp(base + QStringLiteral(".gcp"));
      if (gcp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (size_t k = 0; k < px.size(); ++k)
          gcp.write(QStringLiteral("%1 %2 %3 %4\n").arg(px[k].first + 0.5).arg(px[k].second + 0.5)
                        .arg(dst[k].X, 0, 'f', 6).arg(dst[k].Y, 0, 'f', 6).toUtf8());
      QFile::remove(base + QStringLiteral(".coo"));
      QFile::copy(ResultFileName, base + QStringLiteral(".coo"));
    }
    const QStringList rec = ResultLines(ResultFileName);
    ASSERT_GE(rec.size(), 14) << rec.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rec[0], QStringLiteral("OBJ_IMAGE"));
    EXPECT_EQ(rec[1], png);
    EXPECT_EQ(rec[3], png + QStringLiteral(".bk1"));
    const TPlacement out = PlacementOf(rec);
    EXPECT_DOUBLE_EQ(out.Rot, tc.rot);

    QStringList args{plovit::test::TestDataDir() + QStringLiteral("/locate_dots.py"), png};
    for (int k = 0; k < 8; ++k) {
      const QRgb c = DotColour(k);
      args << QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
    }
    const plovit::test::ProcResult r = plovit::test::Run(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QByteArray::number(out.W) + ' ' + QByteArray::number(out.H));
    // One output pixel for every option (option 1's second pass samples the
    // original once through both fits). No pass may shift the image as a
    // whole: the mean error on each axis stays well under half a pixel.
    const double tol = out.D;
    double sumX = 0, sumY = 0;
    for (int k = 0; k < 8; ++k) {
      const QList<QByteArray> f = lines[k + 1].split(' ');
      ASSERT_GT(f[2].toInt(), 0) << "dot " << k << " lost";
      const TRealPoint2D at = out.PixelCentre(f[0].toDouble(), f[1].toDouble());
      const TRealPoint2D& t = dst[size_t(k)];
      EXPECT_LE(std::hypot(at.X - t.X, at.Y - t.Y), tol)
          << "dot " << k << " at " << at.X << ' ' << at.Y << " target " << t.X << ' ' << t.Y;
      // The error in the new image's own axes, in pixels.
      const double c = std::cos(out.Rot), s = std::sin(out.Rot);
      sumX += ((at.X - t.X) * c + (at.Y - t.Y) * s) / out.D;
      sumY += (-(at.X - t.X) * s + (at.Y - t.Y) * c) / out.D;
    }
    EXPECT_LT(std::fabs(sumX / 8), 0.4);
    EXPECT_LT(std::fabs(sumY / 8), 0.4);
    // The clip: every vertex is one of the targets.
    ASSERT_GE(rec.size() - 11, 3);
    for (qsizetype i = 11; i < rec.size(); ++i) {
      const QStringList cr = rec[i].split(QLatin1Char(' '));
      const TRealPoint2D v = out.PixelCentre(cr[0].toDouble(), cr[1].toDouble());
      double best = 1e300;
      for (const TRealPoint2D& t : dst) best = std::min(best, std::hypot(v.X - t.X, v.Y - t.Y));
      EXPECT_LT(best, 1e-6) << "clip vertex " << rec[i].toStdString();
    }
  }
}

// Where each control point lands: every pixel of the source image carries its
// own column and row as its colour, so the output, read back by GDAL, tells
// which source pixel each output pixel shows. For every option, over six
// random images each (twelve for the two passes of option 1): of the output pixels that show a control point's own
// source pixel, the nearest lies within one output pixel of its target; and
// the output pixel under the target shows that source pixel or one of its
// neighbours (the only test left where the warp shrinks the image so that
// the pixel itself is left out).
TEST(ImgTransformOracle, EveryControlPointLandsWithinOnePixelOfItsTarget) {
  PLOVIT_REQUIRE_PY_MODULE("osgeo.gdal");
  constexpr int kBlue = 77;  // marks the image's pixels apart from the outside (black)
  const double rots[] = {0.0, 0.25, 0.4};
  for (int option = 0; option <= 5; ++option) {
    for (int seed = 0; seed < (option == 1 ? 12 : 6); ++seed) {
      SCOPED_TRACE(QStringLiteral("option %1, image %2").arg(option).arg(seed).toStdString());
      QTemporaryDir tmp;
      const QString png = tmp.filePath(QStringLiteral("ortho.png"));
      TPlacement pl;
      pl.W = 160;
      pl.H = 120;
      pl.D = 0.25;
      pl.X0 = 1000;
      pl.Y0 = 5000;
      pl.Rot = rots[seed % 3];
      std::mt19937 rnd(uint32_t(1000 * option + seed));
      std::uniform_int_distribution<int> cx(12, pl.W - 13), cy(12, pl.H - 13);
      std::vector<std::pair<int, int>> px;
      std::vector<TRealPoint2D> src, dst;
      while (px.size() < 8) {
        // Points as a surveyor marks them: apart from each other.
        const std::pair<int, int> p{cx(rnd), cy(rnd)};
        if (std::any_of(px.begin(), px.end(), [&](const std::pair<int, int>& q) {
              return std::hypot(p.first - q.first, p.second - q.second) < 12;
            }))
          continue;
        px.push_back(p);
        const double u = (p.first + 0.5) * pl.D, v = (pl.H - p.second - 0.5) * pl.D;
        src.push_back(pl.ToDrawing(u, v));
        const TRealPoint2D t = Target(option, u, v, rnd);
        dst.push_back(pl.ToDrawing(t.X, t.Y));
      }
      TBitmap b(pl.W, pl.H, pf24bit);
      for (int y = 0; y < pl.H; ++y)
        for (int x = 0; x < pl.W; ++x) {
          uint8_t* p = b.ScanLine(y) + 3 * x;
          p[0] = kBlue;
          p[1] = uint8_t(y);
          p[2] = uint8_t(x);
        }
      ASSERT_TRUE(SaveImage(png, b));
      ResultFileName = tmp.filePath(QStringLiteral("TimgIn.coo"));
      SetTransformRecord(png, pl, src, dst);
      TJobOptions o;
      o.OutsideColor = 0;
      ASSERT_EQ(RunTransform(option, o), 0) << ImgErrText.toStdString();
      const TPlacement out = PlacementOf(ResultLines(ResultFileName));
      const plovit::test::ProcResult r = plovit::test::Run(
          QStringLiteral("/usr/bin/python3"), {plovit::test::TestDataDir() + QStringLiteral("/read_image.py"), png});
      ASSERT_EQ(r.exitCode, 0) << r.err.constData();
      const QList<QByteArray> rows = r.out.split('\n');
      ASSERT_GE(rows.size(), out.H + 1);
      // The source pixel each output pixel shows ({-1, -1} outside the image).
      std::vector<std::vector<std::pair<int, int>>> shows(size_t(out.H), std::vector<std::pair<int, int>>(size_t(out.W)));
      for (int y = 0; y < out.H; ++y) {
        const QList<QByteArray> cells = rows[y + 1].split(' ');
        ASSERT_EQ(cells.size(), out.W);
        for (int x = 0; x < out.W; ++x) {
          const QList<QByteArray> c = cells[x].split(',');
          const bool inside = c.size() >= 3 && c[2].toInt() == kBlue;
          shows[size_t(y)][size_t(x)] = inside ? std::pair{c[0].toInt(), c[1].toInt()} : std::pair{-1, -1};
        }
      }
      const double co = std::cos(out.Rot), si = std::sin(out.Rot);
      for (size_t k = 0; k < px.size(); ++k) {
        double nearest = 1e300;
        for (int y = 0; y < out.H; ++y)
          for (int x = 0; x < out.W; ++x)
            if (shows[size_t(y)][size_t(x)] == px[k]) {
              const TRealPoint2D at = out.PixelCentre(x, y);
              nearest = std::min(nearest, std::hypot(at.X - dst[k].X, at.Y - dst[k].Y) / out.D);
            }
        if (nearest < 1e300) { EXPECT_LE(nearest, 1.0) << "control point " << k; }
        // The output pixel under the target.
        const double du = dst[k].X - out.X0, dv = dst[k].Y - out.Y0;
        const int col = int(std::floor((du * co + dv * si) / out.D));
        const int row = int(std::floor(out.H - (-du * si + dv * co) / out.D));
        ASSERT_TRUE(col >= 0 && col < out.W && row >= 0 && row < out.H) << "control point " << k;
        const std::pair<int, int> under = shows[size_t(row)][size_t(col)];
        EXPECT_LE(std::max(std::abs(under.first - px[k].first), std::abs(under.second - px[k].second)), 1)
            << "control point " << k << " (" << px[k].first << ", " << px[k].second << "): the pixel under its target shows ("
            << under.first << ", " << under.second << ")";
      }
    }
  }
}
