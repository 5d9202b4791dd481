// cadsim: the simulated CAD host.
//
// On the window bus (the default):
//   cadsim --log FILE [--scenario FILE] [--timeout SECONDS] [--class NAME] [--title TEXT]
//          [--drawing DXF] [--save DXF] [--transcript FILE] [--exchange FILE]
//          [--drawents SCRIPT] [--activex] [--product NAME] [--step-limit N] [--plugin FILE]
// Registers the CAD main window (class "CadsimMainWindow" unless --class
// names another) on the window message bus, prints "HANDLE <number>" on
// standard output, logs every copy-data message to FILE and answers it from
// the scenario. A code-1 text is then run as typed input on the drawing
// (--drawing is read at start); what the session does (commands, errors,
// answers) goes to the transcript and to standard error; so do the moves,
// activations and restacking of the main window that other programs ask for. Ends on SIGTERM,
// SIGINT or SIGHUP (SIGTERM comes too when the process that started it ends),
// or after --timeout seconds, removing its window from the
// bus and saving the drawing to --save; exit code 0, 1 when it cannot start,
// 2 for wrong arguments.
//
// Batch:
//   cadsim --batch [--drawing DXF] [--dxf OUT] [--dump OUT] [--log FILE]
//          [--scenario FILE] [--exchange FILE] [--activex] [--product NAME]
//          [--cad-version N] [--step-limit N] [--plugin FILE]
//          [--opened-after N --opened-as FILE] SCRIPT...
// --product and --cad-version name the CAD product and its version (ACADVER,
// VERNUM; "cadsim" and "24.0" unless given).
// --plugin loads a plug-in build (plugin/PLV*.so) as the CAD loads it: its
// LISP functions replace cadsim's own stand-ins, copy-data on the main window
// runs through its window procedure once it installs one.
// --opened-as makes the drawing, after the first N scripts (--opened-after,
// 0 unless given), count as the file FILE just opened: unmodified, saved there.
// Runs the scripts in turn on the drawing, then writes the DXF and the dump;
// the log gets the session's lines (also on standard error). Exit code 0, 3
// when a script had an error or a file could not be written, 1 when it cannot
// start, 2 for wrong arguments.
#include "CadSim.h"
#include "PluginHost.h"
#include "Session.h"
#include "WindowBus.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>
#include <sys/prctl.h>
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
  std::fprintf(stderr,
               "cadsim: %s\nusage: cadsim --log FILE [--scenario FILE] [--timeout SECONDS] [--class NAME] [--title TEXT]\n"
               "              [--drawing DXF] [--save DXF] [--transcript FILE] [--exchange FILE] [--drawents SCRIPT]\n"
               "              [--activex] [--product NAME] [--step-limit N] [--plugin FILE]\n"
               "       cadsim --batch [--drawing DXF] [--dxf OUT] [--dump OUT] [--log FILE] [--scenario FILE]\n"
               "              [--exchange FILE] [--activex] [--product NAME] [--cad-version N] [--step-limit N] [--plugin FILE]\n"
               "              [--opened-after N --opened-as FILE] SCRIPT...\n",
               problem);
  return 2;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The command line's options.
struct CadsimArgs {
  QString logPath, scenarioPath, pluginPath, className = QString::fromLatin1(cadsim::kCadMainWindowClass);
  QString title = QStringLiteral("cadsim");
  QString drawing, savePath, transcriptPath, dxfOut, dumpOut, openedAs;
  long long openedAfter = 0;
  QStringList scripts;
  bool batch = false;
  long long stepLimit = 0;
  double timeoutSeconds = 0;
  cadsim::SessionOptions opt;
};

