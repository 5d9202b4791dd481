#include "FormJoinImg.h"
#include "FormTrimImg.h"

#include "ColorBtn.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace plovit::imagery::gui {

namespace {

constexpr const char* kJoinSection = "FormJoinImg setting";

TColor FromRgb(QRgb q) { return TColor(qRed(q)) | TColor(qGreen(q)) << 8 | TColor(qBlue(q)) << 16; }

// Checked when every value is on, unchecked when none, grey otherwise.
Qt::CheckState StateOf(int on, int all) {
  return on == 0 ? Qt::Unchecked : on == all ? Qt::Checked : Qt::PartiallyChecked;
}

}  // namespace

TFormJoinImg::TFormJoinImg(const TJoinImgSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormJoinImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  ShowError = [](int nr, const QString& text) {
    if (nr == 0) ui::ShowErrMsg(text);
    else frame::ShowLangErrMsg(nr, text);
  };
  QList<QStringList> records;
  ReadImageRecords(setup.ExchFile, records);
  ImgRecords = records;
  PrevBmp = TBitmap();
  JoinDone = false;
  ResultFileName = setup.ExchFile;
  if (!records.isEmpty() && !SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
    std::fprintf(stderr, "Plovit JNI: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  BuildJoinImageList();
  FWidthThumb = ui::ScaleToFormDpi(this, 300);
  LoadImgStepTexts();
  StartCaption = ImgCapt(ilTrimApply, "&Aplică");
  BuildWindow();
  {
    const TIniFis ini(setup.IniFile, true);
    FFundalColor = TColor(ini.ReadInteger(kJoinSection, "BackgroundColor", 0xFFFFFF)) & 0xFFFFFF;
    const int q = ini.ReadInteger(kJoinSection, "InterpolationQuality", 2);
    ComboBoxOptInterp->setCurrentIndex(q >= 0 && q < 3 ? q : 2);
    FSilent = true;
    CheckBoxGenUseTransp->setChecked(ini.ReadBool(kJoinSection, "UseTransparency", false));
    CheckBoxGenUseClip->setChecked(ini.ReadBool(kJoinSection, "UseBoundaryClip", true));
    CheckBoxGenDrawClip->setChecked(ini.ReadBool(kJoinSection, "DrawBoundaryClip", false));
    CheckBoxOptDrawPrevMg->setChecked(ini.ReadBool(kJoinSection, "DrawPrevBoundary", true));
    CheckBoxOptDelAddImg->setChecked(ini.ReadBool(kJoinSection, "DelAddedImages", true));
    FSilent = false;
  }
  ColorBtnCulFund->SetSelectedColor(ToQColor(FFundalColor));
  for (TImgShortInfo& e : ImgList) {
    e.UseTransp = CheckBoxGenUseTransp->isChecked();
    e.UseClip = e.HasClip && CheckBoxGenUseClip->isChecked();
    e.DrawClip = e.HasClip && CheckBoxGenDrawClip->isChecked();
  }
  FillList();
  SetBusy(false);
  UpdateMoveButtons();
  ReadImgWindowPlacement(this, setup.IniFile, QString::fromLatin1(kJoinSection));
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormJoinImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormJoinImg"), FBusWindow->Handle());
  }
}

TFormJoinImg::~TFormJoinImg() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareJoinImg* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

// The window's events.
void TFormJoinImg::ConnectWindow() {
  connect(ButtonAplica, &QPushButton::clicked, this, &TFormJoinImg::ButtonAplicaClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(CheckListBoxFisiere, &QListWidget::currentRowChanged, this, [this](int r) {
    if (FSilent || r < 0) return;
    if (FShowThumb) ShowPreview();
    SelectImageItem(r);
    UpdateMoveButtons();
    if (ImgList.size() >= 2)
      for (int i = 0; i < ImgList.size(); ++i) ImgList[i].IsSelected = i == r;
    if (FInitPrev && CheckBoxOptDrawPrevMg->isChecked()) StartPreviewJob();
  });
  connect(CheckListBoxFisiere, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (!FSilent) SelectImageItem(CheckListBoxFisiere->row(it));
  });
  connect(ToolButtonListaMoveUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(ToolButtonListaMoveDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  auto perImage = [this](QCheckBox* box, bool TImgShortInfo::*field) {
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
      const int i = Selected();
      if (FSilent || i < 0) return;
      ImgList[i].*field = on;
      UpdateImageControls();
      ShowGeneralStates();
      if (FInitPrev) StartPreviewJob();
    });
  };
  perImage(CheckBoxImgUseTransp, &TImgShortInfo::UseTransp);
  perImage(CheckBoxImgUseClip, &TImgShortInfo::UseClip);
  perImage(CheckBoxImgDrawClip, &TImgShortInfo::DrawClip);
  int which = 0;
  for (QCheckBox* c : {CheckBoxGenUseTransp, CheckBoxGenUseClip, CheckBoxGenDrawClip})
    connect(c, &QCheckBox::clicked, this, [this, c, k = which++] {
      // A click never leaves the grey state: it means "all".
      if (c->checkState() == Qt::PartiallyChecked) c->setCheckState(Qt::Checked);
      if (!FSilent) ApplyGeneral(k, c->checkState() == Qt::Checked);
    });
  connect(ComboBoxOptInterp, &QComboBox::currentIndexChanged, this, [this] {
    if (FShowThumb) ShowPreview();
    if (FInitPrev) StartPreviewJob();
  });
  connect(CheckBoxOptDrawPrevMg, &QCheckBox::toggled, this, [this] {
    if (FInitPrev && !FSilent) StartPreviewJob();
  });
  ColorBtnImgCulTransp->OnEndEditColor = [this](ui::TColorBtn* b) {
    const int i = Selected();
    if (i < 0) return;
    ImgList[i].TranspColor = NearestPaletteColor(FromQColor(b->SelectedColor()), ImgList[i].ThumbBmp.get());
    b->SetSelectedColor(ToQColor(ImgList[i].TranspColor));
    StartPreviewJob();
  };
  ColorBtnCulFund->OnEndEditColor = [this](ui::TColorBtn* b) {
    if (FShowThumb) ShowPreview();
    const int r = ReferenceIndex();
    FFundalColor =
        NearestPaletteColor(FromQColor(b->SelectedColor()), r >= 0 ? ImgList[r].ThumbBmp.get() : nullptr);
    b->SetSelectedColor(ToQColor(FFundalColor));
    StartPreviewJob();
  };
  connect(ButtonCulFundPick, &QPushButton::clicked, this, [this] { StartPickColour(true); });
  connect(ButtonImgCulTranspPick, &QPushButton::clicked, this, [this] { StartPickColour(false); });
}

void TFormJoinImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilJoinCaption, "Îmbinare imagini"));
  FSBitDepth = ImgCapt(ilTrimBitDepth, "Adâncime culoare:");
  FSImageSize = ImgCapt(ilTrimImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilTrimFileSize, "Dimensiune fişier:");
  FNoPreview = ImgCapt(ilTrimNoPreview, "Fără previzualizare");
  FCaptReferinta = ImgCapt(ilJoinReference, "(referinţă)");
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  main->addLayout(columns, 1);

  FPanelStg = new QWidget(this);
  FPanelStg->setObjectName(QStringLiteral("PanelStg"));
  auto* left = new QVBoxLayout(FPanelStg);
  left->setContentsMargins(0, 0, 0, 0);
  auto* list = new QGroupBox(ImgCapt(ilJoinImages, "Imagini de îmbinat"), FPanelStg);
  list->setObjectName(QStringLiteral("GroupBoxImages"));
  auto* lg = new QGridLayout(list);
  CheckListBoxFisiere = new QListWidget(list);
  CheckListBoxFisiere->setObjectName(QStringLiteral("CheckListBoxFisiere"));
  CheckListBoxFisiere->setMinimumHeight(ui::ScaleToFormDpi(this, 90));
  lg->addWidget(CheckListBoxFisiere, 0, 0, 2, 1);
  ToolButtonListaMoveUp = new QPushButton(ImgCapt(ilJoinUp, "Sus"), list);
  ToolButtonListaMoveUp->setObjectName(QStringLiteral("ToolButtonListaMoveUp"));
  ToolButtonListaMoveUp->setToolTip(ImgHint(ilJoinUp, "Mută imaginea mai sus"));
  ToolButtonListaMoveDown = new QPushButton(ImgCapt(ilJoinDown, "Jos"), list);
  ToolButtonListaMoveDown->setObjectName(QStringLiteral("ToolButtonListaMoveDown"));
  ToolButtonListaMoveDown->setToolTip(ImgHint(ilJoinDown, "Mută imaginea mai jos"));
  lg->addWidget(ToolButtonListaMoveUp, 0, 1, Qt::AlignTop);
  lg->addWidget(ToolButtonListaMoveDown, 1, 1, Qt::AlignTop);
  left->addWidget(list);

  auto* sel = new QGroupBox(ImgCapt(ilJoinSelected, "Imaginea selectată"), FPanelStg);
  sel->setObjectName(QStringLiteral("GroupBoxSelected"));
  auto* sg = new QGridLayout(sel);
  CheckBoxImgUseTransp = new QCheckBox(ImgCapt(ilJoinImgTransp, "Foloseşte &transparenţa"), sel);
  CheckBoxImgUseTransp->setObjectName(QStringLiteral("CheckBoxImgUseTransp"));
  LabelImgCulTransp = new QLabel(ImgCapt(ilJoinImgTranspColour, "Culoare transparentă"), sel);
  LabelImgCulTransp->setObjectName(QStringLiteral("LabelImgCulTransp"));
  ColorBtnImgCulTransp = new ui::TColorBtn(sel);
  ColorBtnImgCulTransp->setObjectName(QStringLiteral("ColorBtnImgCulTransp"));
  ButtonImgCulTranspPick = new QPushButton(ImgCapt(ilJoinPick, "Alege"), sel);
  ButtonImgCulTranspPick->setObjectName(QStringLiteral("ButtonImgCulTranspPick"));
  ButtonImgCulTranspPick->setToolTip(ImgHint(ilJoinPick, "Alege culoarea din imagine"));
  CheckBoxImgUseClip = new QCheckBox(ImgCapt(ilJoinImgClip, "&Decupează după limită"), sel);
  CheckBoxImgUseClip->setObjectName(QStringLiteral("CheckBoxImgUseClip"));
  CheckBoxImgDrawClip = new QCheckBox(ImgCapt(ilJoinImgDrawClip, "Desenează &limita"), sel);
  CheckBoxImgDrawClip->setObjectName(QStringLiteral("CheckBoxImgDrawClip"));
  sg->addWidget(CheckBoxImgUseTransp, 0, 0, 1, 3);
  sg->addWidget(LabelImgCulTransp, 1, 0);
  sg->addWidget(ColorBtnImgCulTransp, 1, 1);
  sg->addWidget(ButtonImgCulTranspPick, 1, 2);
  sg->addWidget(CheckBoxImgUseClip, 2, 0, 1, 3);
  sg->addWidget(CheckBoxImgDrawClip, 3, 0, 1, 3);
  QLabel** values[3] = {&LabelImg1, &LabelImg2, &LabelImg3};
  const QString heads[3] = {FSBitDepth, FSImageSize, FSFileSize};
  for (int i = 0; i < 3; ++i) {
    *values[i] = new QLabel(heads[i], sel);
    (*values[i])->setObjectName(QStringLiteral("LabelImg%1").arg(i + 1));
    sg->addWidget(*values[i], 4 + i, 0, 1, 3);
  }
  left->addWidget(sel);

  auto* opt = new QGroupBox(ImgCapt(ilJoinOptions, "Opţiuni"), FPanelStg);
  opt->setObjectName(QStringLiteral("GroupBoxOpt"));
  auto* og = new QGridLayout(opt);
  auto* fundal = new QLabel(ImgCapt(ilJoinBackground, "Culoare fundal"), opt);
  fundal->setObjectName(QStringLiteral("LabelOptCulFund"));
  ColorBtnCulFund = new ui::TColorBtn(opt);
  ColorBtnCulFund->setObjectName(QStringLiteral("ColorBtnCulFund"));
  ButtonCulFundPick = new QPushButton(ImgCapt(ilJoinPick, "Alege"), opt);
  ButtonCulFundPick->setObjectName(QStringLiteral("ButtonCulFundPick"));
  ButtonCulFundPick->setToolTip(ImgHint(ilJoinPick, "Alege culoarea din imagine"));
  LabelOptInterp = new QLabel(ImgCapt(ilJoinInterp, "&Interpolare:"), opt);
  LabelOptInterp->setObjectName(QStringLiteral("LabelOptInterp"));
  ComboBoxOptInterp = new QComboBox(opt);
  ComboBoxOptInterp->setObjectName(QStringLiteral("ComboBoxOptInterp"));
  ComboBoxOptInterp->addItems({QStringLiteral("Nearest"), QStringLiteral("Bilinear"), QStringLiteral("Bicubic")});
  LabelOptInterp->setBuddy(ComboBoxOptInterp);
  CheckBoxGenUseTransp = new QCheckBox(ImgCapt(ilJoinGenTransp, "Transparenţă la toate imaginile"), opt);
  CheckBoxGenUseTransp->setObjectName(QStringLiteral("CheckBoxGenUseTransp"));
  CheckBoxGenUseClip = new QCheckBox(ImgCapt(ilJoinGenClip, "Decupare după limite la toate"), opt);
  CheckBoxGenUseClip->setObjectName(QStringLiteral("CheckBoxGenUseClip"));
  CheckBoxGenDrawClip = new QCheckBox(ImgCapt(ilJoinGenDrawClip, "Desenează toate limitele"), opt);
  CheckBoxGenDrawClip->setObjectName(QStringLiteral("CheckBoxGenDrawClip"));
  CheckBoxOptDrawPrevMg =
      new QCheckBox(ImgCapt(ilJoinDrawOutlines, "Desenează la previzualizare &marginile imaginilor"), opt);
  CheckBoxOptDrawPrevMg->setObjectName(QStringLiteral("CheckBoxOptDrawPrevMg"));
  CheckBoxOptDelAddImg = new QCheckBox(ImgCapt(ilJoinDelAdded, "Şterge imaginile ataşate"), opt);
  CheckBoxOptDelAddImg->setObjectName(QStringLiteral("CheckBoxOptDelAddImg"));
  og->addWidget(fundal, 0, 0);
  og->addWidget(ColorBtnCulFund, 0, 1);
  og->addWidget(ButtonCulFundPick, 0, 2);
  og->addWidget(LabelOptInterp, 1, 0);
  og->addWidget(ComboBoxOptInterp, 1, 1, 1, 2);
  int row = 2;
  for (QCheckBox* c : {CheckBoxGenUseTransp, CheckBoxGenUseClip, CheckBoxGenDrawClip, CheckBoxOptDrawPrevMg,
                       CheckBoxOptDelAddImg})
    og->addWidget(c, row++, 0, 1, 3);
  left->addWidget(opt);
  left->addStretch(1);
  FPanelStg->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  // The settings scroll on a screen too low for them.
  auto* stgScroll = new QScrollArea(this);
  stgScroll->setObjectName(QStringLiteral("ScrollBoxStg"));
  stgScroll->setFrameShape(QFrame::NoFrame);
  stgScroll->setWidgetResizable(true);
  stgScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgScroll->setWidget(FPanelStg);
  stgScroll->setMinimumWidth(FPanelStg->minimumSizeHint().width() +
                             stgScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  stgScroll->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  columns->addWidget(stgScroll);

  const TImgPreviewParts parts = BuildImgPreviewPanels(
      this, columns, main,
      {ImgCapt(ilJoinPreview, "Previzualizare"), FNoPreview, ImgCapt(ilJoinResult, "Imagine rezultată"), FSBitDepth,
       FSImageSize, FSFileSize, StartCaption, ImgCapt(ilCancel, "Renunţă")},
      QSize(220, 200), 220);
  std::tie(FPanelCen, ImagePrev, LabelInfoBitDepthOut, LabelInfoImgSizeOut, LabelInfoFileSizeOut, LabelAct,
           ProgressBarProcAct, ButtonAplica, ButtonCancel) = parts.Tuple();
  resize(QSize(std::max(sizeHint().width(), ui::ScaleToFormDpi(this, 1000)),
               std::max(FPanelStg->sizeHint().height() + ui::ScaleToFormDpi(this, 90), ui::ScaleToFormDpi(this, 560))));

  ConnectWindow();
}

