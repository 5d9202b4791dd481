// The window's side of what its document batches ask of it
// (TCMDocBatchesHost): the table check that opens a batch and the count of
// the rows processed, both the drawing batches'.
#include "FrmGenCMParts.h"

namespace plovit::cadastre::gui {

bool TFormGenCM::StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch) {
  return CadBatches->StartBatchAfterCheckCM(batch);
}

void TFormGenCM::SetSavedRowsCM(int rows) { CadBatches->FSavedRows = rows; }

}  // namespace plovit::cadastre::gui
