// The dialogs and formless actions that the command codes run.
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
// same code and dialog class replaces the earlier one. Registration happens in
// main() before the command line is run. With a dialog class the runner serves
// only the runs of the code that show that dialog (M3D and VOL show the
// terrain dialog, or the viewer when their viewer flag is set), and a code may
// have one for each of its dialogs.
void RegisterCodeRunner(const QString& code, CodeRunner runner, const QString& dialogClass = {});

// The runner of a code, or nullptr when the code has none yet; with the
// run's dialog class, nullptr too when the runner serves another dialog.
CodeRunner FindCodeRunner(const QString& code, const QString& dialogClass = {});

// A check made before the dialog of a code is prepared: true when the user
// silenced what the code would show, and the run then ends at once, after
// handing the CAD window back ("EnableWindow").
using CodeSilencedCheck = bool (*)(frame::RunValues& values);
void RegisterSilencedCheck(const QString& code, CodeSilencedCheck check);
CodeSilencedCheck FindSilencedCheck(const QString& code);

}  // namespace plovit::app
