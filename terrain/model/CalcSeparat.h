// The worker-thread job frame of the long computations: the job runs its
// work method on a QThread while its dialog stays responsive.
//
// Rules the frame keeps:
// - every change of a control is a blocking call on the owner's (user
//   interface) thread, made through Synchronize; the worker never touches a
//   control, and after TerminaThread the calls no longer reach the view;
// - construction and start are separate: the owner connects its completion
//   handler to finished() (a queued call on its thread) before start(), so
//   the handler runs exactly once even for a job that ends at once;
// - the stop request is an atomic flag that the work method checks at each
//   step of its loops;
// - questions asked during a job go to a provider called on the owner's
//   thread while the worker waits; a stopped job asks nothing (No);
// - a running thread is never destroyed: StopAndWait stops the job and keeps
//   delivering the worker's synchronized calls until it has left its work
//   method. Each job class calls it first in its destructor.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

#include "AuxProcess.h"

namespace plovit::terrain {

// What a job shows; every call runs on the owner's thread.
class TJobView {
 public:
  virtual ~TJobView();
  // A counted process starts: the bar goes to its start (100 steps).
  virtual void JobInitProces() = 0;
  // One step of the counted process.
  virtual void JobStepIt() = 0;
  virtual void JobSaltLaProcent(int procent) = 0;
  virtual void JobFinalProces() = 0;
  virtual void JobCircular() = 0;
  virtual void JobLabel(bool visible, const QString& caption) = 0;
  // The information label (a count the job keeps showing); no such label
  // by default.
  virtual void JobLabelInfo(bool visible, const QString& caption);
};

class TCalculSeparat : public QThread {
  Q_OBJECT
 public:
  // A question of the job: the message number and its added text; returns a
  // TModalResult (mrYes, mrNo, mrCancel).
  using TConfirmProvider = std::function<int(int nrMsg, const QString& adTxt)>;

  explicit TCalculSeparat(TJobView* view, QObject* parent = nullptr);
  ~TCalculSeparat() override;

  bool Terminated() const { return FTerminated.load(); }
  // Owner's thread: the view is unhooked and the stop flag set.
  void TerminaThread();
  // Owner's thread, after the worker left its work method: releases the work objects.
  virtual void CloseThread() {}
  // Owner's thread, once the worker has left its work method (after wait()
  // or its finished signal): takes the lock the run held, so that what the
  // run wrote is seen as written before whatever the owner does next, also
  // by the thread checkers, which cannot see inside QThread::wait. Nothing
  // while the worker still runs.
  void TakeOverRun();
  // Stops the job and waits for the worker, delivering its synchronized
  // calls meanwhile; false when it still runs after boundMs (< 0: no bound).
  bool StopAndWait(int boundMs = -1);
  void SetConfirmProvider(TConfirmProvider provider) { FConfirm = std::move(provider); }
  // Owner's thread, after the run: what the work method let through (an
  // exception's text; running out of memory in the user's language), empty
  // when none.
  QString Failure() const;
  // Tests: called on the worker right before every job's work method (empty:
  // none); what it throws counts as the work method's own failure.
  static void SetBeforeWorkHook(std::function<void()> hook);

 protected:
  void run() final;
  // The work method (worker thread).
  virtual void ExecutaCalcul() = 0;

  // Worker side: runs fn on the owner's thread and waits for it.
  void Synchronize(const std::function<void()>& fn);
  // Counted progress: count operations, then one ProgressStep per operation
  // (the bar moves about 100 times whatever the count).
  void ProgressInit(quint32 count);
  void ProgressStep();
  void ProgressPercent(int procent);
  void ProgressFinal();
  void ProgressCircular();
  // The label from FLabelVisible and FLabelCaption.
  void LabelUpdateSync();
  // The information label: shown as FLabelVisible says, with caption.
  void LabelInfoSync(const QString& caption);
  // Asks the provider on the owner's thread; mrNo once the job was stopped.
  int Confirm(int nrMsg, const QString& adTxt);

  bool FLabelVisible = false;
  QString FLabelCaption;

 private:
  TJobView* FView;  // read and cleared on the owner's thread only
  std::atomic<bool> FTerminated{false};
  TConfirmProvider FConfirm;
  TAuxProcess FCounter;
  QString FFailure;
  bool FOutOfMemory = false;
  std::mutex FRunEnd;  // held by the worker for its whole run
};

}  // namespace plovit::terrain
