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
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace plovit::imagery::gui {

namespace {

constexpr const char* kTrimSection = "FormTrimImg setting";

}  // namespace

QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
TColor FromQColor(const QColor& c) { return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16; }

bool IsUsableImageExt(const QString& file) {
  static const QStringList ok{"BMP", "JPG", "JPEG", "PCX", "TGA", "PNG", "TIF", "TIFF", "GIF"};
  return ok.contains(QFileInfo(file).suffix().toUpper());
}

bool IsCompressedImageExt(const QString& file) {
  static const QStringList ok{"JPG", "JPEG", "PNG", "TIF", "TIFF", "GIF"};
  return ok.contains(QFileInfo(file).suffix().toUpper());
}

QString ShortSize(int64_t size) {
  const QString t = ImgFileSizeText(size);
  const int cut = t.indexOf(QStringLiteral(" ("));
  return cut > 0 ? t.left(cut) : t;
}

TFormTrimImg::TFormTrimImg(const TTrimImgSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormTrimImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  ShowError = [](int nr, const QString& text) {
    if (nr == 0) ui::ShowErrMsg(text);
    else frame::ShowLangErrMsg(nr, text);
  };
  ShowMessage = [](const QString& text) { ui::ShowInfoMsg(text); };
  QList<QStringList> records;
  ReadImageRecords(setup.ExchFile, records);
  ImgRecords = records;
  ImgList.clear();
  PrevBmp = TBitmap();
  ResultFileName = setup.ExchFile;
  if (!records.isEmpty() && !SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
    std::fprintf(stderr, "Plovit TRI: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  FWidthThumb = ui::ScaleToFormDpi(this, 600);
  LoadImgStepTexts();
  StartCaption = ImgCapt(ilTrimApply, "&Aplică");
  BuildWindow();
  {
    const TIniFis ini(setup.IniFile, true);
    ColorBtnCulFund->SetSelectedColor(ToQColor(TColor(ini.ReadInteger(kTrimSection, "BackgroundColor", 0xFFFFFF))));
    CheckBoxDrawLimTrim->setChecked(ini.ReadBool(kTrimSection, "DrawLimTrim", false));
    CheckBoxOptDrawPrevMg->setChecked(ini.ReadBool(kTrimSection, "DrawPrevBoundary", true));
  }
  if (BuildTrimImageList(CheckBoxDrawLimTrim->isChecked())) {
    const TImgShortInfo& e = ImgList[0];
    EditImgName->setText(e.ShortName);
    LabelImg2->setText(QStringLiteral("%1 × %2").arg(e.Width).arg(e.Height));
    LabelImg3->setText(ShortSize(e.FileSize));
    LabelImg3->setToolTip(ImgFileSizeText(e.FileSize));
  }
  SetBusy(false);
  ReadImgWindowPlacement(this, setup.IniFile, QString::fromLatin1(kTrimSection));
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormTrimImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormTrimImg"), FBusWindow->Handle());
  }
}

TFormTrimImg::~TFormTrimImg() {
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareTrim* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
}

void TFormTrimImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilTrimCaption, "Taie imagine"));
  setMinimumSize(ui::ScaleToFormDpi(this, 800), ui::ScaleToFormDpi(this, 370));
  FSBitDepth = ImgCapt(ilTrimBitDepth, "Adâncime culoare:");
  FSImageSize = ImgCapt(ilTrimImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilTrimFileSize, "Dimensiune fişier:");
  FNoPreview = ImgCapt(ilTrimNoPreview, "Fără previzualizare");
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  main->addLayout(columns, 1);

  // Left: the image and the options.
  FPanelStg = new QWidget(this);
  FPanelStg->setObjectName(QStringLiteral("PanelStg"));
  auto* left = new QVBoxLayout(FPanelStg);
  left->setContentsMargins(0, 0, 0, 0);
  auto* img = new QGroupBox(ImgCapt(ilTrimImage, "Imagine de tăiat"), FPanelStg);
  img->setObjectName(QStringLiteral("GroupBoxImg"));
  auto* ig = new QGridLayout(img);
  EditImgName = new QLineEdit(img);
  EditImgName->setObjectName(QStringLiteral("EditImgName"));
  EditImgName->setReadOnly(true);
  ig->addWidget(EditImgName, 0, 0, 1, 2);
  QLabel** values[3] = {&LabelImg1, &LabelImg2, &LabelImg3};
  const QString heads[3] = {FSBitDepth, FSImageSize, FSFileSize};
  for (int i = 0; i < 3; ++i) {
    auto* h = new QLabel(heads[i], img);
    h->setObjectName(QStringLiteral("LabelInfoImg%1").arg(i + 1));
    *values[i] = new QLabel(QStringLiteral("none"), img);
    (*values[i])->setObjectName(QStringLiteral("LabelImg%1").arg(i + 1));
    ig->addWidget(h, i + 1, 0);
    ig->addWidget(*values[i], i + 1, 1);
  }
  left->addWidget(img);
  auto* opt = new QGroupBox(ImgCapt(ilTrimOptions, "Opţiuni"), FPanelStg);
  opt->setObjectName(QStringLiteral("GroupBoxOpt"));
  auto* ov = new QVBoxLayout(opt);
  auto* colourRow = new QHBoxLayout;
  auto* colourLabel = new QLabel(ImgCapt(ilTrimBackground, "Culoare fundal"), opt);
  colourLabel->setObjectName(QStringLiteral("LabelOptCulFund"));
  ColorBtnCulFund = new ui::TColorBtn(opt);
  ColorBtnCulFund->setObjectName(QStringLiteral("ColorBtnCulFund"));
  ButtonCulFundPick = new QPushButton(ImgCapt(ilTrimPickHint, "Alege"), opt);
  ButtonCulFundPick->setObjectName(QStringLiteral("ButtonCulFundPick"));
  ButtonCulFundPick->setToolTip(ImgHint(ilTrimPickHint, "Alege culoarea fundalului din imagine"));
  colourRow->addWidget(colourLabel);
  colourRow->addStretch(1);
  colourRow->addWidget(ColorBtnCulFund);
  colourRow->addWidget(ButtonCulFundPick);
  ov->addLayout(colourRow);
  CheckBoxDrawLimTrim = new QCheckBox(ImgCapt(ilTrimDrawLim, "Desenează limita de &tăiere"), opt);
  CheckBoxDrawLimTrim->setObjectName(QStringLiteral("CheckBoxDrawLimTrim"));
  CheckBoxOptDrawPrevMg =
      new QCheckBox(ImgCapt(ilTrimDrawOutline, "Desenează la previzualizare &marginea imaginii"), opt);
  CheckBoxOptDrawPrevMg->setObjectName(QStringLiteral("CheckBoxOptDrawPrevMg"));
  ov->addWidget(CheckBoxDrawLimTrim);
  ov->addWidget(CheckBoxOptDrawPrevMg);
  left->addWidget(opt);
  left->addStretch(1);
  // The side columns keep room for their texts; the preview takes the rest.
  FPanelStg->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  columns->addWidget(FPanelStg);

  // The preview in the middle, the result on the right, the buttons below.
  const TImgPreviewParts parts = BuildImgPreviewPanels(
      this, columns, main,
      {ImgCapt(ilTrimPreview, "Previzualizare"), FNoPreview, ImgCapt(ilTrimResult, "Imagine rezultată"), FSBitDepth,
       FSImageSize, FSFileSize, StartCaption, ImgCapt(ilCancel, "Renunţă")},
      QSize(200, 200), 220);
  std::tie(FPanelCen, ImagePrev, LabelInfoBitDepthOut, LabelInfoImgSizeOut, LabelInfoFileSizeOut, LabelAct,
           ProgressBarProcAct, ButtonAplica, ButtonCancel) = parts.Tuple();

  resize(sizeHint().expandedTo(QSize(ui::ScaleToFormDpi(this, 960), ui::ScaleToFormDpi(this, 420))));

  connect(ButtonAplica, &QPushButton::clicked, this, &TFormTrimImg::ButtonAplicaClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(ButtonCulFundPick, &QPushButton::clicked, this, &TFormTrimImg::StartPickColour);
  connect(CheckBoxDrawLimTrim, &QCheckBox::toggled, this, [this](bool on) {
    if (!FInitPrev) return;
    if (!ImgList.isEmpty()) ImgList[0].DrawClip = on;
    StartPreviewJob();
  });
  connect(CheckBoxOptDrawPrevMg, &QCheckBox::toggled, this, [this] {
    if (FInitPrev) StartPreviewJob();
  });
  ColorBtnCulFund->OnEndEditColor = [this](ui::TColorBtn*) {
    if (FShowThumb) ShowPreview();
    if (!ImgList.isEmpty()) StartPreviewJob();
  };
}

