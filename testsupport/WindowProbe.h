// What the probes of the real-window tests share: the program's event loop
// run for a while, a window the window manager has framed, and xdotool
// commands sent while the program answers their events. Header only, for
// the probe programs the Xvfb tests start (they link no test library).
#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QRect>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>

#include "WindowFrame.h"
#if __has_include("LangFile.h") && __has_include("LangTexts.h") && __has_include("MsgBoxSink.h")
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#endif

namespace plovit::test::probe {

// Runs the program's events for ms milliseconds.
inline void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

// Until what the X server has sent the program so far is handled: a round
// trip to the server (the pointer's place is asked: its answer comes after
// every event the server made before it), then the program's events until
// none is left (2 s at most, for a program whose timers never rest).
inline void SyncX() {
  (void)QCursor::pos();
  QElapsedTimer t;
  t.start();
  QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
  QApplication::processEvents(QEventLoop::AllEvents);
  while (d && d->processEvents(QEventLoop::AllEvents) && t.elapsed() < 2000) {
  }
}

// xdotool's "mousemove --sync" waits for the pointer to move: to a point
// where it stands already it would wait out its deadline. "--sync" where the
// pointer is elsewhere (the server asked), nothing where it is there.
inline QStringList MoveSync(const QWidget* w, const QPoint& local) {
  const bool there = (QCursor::pos() - w->mapToGlobal(local)).manhattanLength() <= 1;
  return there ? QStringList{} : QStringList{QStringLiteral("--sync")};
}

// Shown, and the window manager has put a frame around it.
inline bool Framed(const QWidget* w) { return plovit::WindowIsFramed(w); }

// Waits up to 30 s until the window is what a user's clicks and keys need:
// framed, placed (the window manager's moves are over: its place on the
// screen has held for 200 ms) and the active window (asked for once more
// when late). False, the reason on stderr, when it is not.
inline bool WaitReady(QWidget* w) {
  QElapsedTimer t, still;
  t.start();
  still.start();
  QRect last;
  bool asked = false;
  while (t.elapsed() < 30000) {
    const QRect now = plovit::WindowFrameGeometry(w);
    if (now != last) last = now, still.restart();
    if (Framed(w) && w->isActiveWindow() && still.elapsed() >= 200) return true;
    if (!asked && Framed(w) && t.elapsed() > 3000) w->activateWindow(), asked = true;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  std::fprintf(stderr, "TIMEOUT after 30 s waiting for window '%s' to be framed (%d), placed and active (%d)\n",
               qPrintable(w->windowTitle()), Framed(w) ? 1 : 0, w->isActiveWindow() ? 1 : 0);
  return false;
}

// Whether a window manager owns the screen (_NET_SUPPORTING_WM_CHECK on the
// root window); once one is seen it is taken to stay.
inline bool WindowManagerRuns() {
  static bool seen = false;
  if (seen) return true;
  QProcess p;
  p.start(QStringLiteral("timeout"), {QStringLiteral("10"), QStringLiteral("xprop"), QStringLiteral("-root"),
                                      QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  p.waitForFinished(15000);
  seen = p.readAllStandardOutput().contains("window id");
  return seen;
}

// Waits up to 30 s for the window's frame and for the window manager's last
// moves (a loaded machine frames and places late). Without a window manager
// no frame comes: the window is ready once the server shows it (exposed).
inline bool WaitFramed(QWidget* w) {
  QElapsedTimer t, still;
  t.start();
  still.start();
  QRect last;
  if (!WindowManagerRuns()) {
    while (t.elapsed() < 30000) {
      if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) return true;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    std::fprintf(stderr, "TIMEOUT after 30 s waiting for window '%s' to be shown (no window manager)\n",
                 qPrintable(w->windowTitle()));
    return false;
  }
  while (t.elapsed() < 30000) {
    const QRect now = plovit::WindowFrameGeometry(w);
    if (now != last) last = now, still.restart();
    if (Framed(w) && still.elapsed() >= 300) return true;
    Settle(20);
  }
  std::fprintf(stderr, "TIMEOUT after 30 s waiting for window '%s' to be framed\n", qPrintable(w->windowTitle()));
  return Framed(w);
}

// The program's top-level widget of an X window id, or none.
inline QWidget* TopLevelOfWinId(const QString& id) {
  bool ok = false;
  const WId w = WId(id.toULongLong(&ok));
  if (!ok) return nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->internalWinId() == w) return t;
  return nullptr;
}

// The window that has the X server's input focus, as xdotool tells it; 0
// when it cannot be told.
inline WId XFocusWindow() {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(1000);
    return 0;
  }
  return WId(p.readAllStandardOutput().trimmed().toULongLong());
}

// Keys typed "--window W" reach the window that has the focus, not W: a key
// is sent only once W is the active window and holds the server's input
// focus too (a loaded machine activates a new box late, the program may call
// it active before the window manager has moved the focus, and the key then
// lands in the window below it).
inline void WaitActiveForKeys(const QStringList& args) {
  if (args.isEmpty() || (args[0] != QLatin1String("key") && args[0] != QLatin1String("type"))) return;
  const qsizetype at = args.indexOf(QStringLiteral("--window"));
  if (at < 0 || at + 1 >= args.size()) return;
  const QPointer<QWidget> w = TopLevelOfWinId(args[at + 1]);
  if (!w) return;
  QElapsedTimer t;
  t.start();
  bool asked = false;
  while (w && w->isVisible() && !w->isActiveWindow() && t.elapsed() < 10000) {
    if (!asked && t.elapsed() > 5000) w->activateWindow(), asked = true;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  while (w && w->isVisible() && XFocusWindow() != w->winId() && t.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  if (w && w->isVisible() && t.elapsed() >= 10000)
    std::fprintf(stderr, "TIMEOUT after 10 s waiting for window '%s' to hold the input focus\n", qPrintable(w->windowTitle()));
}

// One xdotool command, the program answering its events meanwhile. The
// command gets 30 s (its --sync waits included): one that has not ended by
// then is ended and named on stderr, so a probe never waits forever.
inline void XdoRun(const QStringList& args) {
  WaitActiveForKeys(args);
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForStarted(5000)) {
    std::fprintf(stderr, "xdotool %s: did not start\n", qPrintable(args.join(u' ')));
    return;
  }
  QElapsedTimer t;
  t.start();
  while (p.state() != QProcess::NotRunning) {
    if (t.elapsed() > 30000) {
      std::fprintf(stderr, "TIMEOUT after 30 s: xdotool %s\n", qPrintable(args.join(u' ')));
      p.kill();
      p.waitForFinished(5000);
      return;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(10);
  }
}

// The command, and the probe goes on once its events are handled; what they
// bring about later (a window the window manager maps, a file written) the
// probe waits for itself.
inline void XdoNow(const QStringList& args) {
  XdoRun(args);
  // xdotool has ended (its display closed with a round trip, so the server
  // has made its events): they are handled before the probe goes on.
  SyncX();
}

// The command, then 250 ms of the program's events: for the probes that do
// not yet wait for each command's outcome themselves (the shared helpers
// below, XClick, XKey, XType, use XdoNow and do not pause).
inline void Xdo(const QStringList& args) {
  XdoRun(args);
  Settle(250);
}

// Takes the window by the window manager's title bar and drags it there
// (the point of the title bar first taken ends at `to`), in eight moves,
// each awaited (the frame following the pointer, 5 s at most); the button is
// let go once the frame holds at its last place. False, what was waited for
// on stderr, when the frame did not follow; the window may have docked on
// the way (it is then no window of its own) and that ends the wait too.
// The place of a window on the screen as the X server has it now (the
// program hears of a window manager's moves only once they are over).
inline QPoint XWindowPlace(WId id) {
  QProcess p;
  p.start(QStringLiteral("timeout"), {QStringLiteral("10"), QStringLiteral("xdotool"), QStringLiteral("getwindowgeometry"),
                                      QStringLiteral("--shell"), QString::number(id)});
  p.waitForFinished(15000);
  QPoint at(-1, -1);
  for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
    if (l.startsWith("X=")) at.setX(l.mid(2).toInt());
    if (l.startsWith("Y=")) at.setY(l.mid(2).toInt());
  }
  return at;
}

inline bool DragTitleBar(QWidget* w, const QPoint& to) {
  const QRect frame = plovit::WindowFrameGeometry(w), inner = w->geometry();
  const QPoint title(frame.left() + frame.width() / 2, frame.top() + std::max(2, (inner.top() - frame.top()) / 2));
  const WId id = w->winId();
  const QPoint start = XWindowPlace(id);
  const auto follows = [&](const QPoint& at) {
    if (!w->isWindow() || !w->isVisible()) return true;
    return (XWindowPlace(id) - (start + at - title)).manhattanLength() <= 3;
  };
  XdoNow({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(title.x()), QString::number(title.y())});
  XdoNow({QStringLiteral("mousedown"), QStringLiteral("1")});
  // The window manager takes the first motion past its threshold as the
  // start of the move; the frame follows the motions after it.
  XdoNow({QStringLiteral("mousemove"), QString::number(title.x() + 12), QString::number(title.y())});
  bool ok = true;
  for (int k = 1; k <= 8; ++k) {
    const QPoint at = title + (to - title) * k / 8;
    XdoNow({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    QElapsedTimer t;
    t.start();
    // The window manager moves the frame after the motion: polled (the
    // program hears of the move only once it is over).
    while (!follows(at) && t.elapsed() < 5000) Settle(20);
    if (!follows(at)) {
      std::fprintf(stderr, "the frame of '%s' did not follow the pointer to %d,%d (move %d)\n",
                   qPrintable(w->windowTitle()), at.x(), at.y(), k);
      ok = false;
      break;
    }
  }
  XdoNow({QStringLiteral("mouseup"), QStringLiteral("1")});
  return ok;
}

// A left click at a point of the widget; the probe goes on once the click's
// events are handled (what they bring about it waits for itself).
inline void ClickAt(QWidget* w, const QPoint& local) {
  const QPoint g = w->mapToGlobal(local);
  XdoNow(QStringList{QStringLiteral("mousemove")} + MoveSync(w, local) + QStringList{QString::number(g.x()), QString::number(g.y())});
  XdoNow({QStringLiteral("click"), QStringLiteral("1")});
}

// Waits, the program answering its events, until done holds or ms have
// passed; whether it holds.
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return done();
    Settle(25);
  }
  return true;
}

// Waits up to 20 s until the framed window lies wholly on its screen's work
// area, title bar included (a window is moved onto it once framed, and a
// loaded machine frames late); it goes on at once when it is there. False,
// with the window's frame and the work area on stderr, when it does not.
inline bool WaitOnWorkArea(QWidget* w) {
  auto on = [w] { return w->screen() && w->screen()->availableGeometry().contains(plovit::WindowFrameGeometry(w)); };
  if (WaitUntil(on, 20000)) return true;
  const QRect f = plovit::WindowFrameGeometry(w), a = w->screen() ? w->screen()->availableGeometry() : QRect();
  std::fprintf(stderr, "after 20 s window '%s' (frame %d,%d %dx%d) is not on its work area (%d,%d %dx%d)\n",
               qPrintable(w->windowTitle()), f.x(), f.y(), f.width(), f.height(), a.x(), a.y(), a.width(), a.height());
  return false;
}

// A point of the widget in the screen's device pixels, which xdotool uses.
inline QPoint ScreenPixel(const QWidget* w, const QPoint& local) {
  return (QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF()).toPoint();
}

// count left clicks at a point of the widget (any screen scale), handled as
// ClickAt's.
inline void ClickScaled(QWidget* w, const QPoint& local, int count = 1) {
  const QPoint at = ScreenPixel(w, local);
  XdoNow(QStringList{QStringLiteral("mousemove")} + MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
  if (count == 1)
    XdoNow({QStringLiteral("click"), QStringLiteral("1")});
  else
    XdoNow({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
            QStringLiteral("80"), QStringLiteral("1")});
}

// The visible controls of a window that its own frame or their parent's cuts
// (their names, else their class names); skip passes over controls the
// caller knows scroll or dock.
inline QStringList CutChildren(QWidget* top, const std::function<bool(QWidget*)>& skip = {}) {
  QStringList out;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || !w->parentWidget()) continue;
    if (skip && skip(w)) continue;
    const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
    if (!top->rect().contains(inTop) || !w->parentWidget()->rect().contains(w->geometry()))
      out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  }
  return out;
}


// ---- what the probes that drive one window step by step share

// A probe's result file: "step NAME ok|FAILED" lines and the probe's own
// lines; the screen of a failed step kept as SHOTS-NAME.png, and what State
// tells of the window then on stderr.
class TProbeLog {
 public:
  // shotsPng: OUT.png, whose name without ".png" the failed steps' screens take.
  explicit TProbeLog(const QString& shotsPng = {}) : FShots(shotsPng) {
    if (FShots.endsWith(QLatin1String(".png"))) FShots.chop(4);
  }
  std::function<QString()> State;
  void Step(const char* name, bool ok) {
    FLines << QStringLiteral("step %1 %2").arg(QLatin1String(name), ok ? QStringLiteral("ok") : QStringLiteral("FAILED"));
    if (ok) return;
    std::fprintf(stderr, "step %s failed%s%s\n", name, State ? ": " : "", State ? qPrintable(State()) : "");
    if (!FShots.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1-%2.png").arg(FShots, QLatin1String(name)));
  }
  TProbeLog& operator<<(const QString& line) {
    FLines << line;
    return *this;
  }
  // False (the reason on stderr) when the file cannot be written.
  bool Write(const QString& path) const {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write((FLines.join(u'\n') + u'\n').toUtf8()) < 0) {
      std::fprintf(stderr, "the result file %s cannot be written\n", qPrintable(path));
      return false;
    }
    return true;
  }

 private:
  QString FShots;
  QStringList FLines;
};

// count clicks at a point of a widget, placed by the X server from its
// window's real position (a window the window manager has just moved may not
// know its new place yet).
inline void XClickIn(QWidget* w, const QPoint& local, int count = 1) {
  // A control of a scrolled client is scrolled into sight first.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
      area->ensureWidgetVisible(w, 0, 0);
      QApplication::processEvents();
    }
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
      MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
  if (count == 1)
    XdoNow({QStringLiteral("click"), QStringLiteral("1")});
  else
    XdoNow({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
         QStringLiteral("80"), QStringLiteral("1")});
}

inline void XClick(QWidget* w) { XClickIn(w, w->rect().center()); }

// Keys to the window that has the focus; with a window, once it is active.
inline void XKey(const QString& key) { XdoNow({QStringLiteral("key"), key}); }
inline void XKeyTo(QWidget* w, const QString& key) {
  XdoNow({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->winId()), key});
}
// A key pressed as a user presses it (the X server's test extension, to the
// window holding the input focus), once w is active and holds that focus:
// no event made up for the window, which a program may take otherwise.
inline void XKeyFocused(QWidget* w, const QString& key) {
  WaitActiveForKeys({QStringLiteral("key"), QStringLiteral("--window"), QString::number(w->winId()), key});
  XdoNow({QStringLiteral("key"), key});
}
inline void XType(const QString& text) {
  XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}
