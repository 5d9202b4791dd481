// The sector editor's contests file and works register menu under a real X
// server with a window manager, tried as a new user would (the probe clicks
// and types with xdotool): the save menu opened on its arrow, the contests
// item clicked, the name typed into the save dialog; the file is read by
// python3's csv with utf-8-sig. The register button's menu opens beside the
// work number and shuts with Escape; nothing of the options panel is cut.
// The pictures at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVDocsUse, ContestsFileTypedIntoTheSaveDialogAndTheRegisterMenu) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ridav_docs_probe");
  const QString shots = QDir::cleanPath(test::BinDir() + "/../tests/sector-shots");
  QDir().mkpath(shots);
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] : {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    QTemporaryDir dir;
    const QString res = dir.filePath(QStringLiteral("result.txt"));
    const QString script =
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\"; echo RC=$?").arg(probe, dir.path(), shots, suffix, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"rows 3", "menu 1", "item Salvaţi_contestaţii_pentru_eTerra_...",
                             "dialog Salvează_contestaţii_în_fişier_pentru_eTerra", "typed 1", "written 1",
                             "regbutton 1", "cut none", "regescape 1", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("regmenu 1"))) << text.toStdString();
    const test::ProcResult py = test::Run(
        "/usr/bin/python3",
        {"-c",
         "import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
         "print(len(rows), rows[0][:2], [r[5] for r in rows[2:]], [r[7] for r in rows[2:]])",
         dir.filePath("eterra.csv")});
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed().toStdString(), "4 ['sep', 'here'] ['POP1', 'POP2'] ['702', '702']")
        << py.err.toStdString();
    for (const char* png : {"ridav-savemenu-", "ridav-contestdlg-", "ridav-optpanel-", "ridav-regmenu-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
