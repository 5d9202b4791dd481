// A data race in a lambda connected to a signal: the worker thread and the
// lambda, called by the timer's signal on the main thread, both write
// `shared` with nothing ordering them. ThreadSanitizer must report it with
// the suite's suppressions in force.
#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <thread>

static int shared = 0;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &app, [&] {
    shared = 1;
    app.quit();
  });
  std::thread worker([] { shared = 2; });
  timer.start(0);
  const int rc = app.exec();
  worker.join();
  return rc + (shared == 3);
}
