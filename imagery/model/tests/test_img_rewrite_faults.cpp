// The rewriting jobs (same-type change with a mirror, TIFF compression,
// resizing, trimming; joining under a kill) under a read-only file, a read-only folder, a full disk and a
// kill at a random moment of the save: a failure says why and leaves the
// source under its name byte for byte, a kill leaves the source or the
// complete new file, never a half-written one or none at all. The folder
// faults run in a private mount namespace on a small tmpfs (mounted read-only,
// or filled up), which also binds root; the read-only file is refused by the
// job itself, since root may write any file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>

#include "ImageIO.h"
#include "ImgFormat.h"
#include "ImgJoin.h"
#include "ImgResize.h"
#include "ImgTrim.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "TransformFixture.h"

using namespace plovit;
using namespace plovit::imagery;

namespace {

// The job's body run in this thread, so that it also runs in a forked child.
template <class Job>
struct TRunHere : Job {
  using Job::Job;
  void RunHere() { this->run(); }
};

TBitmap Pattern(int w, int h) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) b.ScanLine(y)[x] = uint8_t((x < 3 * w / 3 ? 0 : 200) + y % 50);
  return b;
}

QByteArray ImageBytes(const QString& name, const TBitmap& b) {
  QTemporaryDir d;
  const QString f = d.filePath(name);
  EXPECT_TRUE(imagery::test::SaveImage(f, b));
  return plovit::test::FaultReadFile(f);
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

// The answer records go outside the folder under test.
QString RecordFile() {
  static QTemporaryDir d;
  return d.filePath(QStringLiteral("Plovit.$$$"));
}

template <class Job>
bool RunJob(const TJobOptions& o, QString* why) {
  static imagery::test::TSilentView view;
  ResultFileName = RecordFile();
  QFile::remove(ResultFileName);
  TRunHere<Job> job(&view, o);
  job.RunHere();
  if (why) *why = ImgErrText;
  return ImgErrCode == 0;
}

// Small enough for the small file system of the folder faults.
constexpr int kW = 200, kH = 150;

bool MirrorSave(const QString& path, QString* why) {
  SetRecord(path, kW, kH);
  TJobOptions o;
  o.TipOperatie = toSchimbaFormat;
  o.PixelFormatOut = pfCustom;
  o.TipMirror = 2;
  return RunJob<TProcesareFormat>(o, why);
}

// To 8 bits: a second run finds nothing to change, so the kill test's last
// save leaves the complete file as it is (a mirror would turn it back).
bool DepthSave(const QString& path, QString* why) {
  SetRecord(path, kW, kH);
  TJobOptions o;
  o.TipOperatie = toSchimbaFormat;
  o.PixelFormatOut = pf8bit;
  return RunJob<TProcesareFormat>(o, why);
}

bool CompressSave(const QString& path, QString* why) {
  SetRecord(path, kW, kH);
  TJobOptions o;
  o.TipOperatie = toCompressTiff;
  o.ExtOut = QStringLiteral(".tif");
  o.PixelFormatOut = pfCustom;
  o.CompressTiff = true;
  return RunJob<TProcesareFormat>(o, why);
}

bool ResizeSave(const QString& path, QString* why) {
  ImgRecords = {{"OBJ_IMAGE", path, QFileInfo(path).fileName(), "T", "ortho", "2A", QString::number(kW),
                 QString::number(kH), "0.5", "0.5", "0", "0", "0 500 300 600 300", "0 500 375 600 375", "7", "7",
                 "0", "0", "0"}};
  TJobOptions o;
  o.TipOperatie = toResizeImage;
  o.OutsideColor = 0;
  o.KeepPosCoo = true;
  o.CalitInterp = 1;
  o.WidthPrev = kW / 2;
  o.HeigthPrev = kH / 2;
  return RunJob<TProcesareResize>(o, why);
}

// Trimmed to columns 10..59 and rows 5..44 (a second trim would cut again,
// so it stays out of the kill test).
bool TrimSave(const QString& path, QString* why) {
  ImgRecords = {{"OBJ_IMAGE", path, QFileInfo(path).fileName(), "T", "ortho", "2A", QString::number(kW),
                 QString::number(kH), "0.5", "0.5", "0", "1.5707963267948966", "0 500 300 600 300",
                 "0 500 375 600 375", "7", "7", "2", "0", "0", "10 5", "59 44"}};
  BuildTrimImageList(false);
  TJobOptions o;
  o.TipOperatie = toTrimImage;
  return RunJob<TProcesareTrim>(o, why);
}

// The reference image joined with a second one lying right of it, one row
// higher: the joined image takes the reference's file. The second image is
// put beside the reference first.
bool JoinSave(const QString& path, QString* why) {
  const QString other = QFileInfo(path).absolutePath() + QStringLiteral("/right.bmp");
  if (!QFileInfo::exists(other) && !imagery::test::SaveImage(other, Pattern(60, 40))) return false;
  const auto rec = [](const QString& file, int w, int h, double x0, double y0) {
    return QStringList{"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A",
                       QString::number(w), QString::number(h), "1", "1", "0", "1.5707963267948966",
                       QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0).arg(x0 + w),
                       QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0 + h).arg(x0 + w), "7", "7", "0", "0", "0"};
  };
  ImgRecords = {rec(path, kW, kH, 100, 200), rec(other, 60, 40, 100 + kW, 201)};
  const auto entry = [](const QString& file, bool reference) {
    TImgShortInfo e;
    e.Used = true;
    e.IsReferinta = reference;
    e.FileName = file;
    e.ShortName = QFileInfo(file).fileName();
    return e;
  };
  ImgList = {entry(path, true), entry(other, false)};
  TJobOptions o;
  o.TipOperatie = toJoinImages;
  o.OutsideColor = 0;
  return RunJob<TProcesareJoin>(o, why);
}

