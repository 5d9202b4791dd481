// The year of construction typed by a user into the building mention
// dialog's real window: Xvfb with a window manager (openbox), xdotool ticks
// "Anul construirii", types a year into the "yyyy" picker and steps it up with
// the Up key; the mention handed back on "Salvaţi menţiunea" holds that year.
#include <gtest/gtest.h>

#include <QDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(MentConstrTyped, TheYearPickerTakesATypedYearAndTheUpKey) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/property_dialogs_probe");
  const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" --type-year 1987; rc=$?; "
                                      "kill $wm 2>/dev/null; exit $rc")
                           .arg(probe);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  QString mention;
  for (const QString& l : QString::fromUtf8(r.out).split('\n'))
    if (l.startsWith("MENTION ")) mention = l.mid(8);
  EXPECT_TRUE(mention.contains("Anul construirii: 1988")) << mention.toStdString();
  EXPECT_TRUE(mention.contains("Sc=80")) << mention.toStdString();
}
