// Temporary folders named after their process: those of ended processes are
// removed, every other one is left alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include "PrivateDir.h"

using namespace plovit;

namespace {

// The number of a process that has ended (made, ended and reaped here).
qint64 EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

}  // namespace

TEST(OwnedTempDirs, OnlyTheFoldersOfEndedProcessesAreRemoved) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QDir d(base.path());
  const QString dead = QString::number(EndedPid()), own = QString::number(QCoreApplication::applicationPid()),
                parent = QString::number(::getppid());
  struct C { QString name; bool folder, removed; const char* what; };
  const C cases[] = {
      {"plovit-office-" + dead + "-a1B2c3", true, true, "an ended process's"},
      {"plovit-office-" + own + "-a1B2c3", true, false, "this process's"},
      {"plovit-office-" + parent + "-a1B2c3", true, false, "a running process's"},
      {"plovit-office-a1B2c3", true, false, "a name without a process"},
      {"plovit-office-" + dead + "x-a1B2c3", true, false, "a number that is no process"},
      {"plovit-office-" + dead + "-file", false, false, "a file, not a folder"},
      {"plovit-other-" + dead + "-a1B2c3", true, false, "another prefix"},
  };
  for (const C& c : cases) {
    if (c.folder) {
      ASSERT_TRUE(d.mkpath(c.name + "/user/pack")) << c.what;
    } else {
      QFile f(d.filePath(c.name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.what;
    }
  }
  EXPECT_EQ(RemoveOrphanedTempDirs(base.path(), QStringLiteral("plovit-office")), 1);
  for (const C& c : cases) EXPECT_EQ(!d.exists(c.name), c.removed) << c.what;
  // A folder made from the template carries this process and is kept.
  QTemporaryDir mine(OwnedTempDirTemplate(base.path(), QStringLiteral("plovit-office")));
  ASSERT_TRUE(mine.isValid());
  EXPECT_TRUE(QFileInfo(mine.path()).fileName().startsWith("plovit-office-" + own + "-"));
  EXPECT_EQ(RemoveOrphanedTempDirs(base.path(), QStringLiteral("plovit-office")), 0);
  EXPECT_TRUE(QFileInfo(mine.path()).isDir());
}
