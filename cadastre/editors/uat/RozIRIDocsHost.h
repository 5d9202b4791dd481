// What the documents button and its menu of the UAT editor's window
// (TRozIRIDocs) ask of the window beyond the parts' common host: the register
// part a run is handed to.
#pragma once

#include <QDate>
#include <QString>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIDocsHost : public virtual TRozIRIHost {
 public:
  // The register part a run is handed to.
  virtual TRozIRIRegister& Register() const = 0;

 protected:
  ~TRozIRIDocsHost() = default;
};

}  // namespace plovit::cadastre::gui
