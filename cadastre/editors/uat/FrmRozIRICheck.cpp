// The checks of the whole unit: the button "Verificare UAT" with its menu of
// the two geometry checks, run in the check window on the checker's workers
// with the unit's settings, and the gate of the documents run (the full
// check, stopping at its first error, unless every sector is known checked).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "FrmRozIRI.h"
#include "GenUATSync.h"
#include "GenValueOptVUD.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "ProcessToolButton.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::gui {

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

void TFormRozIRI::BuildCheckButtonUAT(QWidget* parent, QBoxLayout* bar) {
  ToolButtonCheckDataUAT = new QToolButton(parent);
  ToolButtonCheckDataUAT->setObjectName(QStringLiteral("ToolButtonCheckDataUAT"));
  ToolButtonCheckDataUAT->setText(UATText(8035, "&Verificare UAT"));
  ToolButtonCheckDataUAT->setToolTip(UATText(8036, "Verificaţi datele şi geometria sectoarelor UAT-ului"));
  ToolButtonCheckDataUAT->setToolButtonStyle(Qt::ToolButtonTextOnly);
  AdvPopupMenuCheckUAT = new QMenu(ToolButtonCheckDataUAT);
  AdvPopupMenuCheckUAT->setObjectName(QStringLiteral("AdvPopupMenuCheckUAT"));
  AdvPopupMenuCheckUAT->addAction(UATText(8037, "Verificaţi doar geometria"), this, [this] { CheckOnlyGeomClick(); })
      ->setObjectName(QStringLiteral("CheckOnlyGeom"));
  AdvPopupMenuCheckUAT
      ->addAction(UATText(8038, "Verificaţi doar geometria sectoarelor"), this, [this] { CheckOnlyGeomSectClick(); })
      ->setObjectName(QStringLiteral("CheckOnlyGeomSect"));
  ToolButtonCheckDataUAT->setMenu(AdvPopupMenuCheckUAT);
  ToolButtonCheckDataUAT->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButtonCheckDataUAT->setProperty("ImageIndex", 0);
  FProcessButtonUAT = std::make_unique<TProcessToolButton>(ToolButtonCheckDataUAT, AdvPopupMenuCheckUAT);
  connect(ToolButtonCheckDataUAT, &QToolButton::clicked, this, [this] { ToolButtonCheckDataUATClick(); });
  ToolButtonCheckDataUAT->installEventFilter(new TUATRunCursorHover(
      ToolButtonCheckDataUAT, [this] { ToolButtonCheckDataUATMouseEnter(); },
      [this] { ToolButtonCheckDataUATMouseLeave(); }));
  bar->addWidget(ToolButtonCheckDataUAT);
}

// While a check runs the editor shows the hourglass; the two buttons still
// usable then (the check button, which stops it, and the exit) show the
// arrow while the pointer is over them.
void TFormRozIRI::ToolButtonCheckDataUATMouseEnter() {
  if (CheckRunGoing()) ToolButtonCheckDataUAT->setCursor(Qt::ArrowCursor);
}

void TFormRozIRI::ToolButtonCheckDataUATMouseLeave() { ToolButtonCheckDataUAT->unsetCursor(); }

void TFormRozIRI::SizeButtonExitMouseEnter() {
  if (QWidget* exit = findChild<QWidget*>(QStringLiteral("SizeButtonExit")); exit && CheckRunGoing())
    exit->setCursor(Qt::ArrowCursor);
}

void TFormRozIRI::SizeButtonExitMouseLeave() {
  if (QWidget* exit = findChild<QWidget*>(QStringLiteral("SizeButtonExit"))) exit->unsetCursor();
}

void TFormRozIRI::BeginRunCursorUAT() {
  if (FRunCursorWindow != FFormCheck) {
    // Once per check window: its run's end puts the cursor back.
    FRunCursorWindow = FFormCheck;
    const auto previous = FFormCheck->RunEnded;
    FFormCheck->RunEnded = [this, previous] {
      EndRunCursorUAT();
      if (previous) previous();
    };
    if (QWidget* exit = findChild<QWidget*>(QStringLiteral("SizeButtonExit")); exit && !FRunCursorExitHooked) {
      exit->installEventFilter(new TUATRunCursorHover(
          exit, [this] { SizeButtonExitMouseEnter(); }, [this] { SizeButtonExitMouseLeave(); }));
      FRunCursorExitHooked = true;
    }
  }
  setCursor(Qt::WaitCursor);
  sc::SetProcessButton(FProcessButtonUAT.get(), tmUAT, 1);
}

