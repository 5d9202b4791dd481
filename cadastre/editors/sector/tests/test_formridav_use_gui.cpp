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
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVUse, SectorNumberDialogFromTheEditorsDrawingMenu) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                             const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 3", "block 1", "nrsc 1", "cut none", "escape 1", "closed 1", "bar-cut none",
                             "viewtp 1", "openmenu Arată_în_dosar|Deschise_recent|-|Închide_fişier",
                             "openmenu-escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("dialog Desenarea"))) << text.toStdString();
    for (const char* png : {"ridav-gsc-", "ridav-drawmenu-", "ridav-nrsc-", "ridav-openmenu-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  });
}

}  // namespace
}  // namespace plovit::cadastre