// Reads the options; 0 when they are good, else the exit code after the usage.
int ParseArgs(const QStringList& args, CadsimArgs& o) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--batch")) {
      o.batch = true;
      continue;
    }
    if (a == QLatin1String("--activex")) {
      o.opt.activeX = true;
      continue;
    }
    if (!a.startsWith(QLatin1String("--"))) {
      if (!o.batch) return Usage("scripts are given only with --batch");
      o.scripts << a;
      continue;
    }
    if (i + 1 >= args.size()) return Usage("missing value after an option");
    const QString value = args[++i];
    if (a == QLatin1String("--log")) o.logPath = value;
    else if (a == QLatin1String("--scenario")) o.scenarioPath = value;
    else if (a == QLatin1String("--class")) o.className = value;
    else if (a == QLatin1String("--title")) o.title = value;
    else if (a == QLatin1String("--drawing")) o.drawing = value;
    else if (a == QLatin1String("--save")) o.savePath = value;
    else if (a == QLatin1String("--transcript")) o.transcriptPath = value;
    else if (a == QLatin1String("--dxf")) o.dxfOut = value;
    else if (a == QLatin1String("--dump")) o.dumpOut = value;
    else if (a == QLatin1String("--exchange")) o.opt.exchangeFile = value;
    else if (a == QLatin1String("--drawents")) o.opt.drawEntsScript = value;
    else if (a == QLatin1String("--product")) o.opt.product = value;
    else if (a == QLatin1String("--cad-version")) o.opt.version = value;
    else if (a == QLatin1String("--plugin")) o.pluginPath = value;
    else if (a == QLatin1String("--opened-as")) o.openedAs = value;
    else if (a == QLatin1String("--opened-after")) {
      bool ok = false;
      o.openedAfter = value.toLongLong(&ok);
      if (!ok || o.openedAfter < 0) return Usage("--opened-after wants a number of scripts");
    }
    else if (a == QLatin1String("--step-limit")) {
      bool ok = false;
      o.stepLimit = value.toLongLong(&ok);
      if (!ok || o.stepLimit <= 0) return Usage("--step-limit wants a positive number");
    } else if (a == QLatin1String("--timeout")) {
      bool ok = false;
      o.timeoutSeconds = value.toDouble(&ok);
      if (!ok || o.timeoutSeconds <= 0) return Usage("--timeout wants a positive number of seconds");
    } else {
      return Usage("unknown option");
    }
  }
  if (!o.batch && o.logPath.isEmpty()) return Usage("--log is required");
  if (o.batch && o.scripts.isEmpty()) return Usage("--batch wants at least one script");
  if (o.className.isEmpty()) return Usage("--class wants a name");
  return 0;
}

// The scenario file, when one is given; false (said on standard error) when unreadable.
bool ReadScenario(const QString& scenarioPath, cadsim::Scenario& scenario) {
  if (!scenarioPath.isEmpty()) {
    QFile f(scenarioPath);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cadsim: cannot read the scenario %s\n", qPrintable(scenarioPath));
      return false;
    }
    QString error;
    if (!scenario.Parse(QString::fromUtf8(f.readAll()), &error)) {
      std::fprintf(stderr, "cadsim: %s\n", qPrintable(error));
      return false;
    }
  }
  return true;
}

// Batch: runs the scripts in turn, then writes the DXF and the dump; the exit code.
int RunBatch(const CadsimArgs& o, cadsim::Session& session) {
  bool ok = true;
  // After the first scripts the drawing may count as a file just opened.
  const auto markOpened = [&](long long done) {
    if (o.openedAs.isEmpty() || done != o.openedAfter) return;
    session.dwg.path = o.openedAs;
    session.dbmodMark = session.dwg.NextHandle();
  };
  long long done = 0;
  markOpened(done);
  for (const QString& s : o.scripts) {
    session.commandOutput.clear();
    session.Log(QStringLiteral("run ") + s);
    ok = session.RunFile(s) && ok;
    if (!session.commandOutput.isEmpty()) session.Log(QStringLiteral("output: ") + session.commandOutput);
    if (session.CommandActive()) {
      session.Log(QStringLiteral("a command waits for input at the end of ") + s);
      session.CancelCommand();
    }
    markOpened(++done);
  }
  if (!o.dxfOut.isEmpty()) {
    QString error;
    if (!session.SaveDxf(o.dxfOut, &error)) {
      session.Log(error);
      ok = false;
    }
  }
  if (!o.dumpOut.isEmpty() && !WriteFile(o.dumpOut, session.Dump().toUtf8())) {
    session.Log(QStringLiteral("cannot write the dump ") + o.dumpOut);
    ok = false;
  }
  return ok && session.Errors() == 0 ? 0 : 3;
}

