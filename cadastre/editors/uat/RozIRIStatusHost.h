// What the status area of the UAT editor's window (TRozIRIStatus) asks of
// the window beyond the parts' common host: its client width, the file
// buttons beside the status area (null until built) and the clock of the
// long commands.
#pragma once

#include <QtGlobal>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIStatusHost : public virtual TRozIRIHost {
 public:
  virtual int ClientWidth() const = 0;
  virtual QWidget* FileButtons() const = 0;
  // The clock of a long command started again.
  virtual void RestartElapsed() = 0;

 protected:
  ~TRozIRIStatusHost() = default;
};

}  // namespace plovit::cadastre::gui
