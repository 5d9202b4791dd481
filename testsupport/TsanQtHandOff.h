// Under ThreadSanitizer: what one thread hands another through Qt's event
// queues made visible to the sanitizer. Qt comes from the distribution, not
// built with the sanitizer, and its queues are guarded by its own futex-based
// locks, which the sanitizer cannot see: a queued call's functor, made on one
// thread and run on another, would look unguarded in our own code. A post
// from our code (a queued call, a posted event, a signal) releases, each
// delivery of an event, on whatever thread, acquires first and releases
// after (the test programs' application object).
#pragma once

class QEvent;
class QObject;

namespace plovit::test {

// The acquire of an event's delivery on the current thread, and the release
// once it is delivered (toward a blocking queued call's caller).
void TsanBeforeDelivery();
void TsanAfterDelivery();

}  // namespace plovit::test
