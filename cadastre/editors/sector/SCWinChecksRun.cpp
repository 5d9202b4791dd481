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
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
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
  ToolButtonCheckDataSC->setIcon(W.style()->standardIcon(QStyle::SP_DialogApplyButton));
  ToolButtonCheckDataSC->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  AdvPopupMenuCheckSC = new QMenu(ToolButtonCheckDataSC);
  AdvPopupMenuCheckSC->setObjectName(QStringLiteral("AdvPopupMenuCheckSC"));
  AdvPopupMenuCheckSC->addAction(SCText(9008, "Verificaţi doar geometria"), &W, [this] { CheckOnlyGeomClick(); })
      ->setObjectName(QStringLiteral("CheckOnlyGeom"));
  W.FExchange->BuildDdaptMenuSC(AdvPopupMenuCheckSC);
  ToolButtonCheckDataSC->setMenu(AdvPopupMenuCheckSC);
  ToolButtonCheckDataSC->setPopupMode(QToolButton::MenuButtonPopup);
  FProcessButtonSC = std::make_unique<TProcessToolButton>(ToolButtonCheckDataSC, AdvPopupMenuCheckSC, [this](int image) {
    ToolButtonCheckDataSC->setIcon(
        W.style()->standardIcon(image == 1 ? QStyle::SP_BrowserStop : QStyle::SP_DialogApplyButton));
  });
  TFormRidAV::connect(ToolButtonCheckDataSC, &QToolButton::clicked, &W, [this] { ToolButtonCheckDataSCClick(); });
  auto* filter = new TRunCursorFilter(&W, [this](QObject* o) {
    if (o == ToolButtonCheckDataSC) return CheckRunning() && FCheckImage == 1;
    return o == W.SizeButtonExit && W.IsProcessBusy();
  });
  ToolButtonCheckDataSC->installEventFilter(filter);
  W.SizeButtonExit->installEventFilter(filter);
  return ToolButtonCheckDataSC;
}

bool TSCWinChecks::CheckRunning() const {
  return W.FFormCheck && (W.FFormCheck->IsCheckStarted() || W.FFormCheck->StopButton()->isEnabled());
}

bool TSCWinChecks::PrepareCheckSC() {
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false, false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  return GuardsSC().CheckFisSemnAut(WorkDataSC());
}

void TSCWinChecks::SetCheckImageSC(int image) {
  FCheckImage = image;
  // Running: the stop image and caption, no drop-down; idle: the check's.
  sc::SetProcessButton(FProcessButtonSC.get(), tmSC, image);
}

void TSCWinChecks::StartCheckRunSC(bool onlyGeometry) {
  W.FRows->UnlockColDesc();
  const TOptSectCad& o = W.FEditor->Document().WorkFile().OptSectCad();
  sc::TCheckGridSC& ch = *W.FCheckGridSC;
  ch.SetAcceptGoluri(W.Options().AcceptGoluriBox()->isChecked());
  ch.SetAcceptIzolate(false);
  ch.SetAddSemn(o.AddSemn);
  ch.SetPersAut(W.FOptVUD.PersAut);
  ch.SetPriorityChkSC(5);
  W.FFormCheck->RunEnded = [this] {
    // Back from the checker on the user-interface thread.
    Q_ASSERT(QThread::currentThread() == W.thread());
    SetCheckImageSC(0);
    W.CheckButtonEnabled = true;
    W.Status().StopTimeElapsed();
    if (FRunCursor) QGuiApplication::restoreOverrideCursor(), FRunCursor = false;
    if (auto next = std::exchange(W.FAfterCheckSC, nullptr)) next();
  };
  SetCheckImageSC(1);
  W.CheckButtonEnabled = false;
  if (!FRunCursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor), FRunCursor = true;
  W.Status().StartTimeElapsed();
  W.FFormCheck->CheckSC(W.FAddress->SelSiruta(), W.FAddress->SelSirsup(), o.PriorityChk, W.FAddress->SelDestTeren(),
                      onlyGeometry, o.OrdMsgErrTip, false, W.Options().OmitDblNrIEEdit()->text(), W.Options().OmitDblNrCadEdit()->text(),
                      W.Options().OmitDblNrCFEdit()->text());
}

void TSCWinChecks::ToolButtonCheckDataSCClick() {
  // Not refused while busy: during a run this is the stop button.
  if (CheckRunning()) {
    if (FCheckImage == 1) {
      W.FFormCheck->ClickStop();
      W.Status().StopTimeElapsed();
    }
    return;
  }
  if (!PrepareCheckSC()) return;
  const bool selFirst = W.FEditor->Document().WorkFile().OptSectCad().SelFirstErr;
  if (!W.FFormCheck || !W.FFormCheck->isVisible()) OpenFormCheckTabSC(selFirst);
  if (!W.FFormCheck) return;
  StartCheckRunSC(false);
}

void TSCWinChecks::CheckOnlyGeomClick() {
  if (CheckRunning()) {
    W.FFormCheck->ClickStop();
    return;
  }
  if (!PrepareCheckSC()) return;
  OpenFormCheckTabSC(W.FEditor->Document().WorkFile().OptSectCad().SelFirstErr);
  if (!W.FFormCheck) return;
  StartCheckRunSC(true);
}

}  // namespace plovit::cadastre::gui
