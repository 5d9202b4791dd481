// The terrain dialog on the screens a surveyor has: under a real X server
// with a window manager at 1366x768 and 1920x1080, at scale 1.5, in
// Romanian, while its job runs (terrain_probe): its frame lies on the
// screen, title bar included, and no visible control lies outside it, is
// squeezed below its layout, has its text cut or lies under a label
// (LayoutCheck.h); it holds every control of its table
// (tests/data/terrain_window_controls.txt). The pictures stay in tests/terrain-screen-shots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "TestDataDir.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

TEST(TerrainScreen, TheDialogFitsEveryScreen) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = plovit::test::BinDir();
  const QString probe = QDir::cleanPath(bin + "/../tests/terrain_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("terrain-screen-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString request = plovit::test::TestDataDir() + "/../../model/tests/requests/build_points.req";
  for (const char* screen : {"1366x768", "1920x1080"}) {
    const QString where = QStringLiteral(" (%1 at scale 1.5)").arg(QLatin1String(screen));
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(request, dir.filePath("Plovit.$$$")));
    QFile::setPermissions(dir.filePath("Plovit.$$$"), QFile::ReadOwner | QFile::WriteOwner);
    const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" \"%2/Plovit-romana.lng\" \"%3\" \"%4/%5.png\" Escape")
            .arg(probe, bin, dir.path(), shots, QLatin1String(screen)),
        QLatin1String(screen) + QStringLiteral("x24"), {QStringLiteral("QT_SCALE_FACTOR=1.5"),
         "PLOVIT_CONTROLS=" + plovit::test::SourceDir() + "/terrain/gui/tests/data/terrain_window_controls.txt"});
    ASSERT_TRUE(r.finished) << r.err.toStdString() << where.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("WINDOW FormModel3D ")) << out.toStdString() << where.toStdString();
    for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts))
      if (l.startsWith("LAYOUT ") || l.startsWith("MISSING ") || l.startsWith("NOTFRAMED")) ADD_FAILURE() << (l + where).toStdString();
  }
}

}  // namespace
