// The sector editor's documents run under a real X server with a window
// manager, tried as a new user would (the probe clicks with xdotool): the
// save menu opened on its arrow, "Salvează documente" clicked, the check
// shown in the message window with the missing data, no folder asked and
// nothing written; the editor idle again. The pictures at scales 1 and 1.5
// are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVDeliveryUse, TheDocumentsItemChecksFirstAndAFailedCheckWritesNothing) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("delivery_probe", [&](const QTemporaryDir&, const QString& shots, const char* suffix,
                                                const test::ProcResult& r, const QString& text) {
    for (const char* line : {"address 1", "menu 1", "item Salvează_documente", "window 1", "checked 1", "folder 0",
                             "cut none", "busy 0"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    for (const char* png : {"ridav-docsmenu-", "ridav-docscheck-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  });
}

}  // namespace
}  // namespace plovit::cadastre
