// Waits that end at an event, beside those of WindowProbe.h: text typed and
// buttons clicked once the window holds the X input focus, and, for the
// window tests that run without an X server (offscreen), the events a step
// queued handled before the test goes on. Header only.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "WindowProbe.h"

namespace plovit::test::probe {

// Text typed as a user types it (the X server's test extension, to the
// window holding the input focus), once w's window is active and holds that
// focus.
inline void XTypeFocused(QWidget* w, const QString& text, int delayMs = 40) {
  QWidget* top = w->window();
  WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(top->winId()), text});
  XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

// A click of the mouse button (1 left, 3 right) at a point of the widget,
// placed by the X server from its window's real position.
inline void XButtonIn(QWidget* w, const QPoint& local, int button) {
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
         MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
  XdoNow({QStringLiteral("click"), QString::number(button)});
}

// DragTitleBar without a pause after each xdotool command: the press and
// the motions reach the window manager in the order sent, and each motion
// after the first (which the window manager takes as the start of the move)
// is awaited until the frame has followed it (5 s at most). False, what was
// waited for on stderr, when the frame did not follow; a window that docked
// on the way (no window of its own any more) ends the wait too.
inline bool DragTitleBarNow(QWidget* w, const QPoint& to) {
  const QRect frame = plovit::WindowFrameGeometry(w), inner = w->geometry();
  const QPoint title(frame.left() + frame.width() / 2, frame.top() + std::max(2, (inner.top() - frame.top()) / 2));
  const WId id = w->winId();
  const QPoint start = XWindowPlace(id);
  const QPointer<QWidget> alive(w);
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

// WaitUntil, and when it does not hold in time, what was waited for on
// stderr.
inline bool WaitFor(const char* what, const std::function<bool()>& done, int ms = 20000) {
  if (WaitUntil(done, ms)) return true;
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for %s\n", ms, what);
  return false;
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

}  // namespace plovit::test::probe
