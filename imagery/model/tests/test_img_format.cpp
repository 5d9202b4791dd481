// Rewriting images: a change of type keeps the source as its backup and
// gives the new file a name no other file holds (the unrelated file of
// that name untouched), nothing to change writes nothing but the record, a
// mirror and a depth change land in the file; TIFF compression read back by
// gdalinfo — CCITT G4 and one bit for a scan, LZW otherwise, the resolution
// asked for — with the original byte for byte as the backup.
#include <gtest/gtest.h>

#include "ImageIO.h"
#include "ImgFormat.h"
#include "PlovitTest.h"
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

void SetRecord(const QString& file, int w, int h) {
  ClearImgTranRec();
  ImgTranRec.ImgFileNameIn = file;
  ImgTranRec.DForg = QFileInfo(file).fileName();
  ImgTranRec.NumeImg = QStringLiteral("ortho");
  ImgTranRec.HandleImg = QStringLiteral("2A");
  ImgTranRec.wpix = w;
  ImgTranRec.hpix = h;
}

int RunJob(const TJobOptions& o) {
  static imagery::test::TSilentView view;
  ImgErrCode = 0;
  ImgErrText.clear();
  auto* job = new TProcesareFormat(&view, o);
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

TBitmap Stripes(int w, int h) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = p[1] = p[2] = x < w / 3 ? 0 : 255;
    }
  return b;
}

QString GdalInfo(const QString& file) {
  const auto r = plovit::test::Run("gdalinfo", {file});
  return QString::fromUtf8(r.out);
}

}  // namespace

TEST(ImgFormat, NewTypeTakesAFreeNameAndKeepsTheSource) {
  QTemporaryDir dir;
  const QString src = dir.filePath("a.bmp"), other = dir.filePath("a.png");
  ASSERT_TRUE(imagery::test::SaveImage(src, Stripes(12, 8)));
  ASSERT_TRUE(imagery::test::SaveImage(other, Stripes(3, 3)));
  const QByteArray before = Hash(src), otherBefore = Hash(other);
  ResultFileName = dir.filePath("Plovit.$$$");
  SetRecord(src, 12, 8);
  TJobOptions o;
  o.TipOperatie = toSchimbaFormat;
  o.ExtOut = QStringLiteral(".png");
  o.PixelFormatOut = pfCustom;
  o.TipMirror = 2;  // left to right
  ASSERT_EQ(RunJob(o), 0) << ImgErrText.toStdString();
  EXPECT_EQ(Hash(other), otherBefore);
  EXPECT_EQ(Hash(src + ".bk1"), before);
  const QString made = dir.filePath("a_1.png");
  ASSERT_TRUE(QFileInfo::exists(made));
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 8);
  EXPECT_EQ(rec[1], made);
  EXPECT_EQ(rec[2], "a_1.png");
  EXPECT_EQ(rec[3], src + ".bk1");
  EXPECT_EQ(rec.mid(6), (QStringList{"12", "8"}));
  // Mirrored left to right: the dark third is now on the right.
  documents::TImageIO io(made);
  TBitmap out;
  ASSERT_TRUE(io.LoadImgFromFile(out));
  EXPECT_EQ(qRed(out.ToImage().pixel(11, 0)), 0);
  EXPECT_EQ(qRed(out.ToImage().pixel(0, 0)), 255);
}

TEST(ImgFormat, NothingToChangeWritesOnlyTheRecord) {
  QTemporaryDir dir;
  const QString src = dir.filePath("a.bmp");
  ASSERT_TRUE(imagery::test::SaveImage(src, Stripes(6, 4)));
  const QByteArray before = Hash(src);
  ResultFileName = dir.filePath("Plovit.$$$");
  SetRecord(src, 6, 4);
  TJobOptions o;
  o.TipOperatie = toSchimbaFormat;
  o.PixelFormatOut = pfCustom;
  ASSERT_EQ(RunJob(o), 0);
  EXPECT_EQ(Hash(src), before);
  EXPECT_FALSE(QFileInfo::exists(src + ".bk1"));
  const QStringList rec = imagery::test::ResultLines(ResultFileName);
  ASSERT_EQ(rec.size(), 8);
  EXPECT_EQ(rec[1], src);
  EXPECT_EQ(rec[3], "");
}

TEST(ImgFormat, CompressedTiffsAsGdalReadsThem) {
  PLOVIT_REQUIRE_TOOL("gdalinfo");
  QTemporaryDir dir;
  struct Case {
    TPixelFormat want;
    const char* compression;
    bool oneBit;
  } cases[] = {{pf1bit, "CCITTFAX4", true}, {pfCustom, "LZW", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compression);
    const QString src = dir.filePath(QStringLiteral("scan_%1.tif").arg(QLatin1String(c.compression)));
    ASSERT_TRUE(imagery::test::SaveImage(src, Stripes(64, 32)));
    const QByteArray before = Hash(src);
    SetRecord(src, 64, 32);
    ImgSaveDpi = 300;
    TJobOptions o;
    o.TipOperatie = toCompressTiff;
    o.ExtOut = QStringLiteral(".tif");
    o.PixelFormatOut = c.want;
    o.CompressTiff = true;
    ASSERT_EQ(RunJob(o), 0) << ImgErrText.toStdString();
    ImgSaveDpi = 0;
    const QString info = GdalInfo(src);
    EXPECT_TRUE(info.contains(QStringLiteral("COMPRESSION=%1").arg(QLatin1String(c.compression)))) << info.toStdString();
    EXPECT_EQ(info.contains("NBITS=1"), c.oneBit) << info.toStdString();
    EXPECT_TRUE(info.contains("TIFFTAG_XRESOLUTION=300")) << info.toStdString();
    EXPECT_EQ(Hash(src + ".bk1"), before);
  }
  // Another type: the compressed TIFF beside the source, which stays as its
  // backup.
  const QString bmp = dir.filePath("scan.bmp");
  ASSERT_TRUE(imagery::test::SaveImage(bmp, Stripes(16, 8)));
  SetRecord(bmp, 16, 8);
  TJobOptions o;
  o.TipOperatie = toCompressTiff;
  o.ExtOut = QStringLiteral(".tif");
  o.PixelFormatOut = pfCustom;
  o.CompressTiff = true;
  ASSERT_EQ(RunJob(o), 0);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("scan.tif")));
  EXPECT_TRUE(QFileInfo::exists(bmp + ".bk1"));
}
