// The TIFF compression window offscreen: the job runs at activation and
// the window closes; the file is an LZW TIFF as gdalinfo reads it with its
// original as the backup; a missing file is named (121) and the result is
// the error.
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormComprTiff.h"
#include "ImageIO.h"
#include "PlovitTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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
