// Background workers of the document builders and the process-wide lock of
// their shared lists.
//
// TIdThreadList: one worker thread per job, each with its job's data object
// (owned by the list until it is destroyed). A worker's end notice and its
// synchronised calls reach the thread that owns the list (the user-interface
// thread) as queued calls; WaitFor runs a local event loop that keeps
// delivering them until every worker has left the list.
//
// MultiReadSync: a multi-reader single-writer lock. A writer may take it again
// (for reading or writing) on its own thread; a reader must not ask to write
// while it still reads (that would wait for itself).
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace plovit::documents {

class TIdThreadList;

class TIdThreadComponent : public QThread {
  Q_OBJECT
 public:
  using TRunEvent = std::function<void(TIdThreadComponent*)>;
  TIdThreadComponent(TIdThreadList* owner, TRunEvent onRun);

  QObject* Data() const { return FData; }
  void SetData(QObject* d) { FData = d; }
  // Ends the run loop after the current run event.
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  bool Stopped() const { return isFinished() || !isRunning(); }
  // Runs fn on the list's thread and waits for it (directly when called there).
  void Synchronize(const std::function<void()>& fn);
  // Called once the thread has ended (after wait() or its finished signal):
  // takes the lock the run let go last, so that what the run wrote is seen
  // as written before whatever the caller does next, also by the thread
  // checkers, which cannot see inside QThread::wait.
  void TakeOverRun();

 protected:
  void run() override;

 private:
  TIdThreadList* FOwner;
  TRunEvent FOnRun;
  QObject* FData = nullptr;
  std::atomic<bool> FTerminated{false};
  std::mutex FRunEnd;
};

class TIdThreadList : public QObject {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TIdThreadList*)>;
  explicit TIdThreadList(TNotifyEvent allComplete = {}, TNotifyEvent itemDeleted = {});
  ~TIdThreadList() override;

  // Adds a worker (not started) with its job's data object; nothing without a run event.
  void Add(TIdThreadComponent::TRunEvent runEvent, std::unique_ptr<QObject> data,
           QThread::Priority priority = QThread::NormalPriority);
  int Count() const;
  int Find(const TIdThreadComponent* t) const;
  TIdThreadComponent* GetIdThread(int index) const;
  void SetIdThread(int index, TIdThreadComponent* t);
  void Clear();
  void StartAll();
  bool IsStoppedAll() const;
  void SyncronizeAll(const std::function<void()>& method);
  // Returns once every worker has left the list, delivering synchronised calls meanwhile.
  void WaitFor();
  // Calls fn with the data object of every other listed worker, under the
  // lock that also guards removals.
  void ForEachOtherData(const TIdThreadComponent* self, const std::function<void(QObject*)>& fn) const;

  TNotifyEvent OnAllComplete;
  TNotifyEvent OnItemDeleted;

 private:
  friend class TIdThreadComponent;
  struct TSyncCall {
    const std::function<void()>& Fn;
    bool Finished = false;
    std::condition_variable Done;
  };
  Q_INVOKABLE void RunSyncCalls();
  std::mutex FSyncMutex;  // the queue of synchronised calls and their ends
  std::deque<TSyncCall*> FSyncQueue;

  void ThreadTerminate(TIdThreadComponent* t);

  mutable std::mutex FListMutex;  // the list of workers: removals vs. the workers' scans
  std::vector<TIdThreadComponent*> FList;
  std::vector<std::unique_ptr<QObject>> FDataList;
  std::vector<QThread::Priority> FPriorities;
  std::vector<TIdThreadComponent*> FAll;
  QEventLoop* FWaitLoop = nullptr;  // every worker made, freed with the list
};

class TMultiReadSync {
 public:
  void BeginRead();
  void EndRead();
  void BeginWrite();
  void EndWrite();

 private:
  std::shared_mutex FLock;
  std::atomic<std::thread::id> FWriter{};
  int FDepth = 0;  // nested takes of the writer
};

TMultiReadSync& MultiReadSync();

class TReadLock {
 public:
  TReadLock() { MultiReadSync().BeginRead(); }
  ~TReadLock() { MultiReadSync().EndRead(); }
  TReadLock(const TReadLock&) = delete;
  TReadLock& operator=(const TReadLock&) = delete;
};

class TWriteLock {
 public:
  TWriteLock() { MultiReadSync().BeginWrite(); }
  ~TWriteLock() { MultiReadSync().EndWrite(); }
  TWriteLock(const TWriteLock&) = delete;
  TWriteLock& operator=(const TWriteLock&) = delete;
};

}  // namespace plovit::documents
