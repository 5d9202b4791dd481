// What the whole-unit checks of the UAT editor's window (TRozIRICheck) ask
// of the window beyond the parts' common host: the unit check's options of
// the work panel and the deliverables' save gate a test puts in place.
#pragma once

#include "FormCheckTabSC.h"
#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRICheckHost : public virtual TRozIRIHost {
 public:
  // The work panel's options of the unit's check (gaps and isolated
  // sectors accepted, the numbers left out of the duplicates' check).
  virtual void ReadUnitCheckOptions(TFormCheckTabSC::TUATCheckRun& run) const = 0;
  // The gate a test puts in place of the check before a save (none: the
  // check runs).
  virtual bool HasSaveDocsGate() const = 0;
  virtual bool PassSaveDocsGate() = 0;

 protected:
  ~TRozIRICheckHost() = default;
};

}  // namespace plovit::cadastre::gui
