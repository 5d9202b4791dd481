// What the exchange with the CAD and Google Earth of the UAT editor's window
// (TRozIRIDraw) asks of the window: the window (the owner of the menus and
// dialogs), the core with its rows and files, the table, the check and
// limits windows, the UAT and drawing of the work panel, the CAD's answers
// awaited, the cells part that reads the changed sector files again and the
// few services of the window itself.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "RozIRIHostNames.h"
#include "UATMessages.h"

namespace plovit::cadastre::gui {

class TRozIRIDrawHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window and the limits window (null while none was made).
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TFormLimUAT* FormLimUAT() const = 0;
  virtual TRozIRICells& Cells() const = 0;
  // The work panel: the UAT chosen (its code and its county's), the drawing
  // as typed, the folder first offered by the UAT's file dialogs, the
  // panel's values gathered into the work.
  virtual int32_t ChosenSiruta() const = 0;
  virtual int32_t ChosenSirsup() const = 0;
  virtual QString ChosenUATText() const = 0;
  virtual QString DrawingFileText() const = 0;
  virtual QString UATInitialDir() const = 0;
  virtual void PanelToInfo() = 0;
  // An answer of the CAD window awaited, for these rows.
  virtual void ExpectCadAnswer(TUATCopyKind kind, WindowHandle cad, std::vector<int> rows) = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;

 protected:
  ~TRozIRIDrawHost() = default;
};

}  // namespace plovit::cadastre::gui
