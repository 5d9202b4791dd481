// cadsim: the simulated CAD host (first cut).
//
//   cadsim --log FILE [--scenario FILE] [--timeout SECONDS] [--class NAME] [--title TEXT]
//
// Registers the CAD main window (class "CadsimMainWindow" unless --class
// names another) on the window message bus, prints "HANDLE <number>" on
// standard output, logs every copy-data message to FILE and answers it from
// the scenario. Ends on SIGTERM, SIGINT or SIGHUP, or after --timeout seconds,
// removing its window from the bus; exit code 0, 1 when it cannot start,
// 2 for wrong arguments.
#include "CadSim.h"
#include "WindowBus.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace plovit;

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

int Usage(const char* problem) {
  std::fprintf(stderr, "cadsim: %s\nusage: cadsim --log FILE [--scenario FILE] [--timeout SECONDS] "
                       "[--class NAME] [--title TEXT]\n", problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString logPath, scenarioPath, className = QString::fromLatin1(cadsim::kCadMainWindowClass);
  QString title = QStringLiteral("cadsim");
  double timeoutSeconds = 0;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i + 1 >= args.size()) return Usage("missing value after an option");
    const QString value = args[++i];
    if (a == QLatin1String("--log")) logPath = value;
    else if (a == QLatin1String("--scenario")) scenarioPath = value;
    else if (a == QLatin1String("--class")) className = value;
    else if (a == QLatin1String("--title")) title = value;
    else if (a == QLatin1String("--timeout")) {
      bool ok = false;
      timeoutSeconds = value.toDouble(&ok);
      if (!ok || timeoutSeconds <= 0) return Usage("--timeout wants a positive number of seconds");
    } else {
      return Usage("unknown option");
    }
  }
  if (logPath.isEmpty()) return Usage("--log is required");
  if (className.isEmpty()) return Usage("--class wants a name");

  cadsim::Scenario scenario;
  if (!scenarioPath.isEmpty()) {
    QFile f(scenarioPath);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cadsim: cannot read the scenario %s\n", qPrintable(scenarioPath));
      return 1;
    }
    QString error;
    if (!scenario.Parse(QString::fromUtf8(f.readAll()), &error)) {
      std::fprintf(stderr, "cadsim: %s\n", qPrintable(error));
      return 1;
    }
  }
  QFile log(logPath);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cadsim: cannot write the log %s\n", qPrintable(logPath));
    return 1;
  }

  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return 1;
  QSocketNotifier signalWatch(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&signalWatch, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);

  QString error;
  auto window = BusWindow::Register(className, title, &error);
  if (!window) {
    std::fprintf(stderr, "cadsim: cannot register the window: %s\n", qPrintable(error));
    return 1;
  }
  window->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    log.write(cadsim::LogLine(m.code, m.text) + '\n');
    log.flush();
    return scenario.Answer(m.code);
  });
  if (timeoutSeconds > 0) QTimer::singleShot(static_cast<int>(timeoutSeconds * 1000), &app, &QCoreApplication::quit);

  std::printf("HANDLE %llu\n", static_cast<unsigned long long>(window->Handle()));
  std::fflush(stdout);
  const int rc = app.exec();
  window.reset();
  log.close();
  return rc;
}
