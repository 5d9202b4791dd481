#include "WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace plovit::ui {

namespace {

class TActivationKeeper : public QObject {
 public:
  TActivationKeeper(QWidget* window) : QObject(window), FWindow(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::ShortcutOverride) &&
        ActiveLeftBehind(FWindow))
      QApplication::setActiveWindow(FWindow);
    return false;
  }

 private:
  QWidget* FWindow;
};

}  // namespace

bool ActiveLeftBehind(const QWidget* window) {
  if (!window || !window->isVisible() || QApplication::activeWindow()) return false;
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;
  const QWindow* handle = window->windowHandle();
  return handle && QGuiApplication::focusWindow() == handle;
}

void KeepActiveWithInputFocus(QWidget* window) {
  if (!window) return;
  window = window->window();
  if (window->property("plovitActivationKept").toBool()) return;
  window->winId();
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  window->setProperty("plovitActivationKept", true);
  handle->installEventFilter(new TActivationKeeper(window));
}

}  // namespace plovit::ui
