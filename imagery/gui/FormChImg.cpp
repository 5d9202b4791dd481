#include "FormChImg.h"

#include <iterator>

#include "FisUtil.h"
#include "FormPlace.h"
#include "ImgPreviewPanels.h"
#include "ImgJobStart.h"
#include "ImgTexts.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "RunMainForm.h"
#include "SafeSave.h"
#include "SendMsg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::imagery::gui {

TChImgChoice ChImgChoice(bool changeType, int extIndex, bool changeColours, int colourIndex) {
  static const char* const exts[6] = {".bmp", ".jpg", ".pcx", ".png", ".tga", ".tif"};
  static const TPixelFormat pf[8] = {pf1bit, pf4bit, pf4bit, pf8bit, pf8bit, pf16bit, pf24bit, pf32bit};
  TChImgChoice c;
  if (changeType && extIndex >= 0 && extIndex < 6) c.ExtOut = QLatin1String(exts[extIndex]);
  if (changeColours && colourIndex >= 0 && colourIndex < 8) {
    c.PixelFormatOut = pf[colourIndex];
    c.GrayScaleOut = colourIndex == 2 || colourIndex == 4;
  }
  return c;
}

TFormChImg::TFormChImg(const TChImgSetup& setup, QWidget* parent)
    : QDialog(parent), FSetup(setup), FCfg(setup.CaleProg) {
  setObjectName(QStringLiteral("FormChImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  FCfg.ReadCfgFromFile(setup.CfgFile);
  ShowMsg = [](const TImgMsg& m) {
    if (m.Nr == 0) ui::ShowErrMsg(m.Text);
    else if (m.Kind == 1) frame::ShowLangAtentMsg(m.Nr, m.Text);
    else frame::ShowLangErrMsg(m.Nr, m.Text);
  };
  QList<QStringList> records;
  ReadImageRecords(setup.ExchFile, records);
  FDoc.Load(records);
  ResultFileName = setup.ExchFile;
  if (!records.isEmpty() && !SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
    std::fprintf(stderr, "Plovit IMH: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  LoadImgStepTexts();
  StartCaption = ImgCapt(ilRszApply, "&Aplică");
  BuildWindow();
  FillFileList();
  // The options start from the configuration's images page.
  CheckBoxSchExt->setChecked(FCfg.Int("CfgImg", "codSchExt") != 0);
  ComboBoxImgExt->setCurrentIndex(std::clamp(FCfg.Int("CfgImg", "tipext"), 0, 5));
  CheckBoxComprima->setChecked(FCfg.Int("CfgImg", "codComprima") != 0);
  CheckBoxSchPal->setChecked(FCfg.Int("CfgImg", "codSchPal") != 0);
  ComboBoxImgSchPal->setCurrentIndex(std::clamp(FCfg.Int("CfgImg", "tippal"), 0, 7));
  CheckBoxInvCul->setChecked(FCfg.Int("CfgImg", "codInvCul") != 0);
  UpdateEnabled();
  ui::CenterFormOverCad(this);
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormChImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormChImg"), FBusWindow->Handle());
  }
}

TFormChImg::~TFormChImg() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareFormat* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

void TFormChImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilChCaption, "Schimbare format imagini"));
  FSImageSize = ImgCapt(ilImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilFileSize, "Dimensiune fişier:");
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  main->addLayout(top, 1);
  FListPanel = new QWidget(this);
  FListPanel->setObjectName(QStringLiteral("PanelFiles"));
  auto* lv = new QVBoxLayout(FListPanel);
  lv->setContentsMargins(0, 0, 0, 0);
  auto* labelFiles = new QLabel(ImgCapt(ilFiles, "Fişiere imagini"), FListPanel);
  labelFiles->setObjectName(QStringLiteral("LabelFisiere"));
  lv->addWidget(labelFiles);
  CheckListBoxFisiere = new QListWidget(FListPanel);
  CheckListBoxFisiere->setObjectName(QStringLiteral("CheckListBoxFisiere"));
  lv->addWidget(CheckListBoxFisiere, 1);
  LabelImgSize = new QLabel(FSImageSize, FListPanel);
  LabelImgSize->setObjectName(QStringLiteral("LabelImgSize"));
  LabelFileSize = new QLabel(FSFileSize, FListPanel);
  LabelFileSize->setObjectName(QStringLiteral("LabelFileSize"));
  lv->addWidget(LabelImgSize);
  lv->addWidget(LabelFileSize);
  // The file list and its information in the options font.
  {
    QFont opt = font();
    frame::IniFonts().SetFontToOpt(opt);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckListBoxFisiere, LabelImgSize, LabelFileSize}) w->setFont(opt);
  }
  top->addWidget(FListPanel, 1);

  FOptPanel = new QWidget(this);
  FOptPanel->setObjectName(QStringLiteral("PanelOpt"));
  auto* ov = new QVBoxLayout(FOptPanel);
  ov->setContentsMargins(0, 0, 0, 0);
  auto* gFile = new QGroupBox(ImgCapt(ilChFileGroup, "Fişier"), FOptPanel);
  gFile->setObjectName(QStringLiteral("GroupBoxFile"));
  auto* gf = new QGridLayout(gFile);
  CheckBoxSchExt = new QCheckBox(ImgCapt(ilChType, "Schimbă &tipul:"), gFile);
  CheckBoxSchExt->setObjectName(QStringLiteral("CheckBoxSchExt"));
  ComboBoxImgExt = new QComboBox(gFile);
  ComboBoxImgExt->setObjectName(QStringLiteral("ComboBoxImgExt"));
  ComboBoxImgExt->addItems({".bmp", ".jpg", ".pcx", ".png", ".tga", ".tif"});
  CheckBoxComprima = new QCheckBox(ImgCapt(ilChCompress, "Co&mprimă (TIFF)"), gFile);
  CheckBoxComprima->setObjectName(QStringLiteral("CheckBoxComprima"));
  gf->addWidget(CheckBoxSchExt, 0, 0);
  gf->addWidget(ComboBoxImgExt, 0, 1);
  gf->addWidget(CheckBoxComprima, 1, 0, 1, 2);
  ov->addWidget(gFile);
  auto* gCol = new QGroupBox(ImgCapt(ilChColourGroup, "Culori"), FOptPanel);
  gCol->setObjectName(QStringLiteral("GroupBoxColours"));
  auto* gc = new QGridLayout(gCol);
  CheckBoxSchPal = new QCheckBox(ImgCapt(ilChColours, "Schimbă &culorile:"), gCol);
  CheckBoxSchPal->setObjectName(QStringLiteral("CheckBoxSchPal"));
  ComboBoxImgSchPal = new QComboBox(gCol);
  ComboBoxImgSchPal->setObjectName(QStringLiteral("ComboBoxImgSchPal"));
  // The colour formats, in the interface's language (the English names
  // without a language file).
  static const char* const formats[] = {"Black and White",     "16 Colors",           "16 Shades of Gray",
                                        "256 Colors",          "256 Shades of Gray",  "High color (16 bit)",
                                        "True color (24 bit)", "True color (32 bit)"};
  for (int i = 0; i < int(std::size(formats)); ++i)
    ComboBoxImgSchPal->addItem(ImgCapt(kImgLangColourFormats + i, formats[i]));
  CheckBoxInvCul = new QCheckBox(ImgCapt(ilChInvert, "&Inversează culorile"), gCol);
  CheckBoxInvCul->setObjectName(QStringLiteral("CheckBoxInvCul"));
  gc->addWidget(CheckBoxSchPal, 0, 0);
  gc->addWidget(ComboBoxImgSchPal, 0, 1);
  gc->addWidget(CheckBoxInvCul, 1, 0, 1, 2);
  ov->addWidget(gCol);
  auto* gMir = new QGroupBox(FOptPanel);
  gMir->setObjectName(QStringLiteral("GroupBoxMirror"));
  auto* gm = new QVBoxLayout(gMir);
  CheckBoxMirror = new QCheckBox(ImgCapt(ilChMirror, "O&glindeşte imaginea"), gMir);
  CheckBoxMirror->setObjectName(QStringLiteral("CheckBoxMirror"));
  RadioMirrorH = new QRadioButton(ImgCapt(ilChMirrorH, "pe orizontală"), gMir);
  RadioMirrorH->setObjectName(QStringLiteral("RadioMirrorH"));
  RadioMirrorV = new QRadioButton(ImgHint(ilChMirrorH, "pe verticală"), gMir);
  RadioMirrorV->setObjectName(QStringLiteral("RadioMirrorV"));
  RadioMirrorH->setChecked(true);
  gm->addWidget(CheckBoxMirror);
  gm->addWidget(RadioMirrorH);
  gm->addWidget(RadioMirrorV);
  ov->addWidget(gMir);
  ov->addStretch(1);
  top->addWidget(FOptPanel);

  LabelAct = new QLabel(this);
  LabelAct->setObjectName(QStringLiteral("LabelAct"));
  LabelAct->hide();
  ProgressBarProcAct = new ui::TProgressBarProc(this);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setTextVisible(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LabelAct);
  bottom->addWidget(ProgressBarProcAct, 1);
  ButtonAplica = new QPushButton(StartCaption, this);
  ButtonAplica->setObjectName(QStringLiteral("ButtonAplica"));
  ButtonAplica->setDefault(true);
  ButtonCancel = new QPushButton(ImgCapt(ilCancel, "Renunţă"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bottom->addWidget(ButtonAplica);
  bottom->addWidget(ButtonCancel);
  AddImgLogo(this, bottom, 0, true);
  main->addLayout(bottom);

  for (QCheckBox* c : {CheckBoxSchExt, CheckBoxSchPal, CheckBoxMirror})
    connect(c, &QCheckBox::toggled, this, &TFormChImg::UpdateEnabled);
  connect(ComboBoxImgExt, &QComboBox::currentIndexChanged, this, &TFormChImg::UpdateEnabled);
  connect(ButtonAplica, &QPushButton::clicked, this, &TFormChImg::ButtonAplicaClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(CheckListBoxFisiere, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) ShowImageInfo(row);
  });
  connect(CheckListBoxFisiere, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (!FFilling) FDoc.SetChecked(CheckListBoxFisiere->row(it), it->checkState() == Qt::Checked);
  });
  resize(ui::ScaleToFormDpi(this, 640), ui::ScaleToFormDpi(this, 400));
}

