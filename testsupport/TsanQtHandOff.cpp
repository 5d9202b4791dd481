#include "TsanQtHandOff.h"

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <pthread.h>
#include <sched.h>

#include <cstdarg>

#include <chrono>
#include <atomic>
#include <thread>
#include <cstdint>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

namespace plovit::test {

namespace {

// Signals do not say which threads their queued receivers live on: their
// posts release one address that every delivery acquires too.
char gSignalQueue;

void* Real(const char* name) {
  void* f = ::dlsym(RTLD_NEXT, name);
  if (!f) qFatal("ThreadSanitizer set-up: %s not found after the test program", name);
  return f;
}

// A queued call's functor wrapped: its call acquires what the post released
// and releases after, its destruction (on whichever thread drops it last,
// the caller's after a blocking call) acquires that.
class TTsanSlot : public QtPrivate::QSlotObjectBase {
 public:
  explicit TTsanSlot(QtPrivate::QSlotObjectBase* inner) : QSlotObjectBase(&Impl), FInner(inner) {}

 private:
  static void Impl(int which, QSlotObjectBase* base, QObject* receiver, void** args, bool* ret) {
    auto* self = static_cast<TTsanSlot*>(base);
    __tsan_acquire(self);
    switch (which) {
      case Destroy:
        self->FInner->destroyIfLastRef();
        delete self;
        return;
      case Call:
        self->FInner->call(receiver, args);
        break;
      case Compare:
        if (ret) *ret = self->FInner->compare(args);
        break;
      default:
        break;
    }
    __tsan_release(self);
  }
  QtPrivate::QSlotObjectBase* FInner;
};

void ReleaseTo(QObject* receiver) {
  QThread* t = receiver ? receiver->thread() : nullptr;
  __tsan_release(t ? static_cast<void*>(t) : static_cast<void*>(&gSignalQueue));
}

// The threads started in this process, known by the argument of their start
// (a QThread's is the QThread), and those whose start has returned: the end
// of a thread, after everything Qt does on it, is a point our own code sees.
// Never destroyed: threads may still end while the process exits.
// A table of atomics only: a thread's start is often called from inside
// Qt, whose library calls the suppressions leave unseen, so a lock taken
// there would not order the table for the sanitizer; atomics are never
// reported. A start's argument keeps its slot for good (a QThread started
// again finds its own); a full table notes nothing more.
constexpr int kEndSlots = 1 << 14;
struct TThreadEnds {
  std::atomic<void*> arg[kEndSlots];
  std::atomic<int> done[kEndSlots];
  // The slot of a start's argument, taken when claim; -1 when none.
  int Slot(void* key, bool claim) {
    const size_t h = (reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < kEndSlots; ++i) {
      const int at = int((h + size_t(i)) & (kEndSlots - 1));
      void* held = arg[at].load(std::memory_order_acquire);
      if (held == key) return at;
      if (!held) {
        if (!claim) return -1;
        void* expected = nullptr;
        if (arg[at].compare_exchange_strong(expected, key, std::memory_order_acq_rel) || expected == key) return at;
      }
    }
    return -1;
  }
};
TThreadEnds& Ends() {
  static TThreadEnds* e = new TThreadEnds{};
  return *e;
}

struct TStart {
  void* (*start)(void*);
  void* arg;
};

void* StartAndNoteTheEnd(void* p) {
  const TStart s = *static_cast<TStart*>(p);
  delete static_cast<TStart*>(p);
  void* r = s.start(s.arg);
  TThreadEnds& e = Ends();
  if (const int at = e.Slot(s.arg, false); at >= 0) e.done[at].store(1, std::memory_order_release);
  return r;
}

}  // namespace

void TsanBeforeDelivery() {
  __tsan_acquire(QThread::currentThread());
  __tsan_acquire(&gSignalQueue);
}

void TsanAfterDelivery() { __tsan_release(QThread::currentThread()); }

}  // namespace plovit::test

