#include "ProgressBarProc.h"
#include "FormPlace.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QTimer>
#include <cmath>

namespace plovit::ui {

// ---- TOperCounter ---------------------------------------------------------------

void TOperCounter::Clear() {
  Position = 0;
  NextPosition = 0;
  CountOper = 100;
  FactRedProc = 1.0;
}

void TOperCounter::InitProces(quint32 maxProcent, quint32 countOper, quint32 positionIni) {
  FactRedProc = maxProcent ? static_cast<double>(countOper) / static_cast<double>(maxProcent) : 0.0;
  if (FactRedProc < 1e-10) FactRedProc = 1.0;
  Position = positionIni;
  NextPosition = positionIni;
  quint32 m1 = maxProcent - 1u;  // unsigned, as the counter always did
  CountOper = static_cast<quint32>(std::trunc(static_cast<double>(m1) * FactRedProc));
}

bool TOperCounter::CresteProces(qint32 pasInc) {
  Position += static_cast<quint32>(pasInc);
  return Position > NextPosition && Position < CountOper;
}

void TOperCounter::SetNextPosition(qint32 position) {
  NextPosition = static_cast<quint32>(std::trunc(position * FactRedProc));
}

// ---- TProgressBarProc ---------------------------------------------------------------

TProgressBarProc::TProgressBarProc(QWidget* owner) : QProgressBar(owner) {
  FOperCounter.Clear();
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
  FStepPixels = MulDiv(1, FormDpi(this), DefaultDpi) + 1;
  FTimer = new QTimer(this);
  connect(FTimer, &QTimer::timeout, this, &TProgressBarProc::PaintShortBmp);
}

TProgressBarProc::~TProgressBarProc() {
  StopMarquee();
  if (FCursorSet) QApplication::restoreOverrideCursor();
}

void TProgressBarProc::SetScreenCursor(Qt::CursorShape cursor) {
  if (cursor == Qt::ArrowCursor) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else {
    QApplication::setOverrideCursor(cursor);
  }
}

void TProgressBarProc::SetInitProces(quint32 countOper, quint32 positionIni, bool useScrCursor) {
  FCountOper = countOper;
  FPositionIni = positionIni;
  FUseScrCursor = useScrCursor;
}

void TProgressBarProc::InitProces(quint32 countOper, quint32 positionIni, bool useScrCursor) {
  SetInitProces(countOper, positionIni, useScrCursor);
  DoInitProces();
}

void TProgressBarProc::DoInitProces() {
  StopMarquee();
  setRange(0, 100);
  quint32 count = FCountOper == 0 ? 100 : FCountOper;
  if (count < 100) setMaximum(static_cast<int>(count));
  FOperCounter.InitProces(static_cast<quint32>(maximum()), count, FPositionIni);
  setValue(static_cast<int>(std::trunc(FPositionIni / FOperCounter.FactRedProc)));
  if (FUseScrCursor && !FCursorSet) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorSet = true;
  }
}

bool TProgressBarProc::CresteOperProces(qint32 pasInc) { return FOperCounter.CresteProces(pasInc); }

void TProgressBarProc::SetNextOperPosition() { FOperCounter.SetNextPosition(value()); }

void TProgressBarProc::CresteProces() {
  if (!CresteOperProces(1)) return;
  SetNextOperPosition();
  if (OnStepIt) OnStepIt(this);
  else DoStepIt();
}

void TProgressBarProc::CresteProces(qint32 countStep) {
  for (qint32 i = 0; i < countStep; ++i) CresteProces();
}

void TProgressBarProc::DoStepIt() {
  if (FUseScrCursor && !FCursorSet) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorSet = true;
  }
  int v = value() + 1;  // the native step wraps to the minimum past the maximum
  setValue(v > maximum() ? minimum() : v);
}

void TProgressBarProc::ClearPosition() {
  StopMarquee();
  FSaltStep = 0;
  setValue(minimum());
  update();
}

void TProgressBarProc::GoToFinalProces() {
  if (FThreadActive) {
    StopMarquee();
    setValue(minimum());
    update();
  } else {
    setValue(maximum());
  }
  if (FUseScrCursor) {
    if (FCursorSet) QApplication::restoreOverrideCursor();
    FCursorSet = false;
    FUseScrCursor = false;
  }
}

void TProgressBarProc::SaltLaProcent(qint32 procentSalt) {
  FProcentSalt = procentSalt;
  DoSaltLaProcent();
}

