// The start of a run that needs no widgets: TCO with no screen to show a
// message on. Such a run is served by a core application, with nothing of
// the user interface loaded (the program's main starts it before it loads
// the program library); its messages go to standard error. Every other run
// starts through RunCommandLine.
#pragma once

#include <QStringList>

namespace plovit::app {

// True when the program's first two arguments (the program and the code)
// name such a run: TCO, with the platform "offscreen" or "minimal" or no
// display at all.
bool IsFormlessRun(const QStringList& early);

// True when no display is named (neither a platform, nor an X or a Wayland
// display).
bool NoDisplay();

// The run of a formless code, with the same steps as RunCommandLine takes for
// it: the program folder made current, the number format, the language
// file's name from the settings file, the instance mark and the code's
// parameters. A core application must exist. Returns the exit code.
int RunFormlessCommand(const QStringList& arguments);

}  // namespace plovit::app
