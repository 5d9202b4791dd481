#include "CalcPlnsThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>

namespace plovit::cadastre {

TCalcPlnsThread::TCalcPlnsThread(const TPoly2D& zona, const TLstPoly2D& cut,
                                 const TPlnsLayoutInput& params, TOnComplete onComplete,
                                 QObject* parent)
    : QThread(parent), FIn(params), FOnComplete(std::move(onComplete)) {
  FZona.CopyFrom(&zona);
  for (const TPoly2D* p : cut) {
    if (!p) continue;
    FCut.emplace_back();
    FCut.back().CopyFrom(p);
  }
  FIn.Zona = &FZona;
  FIn.Cut.clear();
  for (const TPoly2D& p : FCut) FIn.Cut.push_back(&p);
}

TCalcPlnsThread::~TCalcPlnsThread() { Cancel(); }

void TCalcPlnsThread::run() {
  FContinueExec.store(!FStop.load());
  const auto go = [this] { return FContinueExec.load() && !FStop.load(); };
  CalcPlnsLayout(FIn, FResult, go);
  if (!go()) {
    FContinueExec.store(false);
    FCancelled = true;
    FResult.Clear();
  }
  if (FOnComplete) {
    // The handler runs on the owner's thread; the worker waits for it, and
    // ContinueExec stays true there for a run that was not cancelled.
    QMetaObject::invokeMethod(
        this,
        [this] {
          FInCompletion = true;
          FOnComplete(this);
          FInCompletion = false;
        },
        Qt::BlockingQueuedConnection);
  }
  FContinueExec.store(false);
  // Everything the run wrote is the owner's once Cancel has seen this (the
  // wait inside Qt orders it too, but a thread checker cannot see that).
  FRunEnded.store(true, std::memory_order_release);
}

void TCalcPlnsThread::Cancel() {
  SetContinueExec(false);
  if (FInCompletion) return;
  // The worker may be blocked in the queued completion call: deliver it
  // while waiting, so neither side waits for the other.
  while (!wait(QDeadlineTimer(5))) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  (void)FRunEnded.load(std::memory_order_acquire);
}

TRectRealList TCalcPlnsThread::TakeResult() {
  TRectRealList r = FResult;
  FResult.Clear();
  return r;
}

}  // namespace plovit::cadastre