void TFormChImg::UpdateEnabled() {
  ComboBoxImgExt->setEnabled(CheckBoxSchExt->isChecked());
  ComboBoxImgSchPal->setEnabled(CheckBoxSchPal->isChecked());
  CheckBoxComprima->setEnabled(CheckBoxSchExt->isChecked() && ComboBoxImgExt->currentIndex() == 5);
  RadioMirrorH->setEnabled(CheckBoxMirror->isChecked());
  RadioMirrorV->setEnabled(CheckBoxMirror->isChecked());
}

void TFormChImg::FillFileList() {
  FFilling = true;
  CheckListBoxFisiere->clear();
  for (int i = 0; i < FDoc.Count(); ++i) {
    auto* it = new QListWidgetItem(QFileInfo(ImgRecords[i].value(1)).fileName(), CheckListBoxFisiere);
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (FDoc.Items()[i].Enabled) fl |= Qt::ItemIsEnabled;
    it->setFlags(fl);
    it->setCheckState(FDoc.Items()[i].Checked ? Qt::Checked : Qt::Unchecked);
  }
  FFilling = false;
}

void TFormChImg::Msg(int kind, int nr, const QString& text) {
  if (ShowMsg) ShowMsg({kind, nr, text});
}

void TFormChImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  if (!FDoc.Activated()) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormChImg::Activate() {
  if (FDoc.Activated()) return;
  const QList<TImgMsg> msgs = FDoc.ActivationChecks();
  FillFileList();
  for (const TImgMsg& m : msgs) Msg(m.Kind, m.Nr, m.Text);
  FFilling = true;
  CheckListBoxFisiere->setCurrentRow(FDoc.Count() ? 0 : -1);
  FFilling = false;
  ShowImageInfo(FDoc.Count() ? 0 : -1);
  SetBusy(false);
}

