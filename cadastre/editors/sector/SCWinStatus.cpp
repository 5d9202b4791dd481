// The status area of the sector editor's window (see SCWinStatus.h).
#include "SCWinStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include "FormAboutBox.h"
#include "FrmRidAV.h"  // the window's texts (SCText)
#include "FormPlace.h"
#include "GenSCRules.h"
#include "ProgressBarProc.h"
#include "WorkGridStore.h"

namespace plovit::cadastre::gui {

TSCWinStatus::TSCWinStatus(QMainWindow& w) : W(w), FIniTimeElapsed(std::make_unique<QElapsedTimer>()) {
  FIniTimeElapsed->start();
}

TSCWinStatus::~TSCWinStatus() = default;

QWidget* TSCWinStatus::BuildStatusArea(QWidget* parent, QWidget* fileButtons) {
  FFileButtons = fileButtons;
  PanelBtnMiddle = new QWidget(parent);
  auto* mid = new QHBoxLayout(PanelBtnMiddle);
  mid->setContentsMargins(0, 0, 0, 0);
  LabelTimeElapsed = new QLabel(PanelBtnMiddle);
  LabelTimeElapsed->setObjectName(QStringLiteral("LabelTimeElapsed"));
  // The runs' progress: a thin bar through the middle part, hidden while idle.
  ProgressBarProcOper = new ui::TProgressBarProc(PanelBtnMiddle);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->setTextVisible(false);
  ProgressBarProcOper->setFixedHeight(ui::ScaleToFormDpi(&W, 8));
  ProgressBarProcOper->setMinimumWidth(0);
  ProgressBarProcOper->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  ProgressBarProcOper->hide();
  mid->addWidget(ProgressBarProcOper, 3, Qt::AlignVCenter);
  mid->addStretch(1);
  // The logo: a click shows the about box.
  ImageSigla = new frame::TImageSigla(PanelBtnMiddle);
  ImageSigla->setObjectName(QStringLiteral("ImageSigla"));
  ImageSigla->setCursor(Qt::PointingHandCursor);
  ImageSigla->installEventFilter(&W);
  mid->addWidget(ImageSigla, 0, Qt::AlignVCenter);
  mid->addStretch(1);
  mid->addWidget(LabelTimeElapsed);
  FBarSC = std::make_unique<TWorkProgressBar>(ProgressBarProcOper);
  TimerElapsed = new QTimer(&W);
  TimerElapsed->setInterval(1000);
  // Each second of a running command: the elapsed time shown.
  QObject::connect(TimerElapsed, &QTimer::timeout, &W, [this] { UpdateTimeElapsed(); });
  return PanelBtnMiddle;
}

const QWidget* TSCWinStatus::Logo() const { return ImageSigla; }

void TSCWinStatus::LayoutStatusArea() {
  if (!FFileButtons || !LabelTimeElapsed) return;
  const QFontMetrics fm(LabelTimeElapsed->font());
  const TSCBottomBar b = SCBottomBar(W.centralWidget()->width() - 8, ui::FormDpi(&W),
                                     fm.horizontalAdvance((SCText(7309, "Timp scurs:").trimmed() + QLatin1Char(' '))),
                                     fm.horizontalAdvance(QStringLiteral("00:00:00")),
                                     FFileButtons->minimumSizeHint().width());
  FFileButtons->setFixedWidth(b.fileButtonsW);
  PanelBtnMiddle->setVisible(b.middleVisible);
  FShowTextElapsed = b.prefixVisible;
  LabelTimeElapsed->setVisible(b.timeVisible);
}

void TSCWinStatus::ScaleToDpi() { ProgressBarProcOper->setFixedHeight(ui::ScaleToFormDpi(&W, 8)); }

void TSCWinStatus::StartTimeElapsed() {
  FIniTimeElapsed->restart();
  UpdateTimeElapsed();
  TimerElapsed->start();
}

qint64 TSCWinStatus::ElapsedMs() const { return FIniTimeElapsed->elapsed(); }

void TSCWinStatus::UpdateTimeElapsed() {
  if (!LabelTimeElapsed->isVisible()) return;
  const QString t = SCElapsedText(FIniTimeElapsed->elapsed(), FShowTextElapsed, (SCText(7309, "Timp scurs:").trimmed() + QLatin1Char(' ')));
  if (t != LabelTimeElapsed->text()) {
    LabelTimeElapsed->setText(t);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void TSCWinStatus::StopTimeElapsed() {
  TimerElapsed->stop();
  LabelTimeElapsed->clear();
}

}  // namespace plovit::cadastre::gui