// Text typed as a user types it, once w is active and holds the input focus.
inline void XTypeFocused(QWidget* w, const QString& text) {
  WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(w->winId()), text});
  XType(text);
}

// A key pressed as a user presses it, to w once it holds the input focus
// (XKeyFocused), then the program's events until done holds (10 s at most):
// whether it holds, the key and what was awaited on stderr when not.
inline bool KeyUntil(QWidget* w, const QString& key, const std::function<bool()>& done, const char* what) {
  XKeyFocused(w, key);
  if (WaitUntil(done, 10000)) return true;
  std::fprintf(stderr, "after 10 s the key %s to '%s' has not brought: %s\n", qPrintable(key),
               qPrintable(w->windowTitle()), what);
  return false;
}

// Shows the window and waits until the window manager has framed and placed
// it, then gives it its first activation and waits until it is active.
// False (the reason on stderr) when it was not framed.
inline bool ShowFramed(QWidget* w, const std::function<void()>& firstActivation = {}) {
  w->show();
  if (!WaitFramed(w)) {
    std::fprintf(stderr, "the window was not framed\n");
    return false;
  }
  if (firstActivation) firstActivation();
  if (!WaitUntil([w] { return w->isActiveWindow(); }, 5000))
    std::fprintf(stderr, "the window '%s' did not become active within 5 s\n", qPrintable(w->windowTitle()));
  return true;
}

