// What the audit tools of the multiple-cadastre window (TCMAuditTools) ask
// of the window: the window's common services only.
#pragma once

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TCMAuditHost : public virtual TCMWindowServices {
 protected:
  ~TCMAuditHost() = default;
};

}  // namespace plovit::cadastre::gui
