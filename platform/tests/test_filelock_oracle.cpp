#include "FileLocks.h"

#include <PlovitTest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace plovit;

namespace {
bool WaitFor(const std::function<bool()>& cond, int ms = 10000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (cond()) return true;
    QThread::msleep(20);
  }
  return cond();
}
}  // namespace

// A file held by util-linux flock(1) in another process is in use; once that
// process ends it is free again.
TEST(FileLocks, FileHeldByFlockToolIsInUse) {
  PLOVIT_REQUIRE_TOOL("flock");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lucrare.cp"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  EXPECT_FALSE(IsFileLocked(path));
  for (const char* mode : {"--exclusive", "--shared"}) {
    SCOPED_TRACE(mode);
    QProcess holder;
    // --no-fork: the lock stays with the one process that the test kills.
    holder.start(QStringLiteral("flock"), {QString::fromLatin1(mode), QStringLiteral("--no-fork"), path,
                                           QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return IsFileLocked(path); }));
    EXPECT_EQ(FileLock::TryLock(path, LockMode::Exclusive), nullptr);
    // A shared holder lets other readers in, not writers.
    EXPECT_EQ(FileLock::TryLock(path, LockMode::Shared) != nullptr, QByteArray(mode) == "--shared");
    holder.kill();
    holder.waitForFinished(10000);
    EXPECT_FALSE(IsFileLocked(path));
  }
}

// Our own lock is seen by the tool: flock(1) with --nonblock fails while we
// hold the file and succeeds after.
TEST(FileLocks, OurLockIsSeenByFlockTool) {
  PLOVIT_REQUIRE_TOOL("flock");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  QFile(path).open(QIODevice::WriteOnly);
  auto lock = FileLock::TryLock(path, LockMode::Exclusive, true);
  ASSERT_TRUE(lock);
  EXPECT_TRUE(IsFileLocked(path));  // another open of this process conflicts too
  auto run = [&] { return plovit::test::Run(QStringLiteral("flock"), {"--nonblock", path, "true"}).exitCode; };
  EXPECT_NE(run(), 0);
  lock.reset();
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(IsFileLocked(path));
  EXPECT_FALSE(IsFileLocked(dir.filePath(QStringLiteral("missing.cp"))));
}