struct TCase {
  const char* name;
  const char* file;
  bool (*save)(const QString&, QString*);
};
const TCase kCases[] = {
    {"mirror", "plan.bmp", MirrorSave},
    {"depth", "gray.bmp", DepthSave},
    {"compress", "scan.tif", CompressSave},
    {"resize", "ortho.bmp", ResizeSave},
    {"trim", "cut.bmp", TrimSave},
};

plovit::test::TWriterUnderTest Writer(const TCase& c) {
  const QByteArray original = ImageBytes(QLatin1String(c.file), Pattern(kW, kH));
  // A rewrite needs its source: where the helper saves to a new path (the
  // reference save of the kill test), the source is put there first.
  auto save = [original, f = c.save](const QString& path, QString* why) {
    if (!QFileInfo::exists(path) && !plovit::test::FaultWriteFile(path, original)) return false;
    return f(path, why);
  };
  return {QLatin1String(c.file), original, save};
}

}  // namespace

TEST(ImgRewriteFaults, ReadOnlyFileIsRefusedAndKept) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    plovit::test::ExpectReadOnlyFileKept(Writer(c));
  }
}

TEST(ImgRewriteFaults, ReadOnlyFolderAndFullDiskLeaveTheSource) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    plovit::test::ExpectMountFaultsHandled(Writer(c));
  }
}

TEST(ImgRewriteFaults, KillMidSaveLeavesTheSourceOrTheNewFile) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A second mirror or trim changes its result again: the source is put
    // back before the last save.
    plovit::test::ExpectKillLeavesOldOrNew(Writer(c), 20, c.save == MirrorSave || c.save == TrimSave);
  }
}

// A join killed at any moment leaves the reference's file as it was or the
// complete joined image; the other image is never touched.
TEST(ImgRewriteFaults, KillMidJoinLeavesTheReferenceOrTheJoinedImage) {
  const TCase join{"join", "ref.bmp", JoinSave};
  plovit::test::ExpectKillLeavesOldOrNew(Writer(join), 20, true);
}
