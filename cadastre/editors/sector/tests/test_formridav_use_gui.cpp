// The sector editor under a real X server with a window manager, tried as a
// new user would (the probe clicks with xdotool): a "GSC" start fills the
// table from the drawing, the menu of "Salvează în desen" opens on its arrow,
// its item opens the sector-number dialog over the sector's contour, which
// shows every control whole and shuts with Escape; the title button of the
// bottom bar, whole, pressed with the mouse; the open button's menu opened
// on its arrow, its four entries, left with Escape. The pictures at the
// default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVUse, SectorNumberDialogFromTheEditorsDrawingMenu) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ridav_probe");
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
    for (const char* line : {"rows 3", "block 1", "nrsc 1", "cut none", "escape 1", "closed 1", "bar-cut none",
                             "viewtp 1", "openmenu Arată_în_Explorer|Deschise_recent|-|Închide_fişier",
                             "openmenu-escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("dialog Desenarea"))) << text.toStdString();
    for (const char* png : {"ridav-gsc-", "ridav-drawmenu-", "ridav-nrsc-", "ridav-openmenu-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