void TFormRozIRI::EndRunCursorUAT() {
  sc::SetProcessButton(FProcessButtonUAT.get(), tmUAT, 0);
  unsetCursor();
  ToolButtonCheckDataUAT->unsetCursor();
  SizeButtonExitMouseLeave();
}

bool TFormRozIRI::CheckRunGoing() const { return FFormCheck && FFormCheck->IsCheckStarted(); }

void TFormRozIRI::ToolButtonCheckDataUATClick() {
  // The button stops a run that is going, and starts one otherwise.
  if (CheckRunGoing()) {
    FFormCheck->StopButton()->click();
    StopTimeElapsed();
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

void TFormRozIRI::CheckOnlyGeomClick() {
  if (CheckRunGoing()) {
    FFormCheck->StopButton()->click();
    return;
  }
  StartCheckUAT(true, false, false);
}

void TFormRozIRI::CheckOnlyGeomSectClick() {
  if (CheckRunGoing()) {
    FFormCheck->StopButton()->click();
    return;
  }
  StartCheckUAT(true, true, false);
}

bool TFormRozIRI::StartCheckUAT(bool onlyGeometry, bool geometrySC, bool stopAtFirstError) {
  if (IsBusy()) return false;
  PrepareAction();
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  if (!CheckFisSemnAut(opt.OptSectCad.AddSemn)) return false;
  OpenCheckWindow();
  if (!FFormCheck || CheckRunGoing()) return false;
  FFormCheck->SelFirstErr = opt.OptUAT.SelFirstErr;
  TFormCheckTabSC::TUATCheckRun r;
  r.Siruta = FEditor->SelSiruta;
  r.Sirsup = ObjSiruta().GetSirSup(FEditor->SelSiruta);
  r.PriorityIdx = opt.OptUAT.PriorityChk;
  r.PrioritySC = uint32_t(std::max(0, opt.OptSectCad.PriorityChk));
  r.OnlyGeometry = onlyGeometry;
  r.GeometrySC = geometrySC;
  r.AcceptGoluri = CheckBoxAcceptGoluri && CheckBoxAcceptGoluri->isChecked();
  r.AcceptIzolate = CheckBoxAcceptIzolate && CheckBoxAcceptIzolate->isChecked();
  // The sector-geometry check orders its messages as a sector's check does.
  r.OrdMsgErrTip = geometrySC ? opt.OptSectCad.OrdMsgErrTip : opt.OptUAT.OrdMsgErrTip;
  r.AddSemn = opt.OptSectCad.AddSemn;
  r.StopAtFirstError = stopAtFirstError;
  r.OmitNrIE = EditOmitDblNrIE ? EditOmitDblNrIE->text() : QString();
  r.OmitNrCad = EditOmitDblNrCad ? EditOmitDblNrCad->text() : QString();
  r.OmitNrCF = EditOmitDblNrCF ? EditOmitDblNrCF->text() : QString();
  r.PersAut = FEditor->FileUAT().GetPersAut();
  FFormCheck->CheckUAT(r);
  if (CheckRunGoing()) BeginRunCursorUAT();
  return CheckRunGoing();
}

bool TFormRozIRI::RunCheckBeforeSaveUAT(bool& fromCheck) {
  fromCheck = false;
  if (FSectorFiles && FSectorFiles->AllSectGeomChecked() && FEditor->FileUAT().Info().HasValidGeom) return true;
  if (!StartCheckUAT(false, false, true)) return false;
  fromCheck = true;
  // The documents wait for the check; Stop in the check window ends both.
  QEventLoop wait;
  const auto previous = FFormCheck->RunEnded;
  FFormCheck->RunEnded = [&wait, previous] {
    if (previous) previous();
    wait.quit();
  };
  if (CheckRunGoing()) wait.exec();
  if (FFormCheck) FFormCheck->RunEnded = previous;
  return true;
}

bool TFormRozIRI::CheckResultAllowsSave(bool fromCheck) {
  if (!fromCheck) return true;
  // A stopped check, or one that found errors, lets nothing be written.
  const bool valid = FFormCheck && FFormCheck->LastRunValid();
  if (!valid) QApplication::beep();
  return valid;
}

bool TFormRozIRI::SaveGateUAT(bool fromCheck) {
  return SaveDocsGate ? SaveDocsGate() : CheckResultAllowsSave(fromCheck);
}

bool TFormRozIRI::CheckBeforeSaveUAT(bool& fromCheck) {
  fromCheck = false;
  return SaveDocsGate || RunCheckBeforeSaveUAT(fromCheck);
}

}  // namespace plovit::cadastre::gui
