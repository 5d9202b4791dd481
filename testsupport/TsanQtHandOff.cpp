#include "TsanQtHandOff.h"

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace plovit::test {

namespace {

// Signals do not say which threads their queued receivers live on: their
// posts release one address that every delivery acquires too.
char gSignalQueue;

void* Real(const char* name) {
  void* f = ::dlsym(RTLD_NEXT, name);
  if (!f) qFatal("ThreadSanitizer set-up: %s not found in Qt", name);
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

}  // extern "C"
