// The pages and dialogs of this library under Xvfb with a window manager, in
// English and Romanian, at 96 and 144 DPI: a picture of each, and each
// control named in pages2_screens.txt visible, inside its page, its text
// whole, with no text of the other language. The pictures stay in the build
// folder (tests/pages2_shots) for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

using namespace plovit;

TEST(Pages2Screens, EveryPageInBothLanguagesAtTwoResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString probe = QDir::cleanPath(QDir(bin).filePath("../tests/pages2_shot_probe"));
  const QString list = QDir(test::SourceDir()).filePath("cadastre/gui/options/documentation/tests/pages2_screens.txt");
  const plovit::test::TRunPictures runPictures(QStringLiteral("pages2_shots"));  // this run's own
  const QString out = runPictures.path();
  const QString en = QDir(bin).filePath("Plovit-english.lng"), ro = QDir(bin).filePath("Plovit-romana.lng");
  ASSERT_TRUE(QFileInfo::exists(probe)) << probe.toStdString();
  ASSERT_TRUE(QFileInfo::exists(list)) << list.toStdString();
  QString script = QStringLiteral("pl_openbox || exit 1; ");
  for (const auto& [lang, other, tag] : {std::tuple{en, ro, QStringLiteral("en")}, std::tuple{ro, en, QStringLiteral("ro")}})
    for (const char* dpi : {"96", "144"})
      script += QStringLiteral("QT_FONT_DPI=%1 \"%2\" \"%3\" \"%4\" \"%5\" \"%6\" %7-%1; ")
                    .arg(QLatin1String(dpi), probe, lang, other, list, out, tag);
  script += QStringLiteral("kill $wm 2>/dev/null; exit 0");
  const test::ProcResult r = test::RunScriptUnderX("-screen 0 1920x1600x24", script, {},
                                       60000, {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << script.toStdString() << "\n" << r.out.toStdString() << r.err.toStdString();
  const QString text = QString::fromUtf8(r.out);
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 4 * 9) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

// The table dialog on a 1366 x 768 screen under a window manager: with every
// default layout its frame stays inside the screen and the table's last
// column can be brought into view, the widest layouts included.
TEST(Pages2Screens, TableDialogFitsASmallScreenWithEveryColumnReachable) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString probe = QDir::cleanPath(QDir(bin).filePath("../tests/pages2_shot_probe"));
  const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" --cfgtab-fit \"%2\"; rc=$?; "
                                        "kill $wm 2>/dev/null; exit $rc")
                             .arg(probe, QDir(bin).filePath("Plovit-romana.lng"));
  const test::ProcResult r = test::RunScriptUnderX("-screen 0 1366x768x24", script, {},
                                       60000, {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  int tables = 0, widest = 0;
  for (const QString& line : QString::fromUtf8(r.out).split(u'\n')) {
    const QStringList p = line.split(u' ');
    if (p.size() < 5 || p[0] != QStringLiteral("CFGTAB")) continue;
    ++tables;
    widest = std::max(widest, p[2].toInt());
    EXPECT_EQ(p[3], QStringLiteral("1")) << "outside the screen: " << line.toStdString();
    EXPECT_EQ(p[4], QStringLiteral("1")) << "last column out of reach: " << line.toStdString();
  }
  EXPECT_EQ(tables, 18) << r.out.toStdString() << r.err.toStdString();
  EXPECT_GT(widest, 1366) << "no layout wider than the screen: the sideways scrolling went untested";
}
