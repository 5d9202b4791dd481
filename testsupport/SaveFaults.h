// Fault injection for the writers of a user's file: a read-only file, a
// read-only folder, a full disk and a kill in the middle of a save. The
// folder faults run in a child (a fresh start of the test program) inside a
// private mount namespace on a small tmpfs (no root needed where the kernel allows user namespaces); where
// the kernel forbids it the check is skipped with the reason, and fails under
// CI=true.
//
// Header only: include it from a test that links plovit_common (SafeSave.h).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "PlovitTest.h"
#include "SafeSave.h"

namespace plovit::test {

// One writer: save(path) writes the file at path and returns true when it
// reports success (with its reason in *why otherwise).
struct TWriterUnderTest {
  QString fileName;    // the file name the writer is given (its extension matters)
  QByteArray original; // what the user's file holds before the save
  std::function<bool(const QString& path, QString* why)> save;
  // What a file holds, for formats that store the time of writing (ZIP): the
  // kill test compares this instead of the bytes. Empty: the bytes.
  std::function<QByteArray(const QString& path)> read = {};
};

inline QByteArray FaultReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QByteArray FaultContent(const TWriterUnderTest& w, const QString& path) {
  return w.read ? w.read(path) : FaultReadFile(path);
}

inline bool FaultWriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() &&
         f.flush();
}

