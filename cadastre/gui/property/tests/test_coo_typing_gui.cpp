// Keys typed by a user into the parcel coordinates dialog's real window:
// Xvfb with a window manager (openbox), the keys sent by xdotool through the
// X server, and the parcel the dialog handed back on "Ok" read back: North
// into Y and East into X, a decimal comma typed as in a Romanian
// spreadsheet taken as the decimal mark, and the change reported.
#include <gtest/gtest.h>

#include <QDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(CooParcTyped, TypedPointsComeBackOnOk) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/coo_dialogs_probe");
  QString script = QStringLiteral("\"%1\" --type").arg(probe);
  for (const char* step : {"A|500000.25|400000", "B|500020|400000", "C|500020|400020,5"})
    script += QStringLiteral(" \"%1\"").arg(QLatin1String(step));
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_TRUE(lines.contains("ACCEPTED")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(lines.contains("MODIFIED"));
  EXPECT_EQ(lines.filter("POINT "), (QStringList{"POINT A 400000.000 500000.250", "POINT B 400000.000 500020.000",
                                                "POINT C 400020.500 500020.000"}))
      << r.out.toStdString();
}
