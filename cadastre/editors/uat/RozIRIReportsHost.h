// What the reports of the UAT editor's window (TRozIRIReports) ask of the
// window: the window (the owner of the filter dialog), the core with its rows
// and files, the table and the check window they write into, the work
// panel's UAT, drawing and land-title extract, the parts that time and stop
// a run and answer for the held files, and the few services of the window.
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
