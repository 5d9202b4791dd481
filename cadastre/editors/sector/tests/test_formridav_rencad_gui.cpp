// The cadastral renumbering dialog under a real X server with a window
// manager, tried as a new user would (the probe types with xdotool): Ctrl+R
// opens it on a sector of twelve properties, every control whole; the band
// width typed, Enter asks the start number, "1" and Enter number the bands
// from the top-left corner and Alt+S saves: the table comes back sorted,
// each data sheet renamed after its property's new identifier. Pictures at
// the default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RenCadUse, RenumberedByBandsAndSavedIntoTheTable) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/rencad_probe");
  const test::TRunPictures pictures(QStringLiteral("sector-shots"));  // this run's own
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] : {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    QTemporaryDir dir;
    const QString res = dir.filePath(QStringLiteral("result.txt"));
    const QString script =
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\" \"%6\"; echo RC=$?")
            .arg(probe, dir.path(), shots, suffix, res, test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    // Places 0..3 are the top row left to right, 4..7 the middle, 8..11 the
    // bottom: the serpentine gives 1-4, then 8-5 from the right, then 9-12.
    for (const char* line : {"title Renumerotare_cadastrală_imobile", "renum &Renumerotaţi", "cut none", "count 12",
                             "width 35", "numbered 1", "ids 1,2,3,4,5,6,7,8,9,10,11,12",
                             "sheets 0,1,2,3,7,6,5,4,8,9,10,11", "current 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/rencad-" + suffix + ".png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
