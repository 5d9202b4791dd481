#include "FormRszImg.h"

#include "EditReal.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "ImgPreviewPanels.h"
#include "ImgJobStart.h"
#include "ImgTexts.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "RunMainForm.h"
#include "SafeSave.h"
#include "SendMsg.h"
#include "TranImgDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::imagery::gui {

namespace {

constexpr const char* kRszSection = "ResImg options";

QString RszReal(double v) {
  if (v == 0) return QStringLiteral("0.0");
  return QString::number(v, 'g', 16);
}

TEditReal* SizeEdit(QWidget* parent, const char* name, int dec, double max) {
  // The unit stands in a label of the layout beside the edit.
  auto* e = new TEditReal(parent);
  e->setObjectName(QLatin1String(name));
  e->SetOptValue(QString(), dec, 0, max, 0);
  e->setMinimumWidth(ui::ScaleToFormDpi(parent, 110));
  // Its own unit label, empty, would lie over the layout's.
  delete e->EditLabel();
  return e;
}

}  // namespace

QStringList UnchangedImageRecord(const TImgTranRec& r) {
  return {QStringLiteral("OBJ_IMAGE"), r.ImgFileNameIn, r.DForg, QString(), r.NumeImg, r.HandleImg,
          QString::number(r.wpix), QString::number(r.hpix), QStringLiteral("F"), RszReal(r.PInsOrg.X),
          RszReal(r.PInsOrg.Y), RszReal(r.dpixU), RszReal(r.dpixV)};
}

