// The window that stands where a dialog of the program will be, while that
// dialog is not part of this version: it says which dialog will stand there
// and is registered on the window message bus under the dialog's class, so
// that other runs find it as they would find the dialog.
#pragma once

#include <QWidget>
#include <memory>

#include "WindowBus.h"

namespace plovit::app {

class StandInWindow : public QWidget {
 public:
  // details: values of the run the dialog will receive, one per line.
  StandInWindow(const QString& code, const QString& dialogClass, const QString& what,
                const QString& details = QString());
  ~StandInWindow() override;
  WindowHandle Handle() const { return bus_ ? bus_->Handle() : 0; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<BusWindow> bus_;
};

}  // namespace plovit::app
