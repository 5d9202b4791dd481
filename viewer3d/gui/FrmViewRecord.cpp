// The viewer window's pictures and recordings: "Save image" as JPEG, PNG or
// BMP under a name that overwrites nothing unasked, "Record movie" with the
// codec dialog, frames taken on idle passes, pause around menus and dialogs,
// the status text and its turning clock.
#include "FrmViewModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <cmath>
#include <cstdio>

#include "ViewerTexts.h"

namespace plovit::viewer3d::gui {

namespace {
// Lines of the pictures and recordings. The recorder's error messages 150 and
// 153-156 sit at their number + kLnRecErrOffset.
constexpr int kLnImgFilterJpg = 6421, kLnImgFilterPng = 6422, kLnImgFilterBmp = 6423, kLnAviFilter = 6424;
constexpr int kLnAskReplaceVideo = 6465;
constexpr int kLnStatusSize = 6425, kLnStatusRec = 6426, kLnStatusPaused = 6427, kLnFpsTest = 6428;
constexpr int kLnAddFrameError = 6429, kLnRecErrOffset = 6280, kLnRecLimit = 6437;
constexpr int kLnCodecCaption = 6438, kLnCodecMjpg = 6439, kLnCodecDib = 6440, kLnCodecQuality = 6441;
constexpr int kLnImgSaveError = 6442;
constexpr int kClockSize = 19;

QString RecErrorText(int n) {
  switch (n) {
    case 150: return ViewerText(150 + kLnRecErrOffset, "The view must lie wholly inside the screen's work area to be recorded.");
    case 153: return ViewerText(153 + kLnRecErrOffset, "The video file cannot be created.");
    case 154: return ViewerText(154 + kLnRecErrOffset, "The video stream cannot be written.");
    case 155: return ViewerText(155 + kLnRecErrOffset, "The video compressor cannot be started.");
    default: return ViewerText(156 + kLnRecErrOffset, "The video format was not accepted.");
  }
}

// The codec dialog: our two codecs and the quality.
bool RunCodecDialog(QWidget* over, uint32_t& codec, uint32_t& quality) {
  QDialog d(over);
  d.setObjectName(QStringLiteral("FormCodec"));
  d.setWindowTitle(ViewerText(kLnCodecCaption, "Video compression"));
  auto* f = new QFormLayout(&d);
  auto* list = new QComboBox(&d);
  list->setObjectName(QStringLiteral("CodecList"));
  list->addItem(ViewerText(kLnCodecMjpg, "Motion JPEG (MJPG)"), kCodecMJPG);
  list->addItem(ViewerText(kLnCodecDib, "Uncompressed 24-bit (DIB)"), kCodecDIB);
  list->setCurrentIndex(WrittenCodec(codec) == kCodecDIB ? 1 : 0);
  auto* q = new QSpinBox(&d);
  q->setObjectName(QStringLiteral("CodecQuality"));
  q->setRange(1, 100);
  q->setSuffix(QStringLiteral(" %"));
  q->setValue(std::clamp(int((quality + 50) / 100), 1, 100));
  f->addRow(ViewerHint(kLnCodecCaption, "Codec"), list);
  f->addRow(ViewerText(kLnCodecQuality, "Quality"), q);
  auto* bb = new QDialogButtonBox(&d);
  bb->addButton(StdButtonText(0), QDialogButtonBox::AcceptRole);
  bb->addButton(StdButtonText(1), QDialogButtonBox::RejectRole);
  QObject::connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  f->addRow(bb);
  if (d.exec() != QDialog::Accepted) return false;
  codec = list->currentData().toUInt();
  quality = uint32_t(q->value()) * 100;
  return true;
}
}  // namespace

void TFormViewModel::BuildRecording() {
  QStyle* st = style();
  FActSave = FToolBar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QString(), this,
                                 &TFormViewModel::SaveImage);
  FActSave->setObjectName(QStringLiteral("ActSaveImage"));
  FActRecord = FToolBar->addAction(st->standardIcon(QStyle::SP_MediaPlay), QString(), this, [this] {
    if (FRecorder.IsInRecordState())
      StopRecording();
    else
      StartRecording();
  });
  FActRecord->setObjectName(QStringLiteral("ActRecord"));
  FMenu->addSeparator();
  FMenuSave = FMenu->addAction(QString(), QKeySequence(QStringLiteral("Ctrl+S")), this, &TFormViewModel::SaveImage);
  FMenuRecord = FMenu->addAction(QString(), this, &TFormViewModel::StartRecording);
  FMenuStop = FMenu->addAction(QString(), this, &TFormViewModel::StopRecording);
  addAction(FMenuSave);
  FMenuSave->setShortcutContext(Qt::WindowShortcut);
  // After any item of the menu the recording goes on (a stopped one stays stopped).
  connect(FMenu, &QMenu::triggered, this, [this] { ResumeRecording(); });
  // While recording only Stop of the recording items; neither the size nor
  // the full screen may change under a running video.
  connect(FMenu, &QMenu::aboutToShow, this, [this] {
    const bool rec = FRecorder.IsInRecordState();
    FMenuRecord->setEnabled(!rec);
    FMenuSave->setEnabled(!rec);
    FMenuStop->setEnabled(rec);
    FMenuFull->setEnabled(!rec);
    FMenuSize->setEnabled(!rec && !FFullScreen);
  });

