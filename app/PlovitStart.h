// Start of a run of the main program: reads the command code, derives the
// program's file names, marks the instance, reads the code's parameters,
// opens the code's dialog (or runs its formless action) and tells the CAD
// window what changed when it ends. The exit code is always 0.
//
// Two environment variables serve tests and diagnosis:
//   PLOVIT_REPORT_RUN=1  the run prints its values ("name=value" lines, the
//                        dialog class in "Dialog=") on standard output in
//                        place of running the code's dialog or action, then
//                        ends as if its dialog had been closed;
//   PLOVIT_LANGUAGE_CHOICE=file  answers the question for the language file
//                        on a first start (empty: cancelled); a report run
//                        without it cancels the question.
#pragma once

#include <QString>
#include <QStringList>

#include "ProgramPaths.h"
#include "StartUsage.h"

namespace plovit::app {

// True for the codes after whose run the CAD window is handed back ("EnableWindow").
bool SendsEnableWindow(const QString& code);

// Removes the backup files an installed update leaves behind, retrying each
// every waitMs while it exists, at most maxTries times. False when one stayed.
// removed gets the files removed, failures one text per file that stayed.
bool CleanUpAfterUpdate(const frame::ProgramPaths& paths, int maxTries = 40, int waitMs = 250,
                        QStringList* removed = nullptr, QStringList* failures = nullptr);

// The two formless runs of the installer and the update (ENV, /BK): each
// prints one line on stdout saying what it did, each failure one line on
// stderr; 1 when something failed, 0 otherwise.
int RunUpdateCleanUp(const frame::ProgramPaths& paths);
int RunPostInstallSetUp(const frame::ProgramPaths& paths);

// Runs the command line (arguments[0] is the program) and returns the exit code.
int RunCommandLine(const QStringList& arguments);

}  // namespace plovit::app
