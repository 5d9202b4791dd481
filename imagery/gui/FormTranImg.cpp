#include "FormTranImg.h"

#include "CommonTexts.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCfgPlov.h"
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
#include "UtilStream.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::imagery::gui {

namespace {

constexpr const char* kTranSection = "FormTranImg setting";

// The shared language lines of the control-point file dialogs: the titles of
// saving and loading them, the CSV and the "all files" filter parts.
constexpr int kPctSaveTitleLine = 168, kPctLoadTitleLine = 169, kPctCsvFilterLine = 194, kPctAllFilterLine = 185;

const char* const kTranOptCapt[6] = {"Mută puncte în interiorul imaginii", "Afină şi mută puncte (min. 4 puncte)",
                                 "Afină (min. 3 puncte)", "Proiectivă (min. 4 puncte)",
                                 "Polinomială conformă ord. II (min. 3 puncte)", "Polinomială ord. II (min. 5 puncte)"};

qint64 TranNowMs() { return QDateTime::currentMSecsSinceEpoch() % 86400000; }

}  // namespace

TFormTranImg::TFormTranImg(const TTranImgSetup& setup, QWidget* parent)
    : QDialog(parent), FSetup(setup), FCfg(setup.CaleProg) {
  setObjectName(QStringLiteral("FormTranImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  FCfg.ReadCfgFromFile(setup.CfgFile);
  FImgCfg = TranImgCfgOf(FCfg);
  QList<QStringList> records;
  ReadImageRecords(setup.ImgOutFile, records);
  FDoc.Load(records);
  ResultFileName = setup.ImgInFile;
  ShowMsg = [](const TImgMsg& m) {
    if (m.Nr == 0) ui::ShowErrMsg(m.Text);
    else if (m.Kind == 1) frame::ShowLangAtentMsg(m.Nr, m.Text);
    else frame::ShowLangErrMsg(m.Nr, m.Text);
  };
  Confirm = [](const QString& question) { return ui::ShowConfirmMsg(question, true, false, true); };
  AskFile = [this](const QString& proposed, bool save) {
    // The shared titles and filters of the control-point files; a name typed
    // without an extension is a ".csv" file.
    const frame::TCommonTexts& t = frame::CommonTexts();
    QString filter = QtNameFilters(JoinFilters({t.Line(kPctCsvFilterLine), t.Line(kPctAllFilterLine)}))
                         .join(QStringLiteral(";;"));
    if (filter.isEmpty())
      filter = ImgCapt(ilPctFilter, "Fişiere text (*.csv *.txt)") + QStringLiteral(";;") +
               ImgHint(ilPctFilter, "Toate fişierele (*)");
    const QString title = t.Line(save ? kPctSaveTitleLine : kPctLoadTitleLine);
    if (save) return AskSaveFileWithExt(this, title, proposed, filter, QStringLiteral("csv"));
    return AskOpenFileWithExt(this, title, QFileInfo(proposed).path(), filter, QStringLiteral("csv"));
  };
  SendToCad = [this](int code, const QString& text) {
    if (FSetup.CadWindow && IsWindow(FSetup.CadWindow))
      SendCopyDataStr(FSetup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, quint64(code), text,
                      kDefaultSendTimeoutMs);
  };
  RunOptions = [this] {
    bool styleChanged = false;
    config::gui::CfgRequestedPage = 7;
    config::gui::CfgRequestedScrollVert = 0;
    // The window's own configuration is edited; no file is written.
    const bool ok = config::gui::ShowFormCfgPlov(this, styleChanged, FCfg, false, FSetup.CaleProg, FSetup.CfgFile,
                                                 FSetup.IniFile);
    config::gui::CfgRequestedPage = -1;
    return ok;
  };
  LoadImgStepTexts();
  BuildWindow();
  SetTexts();
  FillFileList();
  ReadSettings();
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormTranImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormTranImg"), FBusWindow->Handle());
  }
}

TFormTranImg::~TFormTranImg() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareTransf* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

// The window's events.
void TFormTranImg::ConnectWindow() {
  connect(ButtonTran, &QPushButton::clicked, this, &TFormTranImg::ButtonTranClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(ButtonOpt, &QPushButton::clicked, this, &TFormTranImg::ButtonOptClick);
  connect(ButtonSavePct, &QPushButton::clicked, this, &TFormTranImg::ButtonSavePctClick);
  connect(ButtonLoadPct, &QPushButton::clicked, this, &TFormTranImg::ButtonLoadPctClick);
  connect(ToolButtonListaAdd, &QToolButton::clicked, this, &TFormTranImg::ListaAddClick);
  connect(ToolButtonListaDel, &QToolButton::clicked, this, &TFormTranImg::ListaDelClick);
  connect(ToolButtonListaMoveUp, &QToolButton::clicked, this, [this] { ListaMoveClick(-1); });
  connect(ToolButtonListaMoveDown, &QToolButton::clicked, this, [this] { ListaMoveClick(1); });
  connect(CheckListBoxFisiere, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) ShowImageInfo(row);
  });
  connect(CheckListBoxFisiere, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (FFilling) return;
    const int row = CheckListBoxFisiere->row(it);
    FDoc.SetChecked(row, it->checkState() == Qt::Checked);
    if (row == CurrentIndex()) ShowImageInfo(row);
  });
  connect(ListViewPct, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) { PointClicked(it); });
  resize(ui::ScaleToFormDpi(this, 900), ui::ScaleToFormDpi(this, 470));
}

void TFormTranImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  main->addLayout(top, 1);
  FSplit = new QSplitter(Qt::Horizontal, this);
  FSplit->setObjectName(QStringLiteral("SplitterMid"));
  FSplit->setChildrenCollapsible(false);
  top->addWidget(FSplit, 1);

  // The images.
  FListPanel = new QWidget(FSplit);
  FListPanel->setObjectName(QStringLiteral("PanelStgImg"));
  auto* lv = new QVBoxLayout(FListPanel);
  lv->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QHBoxLayout;
  auto* labelFiles = new QLabel(FListPanel);
  labelFiles->setObjectName(QStringLiteral("LabelFisiere"));
  caption->addWidget(labelFiles, 1);
  const QStyle::StandardPixmap icons[4] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
                                           QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
  QToolButton** tbs[4] = {&ToolButtonListaAdd, &ToolButtonListaDel, &ToolButtonListaMoveUp,
                          &ToolButtonListaMoveDown};
  const char* names[4] = {"ToolButtonListaAdd", "ToolButtonListaDel", "ToolButtonListaMoveUp",
                          "ToolButtonListaMoveDown"};
  for (int k = 0; k < 4; ++k) {
    *tbs[k] = new QToolButton(FListPanel);
    (*tbs[k])->setObjectName(QLatin1String(names[k]));
    (*tbs[k])->setIcon(style()->standardIcon(icons[k]));
    (*tbs[k])->setAutoRaise(true);
    caption->addWidget(*tbs[k]);
  }
  lv->addLayout(caption);
  CheckListBoxFisiere = new QListWidget(FListPanel);
  CheckListBoxFisiere->setObjectName(QStringLiteral("CheckListBoxFisiere"));
  lv->addWidget(CheckListBoxFisiere, 1);
  LabelInfoImgSize = new QLabel(FListPanel);
  LabelInfoImgSize->setObjectName(QStringLiteral("LabelInfoImgSize"));
  LabelInfoFileSize = new QLabel(FListPanel);
  LabelInfoFileSize->setObjectName(QStringLiteral("LabelInfoFileSize"));
  lv->addWidget(LabelInfoImgSize);
  lv->addWidget(LabelInfoFileSize);

  // The points and the options.
  FPointPanel = new QWidget(FSplit);
  FPointPanel->setObjectName(QStringLiteral("PanelCenTab"));
  auto* pv = new QVBoxLayout(FPointPanel);
  pv->setContentsMargins(0, 0, 0, 0);
  auto* labelPct = new QLabel(FPointPanel);
  labelPct->setObjectName(QStringLiteral("LabelPctTransf"));
  pv->addWidget(labelPct);
  ListViewPct = new QTreeWidget(FPointPanel);
  ListViewPct->setObjectName(QStringLiteral("ListViewPct"));
  ListViewPct->setColumnCount(4);
  ListViewPct->setRootIsDecorated(false);
  ListViewPct->setUniformRowHeights(true);
  ListViewPct->header()->setStretchLastSection(true);
  pv->addWidget(ListViewPct, 1);
  auto* so = new QHBoxLayout;
  LabelSo = new QLabel(FPointPanel);
  LabelSo->setObjectName(QStringLiteral("LabelSo"));
  StaticTextSo = new QLabel(FPointPanel);
  StaticTextSo->setObjectName(QStringLiteral("StaticTextSo"));
  StaticTextSo->setFrameShape(QFrame::StyledPanel);
  StaticTextSo->setMinimumWidth(ui::ScaleToFormDpi(this, 140));
  so->addStretch(1);
  so->addWidget(LabelSo);
  so->addWidget(StaticTextSo);
  pv->addLayout(so);
  auto* optRow = new QHBoxLayout;
  FOptGroup = new QGroupBox(FPointPanel);
  FOptGroup->setObjectName(QStringLiteral("RadioGroupImgOptTransf"));
  auto* og = new QVBoxLayout(FOptGroup);
  for (int k = 0; k < 6; ++k) {
    RadioOpt[k] = new QRadioButton(FOptGroup);
    RadioOpt[k]->setObjectName(QStringLiteral("RadioOpt%1").arg(k));
    og->addWidget(RadioOpt[k]);
    connect(RadioOpt[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (on && !FFilling) SelectOption(k);
    });
  }
  optRow->addWidget(FOptGroup, 1);
  auto* pctButtons = new QVBoxLayout;
  ButtonSavePct = new QPushButton(FPointPanel);
  ButtonSavePct->setObjectName(QStringLiteral("ButtonSavePct"));
  ButtonLoadPct = new QPushButton(FPointPanel);
  ButtonLoadPct->setObjectName(QStringLiteral("ButtonLoadPct"));
  pctButtons->addWidget(ButtonSavePct);
  pctButtons->addWidget(ButtonLoadPct);
  pctButtons->addStretch(1);
  optRow->addLayout(pctButtons);
  pv->addLayout(optRow);
  FSplit->setStretchFactor(0, 1);
  FSplit->setStretchFactor(1, 3);

  // The buttons on the right.
  auto* right = new QVBoxLayout;
  ButtonTran = new QPushButton(this);
  ButtonTran->setObjectName(QStringLiteral("ButtonTran"));
  ButtonTran->setDefault(true);
  ButtonCancel = new QPushButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonOpt = new QPushButton(this);
  ButtonOpt->setObjectName(QStringLiteral("ButtonOpt"));
  right->addWidget(ButtonTran);
  right->addWidget(ButtonCancel);
  right->addWidget(ButtonOpt);
  right->addStretch(1);
  // The logo below the buttons.
  AddImgLogo(this, right);
  top->addLayout(right);

  // Times and progress.
  auto* bottom = new QHBoxLayout;
  auto* labelTimeImg = new QLabel(this);
  labelTimeImg->setObjectName(QStringLiteral("LabelTimeImg"));
  LabelTime1 = new QLabel(QStringLiteral("00:00:00"), this);
  LabelTime1->setObjectName(QStringLiteral("LabelTime1"));
  auto* labelTimeTot = new QLabel(this);
  labelTimeTot->setObjectName(QStringLiteral("LabelTimeTot"));
  LabelTime2 = new QLabel(QStringLiteral("00:00:00"), this);
  LabelTime2->setObjectName(QStringLiteral("LabelTime2"));
  LabelAct = new QLabel(this);
  LabelAct->setObjectName(QStringLiteral("LabelAct"));
  LabelAct->hide();
  ProgressBarProcAct = new ui::TProgressBarProc(this);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setTextVisible(false);
  bottom->addWidget(labelTimeImg);
  bottom->addWidget(LabelTime1);
  bottom->addSpacing(ui::ScaleToFormDpi(this, 12));
  bottom->addWidget(labelTimeTot);
  bottom->addWidget(LabelTime2);
  bottom->addSpacing(ui::ScaleToFormDpi(this, 12));
  bottom->addWidget(LabelAct);
  bottom->addWidget(ProgressBarProcAct, 1);
  main->addLayout(bottom);

  ConnectWindow();
}

