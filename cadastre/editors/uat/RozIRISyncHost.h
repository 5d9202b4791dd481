// What the exchange with the sector editors and the CAD of the UAT editor's
// window (TRozIRISync) asks of the window beyond the parts' common host: the
// CAD's answers awaited, the table's current cell and selection, the drawing
// and options parts, the drawing the CAD saved into, the marks of the
// messages that came and the sector folder's check.
#pragma once

#include <QString>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRISyncHost : public virtual TRozIRIHost {
 public:
  // The CAD's requests waiting for their answers.
  virtual TUATCadRequests& CadRequests() = 0;
  // The table's cell made current, rows selected.
  virtual void GoToCell(int col, int row, int colWidth) = 0;
  virtual void SelectRows(int firstRow, int lastRow) = 0;
  // The drawing and options parts.
  virtual TRozIRIDraw& Draw() const = 0;
  virtual TRozIRIOpts& Opts() const = 0;
  // The drawing the CAD saved into, shown in the work panel; false when the
  // panel showed it already.
  virtual bool TakeDrawingFile(const QString& file) = 0;
  // The messages of an editor started from here: its work loaded, its
  // window activated.
  virtual void NoteNewFileLoaded() = 0;
  virtual void NoteNewWindowActive() = 0;
  // The sector folder's check (it must be given and exist).
  virtual bool CheckCaleFisSC() = 0;

 protected:
  ~TRozIRISyncHost() = default;
};

}  // namespace plovit::cadastre::gui