void TFormChImg::ShowImageInfo(int i) {
  if (i < 0 || i >= FDoc.Count()) return;
  ReadImgTranRec(i);
  if (FDoc.Items()[i].Enabled) {
    LabelImgSize->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(ImgTranRec.wpix).arg(ImgTranRec.hpix));
    LabelFileSize->setText(FSFileSize + QLatin1Char(' ') + ImgFileSizeText(QFileInfo(ImgTranRec.ImgFileNameIn).size()));
  } else {
    LabelImgSize->setText(FSImageSize);
    LabelFileSize->setText(FSFileSize);
  }
}

void TFormChImg::SetBusy(bool busy) {
  FListPanel->setEnabled(!busy);
  FOptPanel->setEnabled(!busy);
  ButtonCancel->setEnabled(!busy);
  LabelAct->hide();
  ProgressBarProcAct->reset();
}

void TFormChImg::ButtonAplicaClick() {
  if (FJob) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FJob->TerminaThread();
    FJob = nullptr;
    QApplication::restoreOverrideCursor();
    ButtonAplica->setText(StartCaption);
    SetBusy(false);
    return;
  }
  if (!CheckBoxSchExt->isChecked() && !CheckBoxSchPal->isChecked() && !CheckBoxInvCul->isChecked() &&
      !CheckBoxMirror->isChecked())
    return;
  if (FDoc.Count() == 0) {
    Msg(0, 125, {});
    FNrImgDeSchimbat = -1;
    return;
  }
  FNrImgDeSchimbat = FDoc.FirstChecked();
  if (FNrImgDeSchimbat < 0) {
    Msg(0, 126, {});
    return;
  }
  const TChImgChoice c = ChImgChoice(CheckBoxSchExt->isChecked(), ComboBoxImgExt->currentIndex(),
                                     CheckBoxSchPal->isChecked(), ComboBoxImgSchPal->currentIndex());
  FOpt = TJobOptions();
  FOpt.TipOperatie = toSchimbaFormat;
  FOpt.ExtOut = c.ExtOut;
  FOpt.PixelFormatOut = c.PixelFormatOut;
  FOpt.GrayScaleOut = c.GrayScaleOut;
  FOpt.InvertColorOut = CheckBoxInvCul->isChecked();
  // The box counts although it is disabled without a type change: a TIFF
  // that another option rewrites keeps the compression the box holds.
  FOpt.CompressTiff = CheckBoxComprima->isChecked();
  FOpt.TipMirror = CheckBoxMirror->isChecked() ? (RadioMirrorH->isChecked() ? 1 : 2) : 0;
  StartImage();
}

