// PtyPair: two linked pseudo-terminals made by socat for the tests of the
// serial link. The program opens Near(); the instrument simulator
// (survey/model/tests/instrsim.py) or the test itself opens Far(). Both
// links lie in the test's own folder; the pair ends with the object.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QThread>

namespace plovit::test {

class PtyPair {
 public:
  explicit PtyPair(const QString& folder)
      : FNear(QDir(folder).filePath(QStringLiteral("instr-near"))),
        FFar(QDir(folder).filePath(QStringLiteral("instr-far"))) {
    FSocat.setProcessChannelMode(QProcess::MergedChannels);
    FSocat.start(QStringLiteral("socat"),
                 {QStringLiteral("-d"), QStringLiteral("-d"),
                  QStringLiteral("pty,raw,echo=0,link=") + FNear,
                  QStringLiteral("pty,raw,echo=0,link=") + FFar});
    if (!FSocat.waitForStarted(5000)) return;
    // Both links exist once socat has made the ptys (bounded wait).
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
      if (QFileInfo::exists(FNear) && QFileInfo::exists(FFar)) {
        FReady = true;
        break;
      }
      if (FSocat.state() == QProcess::NotRunning) break;
      QThread::msleep(10);
    }
  }
  ~PtyPair() {
    if (FSocat.state() != QProcess::NotRunning) {
      FSocat.terminate();
      if (!FSocat.waitForFinished(3000)) {
        FSocat.kill();
        FSocat.waitForFinished(3000);
      }
    }
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ready() const { return FReady; }
  // What socat said (for a failed start).
  QString Log() { return QString::fromLocal8Bit(FSocat.readAll()); }
  const QString& Near() const { return FNear; }
  const QString& Far() const { return FFar; }

 private:
  QString FNear, FFar;
  QProcess FSocat;
  bool FReady = false;
};

}  // namespace plovit::test
