#include "FormTxCoo.h"

#include "IniFonts.h"
#include "VclStyles.h"

#include "CommandTable.h"
#include "ElidedLabel.h"
#include "FisInstr.h"
#include "FormCfgPlov.h"
#include "FormComSetup.h"
#include "InstrTexts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "SerialLink.h"
#include "WindowBus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::survey::gui {

namespace {

const QString kTxSection = QStringLiteral("FormTxCoo setting");

QFont Bold(QFont f) {
  f.setBold(true);
  return f;
}

}  // namespace

TFormTxCoo::TFormTxCoo(const TTxCooSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("TFormTxCoo"));
  // The visual style the settings file names.
  if (!setup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(setup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  // The window font.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  FCfg = std::make_unique<frame::TPlovCfgFile>(setup.CaleProg);
  if (!setup.CfgFile.isEmpty()) FCfg->ReadCfgFromFile(setup.CfgFile);
  BuildWindow();
  FillInstrumentList();
  int dest = 1;
  if (!setup.IniFile.isEmpty()) {
    const TIniFis ini(setup.IniFile, true);
    dest = ini.ReadIntegerI(kTxSection, QStringLiteral("RadioGroupTx_Idx"), 1, 0, 1);
  }
  SetDestination(dest);
}

TFormTxCoo::~TFormTxCoo() {
  if (FJob) {
    FJob->TerminaThread();
    FJob->wait();
  }
}

void TFormTxCoo::BuildWindow() {
  setWindowTitle(QStringLiteral("Plovit - ") + InstrCapt(ilTxCaption, "Transmitere coordonate la instrument"));
  FGroupInstr = new QGroupBox(InstrCapt(ilInstrument, "Instrument"), this);
  FGroupInstr->setObjectName(QStringLiteral("GroupBoxInstr"));
  FGroupInstr->setFont(Bold(FGroupInstr->font()));
  FGroupInstr->setStyleSheet(QStringLiteral("QGroupBox > * { font-weight: normal; }"));
  auto* gi = new QVBoxLayout(FGroupInstr);
  FInstr = new QComboBox(FGroupInstr);
  FInstr->setObjectName(QStringLiteral("ComboBoxListaInstr"));
  FInstr->setMaxVisibleItems(6);
  FInstr->setMinimumContentsLength(24);
  // The port settings cut with "…" at their end when the group is narrower
  // than they are (the hint holds them whole); the group does not widen for
  // them.
  FPort = new ui::TElidedLabel(FGroupInstr);
  FPort->setObjectName(QStringLiteral("LabelPort"));
  FPort->setMinimumWidth(FPort->fontMetrics().horizontalAdvance(QStringLiteral("Port: ttyUSB0, 115200, 8, 1, None, Xon/Xoff")));
  FPort->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  FBtnSetCom = new QPushButton(InstrCapt(ilSetCom, "Setări &port serial"), FGroupInstr);
  FBtnSetCom->setObjectName(QStringLiteral("SizeButtonSetCom"));
  FBtnSetCom->setAutoDefault(false);
  gi->addWidget(FInstr);
  gi->addWidget(FPort);
  gi->addWidget(FBtnSetCom, 0, Qt::AlignLeft);

  FGroupTx = new QGroupBox(InstrCapt(ilTxGroup, "Transmite"), this);
  FGroupTx->setObjectName(QStringLiteral("RadioGroupTx"));
  FGroupTx->setFont(Bold(FGroupTx->font()));
  FGroupTx->setStyleSheet(QStringLiteral("QGroupBox > * { font-weight: normal; }"));
  auto* gt = new QHBoxLayout(FGroupTx);
  FToFile = new QRadioButton(InstrCapt(ilTxToFile, "în &fişier"), FGroupTx);
  FToFile->setObjectName(QStringLiteral("RadioToFile"));
  FToPort = new QRadioButton(InstrCapt(ilTxToPort, "pe &serial"), FGroupTx);
  FToPort->setObjectName(QStringLiteral("RadioToPort"));
  gt->addWidget(FToFile);
  gt->addWidget(FToPort);
  gt->addStretch(1);

  FBar = new ui::TProgressBarProc(this);
  FBar->setObjectName(QStringLiteral("ProgressBarProcAct"));
  FBar->setRange(0, 1);
  FBar->setValue(0);
  FBar->setTextVisible(false);

  auto* left = new QVBoxLayout;
  left->addWidget(FGroupInstr);
  left->addWidget(FGroupTx);
  left->addWidget(FBar);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    right->addWidget(b);
    return b;
  };
  FBtnClose = button("ButtonClose", InstrCapt(ibClose, "Închi&deţi"));
  FBtnHelp = button("ButtonHelp", InstrCapt(ibHelp, "A&jutor"));
  FBtnOpt = button("ButtonOpt", InstrCapt(ibOptions, "&Opţiuni"));
  right->addStretch(1);
  FBtnTx = button("ButtonTx", InstrCapt(ilTxButton, "&Transmite"));
  FBtnTx->setDefault(true);
  for (QPushButton* b : {FBtnClose, FBtnHelp, FBtnOpt}) b->setAutoDefault(false);

  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(right);
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(FInstr, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) FCfg->SetInt("CfgInstrTran", "NrInstrUtilizat", i);
    RefreshPort();
  });
  connect(FToFile, &QRadioButton::toggled, this, [this] { RefreshPort(); });
  connect(FBtnSetCom, &QPushButton::clicked, this, [this] {
    const int i = FInstr->currentIndex();
    if (i < 0 || i >= InstrList().size()) return;
    TComSettings s = CurrentCom();
    const bool ok = EditCom ? EditCom(s) : ExecComSetup(this, s);
    if (!ok) return;
    std::unique_ptr<TIniFis> ini;
    if (!FSetup.IniFile.isEmpty()) ini = std::make_unique<TIniFis>(FSetup.IniFile, false);
    SetInstrComSettings(InstrList()[i], s, ini.get());
    RefreshPort();
  });
  connect(FBtnTx, &QPushButton::clicked, this, [this] { Transmit(); });
  connect(FBtnHelp, &QPushButton::clicked, this, [] {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("TxCoo"), QStringLiteral(".htm"));
  });
  connect(FBtnOpt, &QPushButton::clicked, this, [this] {
    if (config::gui::CfgDialogRunning) return;
    config::gui::CfgRequestedPage = 10;
    config::gui::CfgRequestedScrollVert = 0;
    // Cancel gives the instrument, code and layer tables their old contents
    // back; either way the list shows the configuration's instrument.
    if (EditConfig) {
      EditConfig(*FCfg);
    } else {
      bool style = false;
      config::gui::ShowFormCfgPlov(this, style, *FCfg, false, FSetup.CaleProg, FSetup.CfgFile, FSetup.IniFile);
    }
    FillInstrumentList();
    config::gui::CfgRequestedPage = -1;
  });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::close);
}

