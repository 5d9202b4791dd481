// The checks of the whole unit: the button "Verificare UAT" with its menu of
// the two geometry checks, run in the check window on the checker's workers
// with the unit's settings, and the gate of the documents run (the full
// check, stopping at its first error, unless every sector is known checked).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "FormCheckTabSC.h"
#include "FrmRozIRI.h"
#include "RozIRICheck.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "GenUATSync.h"
#include "GenValueOptVUD.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "ProcessToolButton.h"
#include "SirutaVUD.h"
#include "UATWorkSteps.h"

namespace plovit::cadastre::gui {

TUATReportView::TUATReportView(TFormCheckTabSC* v, bool expand)
    : FWindow(v), FBefore(sc::MsgListViewSC()), FExtAllNode(v->ExtAllNode) {
  sc::SetMsgListViewSC(v);
  v->ExtAllNode = expand;
}
TUATReportView::~TUATReportView() {
  FWindow->ExtAllNode = FExtAllNode;
  sc::SetMsgListViewSC(FBefore);
}

TUATProcessRun::TUATProcessRun(TRozIRIHost& w, bool releaseZoom)
    : W(w),
      FWas(ProcessRunning.exchange(true)),
      FBar(std::make_unique<TUATBarProgress>(w.Status())),
      FBefore(w.Editor().FileUAT().Progress()) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (releaseZoom && (FZoom = W.Cells().ZoomButton())) {
    FZoomWas = FZoom->isChecked();
    FZoom->setChecked(false);
  }
  W.Editor().FileUAT().SetProgress(FBar.get());
  if (W.FormCheck()) FView = std::make_unique<TUATReportView>(W.FormCheck(), W.FormCheck()->ExtAllNode);
  sc::BeginProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 1);
  // The button's new face shown before the work starts.
  QCoreApplication::processEvents();
}

TUATProcessRun::~TUATProcessRun() {
  W.Editor().FileUAT().SetProgress(FBefore);
  W.Status().FinishProgress();
  W.Status().EndProgress();
  if (FZoom) FZoom->setChecked(FZoomWas);
  QGuiApplication::restoreOverrideCursor();
  sc::EndProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 0);
  FView.reset();
  ProcessRunning = FWas;
}

TWorkProgress* TUATProcessRun::Progress() const { return FBar.get(); }

namespace {

// The pointer entering and leaving a button, told to the editor.
class TUATRunCursorHover : public QObject {
 public:
  TUATRunCursorHover(QObject* parent, std::function<void()> enter, std::function<void()> leave)
      : QObject(parent), FEnter(std::move(enter)), FLeave(std::move(leave)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Enter) FEnter();
    if (e->type() == QEvent::Leave) FLeave();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> FEnter, FLeave;
};

}  // namespace

void TRozIRICheck::BuildCheckButtonUAT(QWidget* parent, QBoxLayout* bar) {
  ToolButtonCheckDataUAT = NewNamed<QToolButton>("ToolButtonCheckDataUAT", parent);
  ToolButtonCheckDataUAT->setText(UATText(8035, "&Verificare UAT"));
  ToolButtonCheckDataUAT->setToolTip(UATText(8036, "Verificaţi datele şi geometria sectoarelor UAT-ului"));
  ToolButtonCheckDataUAT->setToolButtonStyle(Qt::ToolButtonTextOnly);
  AdvPopupMenuCheckUAT = NewNamed<QMenu>("AdvPopupMenuCheckUAT", ToolButtonCheckDataUAT);
  UATAddMenuItems(AdvPopupMenuCheckUAT, &W.HostWindow(),
                  {{"CheckOnlyGeom", 8037, "Verificaţi doar geometria", [this] { CheckOnlyGeomClick(); }},
                   {"CheckOnlyGeomSect", 8038, "Verificaţi doar geometria sectoarelor", [this] { CheckOnlyGeomSectClick(); }}});
  ToolButtonCheckDataUAT->setMenu(AdvPopupMenuCheckUAT);
  ToolButtonCheckDataUAT->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButtonCheckDataUAT->setProperty("ImageIndex", 0);
  FProcessButtonUAT = std::make_unique<TProcessToolButton>(ToolButtonCheckDataUAT, AdvPopupMenuCheckUAT);
  QObject::connect(ToolButtonCheckDataUAT, &QToolButton::clicked, &W.HostWindow(), [this] { ToolButtonCheckDataUATClick(); });
  ToolButtonCheckDataUAT->installEventFilter(new TUATRunCursorHover(
      ToolButtonCheckDataUAT, [this] { ToolButtonCheckDataUATMouseEnter(); },
      [this] { ToolButtonCheckDataUATMouseLeave(); }));
  bar->addWidget(ToolButtonCheckDataUAT);
}

