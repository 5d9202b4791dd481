// A new work's land outline typed into the coordinates dialog's real grid
// under an X server with a window manager (gencp_coords_probe), then Ctrl+S
// with the name typed into the save dialog; the saved CPxml file, read by
// python3's xml, holds the typed points under their names.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

TEST(GenCPCoordsRun, AnOutlineTypedIntoTheGridIsSavedUnderItsNames) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/gencp_coords_probe");
  QTemporaryDir dir;
  const QString work = dir.filePath("Lucrare.cpxml"), res = dir.filePath("result.txt");
  const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"; echo RC=$?")
                             .arg(probe, dir.filePath("VUD.ini"), plovit::test::BinDir() + "/Plovit-romana.lng", work,
                                  dir.filePath("coords.png"), res);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"), QStringList{"PLOVIT_RUNTIME_DIR=" + dir.path()}, 180000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (const char* step : {"land", "typed", "outline", "save"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step))))
        << step << "\n" << lines.join(u'\n').toStdString() << "\n" << r.err.toStdString();
  const QString py = QStringLiteral(
      "import sys, xml.etree.ElementTree as E\n"
      "r = E.parse(sys.argv[1]).getroot()\n"
      "for p in r.iter():\n"
      "    if p.tag.split('}')[-1] == 'Points':\n"
      "        v = {c.tag.split('}')[-1]: (c.text or '') for c in p}\n"
      "        c = sorted([float(v.get('X', 'nan')), float(v.get('Y', 'nan'))])\n"
      "        print('%s %.3f %.3f' % (v.get('NO', ''), c[0], c[1]))\n");
  const plovit::test::ProcResult x = plovit::test::Run("python3", {"-c", py, work}, {}, 60000);
  ASSERT_EQ(x.exitCode, 0) << x.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(x.out).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{"P1 392000.000 585000.000", "P2 392025.000 585000.000", "P3 392025.500 585040.000",
                         "P4 392000.000 585040.000"}))
      << lines.join(u'\n').toStdString();
}

}  // namespace

namespace {

// A building's outline loaded from a points file through "Încărcaţi...": the
// open dialog (titled in Romanian) takes the file's name typed and Enter, and
// the grid shows the file's points under their names, North before East as
// the file holds them.
TEST(GenCPCoordsRun, ABuildingsOutlineIsLoadedFromAPointsFile) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/gencp_coords_probe");
  QTemporaryDir dir;
  const QString work = dir.filePath("Lucrare.cpxml"), res = dir.filePath("result.txt"),
                points = dir.filePath("Constructie.csv");
  {
    QFile f(points);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("C101,585010,392005\nC102,585010,392015\nC103,585020,392015.5\nC104,585020,392005\n");
  }
  const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\" \"%7\"; echo RC=$?")
                             .arg(probe, dir.filePath("VUD.ini"), plovit::test::BinDir() + "/Plovit-romana.lng", work,
                                  dir.filePath("coords.png"), res, points);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"), QStringList{"PLOVIT_RUNTIME_DIR=" + dir.path()}, 240000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  const QString all = lines.join(u'\n') + u'\n' + QString::fromUtf8(r.err);
  for (const char* step : {"land", "outline", "building", "load-enabled", "open-dialog", "loaded", "building-outline"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  const QStringList title = lines.filter(QRegularExpression("^open-title "));
  ASSERT_EQ(title.size(), 1) << all.toStdString();
  EXPECT_TRUE(title[0].contains(QString::fromUtf8("Selectează fişierul cu coordonate"))) << title[0].toStdString();
  EXPECT_FALSE(title[0].contains("Select file")) << title[0].toStdString();
  const QStringList loaded = lines.filter(QRegularExpression("^loaded "));
  ASSERT_EQ(loaded.size(), 1) << all.toStdString();
  const QStringList rows = loaded[0].mid(7).split(QStringLiteral("; "));
  ASSERT_EQ(rows.size(), 4) << loaded[0].toStdString();
  const char* expect[][3] = {{"C101", "585010", "392005"}, {"C102", "585010", "392015"},
                             {"C103", "585020", "392015.5"}, {"C104", "585020", "392005"}};
  for (int i = 0; i < 4; ++i) {
    const QStringList c = rows[i].split(u' ');
    ASSERT_EQ(c.size(), 3) << rows[i].toStdString();
    EXPECT_EQ(c[0], QLatin1String(expect[i][0]));
    // The grid's texts in the interface's number format (a decimal comma or point).
    EXPECT_DOUBLE_EQ(QString(c[1]).replace(u',', u'.').toDouble(), QString::fromLatin1(expect[i][1]).toDouble()) << rows[i].toStdString();
    EXPECT_DOUBLE_EQ(QString(c[2]).replace(u',', u'.').toDouble(), QString::fromLatin1(expect[i][2]).toDouble()) << rows[i].toStdString();
  }
}

}  // namespace
