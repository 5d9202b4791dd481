// The placement of a transformed image, read back by GDAL: coloured dots at
// the control points of a 24-bit image are found in the output of every
// option and taken into the drawing through the result record's insertion
// point, pixel size and rotation; each must lie within one output pixel of
// its target, and so must every vertex of the image clip.
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "TransformFixture.h"

#include <QTemporaryDir>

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
    // One output pixel for a single pass; the two nearest-neighbour passes
    // of option 1 may add their half pixels. No pass may shift the image as
    // a whole: the mean error on each axis stays well under half a pixel.
    const double tol = tc.option == 1 ? out.D * std::sqrt(2.0) : out.D;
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