void TFormTranImg::SetTexts() {
  const QString title = ImgCapt(ilTranCaption, "Transformă imagini");
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + title);
  findChild<QLabel*>(QStringLiteral("LabelFisiere"))->setText(ImgCapt(ilFiles, "Fişiere imagini"));
  ToolButtonListaAdd->setToolTip(ImgCapt(ilAdd, "Adaugă imagini din desen"));
  ToolButtonListaDel->setToolTip(ImgCapt(ilDel, "Scoate imaginea din listă"));
  ToolButtonListaMoveUp->setToolTip(ImgCapt(ilMoveUp, "Mută imaginea în sus"));
  ToolButtonListaMoveDown->setToolTip(ImgCapt(ilMoveDown, "Mută imaginea în jos"));
  findChild<QLabel*>(QStringLiteral("LabelPctTransf"))->setText(ImgCapt(ilColNr, "Puncte de transformare"));
  ListViewPct->setHeaderLabels({ImgHint(ilColNr, "Nr."), ImgCapt(ilColSource, "Punct sursă (X, Y)"),
                                ImgHint(ilColSource, "Punct destinaţie (X, Y)"),
                                ImgCapt(ilColResidual, "Abatere")});
  const int colWidths[3] = {50, 160, 160};
  for (int c = 0; c < 3; ++c) ListViewPct->setColumnWidth(c, ui::ScaleToFormDpi(this, colWidths[c]));
  LabelSo->setText(ImgHint(ilColResidual, "Abaterea standard So="));
  ButtonSavePct->setText(ImgCapt(ilSavePct, "&Salvează puncte"));
  ButtonLoadPct->setText(ImgCapt(ilLoadPct, "Î&ncarcă puncte"));
  findChild<QLabel*>(QStringLiteral("LabelTimeImg"))->setText(ImgCapt(ilTimeImg, "Timp / img:"));
  findChild<QLabel*>(QStringLiteral("LabelTimeTot"))->setText(ImgHint(ilTimeImg, "Timp total:"));
  ButtonTran->setText(StartCaption);
  ButtonCancel->setText(ImgCapt(ilCancel, "Renunţă"));
  ButtonOpt->setText(ImgCapt(ilOptions, "&Opţiuni"));
  FSImageSize = ImgCapt(ilImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilFileSize, "Dimensiune fişier:");
  FOptGroup->setTitle(ImgCapt(ilOptGroup, "Opţiuni transformare"));
  for (int k = 0; k < 6; ++k) {
    RadioOpt[k]->setText(ImgCapt(ilOpt0 + k, kTranOptCapt[k]));
    const QString hint = ImgHint(ilOpt0 + k, "");
    if (!hint.isEmpty()) RadioOpt[k]->setToolTip(hint);
  }
}

