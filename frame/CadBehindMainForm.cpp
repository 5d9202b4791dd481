#include "CadBehindMainForm.h"

#include "CadWindow.h"
#include "CadPlacement.h"
#include "FormPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace plovit::frame {

namespace {

// Watches every window's activation and, once the activation has been handled
// (the active window is settled), places the CAD. Several activations in one
// pass of the event loop give one placement.
class CadBehindMainFormFilter final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && !pending_ && !placing_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && Wanted()) {
      pending_ = true;
      QMetaObject::invokeMethod(this, [this] { Place(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static bool Wanted() { return CadWndParam != 0 && ui::MainForm() && ui::MainFormWindow() != 0; }

  void Place() {
    pending_ = false;
    if (!Wanted()) return;
    // Bringing the active form back to the front activates it again.
    placing_ = true;
    PlaceCadBehindMainForm(ui::MainFormWindow(), ui::MainForm());
    placing_ = false;
  }

  bool pending_ = false;
  bool placing_ = false;
};

QPointer<CadBehindMainFormFilter>& CadBehindMainFormHook() {
  static QPointer<CadBehindMainFormFilter> hook;
  return hook;
}

}  // namespace

bool InstallCadBehindMainFormHook() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return false;
  QPointer<CadBehindMainFormFilter>& hook = CadBehindMainFormHook();
  if (hook) return true;
  hook = new CadBehindMainFormFilter(app);
  app->installEventFilter(hook);
  return true;
}

}  // namespace plovit::frame
