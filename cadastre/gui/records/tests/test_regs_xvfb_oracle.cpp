// The registration dialog (normal and model mode) and the registrations
// window under Xvfb with a window manager: at their default size, at 96 and
// 144 DPI, in English and Romanian, a picture of each (tests/regs_shots of
// the build) and every control of regs_screens.txt visible, inside, whole
// and in the language shown. And a registration typed with xdotool: OK saves
// it and the dialog opened on the saved registration shows what was typed;
// and in the window of a table row, a row edited with the mouse and the
// keyboard and saved into the row's cell; and the file progress window of a
// multiple-cadastre row, its immovable number typed and saved into the row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "InfoDosar.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RegistrationList.h"
#include "RunPictures.h"

using namespace plovit;

namespace {

QString Probe() { return QDir::cleanPath(QDir(test::BinDir()).filePath("../tests/regs_probe")); }

test::ProcResult UnderWindowManager(const QString& script) {
  return plovit::test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
}

}  // namespace

TEST(RegsScreens, WindowsInBothLanguagesAtTwoResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString list = QDir(test::SourceDir()).filePath("cadastre/gui/records/tests/regs_screens.txt");
  const plovit::test::TRunPictures runPictures(QStringLiteral("regs_shots"));  // this run's own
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
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 4 * 4) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

TEST(RegsTyping, TypedRegistrationIsSavedAndReadBack) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString file = dir.filePath("reg.csv");
  // The value: a letter refused, the comma read as the point, rounded to
  // two decimals once left.
  const QString script =
      QStringLiteral("\"%1\" type \"%2\" 4321 1/3 12x34,567; \"%1\" read \"%2\"").arg(Probe(), file);
  const test::ProcResult r = UnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  EXPECT_TRUE(out.contains("APPNO 4321\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("QUOTA 1/3\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("PERSONS 2\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("DEED ")) << out.toStdString();
  EXPECT_TRUE(out.contains("VALUE 1234.57\n")) << out.toStdString();
}

TEST(RegsTyping, WindowRowEditedAndSavedIntoTheCell) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString file = dir.filePath("cell.csv");
  const test::ProcResult r = UnderWindowManager(QStringLiteral("\"%1\" window \"%2\" 1/4").arg(Probe(), file));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("EDITED")) << out.toStdString() << r.err.toStdString();
  ASSERT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  cadastre::TRegistrationList back;
  ASSERT_TRUE(back.LoadFromCsvString(QString::fromUtf8(f.readAll()), u','));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetRegistration(0).Quota, QStringLiteral("1/4"));
  EXPECT_EQ(back.GetRegistration(0).CountRefPers(), 2);
}

TEST(RegsTyping, FileProgressTypedIntoItsWindowIsSavedIntoTheRow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString file = dir.filePath("info.csv");
  const test::ProcResult r = UnderWindowManager(QStringLiteral("\"%1\" infodos \"%2\" 123456").arg(Probe(), file));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  plovit::cadastre::TInfoDosar back;
  ASSERT_TRUE(back.LoadFromCsvString(QString::fromUtf8(f.readAll()), u','));
  EXPECT_EQ(back.NrIE, "123456");
  EXPECT_EQ(back.NrCF, "123456");
  EXPECT_EQ(back.NrCad, "123456");
}

// The deed list takes "Verdana" for the program's default family where the
// system has it, and the family of the font settings otherwise. The system's
// fonts are a fontconfig setting of the test's own: a copy of a shipped font,
// named "Verdana" by the setting or left as it is.
TEST(RegsFonts, TheDeedListTakesVerdanaForTheDefaultFamilyWhereInstalled) {
  PLOVIT_REQUIRE_TOOL("fc-match");
  QTemporaryDir dir;
  const QString fonts = dir.filePath("fonts");
  ASSERT_TRUE(QDir().mkpath(fonts));
  const QString shipped = QString::fromUtf8(test::Run("fc-match", {"-f", "%{file}", "DejaVu Sans"}).out);
  ASSERT_TRUE(QFileInfo(shipped).isFile()) << shipped.toStdString();
  ASSERT_TRUE(QFile::copy(shipped, fonts + "/stand-in.ttf"));
  const auto conf = [&](const QString& name, bool verdana) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const QString rename = QStringLiteral(
        "<match target=\"scan\"><test name=\"file\" compare=\"contains\"><string>stand-in</string></test>"
        "<edit name=\"family\" mode=\"assign_replace\"><string>Verdana</string></edit></match>");
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig><cachedir>%1/cache-%2</cachedir><dir>%3</dir>%4</fontconfig>\n")
                .arg(dir.path(), name, fonts, verdana ? rename : QString())
                .toUtf8());
    return path;
  };
  const QString with = conf("with.conf", true), without = conf("without.conf", false);
  ASSERT_TRUE(test::Run("fc-list", {}, {}, 60000, {"FONTCONFIG_FILE=" + with}).out.contains("Verdana"));
  ASSERT_FALSE(test::Run("fc-list", {}, {}, 60000, {"FONTCONFIG_FILE=" + without}).out.contains("Verdana"));
  struct Case {
    bool verdana;
    const char* family;  // of the font settings; empty: the default
    const char* want;
  };
  for (const Case& c : {Case{true, "", "Verdana"}, Case{false, "", "MS Reference Sans Serif"},
                        Case{true, "DejaVu Serif", "DejaVu Serif"}}) {
    SCOPED_TRACE(std::string(c.verdana ? "with Verdana, " : "without, ") + c.family);
    const QStringList env{"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + (c.verdana ? with : without)};
    const test::ProcResult r = test::Run(Probe(), {"deedfont", QString::fromUtf8(c.family)}, {}, 60000, env);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("DEEDFONT " + QByteArray(c.want) + "\n")) << r.out.toStdString() << r.err.toStdString();
  }
}
