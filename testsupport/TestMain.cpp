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
//
// With PLOVIT_THREAD_CENSUS naming a folder, every thread the program starts
// (its own or a library's, Qt's included) is noted there, in a file named
// after the program, with the test file of the case that started it ("-"
// outside the cases): the list of the programs run under ThreadSanitizer is
// checked against it (tools/layers/check_thread_tests.py). Not in the
// sanitizer builds, whose run-time takes pthread_create itself.
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

void NoteThreadStart() {
  static const char* const dir = std::getenv("PLOVIT_THREAD_CENSUS");
  if (!dir || !*dir) return;
  static std::mutex m;
  static std::set<std::string> noted;
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = t && t->file() ? t->file() : "-";
  std::lock_guard<std::mutex> lock(m);
  if (!noted.insert(file).second) return;
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  exe[n] = 0;
  const char* name = std::strrchr(exe, '/');
  const std::string path = std::string(dir) + '/' + (name ? name + 1 : exe) + ".txt";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  file += '\n';
  [[maybe_unused]] const ssize_t w = ::write(fd, file.data(), file.size());
  ::close(fd);
}

}  // namespace

// Every thread of the process starts here, whoever asks for it: the
// program's own definition comes before the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
  using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const TCreate real = reinterpret_cast<TCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
  NoteThreadStart();
  return real(thread, attr, start, arg);
}
#endif

#include "DesktopClipboard.h"
#include "GuiThreadCheck.h"

#if defined(__SANITIZE_THREAD__)
#include "TsanQtHandOff.h"

namespace {

// Every event's delivery, on every thread, acquires what its post released.
template <class TApp>
class TTsanApp : public TApp {
 public:
  using TApp::TApp;
  bool notify(QObject* receiver, QEvent* event) override {
    plovit::test::TsanBeforeDelivery();
    const bool done = TApp::notify(receiver, event);
    plovit::test::TsanAfterDelivery();
    return done;
  }
};

}  // namespace

using TTestCoreApp = TTsanApp<QCoreApplication>;
using TTestApp = TTsanApp<QApplication>;
#else
using TTestCoreApp = QCoreApplication;
using TTestApp = QApplication;
#endif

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
    TTestCoreApp core(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RunAll();
  }
  TTestApp app(argc, argv);
  plovit::InstallDesktopClipboard();
  // A widget call from a worker thread ends the test program where it happens.
  plovit::SetGuiThreadChecksFatal(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RunAll();
}
