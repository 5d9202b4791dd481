// The hints of a dialog in the program's hint window, in a real window under
// Xvfb with a window manager: the pointer comes onto a button and its hint
// shows the hint pause later; moved on to the next button while that hint is
// up, the next hint shows after the short pause.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "HintWindows.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(HintPauseXvfb, AHintComesThePauseAfterThePointerCameOntoItsControl) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir(plovit::test::BinDir()).filePath("../tests/ui_hint_pause_probe");
  const QString script =
      QStringLiteral(
          "o=$(mktemp); \"%1\" > \"$o\" 2>&1 & p=$!; "
          "pl_until 30 'the probe to show its buttons' grep -q READY \"$o\" || exit 1; "
          "pl_win 'Hint pause probe' || exit 1; pl_focus \"$w\" || exit 1; "
          "at() { sed -n \"s/^BUTTON $1 //p\" \"$o\"; }; "
          "pl_xdo mousemove --sync $(sed -n 's/^REST //p' \"$o\") && "
          "pl_xdo mousemove --sync $(at A) && pl_until 20 'the hint of A' grep -q '^HINT A' \"$o\" && "
          "pl_xdo mousemove --sync $(at B) && pl_until 20 'the hint of B' grep -q '^HINT B' \"$o\"; "
          "pl_close \"$w\" $p 30; grep '^HINT' \"$o\"; rm -f \"$o\"")
          .arg(probe);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(script, QStringLiteral("1024x768x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  const auto ms = [&out](const char* name) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("HINT %1 (\\d+)").arg(name)).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  const int a = ms("A"), b = ms("B");
  ASSERT_GE(a, 0) << out.toStdString() << r.err.toStdString();
  ASSERT_GE(b, 0) << out.toStdString() << r.err.toStdString();
  EXPECT_GE(a, plovit::ui::ApplicationHints().HintPause);
  EXPECT_GE(b, plovit::ui::ApplicationHints().HintShortPause);
  EXPECT_LT(b, a);
}
