// Commands given while a cell of the sector table is still being typed,
// under a real X server with a window manager (the probe clicks and types
// with xdotool): each reads the typed value, its editor still open, as it
// would once the cell is kept. Ctrl+Q opens the scan of the title number
// typed, Ctrl+L takes the row to Google Earth by the land identifier typed,
// and the check button's run over a land identifier typed over a duplicate
// gives the messages of a run once the cell is kept (a run with the
// duplicate gives others).
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "SCProbeRun.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVCellEditRun, ACommandTakesTheCellStillBeingTyped) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  sctest::ForEachProbeRun("ridav_celledit_probe", [&](const QTemporaryDir&, const QString&, const char*,
                                                      const test::ProcResult& r, const QString& text) {
    // The typed text in the open editor, then what each command saw.
    for (const char* line : {"titletyped 1\n", "title TP_17.pdf\n", "getyped 1\n", "ge 1\n", "checktyped 1\n",
                             "check same\n", "checkdup other\n", "closed 1\n"})
      EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "in\n" << text.toStdString() << r.err.toStdString();
  });
}

}  // namespace
}  // namespace plovit::cadastre
