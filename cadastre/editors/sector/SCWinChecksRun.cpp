// The sector editor's check runs: "&Verificare SC ... " starts a full run of
// the message window's checker or stops the running one, its menu item a
// geometry-only run. The values are read once at the start; the checker
// works on its own copy of the rows on its worker threads and reports back
// on the user-interface thread. While a run lasts the button shows the stop
// image and caption without its menu, the editor is busy and the screen shows the wait cursor, except
// over the check and exit buttons.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QThread>
#include <QToolButton>

#include <memory>
#include <utility>

#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "ProcessToolButton.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"

#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinExchange.h"
#include "HintWindows.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// The cursor over the two buttons a user needs during a run.
class TRunCursorFilter : public QObject {
 public:
  TRunCursorFilter(QObject* parent, std::function<bool(QObject*)> arrowOver)
      : QObject(parent), FArrowOver(std::move(arrowOver)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && FArrowOver(o) &&
        QGuiApplication::overrideCursor())
      QGuiApplication::changeOverrideCursor(e->type() == QEvent::Enter ? Qt::ArrowCursor : Qt::WaitCursor);
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<bool(QObject*)> FArrowOver;
};

}  // namespace

QToolButton* TSCWinChecks::BuildCheckButtonSC(QWidget* parent) {
  ToolButtonCheckDataSC = new QToolButton(parent);
  ToolButtonCheckDataSC->setObjectName(QStringLiteral("ToolButtonCheckDataSC"));
  ToolButtonCheckDataSC->setText(SCText(9006, "&Verificare SC ... "));
  ToolButtonCheckDataSC->setToolTip(SCText(9007, "Verificaţi datele din tabel; în timpul verificării: opriţi verificarea"));
  ToolButtonCheckDataSC->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ToolButtonCheckDataSC->setIcon(ToolButtonCheckDataSC->style()->standardIcon(QStyle::SP_DialogApplyButton));
  ToolButtonCheckDataSC->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  AdvPopupMenuCheckSC = new QMenu(ToolButtonCheckDataSC);
  AdvPopupMenuCheckSC->setObjectName(QStringLiteral("AdvPopupMenuCheckSC"));
  AdvPopupMenuCheckSC->addAction(SCText(9008, "Verificaţi doar geometria"), &FContext, [this] { CheckOnlyGeomClick(); })
      ->setObjectName(QStringLiteral("CheckOnlyGeom"));
  H.Exchange().BuildDdaptMenuSC(AdvPopupMenuCheckSC);
  ToolButtonCheckDataSC->setMenu(AdvPopupMenuCheckSC);
  ToolButtonCheckDataSC->setPopupMode(QToolButton::MenuButtonPopup);
  FProcessButtonSC = std::make_unique<TProcessToolButton>(ToolButtonCheckDataSC, AdvPopupMenuCheckSC, [this](int image) {
    ToolButtonCheckDataSC->setIcon(
        ToolButtonCheckDataSC->style()->standardIcon(image == 1 ? QStyle::SP_BrowserStop : QStyle::SP_DialogApplyButton));
  });
  QObject::connect(ToolButtonCheckDataSC, &QToolButton::clicked, &FContext, [this] { ToolButtonCheckDataSCClick(); });
  auto* filter = new TRunCursorFilter(&FContext, [this](QObject* o) {
    if (o == ToolButtonCheckDataSC) return CheckRunning() && FCheckImage == 1;
    return o == H.ExitButton() && H.IsProcessBusy();
  });
  ToolButtonCheckDataSC->installEventFilter(filter);
  H.ExitButton()->installEventFilter(filter);
  return ToolButtonCheckDataSC;
}

bool TSCWinChecks::CheckRunning() const {
  return H.FormCheck() && (H.FormCheck()->IsCheckStarted() || H.FormCheck()->StopButton()->isEnabled());
}

void TSCWinChecks::LeaveTableForCheckSC() {
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
}

bool TSCWinChecks::PrepareCheckSC() {
  LeaveTableForCheckSC();
  return GuardsSC().CheckFisSemnAut(WorkDataSC());
}

void TSCWinChecks::StopCheckRunSC() {
  // A stop asks for no signature file: one gone during the run must not keep
  // the run from stopping.
  LeaveTableForCheckSC();
  H.Rows().UnlockColDesc();
}

void TSCWinChecks::SetCheckImageSC(int image) {
  FCheckImage = image;
  // Running: the stop image and caption, no drop-down; idle: the check's.
  sc::SetProcessButton(FProcessButtonSC.get(), tmSC, image);
}

void TSCWinChecks::StartCheckRunSC(bool onlyGeometry) {
  H.Rows().UnlockColDesc();
  const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
  sc::TCheckGridSC& ch = *H.CheckGridSC();
  ch.SetAcceptGoluri(H.Options().AcceptGoluriBox()->isChecked());
  ch.SetAcceptIzolate(false);
  ch.SetAddSemn(o.AddSemn);
  ch.SetPersAut(H.OptVUD().PersAut);
  ch.SetPriorityChkSC(5);
  H.FormCheck()->RunEnded = [this] {
    // Back from the checker on the user-interface thread.
    Q_ASSERT(QThread::currentThread() == FContext.thread());
    SetCheckImageSC(0);
    H.SetCheckButtonEnabled(true);
    H.Status().StopTimeElapsed();
    if (FRunCursor) QGuiApplication::restoreOverrideCursor(), FRunCursor = false;
    if (auto next = H.TakeAfterCheck()) next();
  };
  SetCheckImageSC(1);
  H.SetCheckButtonEnabled(false);
  if (!FRunCursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor), FRunCursor = true;
  H.Status().StartTimeElapsed();
  H.FormCheck()->CheckSC(H.Address().SelSiruta(), H.Address().SelSirsup(), o.PriorityChk, H.Address().SelDestTeren(),
                      onlyGeometry, o.OrdMsgErrTip, false, H.Options().OmitDblNrIEEdit()->text(), H.Options().OmitDblNrCadEdit()->text(),
                      H.Options().OmitDblNrCFEdit()->text());
}

void TSCWinChecks::ToolButtonCheckDataSCClick() {
  // Not refused while busy: during a run this is the stop button.
  if (CheckRunning()) {
    StopCheckRunSC();
    if (FCheckImage == 1) {
      H.FormCheck()->ClickStop();
      H.Status().StopTimeElapsed();
    }
    return;
  }
  if (!PrepareCheckSC()) return;
  // Opened again when idle: the window takes the options as they are now.
  OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr);
  if (!H.FormCheck()) return;
  StartCheckRunSC(false);
}

void TSCWinChecks::CheckOnlyGeomClick() {
  if (CheckRunning()) {
    StopCheckRunSC();
    OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr);
    if (H.FormCheck()) H.FormCheck()->ClickStop();
    return;
  }
  if (!PrepareCheckSC()) return;
  OpenFormCheckTabSC(H.Editor().Document().WorkFile().OptSectCad().SelFirstErr);
  if (!H.FormCheck()) return;
  StartCheckRunSC(true);
}

}  // namespace plovit::cadastre::gui
