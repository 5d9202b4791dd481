// What the probes of the real-window tests share: the waits that end at an
// event (a window the window manager has framed, placed and made active, a
// typed text shown, the events a step queued handled), and xdotool commands
// sent while the program answers their events. Header only, for the probe
// programs the Xvfb tests start (they link no test library) and for the
// window tests that run in-process, under an X server or offscreen.
#pragma once

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QRect>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>

#include "WindowFrame.h"
#if __has_include("FormPlace.h")
#include "FormPlace.h"
#endif
#if __has_include("LangFile.h") && __has_include("LangTexts.h") && __has_include("MsgBoxSink.h")
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#endif

namespace plovit::test::probe {

// Runs the program's events for ms milliseconds: the step of the bounded
// polls below. A probe waits for what it needs (WaitUntil, WaitFor, the
// waits below), never for a while.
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

// Which window of the program holds the X server's keyboard grab, as the
// server's focus events tell: a grab moves the focus to its window (a focus
// in with mode Grab), its end moves it away again (a focus out with mode
// Ungrab). A popup (a menu, a list) grabs the keyboard and the pointer once
// it is mapped, and keys or clicks sent before land in the window below.
// The watch is installed by the first xdotool command or window wait of a
// probe (XdoRun, WaitFramed, WaitReady), before any popup of the probe opens.
class TXGrabWatch : public QAbstractNativeEventFilter {
 public:
  static TXGrabWatch& Of() {
    static TXGrabWatch* watch = [] {
      auto* w = new TXGrabWatch;
      QCoreApplication::instance()->installNativeEventFilter(w);
      return w;
    }();
    return *watch;
  }
  // The window that took the keyboard grab last and holds it still; 0: none.
  WId Holder() const { return FHolder; }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    // The core protocol's FocusIn (9) and FocusOut (10) events: code, detail,
    // sequence, event window, mode.
    struct TFocus {
      uint8_t code, detail;
      uint16_t sequence;
      uint32_t window;
      uint8_t mode;
    };
    const auto* e = static_cast<const TFocus*>(message);
    const int code = e->code & 0x7f;
    constexpr uint8_t kModeGrab = 1, kModeUngrab = 2;
    // The event of the grab's own window, not those of its ancestors
    // (virtual) or of the window under the pointer.
    constexpr uint8_t kVirtual = 1, kNonlinearVirtual = 4, kPointer = 5;
    const bool own = e->detail != kVirtual && e->detail != kNonlinearVirtual && e->detail != kPointer;
    if (code == 9 && e->mode == kModeGrab && own) FHolder = e->window;
    else if (code == 10 && e->mode == kModeUngrab && own && FHolder == e->window) FHolder = 0;
    return false;
  }

 private:
  TXGrabWatch() = default;
  WId FHolder = 0;
};

