// The layout worker: a finished run hands its frames to the completion on the
// owner's thread; cancels at random moments, before the start, during the
// layout and while the completion is pending, never deadlock, leave an empty
// list and run the completion exactly once; the worker works on its own
// copies of the outlines.
#include <gtest/gtest.h>

#include "CalcPlnsThread.h"

#include <QCoreApplication>
#include <QThread>

#include <random>

using namespace plovit;
using namespace plovit::cadastre;

namespace {

TPoly2D Box(double l, double b, double r, double t) {
  TPoly2D p;
  p.AddPoint(l, b), p.AddPoint(r, b), p.AddPoint(r, t), p.AddPoint(l, t);
  p.SetClosed(true);
  return p;
}

TPlnsLayoutInput Params(const TPoly2D& zone, double size) {
  TPlnsPrepared p;
  EXPECT_TRUE(PreparePlnsLayout(zone, 0, 0, size, size, p));
  TPlnsLayoutInput in;
  in.Mode = macGrila;
  in.W = in.H = size;
  in.nX = p.nX, in.nY = p.nY;
  in.Rtot = p.Rtot;
  in.NrStart = QStringLiteral("1");
  return in;
}

}  // namespace

TEST(CalcPlnsThread, CompletionOnTheOwnersThreadWithTheFrames) {
  TPoly2D zone = Box(0.5, 0.5, 299.5, 199.5);
  TPoly2D cut = Box(140, 40, 160, 60);
  int calls = 0;
  int frames = -1;
  bool onOwner = false, running = false;
  TCalcPlnsThread t(zone, {&cut}, Params(zone, 100), [&](TCalcPlnsThread* s) {
    ++calls;
    onOwner = QThread::currentThread() == qApp->thread();
    running = s->ContinueExec();
    frames = s->Result().Count();
  });
  t.start();
  zone.Clear();  // the worker has its own copy
  while (!t.wait(QDeadlineTimer(5))) QCoreApplication::sendPostedEvents(&t, QEvent::MetaCall);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onOwner);
  EXPECT_TRUE(running);
  EXPECT_EQ(frames, 5);  // six frames, the middle one of the top row cut
  EXPECT_FALSE(t.WasCancelled());
  EXPECT_FALSE(t.ContinueExec());
  EXPECT_EQ(t.TakeResult().Count(), 5);
}

TEST(CalcPlnsThread, CancelsAtRandomMomentsNeverHang) {
  const TPoly2D big = Box(0.5, 0.5, 20000.5, 20000.5);
  const TPoly2D small = Box(0.5, 0.5, 299.5, 199.5);
  std::mt19937 rng(20261220);
  std::uniform_int_distribution<int> pause(0, 400);
  int cancelled = 0, finished = 0;
  for (int run = 0; run < 300; ++run) {
    // Even runs lay a long layout, odd ones a short one that often ends and
    // waits in its completion when the cancel comes.
    const TPoly2D& zone = run % 2 ? small : big;
    int calls = 0;
    int seen = -1;
    bool cancelledSeen = false;
    auto t = std::make_unique<TCalcPlnsThread>(
        zone, TLstPoly2D{}, Params(zone, run % 2 ? 100 : 5), [&](TCalcPlnsThread* s) {
          ++calls;
          seen = s->Result().Count();
          cancelledSeen = s->WasCancelled();
        });
    if (run % 7 != 0) t->start();  // some are cancelled before they start
    const int us = pause(rng);
    if (us) QThread::usleep(us);
    t->Cancel();
    EXPECT_TRUE(t->isFinished() || !t->isRunning()) << run;
    if (run % 7 == 0) {
      EXPECT_EQ(calls, 0) << run;
    } else {
      EXPECT_EQ(calls, 1) << run;
      if (cancelledSeen) {
        EXPECT_EQ(seen, 0) << run;
      }
      ++(t->WasCancelled() ? cancelled : finished);
    }
    if (t->WasCancelled()) {
      EXPECT_EQ(t->Result().Count(), 0) << run;
    }
    t.reset();  // a second cancel in the destructor does nothing more
    EXPECT_LE(calls, 1) << run;
  }
  // Both outcomes were met.
  EXPECT_GT(cancelled, 0);
  EXPECT_GT(finished, 0);
}

// The owner may cancel from inside the completion itself (closing the dialog
// from there): the wait must not wait for its own call.
TEST(CalcPlnsThread, CancelFromTheCompletionDoesNotWaitForItself) {
  const TPoly2D zone = Box(0.5, 0.5, 99.5, 99.5);
  int calls = 0;
  TCalcPlnsThread* self = nullptr;
  TCalcPlnsThread t(zone, {}, Params(zone, 100), [&](TCalcPlnsThread* s) {
    ++calls;
    self = s;
    s->Cancel();
    EXPECT_FALSE(s->ContinueExec());
  });
  t.start();
  t.Cancel();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(self, &t);
}