// Qt's own entry points, called by our code (the templates of queued calls
// and the code moc writes for signals), taken here before Qt's: each
// releases toward the receiving thread, then does what Qt does.
extern "C" {

bool PlovitTsanInvokeMethodImpl(QObject* object, void* slot, int type, void* ret) __asm__(
    "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
bool PlovitTsanInvokeMethodImpl(QObject* object, void* slot, int type, void* ret) {
  using F = bool (*)(QObject*, void*, int, void*);
  static const F real = reinterpret_cast<F>(plovit::test::Real(
      "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv"));
  auto* wrapped = new plovit::test::TTsanSlot(static_cast<QtPrivate::QSlotObjectBase*>(slot));
  __tsan_release(wrapped);
  return real(object, wrapped, type, ret);
}

void PlovitTsanPostEvent(QObject* receiver, QEvent* event, int priority) __asm__(
    "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
void PlovitTsanPostEvent(QObject* receiver, QEvent* event, int priority) {
  using F = void (*)(QObject*, QEvent*, int);
  static const F real = reinterpret_cast<F>(plovit::test::Real("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi"));
  plovit::test::ReleaseTo(receiver);
  real(receiver, event, priority);
}

void PlovitTsanActivate(QObject* sender, const void* meta, int index, void** argv) __asm__(
    "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
void PlovitTsanActivate(QObject* sender, const void* meta, int index, void** argv) {
  using F = void (*)(QObject*, const void*, int, void**);
  static const F real = reinterpret_cast<F>(plovit::test::Real("_ZN11QMetaObject8activateEP7QObjectPKS_iPPv"));
  __tsan_release(&plovit::test::gSignalQueue);
  real(sender, meta, index, argv);
}

// Every thread starts through here (the run-time's own pthread_create comes
// next), so that its end is noted.
int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  using F = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const F real = reinterpret_cast<F>(plovit::test::Real("pthread_create"));
  {
    plovit::test::TThreadEnds& e = plovit::test::Ends();
    if (const int at = e.Slot(arg, true); at >= 0) e.done[at].store(0, std::memory_order_release);
  }
  auto* s = new plovit::test::TStart{start, arg};
  const int rc = real(thread, attr, &plovit::test::StartAndNoteTheEnd, s);
  if (rc != 0) delete s;
  return rc;
}

// A child process that Qt starts (QProcess, through a vfork-like clone with
// CLONE_VM) shares the memory of the thread that starts it, and the run-time
// treats each clone as a fork: its after-fork bookkeeping in the child runs on
// the starting thread's own state, which is left with its interceptor and
// report counters one below zero. From then on that thread's locks, atomics
// and joins go unseen and its reports are dropped: every hand-over after a
// process start looks like a race, and real ones are lost. Such a clone is
// made a fork-like one here (the child gets its own copy of the memory and
// still runs until it executes its program while the caller waits), so that
// the child's bookkeeping stays in the child.
int PlovitTsanClone(int (*fn)(void*), void* stack, int flags, void* arg, ...) __asm__("clone");
int PlovitTsanClone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  using F = int (*)(int (*)(void*), void*, int, void*, ...);
  static const F real = reinterpret_cast<F>(plovit::test::Real("clone"));
  va_list more;
  va_start(more, arg);
  void* parentTid = va_arg(more, void*);
  void* tls = va_arg(more, void*);
  void* childTid = va_arg(more, void*);
  va_end(more);
  // A thread (or a clone sharing signal handlers) needs the shared memory.
  if ((flags & CLONE_VM) && !(flags & (CLONE_THREAD | CLONE_SIGHAND))) flags &= ~CLONE_VM;
  return real(fn, stack, flags, arg, parentTid, tls, childTid);
}

// QThread::wait: once Qt says the thread finished, its start is waited for
// to return too (a moment later), under a lock the sanitizer sees.
bool PlovitTsanWait(QThread* self, QDeadlineTimer deadline) __asm__("_ZN7QThread4waitE14QDeadlineTimer");
bool PlovitTsanWait(QThread* self, QDeadlineTimer deadline) {
  using F = bool (*)(QThread*, QDeadlineTimer);
  static const F real = reinterpret_cast<F>(plovit::test::Real("_ZN7QThread4waitE14QDeadlineTimer"));
  const bool ended = real(self, deadline);
  if (ended) {
    plovit::test::TThreadEnds& e = plovit::test::Ends();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const int at = e.Slot(self, false);
    while (at >= 0 && !e.done[at].load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return ended;
}

}  // extern "C"
