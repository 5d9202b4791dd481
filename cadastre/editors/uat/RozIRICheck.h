// The UAT editor's whole-unit checks: the button "Verificare UAT" and its
// menu, the button as the process button of the long runs, the cursor while a
// check runs and the check before a run that writes. The part reaches the
// window through TRozIRICheckHost alone.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "RozIRICheckHost.h"

class QBoxLayout;
class QMenu;
class QToolButton;

namespace plovit::cadastre {
class TWorkProgress;
}
namespace plovit::cadastre::sc {
class TMsgListViewSC;
class TProcessButtonSC;
}

namespace plovit::cadastre::gui {

// The check window takes a report's lines while it runs. The window opens
// every group after a check when its option says so; during a report the
// report's own option decides, and the window's comes back after it.
class TUATReportView {
 public:
  TUATReportView(TFormCheckTabSC* v, bool expand);
  ~TUATReportView();
  TUATReportView(const TUATReportView&) = delete;
  TUATReportView& operator=(const TUATReportView&) = delete;

 private:
  TFormCheckTabSC* FWindow;
  sc::TMsgListViewSC* FBefore;
  bool FExtAllNode;
};

class TRozIRIHost;
struct TUATBarProgress;

// A long run of the editor marked on its check button for as long as the
// scope lasts: the button shows Stop (a click clears the running flag, so the
// run ends at its next step; so does Stop of the check window when it is
// open), the hourglass is up and the UAT work steps the window's progress bar
// as it goes, letting the window answer. With releaseZoom the zoom toggle of
// the table is released meanwhile. Everything is as before once the scope
// ends, whatever way.
class TUATProcessRun {
 public:
  TUATProcessRun(TRozIRIHost& w, bool releaseZoom);
  ~TUATProcessRun();
  TUATProcessRun(const TUATProcessRun&) = delete;
  TUATProcessRun& operator=(const TUATProcessRun&) = delete;
  // The bar, for a work object made during the run.
  TWorkProgress* Progress() const;

 private:
  TRozIRIHost& W;
  const bool FWas;
  std::unique_ptr<TUATBarProgress> FBar;
  std::unique_ptr<TUATReportView> FView;
  TWorkProgress* FBefore;
  QPointer<QToolButton> FZoom;
  bool FZoomWas = false;
};

class TRozIRICheck {
 public:
  explicit TRozIRICheck(TRozIRICheckHost& host) : W(host) {}

  // The button "Verificare UAT" and its menu: each check starts its run in
  // the check window, or stops the run going.
  void ToolButtonCheckDataUATClick();
  // The cursor while a check runs: the hourglass over the editor, the arrow
  // over the check button and the exit.
  void ToolButtonCheckDataUATMouseEnter();
  void ToolButtonCheckDataUATMouseLeave();
  void SizeButtonExitMouseEnter();
  void SizeButtonExitMouseLeave();
  void CheckOnlyGeomClick();
  void CheckOnlyGeomSectClick();
  QToolButton* CheckButtonUAT() const { return ToolButtonCheckDataUAT; }
  sc::TProcessButtonSC* ProcessButtonUAT() const { return FProcessButtonUAT.get(); }
  // The check before a run that writes: none when every sector file passed
  // its check and the unit's geometry is known valid (fromCheck false);
  // otherwise the full check, stopping at its first error, waited for
  // (fromCheck true). False when the check could not start.
  // heading: a bold first line of the run's messages (none: no line).
  bool RunCheckBeforeSaveUAT(bool& fromCheck, const QString& heading = {});
  // The gate at the start of such a run: without a check it goes on; after
  // one, only when the check ended and found the unit valid.
  bool CheckResultAllowsSave(bool fromCheck);

  // Used by the window and its other parts.
  // SaveDocsGate, else RunCheckBeforeSaveUAT and CheckResultAllowsSave.
  bool CheckBeforeSaveUAT(bool& fromCheck, const QString& heading = {});
  bool SaveGateUAT(bool fromCheck);
  void BuildCheckButtonUAT(QWidget* parent, QBoxLayout* bar);
  bool CheckRunGoing() const;
  // The run of one of the three checks with the unit's settings; true when
  // it started.
  bool StartCheckUAT(bool onlyGeometry, bool geometrySC, bool stopAtFirstError, const QString& heading = {});
  QToolButton* ToolButtonCheckDataUAT = nullptr;
  QMenu* AdvPopupMenuCheckUAT = nullptr;
  // The check button as the process button of the long runs: while one goes
  // it reads "Opriţi execuţia", without its menu, and a click stops the run.
  std::unique_ptr<sc::TProcessButtonSC> FProcessButtonUAT;
  void BeginRunCursorUAT();
  void EndRunCursorUAT();
  QPointer<TFormCheckTabSC> FRunCursorWindow;
  bool FRunCursorExitHooked = false;

 private:
  TRozIRICheckHost& W;
};

}  // namespace plovit::cadastre::gui