TFormRszImg::TFormRszImg(const TRszImgSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormRszImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  ShowError = [](int nr, const QString& text) {
    if (nr == errResample) ui::ShowErrMsg(ImgCapt(ilRszErrResample, "Imaginea nu poate fi redimensionată!"));
    else if (nr == 0) ui::ShowErrMsg(text);
    else frame::ShowLangErrMsg(nr, text);
  };
  QList<QStringList> records;
  ReadImageRecords(setup.ExchFile, records);
  ImgRecords = records;
  ResultFileName = setup.ExchFile;
  JoinDone = false;
  if (!records.isEmpty() && !SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
    std::fprintf(stderr, "Plovit RSI: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  LoadImgStepTexts();
  StartCaption = ImgCapt(ilRszApply, "&Aplică");
  BuildWindow();
  {
    const TIniFis ini(setup.IniFile, true);
    const int q = ini.ReadInteger(kRszSection, "InterpolationQuality", 2);
    ComboBoxOptInterp->setCurrentIndex(q >= 0 && q < 3 ? q : 2);
    CheckBoxKeepRatio->setChecked(ini.ReadBool(kRszSection, "KeepRatio", true));
    CheckBoxKeepPosition->setChecked(ini.ReadBool(kRszSection, "KeepPosition", true));
  }
  ui::CenterFormOverCad(this);
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormRszImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormRszImg"), FBusWindow->Handle());
  }
}

TFormRszImg::~TFormRszImg() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareResize* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

void TFormRszImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilRszCaption, "Redimensionare imagine"));
  FSImageSize = ImgCapt(ilImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilFileSize, "Dimensiune fişier:");
  auto* main = new QVBoxLayout(this);
  EditImgName = new QLineEdit(this);
  EditImgName->setObjectName(QStringLiteral("EditImgName"));
  EditImgName->setReadOnly(true);
  main->addWidget(EditImgName);
  LabelImgSize = new QLabel(FSImageSize, this);
  LabelImgSize->setObjectName(QStringLiteral("LabelImgSize"));
  LabelFileSize = new QLabel(FSFileSize, this);
  LabelFileSize->setObjectName(QStringLiteral("LabelFileSize"));
  main->addWidget(LabelImgSize);
  main->addWidget(LabelFileSize);

  FOptPanel = new QWidget(this);
  FOptPanel->setObjectName(QStringLiteral("PanelOpt"));
  auto* ov = new QVBoxLayout(FOptPanel);
  ov->setContentsMargins(0, 0, 0, 0);
  auto* size = new QGroupBox(ImgCapt(ilRszSize, "Dimensiune nouă"), FOptPanel);
  size->setObjectName(QStringLiteral("GroupBoxSize"));
  auto* form = new QFormLayout(size);
  const QString px = ImgCapt(ilRszPixels, "pixeli");
  EditRealWprc = SizeEdit(size, "EditRealWprc", 4, 3.4e38);
  EditRealWpix = SizeEdit(size, "EditRealWpix", 0, 2147483647);
  EditRealHprc = SizeEdit(size, "EditRealHprc", 4, 3.4e38);
  EditRealHpix = SizeEdit(size, "EditRealHpix", 0, 2147483647);
  int units = 0;
  auto unit = [&](const QString& text) {
    auto* l = new QLabel(text, size);
    l->setObjectName(QStringLiteral("LabelUnit%1").arg(units++));
    return l;
  };
  auto row = [&](TEditReal* a, TEditReal* b) {
    auto* h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(unit(QStringLiteral("%")));
    h->addSpacing(ui::ScaleToFormDpi(size, 8));
    h->addWidget(b);
    h->addWidget(unit(px));
    return h;
  };
  auto* labelW = new QLabel(ImgCapt(ilRszHoriz, "Orizontală"), size);
  labelW->setObjectName(QStringLiteral("LabelHoriz"));
  auto* labelH = new QLabel(ImgCapt(ilRszVert, "Verticală"), size);
  labelH->setObjectName(QStringLiteral("LabelVert"));
  form->addRow(labelW, row(EditRealWprc, EditRealWpix));
  form->addRow(labelH, row(EditRealHprc, EditRealHpix));
  ov->addWidget(size);
  auto* opt = new QGroupBox(ImgCapt(ilRszOptions, "Opţiuni"), FOptPanel);
  opt->setObjectName(QStringLiteral("GroupBoxOpt"));
  auto* og = new QFormLayout(opt);
  ComboBoxOptInterp = new QComboBox(opt);
  ComboBoxOptInterp->setObjectName(QStringLiteral("ComboBoxOptInterp"));
  ComboBoxOptInterp->addItems({QStringLiteral("Nearest"), QStringLiteral("Bilinear"), QStringLiteral("Bicubic")});
  auto* labelInterp = new QLabel(ImgCapt(ilRszInterp, "&Interpolare:"), opt);
  labelInterp->setObjectName(QStringLiteral("LabelInterp"));
  labelInterp->setBuddy(ComboBoxOptInterp);
  og->addRow(labelInterp, ComboBoxOptInterp);
  CheckBoxKeepRatio = new QCheckBox(ImgCapt(ilRszKeepRatio, "Păstrează aspectul (fără &deformaţii)"), opt);
  CheckBoxKeepRatio->setObjectName(QStringLiteral("CheckBoxKeepRatio"));
  CheckBoxKeepPosition = new QCheckBox(ImgCapt(ilRszKeepPos, "Păstrează aşezarea în &coordonate"), opt);
  CheckBoxKeepPosition->setObjectName(QStringLiteral("CheckBoxKeepPosition"));
  og->addRow(CheckBoxKeepRatio);
  og->addRow(CheckBoxKeepPosition);
  ov->addWidget(opt);
  main->addWidget(FOptPanel);

  LabelAct = new QLabel(this);
  LabelAct->setObjectName(QStringLiteral("LabelAct"));
  LabelAct->hide();
  ProgressBarProcAct = new ui::TProgressBarProc(this);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setTextVisible(false);
  main->addWidget(LabelAct);
  main->addWidget(ProgressBarProcAct);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonAplica = new QPushButton(StartCaption, this);
  ButtonAplica->setObjectName(QStringLiteral("ButtonAplica"));
  ButtonAplica->setDefault(true);
  ButtonCancel = new QPushButton(ImgCapt(ilCancel, "Renunţă"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonAplica);
  buttons->addWidget(ButtonCancel);
  AddImgLogo(this, buttons, 0, true);
  main->addLayout(buttons);

  TEditReal* fields[4] = {EditRealWprc, EditRealWpix, EditRealHprc, EditRealHpix};
  for (int k = 0; k < 4; ++k)
    connect(fields[k], &QLineEdit::textEdited, this, [this, k, fields] {
      if (!FShowing) FieldEdited(k, fields[k]->ValueReal());
    });
  connect(CheckBoxKeepRatio, &QCheckBox::toggled, this, [this](bool on) {
    FFields.KeepRatio = on;
    FieldEdited(1, FFields.Wpix);
  });
  connect(ButtonAplica, &QPushButton::clicked, this, &TFormRszImg::ButtonAplicaClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TFormRszImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  if (!FActivated) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormRszImg::Activate() {
  if (FActivated) return;
  FActivated = true;
  if (ImgRecords.isEmpty()) return;
  ReadImgTranRec(0);
  const TImgTranRec& r = ImgTranRec;
  if (!QFileInfo(r.ImgFileNameIn).isFile()) {
    if (ShowError) ShowError(121, r.ImgFileNameIn);
    close();
    return;
  }
  if (r.wpix == 0 || r.hpix == 0) {
    close();
    return;
  }
  EditImgName->setText(QFileInfo(r.ImgFileNameIn).fileName());
  LabelImgSize->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(r.wpix).arg(r.hpix));
  LabelFileSize->setText(FSFileSize + QLatin1Char(' ') + ImgFileSizeText(QFileInfo(r.ImgFileNameIn).size()));
  FFields.KeepRatio = CheckBoxKeepRatio->isChecked();
  FFields.Reset(r.wpix, r.hpix);
  ShowFields();
  SetBusy(false);
}

void TFormRszImg::ShowFields() {
  FShowing = true;
  EditRealWprc->SetValueReal(FFields.Wprc);
  EditRealHprc->SetValueReal(FFields.Hprc);
  EditRealWpix->SetValueReal(FFields.Wpix);
  EditRealHpix->SetValueReal(FFields.Hpix);
  FShowing = false;
}

void TFormRszImg::FieldEdited(int field, double value) {
  FFields.KeepRatio = CheckBoxKeepRatio->isChecked();
  switch (field) {
    case 0: FFields.EditWprc(value); break;
    case 1: FFields.EditWpix(value); break;
    case 2: FFields.EditHprc(value); break;
    default: FFields.EditHpix(value); break;
  }
  // The field typed into keeps its text; the others show the new values.
  FShowing = true;
  TEditReal* fields[4] = {EditRealWprc, EditRealWpix, EditRealHprc, EditRealHpix};
  const double values[4] = {FFields.Wprc, FFields.Wpix, FFields.Hprc, FFields.Hpix};
  for (int k = 0; k < 4; ++k)
    if (k != field) fields[k]->SetValueReal(values[k]);
  FShowing = false;
}

void TFormRszImg::SetBusy(bool busy) {
  FOptPanel->setEnabled(!busy);
  ButtonCancel->setEnabled(!busy);
  LabelAct->hide();
  ProgressBarProcAct->reset();
}

void TFormRszImg::ButtonAplicaClick() {
  if (FJob) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FJob->TerminaThread();
    FJob = nullptr;
    QApplication::restoreOverrideCursor();
    ButtonAplica->setText(StartCaption);
    SetBusy(false);
    return;
  }
  const int W = FFields.NewW(), H = FFields.NewH();
  if ((W == FFields.W && H == FFields.H) || W == 0 || H == 0) {
    close();
    return;
  }
  if (!MayStartImageJob("RSI", [this](const QString& why) {
        if (ShowError) ShowError(0, why);
      }))
    return;
  TJobOptions o;
  o.TipOperatie = toResizeImage;
  o.OutsideColor = 0;
  o.KeepPosCoo = CheckBoxKeepPosition->isChecked();
  o.CalitInterp = ComboBoxOptInterp->currentIndex();
  o.WidthPrev = W;
  o.HeigthPrev = H;
  FJob = new TProcesareResize(this, o);
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormRszImg::ThreadDone);
  SetBusy(true);
  FJob->Start();
}

