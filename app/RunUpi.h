// The UPI action: the drawing data listed by the CAD side in the exchange
// file are brought to the current form by the script "Entities.lsp".
#pragma once

namespace plovit::frame { struct RunValues; }
namespace plovit::app {


int RunUpi(frame::RunValues& values);

}  // namespace plovit::app
