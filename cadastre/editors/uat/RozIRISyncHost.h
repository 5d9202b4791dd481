// What the exchange with the sector editors and the CAD of the UAT editor's
// window (TRozIRISync) asks of the window: the window (raised and brought
// forward on an answer), the core with its rows and files, the CAD's answers
// awaited, the table and the check window, the drawing of the work panel,
// the marks of the messages that came, the other parts an answer reaches and
// the few services of the window itself.
#pragma once

#include <QString>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRISyncHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  // The CAD's requests waiting for their answers.
  virtual TUATCadRequests& CadRequests() = 0;
  virtual TXStringGrid& Table() = 0;
  // The table's cell made current, rows selected.
  virtual void GoToCell(int col, int row, int colWidth) = 0;
  virtual void SelectRows(int firstRow, int lastRow) = 0;
  // The check window (null while none was made); made and shown, a plain
  // line of it.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual void CheckLine(const QString& text, bool bold) = 0;
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRIDraw& Draw() const = 0;
  virtual TRozIRIOpts& Opts() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  // The drawing the CAD saved into, shown in the work panel; false when the
  // panel showed it already.
  virtual bool TakeDrawingFile(const QString& file) = 0;
  // The messages of an editor started from here: its work loaded, its
  // window activated.
  virtual void NoteNewFileLoaded() = 0;
  virtual void NoteNewWindowActive() = 0;
  // After the rows changed: the outlines to check again, the totals.
  virtual void SetHasValidGeom(bool valid) = 0;
  virtual void UpdateTotals() = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;
  // The sector folder's check (it must be given and exist).
  virtual bool CheckCaleFisSC() = 0;

 protected:
  ~TRozIRISyncHost() = default;
};

}  // namespace plovit::cadastre::gui