void TFormTranImg::FillFileList() {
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

int TFormTranImg::CurrentIndex() const { return CheckListBoxFisiere->currentRow(); }

void TFormTranImg::Msg(int kind, int nr, const QString& text) {
  if (ShowMsg) ShowMsg({kind, nr, text});
}

void TFormTranImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  // The first activation's work, once the window stands on the screen.
  if (!FDoc.Activated()) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormTranImg::Activate() {
  if (FDoc.Activated()) return;
  const QList<TImgMsg> msgs = FDoc.ActivationChecks();
  FillFileList();
  for (const TImgMsg& m : msgs) Msg(m.Kind, m.Nr, m.Text);
  ImgTransfOption = FImgCfg.TipTransf;
  FFilling = true;
  RadioOpt[ImgTransfOption]->setChecked(true);
  FFilling = false;
  SelectImage(FDoc.Count() > 0 ? 0 : -1);
  UpdateListButtons();
  SetBusy(false);
}

void TFormTranImg::SelectImage(int index) {
  FFilling = true;
  CheckListBoxFisiere->setCurrentRow(index);
  FFilling = false;
  ShowImageInfo(index);
}

void TFormTranImg::ShowImageInfo(int i) {
  if (i >= 0 && i < FDoc.Count()) FDoc.SetChecked(i, FDoc.Items()[i].Checked);
  if (FDoc.Usable(i)) {
    ReadImgTranRec(i);
    FillPointList();
    ComputeCoefficients();
    LabelInfoImgSize->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(ImgTranRec.wpix).arg(ImgTranRec.hpix));
    LabelInfoFileSize->setText(FSFileSize + QLatin1Char(' ') +
                               ImgFileSizeText(QFileInfo(ImgTranRec.ImgFileNameIn).size()));
    ButtonSavePct->setEnabled(true);
    ButtonLoadPct->setEnabled(true);
  } else {
    FFilling = true;
    ListViewPct->clear();
    FFilling = false;
    StaticTextSo->clear();
    LabelInfoImgSize->setText(FSImageSize);
    LabelInfoFileSize->setText(FSFileSize);
    ButtonSavePct->setEnabled(false);
    ButtonLoadPct->setEnabled(false);
    FFit = {};
  }
  UpdateListButtons();
}

