// The second process of the bus and mutex tests (platform_bus_peer), with a
// private runtime folder for each test.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace plovit::test {

// Points the runtime folder of this process (and of the processes it starts)
// to a fresh private folder for the lifetime of the object.
class PrivateRuntime {
 public:
  PrivateRuntime() {
    qputenv("PLOVIT_RUNTIME_DIR", dir_.path().toLocal8Bit());
    qunsetenv("PLOVIT_BUS_DIR");
  }
  ~PrivateRuntime() { qunsetenv("PLOVIT_RUNTIME_DIR"); }
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

class Peer {
 public:
  ~Peer() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
  // Starts the peer and returns its first line ("" when it gave none).
  QString Start(const QStringList& args) {
    proc_.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_bus_peer"));
    proc_.setArguments(args);
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A process group of its own: a test stops the peer (SIGSTOP) to play a
    // hung receiver, and a stopped process in the group of the test run is
    // sent SIGHUP, which ends it, when that group loses its last tie to the
    // session (the shell or job that started the run ends meanwhile).
    proc_.setChildProcessModifier([] { ::setpgid(0, 0); });
    proc_.start();
    if (!proc_.waitForStarted(10000)) return {};
    return ReadLine();
  }
  QString ReadLine(int timeoutMs = 10000) {
    while (!proc_.canReadLine()) {
      if (!proc_.waitForReadyRead(timeoutMs)) return {};
    }
    return QString::fromUtf8(proc_.readLine()).trimmed();
  }
  qint64 Pid() const { return proc_.processId(); }
  // Ends the peer as a user would (it unregisters its window).
  bool Stop() {
    proc_.closeWriteChannel();
    return proc_.waitForFinished(10000) && proc_.exitCode() == 0;
  }
  // Kills it without a chance to clean up.
  void Kill() {
    proc_.kill();
    proc_.waitForFinished(10000);
  }
  QProcess& Process() { return proc_; }

 private:
  QProcess proc_;
};

}  // namespace plovit::test
