#include "CalcSeparat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

#include <exception>
#include <new>

#include "MsgSink.h"
#include "TerrainRun.h"

namespace plovit::terrain {

TJobView::~TJobView() = default;
void TJobView::JobLabelInfo(bool, const QString&) {}

TCalculSeparat::TCalculSeparat(TJobView* view, QObject* parent) : QThread(parent), FView(view) {}

TCalculSeparat::~TCalculSeparat() {
  // A job class waits in its own destructor; this is the last guard.
  StopAndWait();
}

void TCalculSeparat::TerminaThread() {
  FView = nullptr;
  FTerminated = true;
}

bool TCalculSeparat::StopAndWait(int boundMs) {
  if (!isRunning()) {
    TakeOverRun();
    return true;
  }
  FTerminated = true;
  QDeadlineTimer deadline(boundMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(boundMs));
  const bool owner = QThread::currentThread() == thread();
  while (!wait(10)) {
    if (owner) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (deadline.hasExpired()) return false;
  }
  TakeOverRun();
  return true;
}

void TCalculSeparat::TakeOverRun() {
  if (isRunning()) return;
  std::lock_guard<std::mutex> end(FRunEnd);
}

namespace {
std::function<void()>& BeforeWorkHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

QString TCalculSeparat::Failure() const {
  return FOutOfMemory ? TerrainMsgText(kMsgOutOfMemory, {}) : FFailure;
}

void TCalculSeparat::SetBeforeWorkHook(std::function<void()> hook) { BeforeWorkHook() = std::move(hook); }

void TCalculSeparat::run() {
  std::lock_guard<std::mutex> end(FRunEnd);
  try {
    if (const auto& hook = BeforeWorkHook()) hook();
    ExecutaCalcul();
  } catch (const std::bad_alloc&) {
    // Told in the user's language, read on the owner's thread.
    FOutOfMemory = true;
  } catch (const std::exception& e) {
    FFailure = QString::fromLocal8Bit(e.what());
    if (FFailure.isEmpty()) FFailure = QStringLiteral("exception");
  } catch (...) {
    FFailure = QStringLiteral("unknown exception");
  }
}

void TCalculSeparat::Synchronize(const std::function<void()>& fn) {
  if (QThread::currentThread() == thread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(this, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void TCalculSeparat::ProgressInit(quint32 count) {
  FCounter.InitProces(count);
  Synchronize([this] {
    if (FView) FView->JobInitProces();
  });
}

void TCalculSeparat::ProgressStep() {
  if (!FCounter.CresteProces()) return;
  Synchronize([this] {
    if (FView) FView->JobStepIt();
  });
}

void TCalculSeparat::ProgressPercent(int procent) {
  Synchronize([this, procent] {
    if (FView) FView->JobSaltLaProcent(procent);
  });
}

void TCalculSeparat::ProgressFinal() {
  Synchronize([this] {
    if (FView) FView->JobFinalProces();
  });
}

void TCalculSeparat::ProgressCircular() {
  Synchronize([this] {
    if (FView) FView->JobCircular();
  });
}

void TCalculSeparat::LabelUpdateSync() {
  const bool visible = FLabelVisible;
  const QString caption = FLabelCaption;
  Synchronize([this, visible, &caption] {
    if (FView) FView->JobLabel(visible, caption);
  });
}

void TCalculSeparat::LabelInfoSync(const QString& caption) {
  const bool visible = FLabelVisible;
  Synchronize([this, visible, &caption] {
    if (FView) FView->JobLabelInfo(visible, caption);
  });
}

int TCalculSeparat::Confirm(int nrMsg, const QString& adTxt) {
  if (Terminated()) return mrNo;
  int result = mrNo;
  Synchronize([&] {
    // A stop asked while the question waited to be shown is not asked.
    if (!FView || Terminated()) return;
    if (FConfirm)
      result = FConfirm(nrMsg, adTxt);
  });
  return Terminated() ? mrNo : result;
}

}  // namespace plovit::terrain
