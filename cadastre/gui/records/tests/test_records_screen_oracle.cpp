// The address dialog (a person's and a property's) and the person dialog
// with each of its five kinds under a real X server (Xvfb), at their default
// size and at 144 DPI (a scale of 1.5), in English and in Romanian: every
// control of the list beside this test (records_controls.txt) is visible,
// inside the window, wide enough for its text, and shows its language's
// line, never the other language's; the window fits the screen. The pictures
// stay in tests/records_screens/ of the build for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"
#include "RegistersFixture.h"
#include "TestDataDir.h"

namespace {

using Control = plovit::test::TListedControl;

}  // namespace

TEST(RecordsScreens, ControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("python3");
  const QList<Control> controls = plovit::test::ListedControls(plovit::test::TestDataDir() + "/records_controls.txt");
  ASSERT_EQ(controls.size(), 68);
  const QString registers = plovit::test::RegistersFixtureDir();
  ASSERT_FALSE(registers.isEmpty());
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/records_dialogs_probe");
  // This run's own pictures, kept in records_screens/ of the build afterwards.
  const plovit::test::TRunPictures pictures(QStringLiteral("records_screens"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const char* dialog : {"adr", "adrland", "pers0", "pers1", "pers2", "pers3", "pers4"}) {
    for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
      const QHash<int, QString> mine = plovit::test::LangCaptions(column), theirs = plovit::test::LangCaptions(other);
      for (const char* scale : {"1", "1.5"}) {
        const QString png = shots + QStringLiteral("/%1-%2-%3.png").arg(dialog, lng, scale);
        QFile::remove(png);
        const auto r = plovit::test::RunUnderX("-screen 0 1600x1200x24", probe, {plovit::test::BinDir() + "/Plovit-" + lng + ".lng", dialog, png, registers},
            {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
        ASSERT_TRUE(r.finished) << r.err.toStdString();
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        const QString where = QStringLiteral("%1 %2 at scale %3").arg(dialog, lng, scale);
        const int checked = plovit::test::CheckListedControls(lines, controls, QLatin1String(dialog), mine, theirs, where);
        EXPECT_GE(checked, 2);
        // Every control the probe reports lies inside the window and shows its text whole.
        for (const QString& l : lines) {
          if (!l.startsWith("CONTROL ")) continue;
          const QStringList f = l.split(' ');
          EXPECT_TRUE(f.size() >= 5 && f[3] == "1" && f[4] == "1") << (l + " " + where).toStdString();
        }
        const QImage img(png);
        ASSERT_FALSE(img.isNull()) << png.toStdString();
        EXPECT_LE(img.width(), 1600) << where.toStdString();
        EXPECT_LE(img.height(), 1200) << where.toStdString();
      }
    }
  }
}
