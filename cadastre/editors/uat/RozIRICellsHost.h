// What the cell editors and the row menu of the UAT editor's window
// (TRozIRICells) ask of the window beyond the parts' common host: the check
// window's report, the UAT and folder of a first sector file, the CAD's
// polyline awaited, a row's sector file opened, the cells' hover texts.
#pragma once

#include <QString>
#include <cstdint>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRICellsHost : public virtual TRozIRIHost {
 public:
  // A report begun in it (emptied, its updates
  // held) and ended (shown, all expanded).
  virtual void BeginCheckReport() = 0;
  virtual void EndCheckReport() = 0;
  // The first sector file read into the table: its UAT chosen when none is,
  // and its folder as the sector folder when none is given and no row named
  // a file before; both recorded for undo.
  virtual void TakeUATAndFolderOf(const QString& file, int32_t siruta, bool noFileBefore) = 0;
  // A polyline asked of the CAD window for a row.
  virtual void ExpectPolyFor(int row, WindowHandle cad) = 0;
  // A row's sector file in a sector editor.
  virtual void OpenRowSectorFile(int row) = 0;
  // After the rows changed: the outlines to check again, the totals, the
  // table menu's states, the cells' hover texts.
  virtual void CellHintsChanged() = 0;

 protected:
  ~TRozIRICellsHost() = default;
};

}  // namespace plovit::cadastre::gui
