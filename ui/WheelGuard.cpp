#include "WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include "SpinEditReal.h"

namespace plovit::ui {

namespace {

class TWheelGuard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Wheel || !WheelPassesBy(o)) return false;
    // Handed on to what lies under the control, as an event the control
    // left would be: the first that takes it (the panel or the table
    // scrolls) ends the walk, a window ends it too.
    const auto* wheel = static_cast<QWheelEvent*>(e);
    auto* w = static_cast<QWidget*>(o);
    const QPointF global = wheel->globalPosition();
    for (QWidget* p = w->isWindow() ? nullptr : w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
      QWheelEvent passed(p->mapFromGlobal(global), global, wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
      passed.setTimestamp(wheel->timestamp());
      passed.setAccepted(false);
      QCoreApplication::sendEvent(p, &passed);
      if (passed.isAccepted()) break;
    }
    e->accept();
    return true;
  }
};

}  // namespace

bool WheelPassesBy(const QObject* receiver) {
  const auto* w = qobject_cast<const QWidget*>(receiver);
  if (!w || w->hasFocus()) return false;
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const TSpinEditReal*>(w);
}

void GuardWheelOfValueControls(QCoreApplication* app) {
  static const QString kName = QStringLiteral("WheelGuard");
  if (!app || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* guard = new TWheelGuard(app);
  guard->setObjectName(kName);
  app->installEventFilter(guard);
}

}  // namespace plovit::ui
