// The previews of the sector editor's current row under a real X server with
// a window manager, tried as a new user would (the probe types with
// xdotool): Ctrl+Q opens the title's scan found in the deeds folder, Ctrl+W
// and Ctrl+E stop at message 7 without an authorised person, the preview
// menu opens whole on the screen with its five items and its register item
// chosen with Enter asks the same. The pictures of the window and the menu
// at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVPrev, TheCtrlKeysAndThePreviewMenu) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_prev_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                  const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 3", "ctrlq TP_17.pdf", "asked0 0", "ctrlw 7", "ctrle 7", "menu 1", "items 5", "enabled PrevDocFisaImob1,PrevDocPagRegistru1,PrevTitlu1",
                             "menuinside 1", "menureg 7", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-prev-" + suffix + ".png").size(), 0);
    EXPECT_GT(QFileInfo(shots + "/ridav-prevmenu-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