void TFormTxCoo::FillInstrumentList() {
  FInstr->blockSignals(true);
  FInstr->clear();
  LoadInstrumentDefFile();
  for (const InstrRec& r : InstrList()) FInstr->addItem(r.Nume);
  const int used = FCfg->Int("CfgInstrTran", "NrInstrUtilizat");
  FInstr->setCurrentIndex(used >= 0 && used < FInstr->count() ? used : (FInstr->count() ? 0 : -1));
  FInstr->blockSignals(false);
  RefreshPort();
}

TComSettings TFormTxCoo::CurrentCom() const {
  const int i = FInstr->currentIndex();
  if (i < 0 || i >= InstrList().size()) return {};
  std::unique_ptr<TIniFis> ini;
  if (!FSetup.IniFile.isEmpty()) ini = std::make_unique<TIniFis>(FSetup.IniFile, true);
  return InstrComSettings(InstrList()[i], ini.get());
}

QString TFormTxCoo::PortLabel() const { return FPort->text(); }

void TFormTxCoo::RefreshPort() {
  const int i = FInstr->currentIndex();
  FPort->setText(i < 0 ? QString() : InstrCapt(ibPortLabel, "Port:") + QLatin1Char(' ') + GetComSettingsText(CurrentCom()));
  FPort->setToolTip(FPort->text());
  const bool port = FToPort->isChecked();
  FPort->setEnabled(port);
  FBtnSetCom->setEnabled(port && !Running());
}

