// What the docking panels of the UAT editor's window (TRozIRIDock) ask of
// the window beyond the parts' common host: the places the dock zones are
// measured on.
#pragma once

#include <QRect>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIDockHost : public virtual TRozIRIHost {
 public:
  // In global co-ordinates: the window's client area, the area of the table
  // with its panels, the table with its side panels.
  virtual QRect ClientGlobalRect() const = 0;
  virtual QRect TableAreaGlobalRect() const = 0;
  virtual QRect GridAreaGlobalRect() const = 0;

 protected:
  ~TRozIRIDockHost() = default;
};

}  // namespace plovit::cadastre::gui