// What the next modal windows get, in order: each step runs once its window
// is the active modal window, framed and placed, with the focus inside it.
class TModalSteps {
 public:
  TModalSteps() {
    FTimer.setInterval(50);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start();
  }
  TModalSteps(const TModalSteps&) = delete;
  TModalSteps& operator=(const TModalSteps&) = delete;
  // wants: which modal window the step is for (none: the next one).
  void Push(std::function<void(QWidget*)> step, std::function<bool(QWidget*)> wants = {}) {
    FSteps.push_back(std::move(step));
    FWants.push_back(std::move(wants));
  }
  // No modal window open and none awaited.
  bool Idle() const { return !QApplication::activeModalWidget() && FSteps.empty() && !FIn; }

 private:
  void Poll() {
    if (FIn || FSteps.empty()) return;
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || !Framed(m)) return;
    if (FWants.front() && !FWants.front()(m)) return;
    FIn = true;
    // Placed first: a click sent while the window manager still moves the
    // window lands beside its target.
    WaitReady(m);
    WaitUntil([m] { return m->isActiveWindow() && QApplication::focusWidget() && m->isAncestorOf(QApplication::focusWidget()); },
              5000);
    auto step = std::move(FSteps.front());
    FSteps.pop_front();
    FWants.pop_front();
    step(m);
    FIn = false;
  }
  std::deque<std::function<void(QWidget*)>> FSteps;
  std::deque<std::function<bool(QWidget*)>> FWants;
  bool FIn = false;
  QTimer FTimer;
};


#if __has_include("LangFile.h") && __has_include("LangTexts.h") && __has_include("MsgBoxSink.h")
// The program's message boxes and language file, as a start of the program
// has them. False (the reason on stderr) when the file was not read.
inline bool StartLanguage(const QString& lng) {
  plovit::ui::InstallMsgBoxSink();
  plovit::frame::LangFile().LoadLangFromFile(lng);
  if (!plovit::frame::LangFile().Loaded()) {
    std::fprintf(stderr, "the language file %s was not read\n", qPrintable(lng));
    return false;
  }
  plovit::frame::LoadCommonLangTexts();
  return true;
}
#endif

}  // namespace plovit::test::probe