  const QString rec = ViewerText(kLnView + 24, "Record movie");
  FMsgHintButRec1 = rec;
  FMsgHintButRec2 = ViewerText(kLnView + 25, "Stop record");
  FActRecord->setToolTip(FMsgHintButRec1);
  FMenuRecord->setText(rec);
  FMenuStop->setText(FMsgHintButRec2);
  FActSave->setToolTip(ViewerText(kLnView + 26, "Save image"));
  FMenuSave->setText(FActSave->toolTip());
  FMsgStatusBar1 = ViewerText(kLnStatusSize, "View size");
  FMsgStatusBar2 = ViewerText(kLnStatusRec, "Recording");
  FMsgStatusBar3 = ViewerText(kLnStatusPaused, "Recording paused");

  FClock = new QLabel(FStatus->parentWidget());
  FClock->setObjectName(QStringLiteral("RecClock"));
  FClock->setFixedSize(kClockSize, kClockSize);
  FClock->hide();
  if (auto* row = FStatus->parentWidget()->layout()) {
    const int at = row->indexOf(FStatus);
    row->removeWidget(FStatus);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(FStatus, 1);
    line->addWidget(FClock);
    if (auto* box = qobject_cast<QBoxLayout*>(row)) box->insertLayout(at, line);
  }
  FClockTimer.setInterval(1000);
  connect(&FClockTimer, &QTimer::timeout, this, &TFormViewModel::OnClockTick);
  // Frames are taken on idle passes: a 0 ms timer runs while recording.
  FRecIdle.setInterval(0);
  connect(&FRecIdle, &QTimer::timeout, this, &TFormViewModel::OnRecordIdle);

  FRecorder.SetSizeRestriction(TAVISizeRestriction::srNoRestriction);
  FRecorder.FrameSource = [this] { return FView->RenderToBitmap(); };
  FRecorder.OnFpsTest = [this, caption = ViewerText(kLnFpsTest, "Wait. Running FPS test ...")](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      FView->SetCaption(caption);
      FView->SetDrawBorderText(true);
      FView->SetViewText(true);
    } else {
      FView->SetDrawBorderText(false);
      FView->SetViewText(false);
      QApplication::restoreOverrideCursor();
      FView->update();
    }
  };
}

QString TFormViewModel::StatusText() const { return FStatus->text(); }

