#include "RozIRIStatus.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTimer>

#include "FormAboutBox.h"
#include "FormPlace.h"
#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

namespace {

constexpr int kStatusGridWidth = 456;  // the file buttons' most, at 96 dpi

QString ElapsedPrefix() { return UATText(7745, "Timp scurs:").trimmed() + QLatin1Char(' '); }

}  // namespace

QWidget* TRozIRIStatus::BuildStatusMiddle(QWidget* parent) {
  QWidget& win = W.HostWindow();
  PanelBtnMid = NewNamed<QWidget>("PanelBtnMid", parent);
  auto* mid = new QHBoxLayout(PanelBtnMid);
  mid->setContentsMargins(0, 0, 0, 0);
  ImageLogo = NewNamed<QLabel>("ImageSigla", PanelBtnMid);
  ImageLogo->setCursor(Qt::PointingHandCursor);
  ImageLogo->installEventFilter(&win);
  ImageLogo->setPixmap(frame::ProgramLogo(100).scaledToHeight(ui::ScaleToFormDpi(&win, 24), Qt::SmoothTransformation));
  LabelTimeElapsed = NewNamed<QLabel>("LabelTimeElapsed", ElapsedPrefix() + QStringLiteral("00:00:00"), PanelBtnMid);
  ProgressBar = NewNamed<QProgressBar>("ProgressBarProcOper", PanelBtnMid);
  ProgressBar->setMaximumWidth(ui::ScaleToFormDpi(&win, 160));
  ProgressBar->hide();
  mid->addStretch(1);
  mid->addWidget(ImageLogo);
  mid->addStretch(1);
  mid->addWidget(ProgressBar);
  mid->addWidget(LabelTimeElapsed);
  TimerElapsed = new QTimer(&win);
  TimerElapsed->setInterval(1000);
  QObject::connect(TimerElapsed, &QTimer::timeout, &win, [this] { ShowTimeElapsed(); });
  return PanelBtnMid;
}

void TRozIRIStatus::LayoutStatusArea() {
  if (!W.FileButtons() || !LabelTimeElapsed) return;
  const QFontMetrics fm(LabelTimeElapsed->font());
  const int pad = ui::ScaleToFormDpi(&W.HostWindow(), 6);
  const TCMBtnPanelLayout l =
      CMBtnPanelLayout(W.ClientWidth() - 8,
                       // The file buttons whole: as wide as their texts need.
                       std::max(ui::ScaleToFormDpi(&W.HostWindow(), kStatusGridWidth),
                                W.FileButtons()->layout() ? W.FileButtons()->layout()->sizeHint().width() : 0),
                       ImageLogo->sizeHint().width(), fm.horizontalAdvance(ElapsedPrefix()),
                       fm.horizontalAdvance(QStringLiteral("00:00:00")), pad);
  W.FileButtons()->setFixedWidth(l.gridWidth);
  PanelBtnMid->setVisible(l.middleVisible);
  // The logo leaves room for the clock and the progress bar.
  const int rest = l.middleWidth - fm.horizontalAdvance(ElapsedPrefix() + QStringLiteral("00:00:00")) - pad -
                   (ProgressBar->isVisible() ? ProgressBar->width() : 0);
  ImageLogo->setVisible(l.logoVisible && rest >= ImageLogo->sizeHint().width());
  FShowTextElapsed = l.prefixVisible;
  LabelTimeElapsed->setVisible(l.timeVisible);
}
void TRozIRIStatus::StartTimeElapsed() {
  W.RestartElapsed();
  ShowTimeElapsed();
  TimerElapsed->start();
}
void TRozIRIStatus::ShowTimeElapsed() {
  if (!LabelTimeElapsed->isVisible() && PanelBtnMid->isVisible()) return;
  if (!LabelTimeElapsed->isVisibleTo(PanelBtnMid)) return;
  const QString t = CMElapsedText(W.ElapsedOfRun(), FShowTextElapsed ? ElapsedPrefix() : QString());
  if (t != LabelTimeElapsed->text()) {
    LabelTimeElapsed->setText(t);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}
void TRozIRIStatus::StopTimeElapsed() {
  TimerElapsed->stop();
  LabelTimeElapsed->clear();
}
void TRozIRIStatus::HoldTimeElapsed() { TimerElapsed->stop(); }
void TRozIRIStatus::SizeToScreenDpi(int dpi) {
  const auto scaled = [dpi](int v) { return ui::MulDivScale(v, 96, dpi); };
  ImageLogo->setPixmap(frame::ProgramLogo(100).scaledToHeight(scaled(24), Qt::SmoothTransformation));
  ProgressBar->setMaximumWidth(scaled(160));
}

void TRozIRIStatus::StartProgress(int count) {
  ProgressBar->setRange(0, std::max(1, count));
  ProgressBar->setValue(0);
  ProgressBar->show();
}
void TRozIRIStatus::StartMarquee() {
  ProgressBar->setRange(0, 0);
  ProgressBar->show();
}
void TRozIRIStatus::StepProgress() {
  if (ProgressBar->value() < ProgressBar->maximum()) ProgressBar->setValue(ProgressBar->value() + 1);
}
void TRozIRIStatus::SetProgress(int step, int total) {
  ProgressBar->setRange(0, std::max(1, total));
  ProgressBar->setValue(step);
}
void TRozIRIStatus::FinishProgress() {
  // A marquee stops at a full bar.
  if (ProgressBar->maximum() == 0) ProgressBar->setRange(0, 1);
  ProgressBar->setValue(ProgressBar->maximum());
}
void TRozIRIStatus::EndProgress() { ProgressBar->hide(); }

void TUATBarProgress::Start(int count) {
  if (count > 0)
    status.StartProgress(count);
  else
    status.StartMarquee();
}
void TUATBarProgress::StartFrom(int count, int done) {
  status.StartProgress(count);
  status.SetProgress(done, count);
}
void TUATBarProgress::Step() {
  status.StepProgress();
  if (++steps % 20 == 0) QApplication::processEvents();
}
void TUATBarProgress::Finish() { status.FinishProgress(); }

}  // namespace plovit::cadastre::gui
