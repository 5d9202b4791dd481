// The sector editor's guards under a real X server with a window manager,
// tried as a new user would (the probe clicks and types with xdotool): the
// description update chosen from its menu without a county stops at message
// 81 with the options panel open on the county box, the box takes the Down
// key, and the next try stops at the unit. The pictures at the default size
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

TEST(RidAVGuards, ThePanelOpensOnTheFaultyControl) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_guards_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                    const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 3", "menu1 1", "msg1 81", "panel1 1", "focus1 ComboBoxJud", "jud 0", "menu2 1",
                             "msg2 82", "focus2 ComboBoxTeritAdm", "cut none", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-guard-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