void TFormViewModel::SaveImage() {
  if (FRecorder.IsInRecordState()) return;
  int filter = std::clamp(FSettings.PictureFilterIndex, 1, 3);
  const QString proposed = DefaultImageName(FInitialDir);
  QString name;
  if (AskImageName) {
    name = AskImageName(this, proposed, filter);
  } else {
    const QStringList filters = {ViewerText(kLnImgFilterJpg, "Jpeg Image File") + QStringLiteral(" (*.jpg)"),
                                 ViewerText(kLnImgFilterPng, "Png Image File") + QStringLiteral(" (*.png)"),
                                 ViewerText(kLnImgFilterBmp, "Bitmap Image File") + QStringLiteral(" (*.bmp)")};
    QString chosen = filters[filter - 1];
    // The dialog asks before a typed name that exists is overwritten.
    name = QFileDialog::getSaveFileName(this, ViewerText(kLnView + 26, "Save image"), proposed,
                                        filters.join(QStringLiteral(";;")), &chosen);
    filter = int(filters.indexOf(chosen)) + 1;
    if (filter < 1) filter = 1;
  }
  if (name.isEmpty()) return;
  // The dialog asked about the name typed; one that gets the filter's
  // extension is asked about before a file of that name is replaced.
  const QString typed = name;
  name = WithPictureExtension(name, filter);
  if (name != typed && QFileInfo::exists(name)) {
    const QString q =
        ViewerText(kLnAskReplaceVideo, "The file \"%1\" exists already. Replace it?").arg(QDir::toNativeSeparators(name));
    if (!(AskConfirm ? AskConfirm(this, q) : QMessageBox::question(this, windowTitle(), q) == QMessageBox::Yes)) return;
  }
  const QImage img = FView->RenderToBitmap();
  FInitialDir = QFileInfo(name).absolutePath();
  FSettings.PictureFilterIndex = filter;
  const char* format = nullptr;
  int quality = -1;
  switch (PictureKindOf(name)) {
    case TPictureKind::Jpeg: format = "JPG"; quality = 100; break;
    case TPictureKind::Png: format = "PNG"; quality = 29; break;  // zlib level 7
    case TPictureKind::Bmp: format = "BMP"; break;
    case TPictureKind::None: return;  // an unknown extension writes nothing
  }
  // Written beside the file and renamed over it when whole.
  QSaveFile f(name);
  const bool ok = !img.isNull() && f.open(QIODevice::WriteOnly) &&
                  img.convertToFormat(QImage::Format_RGB888).save(&f, format, quality) && f.commit();
  if (!ok) {
    const QString msg = ViewerText(kLnImgSaveError, "The picture \"%1\" cannot be saved.").arg(name);
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    Error(msg);
  }
}

void TFormViewModel::StartRecording() {
  if (!FFullScreen) {
    const QRect work = FView->screen() ? FView->screen()->availableGeometry() : QRect();
    const QPoint tl = FView->mapToGlobal(QPoint(0, 0));
    const QPoint br = FView->mapToGlobal(QPoint(FView->width() - 1, FView->height() - 1));
    if (!work.contains(tl) || !work.contains(br)) {
      Error(RecErrorText(150));
      return;
    }
  }
  if (FRecorder.IsInRecordState()) StopRecording();
  FRecPaused = false;
  const QString file = AskVideoName ? AskVideoName(this, FInitialDir)
                                    : QFileDialog::getSaveFileName(this, ViewerText(kLnView + 24, "Record movie"),
                                                                   FInitialDir,
                                                                   ViewerText(kLnAviFilter, "AVI Files") +
                                                                       QStringLiteral(" (*.avi)"));
  if (file.isEmpty()) return;
  // The dialog asked about the name chosen; a name that becomes another one
  // (".avi" added) is asked about before a file of that name is replaced.
  const QString target = TAVIRecord::VideoFileName(file);
  if (target != file && QFileInfo::exists(target)) {
    const QString q =
        ViewerText(kLnAskReplaceVideo, "The file \"%1\" exists already. Replace it?").arg(QDir::toNativeSeparators(target));
    if (!(AskConfirm ? AskConfirm(this, q) : QMessageBox::question(this, windowTitle(), q) == QMessageBox::Yes)) return;
  }
  FView->update();
  FRecorder.SetWidth(FView->width());
  FRecorder.SetHeight(FView->height());
  uint32_t codec = FRecorder.CompressorHandler(), quality = FRecorder.CompressorQuality();
  const bool chosen = AskCodec ? AskCodec(this, codec, quality) : RunCodecDialog(this, codec, quality);
  if (!chosen) return;
  FRecorder.SetAviCompression(codec, quality);
  FInitialDir = QFileInfo(file).absolutePath();
  if (!FRecorder.CreateAVIFile(file)) {
    if (FRecorder.Nerr > 0) {
      std::fprintf(stderr, "%s\n", qPrintable(RecErrorText(FRecorder.Nerr)));
      Error(RecErrorText(FRecorder.Nerr));
    }
    UpdateRecordControls();
    return;
  }
  UpdateRecordControls();
}

void TFormViewModel::StopRecording() {
  const bool wasOpen = FRecorder.IsInRecordState();
  FRecPaused = false;
  FRecIdle.stop();
  if (wasOpen && !FRecorder.CloseAVIFile(false)) Error(RecErrorText(153));
  UpdateRecordControls();
}

