// The options dialog's frame under a real X server (Xvfb), at its default
// size and at 144 DPI (a scale of 1.5), in English and in Romanian: every
// control of the list beside this test (optvud_frame_controls.txt) is visible,
// inside the window, wide enough for its text, and shows its language's line,
// never the other language's. The pictures stay in tests/optvud_screens/ of
// the build for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>

#include "PagesScreenCheck.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"
#include "RunPictures.h"

namespace {

using Control = plovit::test::TListedControl;
QHash<int, QString> Captions(int column) { return plovit::test::LangCaptions(column); }
QList<Control> ControlList() { return plovit::test::ListedControls(plovit::test::TestDataDir() + "/optvud_frame_controls.txt"); }

}  // namespace

TEST(OptVUDScreen, FrameControlsFitInBothLanguagesAndAtBothResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const QList<Control> controls = ControlList();
  ASSERT_EQ(controls.size(), 44);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/optvud_frame_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("optvud_screens"));  // this run's own
  const QString shots = runPictures.path();
  for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
    const QHash<int, QString> mine = Captions(column), theirs = Captions(other);
    for (const char* scale : {"1", "1.5"}) {
      const QString png = shots + QStringLiteral("/frame-%1-%2.png").arg(lng, scale);
      QFile::remove(png);
      const auto r = plovit::test::RunUnderX("-screen 0 1600x1200x24", probe, {plovit::test::BinDir() + "/Plovit-" + lng + ".lng", png},
          {}, 90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
      const QString where = QStringLiteral("%1 at scale %2").arg(lng, scale);
      for (const Control& c : controls) {
        const QString prefix = c.group + ' ' + c.id + ' ';
        QString found;
        for (const QString& l : lines)
          if (l.startsWith(prefix)) found = l.mid(prefix.size());
        ASSERT_FALSE(found.isEmpty()) << (prefix + where).toStdString();
        const QStringList f = found.split(' ');
        const QString text = found.section(' ', 3);
        EXPECT_EQ(f[0], "1") << "not visible: " << (prefix + where).toStdString();
        EXPECT_EQ(f[1], "1") << "outside the window: " << (prefix + where).toStdString();
        EXPECT_EQ(f[2], "1") << "text cut: " << (prefix + text + ", " + where).toStdString();
        EXPECT_EQ(text, mine.value(c.line)) << (prefix + where).toStdString();
        if (mine.value(c.line) != theirs.value(c.line)) {
          EXPECT_NE(text, theirs.value(c.line)) << "other language: " << (prefix + where).toStdString();
        }
      }
      const QImage img(png);
      ASSERT_FALSE(img.isNull()) << png.toStdString();
      EXPECT_EQ(img.width(), scale == QLatin1String("1") ? 954 : 1431);
    }
  }
}

// Under a window manager (openbox) the dialog opens again exactly where and as
// large as it was closed, run after run (it used to creep down by its title
// bar at every start).
TEST(OptVUDScreen, SavedPlacementComesBackExactly) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/optvud_frame_probe");
  const QString once = QStringLiteral("\"%1\" --place \"%2\"").arg(probe, dir.filePath("Plovit.ini"));
  const QString script = QStringLiteral("pl_openbox || exit 1; ") + once + "; " + once + "; " +
                         once + QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 90000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  QStringList frames;
  for (const QString& l : out.split('\n'))
    if (l.startsWith("FRAME ")) frames << l;
  ASSERT_EQ(frames.size(), 3) << out.toStdString() << r.err.toStdString();
  EXPECT_EQ(frames[1], frames[0]) << out.toStdString();
  EXPECT_EQ(frames[2], frames[0]) << out.toStdString();
}
