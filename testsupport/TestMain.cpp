// Test entry point: a QApplication on the offscreen platform (unless the
// environment names another one) so widget tests and plain tests share it,
// with the desktop's clipboard installed as the program's start does, and
// the user-interface thread checks made fatal. With PLOVIT_TEST_NO_WIDGETS set
// the program runs on a plain QCoreApplication instead: a test that must run
// without any window then aborts at the first widget made.
#include <QApplication>
#include <gtest/gtest.h>

#include "DesktopClipboard.h"
#include "GuiThreadCheck.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) {
    QCoreApplication core(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  QApplication app(argc, argv);
  plovit::InstallDesktopClipboard();
  // A widget call from a worker thread ends the test program where it happens.
  plovit::SetGuiThreadChecksFatal(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
