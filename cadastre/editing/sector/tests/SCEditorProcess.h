// Sector editors in processes of their own for the tests of the messages
// between editor windows: "Plovit /SC file" started offscreen from a private
// program folder (the built program's files linked there, Romanian, every
// register beside it so that the start shows no message), sharing the test's
// runtime folder and so its window bus. Every wait is bounded and ends on a
// condition; the process is always ended (terminate, then kill) when the
// object goes, whatever the test did.
#pragma once

#include "EditingNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "FreshProgramFolder.h"
#include "RegistersFixture.h"
#include "SirutaVUD.h"
#include "WindowBus.h"

namespace plovit::cadastre::editing::sctest {

// The program folder: the built program's files (hard links where the file
// system allows, else copies), a settings file naming the Romanian language,
// the three registers of the test fixture in place of the shipped ones.
// False with the reason.
inline bool MakeProgramDir(const QString& prog, QString* why) {
  QString failed;
  test::TFreshFolder how;
  how.link = true;
  if (!test::CopyFreshProgramFolder(prog, &failed, how)) {
    if (why) *why = "cannot copy " + failed;
    return false;
  }
  QFile ini(QDir(prog).filePath("Plovit.ini"));
  if (!ini.open(QIODevice::WriteOnly) || ini.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n") <= 0) {
    if (why) *why = "cannot write Plovit.ini";
    return false;
  }
  const QString regs = test::RegistersFixtureDir();
  if (regs.isEmpty()) {
    if (why) *why = "the registers fixture could not be written";
    return false;
  }
  for (const char16_t* name : {cadastre::kSirutaFileName, cadastre::kCodPostFileName, cadastre::kOcpiInfoFileName}) {
    const QString n = QString::fromUtf16(name);
    // The fixture's register stands in for the shipped one of that name.
    QFile::remove(QDir(prog).filePath(n));
    if (!QFile::copy(regs + "/utf16/" + n, QDir(prog).filePath(n))) {
      if (why) *why = "cannot copy the register " + n;
      return false;
    }
  }
  return true;
}

class TSCEditorProcess {
 public:
  TSCEditorProcess() = default;
  TSCEditorProcess(const TSCEditorProcess&) = delete;
  TSCEditorProcess& operator=(const TSCEditorProcess&) = delete;
  ~TSCEditorProcess() { Stop(); }

  // Starts the editor on file and waits (at most timeoutMs) for its window
  // on the bus to answer 10018 for the file with 10014, asked from `asker`.
  // The window's handle; 0 with the reason in why (the process output
  // included) when it did not come.
  WindowHandle Start(const QString& prog, const QString& file, WindowHandle asker, QString* why,
                     int timeoutMs = 60000) {
    std::vector<WindowHandle> before;
    for (const WindowInfo& w : EnumBusWindows()) before.push_back(w.handle);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PLOVIT_LANGUAGE_CHOICE", "");
    FProc.setProcessEnvironment(env);
    FProc.setProcessChannelMode(QProcess::MergedChannels);
    // A process group of its own, as a test may stop the editor (SIGSTOP):
    // a stopped process in the group of the test run is sent SIGHUP when
    // that group loses its last tie to the session.
    FProc.setChildProcessModifier([] { ::setpgid(0, 0); });
    FProc.start(QDir(prog).filePath("Plovit"), {"/SC", file});
    if (!FProc.waitForStarted(20000)) {
      if (why) *why = "Plovit did not start: " + FProc.errorString();
      return 0;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && FProc.state() == QProcess::Running) {
      if (!FWin)
        for (const WindowInfo& w : EnumBusWindows())
          if (w.className == QLatin1String("TFormRidAV") && w.pid == FProc.processId() &&
              std::find(before.begin(), before.end(), w.handle) == before.end())
            FWin = w.handle;
      if (FWin && SendCopyData(FWin, asker, 10018, file, 2000).answer == 10014) return FWin;
      ProcessBusMessages(100);
    }
    if (why)
      *why = QStringLiteral("the editor's window did not come for %1 (window %2): %3")
                 .arg(file)
                 .arg(FWin)
                 .arg(QString::fromUtf8(FProc.readAll()));
    Stop();
    return 0;
  }
  WindowHandle Window() const { return FWin; }
  qint64 Pid() const { return FProc.processId(); }
  QString Output() { return QString::fromUtf8(FProc.readAll()); }
  void Stop() {
    if (FProc.state() != QProcess::NotRunning) {
      FProc.terminate();
      if (!FProc.waitForFinished(10000)) {
        FProc.kill();
        FProc.waitForFinished(10000);
      }
    }
    FWin = 0;
  }

