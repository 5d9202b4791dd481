// What the documents button and its menu of the UAT editor's window
// (TRozIRIDocs) ask of the window: the window (the owner of the menu and
// dialogs, the filter of the button's keys), the core with its rows and
// files, the table, the check and limits windows, the work panel's county,
// UAT, work date and authorised person, the other parts a run is handed to,
// and the few services of the window itself.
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