void TFormRszImg::ThreadDone() {
  if (!FJob) return;  // stopped
  FJob = nullptr;
  ButtonAplica->setText(StartCaption);
  SetBusy(false);
  if (ImgErrCode > 0 && ShowError) ShowError(ImgErrCode, ImgErrText);
  if (ImgErrCode == -1 && ShowError) ShowError(195, ImgErrText);
  WriteOptions();
  close();
}

void TFormRszImg::WriteOptions() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  ini.WriteInteger(kRszSection, "InterpolationQuality", ComboBoxOptInterp->currentIndex());
  ini.WriteBool(kRszSection, "KeepRatio", CheckBoxKeepRatio->isChecked());
  ini.WriteBool(kRszSection, "KeepPosition", CheckBoxKeepPosition->isChecked());
  ini.UpdateFile();
}

void TFormRszImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormRszImg::SetButtonCaption(const QString& caption) { ButtonAplica->setText(caption); }
void TFormRszImg::ProgressInit(int count) { ProgressBarProcAct->setRange(0, std::max(1, count)); }
void TFormRszImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormRszImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormRszImg::ProgressClear() { ProgressBarProcAct->reset(); }

void TFormRszImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("ResImg"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;
  QDialog::keyPressEvent(e);
}

void TFormRszImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareResize* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  // Exactly one record for the image: the job's, or the unchanged image.
  if (!ImgRecords.isEmpty() && !JoinDone) {
    ReadImgTranRec(0);
    const QStringList rec = UnchangedImageRecord(ImgTranRec);
    if (!AppendRecordLines(ResultFileName, {rec}))
      std::fprintf(stderr, "Plovit RSI: the result record was not written to %s\n", qPrintable(ResultFileName));
  }
  FClosingCall = QStringLiteral("(SetChangeImg)");
}

void TFormRszImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormRszImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunRszImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TRszImgSetup s;
  s.ExchFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  TFormRszImg form(s);
  if (!form.HasRecords()) {
    std::fprintf(stderr, "Plovit RSI: the exchange file %s holds no image record\n", qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