// While a check runs the editor shows the hourglass; the two buttons still
// usable then (the check button, which stops it, and the exit) show the
// arrow while the pointer is over them.
void TRozIRICheck::ToolButtonCheckDataUATMouseEnter() {
  if (CheckRunGoing()) ToolButtonCheckDataUAT->setCursor(Qt::ArrowCursor);
}

void TRozIRICheck::ToolButtonCheckDataUATMouseLeave() { ToolButtonCheckDataUAT->unsetCursor(); }

void TRozIRICheck::SizeButtonExitMouseEnter() {
  if (QWidget* exit = W.HostWindow().findChild<QWidget*>(QStringLiteral("SizeButtonExit")); exit && CheckRunGoing())
    exit->setCursor(Qt::ArrowCursor);
}

void TRozIRICheck::SizeButtonExitMouseLeave() {
  if (QWidget* exit = W.HostWindow().findChild<QWidget*>(QStringLiteral("SizeButtonExit"))) exit->unsetCursor();
}

void TRozIRICheck::BeginRunCursorUAT() {
  if (FRunCursorWindow != W.FormCheck()) {
    // Once per check window: its run's end puts the cursor back.
    FRunCursorWindow = W.FormCheck();
    const auto previous = W.FormCheck()->RunEnded;
    W.FormCheck()->RunEnded = [this, previous] {
      EndRunCursorUAT();
      if (previous) previous();
    };
    if (QWidget* exit = W.HostWindow().findChild<QWidget*>(QStringLiteral("SizeButtonExit")); exit && !FRunCursorExitHooked) {
      exit->installEventFilter(new TUATRunCursorHover(
          exit, [this] { SizeButtonExitMouseEnter(); }, [this] { SizeButtonExitMouseLeave(); }));
      FRunCursorExitHooked = true;
    }
  }
  W.HostWindow().setCursor(Qt::WaitCursor);
  sc::SetProcessButton(FProcessButtonUAT.get(), tmUAT, 1);
}

void TRozIRICheck::EndRunCursorUAT() {
  sc::SetProcessButton(FProcessButtonUAT.get(), tmUAT, 0);
  W.HostWindow().unsetCursor();
  ToolButtonCheckDataUAT->unsetCursor();
  SizeButtonExitMouseLeave();
}

bool TRozIRICheck::CheckRunGoing() const { return W.FormCheck() && W.FormCheck()->IsCheckStarted(); }

void TRozIRICheck::ToolButtonCheckDataUATClick() {
  // The button stops a run that is going, and starts one otherwise.
  if (CheckRunGoing()) {
    W.FormCheck()->StopButton()->click();
    W.Status().StopTimeElapsed();
    return;
  }
  // A report or a search shows the stop face: this click stops it.
  if (ToolButtonCheckDataUAT->property("ImageIndex").toInt() == 1) {
    if (ProcessRunning) {
      sc::StopProcessSC();
      ProcessRunning = false;
    }
    return;
  }
  StartCheckUAT(false, false, false);
}

void TRozIRICheck::CheckOnlyGeomClick() {
  if (CheckRunGoing()) {
    W.FormCheck()->StopButton()->click();
    return;
  }
  StartCheckUAT(true, false, false);
}

