// A second process for the tests of the window message bus and of named
// mutexes. It ends when its standard input closes.
//
//   platform_bus_peer window CLASS [CODE=ANSWER ...] [--call-back IN OUT]
//     registers a window of the class, prints "HANDLE <n>", then for every
//     message prints "MSG <code> <byte count> <text as UTF-8>" and answers as
//     scripted (0 for other codes). With --call-back, a message of code IN is
//     answered only after sending code OUT (text "back") to its sender: the
//     answer is then that send's answer + 1000, or -1 when it failed.
//     With --no-stdin it ends only when killed.
//   platform_bus_peer mutex NAME
//     creates the named mutex and prints "READY".
//   platform_bus_peer restart CLASS
//     starts itself again as "window CLASS --no-stdin" and ends.
#include "InstanceMutex.h"
#include "WinFctSys.h"
#include "WindowBus.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <map>
#include <unistd.h>

using namespace plovit;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A restarted peer inherits an output pipe whose reader may be gone.
  std::signal(SIGPIPE, SIG_IGN);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;

  if (args[1] == QLatin1String("restart")) {
    if (!RestartProgram({QStringLiteral("window"), args[2], QStringLiteral("--no-stdin")})) return 1;
    return app.exec();  // ends at once: the restart quits the event loop
  }

  QSocketNotifier stdinWatch(0, QSocketNotifier::Read);
  stdinWatch.setEnabled(!args.contains(QStringLiteral("--no-stdin")));
  QObject::connect(&stdinWatch, &QSocketNotifier::activated, [&] {
    char buf[256];
    if (::read(0, buf, sizeof buf) <= 0) app.quit();
  });

  std::unique_ptr<BusWindow> window;
  std::unique_ptr<NamedMutex> mutex;
  std::map<quint64, qint64> answers;
  quint64 callBackIn = 0, callBackOut = 0;
  if (args[1] == QLatin1String("window")) {
    for (int i = 3; i < args.size(); ++i) {
      if (args[i] == QLatin1String("--call-back") && i + 2 < args.size()) {
        callBackIn = args[i + 1].toULongLong();
        callBackOut = args[i + 2].toULongLong();
        i += 2;
      } else {
        const auto parts = args[i].split(QLatin1Char('='));
        if (parts.size() == 2) answers[parts[0].toULongLong()] = parts[1].toLongLong();
      }
    }
    QString error;
    window = BusWindow::Register(args[2], QStringLiteral("peer"), &error);
    if (!window) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    BusWindow* self = window.get();
    window->SetHandler([&, self](const CopyDataMessage& m) -> qint64 {
      std::printf("MSG %llu %u %s\n", static_cast<unsigned long long>(m.code), m.byteCount,
                  m.text.toUtf8().constData());
      std::fflush(stdout);
      if (callBackIn != 0 && m.code == callBackIn) {
        const SendResult r = SendCopyData(m.sender, self->Handle(), callBackOut, QStringLiteral("back"));
        return r.delivered ? r.answer + 1000 : -1;
      }
      const auto it = answers.find(m.code);
      return it == answers.end() ? 0 : it->second;
    });
    std::printf("HANDLE %llu\n", static_cast<unsigned long long>(window->Handle()));
  } else if (args[1] == QLatin1String("mutex")) {
    QString error;
    mutex = NamedMutex::Create(args[2], &error);
    if (!mutex) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
    std::printf("READY\n");
  } else {
    return 2;
  }
  std::fflush(stdout);
  return app.exec();
}
