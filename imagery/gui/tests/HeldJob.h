// Holds the first image job that starts at its start until Free; the jobs
// after it run freely. Whatever a test leaves, every held job is let go and
// has left before the next test.
#pragma once

#include "ImgJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QSemaphore>

#include <atomic>

struct HeldJob {
  QSemaphore entered, freed;
  std::atomic<plovit::imagery::TProcesareSeparata*> job{nullptr};
  std::atomic<int> started{0};
  HeldJob() {
    plovit::imagery::TProcesareSeparata::RunStartHook = [this](plovit::imagery::TProcesareSeparata* j) {
      if (started.fetch_add(1) > 0) return;
      job.store(j);
      entered.release();
      freed.acquire();
    };
  }
  ~HeldJob() {
    Free();
    plovit::imagery::StopJobAndWait(nullptr, 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plovit::imagery::TProcesareSeparata::RunStartHook = nullptr;
  }
  HeldJob(const HeldJob&) = delete;
  HeldJob& operator=(const HeldJob&) = delete;
  bool Entered() { return entered.tryAcquire(1, 30000); }
  void Free() {
    if (freed.available() == 0) freed.release();
  }
  // Serves events until the job has ended and was deleted (at most 30 s).
  static bool Left(const QPointer<plovit::imagery::TProcesareSeparata>& job) {
    QElapsedTimer t;
    t.start();
    while (job && t.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return job.isNull();
  }
};
