// What the probes of the real-window tests share: the program's event loop
// run for a while, a window the window manager has framed, and xdotool
// commands sent while the program answers their events. Header only, for
// the probe programs the Xvfb tests start (they link no test library).
#pragma once

#include <QApplication>
#include <QRect>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <functional>

#include "WindowFrame.h"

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

// Shown, and the window manager has put a frame around it.
inline bool Framed(const QWidget* w) { return plovit::WindowIsFramed(w); }

// Waits up to 15 s for the frame (a loaded machine frames late), then for the window manager's last moves
// and the program's answer to them.
inline bool WaitFramed(QWidget* w) {
  QElapsedTimer t;
  t.start();
  while (!Framed(w) && t.elapsed() < 15000) Settle(20);
  Settle(400);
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

// Keys typed "--window W" reach the window that has the focus, not W: a key
// is sent only once W is the active window (a loaded machine activates a
// new box late, and the key then lands in the window below it).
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
}

// One xdotool command, the program answering its events meanwhile.
inline void Xdo(const QStringList& args) {
  WaitActiveForKeys(args);
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForStarted(5000);
  while (p.state() != QProcess::NotRunning) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    p.waitForFinished(10);
  }
  Settle(250);
}

// A left click at a point of the widget.
inline void ClickAt(QWidget* w, const QPoint& local) {
  const QPoint g = w->mapToGlobal(local);
  Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(g.x()), QString::number(g.y())});
  Xdo({QStringLiteral("click"), QStringLiteral("1")});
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

// A point of the widget in the screen's device pixels, which xdotool uses.
inline QPoint ScreenPixel(const QWidget* w, const QPoint& local) {
  return (QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF()).toPoint();
}

// count left clicks at a point of the widget (any screen scale).
inline void ClickScaled(QWidget* w, const QPoint& local, int count = 1) {
  const QPoint at = ScreenPixel(w, local);
  Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
  if (count == 1)
    Xdo({QStringLiteral("click"), QStringLiteral("1")});
  else
    Xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count), QStringLiteral("--delay"),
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

}  // namespace plovit::test::probe