void TFormJoinImg::FillList() {
  FSilent = true;
  const int keep = CheckListBoxFisiere->currentRow();
  CheckListBoxFisiere->clear();
  for (const TImgShortInfo& e : ImgList) {
    auto* it = new QListWidgetItem(e.IsReferinta ? QStringLiteral("     ") + e.ShortName + u' ' + FCaptReferinta
                                                 : e.ShortName);
    it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    it->setCheckState(e.Used ? Qt::Checked : Qt::Unchecked);
    if (e.IsReferinta) {
      QFont f = it->font();
      f.setBold(true);
      it->setFont(f);
    }
    CheckListBoxFisiere->addItem(it);
  }
  if (keep >= 0 && keep < CheckListBoxFisiere->count()) CheckListBoxFisiere->setCurrentRow(keep);
  FSilent = false;
}

int TFormJoinImg::Selected() const {
  const int r = CheckListBoxFisiere->currentRow();
  return r >= 0 && r < ImgList.size() ? r : -1;
}

int TFormJoinImg::FirstAddedChecked() const {
  for (int i = 0; i < CheckListBoxFisiere->count() && i < ImgList.size(); ++i)
    if (!ImgList[i].IsReferinta && CheckListBoxFisiere->item(i)->checkState() == Qt::Checked) return i;
  return -1;
}

