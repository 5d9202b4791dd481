#include "RunMainForm.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "CadWindow.h"
#include "FormPlace.h"

namespace plovit::frame {

namespace {

// Lives as a child of the form: holds the bus window registered for it and
// follows its showing and hiding.
class RunMainFormKeeper final : public QObject {
 public:
  RunMainFormKeeper(QWidget* form, WindowHandle handle, std::unique_ptr<BusWindow> own)
      : QObject(form), form_(form), handle_(handle), own_(std::move(own)) {
    form->installEventFilter(this);
    if (own_)
      own_->SetActivateHandler([this] {
        if (!form_) return;
        form_->showNormal();
        form_->raise();
        form_->activateWindow();
      });
    Take();
  }
  ~RunMainFormKeeper() override { GiveUp(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_) {
      if (event->type() == QEvent::Show) Take();
      // A form minimised by the user stays the main form.
      else if (event->type() == QEvent::Hide && !event->spontaneous()) GiveUp();
    }
    return false;
  }

 private:
  void Take() {
    if (ui::MainForm() || !form_) return;
    ui::SetMainForm(form_);
    ui::SetMainFormWindow(handle_);
  }
  void GiveUp() {
    if (ui::MainFormWindow() != handle_) return;
    if (ui::MainForm() && ui::MainForm() != form_) return;
    ui::SetMainForm(nullptr);
    ui::SetMainFormWindow(0);
  }

  QPointer<QWidget> form_;
  WindowHandle handle_;
  std::unique_ptr<BusWindow> own_;
};

}  // namespace

bool MakeRunMainForm(QWidget* form, const QString& busClass, WindowHandle busWindow) {
  if (!form || !form->isWindow() || !CadWndParam || !IsWindow(CadWndParam) || ui::MainForm()) return false;
  std::unique_ptr<BusWindow> own;
  if (!busWindow) {
    own = BusWindow::Register(busClass, form->windowTitle());
    if (!own) return false;
    busWindow = own->Handle();
  }
  new RunMainFormKeeper(form, busWindow, std::move(own));
  return ui::MainForm() == form;
}

}  // namespace plovit::frame
