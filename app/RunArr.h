// The ARR action: the table text the CAD side wrote into the exchange file
// becomes the RTF report "arr.rtf" beside the work file.
#pragma once

namespace plovit::frame { struct RunValues; }
namespace plovit::app {

int RunArr(frame::RunValues& values);

}  // namespace plovit::app