QSize TFormJoinImg::PreviewArea() const {
  const int b = ImagePrev->frameWidth();
  return {std::max(1, ImagePrev->width() - 2 * b - 2), std::max(1, ImagePrev->height() - 2 * b - 2)};
}

void TFormJoinImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  if (!FActivated) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormJoinImg::Activate() {
  // Once: a later activation changes nothing, above all while a job runs.
  if (FActivated) return;
  FActivated = true;
  if (ImgList.isEmpty()) return;
  for (int i = 0; i < ImgList.size(); ++i) {
    TImgShortInfo& e = ImgList[i];
    int nr = 0;
    QString text;
    if (!QFileInfo(e.FileName).isFile()) nr = 121, text = e.FileName;
    else if (!IsUsableImageExt(e.FileName)) nr = 122, text = QLatin1Char('.') + QFileInfo(e.FileName).suffix();
    if (!nr) continue;
    if (ShowError) ShowError(nr, text);
    if (e.IsReferinta) {
      close();
      return;
    }
    e.Used = false;
    if (ImgRecords[i].size() > 3) ImgRecords[i][3] = QStringLiteral("F");
    FSilent = true;
    CheckListBoxFisiere->item(i)->setCheckState(Qt::Unchecked);
    CheckListBoxFisiere->item(i)->setFlags(Qt::NoItemFlags);
    FSilent = false;
  }
  bool clip = false;
  for (const TImgShortInfo& e : ImgList) clip = clip || (e.Used && e.HasClip);
  CheckBoxGenUseClip->setEnabled(clip);
  CheckBoxGenDrawClip->setEnabled(clip);
  if (ImgList.size() >= 2)
    for (int i = 0; i < ImgList.size(); ++i) ImgList[i].IsSelected = i == 0;
  StartJob(toLoadThumbnails, 2);
}