void TFormTranImg::FillPointList() {
  FFilling = true;
  ListViewPct->clear();
  const TImgTranRec& r = ImgTranRec;
  const int dec = FImgCfg.CooDecimals;
  auto xy = [dec](const TRealPoint2D& p) {
    return FormatRealFix(p.X, 0, dec).trimmed() + QStringLiteral("; ") + FormatRealFix(p.Y, 0, dec).trimmed();
  };
  for (int i = 0; i < r.CountPctTot(); ++i) {
    auto* it = new QTreeWidgetItem(ListViewPct);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setText(0, QString::number(i + 1));
    it->setCheckState(0, r.PctUtilizat->GetBool(i) ? Qt::Checked : Qt::Unchecked);
    it->setText(1, xy(r.Ps->GetPoint(i)));
    it->setText(2, xy(r.Pd->GetPoint(i)));
  }
  FFilling = false;
}

void TFormTranImg::ComputeCoefficients() {
  FFit = imagery::ComputeCoefficients(ImgTransfOption, FImgCfg.CooDecimals);
  StaticTextSo->setText(FFit.So);
  FFilling = true;
  for (int i = 0; i < ListViewPct->topLevelItemCount(); ++i)
    ListViewPct->topLevelItem(i)->setText(3, FFit.Residual.value(i));
  FFilling = false;
  // The job record read again: the fit turned and prepared its points.
  ReadImgTranRec(CurrentIndex());
}

void TFormTranImg::PointClicked(QTreeWidgetItem* item) {
  if (FFilling || !item) return;
  const int img = CurrentIndex();
  if (img < 0) return;
  const int i = ListViewPct->indexOfTopLevelItem(item);
  FDoc.SetPointUsed(img, i, item->checkState(0) == Qt::Checked);
  if (FDoc.Usable(img)) {
    ReadImgTranRec(img);
    ComputeCoefficients();
  }
}

void TFormTranImg::SelectOption(int option) {
  ImgTransfOption = option;
  FImgCfg.TipTransf = option;
  const int i = CurrentIndex();
  if (FDoc.Usable(i)) {
    ReadImgTranRec(i);
    FillPointList();
    ComputeCoefficients();
  }
}

