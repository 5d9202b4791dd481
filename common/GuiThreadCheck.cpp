#include "GuiThreadCheck.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plovit {

namespace {
std::atomic<bool> gGuiThreadChecksFatal{false};
}

bool IsGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void SetGuiThreadChecksFatal(bool fatal) { gGuiThreadChecksFatal = fatal; }

bool CheckGuiThread(const char* where) {
  if (IsGuiThread()) return true;
  std::fprintf(stderr, "Plovit: %s was called from a worker thread; widgets belong to the user-interface thread.\n",
               where);
  std::fflush(stderr);
  if (gGuiThreadChecksFatal) std::abort();
  return false;
}

}  // namespace plovit