void TProgressBarProc::DoSaltLaProcent() {
  if (FProcentSalt > maximum()) FProcentSalt = maximum();
  if (value() != FProcentSalt) {
    setValue(FProcentSalt);
    FOperCounter.SetNextPosition(FProcentSalt);
    FOperCounter.Position = FOperCounter.NextPosition;
  }
}

// ---- marquee -------------------------------------------------------------------------

void TProgressBarProc::SetCircular(bool clearPosStart, bool useScrCursor) {
  FClearPosStart = clearPosStart;
  FUseScrCursor = useScrCursor;
}

QRect TProgressBarProc::InnerRect() const {
  // The bar's border is one pixel wide in our styles.
  return rect().adjusted(1, 1, -1, -1);
}

void TProgressBarProc::BuildMarqueeBitmaps() {
  QRect r = InnerRect();
  if (orientation() == Qt::Horizontal) FChunkSize = QSize(r.width() / 8, r.height() - 2);
  else FChunkSize = QSize(r.width() - 2, r.height() / 8);
}

void TProgressBarProc::IniCircular() {
  if (FUseScrCursor && !FCursorSet) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FCursorSet = true;
  }
  if (FClearPosStart) FSaltStep = 0;
  setValue(minimum());
  if (FThreadActive) return;
  update();
  if (isVisible()) {
    BuildMarqueeBitmaps();
    FThreadActive = true;
  }
}

void TProgressBarProc::Circular() {
  if (FThreadActive && !FTimer->isActive()) FTimer->start(FMarqueeInterval);
}

void TProgressBarProc::Circular(bool clearPosStart, bool useScrCursor) {
  SetCircular(clearPosStart, useScrCursor);
  IniCircular();
  Circular();
}

void TProgressBarProc::StopMarquee() {
  if (!FThreadActive && !FTimer->isActive()) return;
  FThreadActive = false;
  FTimer->stop();
  FChunkRect = QRect();
}

void TProgressBarProc::PaintShortBmp() {
  if (!FThreadActive) return;
  QRect r = InnerRect();
  if (orientation() == Qt::Horizontal) {
    FChunkRect = QRect(FSaltStep - FChunkSize.width(), r.top() + 1, FChunkSize.width(), r.height() - 2);
    FSaltStep += FStepPixels;
    if (FSaltStep > width() + FChunkSize.width()) FSaltStep = 0;
  } else {
    FChunkRect = QRect(r.left() + 1, height() - FSaltStep - FChunkSize.height(), r.width() - 2, FChunkSize.height());
    FSaltStep += FStepPixels;
    if (FSaltStep > height() + FChunkSize.height()) FSaltStep = 0;
  }
  update();
}

void TProgressBarProc::showEvent(QShowEvent* e) {
  ClearPosition();
  QProgressBar::showEvent(e);
}

void TProgressBarProc::paintEvent(QPaintEvent* e) {
  if (!FThreadActive) {
    QProgressBar::paintEvent(e);
    return;
  }
  // One frame: the empty track, then the chunk clipped one pixel inside the border.
  QPainter p(this);
  QStyleOptionProgressBar opt;
  initStyleOption(&opt);
  opt.progress = opt.minimum;
  style()->drawControl(QStyle::CE_ProgressBarGroove, &opt, &p, this);
  p.setClipRect(InnerRect().adjusted(1, 1, -1, -1));
  if (!FChunkRect.isEmpty()) p.fillRect(FChunkRect, palette().color(QPalette::Highlight));
}

// ---- elapsed time -------------------------------------------------------------------------

namespace {
QDateTime& ElapsedStart() {
  static QDateTime start = QDateTime::currentDateTime();
  return start;
}
}  // namespace

void StartElapsedTime() { ElapsedStart() = QDateTime::currentDateTime(); }

QString GetElapsedTimeText() {
  QDateTime now = QDateTime::currentDateTime();
  qint64 ms = ElapsedStart().msecsTo(now);
  if (ms < 0) ms += 24LL * 3600 * 1000;
  ElapsedStart() = QDateTime::currentDateTime();
  qint64 h = ms / 3600000, m = (ms / 60000) % 60, s = (ms / 1000) % 60, z = ms % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(h, 2, 10, QLatin1Char('0'))
      .arg(m, 2, 10, QLatin1Char('0'))
      .arg(s, 2, 10, QLatin1Char('0'))
      .arg(z, 3, 10, QLatin1Char('0'));
}

}  // namespace plovit::ui
