// Start of a run of the main program: reads the command code and hands the
// run to the dialog or action of that code. The exit code is always 0.
#pragma once

#include <QStringList>

namespace plovit::app {

// The command code of a run: the first parameter, upper-cased (empty when none).
QString CommandCode(const QStringList& arguments);

// Runs the command line (arguments[0] is the program) and returns the exit code.
int RunCommandLine(const QStringList& arguments);

}  // namespace plovit::app