int TFormTxCoo::Destination() const { return FToFile->isChecked() ? 0 : 1; }

void TFormTxCoo::SetDestination(int d) {
  (d == 0 ? FToFile : FToPort)->setChecked(true);
  RefreshPort();
}

void TFormTxCoo::Error(const QString& text) {
  std::fprintf(stderr, "Plovit TXC: %s\n", qPrintable(text));
  if (ShowError) ShowError(text);
  else ui::ShowErrMsg(text);
}

void TFormTxCoo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    FBtnHelp->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormTxCoo::Transmit() {
  if (Running()) return false;
  const int idx = FInstr->currentIndex();
  if (idx < 0 || idx >= InstrList().size()) return false;
  const InstrRec instr = InstrList()[idx];
  FLastEnd = TTxEnd::Running;
  FLastMessage.clear();

  TTxJob job;
  job.Instr = instr;
  job.NrZecCoo = FSetup.NrZecCoo;
  job.NrZecCota = FSetup.NrZecCota;
  if (Destination() == 0) {
    QString title = frame::LangFile().Loaded() ? frame::LangFile().GetLangCapt(165) : QString();
    if (title.isEmpty()) title = QStringLiteral("Salvează măsurătorile ... în fişier");
    title.replace(QLatin1String("..."), instr.Nume);
    QString proposed;
    if (!FSetup.ProposedFile.isEmpty()) {
      const QFileInfo fi(FSetup.ProposedFile);
      proposed = QDir(fi.absolutePath()).filePath(WithInstrumentExt(fi.completeBaseName(), instr.Ext));
    }
    const QString filter = instr.Nume + QStringLiteral(" (*") + instr.Ext + QLatin1Char(')');
    QString chosen;
    if (PickOutputFile) {
      chosen = PickOutputFile(title, proposed, filter);
    } else {
      QFileDialog d(this, title, proposed, filter);
      d.setOption(QFileDialog::DontUseNativeDialog);
      d.setAcceptMode(QFileDialog::AcceptSave);
      if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) chosen = d.selectedFiles().first();
    }
    if (chosen.isEmpty()) return false;
    job.FileNameOut = WithInstrumentExt(chosen, instr.Ext);
  }
  const int r = ReadTxPoints(FSetup.ExchFile, FSetup.ChCsv, FSetup.TipNEZ, FSetup.NrZecCoo, FSetup.NrZecCota,
                             FSetup.Imperial, job.Points);
  if (r != kCooOk) {
    std::fprintf(stderr, "Plovit TXC: no point to send in %s\n", qPrintable(FSetup.ExchFile));
    return false;
  }
  const TRenamePrompt ask = AskRename ? AskRename : TRenamePrompt([this](const QString& c, const QString& p, QString& a) {
    return ui::InputQueryDlg(this, c, p, a);
  });
  if (!ApplyRenameRule(job.Points, instr, FSetup.NrZecCoo, FSetup.NrZecCota, ask)) return false;
  if (job.FileNameOut.isEmpty()) {
    job.Com = CurrentCom();
    TSerialLink probe;
    QString error;
    if (!OpenComLink(probe, job.Com, error)) {
      Error(error);
      return false;
    }
    job.PortName = probe.PortName();
    probe.Close(500);
  }
  if (!SaveInstrumentDefFile())
    std::fprintf(stderr, "Plovit TXC: the instrument file %s was not written\n", qPrintable(InstrumentDefFileName()));
  FJob = std::make_unique<TTransmisieDate>(job);
  connect(FJob.get(), &TSendData::Progress, this, [this](int done, int count) {
    FBar->setRange(0, std::max(1, count));
    FBar->setValue(done);
  });
  connect(FJob.get(), &QThread::finished, this, &TFormTxCoo::ThreadDone, Qt::QueuedConnection);
  SetRunning(true);
  FJob->start();
  return true;
}

