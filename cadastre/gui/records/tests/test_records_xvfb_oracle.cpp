// The deed dialog (outside and in systematic mode), the contestation dialog
// and the operation dialog with each of its 20 object kinds, under Xvfb with
// a window manager: at their default size, at 96 and 144 DPI, in English and
// Romanian, a picture of each (tests/records_shots of the build) and every control of
// records_screens.txt visible, inside, whole and in the language shown. And a
// deed typed with xdotool: OK saves it and the dialog opened on the saved
// deed shows what was typed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

using namespace plovit;

namespace {

QString Probe() { return QDir::cleanPath(QDir(test::BinDir()).filePath("../tests/records_probe")); }

test::ProcResult UnderWindowManager(const QString& script) {
  return plovit::test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
}

}  // namespace

TEST(RecordsScreens, DialogsInBothLanguagesAtTwoResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString list = QDir(test::SourceDir()).filePath("cadastre/gui/records/tests/records_screens.txt");
  const plovit::test::TRunPictures runPictures(QStringLiteral("records_shots"));  // this run's own
  const QString out = runPictures.path();
  const QString en = QDir(bin).filePath("Plovit-english.lng"), ro = QDir(bin).filePath("Plovit-romana.lng");
  ASSERT_TRUE(QFileInfo::exists(Probe())) << Probe().toStdString();
  QString script;
  for (const auto& [lang, other, tag] : {std::tuple{en, ro, QStringLiteral("en")}, std::tuple{ro, en, QStringLiteral("ro")}})
    for (const char* dpi : {"96", "144"})
      script += QStringLiteral("QT_FONT_DPI=%1 \"%2\" shots \"%3\" \"%4\" \"%5\" \"%6\" %7-%1; ")
                    .arg(QLatin1String(dpi), Probe(), lang, other, list, out, tag);
  script += QStringLiteral("true");
  const test::ProcResult r = UnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString text = QString::fromUtf8(r.out);
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), (2 + 1 + 20) * 4) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

TEST(RecordsTyping, TypedDeedIsSavedAndReadBack) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString file = dir.filePath("deed.ini");
  const QString script = QStringLiteral("\"%1\" type \"%2\" \"1234/B\" \"BNP Pop Ana\"; \"%1\" read \"%2\"")
                             .arg(Probe(), file);
  const test::ProcResult r = UnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  EXPECT_TRUE(out.contains("NUMBER 1234/B\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("AUTHORITY BNP Pop Ana\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("TYPE - Contract de vânzare-cumpărare\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("DATE 09.04.2021\n")) << out.toStdString();
}
