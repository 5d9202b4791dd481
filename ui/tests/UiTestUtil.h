// Helpers of the ui tests: acting on the modal dialog a routine opens, key
// presses, and fake monitors.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ScreenProvider.h"

namespace uitest {

// Runs act on the next modal dialog once it is shown (polling the event loop).
// When act leaves the dialog open, the dialog is closed with reject() after it
// so that the test never hangs.
inline QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> act, bool closeAfter = true) {
  auto* timer = new QTimer;
  auto start = std::make_shared<QElapsedTimer>();
  start->start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, closeAfter, start] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
      if (start->elapsed() > 10000) timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    act(w);
    if (closeAfter && QApplication::activeModalWidget() == w && w->isVisible())
      QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
  });
  timer->start(5);
  return timer;
}

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

inline plovit::MonitorInfo Mon(QRect rect, QRect work, int dpi, bool primary) {
  plovit::MonitorInfo m;
  m.rect = rect;
  m.workArea = work;
  m.dpi = dpi;
  m.primary = primary;
  return m;
}

// Two monitors side by side: a 1920x1080 at 96 DPI with a 40-pixel task bar
// at the bottom, and on its right a 2880x1620 at 144 DPI with a 60-pixel bar.
inline std::vector<plovit::MonitorInfo> TwoMonitors() {
  return {Mon(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 96, true),
          Mon(QRect(1920, 0, 2880, 1620), QRect(1920, 0, 2880, 1560), 144, false)};
}

}  // namespace uitest
