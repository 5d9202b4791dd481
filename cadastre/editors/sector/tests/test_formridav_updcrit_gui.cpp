// The update of sector rows from exchange files under a real X server with
// a window manager, tried as a new user would (the probe clicks and types
// with xdotool): the criteria dialog of the update shown whole, a box ticked
// with the mouse, Enter applying it and the rows updated in one undo step,
// Escape cancelling a second update. The pictures at the default size at
// scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(UpdCritUse, TheCriteriaDialogOfAnUpdateTriedAsAUserWould) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("updcrit_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                               const test::ProcResult& r, const QString& text) {
    for (const char* line : {"added 101,102", "criteria 1", "cut none", "ticked 1", "updated 1", "steps 1",
                             "escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/updcrit-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