// The hidden new files of saves left in a folder.
inline QStringList FaultLeftovers(const QString& dir) {
  QStringList out;
  for (const QString& n : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (n.startsWith(u'.')) out << n;
  return out;
}

enum class TMountFault { ReadOnlyFolder, FullDisk };

struct TChildRun {
  bool ran = false;  // false: the namespace or the mount was refused (why tells)
  int exitCode = -1;
  QString why;
};

// The variable that tells a fresh start of the test program it is the
// child of a mount fault: "CALL FD", the fault's call of the test (its first
// call is 1) and the pipe that takes the reason a mount was refused.
inline constexpr const char* kMountFaultChildVar = "PLOVIT_MOUNT_FAULT_CHILD";

// The calls of RunWithMountFault in this test so far.
inline int& MountFaultCalls() {
  static int calls = 0;
  static const ::testing::TestInfo* of = nullptr;
  const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
  if (now != of) of = now, calls = 0;
  return calls;
}

inline void FaultRefuse(int errPipe, const char* what) {
  const char* reason = std::strerror(errno);
  (void)!::write(errPipe, what, std::strlen(what));
  (void)!::write(errPipe, ": ", 2);
  (void)!::write(errPipe, reason, std::strlen(reason));
}

// Between fork and exec: the private mount namespace (system calls only:
// the forked copy of a program whose other threads are gone must take no
// lock). 0, or the reason written to errPipe.
inline int FaultNamespace(const char* uidMap, const char* gidMap, int errPipe) {
  const bool root = ::geteuid() == 0;
  if (::unshare(root ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER) != 0) return FaultRefuse(errPipe, "unshare"), 99;
  if (!root) {
    auto put = [](const char* file, const char* text) {
      const int fd = ::open(file, O_WRONLY);
      if (fd < 0) return false;
      const bool ok = ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
      ::close(fd);
      return ok;
    };
    put("/proc/self/setgroups", "deny");
    if (!put("/proc/self/uid_map", uidMap) || !put("/proc/self/gid_map", gidMap))
      return FaultRefuse(errPipe, "uid_map"), 99;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return FaultRefuse(errPipe, "mount private"), 99;
  return 0;
}

// In the fresh program, inside the namespace: the small tmpfs on dir (the
// test's own folder of this run), prepare, the fault, body.
inline int FaultChildRun(TMountFault fault, const QString& dir, int errPipe,
                         const std::function<void(const QString&)>& prepare,
                         const std::function<int(const QString&)>& body) {
  QDir().mkpath(dir);
  const QByteArray cdir = QFile::encodeName(QDir(dir).absolutePath());
  if (::mount("tmpfs", cdir.constData(), "tmpfs", 0, "size=256k,mode=0777") != 0) {
    FaultRefuse(errPipe, "mount tmpfs");
    return 99;
  }
  ::close(errPipe);
  prepare(dir);
  if (fault == TMountFault::ReadOnlyFolder) {
    if (::mount(nullptr, cdir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 98;
  } else {
    // Use up the free space.
    const int fd = ::open((cdir + "/.filler").constData(), O_WRONLY | O_CREAT, 0600);
    static char block[4096];
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    while (fd >= 0 && ::write(fd, block, 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  return body(dir);
}

// Runs prepare, then the fault, then body in a child whose `dir` is a fresh
// small tmpfs of a private mount namespace; body's result is the child's
// exit code. The child is a fresh start of this test program running only
// the calling test (a forked copy of a program that ran other cases could
// wait forever on a lock or a thread pool whose threads it has not got):
// the test runs there up to this call, which does the work on that run's
// own folders and ends the child. The child gets 120 s.
inline TChildRun RunWithMountFault(TMountFault fault, const QString& dir,
                                   const std::function<void(const QString&)>& prepare,
                                   const std::function<int(const QString&)>& body) {
  TChildRun run;
  const int call = ++MountFaultCalls();
  const QByteArray asChild = qgetenv(kMountFaultChildVar);
  if (!asChild.isEmpty()) {
    const QList<QByteArray> words = asChild.split(' ');
    if (words.value(0).toInt() != call) {
      // An earlier call of the test, which the test's own process ran.
      run.ran = true;
      run.exitCode = 0;
      return run;
    }
    const int code = FaultChildRun(fault, dir, words.value(1).toInt(), prepare, body);
    std::fflush(nullptr);
    ::_exit(code);
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) {
    run.why = "not inside a test";
    return run;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    run.why = "pipe failed";
    return run;
  }
  QTemporaryDir childTmp;  // the child's own temporary files, removed here
  const QByteArray exe = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
  const QByteArray filter = QByteArray("--gtest_filter=") + test->test_suite_name() + '.' + test->name();
  const QByteArray uidMap = "0 " + QByteArray::number(::geteuid()) + " 1";
  const QByteArray gidMap = "0 " + QByteArray::number(::getegid()) + " 1";
  QList<QByteArray> env;
  for (char** e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith(QByteArray(kMountFaultChildVar) + '=') && !QByteArray(*e).startsWith("TMPDIR="))
      env << QByteArray(*e);
  env << QByteArray(kMountFaultChildVar) + '=' + QByteArray::number(call) + ' ' + QByteArray::number(fds[1]);
  if (childTmp.isValid()) env << "TMPDIR=" + QFile::encodeName(childTmp.path());
  std::vector<char*> envp;
  for (QByteArray& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The child starts in this program's folder when it still exists (a test
  // may have left the current folder removed), else in the root.
  char cwdBuf[4096];
  const QByteArray cwd = ::getcwd(cwdBuf, sizeof cwdBuf) ? QByteArray(cwdBuf) : QByteArray("/");
  QByteArray arg0 = exe, arg1 = filter, arg2 = "--gtest_also_run_disabled_tests";
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    run.why = "fork failed";
    return run;
  }
  if (pid == 0) {
    ::close(fds[0]);
    if (FaultNamespace(uidMap.constData(), gidMap.constData(), fds[1]) != 0) ::_exit(99);
    if (::chdir(cwd.constData()) != 0 && ::chdir("/") != 0) ::_exit(99);
    // The child's test report is not this test's: only its stderr is kept.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    // The reason pipe stays open in the fresh program.
    ::fcntl(fds[1], F_SETFD, 0);
    ::execve(arg0.constData(), argv, envp.data());
    FaultRefuse(fds[1], "exec");
    ::_exit(99);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  QByteArray msg;
  int status = 0;
  QElapsedTimer waited;
  waited.start();
  pid_t ended = 0;
  const auto drain = [&] {
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) msg.append(buf, int(n));
  };
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && waited.elapsed() < 120000) {
    drain();
    ::usleep(10000);
  }
  drain();
  ::close(fds[0]);
  if (ended == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    run.ran = true;
    run.exitCode = -1;
    run.why = QStringLiteral("the child did not end within 120 s");
    ADD_FAILURE() << "mount fault child of " << filter.constData() << ": " << run.why.toStdString();
    return run;
  }
  if (!msg.isEmpty()) {
    run.why = QString::fromLocal8Bit(msg);
    return run;
  }
  run.ran = true;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Skips (fails under CI=true) when the mount fault could not be set up.
#define PLOVIT_EXPECT_FAULT_RAN(run)                                                       \
  do {                                                                                     \
    if (!(run).ran) {                                                                      \
      if (::plovit::test::UnderCi())                                                       \
        FAIL() << "private mount namespace refused: " << (run).why.toStdString();          \
      else                                                                                 \
        GTEST_SKIP() << "private mount namespace refused here: " << (run).why.toStdString(); \
    }                                                                                      \
  } while (0)

// Child check: prints what went wrong and gives the code.
inline int FaultChildCheck(const TWriterUnderTest& w, const QString& dir, const char* fault) {
  const QString path = dir + u'/' + w.fileName;
  QString why;
  const bool saved = w.save(path, &why);
  if (saved) {
    std::fprintf(stderr, "%s: the save reported success\n", fault);
    return 1;
  }
  if (why.trimmed().isEmpty()) {
    std::fprintf(stderr, "%s: the failure has no reason\n", fault);
    return 2;
  }
  if (FaultReadFile(path) != w.original) {
    std::fprintf(stderr, "%s: the original was changed\n", fault);
    return 3;
  }
  QStringList left = FaultLeftovers(dir);
  left.removeAll(QStringLiteral(".filler"));
  if (!left.isEmpty()) {
    std::fprintf(stderr, "%s: left %s\n", fault, qPrintable(left.join(u' ')));
    return 4;
  }
  return 0;
}

// A read-only file is refused and kept with its mode.
inline void ExpectReadOnlyFileKept(const TWriterUnderTest& w) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString path = tmp.filePath(w.fileName);
  ASSERT_TRUE(FaultWriteFile(path, w.original));
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  QString why;
  EXPECT_FALSE(w.save(path, &why)) << "a read-only file was replaced";
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(FaultReadFile(path), w.original);
  const QFileDevice::Permissions perms = QFileInfo(path).permissions();
  EXPECT_TRUE(perms & QFileDevice::ReadOwner);
  EXPECT_FALSE(perms & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))
      << "the file lost its read-only mode";
  EXPECT_TRUE(FaultLeftovers(tmp.path()).isEmpty()) << FaultLeftovers(tmp.path()).join(' ').toStdString();
}

// A read-only folder and a full disk: the save reports a failure with its
// reason, the original stays byte for byte, and no new file is left.
inline void ExpectMountFaultsHandled(const TWriterUnderTest& w) {
  for (TMountFault fault : {TMountFault::ReadOnlyFolder, TMountFault::FullDisk}) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const char* name = fault == TMountFault::FullDisk ? "full disk" : "read-only folder";
    const TChildRun run = RunWithMountFault(
        fault, tmp.filePath("mnt"),
        [&](const QString& dir) { FaultWriteFile(dir + u'/' + w.fileName, w.original); },
        [&](const QString& dir) { return FaultChildCheck(w, dir, name); });
    PLOVIT_EXPECT_FAULT_RAN(run);
    EXPECT_EQ(run.exitCode, 0) << name << " (1: success reported, 2: no reason, 3: original "
                                          "changed, 4: new file left)";
  }
}

// A kill at a random moment of the save, many times: the file is the
// original or the complete new file, never anything else, and the next save
// into the folder removes what the killed one left. A save that would
// change its own result again (a trim, a mirror, a join) gets the original
// back before that last save (sourceBeforeLastSave).
inline void ExpectKillLeavesOldOrNew(const TWriterUnderTest& w, int runs, bool sourceBeforeLastSave = false) {
  QTemporaryDir ref;
  ASSERT_TRUE(ref.isValid());
  const QString refPath = ref.filePath(w.fileName);
  QElapsedTimer timer;
  timer.start();
  QString why;
  ASSERT_TRUE(w.save(refPath, &why)) << why.toStdString();
  const qint64 spanUs = std::max<qint64>(timer.nsecsElapsed() / 1000, 200);
  const QByteArray complete = FaultContent(w, refPath);
  ASSERT_NE(FaultReadFile(refPath), w.original);
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString path = tmp.filePath(w.fileName);
  ASSERT_TRUE(FaultWriteFile(path, w.original));
  const QByteArray original = FaultContent(w, path);
  int sawOld = 0, sawNew = 0;
  for (int i = 0; i < runs; ++i) {
    ASSERT_TRUE(FaultWriteFile(path, w.original));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      QString childWhy;
      ::_exit(w.save(path, &childWhy) ? 0 : 1);
    }
    ::usleep(useconds_t(QRandomGenerator::global()->bounded(int(spanUs * 12 / 10) + 1)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const QByteArray now = FaultContent(w, path);
    if (now == original) {
      ++sawOld;
    } else if (now == complete) {
      ++sawNew;
    } else {
      FAIL() << "run " << i << ": the file is neither the original nor the new one (" << now.size() << " bytes)";
    }
  }
  // A new save cleans what the killed ones left behind.
  if (sourceBeforeLastSave) {
    ASSERT_TRUE(FaultWriteFile(path, w.original));
  }
  ASSERT_TRUE(w.save(path, &why)) << why.toStdString();
  EXPECT_EQ(FaultContent(w, path), complete);
  EXPECT_TRUE(FaultLeftovers(tmp.path()).isEmpty()) << FaultLeftovers(tmp.path()).join(' ').toStdString();
  ::testing::Test::RecordProperty("old", sawOld);
  ::testing::Test::RecordProperty("new", sawNew);
}

}  // namespace plovit::test
