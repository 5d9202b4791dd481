// The persons, deeds and property description windows of a table row and
// the bulk windows of a table under Xvfb with a window manager: at their default size, at 96 and 144 DPI, in
// English and Romanian, a picture of each (tests/rowwin_shots of the build)
// and every control of rowwin_screens.txt visible, inside, whole and in the
// language shown. And typed with xdotool, each saved into its row's cell and
// read back here: a person's scanned identity document, a deed's authority,
// a sector property's scanned data sheet, a work's operation type.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

using namespace plovit;

namespace {

QString Probe() { return QDir::cleanPath(QDir(test::BinDir()).filePath("../tests/rowwin_probe")); }

test::ProcResult UnderWindowManager(const QString& script) {
  return plovit::test::RunUnderWindowManager(script, QStringLiteral("1920x1600x24"));
}

// The probe typed into the window; the row's cell it saved.
QString TypedCell(const char* mode, const QString& text) {
  QTemporaryDir dir;
  const QString file = dir.filePath("cell.csv");
  const test::ProcResult r =
      UnderWindowManager(QStringLiteral("\"%1\" %2 \"%3\" \"%4\"").arg(Probe(), QLatin1String(mode), file, text));
  EXPECT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("SAVED")) << mode << ": " << out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST(RowWindowsScreens, WindowsInBothLanguagesAtTwoResolutions) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  const QString bin = test::BinDir();
  const QString list = QDir(test::SourceDir()).filePath("cadastre/gui/property/tests/rowwin_screens.txt");
  const plovit::test::TRunPictures runPictures(QStringLiteral("rowwin_shots"));  // this run's own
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
  EXPECT_EQ(text.count(QStringLiteral("SHOT ")), 9 * 4) << text.toStdString() << r.err.toStdString();
  QStringList bad;
  for (const QString& line : text.split(u'\n'))
    if (line.startsWith(QStringLiteral("BAD "))) bad << line;
  EXPECT_TRUE(bad.isEmpty()) << bad.join(u'\n').toStdString();
}

TEST(RowWindowsTyping, TypedIntoEachWindowIsSavedIntoItsRow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  cadastre::TPersonList persons;
  ASSERT_TRUE(persons.LoadFromCsvString(TypedCell("pers", "ci_popescu.pdf"), u','));
  ASSERT_EQ(persons.Count(), 2);
  EXPECT_EQ(persons.GetPerson(0).ScanFile, "ci_popescu.pdf");
  EXPECT_EQ(persons.GetPerson(1).LastName(), "Ilie");

  cadastre::TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(TypedCell("acte", "BNP Ionescu"), u','));
  ASSERT_EQ(deeds.Count(), 2);
  EXPECT_EQ(deeds.GetDeed(0).Authority, "BNP Ionescu");
  EXPECT_EQ(deeds.GetDeed(0).Number, "1234");

  cadastre::TImobil imob;
  ASSERT_TRUE(imob.LoadFromCsvString(TypedCell("descsc", "fisa_1234.pdf"), u','));
  EXPECT_EQ(imob.FScanFileFisaDate, "fisa_1234.pdf");
  ASSERT_TRUE(imob.GetParcelaTeren());
  EXPECT_EQ(imob.GetParcelaTeren()->CountPoint(), 4);

  cadastre::TImobile work;
  ASSERT_TRUE(work.LoadFromCsvString(TypedCell("desccm", QString()), u','));
  EXPECT_EQ(work.FOperType, 6) << "Prima înregistrare imobil";
}

TEST(RowWindowsTyping, DeedFoundByTypingIsDeletedFromTheRow) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString file = dir.filePath("deeds.csv");
  const test::ProcResult r = UnderWindowManager(QStringLiteral("\"%1\" deldeed \"%2\" 77").arg(Probe(), file));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("FOUND")) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains("ASKED ")) << "the rows question first";
  ASSERT_TRUE(out.contains("SAVED")) << out.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  cadastre::TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(QString::fromUtf8(f.readAll()), u','));
  ASSERT_EQ(deeds.Count(), 1);
  EXPECT_EQ(deeds.GetDeed(0).Number, "1234");
}
