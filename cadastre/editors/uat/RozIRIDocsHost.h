// What the documents button and its menu of the UAT editor's window
// (TRozIRIDocs) ask of the window: the window (the owner of the menu and
// dialogs, the filter of the button's keys), the core with its rows and
// files, the table, the check and limits windows, the work panel's county,
// UAT, work date and authorised person, the other parts a run is handed to,
// and the few services of the window itself.
#pragma once

#include <QDate>
#include <QString>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIDocsHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window and the limits window (null while none was made);
  // the check window made and shown, a plain line of it.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TFormLimUAT* FormLimUAT() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual void CheckLine(const QString& text, bool bold) = 0;
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRIRegister& Register() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  // The work panel: county and UAT chosen, the work date (today without the
  // panel), the authorised person's name, the folder first offered by the
  // UAT's file dialogs, the panel's values gathered into the work.
  virtual QString ChosenCountyText() const = 0;
  virtual QString ChosenUATText() const = 0;
  virtual QDate WorkDate() const = 0;
  virtual QString AuthorNameText() const = 0;
  virtual QString UATInitialDir() const = 0;
  virtual void PanelToInfo() = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  virtual bool CheckFisSemnAut(bool addSemn) = 0;
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;

 protected:
  ~TRozIRIDocsHost() = default;
};

}  // namespace plovit::cadastre::gui
