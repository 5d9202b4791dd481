// What making the unit from CGxml files, the CGxml export and the works
// register of the UAT editor's window (TRozIRIRegister) ask of the window:
// the window (the owner of the menus, dialogs and hints), the core with its
// rows and files, the table and the check window, the work panel's values
// they read and set, the other parts a run is handed to, and the few
// services of the window itself.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

#include "RozIRIHostNames.h"

namespace plovit::cadastre::gui {

class TRozIRIRegisterHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  virtual TXStringGrid& Table() = 0;
  // The current row's sector number shown in the search box.
  virtual void ShowSectNrOfRow(int row) = 0;
  // The check window (null while none was made); made and shown, a plain
  // line of it.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual void CheckLine(const QString& text, bool bold) = 0;
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRIRenum& Renum() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  // The work panel: the work number (set, and made the focus with its text
  // selected where it can take it), the work date, county and UAT chosen,
  // the drawing and the sector folder as typed, the land-title extract set.
  virtual QString WorkNumberText() const = 0;
  virtual void SetWorkNumberText(const QString& nr) = 0;
  virtual void FocusWorkNumber() = 0;
  virtual QDate WorkDate() const = 0;
  virtual QString ChosenCountyText() const = 0;
  virtual QString ChosenUATText() const = 0;
  virtual int32_t ChosenSiruta() const = 0;
  virtual QString DrawingFileText() const = 0;
  virtual QString SectorFolderText() const = 0;
  virtual void SetMdbFileText(const QString& file) = 0;
  // Another UAT chosen by its code (the boxes and the title follow), as a
  // step of the panel.
  virtual void ChooseUATOfCode(int32_t siruta) = 0;
  // The sector folder typed or chosen: stored relative to the work, the rows
  // read again from changed files, as a step of the panel.
  virtual void CaleFisSCChanged(const QString& before, const QString& typed) = 0;
  virtual void PanelToInfo() = 0;
  virtual void SetOptPanelOpen(bool open, bool animate) = 0;
  // The authorised person and the work data given (a failure says which).
  virtual bool CheckAutorLucr() = 0;
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;
  // After the rows changed: the outlines to check again, the totals.
  virtual void SetHasValidGeom(bool valid) = 0;
  virtual void UpdateTotals() = 0;
  // The time of the long command going so far; a call made a little later
  // (the delay the window is given, through the tests' hook when set).
  virtual qint64 ElapsedOfRun() const = 0;
  virtual void CallAfterOpenDirDelay(std::function<void()> call) = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;

 protected:
  ~TRozIRIRegisterHost() = default;
};

}  // namespace plovit::cadastre::gui