void TFormTranImg::UpdateListButtons() {
  const int i = CurrentIndex();
  ToolButtonListaMoveUp->setEnabled(i > 0);
  ToolButtonListaMoveDown->setEnabled(i >= 0 && i < FDoc.Count() - 1);
  ToolButtonListaDel->setEnabled(i >= 0);
  ToolButtonListaAdd->setEnabled(true);
}

void TFormTranImg::SetBusy(bool busy) {
  FListPanel->setEnabled(!busy);
  FPointPanel->setEnabled(!busy);
  ButtonCancel->setEnabled(!busy);
  ButtonOpt->setEnabled(!busy);
  LabelAct->hide();
  ProgressBarProcAct->reset();
}

void TFormTranImg::ButtonTranClick() {
  if (FJob) {
    StopImageJob();
    return;
  }
  FTinitot = TranNowMs();
  LabelTime1->setText(QStringLiteral("00:00:00"));
  LabelTime2->setText(QStringLiteral("00:00:00"));
  if (FDoc.Count() == 0) {
    Msg(0, 125, {});
    FNrImgDeTransf = -1;
    return;
  }
  FNrImgDeTransf = FDoc.FirstChecked();
  if (FNrImgDeTransf < 0) {
    Msg(0, 126, {});
    return;
  }
  StartImageJob();
}

void TFormTranImg::StartImageJob() {
  if (FJob || FNrImgDeTransf < 0) return;
  if (!MayStartImageJob("IMG", [this](const QString& why) { Msg(0, 0, why); })) {
    FNrImgDeTransf = -1;
    return;
  }
  FTini = TranNowMs();
  SelectImage(FNrImgDeTransf);
  const QString dup = FindDuplicateSourcePoints(ImgTransfOption);
  if (!dup.isEmpty()) {
    Msg(0, 134, dup);
    FNrImgDeTransf = -1;
    return;
  }
  QString text;
  const int why = StartCheck(ImgTransfOption, FFit.Ok, text);
  if (why != 0) {
    Msg(0, why, text);
    FNrImgDeTransf = -1;
    return;
  }
  ReadImgTranRec(FNrImgDeTransf);
  FJob = new TProcesareTransf(this, TranImgJobOptions(FImgCfg));
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormTranImg::ThreadDone);
  SetBusy(true);
  FJob->Start();
}

void TFormTranImg::StopImageJob() {
  if (!FJob) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FJob->TerminaThread();
  FJob = nullptr;  // the job frees itself once it has left
  QApplication::restoreOverrideCursor();
  ButtonTran->setText(StartCaption);
  SetBusy(false);
}

void TFormTranImg::ThreadDone() {
  const qint64 now = TranNowMs();
  LabelTime1->setText(ElapsedText(FTini, now));
  LabelTime2->setText(ElapsedText(FTinitot, now));
  if (!FJob) return;  // stopped
  FJob = nullptr;
  ButtonTran->setText(StartCaption);
  ProgressBarProcAct->reset();
  SetBusy(false);
  if (ImgErrCode > 0) Msg(0, ImgErrCode, ImgErrText);
  if (ImgErrCode == -1) {
    Msg(0, 195, ImgErrText);
    close();
    return;
  }
  if (FNrImgDeTransf < 0) return;
  if (ImgErrCode != 0) {
    ShowImageInfo(FNrImgDeTransf);
    FNrImgDeTransf = -1;
    return;
  }
  ++FTransformed;
  const int at = FNrImgDeTransf;
  FDoc.RemoveDone(at);
  FillFileList();
  SelectImage(FDoc.Count() == 0 ? -1 : std::min(at, FDoc.Count() - 1));
  FNrImgDeTransf = FDoc.FirstChecked();
  if (FNrImgDeTransf < 0) {
    FCloseAfterRun = true;
    close();
  } else {
    // The next image starts at once: between two images the run is still
    // under way, so the button stays the stop button and a click cannot
    // start a second run beside this one.
    StartImageJob();
  }
}

void TFormTranImg::ListaAddClick() {
  FClosingCall = QStringLiteral("Timg");
  close();
}

