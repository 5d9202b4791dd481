// Trimmed and joined images back in the simulated CAD: the images are first
// inserted into its drawing as the CAD holds them, the trim or join runs on
// their records, and "(SetChangeImg)" applies the result records. Every
// pixel of the new image must then lie, by the changed IMAGE's insertion
// point and axes, exactly where the same pixel of its source lay in the
// drawing; an image joined into the reference is deleted.
#include "CadsimTest.h"
#include "ImageIO.h"
#include "ImgJoin.h"
#include "ImgTrim.h"
#include "TransformFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;
using namespace plovit::imagery;

namespace {

struct TImagePlace {
  double x0 = 0, y0 = 0, d = 1, rot = 0;
  int w = 0, h = 0;
  // The centre of pixel (col, row), rows from the top.
  TRealPoint2D Centre(int col, int row) const {
    const double u = (col + 0.5) * d, v = (h - row - 0.5) * d;
    return {x0 + u * std::cos(rot) - v * std::sin(rot), y0 + u * std::sin(rot) + v * std::cos(rot)};
  }
};

// Every pixel its own colour, seeded so that two images differ.
TBitmap Unique(int w, int h, int seed) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = uint8_t(7 * x + seed), p[1] = uint8_t(11 * y + 3), p[2] = uint8_t(100 + seed);
    }
  return b;
}

void WriteUtf16(const QString& path, const QStringList& lines) {
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QByteArray b("\xFF\xFE", 2);
  b.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

QString Pt(const TRealPoint2D& p) { return QString::number(p.X, 'g', 17) + ' ' + QString::number(p.Y, 'g', 17); }

// The image record the CAD writes for an image lying at p (no clip).
QStringList CadRecord(const QString& file, const QString& handle, const TImagePlace& p) {
  const auto at = [&](double u, double v) {
    return TRealPoint2D{p.x0 + u * std::cos(p.rot) - v * std::sin(p.rot), p.y0 + u * std::sin(p.rot) + v * std::cos(p.rot)};
  };
  return {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), handle,
          QString::number(p.w), QString::number(p.h), QString::number(p.d, 'g', 17), QString::number(p.d, 'g', 17),
          QString::number(p.rot, 'g', 17), QString::number(p.rot + M_PI / 2, 'g', 17),
          "0 " + Pt(at(0, 0)) + ' ' + Pt(at(p.w * p.d, 0)), "0 " + Pt(at(0, p.h * p.d)) + ' ' + Pt(at(p.w * p.d, p.h * p.d)),
          "7", "7", "0", "0", "0"};
}

// Inserts the image into the simulated drawing; its handle.
QString Insert(cadsimtest::Sim& sim, const QString& exch, const QString& file, const TImagePlace& p) {
  WriteUtf16(exch, {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "", "img", "0", QString::number(p.w),
                    QString::number(p.h), QString::number(p.d, 'g', 17), QString::number(p.rot, 'g', 17),
                    QString::number(p.x0, 'g', 17) + ' ' + QString::number(p.y0, 'g', 17)});
  EXPECT_TRUE(sim.Run(QStringLiteral("(SetImgTransform)\n"))) << sim.Log().toStdString();
  return cadsimtest::LastHandle(sim);
}

// A point group of the entity, each coordinate printed with 12 decimals.
std::vector<double> Group(cadsimtest::Sim& sim, const QString& handle, int code) {
  std::vector<double> out;
  for (const char* pick : {"car", "cadr"}) {
    const QString v = sim.Eval(
        QStringLiteral("(rtos (%1 (cdr (assoc %2 (entget (handent \"%3\"))))) 2 12)").arg(QLatin1String(pick)).arg(code).arg(handle));
    bool ok = false;
    const double d = QString(v).remove(u'"').toDouble(&ok);
    if (!ok) return {};
    out.push_back(d);
  }
  return out;
}

// The changed IMAGE as the drawing holds it: insertion, axes, size.
struct TCadImage {
  double ix = 0, iy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
  int w = 0, h = 0;
  bool Read(cadsimtest::Sim& sim, const QString& handle) {
    const auto i = Group(sim, handle, 10), u = Group(sim, handle, 11), v = Group(sim, handle, 12),
               s = Group(sim, handle, 13);
    if (i.size() < 2 || u.size() < 2 || v.size() < 2 || s.size() < 2) return false;
    ix = i[0], iy = i[1], ux = u[0], uy = u[1], vx = v[0], vy = v[1], w = int(s[0]), h = int(s[1]);
    return true;
  }
  // The pixel (column, row from the top) whose centre a drawing point is, as reals.
  void PixelOf(const TRealPoint2D& p, double& col, double& row) const {
    const double dx = p.X - ix, dy = p.Y - iy, det = ux * vy - uy * vx;
    const double a = (dx * vy - dy * vx) / det, b = (ux * dy - uy * dx) / det;
    col = a - 0.5;
    row = h - b - 0.5;
  }
};

int RunJob(TProcesareSeparata* job) {
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(done);
  return ImgErrCode;
}