void TFormJoinImg::StartJob(TTipOperatii kind, int exitKind) {
  if (FJob) return;  // one job at a time
  if (!MayStartImageJob("JNI", [this](const QString& why) {
        if (ShowError) ShowError(0, why);
      }))
    return;
  TJobOptions o;
  o.TipOperatie = kind;
  o.OutsideColor = FFundalColor;
  o.BkPrevColor = FromQColor(palette().color(QPalette::Window));
  o.CalitInterp = ComboBoxOptInterp->currentIndex();
  o.WidthThumb = FWidthThumb;
  o.DrawPrevBorder = kind == toJoinThumbnails && CheckBoxOptDrawPrevMg->isChecked();
  if (kind != toJoinImages) {
    const QSize a = PreviewArea();
    o.WidthPrev = a.width();
    o.HeigthPrev = a.height();
  }
  const int r = ReferenceIndex();
  if (r >= 0) {
    const TImgShortInfo& e = ImgList[r];
    o.ExtOut = QLatin1Char('.') + QFileInfo(e.FileName).suffix();
    o.PixelFormatOut = e.ThumbBmp ? e.PixelFormat : pfCustom;
    o.GrayScaleOut = e.ThumbBmp ? e.GrayScale : false;
  }
  FTipExitThread = exitKind;
  FJob = new TProcesareJoinImg(this, o);
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormJoinImg::ThreadDone);
  SetBusy(true);
  FJob->Start();
}