void TFormTranImg::ListaDelClick() {
  const int i = CurrentIndex();
  if (i < 0) return;
  if (Confirm && Confirm(frame::LangFile().GetTxtMsgConfirm(506, QFileInfo(ImgRecords[i].value(1)).fileName())) != ui::mrYes) return;
  const QString lisp = FDoc.Remove(i);
  if (!lisp.isEmpty() && SendToCad) {
    SendToCad(100, lisp);
    ui::BringAppToFront(false);
  }
  FillFileList();
  SelectImage(FDoc.Count() == 0 ? -1 : std::min(i, FDoc.Count() - 1));
}

void TFormTranImg::ListaMoveClick(int delta) {
  const int i = CurrentIndex();
  if (!FDoc.Move(i, delta)) return;
  FillFileList();
  SelectImage(i + delta);
}

void TFormTranImg::ButtonSavePctClick() {
  const int i = CurrentIndex();
  if (!FDoc.Usable(i) || !AskFile) return;
  const QString file = AskFile(CtrlPointFileName(ImgRecords[i].value(1)), true);
  if (file.isEmpty()) return;
  ReadImgTranRec(i);
  const QStringList lines = CtrlPointLines(ImgTranRec, CtrlPointSeparator(file, FImgCfg.CsvSep));
  QString all;
  for (const QString& l : lines) all += l + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
  const TSaveResult r = SaveFileSafely(file, bytes);
  if (!r.Ok()) Msg(0, 128, r.Reason);
}

void TFormTranImg::ButtonLoadPctClick() {
  const int i = CurrentIndex();
  if (!FDoc.Usable(i) || !AskFile) return;
  const QString file = AskFile(CtrlPointFileName(ImgRecords[i].value(1)), false);
  if (file.isEmpty()) return;
  TEncodingType enc;
  const QString text = LoadTextFileEnc(file, enc);
  const std::vector<TCtrlPoint> pts = ParseCtrlPointText(text, CtrlPointSeparator(file, FImgCfg.CsvSep));
  if (pts.empty()) return;
  const int answer = Confirm ? Confirm(ImgCapt(ilConfReplacePct, "Înlocuiţi punctele de control existente?"))
                             : int(ui::mrYes);
  if (answer != ui::mrYes && answer != ui::mrNo) return;
  FDoc.SetRecord(i, RecordWithCtrlPoints(ImgRecords[i], pts, answer == ui::mrYes));
  ShowImageInfo(i);
}

void TFormTranImg::ButtonOptClick() {
  if (config::gui::CfgDialogRunning || !RunOptions) return;
  if (RunOptions()) {
    FClosingCall.clear();
    FImgCfg = TranImgCfgOf(FCfg);
    ImgTransfOption = FImgCfg.TipTransf;
    FFilling = true;
    RadioOpt[ImgTransfOption]->setChecked(true);
    FFilling = false;
    SelectOption(ImgTransfOption);
  }
}

void TFormTranImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormTranImg::SetButtonCaption(const QString& caption) { ButtonTran->setText(caption); }
void TFormTranImg::ProgressInit(int count) {
  ProgressBarProcAct->setRange(0, std::max(1, count));
  ProgressBarProcAct->setValue(0);
}
void TFormTranImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormTranImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormTranImg::ProgressClear() { ProgressBarProcAct->reset(); }

void TFormTranImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("Timg"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;  // the stop button stops a run
  QDialog::keyPressEvent(e);
}

