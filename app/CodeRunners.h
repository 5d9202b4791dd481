// The dialogs and formless actions that the command codes run. A code with no
// runner registered opens the stand-in window that names its dialog.
#pragma once

#include <QString>

namespace plovit::frame { struct RunValues; }
namespace plovit::app {


// Runs a code's dialog (modal, until it closes) or its formless action with
// the parameters read from the command line. The return value is the
// program's exit code; a runner may set values.pendingCadCall to have the
// closing message to the CAD window ask for a LISP call.
using CodeRunner = int (*)(frame::RunValues& values);

// Registers the runner of a code ("TCO", "/RF" …); a later registration of the
// same code replaces the earlier one. Registration happens in main() before
// the command line is run.
void RegisterCodeRunner(const QString& code, CodeRunner runner);

// The runner of a code, or nullptr when the code has none yet.
CodeRunner FindCodeRunner(const QString& code);

// A check made before the dialog of a code is prepared: true when the user
// silenced what the code would show, and the run then ends at once, after
// handing the CAD window back ("EnableWindow").
using CodeSilencedCheck = bool (*)(frame::RunValues& values);
void RegisterSilencedCheck(const QString& code, CodeSilencedCheck check);
CodeSilencedCheck FindSilencedCheck(const QString& code);

}  // namespace plovit::app
