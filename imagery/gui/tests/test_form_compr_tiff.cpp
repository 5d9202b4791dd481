// The TIFF compression window offscreen: the job runs at activation and
// the window closes; the file is an LZW TIFF as gdalinfo reads it with its
// original as the backup; a missing file is named (121) and the result is
// the error.
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormComprTiff.h"
#include "HeldJob.h"
#include "ImageIO.h"
#include "PlovitTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>

#include <memory>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

void RunUntilClosed(TFormComprTiff& form) {
  form.show();
  form.Activate();
  QElapsedTimer t;
  t.start();
  while (form.isVisible() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(FormComprTiff, CompressesAndCloses) {
  PLOVIT_REQUIRE_TOOL("gdalinfo");
  QTemporaryDir dir;
  const QString file = dir.filePath("scan.tif");
  {
    plovit::TBitmap b(50, 20, plovit::pf24bit);
    for (int y = 0; y < 20; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 150, uint8_t(9 * y));
    plovit::documents::TImageIO io(file);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  TComprTiffSetup s;
  s.Source = file;
  s.TypeFile = file;
  TFormComprTiff form(s);
  QList<int> errors;
  form.ShowError = [&](int nr, const QString&) { errors << nr; };
  RunUntilClosed(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Result(), 0);
  EXPECT_TRUE(errors.isEmpty());
  const auto info = plovit::test::Run("gdalinfo", {file});
  EXPECT_TRUE(info.out.contains("COMPRESSION=LZW")) << info.out.toStdString();
  QFile bak(file + ".bk1");
  ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
  EXPECT_EQ(bak.readAll(), before);
}

TEST(FormComprTiff, MissingFileIsNamed) {
  QTemporaryDir dir;
  TComprTiffSetup s;
  s.Source = dir.filePath("none.tif");
  s.TypeFile = s.Source;
  TFormComprTiff form(s);
  QList<int> errors;
  form.ShowError = [&](int nr, const QString&) { errors << nr; };
  RunUntilClosed(form);
  EXPECT_EQ(errors, QList<int>{121});
  EXPECT_EQ(form.Result(), 121);
}

TEST(FormComprTiff, TheWindowHoldsEveryControlOfItsTable) {
  TFormComprTiff form{TComprTiffSetup{}};
  EXPECT_TRUE(plovit::test::controls::HoldsItsTable(
      &form, QStringLiteral("imagery/gui/tests/data/imagery_window_controls.txt"), "TFormComprTiff"));
}

namespace {

QString BarText(const QProgressBar* b) {
  return b->minimum() == 0 && b->maximum() == 0 ? QStringLiteral("marquee")
                                                : QStringLiteral("%1/%2").arg(b->value()).arg(b->maximum());
}

// The bar as the window shows it each time the running job reports.
struct TBarWatch : TFormComprTiff {
  using TFormComprTiff::TFormComprTiff;
  QStringList seen;
  void Note() { seen << BarText(ProgressBarProcAct); }
  void ProgressInit(int n) override { TFormComprTiff::ProgressInit(n), Note(); }
  void ProgressMarquee() override { TFormComprTiff::ProgressMarquee(), Note(); }
  void ProgressPosition(int p) override { TFormComprTiff::ProgressPosition(p), Note(); }
  void ProgressClear() override { TFormComprTiff::ProgressClear(), Note(); }
};

}  // namespace

// The window's one control by the job's state: a marquee for the whole job,
// whatever the loader and the saver report; at the end of the job, done or
// failed, the bar stands at its end, under the error's message too.
TEST(FormComprTiff, TheBarFollowsTheJob) {
  QTemporaryDir dir;
  const QString good = dir.filePath("scan.tif");
  {
    plovit::TBitmap b(300, 200, plovit::pf24bit);
    for (int y = 0; y < 200; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 900, uint8_t(y));
    plovit::documents::TImageIO io(good);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  struct Case {
    const char* name;
    QString source;
    int result;
  } cases[] = {{"compressed", good, 0}, {"missing file", dir.filePath("none.tif"), 121}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComprTiffSetup s;
    s.Source = c.source;
    s.TypeFile = c.source;
    TBarWatch form(s);
    QString atMessage;
    form.ShowError = [&](int, const QString&) { atMessage = BarText(form.ProgressBarProcAct); };
    RunUntilClosed(form);
    EXPECT_EQ(form.Result(), c.result);
    EXPECT_FALSE(form.seen.isEmpty());
    EXPECT_EQ(form.seen.filter(QStringLiteral("/")), QStringList()) << "while the job runs";
    EXPECT_EQ(BarText(form.ProgressBarProcAct), QStringLiteral("100/100")) << "when it has ended";
    if (c.result) { EXPECT_EQ(atMessage, QStringLiteral("100/100")) << "under the message"; }
  }
}

// A job that outlives the window's wait at its close ends after the window
// was deleted: its end reaches no window (valgrind or the address sanitizer
// build finds a call into the freed window).
TEST(FormComprTiff, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  HeldJob held;
  QTemporaryDir dir;
  const QString file = dir.filePath("scan.tif");
  {
    plovit::TBitmap b(50, 20, plovit::pf24bit);
    plovit::documents::TImageIO io(file);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  TComprTiffSetup s;
  s.Source = file;
  s.TypeFile = file;
  auto form = std::make_unique<TFormComprTiff>(s);
  form->ShowError = [](int, const QString&) {};
  form->show();
  form->Activate();
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  form->CloseWaitMs = 0;
  form->close();
  form.reset();
  ASSERT_TRUE(job);
  held.Free();
  QElapsedTimer t;
  t.start();
  while (job && t.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(job.isNull()) << "the job did not end";
}
