// The filter dialogs under Xvfb with a window manager (the property search
// in its three modes, the attachment criteria in both variants, the update
// criteria among them): at their default size, at 96 and 144 DPI, in
// English and Romanian, a picture of each and every control of
// filters_screens.txt visible, inside, whole and in the language shown
// (pictures in tests/filters_shots of the build). Keys typed with xdotool
// into the authority editor's filter 8: OK saves them and the editor opened
// again shows what was saved; into the property search and the tarla
// search: their sections in "VUD.ini", read by python3's configparser, hold
// the cleaned lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

#include <QProcess>

using namespace plovit;

namespace {

QString Probe() { return QDir::cleanPath(QDir(test::BinDir()).filePath("../tests/filters_probe")); }

test::ProcResult UnderWindowManager(const QString& script) {
  return plovit::test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
}

}  // namespace

TEST(FiltersScreens, DialogsInBothLanguagesAtTwoResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString list = QDir(test::SourceDir()).filePath("cadastre/gui/filters/tests/filters_screens.txt");
  const plovit::test::TRunPictures runPictures(QStringLiteral("filters_shots"));  // this run's own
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
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 14 * 4) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

TEST(FiltersTyping, TypedRowIsSavedAndReadBack) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString script = QStringLiteral("\"%1\" type \"%2\" \"1,1,POP ION\" \"2,1,Pop Ion\" \"3,1,NP\"; \"%1\" read \"%2\"")
                             .arg(Probe(), dir.path());
  const test::ProcResult r = UnderWindowManager(script);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  EXPECT_TRUE(out.contains("CELL 1 1 POP ION\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("CELL 2 1 Pop Ion\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("CELL 3 1 NP\n")) << out.toStdString();
  // Ctrl+A and Ctrl+C in the grid copied the row typed.
  EXPECT_TRUE(out.contains("COPIED ") && out.section("COPIED ", 1).section(u'\n', 0, 0).contains("POP ION|Pop Ion|NP"))
      << out.toStdString();
}

namespace {

// The keys of a section of "VUD.ini" as python3's configparser reads them.
QString ReadSection(const QString& vud, const QString& section, const QString& keys) {
  const char* script = R"PY(
import configparser, sys
c = configparser.ConfigParser(strict=False, interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-16')
s = c[sys.argv[2]]
print('|'.join(repr(s.get(k, '-')) for k in sys.argv[3].split(',')))
)PY";
  QProcess py;
  py.start("python3", {"-c", script, vud, section, keys});
  if (!py.waitForFinished(20000) || py.exitCode() != 0) return QString::fromUtf8(py.readAllStandardError());
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(FiltersTyping, PropertySearchTypedCriteriaAreSaved) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const test::ProcResult r = UnderWindowManager(QStringLiteral("\"%1\" type-imob \"%2\"").arg(Probe(), dir.path()));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  // The repeated line went when the memo was left; the condition is AND.
  EXPECT_EQ(ReadSection(dir.filePath("VUD.ini"), "FormFilterSC setting", "KeepFilter,LstNrTarla,LstPers,LogConditAND"),
            QString::fromUtf8("'1'|'12\\\\r\\\\n7a\\\\r\\\\n'|'Popescu Ştefan\\\\r\\\\n'|'1'"));
}

TEST(FiltersTyping, TarlaSearchTypedCriteriaAreSaved) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const test::ProcResult r = UnderWindowManager(QStringLiteral("\"%1\" type-tarla \"%2\"").arg(Probe(), dir.path()));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << r.err.toStdString();
  EXPECT_EQ(ReadSection(dir.filePath("VUD.ini"), "FormLimUAT setting", "LstNrTarla,LstNrParc,InclDerivParc,InclDerivTarla"),
            QString("'3\\\\r\\\\n5\\\\r\\\\n'|'41\\\\r\\\\n'|'1'|'0'"));
}
