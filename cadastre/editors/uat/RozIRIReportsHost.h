// What the reports of the UAT editor's window (TRozIRIReports) ask of the
// window: the window (the owner of the filter dialog), the core with its rows
// and files, the table and the check window they write into, the work
// panel's UAT, drawing and land-title extract, the parts that time and stop
// a run and answer for the held files, and the few services of the window.
#pragma once

#include <QString>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIReportsHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  // The work panel: the UAT chosen, the drawing and the land-title extract
  // as typed, the extract's check (optional: an empty one passes).
  virtual QString ChosenUATText() const = 0;
  virtual QString DrawingFileText() const = 0;
  virtual QString MdbFileText() const = 0;
  virtual bool CheckFisMdb(bool optional) = 0;
  // The status area, the process button of the checks, the exchange with
  // the sector editors.
  virtual TRozIRIStatus& Status() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRISync& Sync() const = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;

 protected:
  ~TRozIRIReportsHost() = default;
};

}  // namespace plovit::cadastre::gui
