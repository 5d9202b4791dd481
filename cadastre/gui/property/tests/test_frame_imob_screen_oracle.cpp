// The property frame's test host under a real X server (Xvfb), at its default
// size and at 144 DPI (a scale of 1.5), in English and in Romanian, over a
// plain and a systematic work: every control of the list beside this test
// (frame_imob_controls.txt) is visible, inside the window, wide enough for
// its text, and shows its language's line, never the other language's. The
// pictures stay in tests/frame_imob_screens/ of the build for a person to
// look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"
#include "RunPictures.h"

namespace {

using Control = plovit::test::TListedControl;

}  // namespace

TEST(FrameImobScreens, ControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QList<Control> controls =
      plovit::test::ListedControls(plovit::test::TestDataDir() + "/frame_imob_controls.txt");
  ASSERT_EQ(controls.size(), 20);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/frame_imob_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("frame_imob_screens"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* work : {"plain", "sys"}) {
    for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
      const QHash<int, QString> mine = plovit::test::LangCaptions(column), theirs = plovit::test::LangCaptions(other);
      for (const char* scale : {"1", "1.5"}) {
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(work, lng, scale);
        QFile::remove(png);
        const auto r = plovit::test::RunUnderX("-screen 0 2000x1400x24", probe, {plovit::test::BinDir() + "/Plovit-" + lng + ".lng", work, png},
            {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        const QString where = QStringLiteral("%1 %2 at scale %3").arg(work, lng, scale);
        plovit::test::CheckListedControls(lines, controls, QLatin1String(work), mine, theirs, where);
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        // The host at its default size fits a 1920 x 1200 screen at both resolutions.
        EXPECT_LE(img.width(), 1920) << where.toStdString();
        EXPECT_LE(img.height(), 1200) << where.toStdString();
      }
    }
  }
}
