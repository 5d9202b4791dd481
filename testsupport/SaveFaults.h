// Fault injection for the writers of a user's file: a read-only file, a
// read-only folder, a full disk and a kill in the middle of a save. The
// folder faults run in a forked child inside a private mount namespace on a
// small tmpfs (no root needed where the kernel allows user namespaces); where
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

// Child side of RunWithMountFault; returns the exit code.
inline int FaultChildInNamespace(TMountFault fault, const QByteArray& dir,
                                 const std::function<void(const QString&)>& prepare,
                                 const std::function<int(const QString&)>& body, int errPipe) {
  auto refuse = [&](const char* what) {
    char msg[256];
    std::snprintf(msg, sizeof msg, "%s: %s", what, std::strerror(errno));
    (void)!::write(errPipe, msg, std::strlen(msg));
    return 99;
  };
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  int flags = CLONE_NEWNS;
  if (uid != 0) flags |= CLONE_NEWUSER;
  if (::unshare(flags) != 0) return refuse("unshare");
  if (uid != 0) {
    auto put = [](const char* file, const QByteArray& text) {
      const int fd = ::open(file, O_WRONLY);
      if (fd < 0) return false;
      const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
      ::close(fd);
      return ok;
    };
    put("/proc/self/setgroups", "deny");
    if (!put("/proc/self/uid_map", QByteArray::number(0) + ' ' + QByteArray::number(uid) + " 1") ||
        !put("/proc/self/gid_map", QByteArray::number(0) + ' ' + QByteArray::number(gid) + " 1"))
      return refuse("uid_map");
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return refuse("mount private");
  if (::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=256k,mode=0777") != 0)
    return refuse("mount tmpfs");
  ::close(errPipe);
  const QString qdir = QFile::decodeName(dir);
  prepare(qdir);
  if (fault == TMountFault::ReadOnlyFolder) {
    if (::mount(nullptr, dir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 98;
  } else {
    // Use up the free space.
    const int fd = ::open((dir + "/.filler").constData(), O_WRONLY | O_CREAT, 0600);
    static char block[4096];
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    while (fd >= 0 && ::write(fd, block, 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
  }
  return body(qdir);
}

// Runs prepare, then the fault, then body in a forked child whose `dir` is a
// fresh small tmpfs; body's result is the child's exit code.
inline TChildRun RunWithMountFault(TMountFault fault, const QString& dir,
                                   const std::function<void(const QString&)>& prepare,
                                   const std::function<int(const QString&)>& body) {
  TChildRun run;
  QDir().mkpath(dir);
  int fds[2];
  if (::pipe(fds) != 0) {
    run.why = "pipe failed";
    return run;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    run.why = "fork failed";
    return run;
  }
  if (pid == 0) {
    ::close(fds[0]);
    ::_exit(FaultChildInNamespace(fault, QFile::encodeName(dir), prepare, body, fds[1]));
  }
  ::close(fds[1]);
  char msg[256] = {};
  const ssize_t got = ::read(fds[0], msg, sizeof msg - 1);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (got > 0) {
    run.why = QString::fromLocal8Bit(msg, int(got));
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
    if (now == original) ++sawOld;
    else if (now == complete) ++sawNew;
    else FAIL() << "run " << i << ": the file is neither the original nor the new one ("
                << now.size() << " bytes)";
  }
  // A new save cleans what the killed ones left behind.
  if (sourceBeforeLastSave) ASSERT_TRUE(FaultWriteFile(path, w.original));
  ASSERT_TRUE(w.save(path, &why)) << why.toStdString();
  EXPECT_EQ(FaultContent(w, path), complete);
  EXPECT_TRUE(FaultLeftovers(tmp.path()).isEmpty()) << FaultLeftovers(tmp.path()).join(' ').toStdString();
  ::testing::Test::RecordProperty("old", sawOld);
  ::testing::Test::RecordProperty("new", sawNew);
}

}  // namespace plovit::test
