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

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "SCWinChecksHost.h"

class QLayout;
class QMenu;
class QToolButton;
class QWidget;

namespace plovit::cadastre::sc {
class TProcessButtonSC;
}
namespace plovit::cadastre::editing {
struct TSCBulkHooks;
}

namespace plovit::cadastre::gui {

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
  void UpdateDescImobClick();
  void UpdateFromDescImobClick();
  bool PrepareDescBulkSC(TSCBulkHooks& hooks);
  void ToolButtonCheckDataSCClick();
  void CheckOnlyGeomClick();
  QWidget* WorkCtlWidgetSC(TSCWorkCtl ctl) const;
  // The hints, the options panel and a cell edit closed before a run starts
  // or stops; a start also needs the signature file, a stop opens the
  // description columns.
  void LeaveTableForCheckSC();
  bool PrepareCheckSC();
  void StopCheckRunSC();
  void SetCheckImageSC(int image);
  TSCChecksHost& H;
  // The receiver of the part's menu items and buttons: their connections
  // end with the part.
  QObject FContext;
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
