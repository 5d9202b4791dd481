// The checks of the sector editor's window: the check button and its runs
// in the message window, the guards before a save, the open edit windows, the
// focused control kept around a dialog, and the two bulk description
// updates.
//
// The part knows the window through TSCChecksHost: the editor, its table and
// address, the message window, the other parts it starts (the options
// panel, the status area, the docking panels) and the few window services
// and controls its runs use.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "EditingNames.h"
#include "SectorGuards.h"

class QLayout;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
struct TGenValueOptVUD;
}
namespace plovit::cadastre::sc {
class TCheckGridSC;
class TProcessButtonSC;
}
namespace plovit::cadastre::editing {
class TCMAddress;
class TSCEditor;
struct TSCBulkHooks;
struct TSCPanel;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinDocks;
class TSCWinOptions;
class TSCWinStatus;

// What the checks ask of the window.
class TSCChecksHost {
 public:
  virtual QMainWindow* HostWindow() = 0;
  virtual TSCEditor& Editor() = 0;
  virtual TXStringGrid* Grid() const = 0;
  virtual TCMAddress& Address() = 0;
  // The work's data as the options panel last gave it, and the program's options.
  virtual const TSCPanel& WorkPanel() const = 0;
  virtual const TGenValueOptVUD& OptVUD() const = 0;
  // The message window (made by OpenCheckWindow) and the table's checker.
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual sc::TCheckGridSC* CheckGridSC() const = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinDocks& Docks() = 0;
  virtual bool IsProcessBusy() const = 0;
  virtual QToolButton* OptVUDButton() const = 0;
  // The exit button (the wait cursor over it while a run goes on).
  virtual QWidget* ExitButton() const = 0;
  // The check button's state between runs, and what follows the running
  // check's end (taken once).
  virtual void SetCheckButtonEnabled(bool enabled) = 0;
  virtual std::function<void()> TakeAfterCheck() = 0;
  // The description column unlocked before a run; the exchange files' menu
  // of the check button.
  virtual void UnlockColDesc() = 0;
  virtual void BuildDdaptMenu(QMenu* menu) = 0;

 protected:
  ~TSCChecksHost() = default;
};

class TSCWinChecks {
 public:
  explicit TSCWinChecks(TSCChecksHost& host) : H(host) {}
  ~TSCWinChecks();

  bool OpenFormCheckTabSC(bool selFirstErr);
  // The guards before a save and the two bulk description updates
  // (SCWinChecks.cpp).
  TSCWorkData WorkDataSC();
  TSCGuards& GuardsSC();
  bool CheckTabBeforeSaveSC(TSCTabCheckCaller caller, bool requireGeom = false);
  // The steps before either: false while a process runs or when the
  // administrative territory does not check; the hint, the options panel and
  // the cell editor closed first. hooks: the row asked about made current,
  // the check window emptied.
  QToolButton* DescButton() const { return ToolButtonDescSC; }
  // The check runs of the message window (SCWinChecksRun.cpp): a full run
  // or, during a run, its stop; a geometry-only run.
  QToolButton* CheckButton() const { return ToolButtonCheckDataSC; }
  bool CheckRunning() const;
  int CheckImage() const { return FCheckImage; }  // 1: the stop image
  // The open edit windows (last opened first); whether one shows (it is
  // brought forward); all of them closed, the focus back on the editor.
  QList<QWidget*> GetOpenEditForms() const;
  bool HasOpenEditForms();
  void CloseOpenEditForms();
  // The focused control remembered around a dialog, and given the focus back.
  void SaveActiveControl();
  void RestoreActiveControl();
  void BuildDescButtonSC(QWidget* parent, QLayout* bar);
  QToolButton* BuildCheckButtonSC(QWidget* parent);
  void StartCheckRunSC(bool onlyGeometry);

 private:
  // The pointer follows a control a check opens on.
  bool MoveMouseSC = false;
  void UpdateDescImobClick();
  void UpdateFromDescImobClick();
  bool PrepareDescBulkSC(TSCBulkHooks& hooks);
  void ToolButtonCheckDataSCClick();
  void CheckOnlyGeomClick();
  QWidget* WorkCtlWidgetSC(TSCWorkCtl ctl) const;
  bool PrepareCheckSC();
  void SetCheckImageSC(int image);
  TSCChecksHost& H;
  std::unique_ptr<TSCGuards> FGuards;
  QToolButton* ToolButtonDescSC = nullptr;
  QToolButton* ToolButtonCheckDataSC = nullptr;
  QMenu* AdvPopupMenuCheckSC = nullptr;
  int FCheckImage = 0;
  // The check button as the process button of the runs (caption, menu, width).
  std::unique_ptr<sc::TProcessButtonSC> FProcessButtonSC;
  QPointer<QWidget> FLastActiveControl;
  bool FRunCursor = false;
};

}  // namespace plovit::cadastre::gui
