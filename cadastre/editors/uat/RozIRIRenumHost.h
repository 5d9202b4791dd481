// What the renumbering, filling and finding of the UAT editor's window
// (TRozIRIRenum) ask of the window: the window (the owner of the menus and
// dialogs), the core with its rows, files and sector files, the table and
// the check window, the sector numbers kept before a change and carried into
// the files after it, the other parts a run is handed to, and the few
// services of the window itself.
#pragma once

#include <QtGlobal>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIRenumHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  // The rows' sector files (null until the window made them).
  virtual TUATSectorFiles* SectorFiles() = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  virtual TRozIRISync& Sync() const = 0;
  // The sector numbers kept before the table changes them, and the changed
  // ones written into their files after.
  virtual void SnapSectorNumbers() = 0;
  virtual void SectNrChanged() = 0;
  // The rows sorted by a column, one step of the history; true when a row moved.
  virtual bool SortRowsUAT(int col, bool ascending) = 0;
  virtual void SetEnabledMenuGrid() = 0;
  // The time of the long command going so far.
  virtual qint64 ElapsedOfRun() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;

 protected:
  ~TRozIRIRenumHost() = default;
};

}  // namespace plovit::cadastre::gui