QSize TFormTrimImg::PreviewArea() const {
  const int b = ImagePrev->frameWidth();
  return {std::max(1, ImagePrev->width() - 2 * b - 2), std::max(1, ImagePrev->height() - 2 * b - 2)};
}

void TFormTrimImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  if (!FActivated) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormTrimImg::Activate() {
  // Once: a later activation (the window brought back while a job runs, or
  // after a trim) must not start a thumbnail job whose end would be taken
  // for the trim's.
  if (FActivated) return;
  FActivated = true;
  if (ImgList.isEmpty()) return;
  const TImgShortInfo& e = ImgList[0];
  if (!QFileInfo(e.FileName).isFile()) {
    if (ShowError) ShowError(121, e.FileName);
    close();
    return;
  }
  if (!IsUsableImageExt(e.FileName)) {
    if (ShowError) ShowError(122, QLatin1Char('.') + QFileInfo(e.FileName).suffix());
    close();
    return;
  }
  StartJob(toLoadThumbnails, 2);
}

void TFormTrimImg::StartJob(TTipOperatii kind, int exitKind) {
  if (FJob) return;  // one job at a time
  if (!MayStartImageJob("TRI", [this](const QString& why) {
        if (ShowError) ShowError(0, why);
      }))
    return;
  TJobOptions o;
  o.TipOperatie = kind;
  o.OutsideColor = FromQColor(ColorBtnCulFund->SelectedColor());
  o.BkPrevColor = FromQColor(palette().color(QPalette::Window));
  o.CalitInterp = -1;
  o.WidthThumb = FWidthThumb;
  o.DrawPrevBorder = kind != toTrimImage && CheckBoxOptDrawPrevMg->isChecked();
  if (kind != toTrimImage) {
    const QSize a = PreviewArea();
    o.WidthPrev = a.width();
    o.HeigthPrev = a.height();
  }
  if (kind != toLoadThumbnails && !ImgList.isEmpty()) {
    const TImgShortInfo& e = ImgList[0];
    o.ExtOut = QLatin1Char('.') + QFileInfo(e.FileName).suffix();
    o.PixelFormatOut = e.ThumbBmp ? e.PixelFormat : pfCustom;
    o.GrayScaleOut = e.ThumbBmp ? e.GrayScale : false;
  }
  FTipExitThread = exitKind;
  FJob = new TProcesareTrim(this, o);
  FJob->ThreadDone = DoneWhileWindowLives(this, &TFormTrimImg::ThreadDone);
  SetBusy(true);
  FJob->Start();
}

