// The search of a sector by criteria under a real X server with a window
// manager, tried as a new user would (the probe clicks and types with
// xdotool): the tool button opens the criteria dialog with every control
// whole, "T1" typed into the tarla list and "Căutaţi" list the two
// properties of that tarla with the final counts in the message window. The
// pictures at the default size at scales 1 and 1.5 are kept for a person to
// look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVQueryUse, TheCriteriaDialogAndTheReport) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("query_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                             const test::ProcResult& r, const QString& text) {
    for (const char* line : {"button shown", "cut none", "typed 1", "searched 1", "line Imobilul_cu_ID_teren:_101",
                             "line Imobilul_cu_ID_teren:_103", "line Număr_imobile_identificate:_2_din_4"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialog-stayed"))) << text.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-criteria-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
