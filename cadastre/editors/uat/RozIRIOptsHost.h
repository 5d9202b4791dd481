// What the configuration, documentation options and help of the UAT
// editor's window (TRozIRIOpts) ask of the window beyond the parts' common
// host: the authorised person of the work panel, the CAD call the run keeps
// and the window laid out again.
#pragma once

#include <QString>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIOptsHost : public virtual TRozIRIHost {
 public:
  // The authorised person as the work panel shows it (name, authorisation),
  // and a person shown there (the title strip follows).
  virtual QString AuthorNumberText() const = 0;
  virtual void ShowPersAut(const TPersAut& person) = 0;
  // The run's LISP call to the CAD, dropped once the configuration changed.
  virtual void ClearPendingCadCall() = 0;
  // The window laid out again at its dpi (another visual style chosen).
  virtual void SetSizesToFormDpi() = 0;

 protected:
  ~TRozIRIOptsHost() = default;
};

}  // namespace plovit::cadastre::gui
