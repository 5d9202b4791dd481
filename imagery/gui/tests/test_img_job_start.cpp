// The image windows' jobs share the job record, the error globals and the
// result file: after the user stops a job that is still ending, a new job of
// the window waits (with the reason) until the stopped one has left.
#include <gtest/gtest.h>

#include "FormChImg.h"
#include "FormJoinImg.h"
#include "FormRszImg.h"
#include "FormTranImg.h"
#include "FormTrimImg.h"
#include "ImageIO.h"
#include "ImgJob.h"
#include "ImgJobStart.h"
#include "MsgBoxes.h"
#include "TranImgDoc.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QSemaphore>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

// Holds the first job of one kind at its start until Free; the others run.
struct THeldKind {
  QSemaphore entered, freed;
  std::atomic<TProcesareSeparata*> job{nullptr};
  std::atomic<int> started{0};
  std::atomic<bool> taken{false};
  explicit THeldKind(TTipOperatii kind) {
    TProcesareSeparata::RunStartHook = [this, kind](TProcesareSeparata* j) {
      started.fetch_add(1);
      if (j->Options().TipOperatie != kind || taken.exchange(true)) return;
      job.store(j);
      entered.release();
      freed.acquire();
    };
  }
  ~THeldKind() {
    Free();
    StopJobAndWait(nullptr, 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TProcesareSeparata::RunStartHook = nullptr;
  }
  void Free() {
    if (freed.available() == 0) freed.release();
  }
  // Serves events while waiting (a job may start from another's end).
  bool Entered() {
    QElapsedTimer t;
    t.start();
    while (!entered.tryAcquire(1, 10) && t.elapsed() < 30000) QCoreApplication::processEvents();
    return job.load() != nullptr;
  }
};

bool Serve(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

void MakeImage(const QString& file, int w, int h) {
  plovit::TBitmap b(w, h, plovit::pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = 90;
    }
  plovit::documents::TImageIO io(file);
  ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
}

// An image record, w x h pixels of one drawing unit with the lower-left
// corner at (x0, y0), with its clip and control-point lines.
QStringList Record(const QString& file, int w, int h, double x0, double y0, const QStringList& clip = {},
                   const QStringList& points = {}, const char* rotV = "1.5707963267948966") {
  QStringList r{"OBJ_IMAGE", file, QFileInfo(file).fileName(), "T", QFileInfo(file).baseName(), "2A",
                QString::number(w), QString::number(h), "1", "1", "0", rotV,
                QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0).arg(x0 + w),
                QStringLiteral("0 %1 %2 %3 %2").arg(x0).arg(y0 + h).arg(x0 + w), "7", "7",
                QString::number(clip.size()), QString::number(points.size()), "0"};
  return r + clip + points;
}

void WriteRecords(const QString& file, const QList<QStringList>& records) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QStringList& r : records) f.write((r.join("\r\n") + "\r\n").toUtf8());
}

// One window: opened on its fixture, with a press that starts or stops its
// job and another that asks for a new job once one was stopped.
struct TBench {
  QTemporaryDir dir;
  std::unique_ptr<QDialog> form;
  QStringList told;  // the texts told without a message number
  std::function<bool()> running;
  std::function<void()> start, stop, again;
};

struct TCase {
  const char* window;
  const char* command;
  TTipOperatii kind;  // the job held
  std::function<void(TBench&)> open;
};

void OpenRsz(TBench& b) {
  const QString image = b.dir.filePath("ortho.bmp");
  MakeImage(image, 40, 30);
  TRszImgSetup s;
  s.ExchFile = b.dir.filePath("Plovit.$$$");
  s.IniFile = b.dir.filePath("Plovit.ini");
  WriteRecords(s.ExchFile, {Record(image, 40, 30, 100, 200)});
  auto* f = new TFormRszImg(s);
  b.form.reset(f);
  f->ShowError = [&b](int nr, const QString& t) {
    if (nr == 0) b.told << t;
  };
  f->show();
  f->Activate();
  f->FieldEdited(1, 80);
  b.running = [f] { return f->Running(); };
  b.start = b.stop = b.again = [f] { f->ButtonAplicaClick(); };
}

void OpenCh(TBench& b) {
  const QString image = b.dir.filePath("a.bmp");
  MakeImage(image, 12, 8);
  TChImgSetup s;
  s.ExchFile = b.dir.filePath("Plovit.$$$");
  s.CaleProg = b.dir.path() + '/';
  s.CfgFile = b.dir.filePath("Plovit.cfg");
  WriteRecords(s.ExchFile, {Record(image, 12, 8, 0, 0, {}, {}, "0")});
  auto* f = new TFormChImg(s);
  b.form.reset(f);
  f->ShowMsg = [&b](const TImgMsg& m) {
    if (m.Nr == 0) b.told << m.Text;
  };
  f->show();
  f->Activate();
  f->CheckBoxMirror->setChecked(true);
  b.running = [f] { return f->Running(); };
  b.start = b.stop = b.again = [f] { f->ButtonAplicaClick(); };
}

