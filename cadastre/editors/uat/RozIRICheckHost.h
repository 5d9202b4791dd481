// What the whole-unit checks of the UAT editor's window (TRozIRICheck) ask
// of the window: the window (its cursor, its exit button), the core with its
// files and sector files, the check window, the unit check's options of the
// work panel, the status area that times a run, the deliverables' save gate
// a test puts in place, and the few services of the window itself.
#pragma once

#include "FormCheckTabSC.h"
#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRICheckHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  // The rows' sector files (null until the window made them).
  virtual TUATSectorFiles* SectorFiles() = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual TRozIRIStatus& Status() const = 0;
  // The work panel's options of the unit's check (gaps and isolated
  // sectors accepted, the numbers left out of the duplicates' check).
  virtual void ReadUnitCheckOptions(TFormCheckTabSC::TUATCheckRun& run) const = 0;
  // The gate a test puts in place of the check before a save (none: the
  // check runs).
  virtual bool HasSaveDocsGate() const = 0;
  virtual bool PassSaveDocsGate() = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  // The signature file's check (with addSemn, the file must be given).
  virtual bool CheckFisSemnAut(bool addSemn) = 0;

 protected:
  ~TRozIRICheckHost() = default;
};

}  // namespace plovit::cadastre::gui
