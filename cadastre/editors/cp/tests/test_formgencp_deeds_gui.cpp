// The CP editor's deeds frame under a real X server with a window manager,
// tried as a new user would (gencp_deeds_probe): a deed added through the
// deed dialog, edited by a double-click, moved, put among the favourites,
// removed and taken back from them, another deed removed, Ctrl+S; the saved
// CPxml file, read by python3's xml, holds exactly the deeds the grid shows.
// The window's pictures at 1366x768, at scales 1 and 1.5, are kept for a
// person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AncpiTestKit.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

using GenCPDeedsRun = ancpitest::AncpiFixture;

// The deeds of a CPxml file as "number|authority" lines, by python3's xml.
QStringList SavedDeeds(const QString& file) {
  const QString py = QStringLiteral(
      "import sys, xml.etree.ElementTree as E\n"
      "r = E.parse(sys.argv[1]).getroot()\n"
      "for d in r.iter():\n"
      "    if d.tag.split('}')[-1] == 'Deed':\n"
      "        v = {c.tag.split('}')[-1]: (c.text or '') for c in d}\n"
      "        print(v.get('DEEDNUMBER', '') + '|' + v.get('AUTHORITY', ''))\n");
  const test::ProcResult r = test::Run("python3", {"-c", py, file}, {}, 60000);
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(GenCPDeedsRun, DeedsAddedEditedMovedFromFavouritesRemovedAndSavedAsShown) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencp_deeds_probe");
  const test::TRunPictures pictures(QStringLiteral("gencp-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const char* scale : {"1", "1.5"}) {
    QTemporaryDir dir;
    ancpitest::TAncpiWork w;
    ancpitest::FillCpWork(w);
    w.info.NrLucr = QStringLiteral("77");
    TAncpiXmlFile x;
    const QString work = dir.filePath("Lucrare.cpxml");
    ASSERT_TRUE(x.SetAllData(work, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
    {
      QFile f(work);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(x.SaveToBytes());
    }
    const QStringList before = SavedDeeds(work);
    ASSERT_EQ(before.size(), 2);
    const QString png = shots + QStringLiteral("/gencp-deeds-%1.png").arg(scale);
    const QString res = dir.filePath("result.txt");
    QFile::remove(png);
    const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"; echo RC=$?")
                               .arg(probe, work, dir.filePath("VUD.ini"), test::BinDir() + "/Plovit-romana.lng", png, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QStringLiteral("1366x768x24 -dpi 96"),
        QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path()}, 240000);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QString text = lines.join(u'\n');
    for (const char* step : {"add", "edit", "move", "favourite-add", "remove-added", "add-empty", "favourite-take",
                             "remove-first", "save"})
      EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step))))
          << "scale " << scale << ": " << step << "\n" << text.toStdString() << "\n" << r.err.toStdString();
    QStringList shown;
    for (const QString& l : lines)
      if (l.startsWith(QStringLiteral("row "))) shown << l.mid(4);
    // The second deed of the work, then the one taken from the favourites.
    EXPECT_EQ(shown, (QStringList{before.at(1), QStringLiteral("A-901|BNP Marinescu")})) << text.toStdString();
    EXPECT_EQ(SavedDeeds(work), shown) << "the saved file holds exactly the deeds shown";
    EXPECT_TRUE(lines.contains(QStringLiteral("closed 1"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("cut "))) << "scale " << scale << ": the window cuts the deeds frame\n"
                                                        << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("caption-whole 1"))) << "scale " << scale << "\n" << text.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