// The bus side's state: the typed inputs waiting to run, the loaded scripts
// held, and the answers still to be sent or sent, per command.
struct BusState {
  BusState(cadsim::Session& s, cadsim::Scenario& sc) : session(s), scenario(sc) {}
  cadsim::Session& session;
  cadsim::Scenario& scenario;
  std::deque<QString> typed;
  bool running = false;
  int loadsRun = 0, loadsCome = 0, holding = 0, waiting = 0;
  QDeadlineTimer holdEnd;
  std::map<QString, int> unsent, sent;  // per command: answers still to be sent, answers sent
  std::map<int, std::vector<std::function<void()>>> onScriptCome;  // answers waiting for the n-th script
  std::function<void()> runTyped;
  static bool isLoad(const QString& text) { return text.trimmed().startsWith(QLatin1String("(load"), Qt::CaseInsensitive); }
};

// Typed input runs after the message is acknowledged, in the order it came;
// a loaded script the scenario holds waits its time (or for a command's
// answer to be sent), and what came after it waits behind it.
void SetUpTypedInput(BusState& st) {
  st.runTyped = [&st] {
    if (st.running) return;
    st.running = true;
    while (!st.typed.empty()) {
      const QString text = st.typed.front();
      if (st.isLoad(text)) {
        const int n = st.loadsRun + 1;
        if (const auto h = st.scenario.holds.find(n); h != st.scenario.holds.end()) {
          if (st.holding != n) {
            st.holding = n;
            st.holdEnd = QDeadlineTimer(h->second);
            st.session.Log(QStringLiteral("script %1 held %2 ms").arg(n).arg(h->second));
            QTimer::singleShot(h->second, st.runTyped);
          }
          if (!st.holdEnd.hasExpired()) {
            st.running = false;
            return;
          }
        }
        if (const auto u = st.scenario.holdsUntil.find(n); u != st.scenario.holdsUntil.end()) {
          if (st.sent[u->second] == 0 || st.unsent[u->second] > 0) {
            if (st.waiting != n) st.session.Log(QStringLiteral("script %1 held until %2 has answered").arg(n).arg(u->second));
            st.waiting = n;
            st.running = false;
            return;  // run again by the answer's sending
          }
          if (st.waiting == n) st.session.Log(QStringLiteral("script %1 runs: %2 has answered").arg(n).arg(u->second));
          st.waiting = 0;
        }
        st.loadsRun = n;
      }
      st.typed.pop_front();
      st.session.TypedInput(text);
    }
    st.running = false;
  };
}

// Answers go out later, each with its own time-out, so that a sender that
// waits for its own message to be taken is never blocked by them.
void SetUpAnswers(BusState& st, WindowHandle own) {
  st.session.sendAnswer = [&st, own](quint64 target, const QString& text, int delayMs, const QString& command) {
    ++st.unsent[command];
    const auto send = [&st, own, target, text, command] {
      SendCopyData(target, own, 1, text, 2000);
      --st.unsent[command];
      ++st.sent[command];
      QTimer::singleShot(0, st.runTyped);  // a script may wait for this answer
    };
    if (delayMs >= 0)
      QTimer::singleShot(delayMs, send);
    else {
      const int n = -delayMs;
      const auto told = [&st, send, text, target, n] {
        send();
        st.session.Log(QStringLiteral("%1 sent to %2 (script %3 came)").arg(text).arg(target).arg(n));
      };
      if (st.loadsCome >= n)
        QTimer::singleShot(0, told);
      else
        st.onScriptCome[n].push_back(told);
    }
  };
  st.session.sendText = [&st](quint64 target, const QString& text, int delayMs) {
    st.session.sendAnswer(target, text, delayMs, QString());
  };
}

