// Runs a window test's probe under a real X server (Xvfb) with a window
// manager (openbox), as a user's desktop shows the program's windows.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include "PlovitTest.h"

namespace plovit::test {

inline QString GuiProbe() {
  return QDir::cleanPath(QDir(BinDir()).filePath("../tests/app_gui_probe"));
}

// Runs the shell script under Xvfb with openbox started first. The server
// repeats no keys: on a loaded machine a key sent by xdotool can stay down
// past the repeat delay, and its repeats open a dialog again.
inline ProcResult RunUnderWindowManager(const QString& script, const QString& screen = QStringLiteral("1600x1200x24"),
                                        const QStringList& extraEnv = {}) {
  const QString full = QStringLiteral("openbox >/dev/null 2>&1 & wm=$!; sleep 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const QString server = screen.contains(QLatin1String("-ardelay")) ? screen : screen + QStringLiteral(" -ardelay 60000");
  return Run("xvfb-run", {"-a", "-s", "-screen 0 " + server, "sh", "-c", full}, {}, 120000,
             QStringList{"QT_QPA_PLATFORM=xcb"} + extraEnv);
}

}  // namespace plovit::test
