// The title PDF viewer (docked, a PDF shown) and the text-attribute report
// under a real X server (Xvfb), at their default size and at 144 DPI (a scale
// of 1.5), in English and in Romanian: every control of the list beside this
// test (work_controls.txt) is visible, inside the window, wide enough for its
// text, and shows its language's line, never the other language's. The
// pictures stay in tests/work_screens/ of the build for a person to look at.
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

TEST(WorkScreens, ControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QList<Control> controls = plovit::test::ListedControls(plovit::test::TestDataDir() + "/work_controls.txt");
  ASSERT_EQ(controls.size(), 13);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/work_windows_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("work_screens"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* window : {"viewpdf", "rapatrib"}) {
    for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
      const QHash<int, QString> mine = plovit::test::LangCaptions(column), theirs = plovit::test::LangCaptions(other);
      for (const char* scale : {"1", "1.5"}) {
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(window, lng, scale);
        QFile::remove(png);
        const auto r = plovit::test::RunUnderX("-screen 0 1600x1200x24", probe, {plovit::test::BinDir() + "/Plovit-" + lng + ".lng", window, png},
            {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        const QString where = QStringLiteral("%1 %2 at scale %3").arg(window, lng, scale);
        const int checked = plovit::test::CheckListedControls(lines, controls, QLatin1String(window), mine, theirs, where);
        EXPECT_GE(checked, 4);
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        EXPECT_LE(img.width(), 1600) << where.toStdString();
        EXPECT_LE(img.height(), 1200) << where.toStdString();
        // The viewer shows the page: a good part of the window is the page's white.
        if (QLatin1String(window) == QLatin1String("viewpdf")) {
          int white = 0;
          for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
              if (qGray(img.pixel(x, y)) > 250) ++white;
          EXPECT_GT(white, (img.width() / 4) * (img.height() / 4) / 4) << "no page shown: " << where.toStdString();
        }
      }
    }
  }
}
