// Back from a file dialog whose name was typed, a window may hold the
// desktop's focus while its widgets count it as inactive. The check: the
// window made active, then left so, takes back its activation on the first
// click in it (the keys typed next reach it).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace plovit::test {

inline ::testing::AssertionResult AClickGivesBackTheActivation(QWidget& form) {
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  QWindow* handle = form.windowHandle();
  if (!form.isActiveWindow() || QGuiApplication::focusWindow() != handle)
    return ::testing::AssertionFailure() << "the window was never made active";
  QApplication::setActiveWindow(nullptr);
  if (form.isActiveWindow() || QGuiApplication::focusWindow() != handle)
    return ::testing::AssertionFailure() << "the window could not be left inactive with the focus";
  const QPointF at(form.width() / 2.0, form.height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, form.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &release);
  if (!form.isActiveWindow() || QApplication::activeWindow() != &form)
    return ::testing::AssertionFailure() << "a click left the window inactive";
  return ::testing::AssertionSuccess();
}

}  // namespace plovit::test