void TFormTxCoo::SetRunning(bool running) {
  for (QWidget* w : {static_cast<QWidget*>(FBtnTx), static_cast<QWidget*>(FBtnOpt),
                     static_cast<QWidget*>(FGroupInstr), static_cast<QWidget*>(FGroupTx)})
    w->setEnabled(!running);
  RefreshPort();
  if (running) FBar->setValue(0);
}

void TFormTxCoo::ThreadDone() {
  if (!FJob) return;
  FJob->wait();
  const bool ok = FJob->CloseThread();
  FLastEnd = FJob->End();
  FLastMessage = FJob->Message();
  const bool stoppedByClose = FJob->Terminated();
  FJob.reset();
  SetRunning(false);
  if (stoppedByClose) return;
  if (!ok) {
    // The dialog stays open with the reason.
    Error(FLastMessage);
    return;
  }
  if (!FSetup.CfgFile.isEmpty()) {
    if (FInstr->currentIndex() >= 0) FCfg->SetInt("CfgInstrTran", "NrInstrUtilizat", FInstr->currentIndex());
    if (!FCfg->WriteCfgToFile(FSetup.CfgFile))
      std::fprintf(stderr, "Plovit TXC: the configuration file %s was not written\n", qPrintable(FSetup.CfgFile));
  }
  accept();
}

void TFormTxCoo::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormTxCoo::done(int r) {
  FinishClose();
  QDialog::done(r);
}

void TFormTxCoo::FinishClose() {
  if (FJob) {
    FJob->TerminaThread();
    FJob->wait();
    FJob->CloseThread();
    FLastEnd = FJob->End();
    FLastMessage = FJob->Message();
    std::fprintf(stderr, "Plovit TXC: %s\n", qPrintable(FLastMessage));
    FJob.reset();
  }
  if (!FSetup.IniFile.isEmpty()) {
    TIniFis ini(FSetup.IniFile, false);
    ini.WriteInteger(kTxSection, QStringLiteral("RadioGroupTx_Idx"), Destination());
    ini.UpdateFile();
  }
}

int RunTxCoo(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const frame::TPlovCfgFile cfg = frame::ReadProgramCfg(paths);
  TTxCooSetup s;
  s.ExchFile = values.cmdFile.isEmpty() ? paths.exchFileName : values.cmdFile;
  s.ProposedFile = values.workFile;
  s.IniFile = paths.iniFileName;
  s.CfgFile = paths.cfgFileName;
  s.CaleProg = paths.caleProg;
  const int ch = cfg.Int("CfgFile", "BChCsv");
  s.ChCsv = ch > 0 ? QChar(ch) : QLatin1Char(';');
  s.TipNEZ = cfg.Int("CfgFile", "tipnez");
  s.NrZecCoo = cfg.Int("CfgUnits", "nrzeccoo");
  s.NrZecCota = cfg.Int("CfgUnits", "nrzeccota");
  s.Imperial = cfg.Int("CfgUnits", "TipSysUnits") == 1;
  s.CadWindow = values.cadWindow;
  if (InstrumentDefFileName().isEmpty()) InstrumentDefFileName() = paths.instrumentDefFileName;
  TFormTxCoo form(s);
  std::unique_ptr<BusWindow> bus;
  if (s.CadWindow && IsWindow(s.CadWindow)) {
    bus = BusWindow::Register(QStringLiteral("TFormTxCoo"), form.windowTitle());
    SendCopyDataStr(s.CadWindow, bus ? bus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (bus) frame::MakeRunMainForm(&form, QStringLiteral("TFormTxCoo"), bus->Handle());
  }
  form.exec();
  // The dialog leaves no LISP call for the CAD.
  values.pendingCadCall.clear();
  return 0;
}

}  // namespace plovit::survey::gui
