// Test entry point: a QApplication on the offscreen platform (unless the
// environment names another one) so widget tests and plain tests share it,
// with the desktop's clipboard installed as the program's start does, and
// the user-interface thread checks made fatal. With PLOVIT_TEST_NO_WIDGETS set
// the program runs on a plain QCoreApplication instead: a test that must run
// without any window then aborts at the first widget made.
//
// Every case starts in the folder the program started in: the program enters
// its program folder (and a case's folder is often a temporary one, removed
// when the case ends), so a case that moved would leave the next ones in a
// folder that may be gone, where child shells fail.
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "DesktopClipboard.h"
#include "GuiThreadCheck.h"

namespace {

class TKeepWorkingFolder : public ::testing::EmptyTestEventListener {
 public:
  TKeepWorkingFolder() { FStart = Current(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (FStart.empty() || Current() == FStart) return;
    if (::chdir(FStart.c_str()) != 0) std::perror("chdir back to the starting folder");
  }

 private:
  static std::string Current() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
  }
  std::string FStart;
};

int RunAll() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TKeepWorkingFolder);
  return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsEmpty("PLOVIT_TEST_NO_WIDGETS")) {
    QCoreApplication core(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RunAll();
  }
  QApplication app(argc, argv);
  plovit::InstallDesktopClipboard();
  // A widget call from a worker thread ends the test program where it happens.
  plovit::SetGuiThreadChecksFatal(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RunAll();
}
