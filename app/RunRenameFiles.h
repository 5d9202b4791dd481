// The runner of the file-renaming tool ("/RF").
#pragma once

namespace plovit::app {

struct RunValues;

// Shows the renaming tool as the program's only window; its settings are kept
// in the program's settings file.
int RunRenameFiles(RunValues& values);

}  // namespace plovit::app