void TRozIRICheck::CheckOnlyGeomSectClick() {
  if (CheckRunGoing()) {
    W.FormCheck()->StopButton()->click();
    return;
  }
  StartCheckUAT(true, true, false);
}

bool TRozIRICheck::StartCheckUAT(bool onlyGeometry, bool geometrySC, bool stopAtFirstError, const QString& heading) {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  const TGenValueOptVUD opt = UATReadOptVUD(UATOptFileOf(W.EditorFiles()));
  if (!W.CheckFisSemnAut(opt.OptSectCad.AddSemn)) return false;
  W.OpenCheckWindow();
  if (!W.FormCheck() || CheckRunGoing()) return false;
  W.FormCheck()->SelFirstErr = opt.OptUAT.SelFirstErr;
  W.FormCheck()->ExtAllNode = opt.OptUAT.ExtAllNodeCheck;
  TFormCheckTabSC::TUATCheckRun r;
  r.Siruta = W.Editor().SelSiruta;
  r.Sirsup = ObjSiruta().GetSirSup(W.Editor().SelSiruta);
  r.PriorityIdx = opt.OptUAT.PriorityChk;
  r.PrioritySC = uint32_t(std::max(0, opt.OptSectCad.PriorityChk));
  r.OnlyGeometry = onlyGeometry;
  r.GeometrySC = geometrySC;
  // The sector-geometry check orders its messages as a sector's check does.
  r.OrdMsgErrTip = geometrySC ? opt.OptSectCad.OrdMsgErrTip : opt.OptUAT.OrdMsgErrTip;
  r.AddSemn = opt.OptSectCad.AddSemn;
  r.StopAtFirstError = stopAtFirstError;
  W.ReadUnitCheckOptions(r);
  r.PersAut = W.Editor().FileUAT().GetPersAut();
  W.FormCheck()->NextRunHeading = heading;
  W.FormCheck()->CheckUAT(r);
  if (CheckRunGoing()) BeginRunCursorUAT();
  return CheckRunGoing();
}

bool TRozIRICheck::RunCheckBeforeSaveUAT(bool& fromCheck, const QString& heading) {
  fromCheck = false;
  if (W.SectorFiles() && W.SectorFiles()->AllSectGeomChecked() && W.Editor().FileUAT().Info().HasValidGeom) return true;
  if (!StartCheckUAT(false, false, true, heading)) return false;
  fromCheck = true;
  // The documents wait for the check; Stop in the check window ends both.
  QEventLoop wait;
  const auto previous = W.FormCheck()->RunEnded;
  W.FormCheck()->RunEnded = [&wait, previous] {
    if (previous) previous();
    wait.quit();
  };
  if (CheckRunGoing()) wait.exec();
  if (W.FormCheck()) W.FormCheck()->RunEnded = previous;
  return true;
}

bool TRozIRICheck::CheckResultAllowsSave(bool fromCheck) {
  if (!fromCheck) return true;
  // A stopped check, or one that found errors, lets nothing be written. The
  // check window stays in view with the run's messages, and the user is told
  // what stands in the way (a stopped run leaves nothing to tell).
  const bool valid = W.FormCheck() && W.FormCheck()->LastRunValid();
  if (valid) return true;
  const QString why = W.FormCheck() ? W.FormCheck()->DocsBlockedText() : QString();
  if (why.isEmpty()) {
    QApplication::beep();
    return false;
  }
  if (!W.FormCheck()->isVisible()) W.OpenCheckWindow();
  MsgSink().ShowErrMsg(why, true, false, true);
  return false;
}

bool TRozIRICheck::SaveGateUAT(bool fromCheck) {
  return W.HasSaveDocsGate() ? W.PassSaveDocsGate() : CheckResultAllowsSave(fromCheck);
}

bool TRozIRICheck::CheckBeforeSaveUAT(bool& fromCheck, const QString& heading) {
  fromCheck = false;
  return W.HasSaveDocsGate() || RunCheckBeforeSaveUAT(fromCheck, heading);
}

}  // namespace plovit::cadastre::gui
