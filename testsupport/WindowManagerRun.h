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

// Runs the shell script under Xvfb with openbox started first.
inline ProcResult RunUnderWindowManager(const QString& script, const QString& screen = QStringLiteral("1600x1200x24"),
                                        const QStringList& extraEnv = {}) {
  const QString full = QStringLiteral("openbox >/dev/null 2>&1 & wm=$!; sleep 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  return Run("xvfb-run", {"-a", "-s", "-screen 0 " + screen, "sh", "-c", full}, {}, 120000,
             QStringList{"QT_QPA_PLATFORM=xcb"} + extraEnv);
}

}  // namespace plovit::test
