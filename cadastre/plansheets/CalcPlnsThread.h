// TCalcPlnsThread: one plan-sheet layout on its own thread, over copies of
// the zone and the cut zones. ContinueExec is the stop flag the layout polls;
// the completion handler runs on the thread that owns this object (the
// user-interface thread) through a queued call while the worker waits for it.
// Cancel clears the flag and waits for the end while it delivers that queued
// call, so a completion in flight never blocks it. Nothing here touches a
// widget; the dialog does that in its handler.
#pragma once

#include "PlnsLayout.h"

#include <QThread>

#include <atomic>
#include <functional>

namespace plovit::cadastre {

class TCalcPlnsThread : public QThread {
 public:
  using TOnComplete = std::function<void(TCalcPlnsThread* sender)>;

  // Stores copies of the zone and the cut zones (null entries are skipped);
  // the thread is not started.
  TCalcPlnsThread(const TPoly2D& zona, const TLstPoly2D& cut, const TPlnsLayoutInput& params,
                  TOnComplete onComplete, QObject* parent = nullptr);
  // Cancels a run that is still going and waits for its end.
  ~TCalcPlnsThread() override;

  bool ContinueExec() const { return FContinueExec.load(); }
  // Writing false asks the layout to stop at its next poll.
  void SetContinueExec(bool v) {
    if (!v) FStop.store(true);
    FContinueExec.store(v);
  }

  // Clears ContinueExec and waits for the end of the run, running a pending
  // completion on this thread meanwhile. Call it from the owning thread only.
  // Called from inside the completion it only clears the flag: the worker
  // ends as soon as the completion returns. (Do not delete the object there.)
  void Cancel();

  // The result: frames in the order in which they were kept; empty after a
  // cancelled run. Read it in the completion handler or after the end.
  const TRectRealList& Result() const { return FResult; }
  TRectRealList TakeResult();
  bool WasCancelled() const { return FCancelled; }
  const TPlnsLayoutInput& Params() const { return FIn; }

 protected:
  void run() override;

 private:
  TPoly2D FZona;
  std::vector<TPoly2D> FCut;
  TPlnsLayoutInput FIn;
  TOnComplete FOnComplete;
  TRectRealList FResult;
  std::atomic<bool> FContinueExec{false};
  std::atomic<bool> FStop{false};  // a cancel that came before the run began counts too
  std::atomic<bool> FRunEnded{false};
  bool FCancelled = false;
  bool FInCompletion = false;  // owner's thread only
};

}  // namespace plovit::cadastre
