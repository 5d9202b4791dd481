#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace plovit {

QMargins WindowFrameMargins(const QWidget* w) {
  if (!w || !w->isWindow()) return {};
  if (const QWindow* h = w->windowHandle(); h && w->testAttribute(Qt::WA_WState_Created)) {
    const QMargins m = h->frameMargins();
    if (!m.isNull()) return m;
  }
  const QRect f = w->frameGeometry(), g = w->geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

QRect WindowFrameGeometry(const QWidget* w) {
  if (!w) return {};
  if (!w->isWindow()) return w->frameGeometry();
  return w->geometry().marginsAdded(WindowFrameMargins(w));
}

bool WindowIsFramed(const QWidget* w) {
  return w && w->isWindow() && w->isVisible() && !WindowFrameMargins(w).isNull();
}

}  // namespace plovit
