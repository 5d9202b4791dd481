// A python3 peer whose rounds take turns with ours: its process is started
// once and set up before any clock (it prints "ready" when it is), then runs
// one round for each line it is sent and prints that round's time on a line
// of its own; once its input ends it prints what it found. A load that comes
// and goes during a bench then meets both sides alike, where three rounds
// of ours followed by three of the peer's could each meet another load.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "BenchTable.h"

namespace plovit::bench {

class TTurnPeer {
 public:
  // The script started on the peers' interpreter with its arguments; false
  // (with why on stderr) when it did not start or set itself up.
  bool Start(const QString& script, const QStringList& args) {
    FProcess.start(QString::fromLatin1(PeerPython()), QStringList{script} + args);
    if (!FProcess.waitForStarted(60000) || Line() != "ready") {
      std::fprintf(stderr, "the python3 peer did not start: %s\n", FProcess.readAllStandardError().constData());
      return false;
    }
    return true;
  }
  // One round of the peer, its time added to rounds; false when it gave none.
  bool Round(TRounds& rounds) {
    FProcess.write("go\n");
    bool ok = false;
    const double t = Line().toDouble(&ok);
    if (ok) rounds.Add(t);
    else std::fprintf(stderr, "the python3 peer gave no time: %s\n", FProcess.readAllStandardError().constData());
    return ok;
  }
  // What the peer prints once its input ends, line by line.
  QStringList Finish() {
    FProcess.closeWriteChannel();
    FProcess.waitForFinished(600000);
    QStringList lines;
    while (FProcess.canReadLine()) lines << QString::fromUtf8(FProcess.readLine()).trimmed();
    if (FProcess.exitStatus() != QProcess::NormalExit || FProcess.exitCode() != 0)
      std::fprintf(stderr, "the python3 peer failed: %s\n", FProcess.readAllStandardError().constData());
    return lines;
  }

 private:
  QByteArray Line() {
    while (!FProcess.canReadLine())
      if (!FProcess.waitForReadyRead(600000)) return {};
    return FProcess.readLine().trimmed();
  }
  QProcess FProcess;
};

}  // namespace plovit::bench
