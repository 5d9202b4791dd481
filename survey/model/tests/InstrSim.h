// The instrument simulator (instrsim.py) on the far end of a pty pair, for
// the tests of receiving and sending.
#pragma once

#include "PtyPair.h"
#include "PlovitTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <functional>
#include <memory>

namespace plovit::test {

class InstrSim {
 public:
  // play: FILE [--split N] [--pause-ms MS] [--pause-after K];
  // record: OUT [--ack] [--expect COUNT] [--idle-ms MS].
  InstrSim(const PtyPair& pair, const QStringList& args) {
    FProc.setProcessChannelMode(QProcess::SeparateChannels);
    FProc.start(QStringLiteral("python3"),
                QStringList{SourceDir() + QStringLiteral("/survey/model/tests/instrsim.py"), pair.Far()} + args);
    FProc.waitForStarted(5000);
    FReady = WaitFor(QStringLiteral("ready"));
  }
  bool Ready() const { return FReady; }
  ~InstrSim() {
    if (FProc.state() != QProcess::NotRunning) {
      FProc.closeWriteChannel();
      FProc.terminate();
      if (!FProc.waitForFinished(3000)) {
        FProc.kill();
        FProc.waitForFinished(3000);
      }
    }
  }
  // Processes events until the simulator printed word (bounded).
  bool WaitFor(const QString& word, int timeoutMs = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      FOut += FProc.readAllStandardOutput();
      if (FOut.contains(word.toUtf8())) return true;
      if (FProc.state() == QProcess::NotRunning) {
        FOut += FProc.readAllStandardOutput();
        return FOut.contains(word.toUtf8());
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      FProc.waitForReadyRead(5);
    }
    return false;
  }
  QString Said() { return QString::fromUtf8(FOut + FProc.readAllStandardError()); }

 private:
  QProcess FProc;
  QByteArray FOut;
  bool FReady = false;
};

// Processes events until done() holds (bounded).
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline QByteArray ReadAllOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace plovit::test
