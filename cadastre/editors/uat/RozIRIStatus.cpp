#include "RozIRIStatus.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTimer>

#include "FormPlace.h"
#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

namespace {

constexpr int kStatusGridWidth = 456;  // the file buttons' most, at 96 dpi

QString ElapsedPrefix() { return UATText(7745, "Timp scurs:").trimmed() + QLatin1Char(' '); }

}  // namespace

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
}  // namespace plovit::cadastre::gui
