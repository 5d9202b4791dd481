// The runner of the file-renaming tool ("/RF").
#pragma once

namespace plovit::frame { struct RunValues; }
namespace plovit::app {


// Shows the renaming tool as the program's only window; its settings are kept
// in the program's settings file.
int RunRenameFiles(frame::RunValues& values);

}  // namespace plovit::app
