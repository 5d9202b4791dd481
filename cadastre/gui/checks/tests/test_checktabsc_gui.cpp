// The sector message window under a real X server with a window manager:
// after a run over a small sector table, docked beside its grid and
// floating, and the UAT editor's window floating, at 96 and 144 DPI
// (pictures in tests/checktabsc-shots/ of the build for a person to look
// at; every button of the top bar shown and not cut); the keys typed by xdotool: Enter on a
// message goes to its cell, Delete removes it, Ctrl+F finds a line through
// the tree's find window, Escape stops a second run.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

TEST(CheckTabSCScreen, DockedAndFloatingAtTwoResolutionsAndTypedInto) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/checktabsc_probe"));
  const plovit::test::TRunPictures runPictures(QStringLiteral("checktabsc-shots"));  // this run's own
  const QString shots = runPictures.path();
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    const QString prefix = shots + QStringLiteral("/sc-%1").arg(dpi);
    const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" \"%2\" --type; rc=$?; "
                                        "kill $wm 2>/dev/null; exit $rc")
                             .arg(probe, prefix);
    const auto r = plovit::test::RunScriptUnderX(QStringLiteral("-screen 0 1600x1200x24"), full,
                                     {}, 120000, {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_FONT_DPI=%1").arg(dpi)});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList p = l.split(u' ');
      if (p[0] == QStringLiteral("CTL")) {
        EXPECT_EQ(p[3], QStringLiteral("1")) << "not visible: " << l.toStdString();
        EXPECT_EQ(p[4], QStringLiteral("1")) << "text cut: " << l.toStdString();
      }
    }
    EXPECT_TRUE(out.contains(QString::fromUtf8("CELL 4 2"))) << out.toStdString() << r.err.toStdString();  // the legal area of row 2
    const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("LEFT (\\d+) of (\\d+)")).match(out);
    ASSERT_TRUE(left.hasMatch()) << out.toStdString();
    EXPECT_EQ(left.captured(1).toInt(), left.captured(2).toInt() - 1);
    EXPECT_TRUE(out.contains(QStringLiteral("FOUND 1 "))) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("STOPPED 1 2"))) << out.toStdString();
    for (const char* phase : {"-docked.png", "-floating.png", "-beside.png", "-stopped.png", "-uat.png"}) {
      const QImage shot(prefix + QLatin1String(phase));
      EXPECT_FALSE(shot.isNull()) << phase;
      EXPECT_GE(shot.width(), 600) << phase;
    }
  }
}

}  // namespace
