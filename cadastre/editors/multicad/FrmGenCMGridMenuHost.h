// What the table's menu of the multiple-cadastre window (TCMGridMenuPart)
// asks of the window besides its common services.
#pragma once

#include "FrmGenCMWindowServices.h"

namespace plovit::cadastre::gui {

class TCMGridMenuHost : public virtual TCMWindowServices {
 public:
  // The selection on the clipboard with the table's own payload.
  virtual void CopySelectionToClipboard() = 0;
  // Every cell holding the text listed in the message window; true when
  // something was found.
  virtual bool FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) = 0;
  // The rows changed under the history: the cells' hints and the row menu's
  // states worked out again.
  virtual void ForgetRowStatesCM() = 0;

 protected:
  ~TCMGridMenuHost() = default;
};

}  // namespace plovit::cadastre::gui