 private:
  QProcess FProc;
  WindowHandle FWin = 0;
};

// A shell script run under a real X server of its own (Xvfb) with a window
// manager (openbox started first), without waiting for it: the test meets the script through
// files of a folder (the script writes one when a step is done, the test
// writes one to let the script go on) while this process keeps serving its
// bus windows. A program the script starts writes its process number as a
// line of the file "pids"; they are all killed when the object goes, after
// the script was let end ("done") or was killed.
class TXvfbScript {
 public:
  ~TXvfbScript() { Stop(); }
  bool Start(const QString& script, const QString& dir) {
    FDir = dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("PLOVIT_LANGUAGE_CHOICE", "");
    FProc.setProcessChannelMode(QProcess::MergedChannels);
    // A process group of its own, so that everything the script started
    // goes with it.
    FProc.setChildProcessModifier([] { ::setpgid(0, 0); });
    // An X server of the script's own (it picks a free display itself, so
    // that tests running side by side never share one), the window manager
    // owning its screen before the script goes on.
    FX = std::make_unique<test::TXServer>(QStringLiteral("-screen 0 1600x1200x24"));
    if (!FX->Ok()) {
      FError = FX->Error();
      return false;
    }
    for (const QString& kv : FX->Env()) env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    FProc.setProcessEnvironment(env);
    FProc.start("sh", {"-c", test::ShellWaits() + QStringLiteral("pl_openbox || exit 1; ") + script +
                                 QStringLiteral("; kill $wm 2>/dev/null; exit 0")});
    return FProc.waitForStarted(20000);
  }
  // The text of the file the script writes at a step (empty when it did not
  // come within ms or the script ended first), serving the bus meanwhile.
  QString WaitFile(const QString& name, int ms) {
    const QString path = QDir(FDir).filePath(name);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && QFileInfo(path).size() == 0 && FProc.state() == QProcess::Running) {
      FProc.waitForFinished(100);
      ProcessBusMessages(0);
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
  }
  // Lets the script go on past its wait for the file.
  void Touch(const QString& name) {
    QFile f(QDir(FDir).filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write("1");
  }
  QString Output() { return FError + QString::fromUtf8(FProc.readAll()); }
  void Stop() {
    if (FProc.state() != QProcess::NotRunning) {
      Touch("done");
      const pid_t group = pid_t(FProc.processId());
      const bool ended = FProc.waitForFinished(20000);
      // Whatever is left of the group (the X server, a stuck program).
      if (group > 1) ::kill(-group, SIGKILL);
      if (!ended) FProc.waitForFinished(10000);
    }
    QFile pids(QDir(FDir).filePath("pids"));
    if (!FDir.isEmpty() && pids.open(QIODevice::ReadOnly))
      for (const QByteArray& l : pids.readAll().split('\n'))
        if (const int pid = l.trimmed().toInt(); pid > 1) ::kill(pid_t(pid), SIGKILL);
    FX.reset();
  }

 private:
  QProcess FProc;
  QString FDir, FError;
  std::unique_ptr<test::TXServer> FX;
};

}  // namespace plovit::cadastre::editing::sctest

// The windows' tests reach these helpers under their own namespace.
namespace plovit::cadastre::gui::sctest {
using namespace plovit::cadastre::editing::sctest;
}  // namespace plovit::cadastre::gui::sctest
