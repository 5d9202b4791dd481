// The simulated CAD (cadsim) as another process on a test's private bus, for
// the tests of the CAD link and of the frame.
#pragma once

#include "WindowBus.h"

#include <PlovitTest.h>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

namespace plovit::test {

// The simulated CAD as another process on the test's bus, its main window
// titled as the test asks; what it is asked to do goes to its transcript.
class CadHostProcess {
 public:
  CadHostProcess(const QTemporaryDir& dir, const QString& title) : transcript_(dir.filePath("cadsim.txt")) {
    host_.start(BinDir() + "/cadsim", {"--log", dir.filePath("cad.log"), "--title", title, "--transcript",
                                       transcript_, "--timeout", "60"});
    if (!host_.waitForStarted(10000)) return;
    while (!host_.canReadLine())
      if (!host_.waitForReadyRead(10000)) return;
    const QByteArray line = host_.readLine().trimmed();
    if (line.startsWith("HANDLE ")) handle_ = line.mid(7).toULongLong();
  }
  ~CadHostProcess() {
    host_.terminate();
    host_.waitForFinished(5000);
  }
  WindowHandle Handle() const { return handle_; }
  QRect Rect() const { return BusWindowInfo(handle_)->normalRect; }
  QString Transcript() const {
    QFile f(transcript_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

 private:
  QString transcript_;
  QProcess host_;
  WindowHandle handle_ = 0;
};

}  // namespace plovit::test
