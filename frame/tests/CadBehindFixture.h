// The set-up of the tests that keep the CAD right behind the run's main form:
// a private window bus, the activation hook installed, no CAD or main form
// left over; the bus's window order and an activation that waits for it.
#pragma once

#include "CadBehindMainForm.h"
#include "CadWindow.h"
#include "FormPlace.h"
#include "WindowBus.h"

#include <PlovitTest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace plovit::test {

class CadBehindFixture : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
    CadWndParam = CadMainWnd = 0;
    ASSERT_TRUE(frame::InstallCadBehindMainFormHook());
  }
  void TearDown() override {
    CadWndParam = 0;
    ui::SetMainForm(nullptr);
    ui::SetMainFormWindow(0);
    qunsetenv("PLOVIT_BUS_DIR");
  }
  static std::vector<WindowHandle> Order() {
    std::vector<WindowHandle> hs;
    for (const auto& w : BusWindowsInZOrder()) hs.push_back(w.handle);
    return hs;
  }
  // Activates the form and serves events until the order is the expected one
  // or two seconds have passed; the order found last.
  static std::vector<WindowHandle> ActivateAndWait(QWidget& form, const std::vector<WindowHandle>& expected) {
    form.show();
    form.activateWindow();
    QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired() && (Order() != expected || QApplication::activeWindow() != &form))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return Order();
  }
};

}  // namespace plovit::test
