// What the checks part of the sector editor's window (TSCWinChecks) asks of
// the window.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "EditingNames.h"
#include "SectorGuards.h"
#include "SCWinTableHost.h"

class QToolButton;
class QWidget;

namespace plovit::cadastre {
struct TGenValueOptVUD;
}
namespace plovit::cadastre::sc {
class TCheckGridSC;
}

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinDocks;
class TSCWinExchange;
class TSCWinOptions;
class TSCWinRows;
class TSCWinStatus;

// What the checks ask of the window.
class TSCChecksHost : public TSCTableHost {
 public:
  // The program's options.
  virtual const TGenValueOptVUD& OptVUD() const = 0;
  // The message window (made by OpenCheckWindow) and the table's checker.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  // The message window's hints shown over the table.
  virtual void AimCheckHintsAtTable() = 0;
  virtual sc::TCheckGridSC* CheckGridSC() const = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinDocks& Docks() = 0;
  virtual QToolButton* OptVUDButton() const = 0;
  // The exit button (the wait cursor over it while a run goes on).
  virtual QWidget* ExitButton() const = 0;
  // The check button's state between runs, and what follows the running
  // check's end (taken once).
  virtual void SetCheckButtonEnabled(bool enabled) = 0;
  virtual std::function<void()> TakeAfterCheck() = 0;
  // The row commands (the description column unlocked before a run) and
  // the exchange files (their menu of the check button).
  virtual TSCWinRows& Rows() = 0;
  virtual TSCWinExchange& Exchange() = 0;

 protected:
  ~TSCChecksHost() = default;
};

}  // namespace plovit::cadastre::gui
