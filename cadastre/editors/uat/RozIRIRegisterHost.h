// What making the unit from CGxml files, the CGxml export and the works
// register of the UAT editor's window (TRozIRIRegister) ask of the window
// beyond the parts' common host: the search box, the renumbering part, the
// work panel's values they read and set, the work data's checks and a call
// made later.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

#include "RozIRIHost.h"

namespace plovit::cadastre::gui {

class TRozIRIRegisterHost : public virtual TRozIRIHost {
 public:
  // The current row's sector number shown in the search box.
  virtual void ShowSectNrOfRow(int row) = 0;
  virtual TRozIRIRenum& Renum() const = 0;
  // The work panel: the work number (set, and made the focus with its text
  // selected where it can take it), the sector folder as typed, the
  // land-title extract set.
  virtual QString WorkNumberText() const = 0;
  virtual void SetWorkNumberText(const QString& nr) = 0;
  virtual void FocusWorkNumber() = 0;
  virtual QString SectorFolderText() const = 0;
  virtual void SetMdbFileText(const QString& file) = 0;
  // Another UAT chosen by its code (the boxes and the title follow), as a
  // step of the panel.
  virtual void ChooseUATOfCode(int32_t siruta) = 0;
  // The sector folder typed or chosen: stored relative to the work, the rows
  // read again from changed files, as a step of the panel.
  virtual void CaleFisSCChanged(const QString& before, const QString& typed) = 0;
  // The authorised person and the work data given (a failure says which).
  virtual bool CheckAutorLucr() = 0;
  // A call made a little later (the delay the window is given, through the tests' hook when set).
  virtual void CallAfterOpenDirDelay(std::function<void()> call) = 0;

 protected:
  ~TRozIRIRegisterHost() = default;
};

}  // namespace plovit::cadastre::gui
