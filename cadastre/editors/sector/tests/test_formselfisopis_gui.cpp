// The owners-index file choice under a real X server with a window manager,
// tried as a new user would (the probe clicks and types with xdotool): the
// files added with the mouse, the list emptied and filled again from the
// keyboard, the file an editor holds with unsaved changes refused, Enter
// accepting once it is saved, Escape shutting a second dialog. The pictures
// at the default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(SelFisOpisUse, TheFileChoiceTriedAsAUserWould) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("selfisopis_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                  const test::ProcResult& r, const QString& text) {
    for (const char* line : {"added 2", "cut none", "emptied 1", "again 2", "refused 1", "accepted 1",
                             "files S1.SCxml,S2.SCxml", "escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/selfisopis-" + suffix + ".png").size(), 0);
  });
}

}  // namespace
}  // namespace plovit::cadastre
