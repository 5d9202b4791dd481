// The program's configuration file beside the program file, read once the
// same way by every dialog that wants its values.
#pragma once

#include "PlovCfgFile.h"
#include "ProgramPaths.h"

namespace plovit::frame {

// Read over the initial values, its relative names against the program
// folder (no file: the initial values).
TPlovCfgFile ReadProgramCfg(const ProgramPaths& paths);
// The same for the running program's file.
TPlovCfgFile ReadProgramCfg();

}  // namespace plovit::frame
