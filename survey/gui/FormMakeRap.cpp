#include "FormMakeRap.h"

#include "CommandTable.h"
#include "FisCod.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "InstrTexts.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ReportParamsFromCfg.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "UMconst.h"
#include "VclStyles.h"
#include "WindowBus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::survey::gui {

TFormMakeJob::TFormMakeJob(const TMakeRapSetup& setup, bool table, QWidget* parent)
    : QDialog(parent), FSetup(setup), FTable(table) {
  setObjectName(table ? QStringLiteral("TFormMakeTab") : QStringLiteral("TFormMakeRap"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  if (!setup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(setup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QStringLiteral("Plovit - ") + (table ? InstrCapt(587, "Salvează fişier tabel")
                                                      : InstrHint(557, "Redesenează puncte")));
  FLabelActiune = new QLabel(frame::LangLineOr(9284, "Acţiune"), this);
  FLabelActiune->setObjectName(QStringLiteral("LabelActiune"));
  FLabelActiune->hide();
  auto* l = new QVBoxLayout(this);
  l->addWidget(FLabelActiune);
  if (table) {
    FLabelInfo = new QLabel(InstrCapt(575, "Nr. puncte eliminate: ..."), this);
    FLabelInfo->setObjectName(QStringLiteral("LabelInfo1"));
    FLabelInfo->hide();
    l->addWidget(FLabelInfo);
    // The table's report settings: its title and the input file's name.
    frame::TPlovCfgFile cfg(setup.CaleProg);
    if (!setup.CfgFile.isEmpty()) cfg.ReadCfgFromFile(setup.CfgFile);
    frame::SetReportParamFromCfg(QFileInfo(setup.InFile).completeBaseName(), QString(),
                                 RapTextsFromLang().TitluRaport, QString(), QString(), QString(), cfg);
  }
  FBar = new ui::TProgressBarProc(this);
  FBar->setObjectName(QStringLiteral("ProgressBarProcCalc"));
  FBar->setRange(0, 100);
  FBar->setValue(0);
  l->addWidget(FBar);
  l->addStretch(1);
  setFixedSize(ui::ScaleToFormDpi(this, 374), ui::ScaleToFormDpi(this, 81));
  if (parent)
    ui::CenterFormOnPoint(this, ui::FormBounds(parent->window()).CenterPoint());
  else
    ui::CenterFormOverCad(this);
}

TFormMakeJob::~TFormMakeJob() {
  if (FJob) FJob->StopAndWait(10000);
}

void TFormMakeJob::JobInitProces() { FBar->InitProces(100, 0, false); }
void TFormMakeJob::JobStepIt() { FBar->DoStepIt(); }
void TFormMakeJob::JobSaltLaProcent(int procent) { FBar->SaltLaProcent(std::clamp(procent, 0, 100)); }
void TFormMakeJob::JobFinalProces() { FBar->GoToFinalProces(); }
void TFormMakeJob::JobCircular() { FBar->Circular(true, false); }
void TFormMakeJob::JobLabel(bool visible, const QString& caption) {
  FLabelActiune->setVisible(visible);
  FLabelActiune->setText(caption);
}

void TFormMakeJob::JobLabelInfo(bool visible, const QString& caption) {
  if (!FLabelInfo) return;
  FLabelInfo->setVisible(visible);
  FLabelInfo->setText(caption);
}

void TFormMakeJob::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FStarted) return;
  FStarted = true;
  // The job starts once the window is framed and fitted.
  ui::CallWhenPlaced(this, QStringLiteral("start"), [this] {
    if (!StartJob() && !Running()) close();
  });
}

bool TFormMakeJob::StartJob() {
  if (Running() || FClosed) return false;
  frame::TPlovCfgFile cfg(FSetup.CaleProg);
  if (!FSetup.CfgFile.isEmpty()) cfg.ReadCfgFromFile(FSetup.CfgFile);
  TRapJobSetup s;
  s.DFin = FSetup.InFile;
  s.Texts = RapTextsFromLang();
  s.Cfg = CfgRapFromCfg(cfg);
  const int ch = cfg.Int("CfgFile", "BChCsv");
  s.ChCsv = ch > 0 ? QChar(ch) : QLatin1Char(';');
  s.PlainUnits = DefaultPlainUnit(cfg.Int("CfgUnits", "TipSysUnits") == 1);
  if (FTable) {
    const QFileInfo in(FSetup.InFile);
    const QString title = InstrCapt(587, "Salvează fişier tabel");
    QString chosen;
    if (PickTableFile) {
      chosen = PickTableFile(title, in.absolutePath(), in.completeBaseName());
    } else {
      auto filter = [](int line, const char* builtin) {
        QString f = frame::LangFile().Loaded() ? frame::LangFile().GetLangCapt(line) : QString();
        if (f.isEmpty()) f = QString::fromUtf8(builtin);
        return f.section(u'|', 0, 0);
      };
      QFileDialog d(this, title, in.absolutePath());
      d.setOption(QFileDialog::DontUseNativeDialog);
      d.setAcceptMode(QFileDialog::AcceptSave);
      d.setDefaultSuffix(QStringLiteral("rtf"));
      d.setNameFilters({filter(195, "RTF (*.rtf)"), filter(196, "PDF (*.pdf)"), filter(194, "CSV (*.csv)")});
      d.selectFile(in.completeBaseName());
      if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) chosen = d.selectedFiles().first();
    }
    if (chosen.isEmpty()) return false;
    FFileNameOut = chosen;
    s.DFout = chosen;
    s.TipFis = kTipBlank;
    s.codRapTab = true;
    s.Cfg.TipFont = 1;
  } else {
    s.DFout = FSetup.OutFile;
    s.TipFis = -100;
    s.Cfg.nrzeccoo = 10;
    s.Cfg.codElimPcte = s.Cfg.codOrdPcte = s.Cfg.codVerDen = false;
    s.Cfg.codDrawSymb = false;
  }
  CodeTable() = TCodeTable();
  const QString cod = cfg.dfCod;
  if (!cod.isEmpty()) LoadCodFile(QFileInfo(cod).isRelative() ? FSetup.CaleProg + cod : cod);
  if (FLabelInfo) FLabelInfo->setText(s.Texts.StrInfo);
  else s.Texts.StrInfo.clear();
  FJob = std::make_unique<TExecutaCalculeRapAndTab>(this, s);
  connect(FJob.get(), &QThread::finished, this, &TFormMakeJob::ThreadDone, Qt::QueuedConnection);
  FJob->start();
  return true;
}

