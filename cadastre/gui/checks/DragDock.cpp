#include "DragDock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace plovit::cadastre::gui {

TDragDock::TDragDock(QWidget* window, QWidget* grip, THooks hooks)
    : QObject(window), FWindow(window), FGrip(grip), FHooks(std::move(hooks)) {
  if (grip) grip->installEventFilter(this);
}

bool TDragDock::WouldDockAt(const QPoint& globalPos) const {
  if (FHooks.IsDocked && FHooks.IsDocked()) return false;
  if (FHooks.CanDock && !FHooks.CanDock()) return false;
  QWidget* panel = FHooks.Panel ? FHooks.Panel() : nullptr;
  if (!panel || !panel->isVisible() || panel == FWindow || FWindow->isAncestorOf(panel)) return false;
  return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()).contains(globalPos);
}

bool TDragDock::eventFilter(QObject* watched, QEvent* e) {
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
      if (!(FHooks.IsDocked && FHooks.IsDocked())) FWindow->move(now - FGrab);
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
      if (WouldDockAt(at)) FHooks.Dock(FHooks.Panel());
      if (FHooks.DragEnded) FHooks.DragEnded();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace plovit::cadastre::gui
