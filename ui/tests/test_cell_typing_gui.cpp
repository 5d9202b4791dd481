// Keys and clicks of a user on the list and date cells of a grid in a real
// window: Xvfb with a window manager, the keys and the mouse of xdotool
// through the X server. Typed letters choose the list's entry as one word,
// the open list's choice by the arrow keys and Enter or by a click reaches
// the cell, a long list opened by a click on its box takes the item clicked,
// and a day typed digit by digit is the date's day.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(CellTypingXvfb, ListAndDateCellsTakeWhatIsTypedAndClicked) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir(plovit::test::BinDir()).filePath("../tests/ui_cell_typing_probe");
  const QString script =
      QStringLiteral(
          "o=$(mktemp); \"%1\" > \"$o\" 2>&1 & p=$!; "
          "pl_until 30 'the probe to show its cells' grep -q READY \"$o\" || exit 1; "
          "pl_pidwin $p || exit 1; pl_focus \"$w\" || exit 1; "
          "at() { sed -n \"s/^CELL $1 $2 //p\" \"$o\"; }; "
          "click() { pl_xdo mousemove --sync $(at $1 $2) click 1; }; "
          "items() { grep -c '^ITEM' \"$o\"; }; boxes() { grep -c '^BOX' \"$o\"; }; "
          // Row 1: the letters C, L typed on the cell, then Enter.
          "click 1 1 && pl_xdo type --delay 40 'CL' && pl_xdo key Return; "
          // Row 2: the list opened with F4, two rows down, Enter.
          "click 1 2 && pl_xdo key F2 && pl_xdo key F4 && pl_until 20 'the open list' pl_is 1 items && "
          "pl_xdo key Down Down Return; "
          // Row 3: the list opened, its fourth item clicked.
          "click 1 3 && pl_xdo key F2 && pl_xdo key F4 && pl_until 20 'the list open again' pl_is 2 items && "
          "pl_xdo mousemove --sync $(sed -n 's/^ITEM //p' \"$o\" | tail -1) click 1; "
          // The dates: a day typed on the cell; a day and a month typed after F2.
          "click 2 1 && pl_xdo type --delay 40 '15' && pl_xdo key Return; "
          "click 2 2 && pl_xdo key F2 && pl_xdo type --delay 40 '0906' && pl_xdo key Return; "
          // The long list on an empty cell: its box shown with F2, the list
          // opened by a click on the box, its fourth item clicked.
          "click 3 3 && pl_xdo key F2 && pl_until 20 'the list box' pl_is 1 boxes && "
          "pl_xdo mousemove --sync $(sed -n 's/^BOX //p' \"$o\" | tail -1) click 1 && "
          "pl_until 20 'the long list open' pl_is 3 items && "
          "pl_xdo mousemove --sync $(sed -n 's/^ITEM //p' \"$o\" | tail -1) click 1; "
          // Again on a cell holding an item from the list's middle: the
          // fourth of the rows in view clicked.
          "click 3 1 && pl_xdo key F2 && pl_until 20 'the list box again' pl_is 2 boxes && "
          "pl_xdo mousemove --sync $(sed -n 's/^BOX //p' \"$o\" | tail -1) click 1 && "
          "pl_until 20 'the long list open again' pl_is 4 items && "
          "pl_xdo mousemove --sync $(sed -n 's/^ITEM //p' \"$o\" | tail -1) click 1; "
          "pl_close \"$w\" $p 30; cat \"$o\"; rm -f \"$o\"")
          .arg(probe);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(script, QStringLiteral("1024x768x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
  const struct {
    const char* line;
    const char* what;
  } expected[] = {{"TEXT 1 1 CL", "the letters CL typed"},
                  {"TEXT 1 2 CC", "two rows down in the open list and Enter"},
                  {"TEXT 1 3 CF", "the fourth item clicked"},
                  {"TEXT 2 1 15.03.2024", "the day 15 typed"},
                  {"TEXT 2 2 09.06.2024", "the day and month 0906 typed after F2"},
                  {"TEXT 3 3 Tip act 004", "the long list opened by a click on its box, the fourth item clicked"}};
  for (const auto& e : expected)
    EXPECT_TRUE(lines.contains(QString::fromUtf8(e.line))) << e.what << "\n" << r.out.toStdString() << r.err.toStdString();
  // The long list opened again from the middle: the row clicked taken.
  const QStringList want = lines.filter(QRegularExpression("^WANT "));
  ASSERT_EQ(want.size(), 2) << r.out.toStdString();
  EXPECT_TRUE(lines.contains("TEXT 3 1 " + want[1].mid(5))) << want[1].toStdString() << "\n" << r.out.toStdString();
  // The long list opened within its drop-down count of rows, both times.
  const QStringList rows = lines.filter(QRegularExpression("^LISTROWS "));
  EXPECT_EQ(rows.size(), 2) << r.out.toStdString();
  for (const QString& l : rows) EXPECT_LE(l.section(u' ', 1, 1).toInt(), l.section(u' ', 3, 3).toInt()) << l.toStdString();
}
