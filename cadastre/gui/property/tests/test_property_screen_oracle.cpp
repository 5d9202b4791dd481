// The three property dialogs under a real X server (Xvfb), at their default
// size and at 144 DPI (a scale of 1.5), in English and in Romanian: every
// control of the list beside this test (property_controls.txt) is visible,
// inside the window, wide enough for its text, and shows its language's line,
// never the other language's. The pictures stay in tests/property_screens/ of
// the build for a person to look at.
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
QHash<int, QString> Captions(int column) { return plovit::test::LangCaptions(column); }
QList<Control> ControlList() { return plovit::test::ListedControls(plovit::test::TestDataDir() + "/property_controls.txt"); }

}  // namespace

TEST(PropertyScreens, ControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QList<Control> controls = ControlList();
  ASSERT_EQ(controls.size(), 43);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/property_dialogs_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("property_screens"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* dialog : {"intui", "mentteren", "mentconstr"}) {
    for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
      const QHash<int, QString> mine = Captions(column), theirs = Captions(other);
      for (const char* scale : {"1", "1.5"}) {
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(dialog, lng, scale);
        QFile::remove(png);
        const auto r = plovit::test::RunUnderX("-screen 0 1600x1200x24", probe, {plovit::test::BinDir() + "/Plovit-" + lng + ".lng", dialog, png},
            {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        const QString where = QStringLiteral("%1 %2 at scale %3").arg(dialog, lng, scale);
        const int checked = plovit::test::CheckListedControls(lines, controls, QLatin1String(dialog), mine, theirs, where);
        EXPECT_GT(checked, 8);
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        // The window fits the screen at both resolutions.
        EXPECT_LE(img.width(), 1600) << where.toStdString();
        EXPECT_LE(img.height(), 1200) << where.toStdString();
      }
    }
  }
}
