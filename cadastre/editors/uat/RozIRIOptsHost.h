// What the configuration, documentation options and help of the UAT
// editor's window (TRozIRIOpts) ask of the window: the window (the owner of
// the dialogs, brought forward and closed), the core with its rows and
// files, the table, the check and limits windows, the authorised person of
// the work panel, the CAD call the run keeps, and the few services of the
// window itself.
#pragma once

#include <QString>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIOptsHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window and the limits window (null while none was made).
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TFormLimUAT* FormLimUAT() const = 0;
  // The authorised person as the work panel shows it (name, authorisation),
  // and a person shown there (the title strip follows).
  virtual QString AuthorNameText() const = 0;
  virtual QString AuthorNumberText() const = 0;
  virtual void ShowPersAut(const TPersAut& person) = 0;
  // The run's LISP call to the CAD, dropped once the configuration changed.
  virtual void ClearPendingCadCall() = 0;
  virtual void PanelToInfo() = 0;
  virtual void SetEnabledMenuGrid() = 0;
  // The window laid out again at its dpi (another visual style chosen).
  virtual void SetSizesToFormDpi() = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;

 protected:
  ~TRozIRIOptsHost() = default;
};

}  // namespace plovit::cadastre::gui
