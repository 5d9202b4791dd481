// Resizing an image: the linked size fields with half-even rounding, the
// pixel sizes that keep the image's extent, and the job — nearest-neighbour
// doubling exact, the original kept byte for byte as its backup, the
// 13-line record read back; a job stopped at once leaves the source as it
// was and no record.
#include <gtest/gtest.h>

#include "ImageIO.h"
#include "ImgResize.h"
#include "TransformFixture.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::imagery;

namespace {

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList Record(const QString& file, int w, int h, double du, double dv) {
  return {"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", "ortho", "2A", QString::number(w), QString::number(h),
          QString::number(du), QString::number(dv), "0", "0",
          QStringLiteral("0 500 300 %1 300").arg(500 + w * du), QStringLiteral("0 500 %1 %2 %1").arg(300 + h * dv).arg(500 + w * du),
          "7", "7", "0", "0", "0"};
}

TProcesareResize* StartResize(int w, int h, int interp, bool keepPos) {
  static test::TSilentView view;
  ImgErrCode = 0;
  ImgErrText.clear();
  TJobOptions o;
  o.TipOperatie = toResizeImage;
  o.OutsideColor = 0;
  o.KeepPosCoo = keepPos;
  o.CalitInterp = interp;
  o.WidthPrev = w;
  o.HeigthPrev = h;
  return new TProcesareResize(&view, o);
}

bool Wait(bool& done) {
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return done;
}

}  // namespace

TEST(ImgResize, LinkedFieldsRoundHalfToEven) {
  TRszFields f;
  f.Reset(1000, 600);
  f.EditWprc(50);
  EXPECT_EQ(f.NewW(), 500);
  EXPECT_EQ(f.NewH(), 300);
  EXPECT_EQ(f.Hprc, 50);
  f.EditWpix(333);
  EXPECT_DOUBLE_EQ(f.Wprc, 33.3);
  EXPECT_DOUBLE_EQ(f.Hprc, 33.3);
  EXPECT_EQ(f.NewH(), 200);
  f.EditWprc(0.05);  // Round(0.5) = 0
  EXPECT_EQ(f.NewW(), 0);
  f.Reset(5, 3);
  f.EditHprc(50);  // 2.5 → 2 and 1.5 → 2
  EXPECT_EQ(f.NewW(), 2);
  EXPECT_EQ(f.NewH(), 2);
  f.KeepRatio = false;
  f.Reset(1000, 600);
  f.EditHpix(150);
  EXPECT_EQ(f.Hprc, 25);
  EXPECT_EQ(f.NewW(), 1000);
  EXPECT_EQ(f.Wprc, 100);
}

TEST(ImgResize, KeepPositionKeepsTheExtentOnBothAxes) {
  struct Case {
    bool keep;
    int nw, nh;
    double u, v, eu, ev;
  } cases[] = {{true, 500, 300, 0.1, 0.1, 0.2, 0.2},
               {true, 500, 300, 0.1, 0.2, 0.2, 0.4},
               {true, 500, 200, 0.1, 0.1, 0.2, 0.3},  // not in proportion: V by the height
               {false, 500, 200, 0.1, 0.1, 0.1, 0.1}};
  for (const Case& c : cases) {
    double u = c.u, v = c.v;
    ResizedPixelSizes(c.keep, 1000, 600, c.nw, c.nh, u, v);
    EXPECT_DOUBLE_EQ(u, c.eu);
    EXPECT_DOUBLE_EQ(v, c.ev);
  }
}

TEST(ImgResize, DoubledByNearestWithTheOriginalAsBackup) {
  QTemporaryDir dir;
  const QString file = dir.filePath("ortho.bmp");
  TBitmap src(8, 6, pf24bit);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 24; ++x) src.ScanLine(y)[x] = uint8_t(17 * x + 29 * y);
  ASSERT_TRUE(test::SaveImage(file, src));
  const QByteArray before = Hash(file);
  ImgRecords = {Record(file, 8, 6, 0.5, 0.5)};
  ResultFileName = dir.filePath("Plovit.$$$");
  auto* job = StartResize(16, 12, 0, true);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  ASSERT_TRUE(Wait(done));
  ASSERT_EQ(ImgErrCode, 0) << ImgErrText.toStdString();
  EXPECT_TRUE(JoinDone);
  EXPECT_EQ(Hash(file + ".bk1"), before);
  documents::TImageIO io(file);
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  ASSERT_EQ(out.Width(), 16);
  ASSERT_EQ(out.Height(), 12);
  const QImage a = src.ToImage(), b = out.ToImage();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(b.pixel(x, y), a.pixel(x / 2, y / 2)) << x << "," << y;
  const QStringList rec = test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 13);
  EXPECT_EQ(rec.mid(0, 1), QStringList{"OBJ_IMAGE"});
  EXPECT_EQ(rec[1], file);
  EXPECT_EQ(rec[3], file + ".bk1");
  EXPECT_EQ(rec.mid(6, 5), (QStringList{"16", "12", "F", "500", "300"}));
  // The extent stays: 8 × 0.5 = 16 × 0.25.
  EXPECT_EQ(rec.mid(11, 2), (QStringList{"0.25", "0.25"}));
}

TEST(ImgResize, StoppedAtOnceLeavesTheSource) {
  QTemporaryDir dir;
  const QString file = dir.filePath("big.bmp");
  TBitmap src(1200, 900, pf24bit);
  ASSERT_TRUE(test::SaveImage(file, src));
  const QByteArray before = Hash(file);
  ImgRecords = {Record(file, 1200, 900, 1, 1)};
  ResultFileName = dir.filePath("Plovit.$$$");
  auto* job = StartResize(2400, 1800, 2, false);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  EXPECT_TRUE(StopJobAndWait(job, 30000));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Hash(file), before);
  EXPECT_FALSE(QFileInfo::exists(file + ".bk1"));
  EXPECT_FALSE(QFileInfo::exists(ResultFileName));
}
