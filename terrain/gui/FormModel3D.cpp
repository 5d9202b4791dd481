#include "FormModel3D.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "CommandTable.h"
#include "ExecutaCalculeModel.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgressBarProc.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "TerrainRun.h"
#include "VclStyles.h"
#include "WindowBus.h"

namespace plovit::terrain::gui {

namespace {

constexpr int kLangCaption = 714;  // + TerrainMode: 715 .. 719
constexpr int kLangAction = 720;
constexpr int kLangStep = 721;

QString LangLine(int line, const char* fallback) {
  const QString t = frame::LangFile().GetLangCapt(line);
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

CfgM3DRec CfgM3DOf(const frame::TPlovCfgFile& cfg) {
  CfgM3DRec r;
  r.tipM3D = cfg.Int("CfgM3D", "tipM3D");
  r.codNivCul = cfg.Bool("CfgM3D", "codNivCul");
  r.codVizModel = cfg.Bool("CfgM3D", "codVizModel");
  r.palNivCul = cfg.palNivCul;
  return r;
}

}  // namespace

TFormModel3D::TFormModel3D(QWidget* owner, const frame::ProgramPaths& paths, quint64 cadWindow)
    : QDialog(owner), FPaths(paths) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  ui::ApplyVclStyle(this, IniReadValue(paths.iniFileName, QStringLiteral("General setting"),
                                       QStringLiteral("VclStyle"), ui::ActiveStyleName())
                              .toString());
  TTerrainRun& run = TerrainRun();
  run.Files = {paths.exchFileName, paths.errFileName, paths.entitiesLspFileName};
  FPlovCfgFile = std::make_unique<frame::TPlovCfgFile>(paths.caleProg);
  FPlovCfgFile->ReadCfgFromFile(paths.cfgFileName);
  if (run.ModelKindParam >= 0) FPlovCfgFile->SetInt("CfgM3D", "tipM3D", run.ModelKindParam);
  run.SendSetModel3D = false;

  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);

  LabelActiune = new QLabel(this);
  LabelActiune->setObjectName(QStringLiteral("LabelActiune"));
  LabelInfo = new QLabel(this);
  LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
  LabelInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ProgressBarProcCalc = new ui::TProgressBarProc(this);
  ProgressBarProcCalc->setObjectName(QStringLiteral("ProgressBarProcCalc"));
  ProgressBarProcCalc->setTextVisible(false);
  auto* labels = new QHBoxLayout;
  labels->addWidget(LabelActiune, 1);
  labels->addWidget(LabelInfo);
  auto* main = new QVBoxLayout(this);
  main->addLayout(labels);
  main->addWidget(ProgressBarProcCalc);
  SetTexts();
  setFixedSize(ui::ScaleToFormDpi(this, 374), ui::ScaleToFormDpi(this, 81));
  if (owner)
    ui::CenterFormOnPoint(this, ui::FormBounds(owner->window()).CenterPoint());
  else
    ui::CenterFormOverCad(this);

  if (cadWindow && IsWindow(cadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormModel3D"), windowTitle());
    SendCopyDataStr(cadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormModel3D"), FBusWindow->Handle());
  }
  FConfirm = [](int nrMsg, const QString& adTxt) {
    return MsgSink().ShowConfirmMsg(TerrainMsgText(nrMsg, adTxt), true, false, false, false);
  };
}

TFormModel3D::~TFormModel3D() {
  // The program ends while the job runs: stop it and wait, serving its
  // calls, before anything it uses goes away.
  if (FExecCalcM3D) {
    QObject::disconnect(FExecCalcM3D.get(), nullptr, this, nullptr);
    FExecCalcM3D->TerminaThread();
    FExecCalcM3D->StopAndWait();
    FExecCalcM3D->CloseThread();
    FExecCalcM3D.reset();
    EmptyExchangeFile();
    QFile::remove(FPaths.entitiesLspFileName);
  }
}

void TFormModel3D::SetTexts() {
  const int mode = TerrainRun().TerrainMode;
  const QString caption =
      LangLine(kLangCaption + (mode >= 1 && mode <= 5 ? mode : 0), "Calculează model 3D / volum");
  setWindowTitle(caption);
  LabelActiune->setText(mode == tmVolumes ? caption : LangLine(kLangAction, "Actiune"));
  TerrainRun().StepCaption = LangLine(kLangStep, "Pasul");
  LabelInfo->setText(TerrainRun().StepCaption);
  LabelInfo->hide();
}

void TFormModel3D::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FStarted) return;
  FStarted = true;
  // The dialog is framed, placed and drawn before the job starts.
  ui::CallWhenPlaced(this, QStringLiteral("start"), [this] { StartJob(); });
}

void TFormModel3D::StartJob() {
  if (FStopping || FExecCalcM3D) return;
  FcodInExecutie = true;
  FExecCalcM3D = std::make_unique<TExecutaCalculeModel>(CfgM3DOf(*FPlovCfgFile), this);
  FExecCalcM3D->SetConfirmProvider(FConfirm);
  // The handler first, then the start: a job that ends at once still reaches it.
  connect(FExecCalcM3D.get(), &QThread::finished, this, [this] { ThreadDone(); }, Qt::QueuedConnection);
  FExecCalcM3D->start();
}

