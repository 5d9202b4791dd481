// Runs another program to its end and collects what it wrote.
//
// Two ways of starting the child. Qt's QProcess starts it with a clone that
// shares this process's memory until the child executes; ThreadSanitizer does
// not follow such a start and afterwards misses the ordering of what the
// starting thread did before, so it reports races that are not there. Builds
// with ThreadSanitizer therefore start children with a plain fork and exec;
// every other build goes through QProcess.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace plovit {

struct TChildRequest {
  QString program;           // a path, or a name looked up on PATH
  QStringList args;
  QStringList extraEnv;      // "NAME=value", added to (or replacing) this process's environment
  QByteArray input;          // written to the child's standard input, which is then closed
  bool mergeOutput = false;  // standard error goes into out
  int startTimeoutMs = 10000;
  int finishTimeoutMs = 60000;      // < 0: no limit
  std::function<bool()> keepGoing;  // asked about every 100 ms; false kills the child
  // The child leads a process group of its own, and a stop or a time-out
  // kills the whole group (what the child started too).
  bool ownGroup = false;
};

struct TChildResult {
  bool started = false;
  bool finished = false;  // ended by itself, not killed and not by a signal
  bool timedOut = false;  // killed after finishTimeoutMs
  bool stopped = false;   // killed because keepGoing said no
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

enum class TChildStart { Qt, Fork };

// Fork for builds with ThreadSanitizer, Qt otherwise.
TChildStart DefaultChildStart();

TChildResult RunChild(const TChildRequest& request, TChildStart how = DefaultChildStart());

}  // namespace plovit
