// The window tests' X server types every Romanian letter and mark the tests
// type on a key of its own: xdotool finds each in the keyboard map and never
// maps a spare key for it (a map that changes while a program reads it loses
// the letter). What a real client hears is read back with xev.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(TestXServerKeys, RomanianLettersAndMarksArriveOnKeysOfTheirOwn) {
  for (const char* tool : {"Xvfb", "xdotool", "xev"}) PLOVIT_REQUIRE_TOOL(tool);
  // The characters, and the key names a client reads for them.
  const QString text = QString::fromUtf8("ăĂâÂîÎșȘşŞțȚţŢ„”“’«»°§×·…—–→²±");
  const QStringList names = {"abreve", "Abreve", "acircumflex", "Acircumflex", "icircumflex", "Icircumflex",
                             "U0219", "U0218", "scedilla", "Scedilla", "U021B", "U021A", "tcedilla", "Tcedilla",
                             "doublelowquotemark", "rightdoublequotemark", "leftdoublequotemark",
                             "rightsinglequotemark", "guillemotleft", "guillemotright", "degree", "section",
                             "multiply", "periodcentered", "ellipsis", "emdash", "endash", "rightarrow",
                             "twosuperior", "plusminus"};
  ASSERT_EQ(text.size(), names.size());
  const QString script =
      QStringLiteral("o=$(mktemp); xev -event keyboard > \"$o\" 2>&1 & x=$!; "
                     "pl_win 'Event Tester' && pl_xdo windowfocus --sync \"$w\" && pl_xdo type --delay 20 '%1' && "
                     "pl_until 30 'xev to hear the last key' grep -q 'keysym 0xb1, plusminus' \"$o\"; "
                     "kill $x 2>/dev/null; wait $x 2>/dev/null; cat \"$o\"; rm -f \"$o\"; true")
          .arg(text);
  const plovit::test::ProcResult r = plovit::test::RunScriptUnderX(QStringLiteral("-screen 0 800x600x24"), script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  // A spare key mapped for a letter shows as a mapping change and as the
  // letter's code-point name (U015E) in place of its own.
  EXPECT_FALSE(out.contains(QStringLiteral("MappingNotify"))) << out.toStdString();
  QStringList heard;
  const QRegularExpression press(QStringLiteral("KeyPress event[^\\n]*\\n[^\\n]*\\n[^\\n]*keysym 0x[0-9a-f]+, (\\w+)\\)"));
  for (auto it = press.globalMatch(out); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (name != QLatin1String("Shift_L")) heard << name;
  }
  EXPECT_EQ(heard, names) << r.err.toStdString() << out.left(3000).toStdString();
}
