// The image worker: its shared steps run as a job would (load, prepare, save
// with a backup, result record), the errors of each step, the safe save of a
// rewritten image under faults and kills, a stop after the rename, and a
// window closed while its job runs.
#include "ImgJob.h"

#include "ImageIO.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "TestDataDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace plovit;
using namespace plovit::imagery;

namespace {

// A window that records what the job showed.
struct TRecView : TJobView {
  QStringList calls;
  void ShowStep(bool visible, const QString& caption) override {
    calls << (visible ? QStringLiteral("step ") + caption : QStringLiteral("step off"));
  }
  void SetButtonCaption(const QString& c) override { calls << QStringLiteral("button ") + c; }
  void ProgressInit(int count) override { calls << QStringLiteral("init %1").arg(count); }
  void ProgressMarquee() override { calls << QStringLiteral("marquee"); }
  void ProgressPosition(int p) override { calls << QStringLiteral("pos %1").arg(p); }
  void ProgressClear() override { calls << QStringLiteral("clear"); }
};

// The shared steps in the order of a format-changing job; a long pixel
// loop stands for the jobs whose steps later work adds.
class TTestJob : public TProcesareBitmap {
 public:
  using TProcesareBitmap::TProcesareBitmap;
  int loopRows = 0;
  bool throwIt = false;

