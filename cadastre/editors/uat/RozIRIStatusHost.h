// What the status area of the UAT editor's window (TRozIRIStatus) asks of
// the window: the window (its dpi and client width), the file buttons beside
// the status area (null until built) and the clock of the long commands.
#pragma once

#include <QtGlobal>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIStatusHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual int ClientWidth() const = 0;
  virtual QWidget* FileButtons() const = 0;
  // The clock of a long command started again, and its time so far.
  virtual void RestartElapsed() = 0;
  virtual qint64 ElapsedOfRun() const = 0;

 protected:
  ~TRozIRIStatusHost() = default;
};

}  // namespace plovit::cadastre::gui
