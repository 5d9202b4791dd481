// The title PDF viewer floating in a real window under Xvfb with a window
// manager (openbox): xdotool takes it by the title bar and drops it over the
// editor's panel, where it docks.
#include <gtest/gtest.h>

#include <QDir>

#include "PlovitTest.h"

TEST(ViewPdfDropped, ByTheTitleBarOverTheEditorsPanelItDocks) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/work_windows_probe");
  const QString full = QStringLiteral("openbox >/dev/null 2>&1 & wm=$!; sleep 1; \"%1\" --drop-viewpdf; rc=$?; "
                                      "kill $wm 2>/dev/null; exit $rc")
                           .arg(probe);
  const auto r = plovit::test::Run("xvfb-run", {"-a", "-s", "-screen 0 1600x1200x24", "sh", "-c", full}, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("DOCKED 1")) << r.out.toStdString() << r.err.toStdString();
}
