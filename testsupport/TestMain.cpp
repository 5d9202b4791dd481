// Test entry point: a QApplication on the offscreen platform (unless the
// environment names another one) so widget tests and plain tests share it,
// with the desktop's clipboard installed as the program's start does.
#include <QApplication>
#include <gtest/gtest.h>

#include "DesktopClipboard.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plovit::InstallDesktopClipboard();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