void TFormJoinImg::StartPreviewJob() { StartJob(toJoinThumbnails, 3); }

void TFormJoinImg::StopRunningJob() {
  FInitPrev = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StopGdiPlusDrawing();
  if (FJob) FJob->TerminaThread();
  FJob = nullptr;
  QApplication::restoreOverrideCursor();
  ButtonAplica->setText(StartCaption);
  SetBusy(false);
  ShowPreview();
}

void TFormJoinImg::ThreadDone() {
  if (!FJob) return;  // stopped
  FJob = nullptr;
  ButtonAplica->setText(StartCaption);
  SetBusy(false);
  if (ImgErrCode > 0) {
    if (ShowError) ShowError(ImgErrCode, ImgErrText);
    return;
  }
  if (ImgErrCode == -1) {
    if (ShowError) ShowError(195, ImgErrText);
    close();
    return;
  }
  switch (FTipExitThread) {
    case 1:
      SaveOptions();
      close();
      break;
    case 2: {
      FInitPrev = true;
      const int r = ReferenceIndex();
      for (int i = 0; i < ImgList.size(); ++i) {
        if (ImgList[i].Used) continue;
        if (ImgList[i].IsReferinta) {
          if (ShowError) ShowError(123, ImgList[i].FileName);
          close();
          return;
        }
        FSilent = true;
        CheckListBoxFisiere->item(i)->setCheckState(Qt::Unchecked);
        CheckListBoxFisiere->item(i)->setFlags(Qt::NoItemFlags);
        FSilent = false;
      }
      const bool ref1 = r >= 0 && ImgList[r].PixelFormat == pf1bit;
      for (TImgShortInfo& e : ImgList) {
        if (!e.Used) continue;
        e.TranspColor = NearestPaletteColor(e.TranspColor, e.ThumbBmp.get());
        if (ref1 && e.PixelFormat == pf1bit && e.EntColor != 0xFFFFFF) e.EntColor = 0;
      }
      ComboBoxOptInterp->setEnabled(!ref1);
      LabelOptInterp->setEnabled(!ref1);
      FSilent = true;
      CheckListBoxFisiere->setCurrentRow(0);
      FSilent = false;
      SelectImageItem(0);
      UpdateMoveButtons();
      FFundalColor = NearestPaletteColor(FFundalColor, r >= 0 ? ImgList[r].ThumbBmp.get() : nullptr);
      ColorBtnCulFund->SetSelectedColor(ToQColor(FFundalColor));
      ShowGeneralStates();
      StartPreviewJob();
      break;
    }
    case 3:
      ShowPreview();
      break;
  }
}