void TFormTranImg::ReadSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  const TIniFis ini(FSetup.IniFile, true);
  const QString sec = QLatin1String(kTranSection);
  ui::TRect r{ini.ReadInteger(sec, "Left", 0), ini.ReadInteger(sec, "Top", 0), ini.ReadInteger(sec, "Right", 0),
              ini.ReadInteger(sec, "Bottom", 0)};
  if (r.IsEmpty()) ui::CenterFormOverCad(this);
  else ui::PlaceFormOverCad(this, ui::FitRectToMonitor(r));
  const int w = ini.ReadInteger(sec, "PanelStgImg_width", 0);
  const int listWidth = w > 0 ? w : ui::ScaleToFormDpi(this, 220);
  FSplit->setSizes({listWidth, std::max(1, width() - listWidth)});
  for (int c = 0; c < 4; ++c) {
    const int cw = ini.ReadInteger(sec, QStringLiteral("PntColumn%1").arg(c), 0);
    if (cw > 0) ListViewPct->setColumnWidth(c, cw);
  }
}

void TFormTranImg::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  const QString sec = QLatin1String(kTranSection);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  ini.WriteInteger(sec, "DPI", ui::FormDpi(this));
  ini.WriteInteger(sec, "WindowState", int(state));
  ini.WriteInteger(sec, "Left", rect.Left);
  ini.WriteInteger(sec, "Right", rect.Right);
  ini.WriteInteger(sec, "Top", rect.Top);
  ini.WriteInteger(sec, "Bottom", rect.Bottom);
  ini.WriteInteger(sec, "PanelStgImg_width", FSplit->sizes().value(0));
  for (int c = 0; c < 4; ++c) ini.WriteInteger(sec, QStringLiteral("PntColumn%1").arg(c), ListViewPct->columnWidth(c));
  ini.UpdateFile();
}

void TFormTranImg::WriteOptionToCfg() {
  // The file read again, so that nothing but the option changes in it.
  frame::TPlovCfgFile cfg(FSetup.CaleProg);
  const bool exists = QFileInfo::exists(FSetup.CfgFile);
  if (exists) cfg.ReadCfgFromFile(FSetup.CfgFile);
  if (exists && cfg.Int("CfgImg", "tiptransf") == ImgTransfOption) return;
  cfg.SetInt("CfgImg", "tiptransf", ImgTransfOption);
  cfg.WriteCfgToFile(FSetup.CfgFile);
}

void TFormTranImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  WriteSettings();
  if (FJob) {
    TProcesareTransf* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
    ButtonTran->setText(StartCaption);
  }
  if (!WriteImageRecords(FSetup.ImgOutFile, ImgRecords))
    std::fprintf(stderr, "Plovit IMG: the image list %s was not written\n", qPrintable(FSetup.ImgOutFile));
  if (FClosingCall.isEmpty()) {
    // The option chosen is kept only for a run that transformed its images.
    if (FCloseAfterRun || FTransformed > 0) WriteOptionToCfg();
    FClosingCall = QStringLiteral("(SetImgTransform)");
  } else if (FClosingCall == QLatin1String("Timg")) {
    if (SendToCad) {
      SendToCad(1, AddImagesCommandLine(!ImgRecords.isEmpty(), ImgCapt(ilTimgHint, "imagini adăugate")));
      SendToCad(111, QStringLiteral("RedrawWin"));
    }
    FClosingCall.clear();
  }
}

void TFormTranImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormTranImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunTranImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TTranImgSetup s;
  s.ImgOutFile = values.imgOutCooFile.isEmpty() ? paths.caleProg + "TimgOut.coo" : values.imgOutCooFile;
  s.ImgInFile = values.imgInCooFile.isEmpty() ? paths.caleProg + "TimgIn.coo" : values.imgInCooFile;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  // The result file of an earlier run is emptied: the CAD inserts what it
  // holds after this run.
  if (QFileInfo::exists(s.ImgInFile) && !SaveFileSafely(s.ImgInFile, QByteArray()).Ok()) {
    std::fprintf(stderr, "Plovit IMG: the result file %s cannot be emptied\n", qPrintable(s.ImgInFile));
    return 1;
  }
  QList<QStringList> records;
  if (!ReadImageRecords(s.ImgOutFile, records)) {
    std::fprintf(stderr, "Plovit IMG: the image list %s holds no image\n", qPrintable(s.ImgOutFile));
    return 1;
  }
  TFormTranImg form(s);
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
