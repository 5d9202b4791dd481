// What the renumbering, filling and finding of the UAT editor's window
// (TRozIRIRenum) ask of the window beyond the parts' common host: the sector
// numbers kept before a change and carried into the files after it, and the
// rows' sort.
#pragma once

#include <QtGlobal>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIRenumHost : public virtual TRozIRIHost {
 public:
  // The sector numbers kept before the table changes them, and the changed
  // ones written into their files after.
  virtual void SnapSectorNumbers() = 0;
  virtual void SectNrChanged() = 0;
  // The rows sorted by a column, one step of the history; true when a row moved.
  virtual bool SortRowsUAT(int col, bool ascending) = 0;

 protected:
  ~TRozIRIRenumHost() = default;
};

}  // namespace plovit::cadastre::gui
