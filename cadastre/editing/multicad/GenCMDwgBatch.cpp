#include "GenCMDwgBatch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <algorithm>

#include "GenCMBatch.h"
#include "MyIniFis.h"

namespace plovit::cadastre::editing {

int CMCadWaitLimitMs(const QString& optFile, int givenMs) {
  if (givenMs > 0) return givenMs;
  return 1000 * std::max(1, IniReadValue(optFile, QStringLiteral("GenCM settings"), QStringLiteral("CadWaitSec"),
                                         kCMCadWaitDefaultSec)
                                .toInt());
}

TCMWaitEnd WaitCadAnswerCM(const std::function<bool()>& answered, const std::function<bool()>& running,
                           const std::function<void(int ms)>& pump, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (running && !running()) return TCMWaitEnd::Stopped;
    if (answered && answered()) return TCMWaitEnd::Answered;
    const qint64 left = qint64(limitMs) - clock.elapsed();
    if (left <= 0) return TCMWaitEnd::TimedOut;
    const int step = int(std::min<qint64>(left, kCMCadWaitStepMs));
    if (pump) pump(step);
  }
}

void ServeUntilEndedCM(const bool& ended) {
  if (ended) return;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (ended) loop.quit();
  });
  poll.start(20);
  loop.exec();
}

int TCMDrawBatch::Count(TCMDrawEnd e) const {
  return int(std::count_if(Jobs.begin(), Jobs.end(), [e](const TCMDrawJobEnd& j) { return j.End == e; }));
}

TCMDrawBatch RunDrawBatchCM(const std::vector<TCMDrawJob>& jobs, const QString& templateFile, int waitLimitMs,
                            const TCMDrawLink& link) {
  TCMDrawBatch b;
  const auto running = [&link] { return !link.Running || link.Running(); };
  for (size_t i = 0; i < jobs.size(); ++i) {
    const TCMDrawJob& job = jobs[i];
    if (job.Dwg.isEmpty()) continue;
    if (link.Progress) link.Progress(int(i), job);
    if (link.Pump) link.Pump(0);
    if (!running()) {
      b.Stopped = true;
      break;
    }
    TCMDrawJobEnd end{job, TCMDrawEnd::Saved, {}};
    const auto done = [&](TCMDrawEnd e, const QString& why = {}) {
      end.End = e;
      end.Why = why;
      b.Jobs.push_back(end);
    };
    // The row is read before any file is made: a row that fails leaves everything.
    if (link.RowLoads && !link.RowLoads(job)) {
      done(TCMDrawEnd::NotLoaded);
      continue;
    }
    if (QFileInfo::exists(job.Dwg) && link.AskOverwrite) {
      const int a = link.AskOverwrite(job.Dwg);
      if (a == 2) {
        b.Cancelled = true;
        break;
      }
      if (a != 6) {
        done(TCMDrawEnd::Declined);
        continue;
      }
    }
    TCMRowDrawing drawing;
    if (!drawing.Prepare(templateFile, job.Dwg)) {
      b.Failed = drawing.Why();
      break;
    }
    if (link.OpenInCad && !link.OpenInCad(job, drawing.WorkFile())) {
      if (!running()) {  // stopped while the CAD was opening it
        b.Stopped = true;
        break;
      }
      done(TCMDrawEnd::NotOpened);
      continue;
    }
    if (link.ClearAnswer) link.ClearAnswer();
    if (link.Send && !link.Send(job, drawing.WorkFile())) {
      done(TCMDrawEnd::NothingSent);
      continue;
    }
    // An answer counts once the copy was written: a late answer of an
    // earlier drawing is dropped and the wait goes on.
    const auto answered = [&] {
      if (!link.Answered || !link.Answered()) return false;
      if (drawing.Changed()) return true;
      if (link.ClearAnswer) link.ClearAnswer();
      return false;
    };
    const TCMWaitEnd w = WaitCadAnswerCM(answered, running, link.Pump, waitLimitMs);
    if (w == TCMWaitEnd::Stopped) {
      b.Stopped = true;
      break;
    }
    if (w == TCMWaitEnd::TimedOut) {
      done(TCMDrawEnd::TimedOut);
      if (link.GoOnAfterTimeout && !link.GoOnAfterTimeout(job)) {
        b.Ended = true;
        break;
      }
      continue;
    }
    if (!drawing.Commit()) {
      done(TCMDrawEnd::NotReplaced, drawing.Why());
      continue;
    }
    ++b.Saved;
    done(TCMDrawEnd::Saved);
  }
  return b;
}

quint64 PickOpenedCadWindowCM(const std::vector<quint64>& before, const std::vector<quint64>& now, qint64 elapsedMs,
                              int graceMs) {
  for (quint64 w : now)
    if (std::find(before.begin(), before.end(), w) == before.end()) return w;
  return !now.empty() && elapsedMs >= graceMs ? now.front() : 0;
}

void TCMCadAnswers::Await(quint64 window, quint64 request) {
  FWindow = window;
  FRequest = request;
  FAwaiting = true;
}

bool TCMCadAnswers::Take(quint64 sender, quint64 request, QString* why) const {
  if (!FAwaiting) return true;
  if (FWindow != 0 && sender != 0 && sender != FWindow) {
    if (why)
      *why = QStringLiteral("an answer of the CAD window %1 was ignored: the drawing awaited is in window %2")
                 .arg(sender)
                 .arg(FWindow);
    return false;
  }
  if (FRequest != 0 && request != 0 && request != FRequest) {
    if (why)
      *why = QStringLiteral("a late answer of the CAD window %1 (to request %2) was ignored: the drawing awaited is "
                            "request %3")
                 .arg(sender)
                 .arg(request)
                 .arg(FRequest);
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre::editing
