// What the cell editors and the row menu of the UAT editor's window
// (TRozIRICells) ask of the window: the window that owns their dialogs, the
// core with its rows, files and sector files, the table they work on, the
// check window's report, the work panel's few values and the window's
// refreshes after the rows changed.
#pragma once

#include <QString>
#include <cstdint>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRICellsHost {
 public:
  // The window: the owner of the dialogs, whose font, style and dpi the
  // marks painted over the cells follow.
  virtual QWidget& HostWindow() = 0;
  // The core, the work's rows, the editor's files and the rows' sector
  // files (null until the window made them).
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TUATSectorFiles* SectorFiles() = 0;
  // The table of the sectors.
  virtual TXStringGrid& Table() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // A command's frame: the busy test and the window made ready (hint hidden,
  // panel closed, cell editing ended).
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  // The whole table's check before a command.
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;
  // The check window opened; a report begun in it (emptied, its updates
  // held) and ended (shown, all expanded); a line of it (a row above 0
  // leads to that row's cell).
  virtual void OpenCheckWindow() = 0;
  virtual void BeginCheckReport() = 0;
  virtual void EndCheckReport() = 0;
  virtual void CheckRowLine(const QString& text, bool bold, bool child, int col, int row) = 0;
  // The work panel: the drawing and the UAT it shows, its values gathered
  // into the work, the panel closed.
  virtual QString DrawingFileText() const = 0;
  virtual QString ChosenUATText() const = 0;
  virtual void PanelToInfo() = 0;
  virtual void SetOptPanelOpen(bool open, bool animate) = 0;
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
  virtual void SetHasValidGeom(bool valid) = 0;
  virtual void UpdateTotals() = 0;
  virtual void SetEnabledMenuGrid() = 0;
  virtual void CellHintsChanged() = 0;

 protected:
  ~TRozIRICellsHost() = default;
};

}  // namespace plovit::cadastre::gui