void TFormJoinImg::SelectImageItem(int i) {
  if (i < 0 || i >= ImgList.size()) return;
  TImgShortInfo& e = ImgList[i];
  QListWidgetItem* it = CheckListBoxFisiere->item(i);
  // The reference always takes part.
  if (e.IsReferinta && it->checkState() != Qt::Checked) {
    FSilent = true;
    it->setCheckState(Qt::Checked);
    FSilent = false;
  }
  const bool checked = it->checkState() == Qt::Checked;
  if (ImgRecords[i].size() > 3) ImgRecords[i][3] = checked ? QStringLiteral("T") : QStringLiteral("F");
  UpdateImageControls();
  if (checked != e.Used && (it->flags() & Qt::ItemIsEnabled)) {
    e.Used = checked;
    StartPreviewJob();
  }
}

void TFormJoinImg::UpdateImageControls() {
  FSilent = true;
  const int i = Selected();
  const bool on = i >= 0 && (CheckListBoxFisiere->item(i)->flags() & Qt::ItemIsEnabled);
  const TImgShortInfo* e = on ? &ImgList[i] : nullptr;
  CheckBoxImgUseTransp->setChecked(e && e->UseTransp);
  CheckBoxImgUseTransp->setEnabled(on);
  CheckBoxImgUseClip->setChecked(e && e->UseClip);
  CheckBoxImgUseClip->setEnabled(on && e->HasClip);
  CheckBoxImgDrawClip->setChecked(e && e->DrawClip);
  CheckBoxImgDrawClip->setEnabled(on && e->HasClip && CheckBoxImgUseClip->isChecked());
  const bool transp = on && CheckBoxImgUseTransp->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(ColorBtnImgCulTransp), static_cast<QWidget*>(ButtonImgCulTranspPick),
                     static_cast<QWidget*>(LabelImgCulTransp)})
    w->setEnabled(transp);
  if (e) {
    LabelImg1->setText(FSBitDepth + u' ' + BitDepthText(e->PixelFormat, e->GrayScale));
    LabelImg2->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(e->Width).arg(e->Height));
    LabelImg3->setText(FSFileSize + u' ' + ShortSize(e->FileSize));
    ColorBtnImgCulTransp->SetSelectedColor(ToQColor(e->TranspColor));
  } else {
    LabelImg1->setText(FSBitDepth);
    LabelImg2->setText(FSImageSize);
    LabelImg3->setText(FSFileSize);
  }
  FSilent = false;
}

void TFormJoinImg::ShowGeneralStates() {
  FSilent = true;
  int transp = 0, clips = 0, useClip = 0, drawClip = 0;
  for (const TImgShortInfo& e : ImgList) {
    transp += e.UseTransp;
    if (!e.HasClip) continue;
    ++clips;
    useClip += e.UseClip;
    drawClip += e.DrawClip;
  }
  auto show = [](QCheckBox* c, Qt::CheckState s) {
    c->setTristate(s == Qt::PartiallyChecked);
    c->setCheckState(s);
  };
  if (!ImgList.isEmpty()) show(CheckBoxGenUseTransp, StateOf(transp, int(ImgList.size())));
  if (clips > 0) {
    show(CheckBoxGenUseClip, StateOf(useClip, clips));
    show(CheckBoxGenDrawClip, StateOf(drawClip, clips));
  }
  FSilent = false;
}

void TFormJoinImg::ApplyGeneral(int which, bool on) {
  if (!FInitPrev) return;
  for (TImgShortInfo& e : ImgList) {
    if (which == 0) e.UseTransp = on;
    if (which == 1) e.UseClip = on && e.HasClip;
    if (which == 2) e.DrawClip = on && e.HasClip;
  }
  UpdateImageControls();
  if (which != 2 || CheckBoxGenUseClip->checkState() != Qt::Unchecked) StartPreviewJob();
}

