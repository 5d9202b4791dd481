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
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVDocsUse, ContestsFileTypedIntoTheSaveDialogAndTheRegisterMenu) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_docs_probe", [&](const QTemporaryDir& dir, const QString& shots, const char* suffix,
                                                  const test::ProcResult& r, const QString& text) {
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
  });
}

}  // namespace
}  // namespace plovit::cadastre
