// What the sanitizer sees on a thread after that thread has started a child
// process (QProcess), with the test programs' hand-over hooks linked in.
// First a hand-over: a worker writes `handed`, then releases a flag that the
// main thread acquires before writing it too; a second worker, started after
// (the first not joined yet), writes it once more. Nothing races: no report
// may name those lines. Then a
// real race: a worker writes `racy` and raises a relaxed flag (which orders
// nothing), the main thread waits for the flag and writes `racy`: that one
// report, found on the main thread, must be there.
#include <QCoreApplication>
#include <QProcess>

#include <atomic>
#include <cstdio>
#include <thread>

static int handed = 0;
static int racy = 0;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QProcess child;
  child.start(QStringLiteral("true"), {});
  if (!child.waitForFinished(30000) || child.exitCode() != 0) {
    std::fprintf(stderr, "tsan_process_start: the child process did not run: %s\n",
                 qPrintable(child.errorString()));
    return 2;
  }

  std::atomic<int> ready{0};
  std::thread first([&] {
    handed = 1;
    ready.store(1, std::memory_order_release);
  });
  while (!ready.load(std::memory_order_acquire)) std::this_thread::yield();
  handed = 2;
  std::thread second([] { handed = 3; });
  second.join();
  first.join();

  std::atomic<int> raised{0};
  std::thread third([&] {
    racy = 1;  // racing write of the worker
    raised.store(1, std::memory_order_relaxed);
  });
  while (!raised.load(std::memory_order_relaxed)) std::this_thread::yield();
  racy = 2;  // racing write of the main thread
  third.join();
  return handed + racy == 5 ? 0 : 3;
}
