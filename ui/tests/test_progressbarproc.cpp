// The counted progress bar, its marquee and the elapsed-time texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

#include "ProgressBarProc.h"

using namespace plovit::ui;

namespace {

// The operation at which the bar first shows each value 1..Max, after count operations.
std::vector<int> FirstOpAtValue(int count, int positionIni, int calls) {
  TProgressBarProc bar;
  bar.InitProces(count, positionIni, false);
  std::vector<int> at(bar.maximum() + 1, 0);
  for (int op = 1; op <= calls; ++op) {
    bar.CresteProces();
    if (at[bar.value()] == 0) at[bar.value()] = op;
  }
  return at;
}

}  // namespace

TEST(ProgressBarProc, CountedJobsMoveTheBarAsAnnounced) {
  // 1000 operations: 1 and 2 at once, then every 10, 100 at the 981st;
  // from the 990th on nothing moves.
  auto a = FirstOpAtValue(1000, 0, 1200);
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(a[2], 2);
  EXPECT_EQ(a[3], 11);
  EXPECT_EQ(a[4], 21);
  EXPECT_EQ(a[100], 981);

  // 250 operations (factor 2.5, limit 247): the counting reaches 100 at the
  // 246th operation; the 247th is the limit and never moves the bar.
  auto b = FirstOpAtValue(250, 0, 300);
  EXPECT_EQ(b[100], 246);

  // 10 operations: one step each up to 8, then it waits for the end.
  TProgressBarProc bar;
  bar.InitProces(10, 0, false);
  EXPECT_EQ(bar.maximum(), 10);
  bar.CresteProces(20);
  EXPECT_EQ(bar.value(), 8);
  bar.GoToFinalProces();
  EXPECT_EQ(bar.value(), 10);

  // 0 operations is the same bar as 100; 1 operation never moves it.
  bar.InitProces(0, 0, false);
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(bar.OperCounter().CountOper, 99u);
  bar.InitProces(1, 0, false);
  EXPECT_EQ(bar.maximum(), 1);
  bar.CresteProces(5);
  EXPECT_EQ(bar.value(), 0);

  // A start position: 500 of 1000 starts at 50 and steps to 51 next.
  bar.InitProces(1000, 500, false);
  EXPECT_EQ(bar.value(), 50);
  bar.CresteProces();
  EXPECT_EQ(bar.value(), 51);
}

TEST(ProgressBarProc, OnStepItReplacesTheOwnStep) {
  TProgressBarProc bar;
  int calls = 0;
  bar.OnStepIt = [&](TProgressBarProc* b) { ++calls; b->DoStepIt(); };
  bar.InitProces(100, 0, false);
  bar.CresteProces(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(bar.value(), 3);
}

TEST(ProgressBarProc, JumpsContinueCountingFromThere) {
  TProgressBarProc bar;
  bar.InitProces(1000, 0, false);
  bar.SaltLaProcent(40);
  EXPECT_EQ(bar.value(), 40);
  EXPECT_EQ(bar.OperPosition(), 400u);
  bar.CresteProces();
  EXPECT_EQ(bar.value(), 41);
  bar.SaltLaProcent(250);
  EXPECT_EQ(bar.value(), 100);
  // The same position changes nothing, not even the counter.
  quint32 before = bar.OperPosition();
  bar.SaltLaProcent(100);
  EXPECT_EQ(bar.OperPosition(), before);
}

TEST(ProgressBarProc, MarqueeRunsFromTheBarsOwnTimer) {
  auto* bar = new TProgressBarProc;
  bar->resize(200, 20);
  bar->Circular(true, false);  // invisible: no clock
  EXPECT_FALSE(bar->ThreadActive());
  bar->show();
  bar->Circular(true, false);
  EXPECT_TRUE(bar->ThreadActive());
  bar->Circular(true, false);  // no second clock
  QElapsedTimer t;
  t.start();
  while (bar->SaltStep() < 10 && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(bar->SaltStep(), 10);
  EXPECT_FALSE(bar->ChunkRect().isEmpty());
  EXPECT_EQ(bar->ChunkRect().width(), (200 - 2) / 8);

  // Ending the job while the marquee runs leaves the bar empty.
  bar->GoToFinalProces();
  EXPECT_FALSE(bar->ThreadActive());
  EXPECT_EQ(bar->value(), bar->minimum());

  // A running marquee dies with its bar: no frame reaches a freed bar.
  bar->Circular(true, false);
  QPointer<TProgressBarProc> guard(bar);
  delete bar;
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 40);
  EXPECT_TRUE(guard.isNull());

  // Showing a bar clears it and stops its marquee.
  TProgressBarProc other;
  other.resize(100, 20);
  other.show();
  other.InitProces(10, 0, false);
  other.CresteProces(3);
  other.hide();
  other.show();
  EXPECT_EQ(other.value(), 0);
}

TEST(ProgressBarProc, ElapsedTimeMeasuresStages) {
  StartElapsedTime();
  QString t0 = GetElapsedTimeText();
  EXPECT_TRUE(QRegularExpression("^00:00:00\\.00\\d$").match(t0).hasMatch()) << t0.toStdString();
  QThread::msleep(120);
  QString t1 = GetElapsedTimeText();
  EXPECT_TRUE(QRegularExpression("^00:00:00\\.1\\d\\d$").match(t1).hasMatch()) << t1.toStdString();
  QString t2 = GetElapsedTimeText();  // measured from the previous call
  EXPECT_TRUE(t2.startsWith("00:00:00.00")) << t2.toStdString();
}
