// Both ways of starting a child behave alike: the fork start runs only in
// ThreadSanitizer builds, so it is checked here in every build.
#include "ChildRun.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>

using plovit::RunChild;
using plovit::TChildRequest;
using plovit::TChildResult;
using plovit::TChildStart;

namespace {

const TChildStart kStarts[] = {TChildStart::Qt, TChildStart::Fork};

const char* Name(TChildStart s) { return s == TChildStart::Qt ? "Qt" : "fork"; }

TChildRequest Shell(const QString& script) {
  TChildRequest q;
  q.program = QStringLiteral("sh");
  q.args = {QStringLiteral("-c"), script};
  return q;
}

// Whether the process has ended (gone, or a zombie nobody has reaped yet),
// asked for up to 5 s: a killed process ends a moment after the signal.
bool Ends(qint64 pid) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
      const QByteArray s = stat.readAll();
      const qsizetype close = s.lastIndexOf(')');
      if (close > 0 && s.mid(close + 2, 1) == "Z") return true;
    }
    QThread::msleep(20);
  }
  return false;
}

// A script that starts a process of its own, writes its id, and waits.
QString LeavesAGrandchild(const QString& pidFile) {
  return QStringLiteral("sleep 60 & echo $! > '%1'; wait").arg(pidFile);
}

qint64 PidIn(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

}  // namespace

TEST(ChildRun, InputOutputErrorsAndExitCode) {
  // Big enough that neither pipe holds it: a runner that wrote all input
  // before reading would stall with the child.
  QByteArray big(3 << 20, '\0');
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = char('a' + i % 26);
  for (TChildStart how : kStarts) {
    SCOPED_TRACE(Name(how));
    TChildRequest q = Shell(QStringLiteral("cat; printf 'e1' >&2; exit 3"));
    q.input = big;
    const TChildResult r = RunChild(q, how);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.timedOut || r.stopped);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out == big) << r.out.size();
    EXPECT_EQ(r.err, "e1");

    TChildRequest merged = Shell(QStringLiteral("printf o; printf e >&2; printf o"));
    merged.mergeOutput = true;
    const TChildResult m = RunChild(merged, how);
    EXPECT_EQ(m.out, "oeo");
    EXPECT_EQ(m.err, "");
    EXPECT_EQ(m.exitCode, 0);
  }
}

TEST(ChildRun, EnvironmentIsInheritedWithTheAdditions) {
  qputenv("PLOVIT_CHILD_KEPT", "kept");
  for (TChildStart how : kStarts) {
    SCOPED_TRACE(Name(how));
    TChildRequest q = Shell(QStringLiteral("printf '%s|%s' \"$PLOVIT_CHILD_KEPT\" \"$PLOVIT_CHILD_NEW\""));
    q.extraEnv = {QStringLiteral("PLOVIT_CHILD_NEW=a=b ă")};
    const TChildResult r = RunChild(q, how);
    EXPECT_EQ(QString::fromLocal8Bit(r.out), QStringLiteral("kept|a=b ă"));
  }
  qunsetenv("PLOVIT_CHILD_KEPT");
}

TEST(ChildRun, MissingProgramIsNotStarted) {
  for (TChildStart how : kStarts) {
    SCOPED_TRACE(Name(how));
    for (const char* program : {"plovit-no-such-program", "/nonexistent/plovit-tool", "/etc/passwd"}) {
      SCOPED_TRACE(program);
      TChildRequest q;
      q.program = QString::fromLatin1(program);
      const TChildResult r = RunChild(q, how);
      EXPECT_FALSE(r.started);
      EXPECT_FALSE(r.finished);
    }
  }
}

TEST(ChildRun, KilledOnTimeoutOrWhenToldToStop) {
  for (TChildStart how : kStarts) {
    SCOPED_TRACE(Name(how));
    TChildRequest slow = Shell(QStringLiteral("printf begun; exec sleep 60"));
    slow.finishTimeoutMs = 300;
    const TChildResult t = RunChild(slow, how);
    EXPECT_TRUE(t.started);
    EXPECT_TRUE(t.timedOut);
    EXPECT_FALSE(t.finished);
    EXPECT_EQ(t.out, "begun");

    std::atomic<int> asked{0};
    TChildRequest stop = Shell(QStringLiteral("exec sleep 60"));
    stop.keepGoing = [&] { return ++asked < 3; };
    const TChildResult s = RunChild(stop, how);
    EXPECT_TRUE(s.stopped);
    EXPECT_FALSE(s.timedOut || s.finished);
    EXPECT_EQ(asked.load(), 3);

    // A child ended by a signal did not finish.
    const TChildResult k = RunChild(Shell(QStringLiteral("kill -9 $$")), how);
    EXPECT_TRUE(k.started);
    EXPECT_FALSE(k.finished);
  }
}

TEST(ChildRun, EndsWithTheChildWhenItsOwnChildKeepsTheOutputOpen) {
  // A program may leave a process of its own behind that holds the output
  // pipe: the run is over when the program itself ends.
  for (TChildStart how : kStarts) {
    SCOPED_TRACE(Name(how));
    TChildRequest q = Shell(QStringLiteral("sleep 20 & printf done"));
    q.finishTimeoutMs = 10000;
    const TChildResult r = RunChild(q, how);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.out, "done");
  }
}

TEST(ChildRun, AStopOrTimeOutOfAGroupEndsWhatTheChildStarted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (TChildStart how : kStarts) {
    for (const bool stop : {false, true}) {
      SCOPED_TRACE(std::string(Name(how)) + (stop ? " stopped" : " timed out"));
      const QString pidFile = dir.filePath(QStringLiteral("%1-%2.pid").arg(Name(how)).arg(stop));
      TChildRequest q = Shell(LeavesAGrandchild(pidFile));
      q.ownGroup = true;
      if (stop) q.keepGoing = [&pidFile] { return PidIn(pidFile) == 0; };
      else q.finishTimeoutMs = 1500;
      const TChildResult r = RunChild(q, how);
      EXPECT_TRUE(stop ? r.stopped : r.timedOut);
      const qint64 grandchild = PidIn(pidFile);
      ASSERT_GT(grandchild, 0);
      EXPECT_TRUE(Ends(grandchild)) << grandchild;
    }
  }
}

// The tests' own runner: a program that runs out of time takes with it the
// processes it started (a window test's X server, its probe).
TEST(TestRun, ATimedOutProgramLeavesNoProcessBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pidFile = dir.filePath(QStringLiteral("grandchild.pid"));
  const plovit::test::ProcResult r =
      plovit::test::Run(QStringLiteral("sh"), {QStringLiteral("-c"), LeavesAGrandchild(pidFile)}, {}, 1500);
  EXPECT_FALSE(r.finished);
  const qint64 grandchild = PidIn(pidFile);
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(Ends(grandchild)) << grandchild;
}
