// The parcel-plan documents of the sector editor under a real X server with
// a window manager, tried as a new user would (the probe types with
// xdotool): the save button's menu opened on its arrow, "Documente plan
// parcelar" and its item chosen with the keys, the whole check passed over
// three properties, the contract number typed into the parcel-plan
// information dialog and Enter; the document then holds it and the message
// window counts it. The pictures of the menus, the dialog and the window at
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

TEST(RidAVPlanParc, TheMenuTheCheckAndTheTypedInformation) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_planparc_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                      const test::ProcResult& r, const QString& text) {
    for (const char* line : {"rows 3", "menu 1", "submenu 1", "item Salvaţi_documentele_planului_parcelar", "dialog 1",
                             "typed C-45", "closed 1", "saved 1", "contract C-45", "doc 1", "summary 1", "done"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-planparc-info-" + suffix + ".png").size(), 0);
    EXPECT_GT(QFileInfo(shots + "/ridav-planparc-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
