// What the documents button and its menu of the UAT editor's window
// (TRozIRIDocs) ask of the window beyond the parts' common host: the register
// part a run is handed to, and a call made a little later.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIDocsHost : public virtual TRozIRIHost {
 public:
  // The register part a run is handed to.
  virtual TRozIRIRegister& Register() const = 0;
  // A call made a little later (the delay the window is given before it
  // opens a folder, through the tests' hook when set).
  virtual void CallAfterOpenDirDelay(std::function<void()> call) = 0;

 protected:
  ~TRozIRIDocsHost() = default;
};

}  // namespace plovit::cadastre::gui