// On the window bus: registers the main window, answers its messages and
// runs their typed input until a signal or the time-out; the exit code.
int RunOnBus(QGuiApplication& app, const CadsimArgs& o, cadsim::Session& session, cadsim::Scenario& scenario,
             const std::function<bool(quint64)>& loadPlugin, std::unique_ptr<cadsim::PluginHost>& plugin) {
  QFile log(o.logPath);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cadsim: cannot write the log %s\n", qPrintable(o.logPath));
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
  auto window = BusWindow::Register(o.className, o.title, &error);
  if (!window) {
    std::fprintf(stderr, "cadsim: cannot register the window: %s\n", qPrintable(error));
    return 1;
  }
  const WindowHandle own = window->Handle();
  BusState st(session, scenario);
  SetUpTypedInput(st);
  SetUpAnswers(st, own);

  auto ownProcedure = [&st, &log](quint64 code, const QString& text) -> qint64 {
    log.write(cadsim::LogLine(code, text) + '\n');
    log.flush();
    if (code == 1) {
      st.typed.push_back(text);
      if (st.isLoad(text)) {  // the answers that waited for this script go out
        if (const auto w = st.onScriptCome.find(++st.loadsCome); w != st.onScriptCome.end()) {
          for (const auto& send : w->second) QTimer::singleShot(0, send);
          st.onScriptCome.erase(w);
        }
      }
      QTimer::singleShot(0, st.runTyped);
    }
    // The closing calls of the image commands and the configuration dialog
    // run as the CAD side's LISP program would run them.
    if (code == 100 && (text == QLatin1String("(SetImgTransform)") || text == QLatin1String("(SetChangeImg)") ||
                        text == QLatin1String("(SetPlovCfg)"))) {
      st.typed.push_back(text);
      QTimer::singleShot(0, st.runTyped);
    }
    return st.scenario.Answer(code);
  };
  if (!loadPlugin(own)) return 1;
  if (plugin) {
    plugin->ownProcedure = [&](uint32_t code, const QString& text) -> intptr_t { return ownProcedure(code, text); };
    plugin->send = [own](quint64 to, quint64, uint32_t code, const QString& text, int timeoutMs) {
      return SendCopyData(to, own, code, text, timeoutMs).delivered;
    };
    plugin->isWindow = [](quint64 w) { return IsWindow(w); };
  }
  // The window that sent the last command hears "FILE_CLOSED" when the drawing closes.
  quint64 lastSender = 0;
  session.onClosed = [&] {
    if (!lastSender) return;
    const cadsim::Scenario::Command* c = scenario.FindCommand(QStringLiteral("CLOSE"));
    const QString answer = c ? c->answer : QStringLiteral("FILE_CLOSED");
    if (answer.isEmpty()) {
      session.Log(QStringLiteral("CLOSE: no answer (the scenario is silent)"));
      return;
    }
    const int delay = c ? c->TakeDelay() : 0;
    session.Log(delay < 0 ? QStringLiteral("%1 to %2 when script %3 comes").arg(answer).arg(lastSender).arg(-delay)
                          : QStringLiteral("%1 to %2 after %3 ms").arg(answer).arg(lastSender).arg(delay));
    session.sendAnswer(lastSender, answer, delay, QStringLiteral("CLOSE"));
  };
  // Another drawing opened in the window: the title names it, as a CAD's does.
  QString title = o.title;
  session.onOpened = [&](const QString& file) {
    const qsizetype bracket = title.indexOf(QLatin1String(" - ["));
    title = (bracket >= 0 ? title.left(bracket) : title) + QStringLiteral(" - [") + QFileInfo(file).fileName() + u']';
    window->SetTitle(title);
  };
  window->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    if (m.code == 1 && m.sender) lastSender = m.sender;
    // the window-procedure chain: the plug-in's first when it installed one
    if (plugin) return plugin->DeliverCopyData(m.sender, uint32_t(m.code), m.text);
    return ownProcedure(m.code, m.text);
  });
  // Other programs arrange the main window (the bus records its rectangle and
  // its place in the window order); the transcript says what they asked.
  window->SetPlaceHandler([&](const QRect& r) {
    session.Log(QStringLiteral("window placed at %1,%2 size %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
  });
  window->SetActivateHandler([&] { session.Log(QStringLiteral("window brought to the front")); });
  window->SetStackHandler([&](WindowHandle behind) { session.Log(QStringLiteral("window put behind %1").arg(behind)); });
  window->SetShowHandler([&](WindowShowState state) {
    static const char* const names[] = {"normal", "minimized", "maximized"};
    session.Log(QStringLiteral("window shown %1").arg(QLatin1String(names[int(state)])));
  });
  if (o.timeoutSeconds > 0) QTimer::singleShot(static_cast<int>(o.timeoutSeconds * 1000), &app, &QCoreApplication::quit);

  std::printf("HANDLE %llu\n", static_cast<unsigned long long>(window->Handle()));
  std::fflush(stdout);
  const int rc = app.exec();
  plugin.reset();
  window.reset();
  log.close();
  if (!o.savePath.isEmpty()) {
    QString why;
    if (!session.SaveDxf(o.savePath, &why)) {
      std::fprintf(stderr, "cadsim: %s\n", qPrintable(why));
      return 1;
    }
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  // The simulated CAD ends with the process that started it, however that
  // ends (a test that aborts or is killed leaves no CAD behind on its bus):
  // SIGTERM then, which it answers as any other. A parent gone already
  // before the request took hold ends it at once.
  const pid_t parent = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) return 1;
  // Texts are measured through the font database, which needs a GUI
  // application; the program shows no window, so it always runs on the
  // offscreen platform, whatever the caller's environment names.
  // The application gets the program name alone: Qt would take options of
  // its own (--plugin among them) out of the command line.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  QGuiApplication app(appArgc, argv);
  CadsimArgs o;
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (const int rc = ParseArgs(args, o)) return rc;

  cadsim::Scenario scenario;
  if (!ReadScenario(o.scenarioPath, scenario)) return 1;

  cadsim::Session session(o.opt, &scenario);
  if (o.stepLimit > 0) session.lisp.stepLimit = o.stepLimit;
  QFile transcript;
  const QString linesPath = o.batch ? o.logPath : o.transcriptPath;
  if (!linesPath.isEmpty()) {
    transcript.setFileName(linesPath);
    if (!transcript.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::fprintf(stderr, "cadsim: cannot write %s\n", qPrintable(linesPath));
      return 1;
    }
  }
  session.logLine = [&](const QString& line) {
    std::fprintf(stderr, "cadsim: %s\n", qPrintable(line));
    if (transcript.isOpen()) {
      transcript.write(line.toUtf8() + '\n');
      transcript.flush();
    }
  };
  if (!o.drawing.isEmpty()) {
    QString error;
    if (!session.LoadDxf(o.drawing, &error)) {
      std::fprintf(stderr, "cadsim: %s\n", qPrintable(error));
      return 1;
    }
  }

  std::unique_ptr<cadsim::PluginHost> plugin;
  auto loadPlugin = [&](quint64 mainWindow) {
    if (o.pluginPath.isEmpty()) return true;
    plugin = std::make_unique<cadsim::PluginHost>(session);
    if (mainWindow) plugin->SetMainWindow(mainWindow);
    QString why;
    if (plugin->Load(o.pluginPath, &why)) return true;
    std::fprintf(stderr, "cadsim: %s\n", qPrintable(why));
    return false;
  };

  if (o.batch) {
    if (!loadPlugin(0)) return 1;
    return RunBatch(o, session);
  }
  return RunOnBus(app, o, session, scenario, loadPlugin, plugin);
}
