// What the exchange with the CAD and Google Earth of the UAT editor's window
// (TRozIRIDraw) asks of the window beyond the parts' common host: the
// county's code of the chosen UAT and the CAD's answers awaited.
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
