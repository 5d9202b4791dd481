#include "DragDock.h"

#include "PanelDock.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace plovit::cadastre::gui {

std::function<bool()>& TDragDock::PointerButtonDown() {
  static std::function<bool()> f = [] {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
    const bool down = r && (r->mask & XCB_BUTTON_MASK_1);
    std::free(r);
    return down;
  };
  return f;
}

TDragDock::TDragDock(QWidget* window, QWidget* grip, THooks hooks)
    : QObject(window), FWindow(window), FGrip(grip), FHooks(std::move(hooks)) {
  if (grip) grip->installEventFilter(this);
  if (window && window != grip) window->installEventFilter(this);
  FSettle.setSingleShot(true);
  FSettle.setInterval(kSettleMs);
  connect(&FSettle, &QTimer::timeout, this, [this] { FrameSettled(); });
}

namespace {
bool ButtonHeld() {
  const auto& probe = TDragDock::PointerButtonDown();
  return probe && probe();
}
}  // namespace

void TDragDock::FrameMoved(bool byWindowManager) {
  // Only a floating window the user moves is a drag: a move the window
  // manager reports, or one made while the button is held; the program's own
  // moves (placement, the grip's drag) are not.
  if (FDragging || FPressed || !FWindow->isWindow() || (FHooks.IsDocked && FHooks.IsDocked())) return;
  if (!FFrameDrag) {
    if (!byWindowManager && !ButtonHeld()) return;
    FFrameDrag = true;
    if (FHooks.DragStarted) FHooks.DragStarted();
  }
  if (FHooks.DragMoved) FHooks.DragMoved(QCursor::pos());
  FSettle.start();
}

void TDragDock::FrameSettled() {
  if (!FFrameDrag) return;
  if (ButtonHeld()) {
    FSettle.start();  // held still, not dropped yet
    return;
  }
  FFrameDrag = false;
  // Dropped by the title bar: the pointer is still on it (a window manager
  // that placed or moved the window by itself leaves the pointer elsewhere).
  const QPoint at = QCursor::pos();
  const QRect frame = WindowFrameGeometry(FWindow), inner = FWindow->geometry();
  const bool onTitle = frame.top() < inner.top() ? frame.contains(at) && at.y() < inner.top() : true;
  if (QWidget* target = onTitle ? TargetAt(at) : nullptr) FHooks.Dock(target);
  if (FHooks.DragEnded) FHooks.DragEnded();
}

bool TDragDock::WouldDockAt(const QPoint& globalPos) const { return TargetAt(globalPos) != nullptr; }

QWidget* TDragDock::TargetAt(const QPoint& globalPos) const {
  if (FHooks.IsDocked && FHooks.IsDocked()) return nullptr;
  if (FHooks.CanDock && !FHooks.CanDock()) return nullptr;
  if (FHooks.PanelAt) {
    QWidget* panel = FHooks.PanelAt(globalPos);
    return panel && panel != FWindow && !FWindow->isAncestorOf(panel) ? panel : nullptr;
  }
  QWidget* panel = FHooks.Panel ? FHooks.Panel() : nullptr;
  if (!panel || panel == FWindow || FWindow->isAncestorOf(panel)) return nullptr;
  return TPanelDock::PanelUnder(panel, globalPos);
}

bool TDragDock::eventFilter(QObject* watched, QEvent* e) {
  if (watched == FWindow && e->type() == QEvent::Move) FrameMoved(e->spontaneous());
  if (watched != FGrip) return QObject::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton) break;
      FPressed = true;
      FDragging = false;
      FPressGlobal = me->globalPosition().toPoint();
      FGrab = FGrip->mapTo(FWindow, me->position().toPoint());
      break;
    }
    case QEvent::MouseMove: {
      if (!FPressed) break;
      const auto* me = static_cast<QMouseEvent*>(e);
      if (!(me->buttons() & Qt::LeftButton)) {
        FPressed = FDragging = false;
        break;
      }
      const QPoint now = me->globalPosition().toPoint();
      if (!FDragging) {
        if ((now - FPressGlobal).manhattanLength() < QApplication::startDragDistance()) break;
        FDragging = true;
        if (FHooks.DragStarted) FHooks.DragStarted();
        if (FHooks.IsDocked && FHooks.IsDocked()) {
          FHooks.Undock();
          // The grip now belongs to a window of its own: keep the pointer.
          if (FGrip) FGrip->grabMouse();
        }
      }
      if (!(FHooks.IsDocked && FHooks.IsDocked())) {
        FWindow->move(now - FGrab);
        if (FHooks.DragMoved) FHooks.DragMoved(now);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton || !FPressed) break;
      FPressed = false;
      if (!FDragging) break;
      FDragging = false;
      if (FGrip && QWidget::mouseGrabber() == FGrip) FGrip->releaseMouse();
      const QPoint at = me->globalPosition().toPoint();
      if (QWidget* target = TargetAt(at)) FHooks.Dock(target);
      if (FHooks.DragEnded) FHooks.DragEnded();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace plovit::cadastre::gui
