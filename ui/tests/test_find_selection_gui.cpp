// The find and replace window over a grid, in a real window under Xvfb with a
// window manager: the user selects cells in the grid and clicks back into the
// find window, which then reads the selection again ("only in selection"
// ticked for a block of cells, not for a single cell) and has the cursor in
// the text to find.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(FindSelectionXvfb, ReturningToTheFindWindowReadsTheGridsSelection) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir(plovit::test::BinDir()).filePath("../tests/ui_find_selection_probe");
  const QString script =
      QStringLiteral(
          "o=$(mktemp); \"%1\" > \"$o\" 2>&1 & p=$!; "
          "pl_until 30 'the probe to place its windows' grep -q READY \"$o\" || exit 1; "
          "pl_win 'Find selection probe' || exit 1; m=$w; "
          "at() { sed -n \"s/^CELL $1 $2 //p\" \"$o\"; }; note() { sed -n 's/^NOTE //p' \"$o\"; }; "
          "acts() { grep -c '^ACTIVE' \"$o\"; }; more() { [ \"$(acts)\" -gt \"$1\" ]; }; "
          "last() { grep '^ACTIVE' \"$o\" | tail -1; }; "
          // A block of cells selected in the grid, then back to the find window.
          "pl_focus $m || exit 1; pl_xdo mousemove --sync $(at 1 1) click 1 && pl_xdo keydown shift && "
          "pl_xdo mousemove --sync $(at 2 3) click 1 && pl_xdo keyup shift; n=$(acts); "
          "pl_xdo mousemove --sync $(note) click 1 && pl_until 20 'the find window active again' more $n; "
          "echo \"BLOCK $(last)\"; "
          // A single cell selected, then back again.
          "pl_focus $m || exit 1; pl_xdo mousemove --sync $(at 1 1) click 1; n=$(acts); "
          "pl_xdo mousemove --sync $(note) click 1 && pl_until 20 'the find window active once more' more $n; "
          "echo \"CELL $(last)\"; "
          "pl_close $m $p 30; rm -f \"$o\"")
          .arg(probe);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(script, QStringLiteral("1024x768x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lines.contains("BLOCK ACTIVE 1 LabeledEditTextToFind")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(lines.contains("CELL ACTIVE 0 LabeledEditTextToFind")) << r.out.toStdString() << r.err.toStdString();
}