void OpenTran(TBench& b) {
  const QString image = b.dir.filePath("a.bmp");
  MakeImage(image, 40, 30);
  TTranImgSetup s;
  s.ImgOutFile = b.dir.filePath("TimgOut.coo");
  s.ImgInFile = b.dir.filePath("TimgIn.coo");
  s.CaleProg = b.dir.path() + '/';
  s.CfgFile = b.dir.filePath("Plovit.cfg");
  s.IniFile = b.dir.filePath("Plovit.ini");
  WriteRecords(s.ImgOutFile, {Record(image, 40, 30, 500, 300, {},
                                     {"T 505 305 1005 605", "T 530 306 1030 606", "T 506 325 1006 625",
                                      "T 528 322 1028 622"},
                                     "0")});
  auto* f = new TFormTranImg(s);
  b.form.reset(f);
  f->ShowMsg = [&b](const TImgMsg& m) {
    if (m.Nr == 0) b.told << m.Text;
  };
  f->SendToCad = [](int, const QString&) {};
  f->Confirm = [](const QString&) { return int(plovit::ui::mrYes); };
  f->Activate();
  f->RadioOpt[3]->setChecked(true);
  f->show();
  b.running = [f] { return f->Running(); };
  b.start = b.stop = b.again = [f] { f->ButtonTranClick(); };
}

// The trimming and joining windows make a preview after loading their
// images: that one is held, stopped, and a changed option asks for another.
void OpenTrim(TBench& b) {
  const QString image = b.dir.filePath("ortho.bmp");
  MakeImage(image, 40, 30);
  TTrimImgSetup s;
  s.ExchFile = b.dir.filePath("Plovit.$$$");
  s.IniFile = b.dir.filePath("Plovit.ini");
  WriteRecords(s.ExchFile, {Record(image, 40, 30, 100, 200, {"4 3", "23 12"})});
  auto* f = new TFormTrimImg(s);
  b.form.reset(f);
  f->ShowError = [&b](int nr, const QString& t) {
    if (nr == 0) b.told << t;
  };
  f->ShowMessage = [](const QString&) {};
  f->resize(900, 420);
  b.running = [f] { return f->Running(); };
  b.start = [f] {
    f->show();
    f->Activate();
  };
  b.stop = [f] { f->ButtonAplicaClick(); };
  b.again = [f] { f->CheckBoxOptDrawPrevMg->setChecked(!f->CheckBoxOptDrawPrevMg->isChecked()); };
}

void OpenJoin(TBench& b) {
  const QString a = b.dir.filePath("a.bmp"), c = b.dir.filePath("b.bmp");
  MakeImage(a, 40, 30);
  MakeImage(c, 20, 16);
  TJoinImgSetup s;
  s.ExchFile = b.dir.filePath("Plovit.$$$");
  s.IniFile = b.dir.filePath("Plovit.ini");
  WriteRecords(s.ExchFile, {Record(a, 40, 30, 100, 200), Record(c, 20, 16, 140, 204)});
  auto* f = new TFormJoinImg(s);
  b.form.reset(f);
  f->ShowError = [&b](int nr, const QString& t) {
    if (nr == 0) b.told << t;
  };
  b.running = [f] { return f->Running(); };
  b.start = [f] {
    f->show();
    f->Activate();
  };
  b.stop = [f] { f->ButtonAplicaClick(); };
  b.again = [f] { f->CheckBoxOptDrawPrevMg->setChecked(!f->CheckBoxOptDrawPrevMg->isChecked()); };
}

}  // namespace

TEST(ImageJobStart, ANewJobWaitsUntilTheStoppedOneHasLeft) {
  const TCase cases[] = {
      {"resize", "RSI", toResizeImage, OpenRsz},      {"format", "IMH", toSchimbaFormat, OpenCh},
      {"transform", "IMG", toTransform, OpenTran},    {"trim preview", "TRI", toTrimThumbnail, OpenTrim},
      {"join preview", "JNI", toJoinThumbnails, OpenJoin},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.window);
    THeldKind held(c.kind);
    TBench b;
    c.open(b);
    ASSERT_TRUE(b.form);
    b.start();
    ASSERT_TRUE(held.Entered()) << "the job was not started";
    const QPointer<TProcesareSeparata> first(held.job.load());
    b.stop();
    ASSERT_FALSE(b.running());
    ASSERT_TRUE(first) << "the stopped job has left already";
    const int before = held.started.load();
    b.again();
    QCoreApplication::processEvents();
    EXPECT_FALSE(b.running()) << "a second job started beside the stopped one";
    EXPECT_EQ(held.started.load(), before);
    ASSERT_EQ(b.told.size(), 1) << b.told.join(" | ").toStdString();
    EXPECT_EQ(b.told[0], StoppedJobLeavingText(c.command));
    // These windows run a job on their images; only the web imagery window draws.
    EXPECT_TRUE(b.told[0].startsWith(QString::fromUtf8("Lucrarea oprită nu s-a încheiat")))
        << b.told[0].toStdString();
    EXPECT_TRUE(b.form->isVisible());
    held.Free();
    ASSERT_TRUE(Serve([&] { return first.isNull(); })) << "the stopped job did not end";
    // Once it has left, the same request starts the job.
    b.again();
    EXPECT_TRUE(Serve([&] { return held.started.load() > before; })) << "no job started after the stopped one left";
    EXPECT_TRUE(Serve([&] { return !b.running(); }));
    EXPECT_EQ(b.told.size(), 1) << b.told.join(" | ").toStdString();
    b.form->close();
    b.form.reset();
  }
}
