// What the UAT editor's side of the limits window (TRozIRILimits) asks of
// the window: the window (the owner of the limits window), the core with its
// rows and files, the table, the check and limits windows, the work panel's
// UAT and drawing, the other parts a run is handed to (docking, cells,
// checks, status, sector windows) and the few services of the window itself.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRILimitsHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  // The limits window (null until made), and the one made kept.
  virtual TFormLimUAT* FormLimUAT() const = 0;
  virtual void KeepFormLimUAT(TFormLimUAT* form) = 0;
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRIDock& Dock() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  virtual TRozIRISync& Sync() const = 0;
  // What the limits window asks whenever: the work marked modified or not,
  // the county's index and the UAT's code (-1 and 0 without them), the
  // tarlale of every sector (none while the window goes).
  virtual void SetWorkModified(bool on) = 0;
  virtual void SirutaForLimits(int& countyIndex, int32_t& siruta) const = 0;
  virtual QStringList TarlaleOfSectors() = 0;
  // The work panel: the UAT chosen, the drawing as typed, the panel closed.
  virtual QString ChosenUATText() const = 0;
  virtual QString DrawingFileText() const = 0;
  virtual void SetOptPanelOpen(bool open, bool animate) = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;

 protected:
  ~TRozIRILimitsHost() = default;
};

}  // namespace plovit::cadastre::gui
