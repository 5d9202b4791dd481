#include "ThreadProc.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <condition_variable>

namespace plovit::documents {

TIdThreadComponent::TIdThreadComponent(TIdThreadList* owner, TRunEvent onRun)
    : FOwner(owner), FOnRun(std::move(onRun)) {}

void TIdThreadComponent::run() {
  std::lock_guard<std::mutex> end(FRunEnd);
  while (!FTerminated) FOnRun(this);
}

void TIdThreadComponent::TakeOverRun() { std::lock_guard<std::mutex> end(FRunEnd); }

void TIdThreadComponent::Synchronize(const std::function<void()>& fn) {
  if (QThread::currentThread() == FOwner->thread()) {
    fn();
    return;
  }
  // The call waits in the list's own queue (under a lock the thread checkers
  // see); the posted notice carries no data.
  TIdThreadList::TSyncCall call{fn, false, {}};
  std::unique_lock<std::mutex> lock(FOwner->FSyncMutex);
  FOwner->FSyncQueue.push_back(&call);
  QMetaObject::invokeMethod(FOwner, "RunSyncCalls", Qt::QueuedConnection);
  call.Done.wait(lock, [&] { return call.Finished; });
}

void TIdThreadList::RunSyncCalls() {
  for (;;) {
    TSyncCall* c;
    {
      std::lock_guard<std::mutex> lock(FSyncMutex);
      if (FSyncQueue.empty()) return;
      c = FSyncQueue.front();
      FSyncQueue.pop_front();
    }
    c->Fn();
    std::lock_guard<std::mutex> lock(FSyncMutex);
    c->Finished = true;
    c->Done.notify_one();
  }
}

TIdThreadList::TIdThreadList(TNotifyEvent allComplete, TNotifyEvent itemDeleted)
    : OnAllComplete(std::move(allComplete)), OnItemDeleted(std::move(itemDeleted)) {}

TIdThreadList::~TIdThreadList() {
  // Workers still running are waited for (their data objects die with the
  // list), delivering their synchronised calls meanwhile.
  OnAllComplete = nullptr;
  OnItemDeleted = nullptr;
  const bool owner = QThread::currentThread() == thread();
  for (TIdThreadComponent* t : FAll) {
    t->Terminate();
    while (!t->wait(10))
      if (owner) QCoreApplication::processEvents();
    t->TakeOverRun();
  }
  Clear();
  for (TIdThreadComponent* t : FAll) delete t;
  FDataList.clear();
}

void TIdThreadList::Add(TIdThreadComponent::TRunEvent runEvent, std::unique_ptr<QObject> data,
                        QThread::Priority priority) {
  if (!runEvent) return;
  auto* t = new TIdThreadComponent(this, std::move(runEvent));
  connect(t, &QThread::finished, this, [this, t] { ThreadTerminate(t); }, Qt::QueuedConnection);
  // The thread's last use of its object is Qt's own end of the thread (the
  // finished signal, which posts the call above). This slot, connected last,
  // runs on the thread after that and takes the run lock once more, so that
  // TakeOverRun orders that use too before the object is deleted.
  connect(t, &QThread::finished, t, [t] { t->TakeOverRun(); }, Qt::DirectConnection);
  FAll.push_back(t);
  FDataList.push_back(std::move(data));
  FPriorities.push_back(priority);
  std::lock_guard<std::mutex> lock(FListMutex);
  FList.push_back(t);
}

int TIdThreadList::Count() const {
  std::lock_guard<std::mutex> lock(FListMutex);
  return static_cast<int>(FList.size());
}

int TIdThreadList::Find(const TIdThreadComponent* t) const {
  std::lock_guard<std::mutex> lock(FListMutex);
  auto it = std::find(FList.begin(), FList.end(), t);
  return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

TIdThreadComponent* TIdThreadList::GetIdThread(int index) const {
  std::lock_guard<std::mutex> lock(FListMutex);
  if (index < 0 || index >= static_cast<int>(FList.size())) return nullptr;
  return FList[index];
}

void TIdThreadList::SetIdThread(int index, TIdThreadComponent* t) {
  std::lock_guard<std::mutex> lock(FListMutex);
  if (index < 0 || index >= static_cast<int>(FList.size())) return;
  FList[index] = t;
}

void TIdThreadList::Clear() {
  std::lock_guard<std::mutex> lock(FListMutex);
  FList.clear();
}

void TIdThreadList::StartAll() {
  std::vector<TIdThreadComponent*> list;
  {
    std::lock_guard<std::mutex> lock(FListMutex);
    list = FList;
  }
  for (TIdThreadComponent* t : list) {
    if (!t) continue;
    auto it = std::find(FAll.begin(), FAll.end(), t);
    if (it != FAll.end()) {
      const size_t i = it - FAll.begin();
      t->SetData(FDataList[i].get());
      t->start(FPriorities[i]);
    } else {
      t->start();
    }
  }
}

bool TIdThreadList::IsStoppedAll() const {
  std::lock_guard<std::mutex> lock(FListMutex);
  for (TIdThreadComponent* t : FList)
    if (t && !t->Stopped()) return false;
  return true;
}

void TIdThreadList::SyncronizeAll(const std::function<void()>& method) {
  std::vector<TIdThreadComponent*> list;
  {
    std::lock_guard<std::mutex> lock(FListMutex);
    list = FList;
  }
  for (TIdThreadComponent* t : list)
    if (t) t->Synchronize(method);
}

void TIdThreadList::WaitFor() {
  if (Count() == 0) return;
  // The end notices and synchronised calls arrive as queued calls on this
  // thread; the local loop runs them and ThreadTerminate ends it.
  QEventLoop loop;
  FWaitLoop = &loop;
  if (Count() > 0) loop.exec();
  FWaitLoop = nullptr;
}

void TIdThreadList::ForEachOtherData(const TIdThreadComponent* self,
                                     const std::function<void(QObject*)>& fn) const {
  std::lock_guard<std::mutex> lock(FListMutex);
  for (TIdThreadComponent* t : FList)
    if (t && t != self && t->Data()) fn(t->Data());
}

void TIdThreadList::ThreadTerminate(TIdThreadComponent* t) {
  t->TakeOverRun();
  bool removed = false;
  {
    std::lock_guard<std::mutex> lock(FListMutex);
    auto it = std::find(FList.begin(), FList.end(), t);
    if (it != FList.end()) {
      FList.erase(it);
      removed = true;
    }
  }
  // A handler may end this list (its owner freed from an event loop the
  // handler runs, a message box or the program brought to the front): the
  // handler is called from a copy, and nothing of the list is touched after
  // it unless the list still lives.
  const QPointer<TIdThreadList> alive(this);
  if (removed && OnItemDeleted) {
    const TNotifyEvent itemDeleted = OnItemDeleted;
    itemDeleted(this);
    if (!alive) return;
  }
  if (Count() == 0) {
    if (OnAllComplete) {
      const TNotifyEvent allComplete = OnAllComplete;
      allComplete(this);
      if (!alive) return;
    }
    if (FWaitLoop) FWaitLoop->quit();
  }
}

void TMultiReadSync::BeginRead() {
  if (FWriter.load() == std::this_thread::get_id()) {
    ++FDepth;
    return;
  }
  FLock.lock_shared();
}

void TMultiReadSync::EndRead() {
  if (FWriter.load() == std::this_thread::get_id()) {
    --FDepth;
    return;
  }
  FLock.unlock_shared();
}

void TMultiReadSync::BeginWrite() {
  if (FWriter.load() == std::this_thread::get_id()) {
    ++FDepth;
    return;
  }
  FLock.lock();
  FWriter.store(std::this_thread::get_id());
  FDepth = 1;
}

void TMultiReadSync::EndWrite() {
  if (--FDepth > 0) return;
  FWriter.store(std::thread::id());
  FLock.unlock();
}

TMultiReadSync& MultiReadSync() {
  static TMultiReadSync lock;
  return lock;
}

}  // namespace plovit::documents
