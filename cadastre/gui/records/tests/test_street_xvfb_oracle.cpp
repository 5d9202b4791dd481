// The street-name window under Xvfb with a window manager: at its default
// size, at 96 and 144 DPI, in English and Romanian, a picture of each
// (tests/street_shots of the build) and its controls visible, inside, whole
// and in the language shown. And a new name typed with xdotool beside a
// street, then "Înlocuiţi": the table holds the normalised new street and no
// longer the old one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "PlovitTest.h"
#include "RegistersFixture.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

using namespace plovit;

namespace {

QString Probe() { return QDir::cleanPath(QDir(test::BinDir()).filePath("../tests/street_probe")); }
QString Regs() { return test::RegistersFixtureDir() + QStringLiteral("/utf16"); }

}  // namespace

TEST(StreetScreens, WindowInBothLanguagesAtTwoResolutions) {
  for (const char* tool : {"Xvfb", "openbox", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = test::BinDir();
  const plovit::test::TRunPictures runPictures(QStringLiteral("street_shots"));  // this run's own
  const QString out = runPictures.path();
  const QString en = QDir(bin).filePath("Plovit-english.lng"), ro = QDir(bin).filePath("Plovit-romana.lng");
  ASSERT_TRUE(QFileInfo::exists(Probe())) << Probe().toStdString();
  QString script;
  for (const auto& [lang, other, tag] : {std::tuple{en, ro, QStringLiteral("en")}, std::tuple{ro, en, QStringLiteral("ro")}})
    for (const char* dpi : {"96", "144"})
      script += QStringLiteral("QT_FONT_DPI=%1 \"%2\" shots \"%3\" \"%4\" \"%5\" \"%6\" %7-%1; ")
                    .arg(QLatin1String(dpi), Probe(), Regs(), lang, other, out, tag);
  script += QStringLiteral("true");
  const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString text = QString::fromUtf8(r.out);
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 4) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

// On a small screen at a scale of one and a half the window is fitted into
// the screen with its controls whole.
TEST(StreetScreens, WindowFitsASmallScreenScaledByOneAndAHalf) {
  for (const char* tool : {"Xvfb", "openbox", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = test::BinDir();
  const plovit::test::TRunPictures runPictures(QStringLiteral("street_shots_small"));
  const QString en = QDir(bin).filePath("Plovit-english.lng"), ro = QDir(bin).filePath("Plovit-romana.lng");
  ASSERT_TRUE(QFileInfo::exists(Probe())) << Probe().toStdString();
  const QString script = QStringLiteral("QT_SCALE_FACTOR=1.5 \"%1\" shots \"%2\" \"%3\" \"%4\" \"%5\" ro-x1.5")
                             .arg(Probe(), Regs(), ro, en, runPictures.path());
  const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1366x768x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString text = QString::fromUtf8(r.out);
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 1) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

TEST(StreetTyping, TypedNewNameReplacesTheStreetInTheTable) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString script = QStringLiteral("\"%1\" type \"%2\" \"bulevardul eroilor\"").arg(Probe(), Regs());
  const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  EXPECT_TRUE(out.contains("TYPED Bdul. Eroilor\n")) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains("STREET Bdul. Eroilor\n")) << out.toStdString();
  EXPECT_FALSE(out.contains("STREET Str. Unirii\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("STREET Str. Horea\n")) << "a street not named stays: " << out.toStdString();
}