void TFormJoinImg::MoveSelected(int by) {
  if (FShowThumb) ShowPreview();
  const int i = Selected(), j = i + by;
  if (i < 0 || j < 0 || j >= ImgList.size() || FJob) return;
  ImgList.swapItemsAt(i, j);
  ImgRecords.swapItemsAt(i, j);
  FillList();
  FSilent = true;
  CheckListBoxFisiere->setCurrentRow(j);
  FSilent = false;
  // The disabled items (images left out) stay so.
  for (int k = 0; k < ImgList.size(); ++k)
    if (!ImgList[k].Used && !(QFileInfo(ImgList[k].FileName).isFile())) CheckListBoxFisiere->item(k)->setFlags(Qt::NoItemFlags);
  if (ImgList.size() >= 2)
    for (int k = 0; k < ImgList.size(); ++k) ImgList[k].IsSelected = k == j;
  UpdateMoveButtons();
  UpdateImageControls();
  StartPreviewJob();
}

void TFormJoinImg::UpdateMoveButtons() {
  const int i = Selected();
  ToolButtonListaMoveUp->setEnabled(i > 0);
  ToolButtonListaMoveDown->setEnabled(i >= 0 && i < CheckListBoxFisiere->count() - 1);
}

void TFormJoinImg::ShowPreview() {
  FShowThumb = false;
  ImagePrev->unsetCursor();
  ImagePrev->setAlignment(Qt::AlignCenter);
  const int r = ReferenceIndex();
  const bool have = FirstAddedChecked() >= 0 && r >= 0 && ImgList[r].ThumbBmp && PrevBmp.Width() > 0 &&
                    PrevBmp.Height() > 0;
  if (!have) {
    ImagePrev->setPixmap(QPixmap());
    ImagePrev->setText(ImgList.isEmpty() ? QString() : FNoPreview);
    LabelInfoBitDepthOut->setText(FSBitDepth);
    LabelInfoImgSizeOut->setText(FSImageSize);
    LabelInfoFileSizeOut->setText(FSFileSize);
    return;
  }
  const TImgShortInfo& e = ImgList[r];
  ImagePrev->setPixmap(QPixmap::fromImage(PrevBmp.ToImage()).scaled(PreviewArea(), Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
  LabelInfoBitDepthOut->setText(FSBitDepth + u' ' + BitDepthText(OutPixelFormat, e.GrayScale));
  LabelInfoImgSizeOut->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(MosaicWidth).arg(MosaicHeight));
  const double whole = double(e.Width) * e.Height;
  const int64_t est =
      whole > 0 ? int64_t(std::nearbyint(double(MosaicWidth) * MosaicHeight * double(e.FileSize) / whole)) : 0;
  const int64_t low = IsCompressedImageExt(e.FileName) ? est / 5 : est - est / 10;
  LabelInfoFileSizeOut->setText(FSFileSize + u' ' + ShortSize(low) + QStringLiteral(" ÷ ") + ShortSize(est));
  LabelInfoFileSizeOut->setToolTip(ImgFileSizeText(low) + QStringLiteral(" ÷ ") + ImgFileSizeText(est));
}

void TFormJoinImg::StartPickColour(bool background) {
  FShowThumb = false;
  FIndex = -1;
  if (ImgList.isEmpty()) return;
  FPickBackground = background;
  FIndex = background ? ReferenceIndex() : Selected();
  if (FIndex < 0 || !ImgList[FIndex].ThumbBmp) return;
  ImagePrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ImagePrev->setPixmap(QPixmap::fromImage(ImgList[FIndex].ThumbBmp->ToImage()));
  ImagePrev->setCursor(Qt::CrossCursor);
  FShowThumb = true;
}

void TFormJoinImg::PreviewClicked(const QPoint& at) {
  if (!FShowThumb || FIndex < 0) return;
  TImgShortInfo& e = ImgList[FIndex];
  const QImage thumb = e.ThumbBmp->ToImage();
  const QPoint p = at - ImagePrev->contentsRect().topLeft();
  if (p.x() >= 0 && p.y() >= 0 && p.x() < thumb.width() && p.y() < thumb.height()) {
    const TColor c = NearestPaletteColor(FromRgb(thumb.pixel(p)), e.ThumbBmp.get());
    if (FPickBackground && c != FFundalColor) {
      FFundalColor = c;
      ColorBtnCulFund->SetSelectedColor(ToQColor(c));
      StartPreviewJob();
    } else if (!FPickBackground && c != e.TranspColor) {
      e.TranspColor = c;
      ColorBtnImgCulTransp->SetSelectedColor(ToQColor(c));
      StartPreviewJob();
    }
  }
  ShowPreview();
}

bool TFormJoinImg::eventFilter(QObject* o, QEvent* e) {
  if (o == ImagePrev && e->type() == QEvent::MouseButtonPress) {
    const bool picking = FShowThumb;
    PreviewClicked(static_cast<QMouseEvent*>(e)->position().toPoint());
    return picking;
  }
  if (o == ImagePrev && e->type() == QEvent::Resize && FInitPrev) {
    // The picture at hand fitted to the new area at once (also while a job
    // runs, which then sees the old size), and made again for it.
    if (!FShowThumb) ShowPreview();
    if (!FJob) StartPreviewJob();
  }
  return QDialog::eventFilter(o, e);
}

void TFormJoinImg::SetBusy(bool busy) {
  // Disabling the panels takes the focus away: it comes back to the control
  // that had it, so that the keys go on where they were (a preview is made
  // again after most changes).
  if (busy) {
    QWidget* f = QApplication::focusWidget();
    if (f && (FPanelStg->isAncestorOf(f) || FPanelCen->isAncestorOf(f))) FFocusBeforeJob = f;
  }
  FPanelStg->setEnabled(!busy);
  FPanelCen->setEnabled(!busy);
  ButtonCancel->setEnabled(!busy);
  LabelAct->hide();
  ProgressBarProcAct->reset();
  if (!busy && FFocusBeforeJob && FFocusBeforeJob->isEnabled() && isActiveWindow()) {
    FFocusBeforeJob->setFocus();
    FFocusBeforeJob = nullptr;
  }
}

void TFormJoinImg::ButtonAplicaClick() {
  if (FShowThumb) ShowPreview();
  if (FJob) {
    StopRunningJob();
    return;
  }
  if (ImgList.isEmpty()) {
    if (ShowError) ShowError(125, {});
    return;
  }
  if (FirstAddedChecked() < 0) {
    if (ShowError) ShowError(126, {});
    return;
  }
  StartJob(toJoinImages, 1);
}

void TFormJoinImg::SaveOptions() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  ini.WriteInteger(kJoinSection, "BackgroundColor", int32_t(FFundalColor));
  ini.WriteInteger(kJoinSection, "InterpolationQuality", ComboBoxOptInterp->currentIndex());
  // Grey (some images) is stored as on.
  ini.WriteBool(kJoinSection, "UseTransparency", CheckBoxGenUseTransp->checkState() != Qt::Unchecked);
  ini.WriteBool(kJoinSection, "UseBoundaryClip", CheckBoxGenUseClip->checkState() != Qt::Unchecked);
  ini.WriteBool(kJoinSection, "DrawBoundaryClip", CheckBoxGenDrawClip->checkState() != Qt::Unchecked);
  ini.WriteBool(kJoinSection, "DrawPrevBoundary", CheckBoxOptDrawPrevMg->isChecked());
  ini.WriteBool(kJoinSection, "DelAddedImages", CheckBoxOptDelAddImg->isChecked());
  ini.UpdateFile();
}

void TFormJoinImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormJoinImg::SetButtonCaption(const QString& caption) { ButtonAplica->setText(caption); }
void TFormJoinImg::ProgressInit(int count) { ProgressBarProcAct->setRange(0, std::max(1, count)); }
void TFormJoinImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormJoinImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormJoinImg::ProgressClear() { ProgressBarProcAct->reset(); }

void TFormJoinImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("JoinImg"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;
  QDialog::keyPressEvent(e);
}

void TFormJoinImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareJoinImg* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  WriteImgWindowPlacement(this, FSetup.IniFile, QString::fromLatin1(kJoinSection));
  // One record for every image: the join's for the reference after a join,
  // the closing record for each of the others ("T": the CAD deletes it).
  if (!ImgList.isEmpty()) {
    QList<QStringList> recs;
    for (int i = 0; i < ImgList.size(); ++i) {
      if (ImgList[i].IsReferinta && JoinDone) continue;
      ReadImgTranRec(i);
      recs << TrimClosingRecord(JoinDone && CheckBoxOptDelAddImg->isChecked() && ImgList[i].Used);
    }
    if (!AppendRecordLines(ResultFileName, recs))
      std::fprintf(stderr, "Plovit JNI: the result records were not written to %s\n", qPrintable(ResultFileName));
  }
  FClosingCall = QStringLiteral("(SetChangeImg)");
}

void TFormJoinImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormJoinImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunJoinImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TJoinImgSetup s;
  s.ExchFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  TFormJoinImg form(s);
  if (!form.HasRecords()) {
    std::fprintf(stderr, "Plovit JNI: the exchange file %s holds no image record\n", qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
