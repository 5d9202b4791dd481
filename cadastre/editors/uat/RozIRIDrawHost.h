// What the exchange with the CAD and Google Earth of the UAT editor's window
// (TRozIRIDraw) asks of the window: the window (the owner of the menus and
// dialogs), the core with its rows and files, the table, the check and
// limits windows, the UAT and drawing of the work panel, the CAD's answers
// awaited, the cells part that reads the changed sector files again and the
// few services of the window itself.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "RozIRIHost.h"
#include "UATMessages.h"

namespace plovit::cadastre::gui {

class TRozIRIDrawHost : public virtual TRozIRIHost {
 public:
  // The code of the chosen UAT's county.
  virtual int32_t ChosenSirsup() const = 0;
  // An answer of the CAD window awaited, for these rows.
  virtual void ExpectCadAnswer(TUATCopyKind kind, WindowHandle cad, std::vector<int> rows) = 0;

 protected:
  ~TRozIRIDrawHost() = default;
};

}  // namespace plovit::cadastre::gui