void TFormModel3D::ThreadDone() {
  if (!FExecCalcM3D) return;
  FExecCalcM3D->wait();
  if (FStopping) {
    CleanUpStoppedJob();
    return;
  }
  FExecCalcM3D->TerminaThread();
  FExecCalcM3D->CloseThread();
  FExecCalcM3D.reset();
  FcodInExecutie = false;
  const TTerrainRun& run = TerrainRun();
  if (run.CalcM3DErrNo > 0) {
    const QString text = TerrainMsgText(run.CalcM3DErrNo, run.CalcM3DErrText);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    MsgSink().ShowErrMsg(text, true, false, true);
  } else if (run.CalcM3DWarnNo > 0) {
    MsgSink().ShowAtentMsg(TerrainMsgText(run.CalcM3DWarnNo, run.CalcM3DWarnText), true, false);
  }
  TerrainRun().RequestLines.clear();
  TerrainRun().ScriptLines.clear();
  if (!FcodInExecutie) done(TerrainRun().CalcM3DErrNo == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void TFormModel3D::CleanUpStoppedJob() {
  if (FStopTimer) FStopTimer->stop();
  FExecCalcM3D->CloseThread();
  FExecCalcM3D.reset();
  // Only now that the worker has ended: nothing writes these files any more.
  EmptyExchangeFile();
  QFile::remove(FPaths.entitiesLspFileName);
  FStopping = false;
  QDialog::reject();
  if (FWaitLoop) FWaitLoop->quit();
}

void TFormModel3D::WaitForStoppedJob() {
  if (!FStopping) return;
  QEventLoop loop;
  FWaitLoop = &loop;
  loop.exec();
  FWaitLoop = nullptr;
}

void TFormModel3D::reject() {
  if (FStopping) return;
  if (!FcodInExecutie || !FExecCalcM3D) {
    QDialog::reject();
    return;
  }
  // Stop the job and wait for it with the window hidden; the completion
  // handler finishes the close.
  FStopping = true;
  FcodInExecutie = false;
  FExecCalcM3D->TerminaThread();
  hide();
  if (!FStopTimer) {
    FStopTimer = new QTimer(this);
    FStopTimer->setSingleShot(true);
    connect(FStopTimer, &QTimer::timeout, this, [this] {
      if (!FStopping) return;
      const QString text = TerrainMsgText(kMsgStopWait, {});
      std::fprintf(stderr, "Plovit: %s\n", qPrintable(text));
      MsgSink().ShowAtentMsg(text, true, false);
    });
  }
  FStopTimer->start(StopWaitMs);
}

void TFormModel3D::closeEvent(QCloseEvent* e) {
  if (FcodInExecutie || FStopping) {
    e->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(e);
}

void TFormModel3D::JobInitProces() { ProgressBarProcCalc->InitProces(100, 0, false); }
void TFormModel3D::JobStepIt() { ProgressBarProcCalc->DoStepIt(); }
void TFormModel3D::JobSaltLaProcent(int procent) { ProgressBarProcCalc->SaltLaProcent(procent); }
void TFormModel3D::JobFinalProces() { ProgressBarProcCalc->GoToFinalProces(); }
void TFormModel3D::JobCircular() { ProgressBarProcCalc->Circular(true, false); }
void TFormModel3D::JobLabel(bool visible, const QString& caption) {
  LabelInfo->setText(caption);
  LabelInfo->setVisible(visible);
}

bool ShowFormModel3D(QWidget* viewer, const QPoint& screenPoint) {
  TFormModel3D form(viewer, frame::DerivePaths(QCoreApplication::applicationFilePath()));
  ui::CenterFormOnPoint(&form, screenPoint);
  const int result = form.exec();
  form.WaitForStoppedJob();
  return result == QDialog::Accepted && form.result() == QDialog::Accepted;
}

int RunModel3D(frame::RunValues& values) {
  return RunModel3DIn(values, frame::DerivePaths(QCoreApplication::applicationFilePath()));
}

namespace {
// The job's globals from the run's parameters.
void PrepareTerrainRun(const frame::RunValues& values) {
  ResetTerrainRun();
  TTerrainRun& run = TerrainRun();
  run.TerrainMode = TerrainModeOfCode(values.code.toUpper());
  run.ModelKindParam = values.modelSource;
  run.ModelColor = values.modelColor;
  run.ResultColor = values.modelColor1;
  run.ResultColor2 = values.modelColor2;
  run.ViewerFlagM3D = values.viewModelFromM3D;
  run.ViewerFlagVol = values.viewVolume;
  run.VolDrawInCad = values.volFlag1;
  run.VolExtrudeByDirection = values.volFlag4;
  run.VolSliceBy3Points = values.volFlag5;
  run.VolDrawSolids = values.volFlag2;
  run.VolGroupSelSets = values.volFlag3 && values.volFlag2;
}
}  // namespace

bool RunModel3DForViewer(frame::RunValues& values, QWidget* viewer, const QPoint& screenPoint) {
  PrepareTerrainRun(values);
  const bool ok = ShowFormModel3D(viewer, screenPoint);
  const TTerrainRun& run = TerrainRun();
  values.pendingCadCall = run.SendSetModel3D ? QStringLiteral("(SetModel3D)") : QString();
  return ok && (run.TerrainMode == tmVolumes ? run.ViewerFlagVol : run.ViewerFlagM3D);
}

int RunModel3DIn(frame::RunValues& values, const frame::ProgramPaths& paths,
                 const std::function<void(TFormModel3D&)>& prepare) {
  PrepareTerrainRun(values);
  const TTerrainRun& run = TerrainRun();
  TFormModel3D form(nullptr, paths, values.cadWindow);
  if (prepare) prepare(form);
  form.exec();
  // Hidden by the close, the dialog left its loop while the job still stops.
  form.WaitForStoppedJob();
  values.pendingCadCall = run.SendSetModel3D ? QStringLiteral("(SetModel3D)") : QString();
  return 0;
}

}  // namespace plovit::terrain::gui