void TFormChImg::StartImage() {
  if (FJob || FNrImgDeSchimbat < 0) return;
  if (!MayStartImageJob("IMH", [this](const QString& why) { Msg(0, 0, why); })) {
    FNrImgDeSchimbat = -1;
    return;
  }
  FFilling = true;
  CheckListBoxFisiere->setCurrentRow(FNrImgDeSchimbat);
  FFilling = false;
  ShowImageInfo(FNrImgDeSchimbat);
  ReadImgTranRec(FNrImgDeSchimbat);
  FJob = new TProcesareFormat(this, FOpt);
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormChImg::ThreadDone);
  SetBusy(true);
  FJob->Start();
}

void TFormChImg::ThreadDone() {
  if (!FJob) return;
  FJob = nullptr;
  ButtonAplica->setText(StartCaption);
  SetBusy(false);
  if (ImgErrCode > 0) Msg(0, ImgErrCode, ImgErrText);
  if (ImgErrCode == -1) {
    Msg(0, 195, ImgErrText);
    close();
    return;
  }
  if (FNrImgDeSchimbat < 0 || FDoc.FirstChecked() < 0 || ImgErrCode != 0) return;
  const int at = FNrImgDeSchimbat;
  FDoc.RemoveDone(at);
  FillFileList();
  if (FDoc.Count()) {
    FFilling = true;
    CheckListBoxFisiere->setCurrentRow(std::min(at, FDoc.Count() - 1));
    FFilling = false;
  }
  FNrImgDeSchimbat = FDoc.FirstChecked();
  if (FNrImgDeSchimbat < 0) close();
  else QTimer::singleShot(0, this, &TFormChImg::StartImage);
}

void TFormChImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormChImg::SetButtonCaption(const QString& caption) { ButtonAplica->setText(caption); }
void TFormChImg::ProgressInit(int count) { ProgressBarProcAct->setRange(0, std::max(1, count)); }
void TFormChImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormChImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormChImg::ProgressClear() { ProgressBarProcAct->reset(); }

void TFormChImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("ChImg"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;
  QDialog::keyPressEvent(e);
}

void TFormChImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareFormat* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  // Every image not processed leaves its record unchanged.
  if (FDoc.Count() > 0) {
    QList<QStringList> out;
    for (int i = 0; i < FDoc.Count(); ++i) {
      ReadImgTranRec(i);
      const TImgTranRec& r = ImgTranRec;
      out.append({QStringLiteral("OBJ_IMAGE"), r.ImgFileNameIn, r.DForg, QString(), r.NumeImg, r.HandleImg,
                  QString::number(r.wpix), QString::number(r.hpix)});
    }
    if (!AppendRecordLines(ResultFileName, out))
      std::fprintf(stderr, "Plovit IMH: the result records were not written to %s\n", qPrintable(ResultFileName));
  }
  FClosingCall = QStringLiteral("(SetChangeImg)");
}

void TFormChImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormChImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunChImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TChImgSetup s;
  s.ExchFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.CadWindow = values.cadWindow;
  TFormChImg form(s);
  if (!form.HasRecords()) {
    std::fprintf(stderr, "Plovit IMH: the exchange file %s holds no image record\n", qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
