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

// A new name without a street type brings the notice of the accepted types:
// a warning whose two buttons say what each does, in the language of the
// file (no Yes, No and Cancel). Its box ticked, "Understood" silences it
// (the second such name brings none and the documentation options keep the
// switch off); "Show it next time too" leaves it on (the second name brings
// it again, nothing is written). At 1366x768, scale 1 and 1.5.
TEST(StreetTyping, TheStreetTypeNoticeSaysWhatEachButtonDoes) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = test::BinDir();
  const plovit::test::TRunPictures runPictures(QStringLiteral("street_notice_shots"));
  const QString en = QDir(bin).filePath("Plovit-english.lng"), ro = QDir(bin).filePath("Plovit-romana.lng");
  struct Case {
    QString lng;
    const char* answer;
    const char* scale;
    QStringList buttons;
    int notices;
    const char* switchState;
  } cases[] = {
      {en, "first", "1", {"Understood", "Show it next time too"}, 1, "false"},
      {en, "other", "1.5", {"Understood", "Show it next time too"}, 2, "none"},
      {ro, "first", "1.5", {QString::fromUtf8("Am înţeles"), QString::fromUtf8("Arată-l şi data viitoare")}, 1, "false"},
      {ro, "other", "1", {QString::fromUtf8("Am înţeles"), QString::fromUtf8("Arată-l şi data viitoare")}, 2, "none"},
  };
  for (const Case& c : cases) {
    const QString tag = QFileInfo(c.lng).baseName() + u'-' + QLatin1String(c.answer) + u'-' + QLatin1String(c.scale);
    SCOPED_TRACE(tag.toStdString());
    const QString shot = QDir(runPictures.path()).filePath(tag + QStringLiteral(".png"));
    const QString script = QStringLiteral("QT_SCALE_FACTOR=%1 \"%2\" notice \"%3\" \"%4\" %5 \"%6\"")
                               .arg(QLatin1String(c.scale), Probe(), Regs(), c.lng, QLatin1String(c.answer), shot);
    const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1366x768x24"));
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    QStringList buttons, bad;
    for (const QString& line : out.split(u'\n')) {
      if (line.startsWith(QStringLiteral("BUTTON "))) buttons << line.mid(7);
      if (line.startsWith(QStringLiteral("BAD "))) bad << line;
    }
    EXPECT_TRUE(bad.isEmpty()) << out.toStdString() << r.err.toStdString();
    QStringList want;
    for (int i = 0; i < c.notices; ++i) want += c.buttons;
    EXPECT_EQ(buttons, want) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("NOTICES %1\n").arg(c.notices))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("SWITCH %1\n").arg(QLatin1String(c.switchState)))) << out.toStdString();
  }
}