 protected:
  void DoSchimbaFormat() override {
    if (throwIt) throw std::runtime_error("broken bitmap");
    if (loopRows > 0) {
      ProgressInit(loopRows);
      for (int i = 0; i < loopRows && !Stopped(); ++i) {
        ProgressStep();
        if (i % 50 == 0) ShowStepText(7);
      }
      return;
    }
    if (!LoadJobImage() || !PrepareJobImage()) return;
    if (!SaveWithBackup(BmpIn())) return;
    AppendResultRecord({QString::number(BmpIn().Width()), QString::number(BmpIn().Height())});
  }
};

// Runs a job to its end (the event loop served) and gives the error code.
int RunJob(TTestJob* job) {
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(done);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ImgErrCode;
}

TBitmap Rgba(int w, int h) {
  TBitmap b(w, h, pf32bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.ScanLine(y) + 4 * x;
      p[0] = uint8_t(10 * x);
      p[1] = uint8_t(20 * y);
      p[2] = 200;
      p[3] = uint8_t(100 + x);
    }
  return b;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void SetRecord(const QString& file) {
  ImgTranRec.Clear();
  ImgTranRec.ImgFileNameIn = file;
  ImgTranRec.DForg = QFileInfo(file).fileName();
  ImgTranRec.NumeImg = QStringLiteral("img");
  ImgTranRec.HandleImg = QStringLiteral("1F");
}

}  // namespace

TEST(ImgJob, InvertedImageSavedWithBackupsAndResultRecords) {
  QTemporaryDir tmp;
  const QString png = tmp.filePath(QStringLiteral("ortho.png"));
  {
    documents::TImageIO io(png);
    TBitmap b = Rgba(4, 3);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  const QByteArray original = ReadAll(png);
  ResultFileName = tmp.filePath(QStringLiteral("TimgIn.coo"));
  StepTexts[1] = QStringLiteral("Loading");
  StepTexts[9] = QStringLiteral("Saving");
  StopCaption = QStringLiteral("Stop");
  TRecView view;
  for (int run = 1; run <= 2; ++run) {
    SetRecord(png);
    TJobOptions o;
    o.InvertColorOut = true;
    auto* job = new TTestJob(&view, o);
    ASSERT_EQ(RunJob(job), 0) << ImgErrText.toStdString();
    EXPECT_EQ(ImgTranRec.ImgFileNameBak, png + QStringLiteral(".bk") + QString::number(run));
  }
  EXPECT_EQ(ReadAll(png + QStringLiteral(".bk1")), original);
  EXPECT_TRUE(view.calls.contains(QStringLiteral("button Stop")));
  EXPECT_TRUE(view.calls.contains(QStringLiteral("step Saving")));
  EXPECT_EQ(view.calls.last(), QStringLiteral("clear"));
  EXPECT_TRUE(test::FaultLeftovers(tmp.path()).isEmpty());

  // The result file: UTF-16 with its mark, two records.
  const QByteArray res = ReadAll(ResultFileName);
  ASSERT_TRUE(res.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(res.constData() + 2), (res.size() - 2) / 2);
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 16);
  EXPECT_EQ(lines[0], QStringLiteral("OBJ_IMAGE"));
  EXPECT_EQ(lines[1], png);
  EXPECT_EQ(lines[3], png + QStringLiteral(".bk1"));
  EXPECT_EQ(lines[6], QStringLiteral("4"));
  EXPECT_EQ(lines[8], QStringLiteral("OBJ_IMAGE"));
  EXPECT_EQ(lines[11], png + QStringLiteral(".bk2"));

  // Inverted twice: the colours are back; alpha was never touched.
  PLOVIT_REQUIRE_PY_MODULE("osgeo.gdal");
  const test::ProcResult r = test::Run(QStringLiteral("/usr/bin/python3"),
                                       {test::TestDataDir() + QStringLiteral("/read_image.py"),
                                        png + QStringLiteral(".bk2")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> rows = r.out.trimmed().split('\n');
  ASSERT_EQ(rows[0], "4 3 4");
  // Pixel (1, 2) of the once-inverted image: red 255-200, green 255-40, blue 255-10, alpha 101.
  EXPECT_EQ(rows[3].split(' ')[1], "55,215,245,101");
}

TEST(ImgJob, GifBecomesPngAndStepErrors) {
  QTemporaryDir tmp;
  const QString gif = tmp.filePath(QStringLiteral("scan.GIF"));
  {
    documents::TImageIO io(gif);
    TBitmap b(5, 5, pf8bit);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  QFile::copy(gif, gif + QStringLiteral(".bk1"));  // a backup name already taken
  test::FaultWriteFile(tmp.filePath(QStringLiteral("scan.png")), "an older picture");
  ResultFileName = tmp.filePath(QStringLiteral("exchange.txt"));
  SetRecord(gif);
  ASSERT_EQ(RunJob(new TTestJob(nullptr, TJobOptions{})), 0) << ImgErrText.toStdString();
  EXPECT_EQ(ImgTranRec.ImgFileNameOut, tmp.filePath(QStringLiteral("scan.png")));
  EXPECT_EQ(ImgTranRec.DForg, QStringLiteral("scan.png"));
  EXPECT_EQ(ImgTranRec.ImgFileNameBak, gif + QStringLiteral(".bk2"));
  EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("scan.png"))));
  EXPECT_FALSE(QFileInfo::exists(gif));
  EXPECT_EQ(documents::GetImgKind(ImgTranRec.ImgFileNameOut), documents::ikPng);
  // The PNG the new image replaced is kept too.
  EXPECT_EQ(ReadAll(tmp.filePath(QStringLiteral("scan.png.bk1"))), QByteArray("an older picture"));

  struct C {
    QString file;
    QByteArray bytes;
    int code;
    QString text;
  } cases[] = {
      {tmp.filePath(QStringLiteral("none.png")), {}, errInputMissing, tmp.filePath(QStringLiteral("none.png"))},
      {tmp.filePath(QStringLiteral("a.xyz")), "x", errKindNotSupported, QStringLiteral(".xyz")},
      {tmp.filePath(QStringLiteral("bad.png")), "not a png", errCannotRead, tmp.filePath(QStringLiteral("bad.png"))},
  };
  for (const C& c : cases) {
    if (!c.bytes.isEmpty()) test::FaultWriteFile(c.file, c.bytes);
    SetRecord(c.file);
    EXPECT_EQ(RunJob(new TTestJob(nullptr, TJobOptions{})), c.code);
    EXPECT_EQ(ImgErrText, c.text);
  }
  auto* thrower = new TTestJob(nullptr, TJobOptions{});
  thrower->throwIt = true;
  EXPECT_EQ(RunJob(thrower), -1);
  EXPECT_EQ(ImgErrText, QStringLiteral("broken bitmap"));
  TJobOptions resize;
  resize.TipOperatie = toResizeImage;
  EXPECT_EQ(RunJob(new TTestJob(nullptr, resize)), -1);
  EXPECT_FALSE(ImgErrText.isEmpty());
}

namespace {

// One rewrite of the image at path through SaveWithBackup, as a writer of
// the fault helpers.
bool SaveImageWithBackup(const QString& path, QString* why) {
  TBitmap b(700, 700, pf24bit);
  for (int y = 0; y < 700; ++y) std::memset(b.ScanLine(y), y % 256, size_t(b.Stride()));
  SetRecord(path);
  ImgTranRec.ImgFileNameOut = path;
  TJobOptions o;
  o.TipOperatie = toTransform;
  TTestJob job(nullptr, o);
  const bool ok = job.SaveWithBackup(b);
  if (why) *why = ImgErrText;
  return ok;
}

}  // namespace

TEST(ImgJob, SaveWithBackupUnderFaultsAndKills) {
  TBitmap small(3, 3, pf24bit);
  QTemporaryDir ref;
  const QString orig = ref.filePath(QStringLiteral("o.bmp"));
  documents::TImageIO io(orig);
  ASSERT_TRUE(io.SaveBmpToImgFile(&small, false));
  const test::TWriterUnderTest w{QStringLiteral("plan.bmp"), ReadAll(orig), SaveImageWithBackup};
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
  test::ExpectKillLeavesOldOrNew(w, 12);
}

TEST(ImgJob, StopAfterTheRenameRollsBack) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath(QStringLiteral("t.bmp"));
  TBitmap small(3, 3, pf24bit);
  documents::TImageIO io(path);
  ASSERT_TRUE(io.SaveBmpToImgFile(&small, false));
  const QByteArray original = ReadAll(path);
  for (const QString& out : {path, tmp.filePath(QStringLiteral("t.png"))}) {
    SetRecord(path);
    ImgTranRec.ImgFileNameOut = out;
    TJobOptions o;
    o.TipOperatie = toTransform;
    TTestJob job(nullptr, o);
    TBitmap b(8, 8, pf24bit);
    ASSERT_TRUE(job.SaveWithBackup(b)) << ImgErrText.toStdString();
    EXPECT_NE(ReadAll(path), original == ReadAll(out) ? QByteArray() : original);
    job.TerminaThread();
    job.RollBackSave();
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_FALSE(QFileInfo::exists(ImgTranRec.ImgFileNameBak));
    if (out != path) { EXPECT_FALSE(QFileInfo::exists(out)); }
  }
}

