// Keys typed by a user into the text-attribute report's real window: Xvfb
// with a window manager (openbox), the keys sent by xdotool through the X
// server: Ctrl+A and Ctrl+C copy the whole report (the wrapped value with
// its line break and TAB quoted as one cell), Escape closes it, and the
// closed report has written its placement and column widths.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(RapAtribTyped, SelectAllCopyAndEscape) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/work_windows_probe");
  const QString ini = dir.filePath("Plovit.ini");
  const QString script = QStringLiteral("\"%1\" --type-rapatrib \"%2\"").arg(probe, ini);
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_TRUE(out.contains("CLOSED")) << out.toStdString() << r.err.toStdString();
  QString copied;
  for (const QString& l : out.split('\n'))
    if (l.startsWith("COPIED ")) copied = l.mid(7);
  EXPECT_TRUE(copied.contains("NumeProp")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("Pop Ion\\nPop Maria")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("SupMas\\t1500 mp")) << copied.toStdString();
  const QString settings = plovit::test::PyIniSection(ini, "FormRapAtrib setting");
  EXPECT_TRUE(settings.contains("GridAtrib3=")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("Bottom=")) << settings.toStdString();
}