void TFormMakeJob::ThreadDone() {
  if (!FJob) return;
  FJob->StopAndWait(10000);
  const bool stopped = FJob->Terminated();
  // A file not written, or a work that broke off (out of memory, say): the
  // file is not there to draw or to deliver.
  const QString why = !FJob->SaveError.isEmpty() ? FJob->SaveError : FJob->Failure();
  FNrPcte = FJob->NrPcteRaportate;
  FJob->CloseThread();
  FJob.reset();
  if (stopped) return;
  if (!why.isEmpty()) {
    FFailed = true;
    // The window stays open with the reason; no call for the CAD.
    const QString text = InstrText(ibErrSave, "Fişierul „...” nu a fost scris: ...",
                                   {FTable ? FFileNameOut : FSetup.OutFile, why});
    std::fprintf(stderr, "Plovit %s: %s\n", FTable ? "TAB" : "RPT", qPrintable(text));
    if (ShowError) ShowError(text);
    else ui::ShowErrMsg(text);
    return;
  }
  if (!FTable) FClosing = QStringLiteral("(InsPlovPct)");
  close();
}

void TFormMakeJob::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  if (FJob) {
    FJob->StopAndWait(10000);
    FJob->CloseThread();
    FJob.reset();
  }
  RemoveTmpInput(FSetup.InFile);
}

void TFormMakeJob::done(int r) {
  FinishClose();
  QDialog::done(r);
}

void TFormMakeJob::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

namespace {

int RunMakeJob(frame::RunValues& values, bool table) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TMakeRapSetup s;
  s.InFile = values.cmdFile.isEmpty() ? QString() : frame::ExpandFile(values.cmdFile, paths.caleProg);
  s.OutFile = paths.exchFileName;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  TFormMakeJob form(s, table);
  std::unique_ptr<BusWindow> bus;
  if (s.CadWindow && IsWindow(s.CadWindow)) {
    bus = BusWindow::Register(form.objectName(), form.windowTitle());
    SendCopyDataStr(s.CadWindow, bus ? bus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    // The main form of the run: each activation puts the CAD right behind it.
    if (bus) frame::MakeRunMainForm(&form, form.objectName(), bus->Handle());
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return form.Failed() ? 1 : 0;
}

}  // namespace

int RunMakeRap(frame::RunValues& values) { return RunMakeJob(values, false); }
int RunMakeTab(frame::RunValues& values) { return RunMakeJob(values, true); }

}  // namespace plovit::survey::gui