TEST(ImgJob, WindowClosedWhileTheJobRuns) {
  TRecView view;
  for (int i = 0; i < 100; ++i) {
    auto* job = new TTestJob(&view, TJobOptions{});
    job->loopRows = 1 << 30;
    bool done = false;
    job->ThreadDone = [&](TProcesareSeparata* j) { done = j->Stopped(); };
    job->Start();
    QThread::usleep(unsigned(50 * (i % 7)));
    if (i % 3 == 0) QCoreApplication::processEvents();
    ASSERT_TRUE(StopJobAndWait(job, 10000)) << "run " << i;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(done) << "run " << i;
  }
}

TEST(ImgJob, UnchangedImageIsNotWrittenAndDepthIsReduced) {
  QTemporaryDir tmp;
  const QString png = tmp.filePath(QStringLiteral("p.png"));
  {
    documents::TImageIO io(png);
    TBitmap b = Rgba(6, 4);
    b.SetPixelFormat(pf24bit);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  const QByteArray original = ReadAll(png);
  ResultFileName = tmp.filePath(QStringLiteral("r.txt"));
  SetRecord(png);
  ASSERT_EQ(RunJob(new TTestJob(nullptr, TJobOptions{})), 0) << ImgErrText.toStdString();
  EXPECT_EQ(ImgTranRec.ImgFileNameOut, png);
  EXPECT_TRUE(ImgTranRec.ImgFileNameBak.isEmpty());
  EXPECT_EQ(ReadAll(png), original);
  EXPECT_FALSE(QFileInfo::exists(png + QStringLiteral(".bk1")));
  EXPECT_TRUE(QFileInfo::exists(ResultFileName));

  SetRecord(png);
  TJobOptions bw;
  bw.PixelFormatOut = pf1bit;
  ASSERT_EQ(RunJob(new TTestJob(nullptr, bw)), 0) << ImgErrText.toStdString();
  EXPECT_EQ(ReadAll(png + QStringLiteral(".bk1")), original);
  documents::TImageIO back(png);
  TBitmap b;
  ASSERT_TRUE(back.LoadImgFromFile(b));
  EXPECT_EQ(b.PixelFormat(), pf1bit);
}

TEST(ImgJob, TheBarMovesByWholePercentsAndAMarqueeIsLeftToItsTimer) {
  TRecView view;
  TTestJob job(&view, TJobOptions{});
  // Counted past its end: one move per new percentage, the last at 100.
  job.ProgressInit(7);
  for (int i = 0; i < 30; ++i) job.ProgressStep();
  const QStringList moves = view.calls.filter(QStringLiteral("pos "));
  EXPECT_EQ(moves.size(), 7) << view.calls.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(moves.value(6), QStringLiteral("pos 100"));
  // A step without a count (the black and white conversion counts its rows
  // under a marquee): nothing moves until its end.
  view.calls.clear();
  TBitmap b = Rgba(8, 300);
  ASSERT_TRUE(ConvertToBlackWhite(b, &job, true));
  EXPECT_EQ(view.calls, (QStringList{QStringLiteral("init 100"), QStringLiteral("marquee"), QStringLiteral("pos 100")}));
}
