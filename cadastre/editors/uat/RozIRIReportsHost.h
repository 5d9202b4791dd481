// What the reports of the UAT editor's window (TRozIRIReports) ask of the
// window beyond the parts' common host: the work panel's land-title extract
// and its check.
#pragma once

#include <QString>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIReportsHost : public virtual TRozIRIHost {
 public:
  // The work panel's land-title extract as typed, the extract's check (optional: an empty one passes).
  virtual QString MdbFileText() const = 0;
  virtual bool CheckFisMdb(bool optional) = 0;

 protected:
  ~TRozIRIReportsHost() = default;
};

}  // namespace plovit::cadastre::gui