// Every source pixel found at its place in the new image with its colour.
void ExpectPixelsInPlace(const TCadImage& cad, const QImage& out, const QImage& src, const TImagePlace& p, int c0,
                         int r0, int c1, int r1) {
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      double col, row;
      cad.PixelOf(p.Centre(c, r), col, row);
      ASSERT_NEAR(col, std::round(col), 1e-6) << c << "," << r;
      ASSERT_NEAR(row, std::round(row), 1e-6) << c << "," << r;
      const int oc = int(std::lround(col)), orow = int(std::lround(row));
      ASSERT_TRUE(oc >= 0 && oc < out.width() && orow >= 0 && orow < out.height()) << c << "," << r;
      ASSERT_EQ(out.pixel(oc, orow), src.pixel(c, r)) << "source " << c << "," << r << " at " << oc << "," << orow;
    }
}

}  // namespace

TEST(ImgCad, TrimmedImageLandsWhereItsPixelsLay) {
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions o;
  o.exchangeFile = dir.filePath("Plovit.$$$");
  cadsimtest::Sim sim(o);
  sim.replay = false;
  const QString file = dir.filePath("plan.bmp");
  const TBitmap src = Unique(20, 10, 1);
  ASSERT_TRUE(imagery::test::SaveImage(file, src));
  const TImagePlace pl{500, 300, 0.5, 0.3, 20, 10};
  const QString h = Insert(sim, o.exchangeFile, file, pl);
  ASSERT_FALSE(h.isEmpty());
  // Trimmed to columns 3..11 and rows 2..7 by a two-point clip.
  QStringList rec = CadRecord(file, h, pl);
  rec[16] = "2";
  rec << "3 2" << "11 7";
  ImgRecords = {rec};
  ASSERT_TRUE(BuildTrimImageList(false));
  ResultFileName = o.exchangeFile;
  QFile::remove(ResultFileName);
  static imagery::test::TSilentView view;
  TJobOptions jo;
  jo.TipOperatie = toTrimImage;
  jo.CalitInterp = -1;
  ImgErrCode = 0;
  ASSERT_EQ(RunJob(new TProcesareTrim(&view, jo)), 0) << ImgErrText.toStdString();
  ASSERT_TRUE(sim.Run(QStringLiteral("(SetChangeImg)\n"))) << sim.Log().toStdString();
  TCadImage cad;
  ASSERT_TRUE(cad.Read(sim, h));
  QImage out(file);
  ASSERT_EQ(out.size(), QSize(9, 6));
  EXPECT_EQ(cad.w, 9);
  EXPECT_EQ(cad.h, 6);
  ExpectPixelsInPlace(cad, out, src.ToImage(), pl, 3, 2, 11, 7);
}

TEST(ImgCad, JoinedImageLandsWhereBothImagesLayAndTheJoinedOneGoes) {
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions o;
  o.exchangeFile = dir.filePath("Plovit.$$$");
  cadsimtest::Sim sim(o);
  sim.replay = false;
  const QString a = dir.filePath("a.bmp"), b = dir.filePath("b.bmp");
  const TBitmap ia = Unique(12, 8, 1), ib = Unique(6, 5, 50);
  ASSERT_TRUE(imagery::test::SaveImage(a, ia));
  ASSERT_TRUE(imagery::test::SaveImage(b, ib));
  // b lies right of a (no overlap) and two pixels lower, on a's pixel grid, both turned.
  const TImagePlace pa{1000, 2000, 0.5, 0.3, 12, 8};
  const TRealPoint2D bl = pa.Centre(12, 9);  // b's lower-left pixel centre is a's (12, 9)
  TImagePlace pb = pa;
  pb.w = 6, pb.h = 5;
  pb.x0 = bl.X - 0.25 * std::cos(pa.rot) + 0.25 * std::sin(pa.rot);
  pb.y0 = bl.Y - 0.25 * std::sin(pa.rot) - 0.25 * std::cos(pa.rot);
  const QString ha = Insert(sim, o.exchangeFile, a, pa), hb = Insert(sim, o.exchangeFile, b, pb);
  ASSERT_NE(ha, hb);
  ImgRecords = {CadRecord(a, ha, pa), CadRecord(b, hb, pb)};
  const auto entry = [](const QString& f, bool ref) {
    TImgShortInfo e;
    e.Used = true;
    e.IsReferinta = ref;
    e.FileName = f;
    e.ShortName = QFileInfo(f).fileName();
    return e;
  };
  ImgList = {entry(a, true), entry(b, false)};
  ResultFileName = o.exchangeFile;
  QFile::remove(ResultFileName);
  static imagery::test::TSilentView view;
  TJobOptions jo;
  jo.TipOperatie = toJoinImages;
  jo.OutsideColor = 0;
  ImgErrCode = 0;
  ASSERT_EQ(RunJob(new TProcesareJoin(&view, jo)), 0) << ImgErrText.toStdString();
  // The closing record of the joined image asks the CAD to delete it.
  ReadImgTranRec(1);
  QStringList lines = imagery::test::ResultLines(ResultFileName);
  lines << TrimClosingRecord(true);
  WriteUtf16(ResultFileName, lines);
  ASSERT_TRUE(sim.Run(QStringLiteral("(SetChangeImg)\n"))) << sim.Log().toStdString();
  EXPECT_TRUE(sim.Log().contains(QStringLiteral("IMAGE %1 deleted").arg(hb))) << sim.Log().toStdString();
  TCadImage cad;
  ASSERT_TRUE(cad.Read(sim, ha));
  QImage out(a);
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(cad.w, out.width());
  EXPECT_EQ(cad.h, out.height());
  ExpectPixelsInPlace(cad, out, ia.ToImage(), pa, 0, 0, 11, 7);
  ExpectPixelsInPlace(cad, out, ib.ToImage(), pb, 0, 0, 5, 4);
}
