#include "WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "SpinEditReal.h"

namespace plovit::ui {

namespace {

bool IsValueControl(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const TSpinEditReal*>(w);
}

// The value control a widget is or belongs to (the edit of a spin box).
QWidget* ValueControlOf(QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (IsValueControl(w)) return w;
  return nullptr;
}

// The wheel handed on to what lies under the control, as the application
// hands on an event a control left: the first that takes it (the panel or
// the table scrolls) ends the walk, a window ends it too.
void PassOn(QWidget* control, const QWheelEvent& wheel) {
  const QPointF global = wheel.globalPosition();
  for (QWidget* p = control->isWindow() ? nullptr : control->parentWidget(); p;
       p = p->isWindow() ? nullptr : p->parentWidget()) {
    QWheelEvent passed(p->mapFromGlobal(global), global, wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                       wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
    passed.setTimestamp(wheel.timestamp());
    // As the application hands it on: taken unless a widget ignores it, and
    // a filter that keeps it ends the walk too.
    passed.setAccepted(true);
    const bool kept = QCoreApplication::sendEvent(p, &passed);
    if (kept && passed.isAccepted()) return;
  }
}

class TWheelGuard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<QWheelEvent*>(e);
    QWidget* control = nullptr;
    if (auto* window = qobject_cast<QWindow*>(o)) {
      // The window system's event, before the application gives the focus
      // to a control the wheel reaches (a list box and a spin box take the
      // focus from the wheel): the control under the pointer.
      QWidget* top = QWidget::find(window->winId());
      QWidget* under = top ? top->childAt(wheel->position().toPoint()) : nullptr;
      control = ValueControlOf(under);
      if (control && (control->hasFocus() || !control->isEnabled())) control = nullptr;
    } else if (WheelPassesBy(o)) {
      control = static_cast<QWidget*>(o);
    }
    if (!control) return false;
    PassOn(control, *wheel);
    e->accept();
    return true;
  }
};

}  // namespace

bool WheelPassesBy(const QObject* receiver) {
  const auto* w = qobject_cast<const QWidget*>(receiver);
  return w && !w->hasFocus() && IsValueControl(w);
}

void GuardWheelOfValueControls(QCoreApplication* app) {
  static const QString kName = QStringLiteral("WheelGuard");
  if (!app || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* guard = new TWheelGuard(app);
  guard->setObjectName(kName);
  app->installEventFilter(guard);
}

}  // namespace plovit::ui