void TFormViewModel::PauseRecording() {
  if (!FRecorder.RecorderState()) return;
  FClockTimer.stop();
  FRecIdle.stop();
  FStatus->setText(FMsgStatusBar3);
  FRecorder.PauseRecord();
  FRecPaused = true;
}

void TFormViewModel::ResumeRecording() {
  if (!FRecPaused) return;
  FRecorder.ContinueRecord();
  FRecPaused = false;
  if (!FRecorder.RecorderState()) return;
  FClockTimer.start();
  FRecIdle.start();
  ShowRecordingText();
}

void TFormViewModel::UpdateRecordControls() {
  const bool rec = FRecorder.IsInRecordState();
  QStyle* st = style();
  FActRecord->setIcon(st->standardIcon(rec ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
  FActRecord->setToolTip(rec ? FMsgHintButRec2 : FMsgHintButRec1);
  if (rec) FLastShowOptPanelDown = FActPanel->isChecked();
  for (QAction* a : {FActSave, FActFull, FActPanel}) a->setEnabled(!rec);
  if (QWidget* b = FPanel->findChild<QWidget*>(QStringLiteral("BtnSize"))) b->setEnabled(!rec);
  FReportGroup->setEnabled(!rec);
  FBtnHelp->setEnabled(!rec);
  if (!rec) FActPanel->setChecked(FLastShowOptPanelDown || OptionsPanelShown());
  // The window keeps its size while recording.
  if (rec) {
    setFixedSize(size());
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  FClock->setVisible(rec);
  if (rec) {
    FIdxImgCeas = 0;
    DrawClock();
    FClockTimer.start();
    FRecIdle.start();
    ShowRecordingText();
  } else {
    FClockTimer.stop();
    FRecIdle.stop();
    QFont f = FStatus->font();
    f.setBold(false);
    FStatus->setFont(f);
    ShowStatusSize();
  }
}

void TFormViewModel::ShowRecordingText() {
  QFont f = FStatus->font();
  f.setBold(true);
  FStatus->setFont(f);
  FStatus->setText(QStringLiteral("%1 [%2FPS] %3").arg(FMsgStatusBar2).arg(FRecorder.FPS()).arg(FRecorder.GetRecTime()));
}

void TFormViewModel::OnClockTick() {
  FIdxImgCeas = (FIdxImgCeas + 1) % 12;
  DrawClock();
  ShowRecordingText();
}

void TFormViewModel::DrawClock() {
  const qreal dpr = FClock->devicePixelRatioF();
  QPixmap pm(QSize(kClockSize, kClockSize) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1.2));
  p.setBrush(QColor(255, 255, 255));
  const QPointF c(kClockSize / 2.0, kClockSize / 2.0);
  p.drawEllipse(c, kClockSize / 2.0 - 1.5, kClockSize / 2.0 - 1.5);
  // The hour marks, a short hand at twelve and the turning hand.
  p.setPen(QPen(QColor(60, 60, 60), 1));
  for (int i = 0; i < 12; i += 3) {
    const double t = i * M_PI / 6;
    const QPointF d(std::sin(t), -std::cos(t));
    p.drawLine(c + d * (kClockSize / 2.0 - 2.5), c + d * (kClockSize / 2.0 - 4));
  }
  p.setPen(QPen(QColor(40, 40, 40), 1.6));
  p.drawLine(c, c + QPointF(0, -(kClockSize / 2.0 - 6)));
  const double a = FIdxImgCeas * M_PI / 6;
  p.setPen(QPen(QColor(200, 0, 0), 1.4));
  p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * (kClockSize / 2.0 - 3.5));
  p.end();
  FClock->setPixmap(pm);
}

void TFormViewModel::OnRecordIdle() {
  if (!FRecorder.RecorderState()) return;
  switch (FRecorder.AddAVIFrame()) {
    case TAVIRecord::TFrame::LimitReached:
      FRecPaused = false;
      UpdateRecordControls();
      Warning(ViewerText(kLnRecLimit, "The recording was stopped: the video file reached 1 GiB. The file was kept."));
      break;
    case TAVIRecord::TFrame::Failed:
      FRecPaused = false;
      FRecorder.CloseAVIFile(false);
      UpdateRecordControls();
      Error(ViewerText(kLnAddFrameError, "Add frame error !"));
      break;
    default: break;
  }
}

}  // namespace plovit::viewer3d::gui
