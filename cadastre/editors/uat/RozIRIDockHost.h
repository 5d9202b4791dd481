// What the docking panels of the UAT editor's window (TRozIRIDock) ask of
// the window: the window (the parent of the drop preview), the places the
// dock zones are measured on, and the check window it docks.
#pragma once

#include <QRect>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIDockHost {
 public:
  virtual QWidget& HostWindow() = 0;
  // In global co-ordinates: the window's client area, the area of the table
  // with its panels, the table with its side panels.
  virtual QRect ClientGlobalRect() const = 0;
  virtual QRect TableAreaGlobalRect() const = 0;
  virtual QRect GridAreaGlobalRect() const = 0;
  // The check window (null while none was made).
  virtual TFormCheckTabSC* FormCheck() const = 0;

 protected:
  ~TRozIRIDockHost() = default;
};

}  // namespace plovit::cadastre::gui
