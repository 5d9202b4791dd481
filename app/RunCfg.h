// The command CFG: the configuration dialog as the run's main form (module
// RunCfg). The CAD font folder of the third parameter gives the font
// catalogue; the fourth, between -1 and 11, the page to open (-1: the page
// remembered). The dialog tells the CAD window at once (code 102); after OK
// the run ends with "(SetPlovCfg)" (code 100).
#pragma once

#include <QString>

namespace plovit::frame { struct RunValues; }
namespace plovit::frame { struct ProgramPaths; }
namespace plovit::app {

int RunCfg(frame::RunValues& values);
int RunCfgIn(frame::RunValues& values, const frame::ProgramPaths& paths);

}  // namespace plovit::app
