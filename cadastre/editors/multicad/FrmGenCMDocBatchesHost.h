// What the document batches of the multiple-cadastre window (TCMDocBatches)
// ask of the window besides its common services.
#pragma once

#include <functional>

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TCMDocBatchesHost : public virtual TCMWindowServices {
 public:
  // The table checked on the checker's threads, then batch(top, bottom)
  // once the check lets it; the rows the last batch processed.
  virtual bool StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch) = 0;
  virtual void SetSavedRowsCM(int rows) = 0;

 protected:
  ~TCMDocBatchesHost() = default;
};

}  // namespace plovit::cadastre::gui
