// Keys typed by a user into the property frame's real window: Xvfb with a
// window manager (openbox), the keys and clicks sent by xdotool through the X
// server, and what the model holds afterwards read back: a tarla typed with
// ";" into the land grid stored with "," in the selected property, Modificat
// raised, Tab moving on from the tree, a click on the second property
// selecting it and the add button appending a property after it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(FrameImobTyped, TypedCellsAndTreeCommandsReachTheModel) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/frame_imob_probe");
  const QString out = dir.filePath("frame.txt");
  const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" --type \"%2\"; rc=$?; "
                                      "kill $wm 2>/dev/null; exit $rc")
                           .arg(probe, out);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_TRUE(r.out.contains("DONE")) << r.out.toStdString() << r.err.toStdString();
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains("TARLA 5,6")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("CELL 5,6")) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("MODIFIED 1"));
  EXPECT_TRUE(lines.contains("SELECTED 2"));
  EXPECT_TRUE(lines.contains("COUNT 3"));
  EXPECT_TRUE(lines.contains("CURRENT Imobil 3 - nou")) << lines.join('\n').toStdString();
  // Tab leaves the tree for its tool buttons, in order.
  EXPECT_TRUE(lines.contains("FOCUS ToolButtonAdd ToolButtonDel ToolButtonDown") ||
              lines.contains("FOCUS ToolButtonAdd ToolButtonDel ToolButtonUp"))
      << lines.join('\n').toStdString();
}

// The land-use list of the land grid ("CC - curţi construcţii" ...), its
// cell narrower than its items, opened with a click as a user does, on a
// 1366x768 screen at scale 1 and 1.5: the list is as wide as its widest
// item's text (and lies on the screen), no item cut after its code.
TEST(FrameImobTyped, TheLandUseListIsAsWideAsItsWidestItem) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/frame_imob_probe");
  QDir().mkpath(plovit::test::BinDir() + "/../tests/landuse_shots");
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    const QString shot = QDir::cleanPath(plovit::test::BinDir() + "/../tests/landuse_shots/landuse-" + scale + ".png");
    const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" --landuse \"%2\"; rc=$?; "
                                        "kill $wm 2>/dev/null; exit $rc")
                             .arg(probe, shot);
    const auto r = plovit::test::RunScriptUnderX("-screen 0 1366x768x24", full, {}, 120000,
                                                 {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    ASSERT_TRUE(out.contains("DONE")) << out.toStdString() << r.err.toStdString();
    const QStringList f = out.mid(out.indexOf("LIST ")).section('\n', 0, 0).split(' ');
    ASSERT_EQ(f.size(), 6) << out.toStdString();
    const int width = f[1].toInt(), left = f[2].toInt(), right = f[3].toInt(), widest = f[4].toInt(),
              screen = f[5].toInt();
    EXPECT_GE(width, widest) << out.toStdString();
    EXPECT_GE(left, 0) << out.toStdString();
    EXPECT_LE(right, screen) << out.toStdString();
  }
}