void TFormTrimImg::StartPreviewJob() { StartJob(toTrimThumbnail, 3); }

void TFormTrimImg::StopRunningJob() {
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

void TFormTrimImg::ThreadDone() {
  if (!FJob) return;  // stopped: its end is not ours any more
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
      if (ImgList.isEmpty()) break;
      TImgShortInfo& e = ImgList[0];
      if (!e.Used) {
        if (ShowError) ShowError(123, e.FileName);
        close();
        return;
      }
      if (e.PixelFormat == pf1bit && e.EntColor != 0xFFFFFF) e.EntColor = 0;
      LabelImg1->setText(BitDepthText(e.PixelFormat, e.GrayScale));
      ColorBtnCulFund->SetSelectedColor(
          ToQColor(NearestPaletteColor(FromQColor(ColorBtnCulFund->SelectedColor()), e.ThumbBmp.get())));
      StartPreviewJob();
      break;
    }
    case 3:
      ShowPreview();
      break;
  }
}

void TFormTrimImg::ShowPreview() {
  FShowThumb = false;
  ImagePrev->unsetCursor();
  ImagePrev->setAlignment(Qt::AlignCenter);
  const bool have = !ImgList.isEmpty() && ImgList[0].ThumbBmp && PrevBmp.Width() > 0 && PrevBmp.Height() > 0;
  if (!have) {
    ImagePrev->setPixmap(QPixmap());
    ImagePrev->setText(FNoPreview);
    LabelInfoBitDepthOut->setText(FSBitDepth);
    LabelInfoImgSizeOut->setText(FSImageSize);
    LabelInfoFileSizeOut->setText(FSFileSize);
    return;
  }
  const TImgShortInfo& e = ImgList[0];
  const QPixmap pm = QPixmap::fromImage(PrevBmp.ToImage());
  ImagePrev->setPixmap(pm.scaled(PreviewArea(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  LabelInfoBitDepthOut->setText(FSBitDepth + QLatin1Char(' ') + BitDepthText(OutPixelFormat, e.GrayScale));
  LabelInfoImgSizeOut->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(MosaicWidth).arg(MosaicHeight));
  const double whole = double(e.Width) * e.Height;
  const int64_t est = whole > 0 ? int64_t(std::nearbyint(double(MosaicWidth) * double(e.FileSize) * MosaicHeight / whole)) : 0;
  const int64_t low = IsCompressedImageExt(e.FileName) ? est / 5 : est - est / 10;
  LabelInfoFileSizeOut->setText(FSFileSize + QLatin1Char(' ') + ShortSize(low) + QStringLiteral(" ÷ ") +
                                ShortSize(est));
  LabelInfoFileSizeOut->setToolTip(ImgFileSizeText(low) + QStringLiteral(" ÷ ") + ImgFileSizeText(est));
}

void TFormTrimImg::StartPickColour() {
  FShowThumb = false;
  if (ImgList.isEmpty() || !ImgList[0].ThumbBmp) return;
  ImagePrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ImagePrev->setPixmap(QPixmap::fromImage(ImgList[0].ThumbBmp->ToImage()));
  ImagePrev->setCursor(Qt::CrossCursor);
  FShowThumb = true;
}

void TFormTrimImg::PreviewClicked(const QPoint& at) {
  if (!FShowThumb) return;
  const TImgShortInfo& e = ImgList[0];
  const QImage thumb = e.ThumbBmp->ToImage();
  const QRect cr = ImagePrev->contentsRect();
  const QPoint p = at - cr.topLeft();
  if (p.x() >= 0 && p.y() >= 0 && p.x() < thumb.width() && p.y() < thumb.height()) {
    const QRgb q = thumb.pixel(p);
    const TColor c = NearestPaletteColor(
        TColor(qRed(q)) | TColor(qGreen(q)) << 8 | TColor(qBlue(q)) << 16, e.ThumbBmp.get());
    if (c != FromQColor(ColorBtnCulFund->SelectedColor())) {
      ColorBtnCulFund->SetSelectedColor(ToQColor(c));
      StartPreviewJob();
    }
  }
  ShowPreview();
}

bool TFormTrimImg::eventFilter(QObject* o, QEvent* e) {
  if (o == ImagePrev && e->type() == QEvent::MouseButtonPress) {
    PreviewClicked(static_cast<QMouseEvent*>(e)->position().toPoint());
    return FShowThumb;
  }
  if (o == ImagePrev && e->type() == QEvent::Resize && FInitPrev) {
    // The picture at hand fitted to the new area at once (also while a job
    // runs, which then sees the old size), and made again for it.
    if (!FShowThumb) ShowPreview();
    if (!FJob) StartPreviewJob();
  }
  return QDialog::eventFilter(o, e);
}

void TFormTrimImg::SetBusy(bool busy) {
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

void TFormTrimImg::ButtonAplicaClick() {
  if (FShowThumb) ShowPreview();
  if (FJob) {
    StopRunningJob();
    return;
  }
  if (ImgList.isEmpty()) return;
  ReadImgTranRec(0);
  if (ImgTranRec.CountPctClip() == 0 && ImgTranRec.CountPctPoly() == 0) {
    // Nothing to trim: said, and the window stays for another choice.
    const QString t = ImgCapt(ilTrimNoBoundary, "Imaginea nu are o limită de tăiere: nu este nimic de tăiat.");
    std::fprintf(stderr, "Plovit TRI: %s\n", qPrintable(t));
    if (ShowMessage) ShowMessage(t);
    return;
  }
  StartJob(toTrimImage, 1);
}

void TFormTrimImg::SaveOptions() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  ini.WriteInteger(kTrimSection, "BackgroundColor", int32_t(FromQColor(ColorBtnCulFund->SelectedColor())));
  ini.WriteBool(kTrimSection, "DrawPrevBoundary", CheckBoxOptDrawPrevMg->isChecked());
  ini.WriteBool(kTrimSection, "DrawLimTrim", CheckBoxDrawLimTrim->isChecked());
  ini.UpdateFile();
}

void TFormTrimImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormTrimImg::SetButtonCaption(const QString& caption) { ButtonAplica->setText(caption); }
void TFormTrimImg::ProgressInit(int count) { ProgressBarProcAct->setRange(0, std::max(1, count)); }
void TFormTrimImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormTrimImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormTrimImg::ProgressClear() { ProgressBarProcAct->reset(); }

void TFormTrimImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("TrimImg"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;
  QDialog::keyPressEvent(e);
}

void TFormTrimImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareTrim* job = FJob;
    FJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  WriteImgWindowPlacement(this, FSetup.IniFile, QString::fromLatin1(kTrimSection));
  // Exactly one record for the image: the trim's, or the unchanged image's.
  if (!ImgList.isEmpty() && ImgList[0].Used) {
    ReadImgTranRec(0);
    if (!AppendRecordLines(ResultFileName, {TrimClosingRecord()}))
      std::fprintf(stderr, "Plovit TRI: the result record was not written to %s\n", qPrintable(ResultFileName));
  }
  FClosingCall = QStringLiteral("(SetChangeImg)");
}

void TFormTrimImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormTrimImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunTrimImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TTrimImgSetup s;
  s.ExchFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  TFormTrimImg form(s);
  if (!form.HasRecords()) {
    std::fprintf(stderr, "Plovit TRI: the exchange file %s holds no image record\n", qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
