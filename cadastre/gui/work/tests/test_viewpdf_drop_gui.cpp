// The title PDF viewer floating in a real window under Xvfb with a window
// manager (openbox): xdotool takes it by the title bar and drops it over the
// editor's panel, where it docks.
#include <gtest/gtest.h>

#include <QDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(ViewPdfDropped, ByTheTitleBarOverTheEditorsPanelItDocks) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/work_windows_probe");
  const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" --drop-viewpdf; rc=$?; "
                                      "kill $wm 2>/dev/null; exit $rc")
                           .arg(probe);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("DOCKED 1")) << r.out.toStdString() << r.err.toStdString();
}
