#include "FormJoinPct.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "CalcRadTexts.h"
#include "CommandTable.h"
#include "FisCod.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "JoinPct.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "ProgressBarProc.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "UMconst.h"
#include "VclStyles.h"
#include "WindowBus.h"

namespace plovit::survey::gui {

namespace {

constexpr int kLangReadFile = 576;  // "Reading the file", shared with the points report
constexpr int kLangJoining = 5930;  // "Joining the points by their codes"

QString LangLine(int line, const char* fallback) {
  const QString t = frame::LangFile().GetLangCapt(line);
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

// The exchange file is emptied, never deleted.
void EmptyFile(const QString& name) {
  if (!QFile::exists(name)) return;
  QFile f(name);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
}

}  // namespace

TFormJoinPct::TFormJoinPct(QWidget* owner, const frame::ProgramPaths& paths, bool onlyStartCode, quint64 cadWindow)
    : QDialog(owner), FPaths(paths), FOnlyStartCode(onlyStartCode) {
  setObjectName(QStringLiteral("FormJoinPct"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  ui::ApplyVclStyle(this, IniReadValue(paths.iniFileName, QStringLiteral("General setting"),
                                       QStringLiteral("VclStyle"), ui::ActiveStyleName())
                              .toString());
  FPlovCfgFile = std::make_unique<frame::TPlovCfgFile>(frame::ReadProgramCfg(paths));
  setWindowTitle(QStringLiteral("Plovit"));
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);

  LabelActiune = new QLabel(this);
  LabelActiune->setObjectName(QStringLiteral("LabelActiune"));
  ProgressBarProcCalc = new ui::TProgressBarProc(this);
  ProgressBarProcCalc->setObjectName(QStringLiteral("ProgressBarProcCalc"));
  ProgressBarProcCalc->setTextVisible(false);
  auto* main = new QVBoxLayout(this);
  main->addWidget(LabelActiune);
  main->addWidget(ProgressBarProcCalc);
  setFixedSize(ui::ScaleToFormDpi(this, 374), ui::ScaleToFormDpi(this, 81));
  if (owner)
    ui::CenterFormOnPoint(this, ui::FormBounds(owner->window()).CenterPoint());
  else
    ui::CenterFormOverCad(this);

  if (cadWindow && IsWindow(cadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormJoinPct"), windowTitle());
    SendCopyDataStr(cadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormJoinPct"), FBusWindow->Handle());
  }
}

TFormJoinPct::~TFormJoinPct() {
  if (FExecCalc) {
    QObject::disconnect(FExecCalc.get(), nullptr, this, nullptr);
    FExecCalc->TerminaThread();
    FExecCalc->StopAndWait();
    FExecCalc->CloseThread();
    FWritten = FWritten || FExecCalc->Written();
    FExecCalc.reset();
  }
}

void TFormJoinPct::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FStarted) return;
  FStarted = true;
  // The job's start reads the code file on the event loop: the window is
  // framed and fitted first.
  ui::CallWhenPlaced(this, QStringLiteral("start"), [this] { StartJob(); });
}

void TFormJoinPct::StartJob() {
  if (FStopping || FExecCalc) return;
  CodeTable() = TCodeTable();
  const QString cod = FPlovCfgFile->dfCod;
  if (!cod.isEmpty()) LoadCodFile(QFileInfo(cod).isRelative() ? FPaths.caleProg + cod : cod);
  TJoinJobSetup s;
  s.DFin = FPaths.exchFileName;
  s.DFout = FPaths.entitiesLspFileName;
  s.OnlyStartCode = FOnlyStartCode;
  s.PlainUnits = DefaultPlainUnit(FPlovCfgFile->Int("CfgUnits", "TipSysUnits") == 1);
  s.Captions = {LangLine(kLangReadFile, "Citire fişier"), QString(), RadCapt(kLangJoining, "Unire puncte după coduri")};
  FcodInExecutie = true;
  FExecCalc = std::make_unique<TExecutaCalculeJoinPct>(this, s);
  connect(FExecCalc.get(), &QThread::finished, this, [this] { ThreadDone(); }, Qt::QueuedConnection);
  FExecCalc->start();
}

void TFormJoinPct::ThreadDone() {
  if (!FExecCalc) return;
  FExecCalc->wait();
  FExecCalc->TerminaThread();
  FExecCalc->CloseThread();
  // A script not written, or a job that broke off, leaves nothing for the
  // CAD to draw: said once, and no closing call.
  const QString why = !FExecCalc->SaveError.isEmpty() ? FExecCalc->SaveError : FExecCalc->Failure();
  if (why.isEmpty()) FWritten = FWritten || FExecCalc->Written();
  FExecCalc.reset();
  FcodInExecutie = false;
  if (!why.isEmpty()) {
    FFailed = true;
    std::fprintf(stderr, "Plovit JNP: %s: %s\n", qPrintable(FPaths.entitiesLspFileName), qPrintable(why));
    ShowErrSaveFile(FPaths.entitiesLspFileName);
  }
  Finish();
}

void TFormJoinPct::Finish() {
  EmptyFile(FPaths.exchFileName);
  const bool stopping = FStopping;
  FStopping = false;
  if (stopping)
    QDialog::reject();
  else
    done(QDialog::Accepted);
}

void TFormJoinPct::WaitForStoppedJob() {
  while (FExecCalc) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void TFormJoinPct::reject() {
  if (FStopping) return;
  if (!FcodInExecutie || !FExecCalc) {
    EmptyFile(FPaths.exchFileName);
    QDialog::reject();
    return;
  }
  // Stop the job; the completion handler closes once the worker has left.
  FStopping = true;
  FExecCalc->TerminaThread();
  hide();
}

void TFormJoinPct::closeEvent(QCloseEvent* e) {
  if (FcodInExecutie || FStopping) {
    e->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(e);
}

void TFormJoinPct::JobInitProces() { ProgressBarProcCalc->InitProces(100, 0, false); }
void TFormJoinPct::JobStepIt() { ProgressBarProcCalc->DoStepIt(); }
void TFormJoinPct::JobSaltLaProcent(int procent) { ProgressBarProcCalc->SaltLaProcent(procent); }
void TFormJoinPct::JobFinalProces() { ProgressBarProcCalc->GoToFinalProces(); }
void TFormJoinPct::JobCircular() { ProgressBarProcCalc->Circular(true, false); }
void TFormJoinPct::JobLabel(bool visible, const QString& caption) {
  LabelActiune->setText(caption);
  LabelActiune->setVisible(visible);
}

int RunJoinPct(frame::RunValues& values) {
  return RunJoinPctIn(values, frame::DerivePaths(QCoreApplication::applicationFilePath()));
}

int RunJoinPctIn(frame::RunValues& values, const frame::ProgramPaths& paths) {
  TFormJoinPct form(nullptr, paths, values.joinPctFlag, values.cadWindow);
  form.exec();
  form.WaitForStoppedJob();
  values.pendingCadCall = form.Written() ? QStringLiteral("(SetModel3D)") : QString();
  return form.Failed() ? 1 : 0;
}

}  // namespace plovit::survey::gui
