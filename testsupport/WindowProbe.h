// What the probes of the real-window tests share: the program's event loop
// run for a while, a window the window manager has framed, and xdotool
// commands sent while the program answers their events. Header only, for
// the probe programs the Xvfb tests start (they link no test library).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>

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

// One xdotool command, the program answering its events meanwhile.
inline void Xdo(const QStringList& args) {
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

}  // namespace plovit::test::probe