// Waits (10 s at most) until the popup is shown and the program's popups
// hold the X server's keyboard and pointer grab: the popup's own window, or
// for a popup opened from another one (a submenu), the window of the first
// popup that took the grab. False, what was missing on stderr, when it did
// not come.
inline bool WaitPopupGrab(QWidget* popup) {
  TXGrabWatch& watch = TXGrabWatch::Of();
  const QPointer<QWidget> p(popup);
  const auto held = [&] {
    if (!p || !p->isVisible() || !p->windowHandle() || !p->windowHandle()->isExposed()) return false;
    if (QApplication::activePopupWidget() != p) return false;
    const WId holder = watch.Holder();
    if (!holder) return false;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowType() == Qt::Popup && t->internalWinId() == holder) return true;
    return false;
  };
  QElapsedTimer t;
  t.start();
  while (!held()) {
    if (t.elapsed() > 10000) {
      if (held()) return true;
      std::fprintf(stderr,
                   "TIMEOUT after 10 s waiting for the popup '%s' to hold the keyboard grab (shown %d, "
                   "active popup %d, grab held by window %llu)\n",
                   p ? p->metaObject()->className() : "gone", p && p->isVisible() ? 1 : 0,
                   p && QApplication::activePopupWidget() == p ? 1 : 0, (unsigned long long)watch.Holder());
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Waits up to 30 s until the window is what a user's clicks and keys need:
// framed, placed (the window manager's moves are over: its place on the
// screen has held for 200 ms) and the active window. The activation is asked
// for as soon as the window is framed, and once more when it is placed and
// still not active (a window manager still placing it may pass over the
// first ask). False, with what was missing on stderr, when it is not ready in
// time.
inline bool WaitReady(QWidget* w) {
  (void)TXGrabWatch::Of();
  QElapsedTimer t, still;
  t.start();
  still.start();
  QRect last;
  int asked = 0;
  while (t.elapsed() < 30000) {
    const QRect now = plovit::WindowFrameGeometry(w);
    if (now != last) last = now, still.restart();
    const bool framed = Framed(w), placed = still.elapsed() >= 200;
    if (framed && w->isActiveWindow() && placed) return true;
    if (framed && !w->isActiveWindow() && (asked == 0 || (asked == 1 && placed))) {
      w->activateWindow();
      ++asked;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  const QWidget* active = QApplication::activeWindow();
  std::fprintf(stderr,
               "TIMEOUT after 30 s waiting for window '%s' to be ready: framed %d, place held %lld ms (200 needed), "
               "active %d (activation asked %d times; the active window is %s)\n",
               qPrintable(w->windowTitle()), Framed(w) ? 1 : 0, (long long)still.elapsed(), w->isActiveWindow() ? 1 : 0,
               asked,
               active ? qPrintable(QStringLiteral("'%1'").arg(active->windowTitle())) : "none of the program's");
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

// Waits up to 30 s for the window's frame, for the window manager to show it
// and for its last moves (a loaded machine frames and places late). Without a window manager
// no frame comes: the window is ready once the server shows it (exposed).
inline bool WaitFramed(QWidget* w) {
  (void)TXGrabWatch::Of();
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
  // A window manager maps the window it has framed once it has placed it:
  // the window is shown (exposed) only then.
  const auto shown = [w] { return w->windowHandle() && w->windowHandle()->isExposed(); };
  while (t.elapsed() < 30000) {
    const QRect now = plovit::WindowFrameGeometry(w);
    if (now != last) last = now, still.restart();
    if (Framed(w) && shown() && still.elapsed() >= 300) return true;
    Settle(20);
  }
  std::fprintf(stderr, "TIMEOUT after 30 s waiting for window '%s' to be framed and shown (framed %d, shown %d)\n",
               qPrintable(w->windowTitle()), Framed(w) ? 1 : 0, shown() ? 1 : 0);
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
  (void)TXGrabWatch::Of();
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

// The output of a short X tool (10 s at most), the program answering its
// events meanwhile; empty when it did not run.
inline QByteArray XToolOutput(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("timeout"), QStringList{QStringLiteral("10"), tool} + args);
  if (!p.waitForStarted(5000)) return {};
  while (p.state() != QProcess::NotRunning) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(10);
  }
  return p.readAllStandardOutput();
}

// The window of the screen (a child of the root window) that holds the X
// window id: the window manager's frame round it, or the window itself
// where none frames it (no window manager, a popup); 0 when the server
// cannot tell.
inline WId XScreenWindowOf(WId id) {
  for (int depth = 0; depth < 8 && id; ++depth) {
    WId root = 0, parent = 0;
    const QByteArray out = XToolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), QString::number(id)});
    for (const QByteArray& l : out.split('\n')) {
      const QByteArray t = l.trimmed();
      const auto hex = [&t] { return WId(t.mid(t.indexOf(':') + 1).trimmed().split(' ').value(0).toULongLong(nullptr, 16)); };
      if (t.startsWith("Root window id:")) root = hex();
      if (t.startsWith("Parent window id:")) parent = hex();
    }
    if (!root || !parent) return 0;
    if (parent == root) return id;
    id = parent;
  }
  return 0;
}

// The window of the screen under the pointer, as the X server has it now
// (a frame of the window manager, a popup, or the root); 0 when unknown.
inline WId XWindowUnderPointer() {
  for (const QByteArray& l : XToolOutput(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).split('\n'))
    if (l.startsWith("WINDOW=")) return WId(l.mid(7).trimmed().toULongLong());
  return 0;
}

// A click goes to the window the X server has under the pointer. A window
// just shut may stand there still (its frame is taken down by the window
// manager after the program has let the window go, late on a loaded
// machine), one just opened may not stand there yet: the click waits (10 s
// at most) until the window of w is the one under the pointer. False, what
// stood there on stderr, when it did not come.
inline bool WaitPointerOver(const QWidget* w) {
  const QWidget* top = w->window();
  const WId id = top->winId();
  QElapsedTimer t;
  t.start();
  WId under = 0, frame = 0;
  while (true) {
    under = XWindowUnderPointer();
    frame = XScreenWindowOf(id);
    // The server cannot tell: nothing to wait for.
    if (!under || !frame || under == frame) return true;
    if (t.elapsed() > 10000) break;
    Settle(20);
  }
  std::fprintf(stderr, "after 10 s the pointer at %d,%d is over window %llu, not over the window '%s' (%llu, on the screen as %llu)\n",
               QCursor::pos().x(), QCursor::pos().y(), (unsigned long long)under, qPrintable(top->windowTitle()),
               (unsigned long long)id, (unsigned long long)frame);
  return false;
}

// A left click at a point of the widget; the probe goes on once the click's
// events are handled (what they bring about it waits for itself).
inline void ClickAt(QWidget* w, const QPoint& local) {
  const QPoint g = w->mapToGlobal(local);
  XdoNow(QStringList{QStringLiteral("mousemove")} + MoveSync(w, local) + QStringList{QString::number(g.x()), QString::number(g.y())});
  WaitPointerOver(w);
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

// WaitUntil, and when it does not hold in time, what was waited for on
// stderr.
inline bool WaitFor(const char* what, const std::function<bool()>& done, int ms = 20000) {
  if (WaitUntil(done, ms)) return true;
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for %s\n", ms, what);
  return false;
}

// Takes the window by the window manager's title bar and drags it there
// (the point of the title bar first taken ends at `to`), in eight moves
// sent without a pause: the press and the motions reach the window manager
// in the order sent, and each motion after the first (which the window
// manager takes as the start of the move) is awaited until the frame has
// followed it (5 s at most). The button is let go once the frame holds at
// its last place. False, what was waited for on stderr, when the frame did
// not follow; a window that docked on the way (no window of its own any
// more) ends the wait too.
inline bool DragTitleBar(QWidget* w, const QPoint& to) {
  const QRect frame = plovit::WindowFrameGeometry(w), inner = w->geometry();
  const QPoint title(frame.left() + frame.width() / 2, frame.top() + std::max(2, (inner.top() - frame.top()) / 2));
  const WId id = w->winId();
  const QPoint start = XWindowPlace(id);
  const QPointer<QWidget> alive(w);
  // The window manager moves the frame after the motion; the program hears
  // of the move only once it is over, so the X server is asked.
  const auto follows = [&](const QPoint& at) {
    if (!alive || !w->isWindow() || !w->isVisible()) return true;
    return (XWindowPlace(id) - (start + at - title)).manhattanLength() <= 3;
  };
  const bool there = (QCursor::pos() - title).manhattanLength() <= 1;
  XdoNow(QStringList{QStringLiteral("mousemove")} + (there ? QStringList{} : QStringList{QStringLiteral("--sync")}) +
         QStringList{QString::number(title.x()), QString::number(title.y())});
  XdoNow({QStringLiteral("mousedown"), QStringLiteral("1")});
  XdoNow({QStringLiteral("mousemove"), QString::number(title.x() + 12), QString::number(title.y())});
  bool ok = true;
  for (int k = 1; k <= 8; ++k) {
    const QPoint at = title + (to - title) * k / 8;
    XdoNow({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    if (!WaitUntil([&] { return follows(at); }, 5000)) {
      std::fprintf(stderr, "the frame of '%s' did not follow the pointer to %d,%d (move %d)\n",
                   alive ? qPrintable(w->windowTitle()) : "", at.x(), at.y(), k);
      ok = false;
      break;
    }
  }
  XdoNow({QStringLiteral("mouseup"), QStringLiteral("1")});
  return ok;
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
  WaitPointerOver(w);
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
  WaitPointerOver(w);
  if (count == 1)
    XdoNow({QStringLiteral("click"), QStringLiteral("1")});
  else
    XdoNow({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
         QStringLiteral("80"), QStringLiteral("1")});
}

inline void XClick(QWidget* w) { XClickIn(w, w->rect().center()); }

// A click of the mouse button (1 left, 3 right) at a point of the widget,
// placed by the X server from its window's real position.
inline void XButtonIn(QWidget* w, const QPoint& local, int button) {
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
         MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
  WaitPointerOver(w);
  XdoNow({QStringLiteral("click"), QString::number(button)});
}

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
// Text typed as a user types it (the X server's test extension, to the
// window holding the input focus), once w's window is active and holds that
// focus.
inline void XTypeFocused(QWidget* w, const QString& text, int delayMs = 40) {
  QWidget* top = w->window();
  WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(top->winId()), text});
  XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

// The edit's text replaced by typing, as a user does it in the focused
// edit: Ctrl+A, awaited until the whole text is selected, then the text,
// awaited until the edit shows it. False, what was waited for on stderr,
// when a step did not come.
inline bool XRetype(QLineEdit* e, const QString& text, int delayMs = 30) {
  XKeyFocused(e->window(), QStringLiteral("ctrl+a"));
  if (!WaitFor("the edit's text selected whole", [e] { return e->text().isEmpty() || e->selectedText() == e->text(); }))
    return false;
  XTypeFocused(e, text, delayMs);
  return WaitFor(qPrintable(QStringLiteral("the edit to show the typed '%1'").arg(text)), [e, text] { return e->text() == text; });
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

// Until the events queued so far are handled: a call queued behind them has
// come (10 s at most). What a show, a click or a changed option queued (a
// report's run, a layout) is then done; a step that checks that nothing more
// happened waits for this, there being no event of its own to wait for.
inline bool HandleQueued() {
  bool came = false;
  QObject guard;
  QMetaObject::invokeMethod(&guard, [&came] { came = true; }, Qt::QueuedConnection);
  QElapsedTimer t;
  t.start();
  while (!came && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!came) std::fprintf(stderr, "TIMEOUT after 10 s waiting for the queued events to be handled\n");
  return came;
}

// Runs the events until done holds, without pausing between them (for the
// offscreen tests, whose events come at once); 10 s at most, what was waited
// for on stderr when it did not come.
inline bool EventsUntil(const char* what, const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) {
      if (done()) return true;
      std::fprintf(stderr, "TIMEOUT after %d ms waiting for %s\n", ms, what);
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::yieldCurrentThread();
  }
  return true;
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

#if __has_include("FormPlace.h")
// Until the work the window gave ui::CallWhenPlaced under key (its first
// activation, as a rule) has run to its end, the program's events handled
// meanwhile (30 s at most); false, with the window and the key on stderr,
// when it has not.
inline bool WaitPlacedWork(const QWidget* w, const QString& key = QStringLiteral("firstActivation"), int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (plovit::ui::PlacedWorkPending(w, key)) {
    if (t.elapsed() > ms) {
      if (!plovit::ui::PlacedWorkPending(w, key)) return true;
      std::fprintf(stderr, "TIMEOUT after %d ms waiting for the work '%s' of window '%s' to run (shown %d, framed %d)\n", ms,
                   qPrintable(key), w ? qPrintable(w->windowTitle()) : "gone", w && w->isVisible() ? 1 : 0,
                   w && Framed(w) ? 1 : 0);
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
#endif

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
