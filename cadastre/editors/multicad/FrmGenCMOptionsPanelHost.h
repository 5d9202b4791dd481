// What the work-options panel of the multiple-cadastre window
// (TCMOptionsPanel) asks of the window besides its common services.
#pragma once

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TCMOptionsPanelHost : public virtual TCMWindowServices {
 public:
  // The core; false while the window is being made.
  virtual bool HasEditorCM() const = 0;
  // The place of the works the panel's boxes show and choose.
  virtual TCMAddress& PanelAddressCM() = 0;
  virtual bool OptPanelOpen() const = 0;

 protected:
  ~TCMOptionsPanelHost() = default;
};

}  // namespace plovit::cadastre::gui
