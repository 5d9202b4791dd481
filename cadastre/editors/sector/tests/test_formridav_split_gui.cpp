// The split of a sector under a real X server with a window manager, tried
// as a new user would (the probe clicks and types with xdotool): the save
// button's menu opens on its arrow, its item opens "Creare fişiere SCxml"
// with every control whole, the folder typed and Enter write one file per
// sector; opened again, Escape shuts it and writes nothing. Before that the
// comparison's button drops its menu down pressed, Escape releases it, and
// its item compares the table with its own file. The pictures at
// the default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVSplitUse, TheSplitDialogFromTheSaveButtonsMenu) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("split_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                             const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 4", "cmpmenu 1", "cmpdown 1", "cmpup 1", "compare 4/0/0", "dialog Creare_fişiere_SCxml", "cut none", "typed 1", "split 1",
                             "files S4.SCxml,S9.SCxml", "escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialog-stayed"))) << text.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-split-" + suffix + ".png").size(), 0);
    EXPECT_GT(QFileInfo(shots + "/ridav-cmpmenu-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
